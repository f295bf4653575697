// The block world's integer conversions: a real stored into a 16-bit
// integer variable, and 16-bit integer sums that wrap.
#pragma once

#include <cmath>
#include <cstdint>

namespace numeric {

// v truncated toward zero, kept as its low 16 bits; NaN and infinity as 0.
inline int16_t t16(double v) {
    if (!std::isfinite(v)) return 0;
    const double low = std::fmod(std::trunc(v), 65536.0);
    return int16_t(uint16_t(int32_t(low) & 0xFFFF));
}

inline int16_t wrap16(int v) { return int16_t(uint16_t(v)); }

}  // namespace numeric
