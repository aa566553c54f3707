#include "kit/kit_clock.h"
#include "kit/kit_internal.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <time.h>
#include <random>
#include <thread>

namespace {
std::mt19937 g_generator(5489u);
uint64_t g_draws = 0;
uint32_t g_seed = 5489u;
// The archive layer may sleep on the kit's sound thread while the game's
// thread reads and advances the clock.
std::atomic<bool> g_fake{false};
std::atomic<uint32_t> g_fake_ms{0};
}  // namespace

uint32_t KitGetMilliseconds() {
  if (g_fake) return g_fake_ms;
  // The system's monotonic clock, which counts from boot: the start-up and
  // replay seeds drawn from it differ from launch to launch. The counter
  // wraps after 49.7 days; its readers subtract on the wrapping counter.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u +
                      static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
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
  g_fake_ms = start_ms;
  g_fake = on != 0;
}

void KitAdvanceFakeClock(uint32_t ms) { g_fake_ms += ms; }
uint64_t KitGetRandomDrawCount() { return g_draws; }
uint32_t KitGetRandomSeed() { return g_seed; }
bool kit_clock_is_fake() { return g_fake; }
