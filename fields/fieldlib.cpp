/*
 * Samples the screen between pixels, sends colour components to the DAC ports, scales vectors to
 * unit length and passes back_buffer to vgalib for clearing and copying. back_buffer starts out
 * null and is dereferenced without a test, so the program has to allocate it before either call.
 */
#include "fieldlib.h"

#include "pc.h"

#include <cmath>

namespace fieldlib {

std::unique_ptr<FrameBuffer> back_buffer;

namespace {

constexpr uint16_t kDacReadIndex = 0x3C7, kDacData = 0x3C9;

// A 16-bit coordinate from a truncated real, wrapping as the machine's
// integer conversion does for values that fit 32 bits.
int16_t coordinate(float v) {
    // The low 16 bits survive: 70000.5 becomes 70000, then 4464.
    const int whole = trunc_in_range(v, -2147483647 - 1, 2147483647);
    return int16_t(uint16_t(uint32_t(whole)));
}

}  // namespace

int trunc_in_range(double v, int lo, int hi) {
    // Both bounds are tested before the cast, because converting a double outside int's range is
    // undefined.
    if (!(v >= lo)) return lo;               // NaN too
    if (v >= hi) return hi;
    return int(v);
}

int16_t sample_bilinear(float x, float y) {
    const int16_t xi = coordinate(x), yi = coordinate(y);
    const float fx = x - float(xi), fy = y - float(yi);
    const float gx = 1.0f - fx, gy = 1.0f - fy;
    const int16_t xr = int16_t(uint16_t(xi) + 1u), yb = int16_t(uint16_t(yi) + 1u);
    const float p00 = get_pixel(xi, yi), p10 = get_pixel(xr, yi);
    const float p01 = get_pixel(xi, yb), p11 = get_pixel(xr, yb);
    float s = p00 * gx * gy;
    s = s + p10 * fx * gy;
    s = s + p01 * gx * fy;
    s = s + p11 * fx * fy;
    return int16_t(trunc_in_range(s, 0, 255));
}

void set_dac_read_index(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    pc::outp(kDacReadIndex, index);
    pc::outp(kDacData, red);
    pc::outp(kDacData, green);
    pc::outp(kDacData, blue);
}

void clear_back_buffer() { vgalib::clear_buffer(*back_buffer); }

void blit_back_buffer() { vgalib::blit_to_screen(*back_buffer); }

void vec3_normalize(float& x, float& y, float& z) {
    // Squared in long double, since 3e30 squared passes float's top of about 3.4e38.
    const long double lx = x, ly = y, lz = z;
    const float length = float(std::sqrt(lx * lx + ly * ly + lz * lz));
    if (length == 0.0f) return;
    x = x / length;
    y = y / length;
    z = z / length;
}

}  // namespace fieldlib
