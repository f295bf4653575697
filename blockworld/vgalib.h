// vgalib: the graphics support routines that the block world, the terrain
// demo and the field effects compile in.  Small, independent routines on the
// mode-13h screen, the DAC, whole-screen buffers, Targa pictures and points.
//
// The screen routines work on the VGA as a DOS program does (video memory at
// A000h, the DAC and status ports, the video BIOS); they check no arguments
// beyond what keeps every access inside its buffer.
#pragma once

#include <array>
#include <cstdint>

namespace vgalib {

constexpr int kFrameBytes = 64000;
// A 320 x 200 picture of one byte per pixel, pixel (x, y) at y * 320 + x.
using FrameBuffer = std::array<uint8_t, kFrameBytes>;

struct Point3 { float x, y, z; };
// The rotated point, then the point it was rotated from.
struct RotatedPoint { float x, y, z, src_x, src_y, src_z; };

// Pixels of video memory at offset 320 * y + x in 16-bit arithmetic: the
// offset wraps inside the 64 KiB segment; only 0..63999 are shown.
void put_pixel(int16_t x, int16_t y, uint8_t colour);
uint8_t get_pixel(int16_t x, int16_t y);
// Bilinear sample of the buffer at (x, y); meant for 0 <= x < 319 and
// 0 <= y < 199.  Samples outside the buffer count as 0.
int16_t sample_bilinear(const FrameBuffer& buffer, float x, float y);
// One character from the DOS console, echoed.
uint8_t read_key_echo();

void set_mode_13h();
// Mode 13h with every pixel row shown on n + 1 scan lines (n 0..31).
void set_mode_13h_rows(uint8_t n);
void set_text_mode();
// Returns once the vertical retrace is in progress (at once during one).
void wait_retrace();
void set_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void get_dac(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);

void blit_to_screen(const FrameBuffer& buffer);
void clear_buffer(FrameBuffer& buffer);
void copy_buffer(FrameBuffer& destination, const FrameBuffer& source);

// True-colour Targa pictures "data%04d.tga" in the current directory: open
// writes the header, then width x height pixels (top row first, left to
// right), then close.  One picture is open at a time; opening a second one
// closes the first.  Without an open picture the pixel and close calls do
// nothing.
void tga_open(int16_t number, int16_t width, int16_t height);
void tga_put_pixel(float blue, float green, float red);
void tga_close();
// Loads a colour-mapped Targa picture into the buffer, centred, as inverted
// 64-level values of its indexes (250..255 leave the buffer as it was).
// Pixels that would fall outside the buffer are not placed; a file that
// cannot be opened, or is shorter than its header, changes nothing.
void tga_load(const char* file_name, FrameBuffer& buffer);

void vec3_add(Point3& point, float a, float b, float c);
// Rotates the source point about x by a, y by b and z by c into the result.
void rotate_point(RotatedPoint& point, float a, float b, float c);

// The cosines and sines of the three angles of rotate_point, in single
// precision, for rotating many points by one rotation.
struct Rotation { float cos_a, sin_a, cos_b, sin_b, cos_c, sin_c; };
Rotation rotation_of(float a, float b, float c);
// rotate_point's rotation of the source point into the result.
void rotate(const Rotation& rotation, RotatedPoint& point);

}  // namespace vgalib
