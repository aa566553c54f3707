// Kit text helpers: the game's texts are CP932 (Shift JIS) bytes.
#pragma once
#include <string>

// UTF-8 for a NUL-terminated CP932 text; bytes that do not convert become '?'.
std::string KitCp932ToUtf8(const char* cp932);
