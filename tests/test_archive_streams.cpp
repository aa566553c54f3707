// Member streams: reads in pieces, seeks, the end flag, compressed against
// plain storage, the key positions of each version and asynchronous mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive.h"
#include "tests/support/archive_test_util.h"
#include "tools/support/archive_writer.h"

namespace {

// Builds one writer input. The tests below pass 0 for plain storage and 1 for compressed storage;
// the default of -1 is used where a test does not pick one.
ArchiveMemberIn member(const std::string& path, const std::string& data, int compress = -1) {
  ArchiveMemberIn m;
  m.path = path;
  m.data = data;
  m.compress = compress;
  return m;
}

// Opens `name` written from `members` as a file-backed archive.
void open_written(ArchiveContext* ctx, const char* name, const std::vector<ArchiveMemberIn>& members,
                  int version) {
  // Only the format version is set here; every other writer option keeps its default.
  ArchiveWriteOptions o;
  o.version = version;
  write_file(name, build_archive(members, o));
  // Each context is a fresh stack object, so it is cleared before the open. A fatal ASSERT in this
  // void helper returns only from the helper, not from the calling test.
  clear_archive_context(ctx);
  ASSERT_EQ(open_archive_file(ctx, name, "QVW"), 0);
}

}  // namespace

// Reads of 4, 4 and 4 over a 10-byte member return 4, 4 and 2. The end flag goes to -1 only when a
// read starts at the end and returns 0. A seek clears the flag again.
TEST(ArchiveStream, ReadsToTheEndAndSetsTheFlag) {
  ScratchDir dir;
  for (int compress : {0, 1}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    ArchiveContext ctx;
    open_written(&ctx, "t.dat", {member("TEN", "0123456789", compress)}, 5);
    MemberStream s;
    ASSERT_EQ(open_archive_stream(&s, &ctx, "ten", 0), 0);
    char buf[8];
    EXPECT_EQ(read_archive_stream(&s, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(read_archive_stream(&s, buf, 4), 4);
    EXPECT_EQ(read_archive_stream(&s, buf, 4), 2);
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(check_archive_stream_eof(&s), 0);  // only a read at the end sets it
    EXPECT_EQ(read_archive_stream(&s, buf, 4), 0);
    EXPECT_EQ(check_archive_stream_eof(&s), -1);
    // A second read at the end still returns 0 and keeps the flag at -1.
    EXPECT_EQ(read_archive_stream(&s, buf, 4), 0);
    EXPECT_EQ(check_archive_stream_eof(&s), -1);
    EXPECT_EQ(tell_archive_stream(&s), 10);
    // Origin 2 counts from the end, so -3 lands on 7. Reading 8 from there then returns only the 3
    // bytes "789".
    EXPECT_EQ(seek_archive_stream(&s, -3, 2), 0);
    EXPECT_EQ(check_archive_stream_eof(&s), 0);
    EXPECT_EQ(read_archive_stream(&s, buf, 8), 3);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(close_archive_stream(&s), 0);
    close_archive(&ctx);
  }
}

// Origins are 0 start, 1 current and 2 end, and every result is clamped to 0..100. For example, 50
// - 80 = -30 becomes 0 and 50 + 500 = 550 becomes 100. The INT64 extremes show that the sum clamps
// rather than wrapping.
TEST(ArchiveStream, SeeksClampToTheMember) {
  ScratchDir dir;
  ArchiveContext ctx;
  open_written(&ctx, "t.dat", {member("M", std::string(100, 'm'))}, 4);
  MemberStream s;
  ASSERT_EQ(open_archive_stream(&s, &ctx, "M", 0), 0);
  struct Case {
    int64_t start, offset;
    int origin;
    int64_t expected;
  };
  const Case cases[] = {
      {0, -5, 0, 0},     {0, 5, 2, 100},   {0, -3, 2, 97},   {50, 10, 1, 60},
      {50, -80, 1, 0},   {50, 500, 1, 100}, {50, 7, 9, 7},    // another origin counts from the start
      {0, INT64_MAX, 1, 100}, {0, INT64_MIN, 2, 0},
  };
  for (const Case& c : cases) {
    // Each case first seeks absolutely to its start, so no case depends on where the previous one
    // left the stream.
    seek_archive_stream(&s, c.start, 0);
    EXPECT_EQ(seek_archive_stream(&s, c.offset, c.origin), 0);
    EXPECT_EQ(tell_archive_stream(&s), c.expected)
        << c.start << " " << c.offset << " origin " << c.origin;
  }
  close_archive_stream(&s);
  close_archive(&ctx);
}

// Reads the same data stored plain and compressed, in matching pieces, and requires the same
// counts, bytes, positions and end flags at every step.
TEST(ArchiveStream, CompressedAndPlainAgreeAtEveryStep) {
  ScratchDir dir;
  const std::string data = sample_bytes(20000, 1, 3);
  for (int version : {2, 3, 4, 5}) {
    SCOPED_TRACE(version);
    ArchiveContext ctx;
    open_written(&ctx, "t.dat", {member("P", data, 0), member("C", data, 1)}, version);
    MemberStream plain, packed;
    ASSERT_EQ(open_archive_stream(&plain, &ctx, "P", 0), 0);
    ASSERT_EQ(open_archive_stream(&packed, &ctx, "C", 0), 0);
    // Only the compressed stream holds a decoded data buffer; the plain one reads through the
    // file.
    EXPECT_NE(packed.data, nullptr);
    EXPECT_EQ(plain.data, nullptr);
    // The pieces add up to 32134, more than the 20000 bytes. From offset 0, the piece of 20000
    // returns 7876 at 12124, and the two pieces of 5 that follow return 0 and set both end flags.
    const size_t pieces[] = {1, 999, 4096, 3, 12, 7000, 13, 20000, 5, 5};
    uint32_t x = 1;
    for (int round = 0; round < 3; ++round) {
      for (size_t piece : pieces) {
        std::string a(piece, '\0'), b(piece, '\0');
        int64_t na = read_archive_stream(&plain, a.data(), piece);
        int64_t nb = read_archive_stream(&packed, b.data(), piece);
        ASSERT_EQ(na, nb);
        EXPECT_EQ(a.substr(0, static_cast<size_t>(na)), b.substr(0, static_cast<size_t>(nb)));
        EXPECT_EQ(tell_archive_stream(&plain), tell_archive_stream(&packed));
        EXPECT_EQ(check_archive_stream_eof(&plain), check_archive_stream_eof(&packed));
      }
      // The first step gives 1103527590, and 1103527590 % 25000 = 2590. Values of 20000 or more
      // seek past the end and clamp there.
      x = x * 1103515245u + 12345u;
      int64_t to = x % 25000;
      seek_archive_stream(&plain, to, 0);
      seek_archive_stream(&packed, to, 0);
    }
    close_archive_stream(&plain);
    close_archive_stream(&packed);
    close_archive(&ctx);
  }
}

// An empty read with no buffer (KitReadFile(handle, nullptr, 0)) is a read of
// nothing, whatever holds the member: decompressed data, an image in memory
// or the file.
TEST(ArchiveStream, EmptyReadWithoutABufferReadsNothing) {
  // A zero-length read with a null buffer must return 0 and leave the position unmoved, which the
  // tell of 100 checks afterwards.
  ScratchDir dir;
  const std::string data = sample_bytes(3000, 1, 5);
  for (int compress : {0, 1}) {
    for (int whole : {0, 1}) {
      SCOPED_TRACE(std::string(compress ? "compressed" : "plain") + (whole ? ", whole image" : ", file"));
      ArchiveWriteOptions o;
      write_file("t.dat", build_archive({member("M", data, compress)}, o));
      ArchiveContext ctx;
      clear_archive_context(&ctx);
      // whole selects load_archive_image, which holds the archive in memory; otherwise the member
      // is read from the file.
      ASSERT_EQ(whole ? load_archive_image(&ctx, "t.dat", "QVW", 0) : open_archive_file(&ctx, "t.dat", "QVW"), 0);
      MemberStream s;
      ASSERT_EQ(open_archive_stream(&s, &ctx, "M", 0), 0);
      EXPECT_EQ(read_archive_stream(&s, nullptr, 0), 0);
      std::string got(100, '\0');
      EXPECT_EQ(read_archive_stream(&s, got.data(), got.size()), 100);
      EXPECT_EQ(got, data.substr(0, 100));
      EXPECT_EQ(read_archive_stream(&s, nullptr, 0), 0);
      EXPECT_EQ(tell_archive_stream(&s), 100);
      close_archive_stream(&s);
      close_archive(&ctx);
    }
  }
}

TEST(ArchiveStream, PiecesOfAnySizeReadLikeTheWhole) {
  // Version 5 scrambles each member from its own size, the others by file
  // offset: reading from the middle must pick the right key position.
  ScratchDir dir;
  // Two members are written, so the member being read is not the first one stored.
  const std::string first = sample_bytes(333, 0, 1);
  const std::string second = sample_bytes(9001, 0, 2);
  for (int version : {0, 1, 4, 5}) {
    for (int async : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "version " << version << " async " << async);
      ArchiveContext ctx;
      open_written(&ctx, "t.dat", {member("F", first), member("S/G", second)}, version);
      MemberStream s;
      // The member was written as "S/G" and is found by "S\\G", so either separator works in
      // member lookup.
      ASSERT_EQ(open_archive_stream(&s, &ctx, "S\\G", async), 0);
      std::string got;
      uint32_t x = 7;
      while (true) {
        x = x * 1103515245u + 12345u;
        // Piece sizes of 1 to 300 come from the upper bits of the generator. The loop ends at the
        // first read that returns 0.
        size_t piece = 1 + (x >> 16) % 300;
        std::string buf(piece, '\0');
        int64_t n = read_archive_stream(&s, buf.data(), piece);
        if (n == 0) break;
        got.append(buf, 0, static_cast<size_t>(n));
      }
      EXPECT_EQ(got, second);
      // Back to two pieces of 100 from the start, then from 5000.
      seek_archive_stream(&s, 0, 0);
      std::string a(100, '\0'), b(100, '\0');
      EXPECT_EQ(read_archive_stream(&s, a.data(), 100), 100);
      EXPECT_EQ(read_archive_stream(&s, b.data(), 100), 100);
      EXPECT_EQ(a + b, second.substr(0, 200));
      // A seek into the middle must resume decoding at the key position for offset 5000.
      seek_archive_stream(&s, 5000, 0);
      EXPECT_EQ(read_archive_stream(&s, a.data(), 100), 100);
      EXPECT_EQ(a, second.substr(5000, 100));
      close_archive_stream(&s);
      close_archive(&ctx);
    }
  }
}

TEST(ArchiveStream, AsynchronousCompressedMember) {
  ScratchDir dir;
  const std::string data = sample_bytes(12345, 2, 5);
  ArchiveContext ctx;
  open_written(&ctx, "t.dat", {member("D/C", data, 1)}, 5);
  MemberStream s;
  ASSERT_EQ(open_archive_stream(&s, &ctx, "D/C", 1), 0);
  EXPECT_EQ(s.pending, 1);  // the decompression waits for the completion step
  // The poll runs the waiting decompression, returns 1 and clears pending; only after that is the
  // whole member read.
  EXPECT_EQ(poll_archive_stream(&s), 1);
  EXPECT_EQ(s.pending, 0);
  std::string got(data.size(), '\0');
  EXPECT_EQ(read_archive_stream(&s, got.data(), got.size()), static_cast<int64_t>(data.size()));
  EXPECT_EQ(got, data);
  close_archive_stream(&s);
  close_archive(&ctx);
}

// The start of a member and its size can be had without a stream: of a
// compressed member only the start of its block is read and decoded. The
// same bytes from the archive's file and from its image loaded whole.
TEST(ArchiveStream, StartOfAMemberWithoutAStream) {
  // The member start is read straight from the context, from both the file and the loaded image,
  // across both storage forms and two versions.
  ScratchDir dir;
  const std::string data = sample_bytes(200000, 1, 7);
  for (int compress : {0, 1}) {
    for (int version : {2, 5}) {
      for (bool whole_image : {false, true}) {
        const std::string what = std::string(compress ? "compressed" : "plain") + ", version " +
                                 std::to_string(version) + (whole_image ? ", image" : ", file");
        ArchiveWriteOptions o;
        o.version = version;
        write_file("t.dat", build_archive({member("D/M", data, compress)}, o));
        ArchiveContext ctx;
        clear_archive_context(&ctx);
        ASSERT_EQ(whole_image ? load_archive_image(&ctx, "t.dat", "QVW", 0) : open_archive_file(&ctx, "t.dat", "QVW"), 0)
            << what;
        for (size_t length : {size_t{0}, size_t{1}, size_t{65536}, size_t{199999}, size_t{300000}}) {
          // One extra byte keeps the buffer pointer valid even for length 0.
          std::string start(length + 1, '\0');
          uint64_t size = 0;
          int compressed = -1;
          // A length past the member is cut to its size. For example, 300000 gives want = 200000,
          // while size still reports all 200000 bytes.
          const size_t want = std::min(length, data.size());
          ASSERT_EQ(read_archive_member_start(&ctx, "D/M", start.data(), length, &size, &compressed),
                    static_cast<int64_t>(want))
              << what << ", " << length;
          EXPECT_EQ(start.substr(0, want), data.substr(0, want)) << what << ", " << length;
          EXPECT_EQ(size, data.size()) << what;
          EXPECT_EQ(compressed, compress) << what;
        }
        uint64_t size = 0;
        int compressed = 0;
        char byte = 0;
        // A missing member returns -1.
        EXPECT_EQ(read_archive_member_start(&ctx, "D/NONE", &byte, 1, &size, &compressed), -1) << what;
        close_archive(&ctx);
      }
    }
  }
}

// Names that resolve to a folder ("D", "D\\") and names that are absent all fail to open. Only
// members that are files open.
TEST(ArchiveStream, OpensOnlyFiles) {
  ScratchDir dir;
  ArchiveContext ctx;
  open_written(&ctx, "t.dat", {member("D/F", "f"), member("E", "")}, 5);
  MemberStream s;
  EXPECT_EQ(open_archive_stream(&s, &ctx, "D", 0), -1);
  EXPECT_EQ(open_archive_stream(&s, &ctx, "D\\", 0), -1);
  EXPECT_EQ(open_archive_stream(&s, &ctx, "NOPE", 0), -1);
  EXPECT_EQ(open_archive_stream(&s, &ctx, "D\\NOPE", 0), -1);
  // The first read of a 0-byte member returns 0 and sets the end flag at once.
  ASSERT_EQ(open_archive_stream(&s, &ctx, "E", 0), 0);  // an empty member
  char c;
  EXPECT_EQ(read_archive_stream(&s, &c, 1), 0);
  EXPECT_EQ(check_archive_stream_eof(&s), -1);
  close_archive_stream(&s);
  close_archive(&ctx);
  // A memory image taken from a caller has no file to stream from.
  std::string image = build_archive({member("F", "f")}, ArchiveWriteOptions());
  // The context is reused after close_archive, this time over an image handed in by the caller.
  ASSERT_EQ(open_archive_image(&ctx, image.data(), image.size(), "QVW"), 0);
  EXPECT_EQ(open_archive_stream(&s, &ctx, "F", 0), -1);
  close_archive(&ctx);
}

// Both allocations an open of a compressed member makes are failed in turn, and the open must
// report -1 each time.
TEST(ArchiveStream, AllocationFailureFailsTheOpen) {
  ScratchDir dir;
  ArchiveContext ctx;
  open_written(&ctx, "t.dat", {member("C", sample_bytes(5000, 1, 1), 1)}, 5);
  for (int allowed : {0, 1}) {
    MemberStream s;
    KitFailAllocationsAfter(allowed);  // the data buffer, then the stored bytes
    EXPECT_EQ(open_archive_stream(&s, &ctx, "C", 0), -1) << allowed;
    // -1 lifts the limit again before the checks that follow.
    KitFailAllocationsAfter(-1);
    // After either failure the stream names no file.
    EXPECT_EQ(s.file, 0);
  }
  close_archive(&ctx);
}
