// The in-game screens as the update pass drives them: extends and the best
// score, the continue countdown, game over, the name entry and the ranking,
// the stage tally and the pause with its own frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <vector>

#include "frame/draw_queue.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/object.h"
#include "objects/update_pass.h"
#include "play/game_screens.h"
#include "tests/support/harness.h"
#include "tests/support/screen_steps.h"

namespace {

// Fixture for driving the in-game screens one update pass at a time. Each test starts from a
// started harness, an empty pool, a running game without replay or time stop, level 1, stage 3,
// two lives, two credits and no buttons or latches.
class GameScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h_.start(), 0);
    clear_objects_except(-1);
    g_game_state = PLAY_RUNNING;
    g_time_stop = 0;
    g_replay_state = REPLAY_OFF;
    g_level = 1;
    g_stage = 3;
    g_start_stage = 3;
    g_score = 0;
    g_lives = 2;
    g_credits = 2;
    g_buttons = 0;
    g_latch_fire = g_latch_vertical = g_latch_horizontal = 0;
    // Level 1's table is filled with scores falling by 10000 per row from 70000, and each row's
    // name codes are 11 plus the row. So 65000 ranks at row 1, while 10000, equal to the last row,
    // does not rank at all.
    for (int row = 0; row < RANK_ROWS; ++row) {
      g_rank_scores[1][row] = 70000 - row * 10000;  // 70000 .. 10000
      for (int& c : g_rank_names[1][row]) c = 11 + row;
    }
    // Only sound starts made from here on are counted by starts_of_se.
    KitClearSoundStarts();
  }

  // Reference into the pool, so tests can both read and poke object fields.
  static GameObject& obj(int slot) { return g_object_pool[slot]; }
  // One update pass with these physical buttons held.
  static void frame(int buttons = 0) {
    // The buttons stay set after the pass, until the next frame call changes them.
    g_buttons = buttons;
    update_objects();
  }
  static void frames(int n, int buttons = 0) {
    for (int i = 0; i < n; ++i) frame(buttons);
  }
  // Counts the recorded starts whose handle is the one loaded for this effect id. It relies on the
  // record having been cleared beforehand.
  static int starts_of_se(int id) {
    int n = 0;
    for (const KitSoundStart& s : KitGetSoundStarts()) n += s.sound == g_se_handles[id] ? 1 : 0;
    return n;
  }
  // A screen made the main object, as the screen before it would.
  static int screen(int type, int x, int y) {
    // Made at depth 0 and set as g_main_slot, because screens act only while they are the main
    // object (see the continue test below).
    g_main_slot = create_object(type, x, y, 0);
    return g_main_slot;
  }

  Harness h_;
};

// Each case starts at zero lives. After one pass at most one life is paid, and by the third pass
// up to three. So 250001 shows two thresholds below it, and 11000001 still gives only three lives
// after three passes, one per pass.
TEST_F(GameScreens, ExtendsArePaidStrictlyAboveEachThresholdOnePerFrame) {
  struct Case {
    int score;
    int lives_after_one, lives_after_three;
  } cases[] = {
      {99999, 0, 0},    {100000, 0, 0},    {100001, 1, 1}, {250001, 1, 2},
      {450001, 1, 3},   {11000001, 1, 3},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    // The HUD keeps the count of paid extends in var_a and sets its notice timer var_c to 120 on
    // each payment.
    int hud = g_hud_slot = create_object(OBJ_HUD, 0, 0, 0);
    g_lives = 0;
    g_score = c.score;
    KitClearSoundStarts();
    frame();
    EXPECT_EQ(g_lives, c.lives_after_one) << c.score;
    if (c.lives_after_one > 0) {
      EXPECT_EQ(obj(hud).var_c, 120);
      EXPECT_EQ(starts_of_se(SE_EXTEND), 1);
    }
    frames(2);
    EXPECT_EQ(g_lives, c.lives_after_three) << c.score;
  }
  // With every threshold paid nothing more is given.
  clear_objects_except(-1);
  int hud = g_hud_slot = create_object(OBJ_HUD, 0, 0, 0);
  g_lives = 0;
  // The test relies on 40 passes, at one extend each, being enough to pay every threshold.
  g_score = 2000000000;
  frames(40);
  EXPECT_EQ(g_lives, EXTEND_COUNT);
  EXPECT_EQ(obj(hud).var_a, EXTEND_COUNT);
  // A negative paid count must neither pay a life nor index the threshold table.
  obj(hud).var_a = -7;  // a stray index pays nothing and reads nothing
  frame();
  EXPECT_EQ(g_lives, EXTEND_COUNT);
}

// The HUD's best score starts at the level's top row. It follows g_score only while the score is
// above that row, and drops back to it once the score falls below, as after a continue.
TEST_F(GameScreens, BestScoreFollowsTheScoreAndFallsBackAfterAContinue) {
  int hud = g_hud_slot = create_object(OBJ_HUD, 0, 0, 0);
  EXPECT_EQ(obj(hud).score_value, 70000) << "the level's top score at creation";
  g_score = 50000;
  frame();
  EXPECT_EQ(obj(hud).score_value, 70000);
  g_score = 90000;
  frame();
  EXPECT_EQ(obj(hud).score_value, 90000);
  g_score = 0;  // a continue
  frame();
  EXPECT_EQ(obj(hud).score_value, 70000);
}

// 77 is an arbitrary saved slot, checked to see that the continue hands control back to it. The
// HUD's paid count of 4 must be reset so the extends can be paid again.
TEST_F(GameScreens, ContinueRestartsTheGameWithThreeLivesAndTheExtendsAgain) {
  g_hud_slot = create_object(OBJ_HUD, 0, 0, 0);
  obj(g_hud_slot).var_a = 4;
  g_saved_main_slot = 77;
  g_score = 123456;
  g_lives = 0;
  int c = screen(OBJ_CONTINUE, 1280, -640);
  // Ten seconds at 60 passes per second, counted down to 0.
  EXPECT_EQ(obj(c).timer, 599);
  // Idle passes first, so the shot press that follows is a fresh one.
  frames(10);
  frame(BTN_SHOT);
  EXPECT_EQ(obj(c).type, 0);
  EXPECT_EQ(g_main_slot, 77);
  EXPECT_EQ(g_lives, 3);
  EXPECT_EQ(g_score, 0);
  EXPECT_EQ(g_credits, 1);
  EXPECT_EQ(obj(g_hud_slot).var_a, 0);
  // The fire latch is left set, so the shot that took the continue does not also count as a press
  // in play.
  EXPECT_EQ(g_latch_fire, 1);
}

// While another slot is main, the continue's timer does not move. Once main, a shot already
// latched from the screen before is ignored until it has been released for one pass.
TEST_F(GameScreens, ContinueIgnoresAButtonHeldFromBeforeAndActsOnlyAsTheMainObject) {
  int c = create_object(OBJ_CONTINUE, 1280, -640, 0);
  g_main_slot = 5;
  frames(3, BTN_SHOT);
  EXPECT_EQ(obj(c).timer, 599) << "not the main object: nothing moves";
  g_main_slot = c;
  g_latch_fire = 1;
  frames(3, BTN_SHOT);
  EXPECT_EQ(obj(c).type, OBJ_CONTINUE) << "the press belongs to the screen before";
  frame();
  frame(BTN_SHOT);
  EXPECT_EQ(obj(c).type, 0);
}

// Each new press of the second shot takes 60 passes off the countdown, and holding counts as one
// press. That gives 599 − 60 = 539 for held, and 599 − 180 = 419 for three presses.
TEST_F(GameScreens, ContinueCountdownEndsInGameOver) {
  struct Case {
    const char* what;
    std::function<int(int frame)> buttons;
    int frames_shown;
  } cases[] = {
      {"untouched", [](int) { return 0; }, 599},
      {"held down: one second off", [](int) { return BTN_SHOT2; }, 539},
      {"three presses", [](int f) { return f % 2 == 0 && f < 6 ? BTN_SHOT2 : 0; }, 419},
      {"pressed all the way past 0", [](int f) { return f % 2 == 0 ? BTN_SHOT2 : 0; }, 19},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_latch_fire = g_latch_vertical = g_latch_horizontal = 0;
    int cont = screen(OBJ_CONTINUE, 1280, -640);
    int n = 0;
    while (obj(cont).type == OBJ_CONTINUE && n < 1000) frame(c.buttons(n++));
    EXPECT_EQ(n, c.frames_shown) << c.what;
    ASSERT_GE(g_main_slot, 0);
    EXPECT_EQ(obj(g_main_slot).type, OBJ_GAME_OVER) << c.what;
    EXPECT_EQ(obj(g_main_slot).layer, 1901);
    // The game over ran in the same pass; a button held across the hand-over
    // does not skip it.
    frame(c.buttons(n - 1));
    EXPECT_NE(obj(g_main_slot).age, 999) << c.what;
  }
}

// The game over lasts exactly 300 passes before handing over. 65000 and 999999 rank and open the
// name entry, 10000 ties the last row and opens the ranking, and either screen starts at x 44, y
// 200.
TEST_F(GameScreens, GameOverOpensTheNameEntryForARankedScoreElseTheRanking) {
  struct Case {
    int score;
    int next_type;
  } cases[] = {{65000, OBJ_NAME_ENTRY}, {10000, OBJ_RANKING}, {999999, OBJ_NAME_ENTRY}};
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_score = c.score;
    int go = screen(OBJ_GAME_OVER, 1280, -640);
    frames(299);
    EXPECT_EQ(obj(go).type, OBJ_GAME_OVER);
    frame();
    EXPECT_NE(obj(go).type, OBJ_GAME_OVER);
    ASSERT_GE(g_main_slot, 0);
    const GameObject& next = obj(g_main_slot);
    EXPECT_EQ(next.type, c.next_type) << c.score;
    EXPECT_EQ(next.x, 44);
    EXPECT_EQ(next.y, 200);
    EXPECT_EQ(next.var_b, 1) << "the level shown";
  }
  // The rankings persist across cases, so 999999 has been inserted at the top of level 1.
  EXPECT_EQ(g_rank_scores[1][0], 999999);
}

// A press sets the game over's age to 999, and the next pass moves on. In a replay, the game over
// goes straight to the ranking in its first pass, turns the replay off and leaves level 1's scores
// untouched.
TEST_F(GameScreens, GameOverSkipsOnAPressAndReplaysNeverRank) {
  g_score = 65000;
  int go = screen(OBJ_GAME_OVER, 1280, -640);
  frames(5);
  frame(0x20);  // logical button 1
  EXPECT_EQ(obj(go).age, 999);
  frame();
  EXPECT_EQ(obj(g_main_slot).type, OBJ_NAME_ENTRY);

  clear_objects_except(-1);
  g_score = 65000;
  int before[RANK_ROWS];
  std::memcpy(before, g_rank_scores[1], sizeof before);
  g_replay_state = REPLAY_PLAYING;
  screen(OBJ_GAME_OVER, 1280, -640);
  frame();
  EXPECT_EQ(obj(g_main_slot).type, OBJ_RANKING);
  EXPECT_EQ(g_replay_state, REPLAY_OFF);
  EXPECT_EQ(std::memcmp(before, g_rank_scores[1], sizeof before), 0) << "nothing inserted";
}

// The wheel has positions 0 to 29, with 28 the delete mark and 29 the end mark. With no letter
// taken, 28 is stepped over in both directions and the ends wrap. With three letters taken, the
// wheel only swaps between 28 and 29.
TEST_F(GameScreens, NameEntryWheelSkipsDeleteBeforeTheFirstLetterAndAfterTheLast) {
  struct Case {
    int letters, from, direction, lands;
  } cases[] = {
      {0, 29, -1, 27}, {0, 27, 1, 29},  {0, 0, -1, 29},  {0, 29, 1, 0},
      {1, 29, -1, 28}, {1, 27, 1, 28},  {2, 0, -1, 29},
      {3, 29, -1, 28}, {3, 28, -1, 29}, {3, 29, 1, 28},  {3, 28, 1, 29},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_rank_position = 2;
    g_name_letter = c.letters;
    g_name_wheel = c.from;
    // With the vertical latch clear, the first pass's press moves the wheel. The second pass,
    // still held, must not move it again.
    g_latch_vertical = 0;
    int e = screen(OBJ_NAME_ENTRY, 44, 49);
    (void)e;
    frame(c.direction < 0 ? BTN_LEFT : BTN_RIGHT);
    EXPECT_EQ(g_name_wheel, c.lands) << c.letters << " letters, " << c.from << " by "
                                     << c.direction;
    frame(c.direction < 0 ? BTN_LEFT : BTN_RIGHT);
    EXPECT_EQ(g_name_wheel, c.lands) << "held: moves once";
  }
}

// insert_ranking puts 65000 at row 1 of level 1, the row the name entry then writes. Presses
// alternate with empty passes because a held button acts only once.
TEST_F(GameScreens, NameEntryTakesThreeLettersDeletesAndEnds) {
  g_score = 65000;
  ASSERT_EQ(insert_ranking(), 1);
  g_latch_fire = g_latch_vertical = 0;
  int e = screen(OBJ_NAME_ENTRY, 44, 200);
  frame(BTN_SHOT);
  EXPECT_EQ(obj(e).y, 49) << "a press skips the slide";
  frame();
  // Right once: from the end mark to the blank, right again to A.
  frame(BTN_RIGHT);
  frame();
  frame(BTN_RIGHT);
  frame();
  EXPECT_EQ(g_name_wheel, 1);
  frame(BTN_SHOT);
  frame();
  frame(BTN_SHOT);  // A again
  frame();
  EXPECT_EQ(g_name_letter, 2);
  // The code stored for the wheel's A is 11, the same code the fixture used for row 0's names.
  EXPECT_EQ(g_rank_names[1][1][0], 11);
  EXPECT_EQ(g_rank_names[1][1][1], 11);
  // Left past the blank and the end mark to the delete mark: it takes the
  // second letter back.
  for (int i = 0; i < 3; ++i) {
    frame(BTN_LEFT);
    frame();
  }
  // Three lefts from A pass the blank at 0 and the end mark at 29 to reach the delete mark at 28.
  EXPECT_EQ(g_name_wheel, NAME_WHEEL_DELETE);
  frame(BTN_SHOT);
  frame();
  EXPECT_EQ(g_name_letter, 1);
  // Delete steps the letter count back and clears that cell to 0.
  EXPECT_EQ(g_rank_names[1][1][1], 0);
  // Left to '.', then two letters: the wheel jumps to the end mark.
  frame(BTN_LEFT);
  frame();
  EXPECT_EQ(g_name_wheel, 27);
  frame(BTN_SHOT);
  frame();
  frame(BTN_SHOT);
  frame();
  EXPECT_EQ(g_name_letter, 3);
  // The third letter fills the name, so the wheel is moved to the end mark, and the next shot
  // press ends the entry.
  EXPECT_EQ(g_name_wheel, NAME_WHEEL_END);
  frame(BTN_SHOT);
  frame();
  EXPECT_EQ(obj(e).type, 0);
  EXPECT_EQ(obj(g_main_slot).type, OBJ_RANKING);
  EXPECT_EQ(obj(g_main_slot).y, 49) << "the ranking after a name starts at rest";
  const int expected[3] = {11, 39, 39};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_rank_names[1][1][i], expected[i]);
}

// Left alone, the name entry ends after 1800 passes. A name of all zeros, or exactly the refused
// name, is replaced by the default name; names with only some letters set, even the refused one's
// first two, are kept.
TEST_F(GameScreens, NameEntryEndsByItselfAndReplacesEmptyAndRefusedNames) {
  struct Case {
    int name[3];
    bool replaced;
  } cases[] = {
      {{0, 0, 0}, true},
      {{g_refused_name[0], g_refused_name[1], g_refused_name[2]}, true},
      {{11, 0, 0}, false},
      {{g_refused_name[0], g_refused_name[1], 0}, false},
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_rank_position = 4;
    g_name_letter = 0;
    std::memcpy(g_rank_names[1][4], c.name, sizeof c.name);
    int e = screen(OBJ_NAME_ENTRY, 44, 200);
    frames(1799);
    EXPECT_EQ(obj(e).type, OBJ_NAME_ENTRY);
    frame();
    EXPECT_NE(obj(e).type, OBJ_NAME_ENTRY);
    EXPECT_EQ(obj(g_main_slot).type, OBJ_RANKING);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g_rank_names[1][4][i], c.replaced ? g_default_name[i] : c.name[i]);
    }
  }
  // A position outside the table is never written.
  clear_objects_except(-1);
  // With a row number outside the table, a shot press still advances the letter count but writes
  // no name cell.
  g_rank_position = 999;
  g_name_letter = 0;
  g_name_wheel = 5;
  screen(OBJ_NAME_ENTRY, 44, 49);
  frame(BTN_SHOT);
  EXPECT_EQ(g_name_letter, 1);
}

// The ranking slides from y 200 to its rest at y 49 within 151 passes. It lives 600 passes in all,
// then opens the title menu with the frame counter reset to 0.
TEST_F(GameScreens, RankingSlidesUpAndReturnsToTheTitle) {
  int r = screen(OBJ_RANKING, 44, 200);
  frames(151);
  EXPECT_EQ(obj(r).y, 49);
  frames(5);
  EXPECT_EQ(obj(r).y, 49);
  // 151 + 5 + (599 − 156) = 599 passes, so the next pass is the 600th.
  frames(599 - 156);
  EXPECT_EQ(obj(r).type, OBJ_RANKING);
  frame();
  EXPECT_NE(obj(r).type, OBJ_RANKING);
  ASSERT_GE(g_main_slot, 0);
  EXPECT_EQ(obj(g_main_slot).type, OBJ_TITLE_MENU);
  EXPECT_EQ(g_frame_counter, 0);
}

// Counters 1 to 3 hold collected items and counter 4 the items left. As the first case's sum
// reads, two, one and one items pay 200, 1000 and 10000. Nothing left adds 100000, a life, and
// keeps g_mistake at 0; anything left, or counters at −1, sets it to 1.
TEST_F(GameScreens, StageTallyPaysItemsAndTheAllCollectedBonus) {
  struct Case {
    int items[3];
    int left;
    int score, lives, mistake;
  } cases[] = {
      {{2, 1, 1}, 0, 200 + 1000 + 10000 + 100000, 3, 0},
      {{3, 0, 0}, 2, 300, 2, 1},
      {{-1, -1, -1}, -1, 0, 2, 1},  // never counted: entry 4 stays -1
  };
  for (const Case& c : cases) {
    clear_objects_except(-1);
    g_hud_slot = create_object(OBJ_HUD, 0, 0, 0);
    obj(g_hud_slot).var_a = EXTEND_COUNT;  // only the bonus gives a life here
    for (int i = 0; i < 3; ++i) g_stage_counters[1 + i] = c.items[i];
    g_stage_counters[4] = c.left;
    g_score = 0;
    g_lives = 2;
    g_mistake = 0;
    int t = create_object(OBJ_STAGE_TALLY, 0, 0, 0);
    int n = 0;
    // The cap turns a tally that never ends into a failed check instead of a hang.
    while (obj(t).type == OBJ_STAGE_TALLY && n < 2000) {
      frame();
      ++n;
    }
    EXPECT_EQ(g_score, c.score);
    EXPECT_EQ(g_lives, c.lives);
    EXPECT_EQ(g_mistake, c.mistake);
    if (c.mistake == 0) EXPECT_EQ(obj(g_hud_slot).var_c, 0) << "the notice ran out";
  }
}

// Scripted pad and keys by script tick, for frames inside frames.
struct TickScript {
  // Called once per script tick to fill the key array and the pad word.
  std::function<void(int tick, unsigned char keys[256], int* pad)> fn;
  // Static entry for KitSetScriptSource; the user pointer is cast back to the TickScript it was
  // registered with.
  static void source(int tick, unsigned char keys[256], int* pad, void* user) {
    static_cast<TickScript*>(user)->fn(tick, keys, pad);
  }
};

// Plays stage 1 for three frames, long enough for the stage to make its pause object, and keeps
// that object's slot for run_pause.
class Pause : public GameScreens {
 protected:
  void start_in_stage() {
    g_stage = 1;
    start_stage(-1, 1);
    h_.run_frames(3);
    pause_slot_ = -1;
    for (int s = 0; s < OBJECT_POOL_SIZE; ++s)
      if (obj(s).type == OBJ_PAUSE) pause_slot_ = s;
    ASSERT_GE(pause_slot_, 0);
  }
  // From now on the pause button is down on the ticks where held(tick) says;
  // the script starts at tick 0, which is applied at once.
  void script(std::function<bool(int)> held, std::function<bool(int)> f12 = [](int) { return false; }) {
    // held and f12 are captured by value, so the script stays valid after script() returns. Pad
    // bit 0x1000 is the pause button.
    script_.fn = [held, f12](int tick, unsigned char keys[256], int* pad) {
      *pad = held(tick) ? 0x1000 : 0;
      keys[KEY_F12] = f12(tick) ? 1 : 0;
    };
    KitSetScriptSource(&TickScript::source, &script_);
    KitScriptBeginFrame();
  }
  int pause_slot_ = -1;
  TickScript script_;
};

// The button goes down at tick 0, up at tick 4, down at 10 and up after 12. That is 13 ticks of
// pause, during which the pool, the frame counter and the random draw count must stay exactly as
// they were.
TEST_F(Pause, NothingAdvancesWhilePausedAndNoRandomNumberIsDrawn) {
  start_in_stage();
  // Down, up, down again, up: the pause ends after tick 12.
  script([](int t) { return t <= 3 || (t >= 10 && t <= 12); });
  const int t0 = 0;
  // A byte copy of the whole pool, compared afterwards to prove that no field changed.
  GameObject before[OBJECT_POOL_SIZE];
  std::memcpy(before, g_object_pool, sizeof before);
  const uint64_t draws = KitGetRandomDrawCount();
  const int presents = KitGetPresentCount();
  const int counter = g_frame_counter;
  KitClearSoundStarts();
  run_pause(pause_slot_);
  EXPECT_EQ(KitGetRandomDrawCount(), draws);
  EXPECT_EQ(g_frame_counter, counter);
  EXPECT_EQ(std::memcmp(before, g_object_pool, sizeof before), 0) << "no object moved";
  EXPECT_GE(KitGetPresentCount() - presents, 12) << "the kit's frames went on";
  EXPECT_EQ(KitGetScriptTick() - t0, 13);
  // The pause sound starts once on entry and once on leaving.
  EXPECT_EQ(starts_of_se(SE_PAUSE), 2) << "in and out";
  EXPECT_EQ(obj(pause_slot_).var_a, 0);
  // Not held: returns at once.
  const int t1 = KitGetScriptTick();
  run_pause(pause_slot_);
  EXPECT_EQ(KitGetScriptTick(), t1);
}

// The picture shown before the pause is copied, then checked at tick 6 of the pause.
TEST_F(Pause, ShowsTheLastPictureUnderTheCaption) {
  start_in_stage();
  int w = 0, hgt = 0;
  const uint32_t* p = KitGetPicture(&w, &hgt);
  std::vector<uint32_t> last(p, p + w * hgt);
  const int t0 = 0;
  int image_commands = 0, caption_glyphs = 0, other = 0;
  bool same_picture = false;
  script_.fn = [&](int tick, unsigned char keys[256], int* pad) {
    const int t = tick - t0;
    *pad = (t <= 1 || t == 8) ? 0x1000 : 0;
    (void)keys;
    if (t != 6) return;
    // Inside the paused frames: this frame's queue and picture.
    for (int i = 0; i < g_draw_count; ++i) {
      const DrawCommand& c = g_draw_commands[i];
      if (c.layer == 0 && c.kind == CMD_IMAGE && c.x == 0 && c.y == 0) ++image_commands;
      else if (c.layer == 1999 && c.y == 120 && c.no_shake == 1) ++caption_glyphs;
      else ++other;
    }
    const uint32_t* now = KitGetPicture(nullptr, nullptr);
    // Above the caption the picture is the one shown before the pause.
    same_picture = std::memcmp(now, last.data(), sizeof(uint32_t) * w * 100) == 0;
  };
  KitSetScriptSource(&TickScript::source, &script_);
  KitScriptBeginFrame();
  run_pause(pause_slot_);
  EXPECT_EQ(image_commands, 1);
  EXPECT_EQ(caption_glyphs, 5);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(same_picture);
}

// A pause started inside a normal frame runs its own ticks within that one pass. Held at ticks 1
// and 2, then pressed at 21, the HUD still ages exactly once and the frame counter steps once.
TEST_F(Pause, AScriptedPlayerPausesAndResumesInsideOnePass) {
  start_in_stage();
  const int t0 = 1;  // the next frame's tick
  script([t0](int t) { return t == t0 || t == t0 + 1 || t == t0 + 20; });
  const int hud_age = obj(g_hud_slot).age;
  const int counter = g_frame_counter;
  h_.run_frames(1);
  EXPECT_EQ(obj(g_hud_slot).age - hud_age, 1) << "the paused frame still ends its pass, once";
  // The frame counter wraps at 65536, so the expected value is taken modulo that.
  EXPECT_EQ(g_frame_counter, (counter + 1) % 65536);
  EXPECT_GE(KitGetScriptTick(), t0 + 21);
  EXPECT_EQ(obj(pause_slot_).var_a, 0);
  h_.run_frames(2);
  EXPECT_EQ(obj(g_hud_slot).age - hud_age, 3);
}

// F12 pressed at tick 5 leaves the pause at once and opens the title menu, within six ticks.
TEST_F(Pause, F12DuringThePauseGoesBackToTheTitle) {
  start_in_stage();
  const int t0 = 0;
  script([t0](int t) { return t - t0 <= 1; }, [t0](int t) { return t - t0 == 5; });
  run_pause(pause_slot_);
  EXPECT_LE(KitGetScriptTick() - t0, 6);
  ASSERT_GE(g_main_slot, 0);
  EXPECT_EQ(obj(g_main_slot).type, OBJ_TITLE_MENU);
}

// In split view the paused picture is blanked rather than kept. Rows 120 to 229 must be lit before
// the pause and fully dark during it.
TEST_F(Pause, SplitViewPausesOverABlankPicture) {
  start_in_stage();
  g_split_view = 1;
  apply_screen_mode();
  h_.run_frames(2);
  // Lit pixels of both views above the caption's rows.
  auto lit_above_caption = [] {
    int w = 0, hgt = 0, n = 0;
    const uint32_t* p = KitGetPicture(&w, &hgt);
    for (int y = 120; y < 230 && y < hgt; ++y)
      for (int x = 0; x < w; ++x) n += (p[y * w + x] & 0xffffff) != 0 ? 1 : 0;
    return n;
  };
  const int lit_before = lit_above_caption();
  int lit_during = -1;
  script_.fn = [&](int t, unsigned char keys[256], int* pad) {
    *pad = (t <= 1 || t == 8) ? 0x1000 : 0;
    (void)keys;
    if (t == 6) lit_during = lit_above_caption();
  };
  KitSetScriptSource(&TickScript::source, &script_);
  KitScriptBeginFrame();
  run_pause(pause_slot_);
  EXPECT_GT(lit_before, 0) << "the stage shows something to hide";
  EXPECT_EQ(lit_during, 0) << "blank";
  g_split_view = 0;
  // Single view is restored, so the screen mode is not left split.
  apply_screen_mode();
}

}  // namespace

namespace {

// A game started from the title's menu, a player shot down until her lives
// run out and the continue's time is up, the name entry played on the
// keyboard, and the way back to the title; the new name is in the records
// afterwards.
TEST(WholeGame, LostLivesEndInTheRankingAndTheRecords) {
  // A whole game from the title menu through the continue, game over, name entry and ranking, and
  // back to the title, ending with the records file read back.
  Harness h;
  to_title_menu(h);
  press(h, KEY_Z);  // row 0: a new game
  ASSERT_GE(find_type(OBJ_STAGE_CONTROLLER), 0);
  const int level = g_level;
  ASSERT_GE(level, 0);
  ASSERT_LT(level, RANK_LEVELS);
  const int lives = g_lives;
  EXPECT_GT(g_credits, 0);
  // The extra 50000 ranks the run whatever else the player scores.
  g_score += 50000;  // enough to rank, whatever she shoots down
  auto main_type = [] {
    return g_main_slot >= 0 && g_main_slot < OBJECT_POOL_SIZE ? g_object_pool[g_main_slot].type : 0;
  };
  // An enemy shot waiting at the player's centre whenever she can be hit.
  auto shoot_at_player = [] {
    if (g_main_slot < 0 || g_object_pool[g_main_slot].type != OBJ_PLAYER) return;
    const GameObject& p = g_object_pool[g_main_slot];
    if (p.guard != 0) return;
    const int cx = p.x + (p.hit_x0 + p.hit_x1) / 2, cy = p.y + (p.hit_y0 + p.hit_y1) / 2;
    const int s = create_object(OBJ_BULLET_SMALL_A, cx, cy, g_focal_depth);
    if (s >= 0) g_object_pool[s].program_wait = 0;
  };
  int deaths = 0;
  bool was_dying = false;
  // Deaths are counted on the pass the main object becomes the dying player: one per spare life,
  // plus the last.
  ASSERT_TRUE(h.run_until(5000, [&] {
    const bool dying = main_type() == OBJ_PLAYER_DYING;
    if (dying && !was_dying) ++deaths;
    was_dying = dying;
    shoot_at_player();
    return main_type() == OBJ_CONTINUE;
  }));
  EXPECT_EQ(deaths, lives + 1) << "every spare life, then the last";
  EXPECT_EQ(g_lives, 0);

  // Left alone, the continue screen counts its ten seconds down (its first
  // count may fall in the frame that made it).
  const int continue_frames = h.frames_run;
  const int score = g_score;
  ASSERT_GE(score, 50000);
  ASSERT_TRUE(h.run_until(700, [&] { return main_type() == OBJ_GAME_OVER; }));
  EXPECT_GE(h.frames_run - continue_frames, 598);
  EXPECT_LE(h.frames_run - continue_frames, 599);
  EXPECT_EQ(g_score, score) << "no continue taken";

  ASSERT_TRUE(h.run_until(400, [&] { return main_type() == OBJ_NAME_ENTRY; }));
  // The test expects this run's score at the level's top row.
  EXPECT_EQ(g_rank_position, 0);

  // Right three times from the end mark (blank, A, B), then B three times
  // and the end mark: "BBB".
  h.run_frames(160);  // the table comes to rest
  // From the end mark, three rights go to the blank, A and then B. Three shots write B (stored as
  // 12), after which the wheel sits on the end mark, so the fourth shot ends the entry.
  for (int i = 0; i < 3; ++i) press(h, KEY_RIGHT);
  for (int i = 0; i < 4; ++i) press(h, KEY_Z);
  ASSERT_EQ(main_type(), OBJ_RANKING);
  const int named[3] = {12, 12, 12};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_rank_names[level][0][i], named[i]);
  EXPECT_EQ(g_rank_scores[level][0], score);

  ASSERT_TRUE(h.run_until(700, [&] { return main_type() == OBJ_TITLE_MENU; }));

  // Shutting the harness down writes the records file, which is read back whole as native-order
  // 32-bit ints.
  h.shutdown();
  std::ifstream records(h.work_dir + "/playdata2.dat", std::ios::binary);
  ASSERT_TRUE(records.good());
  std::vector<char> bytes((std::istreambuf_iterator<char>(records)), {});
  ASSERT_EQ(bytes.size(), sizeof(int32_t) * PLAY_DATA_INTS);
  auto int_at = [&](int index) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + 4 * index, 4);
    return v;
  };
  // Each level's ranking starts 256 ints apart. The test reads the row's first ints as the score,
  // the stage reached and the three name codes.
  const int row = PLAY_RANKING + level * 256;
  EXPECT_EQ(int_at(row), score);
  EXPECT_EQ(int_at(row + 1), 1) << "the stage reached";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(int_at(row + 2 + i), 12);
}

}  // namespace
