// Kit files: open, size, read and close through the archive layer. Paths use
// '\' or '/', and a component that does not exist with its exact case is
// matched without regard to case.
#pragma once
#include <cstdint>
#include <string>

int KitOpenFile(const char* path);                 // handle, or 0 on failure
int KitGetFileSize(int handle);                    // bytes, or -1
int KitReadFile(int handle, void* buffer, int bytes);  // bytes read, or -1
void KitCloseFile(int handle);
// Reads a whole file through the kit's file access; false when it cannot.
bool KitReadWholeFile(const char* path, std::string* out);
// The local path for a game path ('\' to '/', case-insensitive match of each
// component that does not exist as written). Used for the game's own
// writable files too.
std::string KitResolvePath(const char* path);
// "Japan" when the system locale's territory is JP, else another country.
const char* KitGetCountryName();
