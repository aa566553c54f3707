// The kit's device path, on a virtual joypad plugged into SDL: no display
// and no real pad needed (SDL's dummy video driver).
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/kit.h"

namespace {
struct KitPadTest : ::testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy window never has the focus, and SDL drops pad input of an
    // unfocused window unless told otherwise.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    KitSetBackend(KIT_BACKEND_WINDOW);
    if (KitInit() != 0) GTEST_SKIP() << "no SDL video driver";
    KitSetPadDeadZone(KIT_INPUT_PAD1_KEYBOARD, 0.5);
  }
  void TearDown() override {
    KitUnplugVirtualPad();
    KitShutdown();
    KitSetBackend(KIT_BACKEND_HEADLESS);
  }
  static int pad() {
    KitPumpMessages();
    return KitGetPadState(KIT_INPUT_PAD1_KEYBOARD);
  }
};
}  // namespace

TEST_F(KitPadTest, PlainJoystickButtonsHatAndStick) {
  ASSERT_EQ(pad(), 0);
  ASSERT_EQ(KitPlugVirtualPad(12, 0), 0);
  EXPECT_EQ(pad(), 0) << "plugged in, nothing held";
  struct Case {
    int buttons, hat, x, y;
    int bits;
    int stick_x, stick_y;
  } cases[] = {
      {0x1, 0, 0, 0, 0x10, 0, 0},
      {0x2 | 0x100, 0, 0, 0, 0x20 | 0x1000, 0, 0},
      {1 << 11, 0x8, 0, 0, (0x10 << 11) | 0x8, 0, 0},
      {0, 0x1 | 0x2, 0, 0, 0x3, 0, 0},
      {0, 0, 32767, 0, 0x4, 1000, 0},
      {0, 0, -32768, 32767, 0x2 | 0x1, -1000, 1000},
      {0, 0, 8000, -8000, 0, 0, 0},  // inside the dead zone
  };
  for (const Case& c : cases) {
    KitSetVirtualPad(c.buttons, c.hat, c.x, c.y);
    EXPECT_EQ(pad(), c.bits) << std::hex << c.buttons << " " << c.hat;
    int sx = 5, sy = 5;
    KitGetPadStick(KIT_INPUT_PAD1_KEYBOARD, &sx, &sy);
    EXPECT_EQ(sx, c.stick_x);
    EXPECT_EQ(sy, c.stick_y);
    EXPECT_EQ(KitCheckAnyInput(KIT_CHECK_PAD) != 0, c.bits != 0);
  }
  // Unplugged while held, then plugged in again.
  KitSetVirtualPad(0x1, 0, 0, 0);
  EXPECT_EQ(pad(), 0x10);
  KitUnplugVirtualPad();
  EXPECT_EQ(pad(), 0);
  ASSERT_EQ(KitPlugVirtualPad(4, 0), 0);
  KitSetVirtualPad(0x4, 0, 0, 0);
  EXPECT_EQ(pad(), 0x40);
}

TEST_F(KitPadTest, GameControllerLayout) {
  if (KitPlugVirtualPad(15, 1) != 0) GTEST_SKIP() << "no virtual game controller";
  pad();
  // SDL's virtual controller: its buttons in SDL's order (A, B, X, Y, Back,
  // Guide, Start, ...); the kit lists the face buttons first and Start as
  // button 8, the pause.
  struct Case {
    int sdl_buttons;
    int bits;
  } cases[] = {{0x1, 0x10}, {0x2, 0x20}, {0x4, 0x40}, {0x8, 0x80}, {0x40, 0x1000}, {0x10, 0x2000}};
  for (const Case& c : cases) {
    KitSetVirtualPad(c.sdl_buttons, 0, 0, 0);
    EXPECT_EQ(pad(), c.bits) << std::hex << c.sdl_buttons;
  }
}

TEST_F(KitPadTest, AKitStartedAgainDropsTheOldPad) {
  ASSERT_EQ(KitPlugVirtualPad(4, 0), 0);
  KitSetVirtualPad(0x1, 0, 0, 0);
  EXPECT_EQ(pad(), 0x10);
  KitUnplugVirtualPad();
  KitShutdown();
  EXPECT_EQ(KitGetPadState(KIT_INPUT_PAD1_KEYBOARD), 0);
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(pad(), 0) << "no stale handle is read";
  ASSERT_EQ(KitPlugVirtualPad(4, 0), 0);
  KitSetVirtualPad(0x2, 0, 0, 0);
  EXPECT_EQ(pad(), 0x20);
}
