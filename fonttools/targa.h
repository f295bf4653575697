// The colour-mapped Targa picture of the font tools: an 18-byte header, a
// 256-entry colour map of blue, green, red bytes (6-bit DAC levels times 4),
// then 320 x 200 colour indexes, the top row first.  Written by stamplex,
// read by quarmel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fonttools {

constexpr size_t kTargaHeaderSize = 18;
constexpr size_t kColourMapSize = 256 * 3;
constexpr size_t kPictureWidth = 320, kPictureHeight = 200;
constexpr size_t kPixelCount = kPictureWidth * kPictureHeight;
constexpr size_t kPictureSize = kTargaHeaderSize + kColourMapSize + kPixelCount;   // 64786

// Image type 1 with a colour map of 256 24-bit entries from index 0,
// 320 x 200 at 8 bits a pixel, descriptor bit 5: the first row is the top.
// Fields of two bytes are low byte first.
constexpr uint8_t kTargaHeader[kTargaHeaderSize] = {
    0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 64, 1, 200, 0, 8, 32};

}  // namespace fonttools
