// kit-ending HOW TRACK: a program that starts the kit, loads a long track
// streamed six times, so that the kit's thread is still reading them when
// the program ends, and ends as HOW says:
//   exit, return           without shutting the kit down;
//   atexit-exit,           shutting it down in an atexit handler registered
//   atexit-return          before the first load;
//   static-exit,           shutting it down in the destructor of a static
//   static-return          object built before main;
//   twice                  shutting it down in main, then again in an atexit
//                          handler and in the static's destructor.
// "exit" calls exit(0), "return" returns 0 from main. The test that runs it
// holds it to end within seconds and to write nothing (a sanitizer report).
#include <cstdlib>
#include <string>

#include "kit/kit.h"

namespace {
struct ShutdownAtEnd {
  bool armed = false;
  ~ShutdownAtEnd() {
    if (armed) KitShutdown();
  }
};
ShutdownAtEnd g_at_end;

void shutdown_kit() { KitShutdown(); }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string how = argv[1];
  const bool by_exit = how.size() >= 4 && how.compare(how.size() - 4, 4, "exit") == 0;
  if (how.rfind("atexit", 0) == 0 || how == "twice") std::atexit(shutdown_kit);
  if (how.rfind("static", 0) == 0 || how == "twice") g_at_end.armed = true;
  KitSetBackend(KIT_BACKEND_HEADLESS);
  if (KitInit() != 0) return 3;
  KitSetArchiveKey(CKZX_ARCHIVE_KEY);
  KitSetArchiveExtension("dat");
  KitSetSoundLoadMode(KIT_SOUND_STREAMED);
  for (int i = 0; i < 6; ++i)
    if (KitLoadSound(argv[2], 3) == -1) return 4;
  if (how == "twice") KitShutdown();
  if (by_exit) std::exit(0);
  return 0;
}
