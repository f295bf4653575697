// The state of the stand-in PC and the interface between it and a host.
// Programs use pc.h; hosts and the platform's own units use this.
#pragma once

#include "pc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace pc {

constexpr int kTextColumns = 80, kTextRows = 25;
constexpr int kKeyBufferSize = 15;
constexpr uint64_t kMicrosPerDay = 86400ull * 1000000ull;
// The 70 Hz display: one period, and the short retrace pulse at its start.
constexpr double kRefreshMicros = 1e6 / 70.0;
constexpr double kRetraceMicros = 700.0;
constexpr double kTickMicros = 65536.0 * 1e6 / 1193182.0;   // one BIOS tick
// Display periods in whole microseconds: period n starts at ceil(n * 1e6 / 70).
constexpr uint64_t frame_at(uint64_t micros) { return micros * 7 / 100000; }
constexpr uint64_t frame_start(uint64_t frame) { return (frame * 100000 + 6) / 7; }

struct TextCell { uint8_t ch = ' ', attr = 0x07; };

struct Machine {
    const Program* program = nullptr;
    std::array<uint8_t, kVideoSize> video{};
    std::array<std::array<uint8_t, 3>, 256> dac{};
    uint8_t dac_write_index = 0, dac_read_index = 0, dac_component = 0;
    bool dac_reading = false;
    uint8_t crtc_index = 0;
    std::array<uint8_t, 32> crtc{};
    uint8_t mode = 3;
    // Text screen: 80 x 25 cells in the text modes; in mode 13h the first 40
    // columns shadow what the BIOS drew into video memory.
    std::array<TextCell, kTextColumns * kTextRows> text{};
    int cursor_row = 0, cursor_col = 0;
    int text_rows_used = 0;              // highest row written + 1, for exit text
    uint8_t attr = 0x07;                 // console attribute
    uint8_t crt_attr = 0x07;             // attribute found at start (crt layer)
    // Keyboard: the BIOS ring of key words, and the DOS layer's pending scan.
    std::array<uint16_t, kKeyBufferSize> keys{};
    int key_head = 0, key_count = 0;
    int dos_pending = -1;                // second byte of an extended key
    bool break_pending = false;          // Ctrl-Break seen, not yet acted on
    // Mouse driver.
    int mouse_counter = -1;
    int mouse_x = 0, mouse_y = 0, mouse_buttons = 0;
    std::array<MouseButtonInfo, 2> presses{}, releases{};
    // Clock: time of day at start, in microseconds since midnight.
    uint64_t start_of_day = 12ull * 3600 * 1000000;
    uint64_t random_state = 0;
};

Machine& machine();

// Platform units with state of their own register a reset, run before each
// program starts:  static const bool registered = add_reset_hook(&reset);
bool add_reset_hook(void (*hook)());
// Likewise for what must be undone when a run ends, however it ends.
bool add_end_hook(void (*hook)());
// The folder the program started in (what C: means when PC_DRIVE_C is unset).
const std::string& start_folder();
void set_start_folder(const std::string& folder);   // before a run; "" = cwd

// Keys and mouse as a host delivers them.
bool key_push(uint16_t word);            // false (and a beep) when the buffer is full
void key_clear();
void mouse_move(int x, int y);           // driver coordinates
void mouse_button(int button, bool down);
void raise_break();                      // Ctrl-Break

// Key words of a US layout: the key that types a character (its plain or
// shifted key; Ctrl+letter for 1..26; Enter, Esc, Backspace, Tab), and keys by
// name (Esc, Enter, Space, Tab, Backspace, Up, Down, Left, Right, Home, End,
// PgUp, PgDn, Ins, Del, F1..F12, Pad0..Pad9 with Num Lock, or one character)
// with their modifiers.  Names are case-blind; false for an unknown name.
uint16_t key_for_char(uint8_t ch);
uint8_t scan_for_char(uint8_t ch, bool* shifted);
bool named_key(std::string_view name, bool shift, bool ctrl, bool alt, uint16_t& word);

// What a program's waits and polls ask of the host.
enum class Poll { key_test, key_read, mouse, output };

class Host {
public:
    virtual ~Host() = default;
    virtual uint64_t now() = 0;                   // microseconds since the start
    virtual void wait_until(uint64_t micros) = 0; // the program idles till then
    // The program looks at its input.  `blocking`: it needs a key and the
    // buffer is empty; the host delivers input, lets time pass or ends the run.
    virtual void poll(Poll kind, bool blocking) = 0;
    // A run-time error report is now on the screen (and in the record of
    // the standard error); `waits_for_key`: the program waits for a key
    // before it ends.  A host with a terminal shows the report at once.
    virtual void report_shown(bool waits_for_key) { (void)waits_for_key; }
};

// Runs the program's entry on this host (on the calling thread) from a
// fresh machine and returns its exit status.
int run_program(const Program& program, Host& host, uint64_t start_of_day);
Host& host();

// Ends the program from the platform: the host's reason goes to the
// standard error of the run.
[[noreturn]] void end_run(int status, const std::string& reason);

// The text the program's last screen shows, as UTF-8 lines (for the exit
// text on the terminal and the headless captures).
std::string screen_text(bool all_rows);
// Code page 437 to Unicode, and back (-1 for a character not in it; a
// blank is character 32).
char32_t cp437_to_unicode(uint8_t ch);
int unicode_to_cp437(char32_t u);
std::string utf8(char32_t c);
// The characters of UTF-8 text; false when it is not well-formed UTF-8.
bool decode_utf8(std::string_view text, std::u32string& out);

// Glyph bitmaps for code page 437: 8 x 8 and 8 x 16, one byte per row,
// bit 7 the leftmost pixel.
const uint8_t* glyph8(uint8_t ch);
const uint8_t* glyph16(uint8_t ch);

// The standard 16 text colours as 6-bit RGB (the attribute palette).
const std::array<std::array<uint8_t, 3>, 16>& text_colours();
// The picture the display shows, as 8-bit RGB: 320 x 200 in mode 13h,
// 640 x 400 (8 x 16 cells) in text modes.  `blink_on` shows the cursor.
struct Picture { int width = 0, height = 0; std::string rgb; };
struct ScreenView {
    uint8_t mode;
    const std::array<uint8_t, kVideoSize>& video;
    const std::array<std::array<uint8_t, 3>, 256>& dac;
    const std::array<TextCell, kTextColumns * kTextRows>& text;
    int cursor_row, cursor_col;
};
Picture render_screen(const ScreenView& screen, bool cursor_on);
// Draws one cell of a text-mode picture (640 x 400) again, with the cursor
// when `cursor_on` and the cursor is there.
void render_text_cell(const ScreenView& screen, bool cursor_on, int row, int col, Picture& picture);
Picture render_display(bool cursor_on);     // the machine's own screen

// Ctrl-Break rule at a key test or read (platform units only).
void check_break_at_key();
// Blanks the visible part of video memory (offsets 0..63999).
inline void video_clear_visible() { std::fill(video(), video() + 64000, uint8_t(0)); }

// Recorded standard output and error of the run.
std::string& recorded_output(int handle);
// What the record of the standard error holds that no earlier call returned:
// a host writes it to its terminal, so that nothing is written twice.
std::string take_unwritten_errors();

}  // namespace pc
