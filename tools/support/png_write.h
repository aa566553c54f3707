// Writes an ARGB8888 picture as a PNG file (libpng).
#pragma once
#include <cstdint>
#include <string>

bool write_png(const std::string& path, const uint32_t* argb, int width, int height);
