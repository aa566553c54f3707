// Archive access: block decompression, unscrambling, and reading a member
// through the routed file layer (open, size, read, close) as the kit does.
#include <benchmark/benchmark.h>

#include <string>

#include "archive/archive.h"
#include "archive/routed_files.h"
#include "kit/kit_file.h"
#include "tests/support/archive_test_util.h"
#include "tools/support/archive_writer.h"

namespace {

void BM_Decompress(benchmark::State& state) {
  const std::string data = sample_bytes(1 << 20, static_cast<int>(state.range(0)), 1);
  const std::string block = compress_lz_block(data);
  // The output buffer is sized once to the uncompressed length, outside the loop, so each
  // iteration times only the decompression of the same block.
  std::string out(data.size(), '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(decompress_lz_block(block.data(), block.size(), out.data(), out.size()));
  }
  // Throughput counts uncompressed bytes, so both arguments report in the same unit whatever the
  // block's compressed size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Decompress)->Arg(1)->Arg(2);

void BM_Unscramble(benchmark::State& state) {
  std::string data = sample_bytes(1 << 20, 0, 2);
  uint8_t key[ARCHIVE_KEY_SIZE];
  derive_archive_key("QVW", key);
  for (auto _ : state) {
    // Each pass scrambles the buffer in place, so the data alternates between two states;
    // ClobberMemory keeps those writes from being optimised away.
    xor_archive_bytes(data.data(), data.size(), 5, key);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Unscramble);

// A 64 KiB picture from an archive of 200 members, plain or compressed.
void BM_ReadMember(benchmark::State& state) {
  ScratchDir dir;
  set_archive_key_string("QVW");
  set_archive_extension("dat");
  std::vector<ArchiveMemberIn> members;
  for (int i = 0; i < 200; ++i) {
    ArchiveMemberIn m;
    m.path = "PIC" + std::to_string(i) + ".BMP";
    m.data = sample_bytes(65536, 1, static_cast<uint32_t>(i));
    // The benchmark argument, 0 or 1, stores every member plain or compressed.
    m.compress = static_cast<int>(state.range(0));
    members.push_back(m);
  }
  write_file("IMAGE.dat", build_archive(members, ArchiveWriteOptions()));
  std::string out;
  int i = 0;
  for (auto _ : state) {
    // Lower-case paths with a backslash cycle through members 0..199 and then wrap, so consecutive
    // reads never hit the same member twice in a row.
    std::string path = "image\\pic" + std::to_string(i++ % 200) + ".bmp";
    benchmark::DoNotOptimize(KitReadWholeFile(path.c_str(), &out));
  }
  // Counted as 65536 bytes per read, the member's unpacked size, in both modes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65536);
}
BENCHMARK(BM_ReadMember)->Arg(0)->Arg(1);

}  // namespace
