// The stand-in PC: the services a DOS program on a VGA machine relies on.
//
// A program is written as if it ran on the real machine: it switches video
// modes, writes video memory, programs the DAC through its ports and polls
// the keyboard.  These routines give those acts their meaning; a host (the
// headless recorder or the window) shows the result and feeds the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// ---- The program and its end -------------------------------------------

struct Program {
    const char* name;            // deliverable name, e.g. "vork"
    void (*entry)();             // the program's main routine
    // The Pascal-style console layer (subsystems of the viewers, fires and
    // scrollers): at start a graphics screen is switched to 80 x 25 text, and
    // Ctrl-Break ends the program at its next key test, key read or write.
    bool crt_console = false;
};

// Ends the running program with this exit status, from any depth.
[[noreturn]] void exit_program(int status);

// For a program's main(): runs it on the host that PC_HOST names (or the
// window when a display is there, else headless) and returns its status.
int run_main(const Program& program);

// ---- Video memory: the 64 KiB segment at A000h --------------------------

constexpr uint32_t kVideoSize = 65536;
constexpr int kScreenWidth = 320, kScreenHeight = 200;
uint8_t* video();                       // kVideoSize bytes; mode 13h shows 0..63999

// ---- I/O ports: DAC 3C7h/3C8h/3C9h, status 3DAh, CRTC 3D4h/3D5h ----------

void outp(uint16_t port, uint8_t value);
uint8_t inp(uint16_t port);

// ---- Video BIOS (interrupt 10h) -----------------------------------------

// Set mode (AH=00h): 2 and 3 are 80 x 25 text, 13h is 320 x 200 x 256.
// Always clears the screen and homes the cursor, even for the mode shown;
// 13h loads the default 256-colour palette.
void bios_set_mode(uint8_t mode);
uint8_t bios_video_mode();              // the mode shown (AH=0Fh)
// One DAC register (AX=1010h); components keep their low 6 bits.
void bios_set_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// All 256 registers from a table in which -1 leaves an entry unchanged.
// The table is checked whole first: any other value outside 0..63 changes
// nothing and returns false.
bool bios_set_dac_block(const int16_t table[256][3]);
void bios_get_dac(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
// Cursor position, 0-based (row 0..24, column 0..79, or 0..39 in mode 13h).
void bios_set_cursor(int row, int column);
int bios_cursor_row();
int bios_cursor_column();
// Teletype output (AH=0Eh): the character at the cursor, cursor advanced;
// BEL, BS, TAB, CR and LF act; the screen scrolls at the bottom.  In text
// modes the cell keeps its attribute; in mode 13h the glyph is drawn in
// `colour` on colour 0.
void bios_write_tty(uint8_t ch, uint8_t colour);
// Character and attribute at the cursor `count` times (AH=09h); the cursor
// does not move.  In mode 13h the attribute is the foreground colour.
void bios_write_char_attr(uint8_t ch, uint8_t attr, int count);

// ---- Text console with a current attribute (the runtimes' print) ---------

uint8_t con_attr();                     // background << 4 | foreground
void con_set_attr(uint8_t attr);
void con_set_colour(int foreground, int background);
// Writes code page 437 bytes at the cursor in the current attribute
// (control characters as teletype output does).
void con_write(std::string_view bytes);
void con_clear();                       // blank the screen in the attribute, home

// ---- The Pascal-style console layer (Program::crt_console) -----------------

// Writes at the cursor in the attribute found at the cursor at start.
void crt_write(std::string_view bytes);
bool crt_key_pressed();
uint8_t crt_read_key();                 // an extended key is 0, then its scan code

// ---- DOS standard handles ------------------------------------------------

// Handle 1 (standard output) or 2 (standard error): recorded by the host and
// shown on the screen at the cursor, unbuffered, as the DOS console does.
void dos_write(int handle, std::string_view bytes);
// The C runtime's text stream on a handle: as dos_write, with each "\n"
// reaching the console as CR LF.  The record keeps the text as printed.
void print(int handle, std::string_view text);

// ---- Keyboard -------------------------------------------------------------

// A key as the BIOS holds it: scan code in the high byte, character low.
constexpr uint16_t key_word(uint8_t scan, uint8_t ch) { return uint16_t(scan << 8 | ch); }
bool bios_key_waiting();                // int 16h AH=01h
uint16_t bios_read_key();               // int 16h AH=00h, waits for a key
// DOS console view: one byte a read; an extended key gives 0, then its scan
// code on the next read.  The test stays true while that byte is pending.
bool dos_key_waiting();                 // int 21h AH=0Bh
uint8_t dos_read_key();                 // AH=07h: waits, no echo
uint8_t dos_read_key_echo();            // AH=01h: waits, shown on the screen
// The line-oriented runtime's key string: "" when none waits, one
// character, or character 0 followed by the scan code.
std::string inkey();

// ---- Mouse driver (interrupt 33h) ---------------------------------------

void mouse_show();                      // function 1: counter up, shown at 0
void mouse_hide();                      // function 2: counter down (starts at -1)
struct MouseState { int x, y, buttons; };   // buttons: bit 0 left, bit 1 right
MouseState mouse_status();              // function 3
struct MouseButtonInfo { int buttons, count, x, y; };
MouseButtonInfo mouse_press_info(int button);    // function 5, count reset by the read
MouseButtonInfo mouse_release_info(int button);  // function 6, count reset by the read

// ---- Clock ----------------------------------------------------------------

uint32_t bios_ticks();                  // 18.2 Hz ticks since midnight
struct DosTime { uint8_t hour, minute, second, hundredths; };
DosTime dos_get_time();                 // int 21h AH=2Ch; moves in tick steps
void delay_ms(uint32_t ms);

// ---- Random numbers: one generator for the program -----------------------

void random_seed(uint32_t seed);
void random_seed_from_clock();          // from the DOS time of day
uint32_t random_below(uint32_t n);      // uniform 0..n-1 (0 when n is 0)
double random_unit();                   // uniform [0, 1)

}  // namespace pc
