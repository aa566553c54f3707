// The program entry: the platform calls the game's entry point.
#include "frame/main_loop.h"

int main(int, char**) { return WinMain(); }
