// glidrex and trimvell: the scroll text in the scroll font, from right to
// left along a waving baseline, over 30 stars flying out from the middle of
// the screen; a key ends it with one line on the text screen.  trimvell is
// the condensed variant: glyph dots side by side, a slower scroll, a larger
// wave, faster grey stars and its own trail erasing.
#pragma once

#include "pc.h"
#include "scroll_files.h"

#include <cstdint>

namespace scroller {

// What sets the two programs apart.
struct Variant {
    const char* signature;                   // "GLIDREX.EXE": the last line names it
    const char* font_name;                   // as the program opens it
    BlankSlots blanks;
    bool condensed;                          // dots side by side, one pixel a frame
    int16_t amplitude;                       // of the wave, in rows
    int wave_step;                           // WaveTable entries rotated per frame
    double star_factor;                      // a star's distance grows by this each frame
    bool grey_stars;                         // else black to magenta
};
extern const Variant kGlidrex, kTrimvell;

constexpr int kScreenColumns = 320;
constexpr int kStarCount = 30;
struct Star {
    double x, y;                             // screen coordinates
    uint8_t bright;                          // the shade it fades in to: 255
    uint8_t age;                             // counts the fade-in
    uint16_t offset;                         // screen offset of the dot drawn last
};

// The programs' module-level state.
struct ScrollerState {
    bool fast_machine;                       // the wave moves and trails are erased
    uint16_t wave[kScreenColumns];           // screen offset (row x 320) of the baseline per column
    uint16_t first_position;                 // ScrollText position of the leftmost character drawn
    int16_t pixel_shift;                     // pixels that character has moved out to the left
    int star_count;
    Star stars[kStarCount + 1];              // 1..30
};
extern ScrollerState state;

void scroller_main(const Variant& variant);
void build_wave_table(const Variant& variant);
void draw_scroll_text(const Variant& variant);
void update_stars(const Variant& variant);

extern const pc::Program glidrex, trimvell;

}  // namespace scroller
