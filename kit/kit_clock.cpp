#include "kit/kit_clock.h"
#include "kit/kit_internal.h"

#include <chrono>
#include <ctime>
#include <random>
#include <thread>

namespace {
std::mt19937 g_generator(5489u);
uint64_t g_draws = 0;
uint32_t g_seed = 5489u;
bool g_fake = false;
uint32_t g_fake_ms = 0;
const auto g_epoch = std::chrono::steady_clock::now();
}  // namespace

uint32_t KitGetMilliseconds() {
  if (g_fake) return g_fake_ms;
  auto elapsed = std::chrono::steady_clock::now() - g_epoch;
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(uint32_t ms) {
  if (g_fake) {
    g_fake_ms += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void KitSeedRandom(uint32_t seed) {
  g_generator.seed(seed);
  g_seed = seed;
  g_draws = 0;
}

int KitRandom(int n) {
  uint64_t value = g_generator();
  ++g_draws;
  uint64_t range = static_cast<uint64_t>(static_cast<uint32_t>(n) + 1u);
  return static_cast<int>(static_cast<uint32_t>((value * range) >> 32));
}

void KitGetLocalDateTime(KitDateTime* out) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  out->year = local.tm_year + 1900;
  out->month = local.tm_mon + 1;
  out->day = local.tm_mday;
  out->hour = local.tm_hour;
  out->minute = local.tm_min;
  out->second = local.tm_sec;
}

void KitUseFakeClock(int on, uint32_t start_ms) {
  g_fake = on != 0;
  g_fake_ms = start_ms;
}

void KitAdvanceFakeClock(uint32_t ms) { g_fake_ms += ms; }
uint64_t KitGetRandomDrawCount() { return g_draws; }
uint32_t KitGetRandomSeed() { return g_seed; }
bool kit_clock_is_fake() { return g_fake; }
