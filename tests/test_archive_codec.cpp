// Archive scrambling, search names and block decompression.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "tests/support/archive_test_util.h"
#include "tools/support/archive_writer.h"

using Key = std::array<uint8_t, ARCHIVE_KEY_SIZE>;

static Key key_of(const char* s) {
  Key k;
  derive_archive_key(s, k.data());
  return k;
}

TEST(ArchiveKey, PinnedDerivation) {
  // Every packed archive depends on these bytes: they must never change.
  EXPECT_EQ(key_of("QVW"), (Key{0xAE, 0x6A, 0xBA, 0x8D, 0x53, 0x9E, 0x3C, 0x6A, 0x1E, 0xA8,
                                0x30, 0x2C}));
  EXPECT_EQ(key_of(nullptr), (Key{0x55, 0x96, 0x55, 0xF2, 0xAA, 0x63, 0xD3, 0x55, 0xC1, 0x55,
                                  0xC3, 0xC3}));
  Key alternate;
  alternate_archive_key(alternate.data());
  EXPECT_EQ(alternate, (Key{0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C,
                            0x5C}));
}

TEST(ArchiveKey, RepetitionAndCut) {
  EXPECT_EQ(key_of("QVW"), key_of("QVWQVWQVWQVW"));
  EXPECT_EQ(key_of("ABCDE"), key_of("ABCDEABCDEAB"));
  EXPECT_EQ(key_of("ABCDEFGHIJKLMNOPQRST"), key_of("ABCDEFGHIJKL"));
  EXPECT_EQ(key_of("ABCDEFGHIJKLxyz"), key_of("ABCDEFGHIJKL"));
  EXPECT_NE(key_of("QVW"), key_of("QVX"));
  EXPECT_EQ(key_of(""), key_of(nullptr));
  // Each position has an operation of its own: twelve equal bytes do not
  // give twelve equal key bytes.
  Key same = key_of("AAAAAAAAAAAA");
  int distinct = 0;
  for (size_t i = 0; i < same.size(); ++i)
    distinct += std::count(same.begin(), same.end(), same[i]) == 1;
  EXPECT_GE(distinct, 8);
}

TEST(ArchiveKey, XorStreamPositions) {
  const Key key = key_of("QVW");
  struct Case {
    uint64_t position;
    size_t length;
  };
  const Case cases[] = {{7, 30}, {0, 12}, {0, 100}, {11, 1}, {5, 0}, {12, 25}, {0xFFFFFFFFull + 3, 40}};
  for (const Case& c : cases) {
    std::string plain = sample_bytes(c.length, 0, static_cast<uint32_t>(c.position));
    std::string whole = plain;
    xor_archive_bytes(whole.data(), whole.size(), c.position, key.data());
    for (size_t i = 0; i < c.length; ++i) {
      uint8_t expected = static_cast<uint8_t>(plain[i]) ^ key[(c.position + i) % 12];
      ASSERT_EQ(static_cast<uint8_t>(whole[i]), expected) << "position " << c.position << " byte " << i;
    }
    // One byte at a time gives the same, and applying it again restores.
    std::string bytewise = plain;
    for (size_t i = 0; i < c.length; ++i) xor_archive_bytes(&bytewise[i], 1, c.position + i, key.data());
    EXPECT_EQ(bytewise, whole);
    xor_archive_bytes(whole.data(), whole.size(), c.position, key.data());
    EXPECT_EQ(whole, plain);
  }
}

static ArchiveContext context_with_charset(int charset) {
  ArchiveContext ctx;
  clear_archive_context(&ctx);
  ctx.charset = charset;
  return ctx;
}

TEST(ArchiveNames, SearchNames) {
  ArchiveContext ctx = context_with_charset(KIT_CHARSET_SHIFTJIS);
  struct Case {
    const char* path;
    uint16_t units;
    size_t bytes;  // length of the first component
  };
  const Case cases[] = {
      {"ABC", 1, 3},      {"ABCD", 2, 4},  {"A.BMP", 2, 5},   {"", 1, 0},
      {"dir\\x", 1, 3},   {"dir/x", 1, 3}, {"ABCDEFG\\", 2, 7},
      // A double-byte name whose second byte is 0x5C is one name.
      {"\x83\x5C" "A\\B", 1, 3},
  };
  for (const Case& c : cases) {
    NameKey key;
    size_t n = 99;
    make_name_key(&ctx, &key, c.path, &n);
    EXPECT_EQ(key.units, c.units) << c.path;
    EXPECT_EQ(n, c.bytes) << c.path;
    // At least one zero byte always follows the name.
    EXPECT_EQ(key.name[key.units * 4 - 1], 0) << c.path;
  }
  NameKey lower, upper, mixed;
  make_name_key(&ctx, &lower, "readme.txt", nullptr);
  make_name_key(&ctx, &upper, "README.TXT", nullptr);
  make_name_key(&ctx, &mixed, "ReadMe.Txt", nullptr);
  auto same = [](const NameKey& a, const NameKey& b) {
    return a.units == b.units && a.check_sum == b.check_sum &&
           std::memcmp(a.name, b.name, a.units * 4u) == 0;
  };
  EXPECT_TRUE(same(lower, upper));
  EXPECT_TRUE(same(mixed, upper));
  EXPECT_EQ(upper.check_sum, 'R' + 'E' + 'A' + 'D' + 'M' + 'E' + '.' + 'T' + 'X' + 'T');
  // Both bytes of a double-byte character count, and its second byte is
  // never upper-cased (0x61 'a' after a lead byte stays 'a').
  NameKey wide;
  make_name_key(&ctx, &wide, "\x82\x61", nullptr);
  EXPECT_EQ(wide.check_sum, 0x82 + 0x61);
  EXPECT_EQ(wide.name[1], 0x61);
  // Outside a double-byte charset the same bytes are two characters.
  ArchiveContext korean = context_with_charset(KIT_CHARSET_DEFAULT);
  NameKey split;
  size_t n = 0;
  make_name_key(&korean, &split, "\x41\x5C" "B", &n);
  EXPECT_EQ(n, 1u);
}

// ---- Block decompression -----------------------------------------------------

static std::string block(uint32_t output_size, uint8_t escape, const std::string& code) {
  std::string b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((output_size >> (8 * i)) & 0xFF));
  uint32_t size = static_cast<uint32_t>(code.size() + 9);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
  b.push_back(static_cast<char>(escape));
  return b + code;
}

static int64_t decode(const std::string& b, std::string* out, size_t capacity) {
  out->assign(capacity, '\0');
  int64_t n = decompress_lz_block(b.data(), b.size(), out->data(), capacity);
  if (n >= 0) out->resize(static_cast<size_t>(n));
  return n;
}

TEST(ArchiveLz, DecodesVectors) {
  struct Case {
    const char* name;
    std::string block;
    std::string expected;
  };
  const std::string e = "\x10";
  const std::vector<Case> cases = {
      {"empty code", block(0, 0x10, ""), ""},
      {"escaped escape", block(3, 0x10, "\x41\x10\x10\x42"), std::string("\x41\x10\x42")},
      {"overlapping copy, length 5", block(8, 0x10, "abc" + e + "\x08\x02"), "abcabcab"},
      // Code byte 0x11 stands for m 0x10: length 6, a one-byte distance.
      {"code above the escape", block(10, 0x10, "abcd" + e + "\x11\x03"), "abcdabcdab"},
      {"distance 1 repeats one byte", block(9, 0x10, "z" + e + std::string("\x21\x00", 2)),
       "zzzzzzzzz"},
      // Size code 3: one more than the previous distance (1 at first).
      {"size code 3 at first", block(5, 0x10, "q" + e + "\x03"), "qqqqq"},
      // Distance 2, then size code 3: distance 3, overlapping its own output.
      {"size code 3 after distance 2",
       block(11, 0x10, "ab" + e + std::string("\x00\x01", 2) + "X" + e + "\x03"),
       "abababXabXa"},
      {"two-byte distance", block(6, 0x10, "xy" + e + std::string("\x01\x01\x00", 3)), "xyxyxy"},
      // m 4: length bits 0 and extension byte 1 give length 4 + 32.
      {"length extension", block(38, 0x10, "mn" + e + std::string("\x04\x01\x01", 3)),
       "mnmnmnmnmnmnmnmnmnmnmnmnmnmnmnmnmnmnmn"},
  };
  for (const Case& c : cases) {
    std::string out;
    int64_t n = decode(c.block, &out, 100);
    ASSERT_EQ(n, static_cast<int64_t>(c.expected.size())) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
    // With no output it reports the size word alone.
    EXPECT_EQ(decompress_lz_block(c.block.data(), c.block.size(), nullptr, 0), n) << c.name;
  }
}

TEST(ArchiveLz, LongestReference) {
  // m 0xFE (length bits all set, extension byte 0xFF, three distance bytes)
  // with escape 0x00 is code byte 0xFF: length 8195 at distance 1.
  std::string code = "x" + std::string("\x00\xFF\xFF", 3) + std::string(3, '\0');
  std::string b = block(8196, 0x00, code);
  std::string out;
  ASSERT_EQ(decode(b, &out, 8196), 8196);
  EXPECT_EQ(out, std::string(8196, 'x'));
}

TEST(ArchiveLz, DamagedBlocksFail) {
  const std::string e = "\x10";
  struct Case {
    const char* name;
    std::string block;
    size_t capacity;
  };
  std::string too_long = block(3, 0x10, "abc");
  too_long[4] = 50;  // block size beyond the bytes there are
  std::string too_short = block(3, 0x10, "abc");
  too_short[4] = 5;  // block size below its own header
  const std::vector<Case> cases = {
      {"block size beyond the data", too_long, 10},
      {"block size below the header", too_short, 10},
      {"escape at the end", block(1, 0x10, "a" + e), 10},
      {"reference cut short", block(5, 0x10, "a" + e + "\x04"), 10},
      {"two-byte distance cut short", block(6, 0x10, "ab" + e + "\x01\x01"), 10},
      {"reference before the start", block(6, 0x10, "ab" + e + "\x00\x05"), 10},
      {"more output than its size", block(4, 0x10, "abc" + e + "\x08\x02"), 100},
      {"less output than its size", block(9, 0x10, "abc"), 100},
      {"size beyond the capacity", block(8, 0x10, "abc" + e + "\x08\x02"), 7},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(decode(c.block, &out, c.capacity), -1) << c.name;
  }
  EXPECT_EQ(decompress_lz_block("abc", 3, nullptr, 0), -1);
}

TEST(ArchiveLz, RoundTrips) {
  std::vector<std::string> inputs = {
      "",
      "a",
      std::string(20000, 'r'),  // runs past the longest reference
      sample_bytes(5000, 0, 1),
      sample_bytes(30000, 1, 2),
      sample_bytes(70000, 2, 3),
      sample_bytes(300, 1, 4) + sample_bytes(70000, 0, 5) + sample_bytes(300, 1, 4),  // far distance
  };
  std::string all_bytes;
  for (int r = 0; r < 3; ++r)
    for (int b = 0; b < 256; ++b) all_bytes.push_back(static_cast<char>(b));
  inputs.push_back(all_bytes);
  for (size_t i = 0; i < inputs.size(); ++i) {
    for (int escape : {-1, 0x00, int{'r'}, 0xFF}) {
      std::string b = compress_lz_block(inputs[i], escape);
      std::string out;
      ASSERT_EQ(decode(b, &out, inputs[i].size()), static_cast<int64_t>(inputs[i].size()))
          << "input " << i << " escape " << escape;
      EXPECT_EQ(out, inputs[i]) << "input " << i << " escape " << escape;
      EXPECT_LE(inputs[i].size(), lz_max_output_for(b.size()));
    }
  }
  // Repeats do shrink.
  EXPECT_LT(compress_lz_block(std::string(20000, 'r')).size(), 40u);
}

// The start of a block decodes alone: from the first 2 x length + 32 bytes
// of the block, its first `length` bytes are those of the whole output,
// references cut where the length ends; a block damaged before then still
// fails, one damaged after does not matter.
TEST(ArchiveLz, StartOfABlockDecodesFromTheStartOfItsCode) {
  const std::vector<std::string> inputs = {
      std::string(20000, 'r'),
      sample_bytes(30000, 1, 2),
      sample_bytes(70000, 2, 3),
      sample_bytes(300, 1, 4) + sample_bytes(70000, 0, 5) + sample_bytes(300, 1, 4),
  };
  for (size_t i = 0; i < inputs.size(); ++i) {
    for (int escape : {-1, 0x00, int{'r'}}) {
      const std::string b = compress_lz_block(inputs[i], escape);
      for (size_t length : {size_t{0}, size_t{1}, size_t{5}, size_t{4097}, size_t{8195}, size_t{65536}, size_t{1} << 20}) {
        const size_t want = std::min(length, inputs[i].size());
        const size_t available = std::min(b.size(), 2 * length + 32);
        std::string out(want, '\0');
        ASSERT_EQ(decompress_lz_start(b.data(), available, out.data(), length), static_cast<int64_t>(want))
            << "input " << i << " escape " << escape << " length " << length;
        EXPECT_EQ(out, inputs[i].substr(0, want)) << "input " << i << " escape " << escape << " length " << length;
      }
      // Decoded on a piece at a time, from where the last piece stopped
      // (inside a reference too), with only as much of the block as each
      // needs: the same bytes.
      for (size_t piece : {size_t{1}, size_t{5}, size_t{4097}, size_t{8195}}) {
        std::string out(inputs[i].size(), '\0');
        LzCursor at;
        int64_t got = 0;
        for (size_t length = piece; got >= 0 && static_cast<size_t>(got) < out.size(); length += piece)
          got = decompress_lz_more(b.data(), std::min(b.size(), 2 * length + 32), out.data(), length, &at);
        ASSERT_EQ(got, static_cast<int64_t>(out.size())) << "input " << i << " escape " << escape << " pieces of " << piece;
        EXPECT_EQ(out, inputs[i]) << "input " << i << " escape " << escape << " pieces of " << piece;
      }
    }
  }
  const std::string e = "\x10";
  std::string out(10, '\0');
  const std::string before_the_start = block(6, 0x10, "ab" + e + std::string("\x00\x05", 2));
  EXPECT_EQ(decompress_lz_start(before_the_start.data(), before_the_start.size(), out.data(), 6), -1)
      << "a reference before the start";
  const std::string damaged_later = block(9, 0x10, "abc" + e + std::string("\x00\x05", 2));
  EXPECT_EQ(decompress_lz_start(damaged_later.data(), damaged_later.size(), out.data(), 3), 3)
      << "damage past the length asked for";
  EXPECT_EQ(out.substr(0, 3), "abc");
}
