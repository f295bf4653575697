/*
 * Reads the scroll text and the font file into two global stores and answers lookups that stay
 * inside their arrays. Both loaders clear their store first, so nothing of an earlier file
 * remains. prepare_space_glyph has to follow load_scroll_font, since it averages the widths loaded
 * there and replaces the one read for code 32.
 */
#include "scroll_files.h"

#include "vgamode.h"

namespace scroller {

ScrollText scroll_text;
ScrollFont scroll_font;

namespace {

// These are 160 slots of three bytes: after 46 + 1 + 3 bytes the palette takes 480, so the glyph
// records begin at byte 530.
constexpr int kFirstSlot = 20, kLastSlot = 179;
constexpr int kSkippedBeforeHeight = 46;     // signature, version text, "]"
constexpr int kSkippedAfterHeight = 3;       // left colour, right colour, current code

void append_char(uint8_t ch) {
    ++scroll_text.count;
    scroll_text.chars[scroll_text.count] = ch;
}

void skip_bytes(pc::dos::File file, int count) {
    for (int i = 0; i < count; ++i) pc::dos::text_read_char(file);
}

}  // namespace

uint8_t text_at(int position) {
    return position >= 1 && position <= kTextPositions ? scroll_text.chars[position] : 0;
}

int glyph_code(uint8_t ch) { return ch >= kFirstCode && ch <= kLastCode ? ch : ' '; }

uint8_t glyph_pixel(int code, int d, int k) {
    if (d < 1 || d > kAreaColumns || k < 1 || k > kAreaRows) return 0;
    return scroll_font.pixels[glyph_code(uint8_t(code))][d][k];
}

void load_scroll_text(pc::dos::File file) {
    scroll_text = {};
    for (int i = 0; i < kBlankRun; ++i) append_char(' ');
    // Stopping at 2965 leaves room for the 35 closing spaces, which then end at position 3000, the
    // last one in the array.
    while (!pc::dos::text_eof(file) && scroll_text.count < kTextPositions - kBlankRun) {
        const uint8_t ch = pc::dos::text_read_char(file);
        if (ch >= kFirstCode && ch <= kLastCode) append_char(ch);
    }
    for (int i = 0; i < kBlankRun; ++i) append_char(' ');
}

void load_scroll_font(pc::dos::File file, BlankSlots blanks) {
    scroll_font = {};
    skip_bytes(file, kSkippedBeforeHeight);
    scroll_font.height = pc::dos::text_read_char(file);
    skip_bytes(file, kSkippedAfterHeight);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const uint8_t red = pc::dos::text_read_char(file);
        const uint8_t green = pc::dos::text_read_char(file);
        const uint8_t blue = pc::dos::text_read_char(file);
        vgamode::vga_set_colour(int16_t(slot), red, green, blue);
    }
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const uint8_t width = pc::dos::text_read_char(file);
        for (int row = 1; row <= scroll_font.height; ++row)
            for (int column = 1; column <= width; ++column) {
                const uint8_t value = pc::dos::text_read_char(file);
                // Clipped pixels are still read, otherwise the next glyph's width would be taken
                // from the middle of this one.
                if (column > kAreaColumns || row > kAreaRows) continue;
                const bool blank = value >= blanks.first && value <= blanks.last;
                scroll_font.pixels[code][column][row] = blank ? 0 : value;
            }
        scroll_font.widths[code] = uint8_t(width + 1);   // 8 bits: 255 wraps to 0
    }
}

void prepare_space_glyph() {
    int sum = 0;
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) sum += scroll_font.widths[code];
    // The division rounds down: a sum of 2080 gives 32. Columns past this width keep the pixels of
    // code 32's own record.
    const uint8_t width = uint8_t(sum / 64);
    scroll_font.widths[' '] = width;
    for (int d = 1; d <= width && d <= kAreaColumns; ++d)
        for (int k = 1; k <= scroll_font.height && k <= kAreaRows; ++k) scroll_font.pixels[' '][d][k] = 0;
}

}  // namespace scroller
