/*
 * Writes triangle spans straight into the frame buffer. fill_rows walks two edges downward and has
 * clip_span turn each pair into columns; fill_one_row sorts and clips its corners itself.
 */
#include "raster.h"

#include <utility>

namespace raster {

bool clip_span(int y, float xl, float xr, int& start, int& end) {
    // Written so that NaN edges skip the row.
    if (!(xl < 320 && xr >= 0)) return false;
    const float base = float(y * 320);
    // On row 199 floats lie 1/256 apart, so xl = 319.999 rounds up to start = 320, past end = 319:
    // an empty span.
    start = xl < 0 ? 0 : int(base + xl) - y * 320;
    end = xr > 319 ? 319 : int(base + xr) - y * 320;
    return true;
}

void fill_one_row(vgalib::FrameBuffer& buffer, float x1, float x2, float x3, float y, uint8_t colour) {
    // Tested before truncation, since int(-0.5) would land on row 0; NaN fails it too.
    if (!(y >= 0 && y < 200)) return;
    if (x2 < x1) std::swap(x1, x2);
    if (x3 < x1) std::swap(x1, x3);
    if (x3 < x2) std::swap(x2, x3);
    if (x1 >= 320 || x3 < 0) return;
    const int from = x1 < 0 ? 0 : int(x1), to = x3 > 319 ? 319 : int(x3);
    uint8_t* row = buffer.data() + int(y) * 320;
    for (int x = from; x <= to; ++x) row[x] = colour;
}

void fill_rows(vgalib::FrameBuffer& buffer, float first, float last, float xl, float step_l, float xr,
               float step_r, uint8_t colour) {
    // With first = -4, xl = 10 and step_l = 0.5, row 0 starts at xl = 12.
    if (first < 0) {
        xl = xl + step_l * -first;
        xr = xr + step_r * -first;
        first = 0;
    }
    const int top = int(first), bottom = last > 199 ? 199 : int(last);
    for (int y = top; y <= bottom; ++y) {
        int start = 0, end = -1;
        if (clip_span(y, xl, xr, start, end)) {
            uint8_t* row = buffer.data() + y * 320;
            for (int x = start; x <= end; ++x) row[x] = colour;
        }
        // Edges advance even after a rejected row, as they may enter the picture further down.
        xl = xl + step_l;
        xr = xr + step_r;
    }
}

}  // namespace raster
