// Code page 437 and its glyphs, taken from Debian's console fonts (PSF): the
// 8 x 8 font for text drawn on the graphics screen, the 8 x 16 font for the
// text modes.
#include "machine.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace pc {

namespace {

const char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// One PSF version 1 font file: its glyphs in file order and, where it has a
// Unicode table, the glyph of each code point.
struct PsfFont {
    int height = 0;
    std::vector<std::vector<uint8_t>> glyphs;
    std::map<char32_t, size_t> by_unicode;
    const std::vector<uint8_t>* find(char32_t u) const {
        const auto it = by_unicode.find(u);
        return it == by_unicode.end() ? nullptr : &glyphs[it->second];
    }
};

PsfFont load_psf(const std::string& path) {
    PsfFont font;
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return font;
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) return font;
    const int mode = data[2];
    const int height = data[3];
    const size_t count = (mode & 1) ? 512 : 256;
    const size_t table = 4 + count * size_t(height);
    if (data.size() < table) return font;
    font.height = height;
    for (size_t g = 0; g < count; ++g) {
        const uint8_t* rows = &data[4 + g * size_t(height)];
        font.glyphs.emplace_back(rows, rows + height);
    }
    if (!(mode & 2)) return font;
    size_t pos = table;
    for (size_t g = 0; g < count && pos + 1 < data.size(); ++g) {
        bool in_sequence = false;
        while (pos + 1 < data.size()) {
            const char32_t u = char32_t(data[pos] | data[pos + 1] << 8);
            pos += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) in_sequence = true;
            if (!in_sequence) font.by_unicode.emplace(u, g);
        }
    }
    return font;
}

// The sources of the PC's two fonts, all from the console-data package:
//  - 8 x 16: default8x16, the VGA font in code page 437 order with a
//    Unicode table;
//  - 8 x 8: iso01.f08 (a Unicode table) holds the PC's 8-line glyphs of
//    ASCII, Latin-1 and the symbols of 1..31; the box, block, Greek and
//    mathematical characters it lacks come from cp865-8x8, the same font in
//    code page 865 order, which differs from 437 only at 9Bh, 9Dh and AFh.
bool same_in_code_page_865(int c) { return c != 0x9B && c != 0x9D && c != 0xAF; }

struct Fonts {
    uint8_t small[256][8] = {};
    uint8_t large[256][16] = {};
    Fonts() {
        const char* dir = std::getenv("PC_FONT_DIR");
        const std::string base = dir ? dir : CONSOLE_FONT_DIR;
        const PsfFont f16 = load_psf(base + "/default8x16.psf.gz");
        const PsfFont f8 = load_psf(base + "/iso01.f08.psf.gz");
        const PsfFont f8_boxes = load_psf(base + "/cp865-8x8.psf.gz");
        const bool complete = f16.height == 16 && !f16.by_unicode.empty() && f8.height == 8 &&
                              !f8.by_unicode.empty() && f8_boxes.height == 8;
        if (!complete)
            std::fprintf(stderr, "platform: console fonts not found in %s (package console-data)\n",
                         base.c_str());
        for (int c = 1; c < 256; ++c) {
            const std::vector<uint8_t>* a = f8.height == 8 ? f8.find(kCp437[c]) : nullptr;
            if (!a && f8_boxes.height == 8 && same_in_code_page_865(c)) a = &f8_boxes.glyphs[size_t(c)];
            const std::vector<uint8_t>* b = f16.height == 16 ? f16.find(kCp437[c]) : nullptr;
            // A glyph one height lacks is made from the other.
            if (a) std::copy(a->begin(), a->end(), small[c]);
            else if (b) for (int y = 0; y < 8; ++y) small[c][y] = uint8_t((*b)[size_t(2 * y)] | (*b)[size_t(2 * y + 1)]);
            if (b) std::copy(b->begin(), b->end(), large[c]);
            else if (a) for (int y = 0; y < 16; ++y) large[c][y] = (*a)[size_t(y / 2)];
        }
    }
};

const Fonts& fonts() {
    static const Fonts f;
    return f;
}

}  // namespace

char32_t cp437_to_unicode(uint8_t ch) { return kCp437[ch]; }

int unicode_to_cp437(char32_t u) {
    if (u == U' ') return ' ';                      // not character 0, which shows as a blank too
    for (int c = 0; c < 256; ++c)
        if (kCp437[c] == u) return c;
    return -1;
}

bool decode_utf8(std::string_view text, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const uint8_t b = uint8_t(text[i]);
        const size_t len = b < 0x80 ? 1 : b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b < 0xF5 ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        char32_t u = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < len; ++k) {
            const uint8_t next = uint8_t(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            u = u << 6 | (next & 0x3F);
        }
        // No longer form than needed, no surrogates, nothing past U+10FFFF.
        if ((len == 3 && u < 0x800) || (len == 4 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u < 0xE000))
            return false;
        out += u;
        i += len;
    }
    return true;
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) s += char(c);
    else if (c < 0x800) { s += char(0xC0 | (c >> 6)); s += char(0x80 | (c & 0x3F)); }
    else { s += char(0xE0 | (c >> 12)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
    return s;
}

const uint8_t* glyph8(uint8_t ch) { return fonts().small[ch]; }
const uint8_t* glyph16(uint8_t ch) { return fonts().large[ch]; }

}  // namespace pc
