// Damaged archives: seeded random corruption of valid archives of each
// version. Whatever the damage, opening, listing and reading end with a
// defined result; run under the sanitizers this catches any read or write
// outside the file or a buffer, and a hang shows as a timeout.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_manager.h"
#include "tests/support/archive_test_util.h"
#include "tools/support/archive_writer.h"

namespace {

// Builds the members of each undamaged archive: folders nested three deep, a one-byte member, a
// run of 900 equal bytes and an empty member. Damage can then land in records of several shapes
// and in both stored and compressed data.
std::vector<ArchiveMemberIn> base_members() {
  std::vector<ArchiveMemberIn> m;
  auto add = [&](const std::string& path, const std::string& data) {
    ArchiveMemberIn in;
    in.path = path;
    in.data = data;
    m.push_back(in);
  };
  add("A/B.BMP", sample_bytes(300, 1, 1));
  add("A/SUB/C.TXT", sample_bytes(500, 2, 2));
  add("A/SUB/DEEP/E", "e");
  add("README", sample_bytes(200, 0, 3));
  add("RUN", std::string(900, 'r'));
  add("EMPTY", "");
  return m;
}

// The backslash forms of the member paths, plus "A", which names only a folder, and "NOPE", which
// names nothing. Streams and lookups are therefore also tried on paths that must miss.
const char* const PATHS[] = {"A\\B.BMP", "A\\SUB\\C.TXT", "A\\SUB\\DEEP\\E", "README",
                             "RUN",      "EMPTY",        "A",              "NOPE"};

// Applies one of six kinds of damage in place, chosen and shaped by draws from the shared engine.
// Each kind takes a different number of draws, so every later case depends on the seed and on
// every earlier call.
void mutate(std::string* image, std::mt19937* rng) {
  // Gives a value in [0, n) from the engine, and 0 when n is 0, so no modulus by zero is taken.
  auto pick = [&](size_t n) { return n ? static_cast<size_t>((*rng)() % n) : 0; };
  const size_t size = image->size();
  switch ((*rng)() % 6) {
    case 0:  // a few bit flips anywhere
      // One to four flips, each of a single bit chosen by 1 << pick(8).
      for (int i = 1 + pick(4); i > 0; --i) (*image)[pick(size)] ^= static_cast<char>(1 << pick(8));
      break;
    case 1: {  // a word changed at random
      // The start is a multiple of 4: with size 10, pick(2) gives 0 or 1, so at is 0 or 4, and the
      // at + i < size bound stops the last group at the end of the image.
      size_t at = pick(size / 4) * 4;
      uint32_t v = (*rng)();
      for (int i = 0; i < 4 && at + i < size; ++i) (*image)[at + i] ^= static_cast<char>(v >> (8 * i));
      break;
    }
    case 2: {  // one high bit of a word: an offset or size far off
      // The last byte of a four-byte group; for a little-endian 32-bit field, as get_u32_at in the
      // reader tests reads them, a flip there moves the value by at least 1 << 24.
      size_t at = pick(size / 4) * 4 + 3;
      if (at < size) (*image)[at] ^= static_cast<char>(0x80 >> pick(8));
      break;
    }
    case 3:  // cut short
      // The new length is in [0, size), so the image always gets shorter and may become empty.
      image->resize(pick(size));
      break;
    case 4: {  // the tables (at the end of these archives) hit hard
      // Hits land in the last 400 bytes at most (size - 1 - pick(tail)), and each xor value is 1
      // to 255, so every hit changes its byte.
      size_t tail = std::min<size_t>(size, 400);
      for (int i = 1 + pick(6); i > 0; --i)
        (*image)[size - 1 - pick(tail)] ^= static_cast<char>(1 + pick(255));
      break;
    }
    default: {  // a run of noise
      // The noise starts at a random byte. Its length limit at + 1 + pick(32) is drawn afresh on
      // each pass, so the run stops at the first pass whose draw falls at or below i.
      size_t at = pick(size);
      for (size_t i = at; i < size && i < at + 1 + pick(32); ++i)
        (*image)[i] = static_cast<char>((*rng)());
      break;
    }
  }
}

// Walks the listing of folder and then recurses into each subfolder found, down to depth 3. If
// damage makes a folder its own descendant, the walk still ends. The count cap bounds a single
// listing that never reports its end.
void exercise_listing(ArchiveContext* ctx, const std::string& folder, int depth) {
  FileInfo info;
  // The root is listed with "*", a subfolder with "folder\*".
  std::string pattern = folder.empty() ? "*" : folder + "\\*";
  ArchiveFind* find = find_first_in_archive(ctx, pattern.c_str(), &info);
  // Null means no match or a failed folder lookup; there is no find handle to free.
  if (!find) return;
  std::vector<std::string> dirs;
  int count = 0;
  do {
    std::string name = info.name;
    // Skipping "." and ".." prevents loops. Skipping an empty name prevents recursing into
    // "folder\", the same folder again.
    if (info.is_directory && name != "." && name != ".." && !name.empty())
      dirs.push_back(folder.empty() ? name : folder + "\\" + name);
  } while (find_next_in_archive(find, &info) == 0 && ++count < 10000);
  // An ASSERT in a void helper returns from this helper only; the failure is still recorded on the
  // test.
  ASSERT_LT(count, 10000) << "a listing that does not end";
  free_archive_find(find);
  // Recursion happens from depths 0 to 2, so folders down to depth 3 are listed.
  if (depth < 3)
    for (const std::string& d : dirs) exercise_listing(ctx, d, depth + 1);
}

// Reads every path that opens to its end in 97-byte chunks. A read returning 0 or a negative value
// ends the loop. The running total must never exceed the record's data_size. The seek of -10 with
// whence 2, and the read after it, only need to return.
void exercise_streams(ArchiveContext* ctx, int async) {
  for (const char* path : PATHS) {
    MemberStream s;
    if (open_archive_stream(&s, ctx, path, async) != 0) continue;
    char buf[97];
    int64_t total = 0, n;
    while ((n = read_archive_stream(&s, buf, sizeof buf)) > 0) {
      total += n;
      ASSERT_LE(total, static_cast<int64_t>(s.record.data_size));
    }
    seek_archive_stream(&s, -10, 2);
    read_archive_stream(&s, buf, sizeof buf);
    close_archive_stream(&s);
  }
}

// For an image-backed archive, each member that can be located must also be found by path. Its
// stored extent must end within image_size. That extent is compressed_size when version is 2 or
// more and the member is compressed, otherwise the located size.
void exercise_image(ArchiveContext* ctx) {
  for (const char* path : PATHS) {
    uint64_t offset = 0;
    uint32_t size = 0;
    if (locate_archive_member(ctx, path, &offset, &size) != 0) continue;
    ArchiveFileRecord rec;
    ASSERT_EQ(find_archive_entry(ctx, path, &rec), 0);
    // offset is uint64_t, so the 32-bit size is widened before the sum is compared with
    // image_size.
    ASSERT_LE(offset + (rec.compressed_size != ARCHIVE_NOT_COMPRESSED && ctx->header.version >= 2
                            ? rec.compressed_size
                            : size),
              ctx->image_size);
  }
}

}  // namespace

// Six version/storage bases with 1000 cases each make 6000 damaged images. Each image is opened as
// a file, as an image, and on some cases loaded whole. All cases draw from one engine.
TEST(ArchiveMutation, DamagedArchivesFailCleanly) {
  ScratchDir dir;
  struct Base {
    int version;
    bool compress;
  };
  const Base bases[] = {{1, false}, {3, false}, {3, true}, {4, true}, {5, false}, {5, true}};
  const int CASES_PER_BASE = 1000;
  // A fixed seed gives the same damage on every run, so the case number in SCOPED_TRACE points at
  // a reproducible image.
  std::mt19937 rng(20261212);
  int opened = 0, failed = 0;
  for (const Base& base : bases) {
    ArchiveWriteOptions o;
    o.version = base.version;
    o.compress = base.compress;
    // The good archive is built once per base; each case damages a fresh copy of it.
    const std::string good = build_archive(base_members(), o);
    for (int c = 0; c < CASES_PER_BASE; ++c) {
      SCOPED_TRACE(testing::Message() << "version " << base.version << " case " << c);
      std::string damaged = good;
      mutate(&damaged, &rng);
      write_file("m.dat", damaged);
      ArchiveContext ctx;
      // The context is cleared before the first open; the image and load attempts below reuse it
      // after close_archive.
      clear_archive_context(&ctx);
      if (open_archive_file(&ctx, "m.dat", "QVW") == 0) {
        ++opened;
        exercise_listing(&ctx, "", 0);
        exercise_streams(&ctx, c % 2);
        close_archive(&ctx);
      } else {
        ++failed;
        // A refused file open must leave no file handle in the context.
        EXPECT_EQ(ctx.file, 0);
      }
      // An image is always given back as it came, opened or refused.
      std::string copy = damaged;
      // The copy is what the reader sees. It is compared with damaged, which the reader never
      // touched, after the context is closed or the open is refused.
      if (open_archive_image(&ctx, copy.data(), copy.size(), "QVW") == 0) {
        exercise_listing(&ctx, "", 0);
        exercise_image(&ctx);
        close_archive(&ctx);
      }
      ASSERT_TRUE(copy == damaged);
      // A whole-file load is tried only on every tenth case, and with the last argument set on
      // every twentieth: case 10 loads with it false, case 20 with it true.
      if (c % 10 == 0 && load_archive_image(&ctx, "m.dat", "QVW", c % 20 == 0) == 0) {
        exercise_streams(&ctx, 0);
        close_archive(&ctx);
      }
    }
  }
  // The corruption must reach both outcomes to test anything.
  EXPECT_GT(opened, 100);
  EXPECT_GT(failed, 100);
}

// Each input is compressed once and damaged 1000 times. The output size the block declares is
// checked first, then decoding into exactly that many bytes must either fail with -1 or fill the
// buffer.
TEST(ArchiveMutation, DamagedBlocksNeverOverrun) {
  std::mt19937 rng(77);
  const std::string inputs[] = {sample_bytes(2000, 1, 1), std::string(3000, 'z'),
                                sample_bytes(1500, 0, 2)};
  for (const std::string& input : inputs) {
    const std::string good = compress_lz_block(input);
    for (int c = 0; c < 1000; ++c) {
      std::string damaged = good;
      mutate(&damaged, &rng);
      int64_t size = lz_block_output_size(damaged.data(), damaged.size());
      // A negative size means the block was refused. Sizes above 1 << 20 (1048576 bytes) are
      // skipped so that damage cannot force a huge allocation.
      if (size < 0 || size > (1 << 20)) continue;
      std::vector<char> out(static_cast<size_t>(size));
      int64_t n = decompress_lz_block(damaged.data(), damaged.size(), out.data(), out.size());
      // A decode returning any other count, partial output included, fails the test.
      EXPECT_TRUE(n == -1 || n == size);
    }
  }
}

// Each case draws a path text of 0 to 23 characters and a pattern of 0 to 7 characters from the
// alphabet. These are run through absolute-path building, candidate walking, name keys, splitting
// and wildcard matching.
TEST(ArchiveMutation, PathTextOfAnyShape) {
  // Separators, dots, drive colons, letters and double-byte lead bytes in
  // every order, ending anywhere: the path functions stay inside their
  // buffers and a result always fits.
  const char alphabet[] = {'\\', '/', '.', ':', 'a', 'Z', '*', '?', '\x81', '\x9F', '\xE0', '\x5C'};
  std::mt19937 rng(5);
  ArchiveContext ctx;
  clear_archive_context(&ctx);
  for (int c = 0; c < 3000; ++c) {
    std::string text;
    for (int n = static_cast<int>(rng() % 24); n > 0; --n) text.push_back(alphabet[rng() % sizeof alphabet]);
    std::string pattern;
    for (int n = static_cast<int>(rng() % 8); n > 0; --n) pattern.push_back(alphabet[rng() % sizeof alphabet]);
    // Each text is resolved against a base of the matching style, a drive-and-backslash one or a
    // slash one.
    for (int style : {PATH_STYLE_WINDOWS, PATH_STYLE_POSIX}) {
      // A 40-byte buffer is small enough that many texts cannot fit. A nonzero return means the
      // result was refused, and out is then not checked.
      char out[40];
      if (make_absolute_path_in(style == PATH_STYLE_WINDOWS ? "C:\\G\xE0" : "/g", text.c_str(), style,
                                out, sizeof out) == 0) {
        // A terminator inside the 40 bytes shows the result fits with room for it.
        ASSERT_LT(std::strlen(out), sizeof out);
        size_t cursor = 0, prefix = 0, rest = 0;
        int steps = 0;
        // The candidate walk must keep prefix and rest within the string's length and must end
        // within 100 steps.
        while (next_archive_candidate(out, &cursor, &prefix, &rest) && ++steps < 100) {
          ASSERT_LE(prefix, std::strlen(out));
          ASSERT_LE(rest, std::strlen(out));
        }
        ASSERT_LT(steps, 100);
      }
    }
    // The charset is redrawn from 0 to 4 for each case, so keys, splits and matches are tried
    // under each of those values.
    ctx.charset = static_cast<int>(rng() % 5);
    NameKey key;
    size_t used = 0;
    // The key builder must never report consuming more bytes than the text has.
    make_name_key(&ctx, &key, text.c_str(), &used);
    ASSERT_LE(used, text.size());
    // Texts are under 24 bytes, so 256-byte name and folder buffers hold any split of them.
    char name[256], folder[256];
    split_path(&ctx, text.c_str(), name, folder);
    // Matching is tried with each argument order and the result is ignored. Under the sanitizers,
    // only staying in bounds is checked.
    match_wildcard(&ctx, text.c_str(), pattern.c_str());
    match_wildcard(&ctx, pattern.c_str(), text.c_str());
  }
}
