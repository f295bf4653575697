// DOS services of the stand-in PC: files, safe replacement, the command
// processor's DIR and CD, the run-time error reports of both runtimes and
// the line input of the line-oriented runtime.
//
// Two runtimes share these services.  The line-oriented one (font tools,
// save-game editors) names its errors ("File not found in module VORK at
// address 1A2B:0040", then "Hit any key to return to system"); a program's
// own handler may take them instead.  The Pascal-style one (viewers, fires,
// scrollers) numbers them ("Runtime error 2 at 1A2B:0040").  File
// operations report a Fault; the program maps it onto its runtime's number,
// or hands it to a helper that stops with the right report.
//
// A `site` is a small number the caller picks per call site: the stand-in
// code address of a report is derived from it and the program's name, so
// it is the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::dos {

// ---- What can go wrong with a file -----------------------------------------

enum class Fault : uint8_t {
    none,
    file_not_found,
    path_not_found,
    bad_file_name,      // wildcards, control characters, an unknown drive form
    access_denied,      // read-only file, a folder where a file is wanted
    already_open,       // the file is open already in this run
    too_many_files,
    disk_full,
    read_error,
    write_error,
    past_end,           // a read that had to give a whole record found the end
    bad_number,         // number text that is not a number (text reader)
    out_of_memory,
};

// Error numbers of the line-oriented runtime, with their names.
constexpr int kIllegalFunctionCall = 5;     // "Illegal function call"
constexpr int kOverflow = 6;                // "Overflow"
constexpr int kOutOfMemory = 7;             // "Out of memory"
constexpr int kSubscriptOutOfRange = 9;     // "Subscript out of range"
constexpr int kDivisionByZero = 11;         // "Division by zero"
constexpr int kTypeMismatch = 13;           // "Type mismatch"
constexpr int kFileNotFound = 53;           // "File not found"
constexpr int kBadFileMode = 54;            // "Bad file mode"
constexpr int kFileAlreadyOpen = 55;        // "File already open"
constexpr int kDeviceIoError = 57;          // "Device I/O error"
constexpr int kDiskFull = 61;               // "Disk full"
constexpr int kInputPastEnd = 62;           // "Input past end of file"
constexpr int kBadFileName = 64;            // "Bad file name"
constexpr int kTooManyFiles = 67;           // "Too many files"
constexpr int kPermissionDenied = 70;       // "Permission denied"
constexpr int kPathFileAccessError = 75;    // "Path/File access error"
constexpr int kPathNotFound = 76;           // "Path not found"

// Error numbers of the Pascal-style runtime.
constexpr int kRtFileNotFound = 2;
constexpr int kRtPathNotFound = 3;
constexpr int kRtTooManyFiles = 4;
constexpr int kRtAccessDenied = 5;
constexpr int kRtDiskReadError = 100;
constexpr int kRtDiskWriteError = 101;
constexpr int kRtInvalidNumericFormat = 106;
constexpr int kRtHeapOverflow = 203;

int named_error_number(Fault fault);        // 0 for Fault::none
int runtime_error_number(Fault fault);      // 0 for Fault::none
// The name of a line-oriented runtime error ("Illegal function call");
// "Unprintable error" for a number it does not know.
const char* error_name(int number);

// ---- Paths -----------------------------------------------------------------

// The host path a DOS name means: `\` and `/` both separate, `X:` is the
// folder PC_DRIVE_X names (C: unset: the folder the program started in),
// a relative name starts in the current folder, and each existing part is
// found whatever its case; a part that does not exist keeps its case as
// typed.  Names DOS refuses give Fault::bad_file_name.
Fault host_path(std::string_view dos_name, std::string& path);
// The current folder in DOS form, e.g. "C:\FONTS".  CD changes it; it
// starts as the folder the program started in (C:\).
std::string current_folder();

// ---- Files -------------------------------------------------------------------

// An open file of the program; id 0 is no file.
struct File { int id = 0; };

// Every open fails as already_open for a file open already in this run,
// under this name or another (a link).
// Raw byte stream for reading and writing; a missing name is created empty
// and stays on the disk; a read-only file opens for reading only.
Fault open_binary(std::string_view name, File& file);
// Reading only; a missing name fails as file_not_found and creates nothing.
Fault open_input(std::string_view name, File& file);
// Writing a new content: through a temporary file in the same folder that
// close() renames over the old file.  Until then the old file is as it was;
// a file abandoned, or left open when the program stops, is never replaced.
Fault open_output(std::string_view name, File& file);

// Reads up to `count` bytes; a short read (fewer, or none at the end) is no
// fault of its own.  `got` receives the number read.
Fault read(File file, void* bytes, size_t count, size_t& got);
// True only after a read came back short.
bool eof(File file);
Fault write(File file, const void* bytes, size_t count);
Fault write_byte(File file, uint8_t byte);
// Closes the file; an output file replaces the old one now.  On a failed
// replacement the old file stays and the temporary one is removed.
Fault close(File& file);
// Closes an output file without replacing anything (a failed save).
void abandon(File& file);

// Writes a whole file by safe replacement in one call.
Fault replace_file(std::string_view name, std::string_view bytes);

// ---- The text reader (Pascal-style text files) --------------------------
// A host read error here stops the program with its runtime error (100).

// The end of a text file: its physical end, or a Ctrl-Z as the next byte.
bool text_eof(File file);
// The next byte (every value, 26 included); 26 once the file is exhausted.
uint8_t text_read_char(File file);
// A number: blanks, tabs and line ends are skipped first; the number ends
// at a blank or any control character.  At the end of the file it reads
// as 0 without a fault; text that is not a number gives Fault::bad_number.
double text_read_real(File file, Fault& fault);
int32_t text_read_integer(File file, Fault& fault);
// Skips the rest of the line and its line end (CR LF, LF or CR).
void text_skip_line(File file);

// ---- The command processor -------------------------------------------------

// Runs one command line as the command processor does: "DIR [pattern]" and
// "CD" ("CD name", "CD..", "CD\", bare "CD" prints the current folder);
// anything else answers "Bad command or file name".  Output goes to the
// screen at the cursor (standard output).
void run_command(std::string_view line);

// ---- Run-time error reports ------------------------------------------------
// Each stop first abandons the output files still open.

// "SSSS:OOOO", the stand-in code address of a call site.
std::string code_address(uint16_t site);

// Pascal-style: "Runtime error N at SSSS:OOOO", exit status N.
[[noreturn]] void runtime_error(int number, uint16_t site);
// Stops with the runtime error of a fault; returns when there is none.
void runtime_error_if(Fault fault, uint16_t site);

// Line-oriented: the program's handler takes the error when one is set
// (disarmed while it runs; it should end the program).  Otherwise the
// report "<name> in module <PROGRAM> at address SSSS:OOOO", "Hit any key to
// return to system", a key wait, exit status N.
[[noreturn]] void raise_error(int number, uint16_t site);
void raise_error_if(Fault fault, uint16_t site);
// Sets the handler for raised errors (nullptr: none).  Reset for each run.
void set_error_handler(void (*handler)(int number));

// "Abnormal program termination" on the standard error, exit status 3.
[[noreturn]] void abnormal_termination();

// ---- Line input of the line-oriented runtime ------------------------------

// Shows the prompt unchanged, reads one line with echo (Backspace edits,
// Enter ends the screen line) and parses it; a refused line prints
// "Redo from start" on its own line and asks again.
// One text field: leading blanks and tabs and trailing blanks dropped,
// double quotes, an unquoted comma ends the field, more fields refused.
std::string input_text(std::string_view prompt);
// A whole number: empty is 0, a fraction rounded half to even, outside
// -32768..32767 prints "Overflow" first and is refused.
int16_t input_integer(std::string_view prompt);
// A single-precision number (empty is 0).
float input_real(std::string_view prompt);
// The whole line as typed, after the prompt (no parsing).
std::string input_line(std::string_view prompt = "");

// A number as the runtime prints it: a space or minus sign, the digits (a
// point and fraction digits only for a fraction), one trailing space.
std::string number_text(double value);
void print_number(double value);            // number_text at the cursor

// ---- For tests ----------------------------------------------------------------

// Makes every write after the next `bytes` bytes fail as a full disk
// (-1: no limit).  Reset for each run.
void set_write_limit(int64_t bytes);

// The host steps of writing a file, each of which a test can make fail:
// a write, the sync of a replaced file to the disk, its flush as its handle
// is closed, and the rename over the old file.
enum class HostStep : uint8_t { write, sync, flush, rename };
constexpr int kHostStepKinds = 4;
// Makes the `nth` step of this kind (counted from 1 since the run began)
// fail with the host error `error` (an errno value, e.g. EIO or ENOSPC);
// the step is not done.  nth 0 clears.  Reset for each run.
void fail_host_step(HostStep step, int64_t nth, int error);
// How many steps of this kind the run has made; counted from the start of
// each run and kept after it ends.
int64_t host_steps(HostStep step);

}  // namespace pc::dos
