// What the DOS units share: name resolution, the table of open files and
// the host-error mapping.  Not for programs.
#pragma once

#include "dos.h"

#include <string>
#include <vector>

namespace pc::dos {

// Names between DOS (code page 437 bytes) and the host (UTF-8).
std::string host_name(std::string_view dos);
// The host name in code page 437; false when it is no UTF-8, or a character
// has no place in the page or is a control character (each becomes '?').
bool dos_name(std::string_view host, std::string& dos);
// Upper case as DOS knows it: ASCII letters, and the accented letters whose
// capital the code page holds (é and É, ü and Ü, ...).
char dos_upper(char c);

// A DOS name resolved onto the host.
struct Resolved {
    Fault fault = Fault::none;
    char drive = 'C';
    std::string root;                   // host folder of the drive
    std::vector<std::string> parts;     // below the root, host names as found or typed
    bool exists = false;                // every part was found
    std::string path() const;           // root + "/" + parts
};

// `pattern_last`: the last part may hold wildcards (DIR).  A part before
// the last that is not an existing folder is path_not_found.
Resolved resolve(std::string_view name, bool pattern_last = false);
// The drive's current folder (parts below its root); CD sets it.
const std::vector<std::string>& current_parts(char drive);
void set_current_parts(char drive, std::vector<std::string> parts);
std::string dos_form(char drive, const std::vector<std::string>& parts);   // "C:\FONTS"

Fault fault_from_errno(int err, bool writing);
bool is_folder(const std::string& path);
// Whether a host file is read-only as DOS sees it (no owner write bit).
bool read_only(const std::string& path);

enum class Mode : uint8_t { binary, input, output };

struct OpenFile {
    bool used = false;
    int fd = -1;
    Mode mode = Mode::binary;
    bool writable = false;
    std::string path;                   // the file (for output: the target)
    std::string temp;                   // output: the file being written
    bool short_read = false;            // the end-of-file test
    Fault write_fault = Fault::none;    // output: a write failed, never replace
    int lookahead = -1;                 // text reader: a byte read ahead
    std::vector<uint8_t> read_ahead;    // input: a block read from the host
    size_t read_ahead_at = 0;           // the next byte of it to hand out
    size_t read_ahead_end = 0;          // how much of it the last host read filled
    bool read_to_end = false;           // input: the host found the end once
};

constexpr int kMaxFiles = 15;          // open at once
OpenFile* open_file(File file);         // nullptr when not open
bool path_is_open(const std::string& path);
// Takes the entry into the table; when it is full, closes the entry's
// handle, removes its temporary file and fails.
Fault add_open_file(OpenFile entry, File& file);
void release(OpenFile& entry);          // closes the handle, frees the slot
// Writes through the test limit; returns the fault of a failed write.
Fault write_fd(int fd, const void* bytes, size_t count);
// Counts a host step; false (errno set) when a test made this one fail.
bool host_step_allowed(HostStep step);

// Output files: commit renames the temporary over the target; drop removes
// it.  drop_all_outputs abandons every output still open.
Fault commit_output(OpenFile& entry);
void drop_output(OpenFile& entry);
void drop_all_outputs();

}  // namespace pc::dos
