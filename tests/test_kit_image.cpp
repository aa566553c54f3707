// The kit's images: BMP loading through the file access, sub-images that
// share the sheet's pixels, sizes, deletion, and bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "tools/support/image_canvas.h"

namespace fs = std::filesystem;
using namespace stand_in;

namespace {

class KitImage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test runs that happen at the same time out of each
    // other's files, and TearDown removes the whole folder.
    dir_ = fs::temp_directory_path() / ("ckzx-image-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "Pics");
    // 6x4: every pixel its own colour, so a wrong cell shows.
    Canvas c(6, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) c.set(x, y, rgb(10 + 40 * x, 10 + 60 * y, 99));
    sheet_path_ = (dir_ / "Pics" / "Sheet.bmp").string();
    ASSERT_TRUE(write_bmp(sheet_path_, c));
    std::ifstream in(sheet_path_, std::ios::binary);
    // The sheet's raw bytes are kept so that BrokenFilesGiveMinusOne can corrupt copies of a
    // known-good file instead of writing headers by hand.
    sheet_bytes_.assign(std::istreambuf_iterator<char>(in), {});
  }
  void TearDown() override {
    // Every image is deleted after each test, so a test that expects kit_image_count() to be 0 is
    // not affected by handles left over from an earlier test.
    KitDeleteAllImages();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string write_file(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The ARGB pixel (x, y) of an image's cell.
  static uint32_t pixel(int image, int x, int y) {
    SDL_Rect cell;
    SDL_Surface* s = kit_image_surface(image, &cell);
    // An unknown handle or a point outside the cell gives 0. argb() always sets the alpha byte to
    // 0xff, so 0 never matches an expected pixel.
    if (!s || x < 0 || y < 0 || x >= cell.w || y >= cell.h) return 0;
    // A sub-image shares its parent's surface, so the cell's x and y offset the lookup into the
    // sheet. pitch is in bytes, and dividing by 4 gives the row stride in 32-bit pixels.
    return static_cast<const uint32_t*>(s->pixels)[(cell.y + y) * (s->pitch / 4) + cell.x + x];
  }
  static uint32_t argb(int x, int y) { return 0xff000000u | rgb(10 + 40 * x, 10 + 60 * y, 99); }

  fs::path dir_;
  std::string sheet_path_;
  std::string sheet_bytes_;
};

TEST_F(KitImage, LoadsCutsAndMeasures) {
  int sheet = KitLoadImage(sheet_path_.c_str(), 0);
  ASSERT_GT(sheet, 0);
  int w = -1, h = -1;
  EXPECT_EQ(KitGetImageSize(sheet, &w, &h), 0);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(pixel(sheet, 0, 0), argb(0, 0));
  // BMP rows are stored bottom-up, so checking the far corner (5,3) catches a loader that does not
  // flip them.
  EXPECT_EQ(pixel(sheet, 5, 3), argb(5, 3));  // rows are not upside down

  int cell = KitCreateSubImage(2, 1, 3, 2, sheet);
  ASSERT_GT(cell, 0);
  EXPECT_EQ(KitGetImageSize(cell, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(pixel(cell, 0, 0), argb(2, 1));
  // The cell starts at sheet (2,1), so its (2,1) is sheet (4,2).
  EXPECT_EQ(pixel(cell, 2, 1), argb(4, 2));
  // A cell of a cell is placed relative to its own parent.
  int inner = KitCreateSubImage(1, 1, 1, 1, cell);
  // inner sits at (1,1) of a cell that starts at (2,1), which gives sheet pixel (3,2).
  EXPECT_EQ(pixel(inner, 0, 0), argb(3, 2));
}

TEST_F(KitImage, CellsSurviveTheSheetAndHandlesAreNeverReused) {
  int sheet = KitLoadImage(sheet_path_.c_str(), 0);
  int cell = KitCreateSubImage(4, 2, 2, 2, sheet);
  ASSERT_GT(cell, 0);
  KitDeleteImage(sheet);
  int w, h;
  EXPECT_EQ(KitGetImageSize(sheet, &w, &h), -1);
  EXPECT_EQ(KitGetImageSize(cell, &w, &h), 0);
  // The cell at (4,2) is still readable after its sheet is deleted, so the shared pixels outlive
  // the sheet's handle. Its (1,1) is sheet (5,3).
  EXPECT_EQ(pixel(cell, 1, 1), argb(5, 3));
  KitDeleteImage(sheet);  // a second delete of a dead handle is ignored
  KitDeleteImage(-1);
  KitDeleteImage(0);

  KitDeleteAllImages();
  EXPECT_EQ(kit_image_count(), 0);
  EXPECT_EQ(kit_image_surface(cell, nullptr), nullptr);
  int again = KitLoadImage(sheet_path_.c_str(), 0);
  // The new handle is above every handle issued before, even after KitDeleteAllImages().
  EXPECT_GT(again, cell);  // a stale handle can never name the new image
  EXPECT_EQ(KitGetImageSize(cell, &w, &h), -1);
}

TEST_F(KitImage, BadHandlesAndRectangles) {
  int sheet = KitLoadImage(sheet_path_.c_str(), 0);
  for (int bad : {-1, 0, 123456}) {
    int w = 7, h = 7;
    EXPECT_EQ(KitGetImageSize(bad, &w, &h), -1) << bad;
    // A failed size query writes 0 to both outputs instead of leaving the caller's 7s.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(KitCreateSubImage(0, 0, 1, 1, bad), -1) << bad;
    EXPECT_EQ(kit_image_surface(bad, nullptr), nullptr);
  }
  struct Case {
    int x, y, w, h;
    int want_w, want_h;  // 0: no image
  } cases[] = {
      {0, 0, 0, 1, 0, 0},     {0, 0, 1, -1, 0, 0},          {6, 0, 1, 1, 0, 0},
      {-5, 0, 2, 1, 0, 0},    {4, 2, 10, 10, 2, 2},         {-1, -1, 3, 3, 2, 2},
      {2147483000, 0, 1000, 1, 0, 0}, {0, 0, 2147483647, 2147483647, 6, 4},
  };
  for (const Case& c : cases) {
    int cell = KitCreateSubImage(c.x, c.y, c.w, c.h, sheet);
    int w, h;
    // The return value is ignored because a refused cell of -1 is checked through cell itself.
    KitGetImageSize(cell, &w, &h);
    if (c.want_w == 0) {
      EXPECT_EQ(cell, -1) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    } else {
      EXPECT_EQ(w, c.want_w) << c.x << "," << c.y;
      EXPECT_EQ(h, c.want_h) << c.x << "," << c.y;
    }
  }
}

TEST_F(KitImage, BrokenFilesGiveMinusOne) {
  std::string huge = sheet_bytes_;
  // Bytes 18 to 21 hold the width in little-endian order. Byte 19 is already 0 for a width of 6.
  huge[18] = '\x00';  // width 0x7fff0000
  huge[20] = '\xff';
  huge[21] = '\x7f';
  std::string negative = sheet_bytes_;
  negative[21] = '\x80';  // width below 0
  std::string no_bits = sheet_bytes_;
  no_bits[28] = 0;
  std::string offset_out = sheet_bytes_;
  // Byte 13 is the high byte of the pixel data offset, which moves the pixel start far past the
  // end of the file.
  offset_out[13] = '\x7f';
  // A compressed image says little about its size in bytes; 16000x16000
  // must still be refused before anything is allocated.
  std::string rle_huge = sheet_bytes_.substr(0, 54) + std::string(1024 + 16, '\0');
  rle_huge[10] = static_cast<char>(54 + 1024);
  rle_huge[11] = static_cast<char>((54 + 1024) >> 8);
  // Offsets 18 and 22 hold the width and the height, so the image claims 16000x16000. At 8 bits
  // per pixel that is 256,000,000 bytes, far more than the file holds.
  for (int at : {18, 22}) {
    rle_huge[at] = static_cast<char>(16000 & 255);
    rle_huge[at + 1] = static_cast<char>(16000 >> 8);
  }
  rle_huge[28] = 8;   // 8 bits per pixel
  rle_huge[30] = 1;   // run-length compressed
  std::string wrong_magic = sheet_bytes_;
  wrong_magic[0] = 'X';
  const std::pair<const char*, std::string> files[] = {
      {"empty.bmp", ""},
      {"header_only.bmp", sheet_bytes_.substr(0, 54)},
      {"half_pixels.bmp", sheet_bytes_.substr(0, sheet_bytes_.size() / 2 + 20)},
      {"short_header.bmp", sheet_bytes_.substr(0, 20)},
      {"huge.bmp", huge},
      {"negative.bmp", negative},
      {"no_bits.bmp", no_bits},
      {"offset_out.bmp", offset_out},
      {"wrong_magic.bmp", wrong_magic},
      {"rle_huge.bmp", rle_huge},
      {"text.bmp", "BM this is not a picture at all, but it starts like one"},
  };
  for (const auto& [name, bytes] : files) EXPECT_EQ(KitLoadImage(write_file(name, bytes).c_str(), 0), -1) << name;
  EXPECT_EQ(KitLoadImage((dir_ / "missing.bmp").c_str(), 0), -1);
  EXPECT_EQ(KitLoadImage(dir_.c_str(), 0), -1);  // a folder is not a file
  EXPECT_EQ(KitLoadImage(nullptr, 0), -1);
  // None of the failed loads leaves an image behind.
  EXPECT_EQ(kit_image_count(), 0);
}

TEST_F(KitImage, GamePathsUseBackslashesAndAnyCase) {
  std::string old = fs::current_path().string();
  // Game paths are relative, so the working folder is moved to the test folder and restored at the
  // end.
  fs::current_path(dir_);
  for (const char* path : {"Pics\\Sheet.bmp", "pics\\SHEET.BMP", "PICS/sheet.bmp", "pics\\.\\sheet.bmp",
                           "pics\\no_such_folder\\..\\Sheet.bmp", ".\\Pics\\\\sheet.bmp"})
    EXPECT_GT(KitLoadImage(path, 0), 0) << path;
  // Rejected are a missing file, a folder with or without a trailing separator, a ".." after a
  // file, and a file named without its folder.
  for (const char* path : {"pics\\other.bmp", "pics", "pics\\", "pics\\sheet.bmp\\..", "sheet.bmp"})
    EXPECT_EQ(KitLoadImage(path, 0), -1) << path;
  fs::current_path(old);
}

TEST_F(KitImage, RegisteredSurfacesAreImages) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, 0xff123456u);
  int image = kit_image_register_surface(s);
  ASSERT_GT(image, 0);
  int w, h;
  EXPECT_EQ(KitGetImageSize(image, &w, &h), 0);
  // Checks both sizes at once: 3*10+2 = 32.
  EXPECT_EQ(w * 10 + h, 32);
  EXPECT_EQ(pixel(image, 2, 1), 0xff123456u);
  EXPECT_EQ(kit_image_register_surface(nullptr), -1);
}

TEST(KitCountry, JapanOnlyForTheJapaneseTerritory) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    saved[i] = v ? v : "";
  }
  struct Case {
    const char* lc_all;
    const char* lang;
    bool japan;
  } cases[] = {
      {"ja_JP.UTF-8", "", true}, {"en_US.UTF-8", "ja_JP.UTF-8", false}, {"", "ja_JP", true},
      {"", "en_GB.UTF-8", false}, {"", "C.UTF-8", false},                {"", "", false},
  };
  for (const Case& c : cases) {
    setenv("LC_ALL", c.lc_all, 1);
    unsetenv("LC_MESSAGES");
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(std::string(KitGetCountryName()) == "Japan", c.japan) << c.lc_all << " / " << c.lang;
  }
  // The three variables are restored or removed as they were, so later tests see the original
  // locale.
  for (int i = 0; i < 3; ++i) {
    if (had[i]) setenv(names[i], saved[i].c_str(), 1);
    else unsetenv(names[i]);
  }
}

}  // namespace
