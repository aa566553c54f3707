// Kit clock and random numbers.
#pragma once
#include <cstdint>

uint32_t KitGetMilliseconds();      // wraps after 49.7 days; callers subtract unsigned
void Sleep(uint32_t ms);            // the platform's sleep
void KitSeedRandom(uint32_t seed);  // standard MT19937 seeding
int KitRandom(int n);               // 0..n: high 32 bits of (next output x (n + 1))

struct KitDateTime { int year, month, day, hour, minute, second; };
void KitGetLocalDateTime(KitDateTime* out);

// Harness: a fake clock that Sleep advances instead of sleeping.
void KitUseFakeClock(int on, uint32_t start_ms);
void KitAdvanceFakeClock(uint32_t ms);
uint64_t KitGetRandomDrawCount();   // draws since the last seeding (for state hashes)
uint32_t KitGetRandomSeed();
