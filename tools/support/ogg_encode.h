// Ogg Vorbis made in memory: the stand-in music, and the small files the
// sound tests and the fuzz seeds start from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// One Ogg Vorbis stream (serial number `serial`) of `frames` frames with
// `channels` channels at `rate`; sample(frame, channel) gives each value in
// -1..1; `comment` ("TAG=value"), when given, goes into its comment header.
// Empty when the encoder refuses the settings.
std::string encode_ogg_vorbis(int channels, int rate, float quality, int serial, int frames,
                              const std::function<float(int frame, int channel)>& sample,
                              const std::string& comment = std::string());

// Sets the checksum of every whole page that bytes[0..size) starts with,
// after bytes of a page were changed, so the change reaches the decoder
// instead of stopping at the page check.
void set_ogg_page_checksums(uint8_t* bytes, size_t size);
