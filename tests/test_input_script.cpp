/*
 * Checks the text form of input scripts: lines give a tick or tick range, then keys and PADn
 * buttons, with '#' comments, and state_at reports what is held at a tick.
 */
#include <gtest/gtest.h>

#include "kit/kit_input.h"
#include "tools/support/input_script.h"

TEST(InputScript, SpansCommentsAndPadButtons) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(parse_input_script("# start\n10-12 Z, up\n\n15 PAD0,PAD15 # both\n11 ESC\n",
                                 &script, &error))
      << error;
  unsigned char keys[256];
  int pad = 0;
  script.state_at(9, keys, &pad);
  EXPECT_EQ(keys[KEY_Z], 0);
  script.state_at(11, keys, &pad);
  EXPECT_EQ(keys[KEY_Z], 1);
  EXPECT_EQ(keys[KEY_UP], 1);
  EXPECT_EQ(keys[KEY_ESCAPE], 1);
  script.state_at(12, keys, &pad);
  EXPECT_EQ(keys[KEY_ESCAPE], 0);
  script.state_at(15, keys, &pad);
  // PADn sets bit 0x10 << n, so PAD0 is 0x10 and PAD15 is 0x80000.
  EXPECT_EQ(pad, 0x10 | (0x10 << 15));
  EXPECT_EQ(keys[KEY_Z], 0);
}

TEST(InputScript, RejectsWhatItCannotRead) {
  const char* bad[] = {"x Z", "5-3 Z", "4 NOSUCHKEY", "4 PAD16", "-4 Z", "1-2-3 Z"};
  for (const char* text : bad) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(parse_input_script(text, &script, &error)) << text;
    EXPECT_NE(error.find("line 1"), std::string::npos) << text;
  }
}
