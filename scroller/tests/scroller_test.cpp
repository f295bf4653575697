// glidrex and trimvell run whole on the headless host, in a start folder
// holding a small scene: a font whose only ink is one column of the letter
// I, in colour 100, and a text of I's.
#include "scroll_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace scroll_test;
using scroller::kGlidrex;
using scroller::kTrimvell;
using scroller::Variant;

namespace {

using Dot = std::pair<int, int>;            // x, y
using DotSet = std::set<Dot>;

const char* name_of(const Variant& v) { return &v == &kGlidrex ? "glidrex" : "trimvell"; }

// The baseline row of screen column e once the WaveTable has been rotated
// `rotation` entries: nearest(A sin(i / 51)) + 195 - A - 2H, halves away from zero.
int baseline(const Variant& v, int height, int e, int rotation) {
    const int a = &v == &kGlidrex ? 25 : 40;
    const int i = (e + rotation) % 320;
    return int(std::round(a * std::sin(i / 51.0))) + 195 - a - 2 * height;
}

// The dots of the ink in frame f of a text of I's behind the 35 opening
// spaces, every glyph 1 column wide and the space 2: glidrex draws every
// second column from x = 72 - 2f on, rows 2k below the baseline; trimvell
// every column from x = 36 - f on, rows k below it.  The wave moves one
// (glidrex) or two (trimvell) entries a frame when it moves.
DotSet ink_dots(const Variant& v, int height, int frame, bool wave_moves) {
    DotSet dots;
    const bool spread = &v == &kGlidrex;
    const int step = spread ? 2 : 1;
    const int rotation = wave_moves ? (frame - 1) * (spread ? 1 : 2) : 0;
    for (int x = std::max(step, (spread ? 72 : 36) - step * frame); x <= 318; x += step)
        for (int k = 1; k <= height; ++k) dots.insert({x, step * k + baseline(v, height, x, rotation)});
    return dots;
}

DotSet dots_of_colour(const pc::headless::Snapshot& shot, int colour) {
    DotSet dots;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (shot.pixel(x, y) == colour) dots.insert({x, y});
    return dots;
}

struct Scene {
    Folder folder;
    Scene(const std::string& text, const Bytes& font) {
        folder.write("GLIDREX.TXT", text_bytes(text));
        folder.write("GLIDREX.FNT", font);
    }
    pc::headless::Snapshot frame(const Variant& v, char answer, int frames) const {
        const pc::headless::Result r = run_program(folder, v, frames_script(answer, frames));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.captures.size(), 1u);
        return r.captures.empty() ? pc::headless::Snapshot{} : r.captures[0];
    }
};

constexpr int kHeight = 3;

TEST(Scroller, TextFollowsTheWave) {
    const Scene scene(std::string(400, 'I'), one_column_font(kHeight));
    struct Case { const Variant& variant; char answer; int frames; };
    const Case cases[] = {
        {kGlidrex, 'y', 1}, {kGlidrex, 'n', 1}, {kGlidrex, 'Y', 2}, {kGlidrex, 'y', 40},
        {kTrimvell, 'y', 1}, {kTrimvell, 'N', 1}, {kTrimvell, 'y', 2}, {kTrimvell, 'y', 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name_of(c.variant)) + " answered " + c.answer + ", frame " + std::to_string(c.frames));
        const auto shot = scene.frame(c.variant, c.answer, c.frames);
        EXPECT_EQ(shot.mode, 0x13);
        const DotSet want = ink_dots(c.variant, kHeight, c.frames, true);
        const DotSet got = dots_of_colour(shot, kInkColour);
        if (&c.variant == &kGlidrex) {
            // The trail of the frame before is erased exactly.
            EXPECT_EQ(got, want);
        } else {
            // Columns 1 and 2 may be cleared again from past the right edge
            // (see the trail test below).
            for (const Dot& d : want)
                if (d.first > 2) {
                    EXPECT_TRUE(got.count(d)) << d.first << "," << d.second;
                }
        }
    }
}

TEST(Scroller, AnsweringNKeepsTheWaveFixed) {
    const Scene scene(std::string(400, 'I'), one_column_font(kHeight));
    for (const Variant* v : {&kGlidrex, &kTrimvell})
        for (const char answer : {'n', 'N'}) {
            SCOPED_TRACE(std::string(name_of(*v)) + " answered " + answer);
            // Each frame draws on the dots of the one before: nothing is left
            // of the frames before, and the wave has not moved.
            EXPECT_EQ(dots_of_colour(scene.frame(*v, answer, 40), kInkColour), ink_dots(*v, kHeight, 40, false));
        }
}

// trimvell clears every row of the column right of each glyph column at the
// baseline of two entries back (entries 319 and 318 for columns 0 and 1); a
// column past 319 lands at the start of the next row.  What a dot drawn
// later in the frame covers stays.
TEST(Scroller, CondensedTrailIsClearedAtItsOffsets) {
    const Scene scene(std::string(400, 'I'), one_column_font(kHeight));
    const int frames = 40, rotation = 2 * (frames - 1);
    const auto shot = scene.frame(kTrimvell, 'y', frames);
    const DotSet now = ink_dots(kTrimvell, kHeight, frames, true);
    int checked = 0;
    for (int e = 0; e <= 321; ++e) {
        const int source = e >= 2 ? e - 2 : e == 0 ? 319 : 318;
        for (int k = 1; k <= kHeight; ++k) {
            Dot cleared{e + 1, k + baseline(kTrimvell, kHeight, source, rotation)};
            if (cleared.first > 319) cleared = {cleared.first - 320, cleared.second + 1};
            if (e <= 317 && now.count(cleared)) continue;
            EXPECT_NE(shot.pixel(cleared.first, cleared.second), kInkColour) << e << " " << k;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

TEST(Scroller, TextStartsAgainWhileTheClosingSpacesShow) {
    // One I: count is 71, so a pass ends once the first position reaches
    // 46, in frame 47; frame 48 starts from position 2 with the shift kept,
    // which puts the I at x = 66.  The last frame of a pass tests the keys
    // twice.
    const Scene scene("I", one_column_font(1));
    const struct { int frame; std::vector<int> columns; } cases[] = {
        {1, {70}}, {35, {2}}, {36, {}}, {47, {}}, {48, {66}}, {49, {64}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const int key_tests = c.frame + (c.frame > 47);
        std::set<int> columns;
        for (const Dot& d : dots_of_colour(scene.frame(kGlidrex, 'n', key_tests), kInkColour)) columns.insert(d.first);
        EXPECT_EQ(columns, std::set<int>(c.columns.begin(), c.columns.end()));
    }
}

}  // namespace

namespace {

// The stars as the Part moves them, drawn from the same unseeded generator
// in the same order: start positions, then each frame's moves and respawns.
struct SimStar { double x, y; int age; int offset, previous; };
std::vector<SimStar> sim_stars;
double sim_factor;
int sim_frames;
int offset_of(double x, double y) { return int(std::round(x)) + 320 * int(std::round(y)); }
void simulate_stars() {
    sim_stars.assign(31, SimStar{});
    for (int s = 1; s <= 30; ++s) {
        SimStar& st = sim_stars[size_t(s)];
        st.x = pc::random_below(320);
        st.y = pc::random_below(200);
        st.offset = offset_of(st.x, st.y);
    }
    for (int f = 1; f <= sim_frames; ++f)
        for (int s = 1; s <= 30; ++s) {
            SimStar& st = sim_stars[size_t(s)];
            st.x = (st.x - 160) * sim_factor + 160;
            st.y = (st.y - 100) * sim_factor + 100;
            if (st.x < 5 || st.x > 314 || st.y < 0 || st.y > 194) {
                st.x = 140 + pc::random_below(40);
                st.y = 80 + pc::random_below(40);
                if (st.x == 160) st.x = 161;
                if (st.y == 100) st.y = 101;
                st.age = 0;
            }
            st.previous = st.offset;
            st.offset = offset_of(st.x, st.y);
            st.age = std::min(st.age + 3, 252);
        }
}
const pc::Program kStarProbe{"probe", simulate_stars, true};

TEST(Scroller, StarsFlyOutAndFadeIn) {
    // A text of spaces: the frames draw nothing but blanks and the stars.
    const Scene scene(std::string(400, ' '), one_column_font(1));
    struct Case { const Variant& variant; int frames; };
    const Case cases[] = {{kGlidrex, 1}, {kGlidrex, 30}, {kGlidrex, 84}, {kGlidrex, 150},
                          {kTrimvell, 1}, {kTrimvell, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name_of(c.variant)) + " frame " + std::to_string(c.frames));
        sim_factor = c.variant.star_factor;
        sim_frames = c.frames;
        pc::headless::run(kStarProbe, "");
        const auto shot = scene.frame(c.variant, 'y', c.frames);
        std::set<int> lit;
        for (int i = 0; i < 64000; ++i)
            if (shot.video[size_t(i)] != 0) lit.insert(i);
        int seen = 0;
        for (int s = 1; s <= 30; ++s) {
            const SimStar& st = sim_stars[size_t(s)];
            EXPECT_TRUE(lit.count(st.offset) || std::count_if(sim_stars.begin() + 1, sim_stars.end(), [&](const SimStar& o) {
                            return &o != &st && (o.offset == st.offset || o.previous == st.offset);
                        })) << "star " << s;
            if (!lit.count(st.offset)) continue;
            // Shades 193..255 over 84 frames: age 3, 6, ... 252 times 64/255.
            EXPECT_EQ(shot.video[size_t(st.offset)], int(std::round(st.age * 64.0 / 255.0)) + 192) << "star " << s;
            ++seen;
        }
        EXPECT_GE(seen, 25);
        for (int i : lit)
            EXPECT_TRUE(std::any_of(sim_stars.begin() + 1, sim_stars.end(), [&](const SimStar& o) { return o.offset == i; }))
                << "a dot at " << i % 320 << "," << i / 320 << " that no star has";
        // Entry 20 is black; 192..255 ramp from black to magenta or grey.
        EXPECT_EQ(shot.dac[20], (std::array<uint8_t, 3>{0, 0, 0}));
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(shot.dac[size_t(192 + i)],
                      (std::array<uint8_t, 3>{uint8_t(i), uint8_t(c.variant.grey_stars ? i : 0), uint8_t(i)}));
    }
}

std::string last_line(const pc::headless::Result& r) { return r.row_text(0); }

TEST(Scroller, AsksThenEndsWithItsLine) {
    const Scene scene(std::string(100, 'I'), one_column_font(1));
    for (const Variant* v : {&kGlidrex, &kTrimvell}) {
        SCOPED_TRACE(name_of(*v));
        const std::string line = std::string(&*v == &kGlidrex ? "GLIDREX.EXE" : "TRIMVELL.EXE") + " by Qel of Quillfen";
        auto r = run_program(scene.folder, *v, "wait input\ncapture\nkey y\nwait input\nwait 5 keytests\nkey Space\n");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.captures.size(), 1u);
        EXPECT_EQ(r.captures[0].row_text(0), std::string(80, ' '));
        const std::string question = "Is your computer 486/33 or better? [Y/n] ";
        EXPECT_EQ(r.captures[0].row_text(1), question + std::string(80 - question.size(), ' '));
        EXPECT_EQ(r.captures[0].cursor_row, 1);
        EXPECT_EQ(r.captures[0].cursor_col, 41);
        EXPECT_EQ(r.mode, 3);
        EXPECT_EQ(last_line(r).substr(0, line.size()), line);
        EXPECT_EQ(r.cursor_row, 1);
        EXPECT_TRUE(r.keys_left.empty());

        // An extended key answers "fast"; its second byte is then waiting, so
        // the first frame ends the program, and nothing is left unread.
        r = run_program(scene.folder, *v, "key F1\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(last_line(r).substr(0, line.size()), line);
        EXPECT_TRUE(r.keys_left.empty());
    }
}

TEST(Scroller, MissingFileStopsOnTheGraphicsScreen) {
    struct Case { const char* what; const Variant& variant; bool text, font; int status; };
    const Case cases[] = {
        {"no text", kGlidrex, false, true, 2},
        {"no font", kGlidrex, true, false, 2},
        {"no font", kTrimvell, true, false, 2},
        {"no text", kTrimvell, false, true, 2},
        {"trimvell's glidrex.fnt is GLIDREX.FNT", kTrimvell, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name_of(c.variant)) + ": " + c.what);
        Folder folder;
        if (c.text) folder.write("GLIDREX.TXT", text_bytes("HI"));
        if (c.font) folder.write("GLIDREX.FNT", one_column_font(2));
        const auto r = run_program(folder, c.variant, "key y\nwait input\nkey x\n");
        ASSERT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) continue;
        EXPECT_EQ(r.mode, 0x13);
        EXPECT_EQ(r.row_text(0).substr(0, 19), "Runtime error 2 at ");
        // Drawn into the picture in the 8 x 8 cells of the graphics screen.
        EXPECT_TRUE(std::any_of(r.video.begin(), r.video.begin() + 320 * 8, [](uint8_t p) { return p != 0; }));
    }
}

TEST(Scroller, MalformedFontsNeitherHangNorOverrun) {
    struct Case { const char* what; std::string text; Bytes font; };
    const Case cases[] = {
        {"glyphs of width 0", std::string(200, 'A'), font_bytes(2, [](int) { return 0; }, [](int, int, int) { return 50; })},
        {"glyphs of width 255", std::string(50, 'A'), font_bytes(3, [](int) { return 255; }, [](int, int, int) { return 50; })},
        {"glyphs of width 254", std::string(50, 'A'), font_bytes(3, [](int) { return 254; }, [](int, int, int) { return 50; })},
        {"a height of 255", std::string(50, 'A'), font_bytes(255, [](int) { return 4; }, [](int, int, int) { return 50; })},
        {"a file that ends after the palette", "AB", [] { Bytes b = one_column_font(1); b.resize(530); return b; }()},
        {"frames past the stored text", "", font_bytes(1, [](int c) { return c == 32 ? 42 : 0; }, [](int, int, int) { return 50; })},
    };
    for (const Case& c : cases)
        for (const Variant* v : {&kGlidrex, &kTrimvell}) {
            SCOPED_TRACE(std::string(name_of(*v)) + ": " + c.what);
            const Scene scene(c.text, c.font);
            const auto r = run_program(scene.folder, *v, frames_script('y', 150));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.captures.size(), 1u);
        }
}

TEST(Scroller, ShowsTheSampleTextInTheSampleFont) {
    for (const Variant* v : {&kGlidrex, &kTrimvell}) {
        SCOPED_TRACE(name_of(*v));
        pc::headless::Options options;
        options.script = frames_script('y', 400);
        options.start_folder = std::string(SOURCE_DIR) + "/scroller/data";
        const auto r = pc::headless::run(&*v == &kGlidrex ? scroller::glidrex : scroller::trimvell, options);
        ASSERT_EQ(r.status, 0) << r.err;
        int ink = 0;
        for (uint8_t p : r.captures.at(0).video) ink += p >= 22 && p <= 36;
        EXPECT_GT(ink, 500);
    }
}

}  // namespace
