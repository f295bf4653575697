#include "vgalib.h"

#include "dos.h"
#include "machine.h"
#include "pc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vgalib {

namespace {

constexpr uint16_t kDacReadIndex = 0x3C7, kDacWriteIndex = 0x3C8, kDacData = 0x3C9;
constexpr uint16_t kCrtcIndex = 0x3D4, kCrtcData = 0x3D5, kInputStatus = 0x3DA;
constexpr uint8_t kRetraceBit = 0x08;
constexpr uint8_t kMaxScanLine = 9;

uint16_t screen_offset(int16_t x, int16_t y) {
    return uint16_t(uint16_t(y) * 320u + uint16_t(x));
}

// trunc(v) as an int, with NaN as 0 and values beyond the int range held
// at its ends.
int trunc_to_int(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return int(v);
}

uint8_t byte_of_unit(float v) {
    // trunc(v * 255.0), low eight bits; components outside 0..1 wrap.  The
    // product is exact in double precision; in single precision it could
    // round up onto the next whole number.
    const double scaled = double(v) * 255.0;
    if (!std::isfinite(scaled)) return 0;
    return uint8_t(uint32_t(int64_t(std::fmod(std::trunc(scaled), 256.0)) & 0xFF));
}

// The Targa picture being written.  Through the DOS layer's safe
// replacement: an old picture of the same name stays as it was until the
// new one is closed complete.
pc::dos::File picture;
bool picture_failed = false;

// A run starts with no picture open: the platform drops the files of the
// run before.
void forget_picture() {
    picture = {};
    picture_failed = false;
}
const bool reset_registered = pc::add_reset_hook(forget_picture);

void write_bytes(const uint8_t* bytes, size_t count) {
    if (picture.id && pc::dos::write(picture, bytes, count) != pc::dos::Fault::none) picture_failed = true;
}

}  // namespace

void put_pixel(int16_t x, int16_t y, uint8_t colour) { pc::video()[screen_offset(x, y)] = colour; }

uint8_t get_pixel(int16_t x, int16_t y) { return pc::video()[screen_offset(x, y)]; }

int16_t sample_bilinear(const FrameBuffer& buffer, float x, float y) {
    const int ix = trunc_to_int(x), iy = trunc_to_int(y);
    const float fx = x - float(ix), fy = y - float(iy);
    const float gx = 1.0f - fx, gy = 1.0f - fy;
    const int64_t base = int64_t(iy) * 320 + ix;
    auto at = [&](int64_t offset) -> float {
        return offset >= 0 && offset < kFrameBytes ? float(buffer[size_t(offset)]) : 0.0f;
    };
    const float p00 = at(base), p01 = at(base + 1), p10 = at(base + 320), p11 = at(base + 321);
    float sum = p00 * gx * gy;
    sum = sum + p10 * gx * fy;
    sum = sum + p01 * gy * fx;
    sum = sum + p11 * fx * fy;
    return int16_t(trunc_to_int(sum));
}

uint8_t read_key_echo() { return pc::dos_read_key_echo(); }

void set_mode_13h() { pc::bios_set_mode(0x13); }

void set_mode_13h_rows(uint8_t n) {
    set_mode_13h();
    pc::outp(kCrtcIndex, kMaxScanLine);
    const uint8_t kept = pc::inp(kCrtcData) & 0xE0;
    pc::outp(kCrtcData, uint8_t(kept + n));
}

void set_text_mode() { pc::bios_set_mode(3); }

void wait_retrace() {
    while (!(pc::inp(kInputStatus) & kRetraceBit)) {
    }
}

// The index write and the three transfers form one sequence; a single-
// threaded program has nothing that could move the DAC index in between.
void set_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    pc::outp(kDacWriteIndex, index);
    pc::outp(kDacData, red);
    pc::outp(kDacData, green);
    pc::outp(kDacData, blue);
}

void get_dac(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
    pc::outp(kDacReadIndex, index);
    red = pc::inp(kDacData);
    green = pc::inp(kDacData);
    blue = pc::inp(kDacData);
}

void blit_to_screen(const FrameBuffer& buffer) { std::memcpy(pc::video(), buffer.data(), kFrameBytes); }

void clear_buffer(FrameBuffer& buffer) { std::memset(buffer.data(), 0, kFrameBytes); }

void copy_buffer(FrameBuffer& destination, const FrameBuffer& source) {
    std::memcpy(destination.data(), source.data(), kFrameBytes);
}

void tga_open(int16_t number, int16_t width, int16_t height) {
    tga_close();
    char name[24];                           // "data-32768.tga" at the longest
    std::snprintf(name, sizeof name, "data%04d.tga", int(number));
    picture_failed = false;
    if (pc::dos::open_output(name, picture) != pc::dos::Fault::none) {
        picture = {};
        return;
    }
    const uint16_t w = uint16_t(width), h = uint16_t(height);
    const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                uint8_t(w & 0xFF), uint8_t(w >> 8), uint8_t(h & 0xFF), uint8_t(h >> 8), 24, 32};
    write_bytes(header, sizeof header);
}

void tga_put_pixel(float blue, float green, float red) {
    const uint8_t pixel[3] = {byte_of_unit(blue), byte_of_unit(green), byte_of_unit(red)};
    write_bytes(pixel, sizeof pixel);
}

void tga_close() {
    if (!picture.id) return;
    if (picture_failed) pc::dos::abandon(picture);
    else pc::dos::close(picture);
    picture = {};
}

void tga_load(const char* file_name, FrameBuffer& buffer) {
    pc::dos::File file;
    if (pc::dos::open_input(file_name, file) != pc::dos::Fault::none) return;
    uint8_t header[18];
    size_t got = 0;
    pc::dos::read(file, header, sizeof header, got);
    if (got == sizeof header) {
        const int width = int16_t(uint16_t(header[12] | header[13] << 8));
        const int height = int16_t(uint16_t(header[14] | header[15] << 8));
        const int top = (200 - height) / 2, left = (320 - width) / 2;
        uint8_t colour_map[768];
        pc::dos::read(file, colour_map, sizeof colour_map, got);
        // Bytes past the end of the file count as 255: transparent.
        bool ended = got < sizeof colour_map;
        std::vector<uint8_t> row(size_t(width > 0 ? width : 0));
        for (int r = 0; r < height && !ended; ++r) {
            pc::dos::read(file, row.data(), row.size(), got);
            ended = got < row.size();
            const int y = top + height - 1 - r;
            if (y < 0 || y >= 200) continue;
            for (int column = 0; column < int(got); ++column) {
                const int x = left + column;
                if (row[size_t(column)] < 250 && x >= 0 && x < 320)
                    buffer[size_t(y * 320 + x)] = uint8_t(63 - row[size_t(column)] / 4);
            }
        }
    }
    pc::dos::close(file);
}

void vec3_add(Point3& point, float a, float b, float c) {
    point.x = point.x + a;
    point.y = point.y + b;
    point.z = point.z + c;
}

void rotate_point(RotatedPoint& point, float a, float b, float c) { rotate(rotation_of(a, b, c), point); }

Rotation rotation_of(float a, float b, float c) {
    return Rotation{std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(c), std::sin(c)};
}

void rotate(const Rotation& r, RotatedPoint& point) {
    // About x by a.
    point.y = point.src_y * r.cos_a - point.src_z * r.sin_a;
    point.z = point.src_z * r.cos_a + point.src_y * r.sin_a;
    // About y by b.
    point.x = point.src_x * r.cos_b + point.z * r.sin_b;
    point.z = point.z * r.cos_b - point.src_x * r.sin_b;
    // About z by c, mirrored in x and y.
    const float p = point.x * r.cos_c - point.y * r.sin_c;
    const float q = point.y * r.cos_c + point.x * r.sin_c;
    point.x = -p;
    point.y = -q;
}

}  // namespace vgalib
