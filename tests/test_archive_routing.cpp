// Path routing, the archive table and the routed file handles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_manager.h"
#include "archive/routed_files.h"
#include "tests/support/archive_test_util.h"
#include "tools/support/archive_writer.h"

namespace {

ArchiveMemberIn member(const std::string& path, const std::string& data, int compress = -1) {
  ArchiveMemberIn m;
  m.path = path;
  m.data = data;
  m.compress = compress;
  return m;
}

void write_archive(const std::string& name, const std::vector<ArchiveMemberIn>& members) {
  write_file(name, build_archive(members, ArchiveWriteOptions()));
}

// Settings as the game sets them, and back to them after each test.
class Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    set_archive_key_string("QVW");
    set_archive_extension("dat");
    KitClearLogText();
  }
  void TearDown() override {
    set_archive_key_string("QVW");
    set_archive_extension("dat");
  }
  ScratchDir dir_;
};

std::string read_all(int handle) {
  std::string out;
  char buf[1000];
  int64_t n;
  while ((n = read_routed_file(buf, 1, sizeof buf, handle)) > 0) out.append(buf, static_cast<size_t>(n));
  return out;
}

std::string routed_contents(const char* path) {
  int h = open_routed_file(path, 0, 1, 0);
  if (!h) return "<no file>";
  std::string s = read_all(h);
  close_routed_file(h);
  return s;
}

int references(int slot) { return g_archive_table[slot] ? g_archive_table[slot]->references : -99; }

}  // namespace

TEST(ArchivePaths, WindowsForms) {
  struct Case {
    const char* cwd;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\game", "image\\a.bmp", "C:\\GAME\\IMAGE\\A.BMP"},
      {"C:\\GAME", "IMAGE/A.BMP", "C:\\GAME\\IMAGE\\A.BMP"},
      {"C:\\GAME\\", "image\\a.bmp", "C:\\GAME\\IMAGE\\A.BMP"},
      {"C:\\GAME", "image\\.\\sub\\..\\a.bmp", "C:\\GAME\\IMAGE\\A.BMP"},
      {"C:\\GAME", "image\\a.bmp\\..", "C:\\GAME\\IMAGE"},
      {"C:\\GAME", "image\\\\a.bmp\\", "C:\\GAME\\IMAGE\\A.BMP"},
      {"C:\\GAME", "C:\\x.bmp", "C:\\X.BMP"},
      {"C:\\GAME", "\\x.bmp", "C:\\X.BMP"},
      {"C:\\GAME", "/x.bmp", "C:\\X.BMP"},
      {"C:\\GAME", "d:y.bmp", "D:\\Y.BMP"},
      {"C:\\GAME", "..\\..\\..\\x", "C:\\X"},  // the drive stays
      {"C:\\GAME", "\\\\server\\share\\x", "\\\\SERVER\\SHARE\\X"},
      {"C:\\GAME", nullptr, "C:\\GAME"},
      {"C:\\GAME", "", "C:\\GAME"},
      {"C:\\GAME", "\x83\x5C" "a", "C:\\GAME\\\x83\x5C" "A"},  // not Shift-JIS on this platform
  };
  for (const Case& c : cases) {
    char out[ARCHIVE_PATH_MAX];
    ASSERT_EQ(make_absolute_path_in(c.cwd, c.path, PATH_STYLE_WINDOWS, out, sizeof out), 0)
        << (c.path ? c.path : "(none)");
    EXPECT_STREQ(out, c.expected) << (c.path ? c.path : "(none)");
  }
  char small[8];
  EXPECT_EQ(make_absolute_path_in("C:\\GAME", "image\\a.bmp", PATH_STYLE_WINDOWS, small, sizeof small), -1);
}

TEST(ArchivePaths, PosixForms) {
  struct Case {
    const char* cwd;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/Me/game", "image\\a.bmp", "/home/Me/game/image/a.bmp"},  // case kept
      {"/home/Me/game/", "IMAGE/A.BMP", "/home/Me/game/IMAGE/A.BMP"},
      {"/home/Me/game", "image/./sub/../a.bmp", "/home/Me/game/image/a.bmp"},
      {"/home/Me/game", "/x.bmp", "/x.bmp"},
      {"/home/Me/game", "\\x.bmp", "/x.bmp"},
      {"/home/Me/game", "\\\\srv\\x", "/srv/x"},
      {"/home/Me/game", "../../../../x", "/x"},
      {"/", "a", "/a"},
      {"/", "..", "/"},
      {"/home/Me", nullptr, "/home/Me"},
  };
  for (const Case& c : cases) {
    char out[ARCHIVE_PATH_MAX];
    ASSERT_EQ(make_absolute_path_in(c.cwd, c.path, PATH_STYLE_POSIX, out, sizeof out), 0);
    EXPECT_STREQ(out, c.expected) << (c.path ? c.path : "(none)");
  }
}

TEST(ArchivePaths, CandidateFolders) {
  struct Case {
    const char* absolute;
    std::vector<std::string> prefixes;
    std::vector<std::string> rests;
  };
  const std::vector<Case> cases = {
      // image\a.bmp under C:\GAME tries C:, C:\GAME, C:\GAME\IMAGE in this order.
      {"C:\\GAME\\IMAGE\\A.BMP", {"C:", "C:\\GAME", "C:\\GAME\\IMAGE"},
       {"GAME\\IMAGE\\A.BMP", "IMAGE\\A.BMP", "A.BMP"}},
      {"C:\\X.BMP", {"C:"}, {"X.BMP"}},
      {"C:\\GAME\\IMAGE", {"C:", "C:\\GAME"}, {"GAME\\IMAGE", "IMAGE"}},  // the name is never tried
      {"\\\\SERVER\\SHARE\\X", {"\\\\SERVER", "\\\\SERVER\\SHARE"}, {"SHARE\\X", "X"}},
      {"/srv/game/image/a.bmp", {"/srv", "/srv/game", "/srv/game/image"},
       {"game/image/a.bmp", "image/a.bmp", "a.bmp"}},
      {"/a.bmp", {}, {}},
      {"C:\\\\X\\Y", {"C:"}, {"\\X\\Y"}},  // an empty component ends the search
  };
  for (const Case& c : cases) {
    std::vector<std::string> prefixes, rests;
    size_t cursor = 0, prefix = 0, rest = 0;
    while (next_archive_candidate(c.absolute, &cursor, &prefix, &rest)) {
      prefixes.emplace_back(c.absolute, prefix);
      rests.emplace_back(c.absolute + rest);
    }
    EXPECT_EQ(prefixes, c.prefixes) << c.absolute;
    EXPECT_EQ(rests, c.rests) << c.absolute;
  }
}

TEST(ArchiveSettings, ExtensionAndKey) {
  set_archive_extension(std::string(64, 'e').c_str());
  EXPECT_EQ(g_archive_ext_len, 0);  // 64 or more: the default applies
  set_archive_extension(std::string(63, 'e').c_str());
  EXPECT_EQ(g_archive_ext_len, 63);
  set_archive_extension("");
  EXPECT_EQ(g_archive_ext_len, 0);
  set_archive_extension(nullptr);
  EXPECT_EQ(g_archive_ext_len, 0);
  set_archive_key_string("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(g_archive_key_set, 1);
  EXPECT_STREQ(g_archive_key_string, "ABCDEFGHIJKL");
  set_archive_key_string(nullptr);
  EXPECT_EQ(g_archive_key_set, 0);
  set_archive_key_string("QVW");
  set_archive_extension("dat");
}

TEST_F(Routing, ArchiveServesItsFolder) {
  write_archive("IMAGE.dat", {member("A.BMP", "from archive"), member("sub/b.bmp", "deep", 1)});
  write_file("image/a.bmp", "loose");
  write_file("image/only_loose.bmp", "loose only");
  write_file("image2/b.bmp", "second folder");
  EXPECT_EQ(routed_contents("image\\a.bmp"), "from archive");
  EXPECT_EQ(routed_contents("IMAGE/A.BMP"), "from archive");
  EXPECT_EQ(routed_contents("image\\.\\sub\\..\\a.bmp"), "from archive");
  EXPECT_EQ(routed_contents("Image\\SUB\\B.bmp"), "deep");
  EXPECT_EQ(KitGetLogText(), "");
  // The archive lacks it: no plain file beside it is tried.
  EXPECT_EQ(open_routed_file("image\\only_loose.bmp", 0, 1, 0), 0);
  EXPECT_NE(KitGetLogText().find("見つかりませんでした"), std::string::npos);
  // image2 is not a folder of IMAGE.dat though its name begins the same.
  EXPECT_EQ(routed_contents("image2\\b.bmp"), "second folder");
  EXPECT_EQ(routed_contents((std::filesystem::current_path().string() + "/image/a.bmp").c_str()),
            "from archive");

  int slot = -1;
  char archive_path[ARCHIVE_PATH_MAX], member_path[ARCHIVE_PATH_MAX];
  ASSERT_EQ(find_archive_for_path("image\\a.bmp", &slot, archive_path, member_path), 0);
  EXPECT_EQ(std::string(archive_path), std::filesystem::current_path().string() + "/image.dat");
  EXPECT_STREQ(member_path, "a.bmp");
  int again = -1;
  ASSERT_EQ(find_archive_for_path("IMAGE/A.BMP", &again, archive_path, member_path), 0);
  EXPECT_EQ(again, slot);  // the same file, whatever the case of its name
  EXPECT_STREQ(member_path, "A.BMP");
  release_archive(slot);
  release_archive(again);
}

TEST_F(Routing, OuterArchiveWins) {
  write_archive("DATA.dat", {member("SUB/X.DAT", "outer")});
  write_archive("data/SUB.dat", {member("X.DAT", "inner")});
  int slot = -1;
  char member_path[ARCHIVE_PATH_MAX];
  ASSERT_EQ(find_archive_for_path("data\\sub\\x.dat", &slot, nullptr, member_path), 0);
  EXPECT_STREQ(member_path, "sub/x.dat");
  release_archive(slot);
  EXPECT_EQ(routed_contents("data\\sub\\x.dat"), "outer");
}

TEST_F(Routing, WithoutArchivesPlainFilesOpen) {
  write_file("music/x.ogg", "plain");
  write_file("Mixed/Case.TXT", "folded");
  write_file("not_an_archive.dat", "junk");
  write_file("not_an_archive/f", "beside junk");
  EXPECT_EQ(routed_contents("music\\x.ogg"), "plain");
  EXPECT_EQ(routed_contents("MIXED\\case.txt"), "folded");
  EXPECT_EQ(routed_contents("not_an_archive/f"), "beside junk");  // a broken archive does not count
  EXPECT_EQ(open_routed_file("music\\none.ogg", 0, 1, 0), 0);
  EXPECT_EQ(open_routed_file("", 0, 1, 0), 0);
  EXPECT_EQ(KitGetLogText(), "");  // a missing plain file says nothing
}

TEST_F(Routing, HandlesAndTheirOperations) {
  write_archive("IMAGE.dat", {member("C.BMP", sample_bytes(4000, 1, 2), 1), member("P.BMP", "0123456789")});
  write_file("plain/p.bin", "0123456789");
  for (const char* path : {"image\\p.bmp", "plain\\p.bin"}) {
    SCOPED_TRACE(path);
    int h = open_routed_file(path, 0, 1, 0);
    ASSERT_EQ(static_cast<uint32_t>(h), 0xF0000000u);  // entry 0
    EXPECT_EQ(poll_routed_file(h), 1);
    EXPECT_EQ(seek_routed_file(h, 4, 0), 0);
    EXPECT_EQ(tell_routed_file(h), 4);
    char buf[10];
    EXPECT_EQ(read_routed_file(buf, 2, 2, h), 2);  // whole items
    EXPECT_EQ(std::string(buf, 4), "4567");
    EXPECT_EQ(read_routed_file(buf, 4, 2, h), 0);  // two bytes left: no whole item
    EXPECT_EQ(read_routed_file(buf, 0, 5, h), 0);
    EXPECT_EQ(seek_routed_file(h, 0, 2), 0);
    EXPECT_EQ(tell_routed_file(h), 10);
    read_routed_file(buf, 1, 1, h);
    EXPECT_EQ(check_routed_file_eof(h), -1);
    EXPECT_EQ(seek_routed_file(h, 3, 7), 0);  // another origin: the start
    EXPECT_EQ(tell_routed_file(h), path[0] == 'i' ? 3 : 0);
    EXPECT_EQ(close_routed_file(h), 0);
    // A closed handle names no file.
    EXPECT_EQ(close_routed_file(h), -1);
    EXPECT_EQ(tell_routed_file(h), -1);
    EXPECT_EQ(seek_routed_file(h, 0, 0), -1);
    EXPECT_EQ(read_routed_file(buf, 1, 1, h), -1);
    EXPECT_EQ(check_routed_file_eof(h), -1);
    EXPECT_EQ(poll_routed_file(h), -1);
    EXPECT_EQ(g_open_file_count, 0);
  }
  // Entries are reused from the lowest up.
  int a = open_routed_file("image\\p.bmp", 0, 1, 0);
  int b = open_routed_file("image\\c.bmp", 0, 1, 0);
  EXPECT_EQ(static_cast<uint32_t>(b), 0xF0000001u);
  close_routed_file(a);
  EXPECT_EQ(static_cast<uint32_t>(open_routed_file("plain\\p.bin", 0, 1, 0)), 0xF0000000u);
  // The low 28 bits pick the entry; a value without the mark (0 from a
  // failed open) names no file.
  EXPECT_EQ(tell_routed_file(static_cast<int>(0xF0000001u)), 0);
  EXPECT_EQ(tell_routed_file(1), -1);
  EXPECT_EQ(tell_routed_file(0), -1);
  EXPECT_EQ(close_routed_file(0), -1);
  // The size of a compressed member is its data size.
  EXPECT_EQ(seek_routed_file(b, 0, 2), 0);
  EXPECT_EQ(tell_routed_file(b), 4000);
  close_routed_file(b);
  close_routed_file(static_cast<int>(0xF0000000u));
  EXPECT_EQ(tell_routed_file(0x7FFFFFFF), -1);
  EXPECT_EQ(g_open_file_count, 0);
}

TEST_F(Routing, FullTableAndNoMemory) {
  write_file("plain/p.bin", "x");
  const int saved = g_open_file_count;
  g_open_file_count = FILE_HANDLE_TABLE_SIZE;  // as if 32768 files were open
  EXPECT_EQ(open_routed_file("plain\\p.bin", 0, 1, 0), 0);
  EXPECT_NE(KitGetLogText().find("限界を超えました"), std::string::npos);
  g_open_file_count = saved;
  KitClearLogText();
  KitFailAllocationsAfter(0);
  EXPECT_EQ(open_routed_file("plain\\p.bin", 0, 1, 0), 0);
  KitFailAllocationsAfter(-1);
  EXPECT_NE(KitGetLogText().find("メモリの確保に失敗しました"), std::string::npos);
  EXPECT_EQ(g_open_file_count, saved);
}

TEST_F(Routing, ReferencesFollowHandlesAndListings) {
  write_archive("IMAGE.dat", {member("A.BMP", "a"), member("B.BMP", "b"), member("C.WAV", "c"),
                              member("SUB/D.BMP", "d")});
  int h1 = open_routed_file("image\\a.bmp", 0, 1, 0);
  int h2 = open_routed_file("image\\b.bmp", 0, 1, 0);
  ASSERT_NE(h1, 0);
  ASSERT_NE(h2, 0);
  const int slot = g_file_handle_table[h1 & 0x0FFFFFFF]->slot;
  EXPECT_EQ(references(slot), 2);
  EXPECT_EQ(open_routed_file("image\\none.bmp", 0, 1, 0), 0);
  EXPECT_EQ(references(slot), 2);  // a failed open keeps no reference

  FileInfo info;
  int find = find_first_routed_file("image\\*.bmp", &info);
  ASSERT_GE(find, 0);
  std::vector<std::string> names{info.name};
  while (find_next_routed_file(find, &info) == 0) names.push_back(info.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.BMP", "B.BMP"}));
  EXPECT_EQ(references(slot), 3);
  EXPECT_EQ(close_routed_find(find), 0);
  EXPECT_EQ(references(slot), 2);
  EXPECT_EQ(find_first_routed_file("image\\nope\\*", &info), -1);
  EXPECT_EQ(find_first_routed_file("image\\*.txt", &info), -1);
  EXPECT_EQ(references(slot), 2);

  close_routed_file(h1);
  close_routed_file(h2);
  EXPECT_EQ(references(slot), 0);
  // Kept open with no reference, closed when no longer used.
  EXPECT_NE(g_archive_table[slot], nullptr);
  close_unused_archives();
  EXPECT_EQ(g_archive_table[slot], nullptr);
  EXPECT_EQ(release_archive(slot), -1);

  // Listings outside archives go to the system.
  write_file("loose/x1.txt", "1");
  write_file("loose/x2.txt", "2");
  find = find_first_routed_file("LOOSE\\X*.TXT", &info);
  ASSERT_GE(find, 0);
  names = {info.name};
  while (find_next_routed_file(find, &info) == 0) names.push_back(info.name);
  EXPECT_EQ(names, (std::vector<std::string>{"x1.txt", "x2.txt"}));
  EXPECT_EQ(info.size, 1u);
  close_routed_find(find);
}

// The start of a compressed member, for the sound loader, is read by its
// path without opening it: 1 with its size, then its first bytes read on a
// piece at a time, each piece decoding on from where the last stopped, to
// the same bytes whatever the pieces. Any other path (a plain member, a
// plain file, none) gives 0; a missing member -1. No reference of the
// archive is kept.
TEST_F(Routing, StartOfACompressedMemberByItsPath) {
  const std::string text = sample_bytes(100000, 1, 3);
  write_archive("MUSIC.dat", {member("C.OGG", text, 1), member("P.OGG", text, 0)});
  write_file("loose/p.ogg", text);
  struct Case {
    const char* path;
    int result;
  };
  const Case cases[] = {{"music/c.ogg", 1}, {"music/p.ogg", 0}, {"loose/p.ogg", 0},
                        {"loose/none.ogg", 0}, {"music/none.ogg", -1}};
  for (const Case& c : cases) {
    MemberStart start;
    int64_t size = -1;
    EXPECT_EQ(open_compressed_member_start(c.path, &start, &size), c.result) << c.path;
    if (c.result != 1) continue;
    EXPECT_EQ(size, 100000) << c.path;
    for (size_t piece : {size_t{1}, size_t{4097}, size_t{70000}, size_t{200000}}) {
      MemberStart pieces;
      ASSERT_EQ(open_compressed_member_start(c.path, &pieces, &size), 1);
      std::string bytes(100000, '\0');
      int64_t got = 0;
      for (size_t length = piece; got >= 0 && got < 100000; length += piece)
        got = read_member_start(&pieces, bytes.data(), length);
      close_member_start(&pieces);
      ASSERT_EQ(got, 100000) << c.path << ", pieces of " << piece;
      EXPECT_EQ(bytes, text) << c.path << ", pieces of " << piece;
    }
    close_member_start(&start);
  }
  const int handle = open_routed_file("music/c.ogg", 0, 1, 0);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(references(g_file_handle_table[handle & 0x0FFFFFFF]->slot), 1);
  close_routed_file(handle);
}

// The kit's sound thread opens files while the game's thread opens, lists
// and closes others: two threads doing so at once, each open of a missing
// member writing its message to the log, leave every message whole, every
// handle closed and no reference held (a ThreadSanitizer build reports any
// unguarded table or log).
TEST_F(Routing, TwoThreadsOpenListAndLogAtOnce) {
  const std::string text = sample_bytes(20000, 1, 5);
  write_archive("IMAGE.dat", {member("C.BMP", text, 1), member("P.BMP", text, 0)});
  const std::string missing = "ＤＸＡファイルの中に指定のファイルは見つかりませんでした\n";
  const int open_before = g_open_file_count;
  const int rounds = 150;  // 300 messages: within what the log keeps
  auto work = [&](int* wrong) {
    for (int i = 0; i < rounds; ++i) {
      *wrong += routed_contents(i % 2 ? "image/c.bmp" : "image/p.bmp") == text ? 0 : 1;
      *wrong += open_routed_file("image/none.bmp", 0, 1, 0) == 0 ? 0 : 1;
      FileInfo info;
      const int find = find_first_routed_file("image\\*.bmp", &info);
      int listed = find >= 0 ? 1 : 0;
      while (find >= 0 && find_next_routed_file(find, &info) == 0) ++listed;
      if (find >= 0) close_routed_find(find);
      *wrong += listed == 2 ? 0 : 1;
    }
  };
  int wrong[2] = {0, 0};
  std::thread other(work, &wrong[1]);
  work(&wrong[0]);
  other.join();
  EXPECT_EQ(wrong[0] + wrong[1], 0);
  EXPECT_EQ(g_open_file_count, open_before);
  const std::string log = KitGetLogText();
  EXPECT_EQ(log.size(), missing.size() * 2 * rounds);
  int whole = 0;
  for (size_t at = 0; at + missing.size() <= log.size(); at += missing.size())
    whole += log.compare(at, missing.size(), missing) == 0 ? 1 : 0;
  EXPECT_EQ(whole, 2 * rounds);
  int slot = -1;
  ASSERT_EQ(find_archive_for_path("image/c.bmp", &slot, nullptr, nullptr), 0);
  EXPECT_EQ(references(slot), 1);  // the one just taken
  release_archive(slot);
}

TEST_F(Routing, KeysAndTheCache) {
  // An archive packed with another key string does not open with ours; one
  // packed with the alternate key opens whatever key is set.
  ArchiveWriteOptions other;
  other.key_string = "ZZZ";
  write_file("OTHER.dat", build_archive({member("F", "other key")}, other));
  write_file("other/f", "loose beside");
  ArchiveWriteOptions alternate;
  alternate.alternate_key = true;
  write_file("ALT.dat", build_archive({member("F", "alternate")}, alternate));
  EXPECT_EQ(routed_contents("other\\f"), "loose beside");
  EXPECT_EQ(routed_contents("alt\\f"), "alternate");
  set_archive_key_string("ZZZ");
  close_unused_archives();
  EXPECT_EQ(routed_contents("other\\f"), "other key");
  // An archive already in the table keeps the key it was opened with.
  set_archive_key_string("QVW");
  EXPECT_EQ(routed_contents("other\\f"), "other key");
  close_unused_archives();
  EXPECT_EQ(routed_contents("other\\f"), "loose beside");
  // No extension set: archives are named ".ARC".
  set_archive_extension(nullptr);
  write_file("PACK.ARC", build_archive({member("F", "arc")}, ArchiveWriteOptions()));
  EXPECT_EQ(routed_contents("pack\\f"), "arc");
}

TEST(ArchiveTable, FullTable) {
  ScratchDir dir;
  set_archive_key_string("QVW");
  write_file("A.dat", build_archive({member("F", "a")}, ArchiveWriteOptions()));
  ASSERT_EQ(g_open_archive_count, 0);
  // Fill the table with referenced stand-ins.
  for (int i = 0; i < ARCHIVE_TABLE_SIZE; ++i) {
    auto* slot = static_cast<ArchiveSlot*>(KitAllocate(sizeof(ArchiveSlot)));
    std::memset(slot, 0, sizeof *slot);
    slot->references = 1;
    std::snprintf(slot->path, sizeof slot->path, "/stand-in/%d", i);
    g_archive_table[i] = slot;
  }
  g_open_archive_count = ARCHIVE_TABLE_SIZE;
  EXPECT_EQ(acquire_archive("A.dat", -1, 0, 0), -1);
  // With one of them unreferenced it is closed and the new archive takes a slot.
  g_archive_table[77]->references = 0;
  int slot = acquire_archive("A.dat", -1, 0, 0);
  EXPECT_EQ(slot, 77);
  EXPECT_EQ(g_open_archive_count, ARCHIVE_TABLE_SIZE);
  EXPECT_EQ(acquire_archive("A.dat", slot, 0, 0), 77);
  EXPECT_EQ(references(77), 2);
  for (int i = 0; i < ARCHIVE_TABLE_SIZE; ++i) g_archive_table[i]->references = 0;
  close_unused_archives();
  EXPECT_EQ(g_open_archive_count, 0);
}

TEST(ArchiveManager, InitAndTerminate) {
  if (g_archive_manager_ready) {
    EXPECT_EQ(terminate_archive_manager(), 0);
  }
  EXPECT_EQ(terminate_archive_manager(), -1);
  EXPECT_EQ(init_archive_manager(), 0);
  EXPECT_EQ(init_archive_manager(), -1);
  EXPECT_EQ(terminate_archive_manager(), 0);
  // The open handler starts the manager itself.
  ScratchDir dir;
  write_file("f", "x");
  int h = open_routed_file("f", 0, 1, 0);
  EXPECT_NE(h, 0);
  EXPECT_EQ(g_archive_manager_ready.load(), 1);
  close_routed_file(h);
}

TEST(ArchiveManager, CurrentDirectory) {
  ScratchDir dir;
  std::filesystem::create_directories("Sub");
  char buf[256];
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(get_current_dir(buf), 0);
  EXPECT_EQ(std::string(buf), here);
  EXPECT_EQ(set_current_dir("sub"), 0);  // found without regard to case
  get_current_dir(buf);
  EXPECT_EQ(std::string(buf), here + "/Sub");
  set_current_dir("..");
}
