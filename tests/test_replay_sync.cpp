// A replay shows the game that was played: the per-frame state hashes of a
// recording and of its playback agree, whichever slot the screen that
// started the game sat in, whatever window keys and pauses the player used,
// and for the stand-in demos as the title's attract demo plays them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/build_settings.h"
#include "frame/file_io.h"
#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/main_loop.h"
#include "frame/pacing.h"
#include "frame/replay_files.h"
#include "frame/reset.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "kit/kit.h"
#include "objects/create.h"
#include "objects/object.h"
#include "play/scenes.h"
#include "tests/support/harness.h"
#include "tools/support/stand_in_data.h"
#include "tools/support/state_hash.h"

namespace fs = std::filesystem;

namespace {

// Keys and pad buttons by script tick, as run-headless feeds them: a key held
// through a release wait or the pause stays held for the reads made there.
struct TickInput {
  struct Span {
    int from, to, key, pad;
  };
  std::vector<Span> spans;
  int base = 0;  // the script tick of relative tick 0

  void hold(int from, int to, int key, int pad = 0) { spans.push_back({from, to, key, pad}); }
  void start_here() { base = KitGetScriptTick() + 1; }
  void use() { KitSetScriptSource(&TickInput::source, this); }
  static void source(int tick, unsigned char keys[256], int* pad, void* user) {
    const TickInput* in = static_cast<const TickInput*>(user);
    const int t = tick - in->base;
    for (const Span& s : in->spans)
      if (t >= s.from && t <= s.to) {
        if (s.key != 0) keys[s.key] = 1;
        *pad |= s.pad;
      }
  }
};

uint64_t pass() {
  KitScriptBeginFrame();
  run_main_loop_pass();
  return compute_state_hash();
}

std::vector<uint64_t> passes(int n) {
  std::vector<uint64_t> hashes;
  for (int i = 0; i < n && g_running; ++i) hashes.push_back(pass());
  return hashes;
}

// Weaving and firing in [from, to): a new direction every 20 ticks, the shot
// button tapped every 12.
void steer(TickInput& in, int from, int to) {
  static const int kSweeps[] = {BTN_RIGHT, BTN_RIGHT | BTN_UP, BTN_LEFT, BTN_LEFT | BTN_DOWN,
                                0,         BTN_UP | BTN_LEFT};
  for (int t = from; t < to; t += 20) in.hold(t, std::min(t + 19, to - 1), 0, kSweeps[(t / 20) % 6]);
  for (int t = from; t < to; t += 12) in.hold(t, std::min(t + 6, to - 1), 0, BTN_SHOT);
}

// The first frame at which two runs part, -1 when they agree.
int first_difference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  if (a.size() != b.size()) return static_cast<int>(std::min(a.size(), b.size()));
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return static_cast<int>(i);
  return -1;
}

// A fresh screen of `type` in `slot` of an otherwise empty pool, as the main
// object.
int open_screen_in_slot(int type, int slot) {
  clear_objects_except(-1);
  g_pool_cursor = slot;
  int s = create_object(type, 0, 0, 0);
  g_main_slot = s;
  return s;
}

// Slot 1 chosen on a fresh replay select; its playback starts in this pass.
// Nothing else is pressed: a button would end the playback.
void press_replay_slot_1(TickInput& play) {
  play.use();
  int replays = open_screen_in_slot(OBJ_REPLAY_SELECT, 3);
  ASSERT_GE(replays, 0);
  g_object_pool[replays].y = 0;
  play.start_here();
  play.hold(0, 0, 0, BTN_SHOT2);
  pass();
  ASSERT_EQ(g_replay_state, REPLAY_START_PLAYBACK);
}

constexpr int kStage21Row = 18;  // on the stage select of course 2

// Starts stage 21 from the stage select (recorded) or demo 3 from the replay
// select (played back), with the screen in `slot`; the hashes of the frame
// that started the game and of the frames after it.
std::vector<uint64_t> game_started_from(int type, int slot, int frames) {
  g_replay_state = REPLAY_OFF;  // as in a fresh program: no playback left running
  Harness h;
  EXPECT_EQ(h.start(), 0);
  TickInput in;
  in.use();
  passes(2);
  int s = open_screen_in_slot(type, slot);
  EXPECT_EQ(s, slot);
  if (s < 0) return {};
  in.start_here();
  if (type == OBJ_STAGE_SELECT) {
    g_object_pool[s].y = kStage21Row;
    g_latch_fire = 0;
    in.hold(0, 0, 0, BTN_SHOT);
    steer(in, 10, frames);
  } else {
    g_object_pool[s].var_a = 2 + 3;  // demo 3, stage 21
  }
  std::vector<uint64_t> hashes{pass()};
  EXPECT_EQ(g_start_stage, 21);
  EXPECT_EQ(g_replay_state, type == OBJ_STAGE_SELECT ? REPLAY_START_RECORDING : REPLAY_START_PLAYBACK);
  for (uint64_t hash : passes(frames)) hashes.push_back(hash);
  return hashes;
}

}  // namespace

TEST(ReplaySync, ANewGameIsTheSameFromALowOrAHighScreenSlot) {
  for (int type : {OBJ_STAGE_SELECT, OBJ_REPLAY_SELECT}) {
    std::vector<uint64_t> low = game_started_from(type, 0, 400);
    std::vector<uint64_t> high = game_started_from(type, 250, 400);
    ASSERT_EQ(low.size(), 401u) << type;
    EXPECT_EQ(first_difference(low, high), -1) << "screen type " << type;
  }
}

// A game recorded from the stage select with a pause and every window key,
// saved, and played back through the replay select with the analog control
// switched on since: the same state in every frame, to the replay's end.
TEST(ReplaySync, PauseWindowKeysAndTheAnalogSettingDoNotMoveAPlayback) {
  g_replay_state = REPLAY_OFF;
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_analog_control = 0;
  TickInput rec;
  rec.use();
  passes(2);
  int select = open_screen_in_slot(OBJ_STAGE_SELECT, 40);
  ASSERT_GE(select, 0);
  g_object_pool[select].y = kStage21Row;
  g_latch_fire = 0;
  rec.start_here();
  rec.hold(0, 0, 0, BTN_SHOT);
  // Each window key is held a while, so that its release wait reads the
  // devices several times; one of them during the pause.
  steer(rec, 10, 120);
  rec.hold(130, 137, KEY_F1);
  steer(rec, 150, 220);
  rec.hold(230, 236, KEY_F2);
  steer(rec, 250, 320);
  rec.hold(330, 338, KEY_LMENU);  // full screen
  rec.hold(330, 338, KEY_RETURN);
  steer(rec, 350, 420);
  rec.hold(430, 435, KEY_F11);
  steer(rec, 450, 520);
  rec.hold(530, 534, KEY_F4);  // pause ...
  rec.hold(545, 552, KEY_RMENU);  // ... back to a window while paused ...
  rec.hold(545, 552, KEY_RETURN);
  rec.hold(570, 574, KEY_F4);  // ... and go on
  steer(rec, 590, 760);
  pass();
  ASSERT_EQ(g_replay_state, REPLAY_START_RECORDING);
  std::vector<uint64_t> recorded = passes(700);
  ASSERT_EQ(g_replay_state, REPLAY_RECORDING);
  ASSERT_GT(KitGetScriptTick() - rec.base, 700 + 4 * 5) << "the waits and the pause took ticks";
  ASSERT_EQ(save_or_load_replay(0, 0), 0);
  ASSERT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);

  g_analog_control = 1;
  TickInput play;
  press_replay_slot_1(play);
  ASSERT_GE(g_reticle_slot, 0);
  EXPECT_EQ(g_object_pool[g_reticle_slot].type, OBJ_RETICLE_PAD) << "a replay holds no stick";
  std::vector<uint64_t> played = passes(700);
  EXPECT_EQ(g_replay_state, REPLAY_PLAYING);
  EXPECT_EQ(g_replay_mismatches, 0);
  EXPECT_EQ(first_difference(recorded, played), -1);
  EXPECT_EQ(g_analog_control, 1) << "watching a replay keeps the setting";
  // The replay is over after its last frame: back to the title.
  pass();
  EXPECT_EQ(g_replay_state, REPLAY_OFF);
  EXPECT_EQ(g_object_pool[g_main_slot].type, OBJ_TITLE_MENU);
}

namespace {
int count_type(int type) {
  int n = 0;
  for (const GameObject& o : g_object_pool) n += o.type == type;
  return n;
}

// Course 2's stage select, its cursor on `row`, pressed in the next pass;
// the screen's slot.
int press_stage_select_row(TickInput& in, int row) {
  in.use();
  int select = open_screen_in_slot(OBJ_STAGE_SELECT, 40);
  if (select < 0) return -1;
  g_object_pool[select].y = row;
  g_latch_fire = 0;
  in.start_here();
  in.hold(0, 0, 0, BTN_SHOT);
  return select;
}

// Boss 23 in its set-up with less than half its hit points: it declares its
// first spell card and soon its second, with a cut-in.
void set_down_boss23() {
  const int boss = create_object(OBJ_BOSS23, 1280, 960, 200);
  ASSERT_GE(boss, 0);
  g_object_pool[boss].var_a = 1;
  g_object_pool[boss].hp = 20;
}

// A game of course 2's stage select row `row`, recorded with weaving and
// firing for `frames` frames and saved into slot 1, with boss 23 set down at
// game frame 20.
// The recorded hashes; *cutins counts the frames with a cut-in on screen.
std::vector<uint64_t> record_into_slot_1(TickInput& rec, int row, int frames, int* cutins) {
  if (press_stage_select_row(rec, row) < 0) return {};
  steer(rec, 10, frames + 10);
  pass();
  EXPECT_EQ(g_replay_state, REPLAY_START_RECORDING);
  std::vector<uint64_t> hashes;
  for (int f = 0; f < frames && g_running; ++f) {
    if (f == 20) set_down_boss23();
    hashes.push_back(pass());
    if (cutins) *cutins += count_type(OBJ_CUTIN) > 0;
  }
  EXPECT_EQ(g_replay_state, REPLAY_RECORDING);
  EXPECT_EQ(save_or_load_replay(0, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);
  return hashes;
}

// Slot 1 played back from the replay select, with the same boss set down;
// the hashes of `frames` frames.
std::vector<uint64_t> play_slot_1(TickInput& play, int frames) {
  press_replay_slot_1(play);
  std::vector<uint64_t> hashes;
  for (int f = 0; f < frames && g_running; ++f) {
    if (f == 20) set_down_boss23();
    hashes.push_back(pass());
  }
  return hashes;
}

std::vector<int> saved_config() {
  std::ifstream in("config.dat", std::ios::binary);
  std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int> ints(raw.size() / 4);
  for (size_t i = 0; i < ints.size(); ++i)
    ints[i] = raw[4 * i] | raw[4 * i + 1] << 8 | raw[4 * i + 2] << 16 | raw[4 * i + 3] << 24;
  return ints;
}
}  // namespace

// The course, the reticle inversion and the cut-in mode steer a game: a
// replay keeps those it was recorded with, and its playback uses them
// whatever the viewer has chosen since. The viewer's own come back when the
// playback ends, and no save made meanwhile writes the replay's.
TEST(ReplaySync, APlaybackKeepsTheCourseInversionAndCutInsItWasRecordedWith) {
  g_replay_state = REPLAY_OFF;
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_analog_control = 0;
  g_course = 2;
  g_reticle_invert = 0;
  g_cutin_mode = 2;
  TickInput rec;
  rec.use();
  passes(2);
  int cutins = 0;
  const std::vector<uint64_t> recorded = record_into_slot_1(rec, kStage21Row, 400, &cutins);
  ASSERT_EQ(recorded.size(), 400u);
  ASSERT_GT(cutins, 0) << "a spell card with its cut-in lies inside the recording";

  g_course = 1;
  g_reticle_invert = 1;
  g_cutin_mode = 0;
  g_level = g_configured_level = 0;
  TickInput play;
  const std::vector<uint64_t> played = play_slot_1(play, 200);
  EXPECT_EQ(g_course, 2);
  EXPECT_EQ(g_reticle_invert, 0);
  EXPECT_EQ(g_cutin_mode, 2);
  // A save during the playback (the volume panel's, say) keeps the viewer's.
  ASSERT_EQ(save_config(), 0);
  std::vector<int> config = saved_config();
  ASSERT_EQ(config.size(), 500u);
  EXPECT_EQ(config[CONFIG_INVERT_Y], 1);
  EXPECT_EQ(config[CONFIG_CUTIN_MODE], 0);
  EXPECT_EQ(config[CONFIG_LEVEL], 0);
  std::vector<uint64_t> rest = passes(200);
  std::vector<uint64_t> all = played;
  all.insert(all.end(), rest.begin(), rest.end());
  EXPECT_EQ(first_difference(recorded, all), -1);
  EXPECT_EQ(g_replay_mismatches, 0);
  pass();  // past its end: back to the title
  EXPECT_EQ(g_replay_state, REPLAY_OFF);
  EXPECT_EQ(g_course, 1);
  EXPECT_EQ(g_reticle_invert, 1);
  EXPECT_EQ(g_cutin_mode, 0);
  EXPECT_EQ(g_level, 0);

  // Ended by a button, and by quitting: the viewer's own again.
  TickInput press;
  play_slot_1(press, 50);
  EXPECT_EQ(g_reticle_invert, 0);
  press.hold(60, 60, 0, BTN_SHOT);
  passes(20);
  EXPECT_EQ(g_replay_state, REPLAY_OFF);
  EXPECT_EQ(g_reticle_invert, 1);
  EXPECT_EQ(g_cutin_mode, 0);
  TickInput quit;
  play_slot_1(quit, 50);
  EXPECT_EQ(g_cutin_mode, 2);
  h.shutdown();
  config = saved_config();
  ASSERT_EQ(config.size(), 500u);
  EXPECT_EQ(config[CONFIG_INVERT_Y], 1);
  EXPECT_EQ(config[CONFIG_CUTIN_MODE], 0);
  EXPECT_EQ(config[CONFIG_LEVEL], 0);
}

// A game steered with the stick cannot be played back (the stick is not in
// the replay): the save is refused, with the reason on the message bar, and
// the slot keeps the replay it held.
TEST(ReplaySync, AGameSteeredWithTheStickIsNoReplay) {
  g_replay_state = REPLAY_OFF;
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_analog_control = 0;
  TickInput first;
  first.use();
  passes(2);
  record_into_slot_1(first, kStage21Row, 60, nullptr);
  std::ifstream in("replay/replay01.dat", std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(kept.size(), 360000u);
  const int kept_stage = g_replay_heads[0][HEAD_STAGE];

  g_analog_control = 1;
  TickInput stick;
  ASSERT_GE(press_stage_select_row(stick, 0), 0);  // stage 1
  passes(60);
  ASSERT_EQ(g_replay_state, REPLAY_RECORDING);
  ASSERT_EQ(g_object_pool[g_reticle_slot].type, OBJ_RETICLE_STICK);
  g_message_bar_timer = 0;
  EXPECT_EQ(save_or_load_replay(0, 0), 0);
  EXPECT_EQ(g_replay_file_sound, SE_REPLAY_REFUSED);
  EXPECT_EQ(g_message_bar_timer, 300);
  // "ERROR:アナログ操作は保存できません"
  EXPECT_STREQ(g_message_bar_text,
               "ERROR:\x83\x41\x83\x69\x83\x8d\x83\x4f\x91\x80\x8d\xec\x82\xcd\x95\xdb\x91\xb6"
               "\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1");
  std::ifstream again("replay/replay01.dat", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), kept);
  EXPECT_EQ(g_replay_heads[0][HEAD_STAGE], kept_stage);
  g_analog_control = 0;
}

// A new game starts from the graphic table start-up left: a stage without a
// horizon of its own plays the same after stage 21 was shown in the process.
TEST(ReplaySync, AGameRecordedAfterAFreshStartPlaysTheSameAfterStage21) {
  g_replay_state = REPLAY_OFF;
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_analog_control = 0;
  g_course = 2;
  TickInput rec;
  rec.use();
  passes(2);
  const std::vector<uint64_t> recorded = record_into_slot_1(rec, 0, 300, nullptr);  // stage 1
  ASSERT_EQ(recorded.size(), 300u);

  TickInput other;
  ASSERT_GE(press_stage_select_row(other, kStage21Row), 0);
  passes(100);
  ASSERT_EQ(g_current_scene, 30);
  other.hold(110, 110, KEY_F12);
  passes(20);
  ASSERT_EQ(g_replay_state, REPLAY_OFF);

  TickInput play;
  const std::vector<uint64_t> played = play_slot_1(play, 300);
  EXPECT_EQ(first_difference(recorded, played), -1);
  EXPECT_EQ(g_replay_mismatches, 0);
}

// The ending roll is skipped by the first button itself (0x10), whatever the
// key assignment. A replay plays under the assignment it was recorded with,
// so a stage-99 game of taps on the second button, skipped at last with the
// first, plays as recorded after the viewer swapped the two; the viewer's
// own come back when the recorded input ends, and a save meanwhile keeps
// them.
TEST(ReplaySync, TheEndingPlaysAsRecordedAfterTheKeysWereSwapped) {
  g_replay_state = REPLAY_OFF;
  Harness h;
  ASSERT_EQ(h.start(), 0);
  g_analog_control = 0;
  for (int n = 0; n < LOGICAL_BUTTONS; ++n) g_config[CONFIG_BUTTON_MAP + n] = 0x10 << n;
  TickInput rec;
  rec.use();
  passes(2);
  // The developer's stage select starts stage 99 (row 19) and records it.
  g_developer_switch = 1;
  ASSERT_GE(press_stage_select_row(rec, 19), 0);
  pass();
  g_developer_switch = 0;
  ASSERT_EQ(g_stage, 99);
  ASSERT_EQ(g_replay_state, REPLAY_START_RECORDING);
  for (int t = 20; t < 280; t += 30) rec.hold(t, t + 4, KEY_X);  // the second button
  rec.hold(300, 304, KEY_Z);  // the first: the roll is skipped
  std::vector<uint64_t> recorded;
  int game_over = -1;
  for (int f = 0; f < 400 && game_over < 0 && g_running; ++f) {
    recorded.push_back(pass());
    if (count_type(OBJ_GAME_OVER) > 0) game_over = f;
  }
  ASSERT_EQ(g_replay_state, REPLAY_RECORDING);
  ASSERT_GT(game_over, 250) << "the roll plays on under taps of the second button";
  ASSERT_EQ(save_or_load_replay(0, 0), 0);
  ASSERT_EQ(g_replay_file_sound, SE_REPLAY_SAVED);

  // The viewer swaps the shot and the second button.
  g_config[CONFIG_BUTTON_MAP + 0] = 0x20;
  g_config[CONFIG_BUTTON_MAP + 1] = 0x10;
  TickInput play;
  press_replay_slot_1(play);
  std::vector<uint64_t> played = passes(100);
  EXPECT_EQ(button_map(0), 0x10) << "the recorded assignment";
  ASSERT_EQ(save_config(), 0);  // the volume panel's save, say
  std::vector<int> config = saved_config();
  ASSERT_EQ(config.size(), 500u);
  EXPECT_EQ(config[CONFIG_BUTTON_MAP + 0], 0x20);
  EXPECT_EQ(config[CONFIG_BUTTON_MAP + 1], 0x10);
  // Up to the frame whose game over ends the playback at once (in the
  // recording it waits for the name entry).
  for (uint64_t hash : passes(game_over - 100)) played.push_back(hash);
  recorded.resize(game_over);
  EXPECT_EQ(first_difference(recorded, played), -1);
  EXPECT_EQ(g_replay_mismatches, 0);
  EXPECT_EQ(g_replay_state, REPLAY_PLAYING);
  pass();
  EXPECT_EQ(count_type(OBJ_GAME_OVER) + count_type(OBJ_RANKING), 1)
      << "the roll was skipped when it was in the recording";

  // Its game over ends the playback: the ranking that follows is the
  // viewer's, under the viewer's keys.
  passes(2);
  EXPECT_EQ(g_replay_state, REPLAY_OFF);
  EXPECT_EQ(button_map(0), 0x20);
  EXPECT_EQ(button_map(1), 0x10);
  h.shutdown();
  config = saved_config();
  EXPECT_EQ(config[CONFIG_BUTTON_MAP + 0], 0x20);
  EXPECT_EQ(config[CONFIG_BUTTON_MAP + 1], 0x10);
}

// A key assignment in config.dat that the options screen could not make is
// replaced at start-up, and named: the game recorded next plays back as it
// was played.
TEST(ReplaySync, AGameRecordedAfterADamagedKeyAssignmentPlaysBack) {
  struct Case {
    const char* what;
    int button, key;
    const char* line;
  } cases[] = {
      {"the shot on -1", 0, -1, "config.dat: key -1 of button 0 is out of range; using the default keys"},
      {"the second button on the shot's key", 1, 0x10,
       "config.dat: buttons 0 and 1 share key 16; using the default keys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_replay_state = REPLAY_OFF;
    Harness h;
    int keys[LOGICAL_BUTTONS];
    for (int n = 0; n < LOGICAL_BUTTONS; ++n) keys[n] = 0x10 << n;
    keys[c.button] = c.key;
    ASSERT_EQ(write_int_file("config.dat", keys, LOGICAL_BUTTONS), 0);  // the rest as a fresh start has it
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(h.start(), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.line), std::string::npos) << err;
    TickInput rec;
    rec.use();
    passes(2);
    const std::vector<uint64_t> recorded = record_into_slot_1(rec, kStage21Row, 200, nullptr);
    ASSERT_EQ(recorded.size(), 200u);
    TickInput play;
    const std::vector<uint64_t> played = play_slot_1(play, 200);
    EXPECT_EQ(first_difference(recorded, played), -1);
    EXPECT_EQ(g_replay_mismatches, 0);
  }
}

namespace {
using FrameHashes = std::vector<std::vector<uint64_t>>;

void record_hash(int demo, int frame, void* user) {
  FrameHashes& hashes = *static_cast<FrameHashes*>(user);
  if (demo < 0 || demo >= static_cast<int>(hashes.size())) return;
  EXPECT_EQ(frame, static_cast<int>(hashes[demo].size()));
  hashes[demo].push_back(compute_state_hash());
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int find_type(int type) {
  for (int i = 0; i < OBJECT_POOL_SIZE; ++i)
    if (g_object_pool[i].type == type) return i;
  return -1;
}
}  // namespace

// The demos are recorded again here, frame hashes and all, beside a copy of
// the data; the data set's demos must be these very files, and the title's
// attract demo must play each of them to its last entry in step, also for a
// viewer with the reticle inverted, the cut-ins off and the first two
// buttons swapped.
TEST(ReplaySync, StandInDemosPlayAsRecordedFromTheTitle) {
  constexpr int kDemos = 5;
  const fs::path data = stand_in_data_dir();
  const fs::path scratch =
      fs::temp_directory_path() / ("ckzx-demos-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch / "demo2");
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name == "demo2" || name == "config.dat" || name == "playdata2.dat" || name == "replay")
      continue;
    fs::create_symlink(entry.path(), scratch / name);
  }
  g_replay_state = REPLAY_OFF;
  FrameHashes recorded(kDemos);
  const bool written = write_stand_in_demos(scratch.string(), record_hash, &recorded);
  for (const char* name : {"head.dat", "replay01.dat", "replay02.dat", "replay03.dat",
                           "replay04.dat", "replay05.dat"})
    EXPECT_EQ(file_bytes(scratch / "demo2" / name), file_bytes(data / "demo2" / name))
        << name << ": the data set's demos are not this build's";
  fs::remove_all(scratch);
  ASSERT_TRUE(written);

  Harness h;
  ASSERT_EQ(h.start(), 0);
  // The viewer's settings and keys differ from those the demos were
  // recorded with.
  g_reticle_invert = 1;
  g_cutin_mode = 0;
  g_config[CONFIG_BUTTON_MAP + 0] = 0x20;
  g_config[CONFIG_BUTTON_MAP + 1] = 0x10;
  h.run_frames(2);
  h.hold_key(KEY_F12, true);  // to the title
  h.run_frames(1);
  h.release_all();
  g_demo_index = 0;
  for (int demo = 0; demo < kDemos; ++demo) {
    SCOPED_TRACE("demo " + std::to_string(demo));
    ASSERT_GT(recorded[demo].size(), 100u);
    // The title idles into its attract demo (shortened: 590 of its 601
    // frames are taken as already gone).
    ASSERT_TRUE(h.run_until(20, [] {
      int title = find_type(OBJ_TITLE_MENU);
      return title >= 0 && g_object_pool[title].var_a == 1;
    }));
    g_object_pool[find_type(OBJ_TITLE_MENU)].timer = 590;
    ASSERT_TRUE(h.run_until(20, [] { return g_replay_state == REPLAY_START_PLAYBACK; }));
    EXPECT_EQ(g_lives, 0);
    std::vector<uint64_t> played;
    for (size_t f = 0; f < recorded[demo].size() && g_running; ++f) {
      h.run_frames(1);
      played.push_back(compute_state_hash());
    }
    EXPECT_EQ(first_difference(recorded[demo], played), -1);
    EXPECT_EQ(g_replay_mismatches, 0);
    EXPECT_EQ(g_replay_state, REPLAY_PLAYING) << "played to its last entry";
    h.run_frames(1);
    EXPECT_EQ(g_replay_state, REPLAY_OFF) << "and ended after it";
  }
}
