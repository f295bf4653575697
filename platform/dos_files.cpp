// DOS files: path mapping, the open modes, raw reads and writes, the text
// reader, and the mapping of faults onto both runtimes' error numbers.
#include "dos_state.h"
#include "machine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace pc::dos {

// ---- Error numbers -----------------------------------------------------------

namespace {

struct FaultNumbers { Fault fault; int named, runtime; };
// Every Fault except none needs a row, since a missing one would come out as 0, the number for no
// error. The table cannot be read backwards: 101 stands for both disk_full and write_error.
constexpr FaultNumbers kFaultNumbers[] = {
    {Fault::file_not_found, kFileNotFound, kRtFileNotFound},
    {Fault::path_not_found, kPathNotFound, kRtPathNotFound},
    {Fault::bad_file_name, kBadFileName, kRtPathNotFound},
    {Fault::access_denied, kPathFileAccessError, kRtAccessDenied},
    {Fault::already_open, kFileAlreadyOpen, kRtAccessDenied},
    {Fault::too_many_files, kTooManyFiles, kRtTooManyFiles},
    {Fault::disk_full, kDiskFull, kRtDiskWriteError},
    {Fault::read_error, kDeviceIoError, kRtDiskReadError},
    {Fault::write_error, kDeviceIoError, kRtDiskWriteError},
    {Fault::past_end, kInputPastEnd, kRtDiskReadError},
    {Fault::bad_number, kIllegalFunctionCall, kRtInvalidNumericFormat},
    {Fault::out_of_memory, kOutOfMemory, kRtHeapOverflow},
};

struct ErrorName { int number; const char* name; };
constexpr ErrorName kErrorNames[] = {
    {kIllegalFunctionCall, "Illegal function call"},
    {kOverflow, "Overflow"},
    {kOutOfMemory, "Out of memory"},
    {kSubscriptOutOfRange, "Subscript out of range"},
    {kDivisionByZero, "Division by zero"},
    {kTypeMismatch, "Type mismatch"},
    {kFileNotFound, "File not found"},
    {kBadFileMode, "Bad file mode"},
    {kFileAlreadyOpen, "File already open"},
    {kDeviceIoError, "Device I/O error"},
    {kDiskFull, "Disk full"},
    {kInputPastEnd, "Input past end of file"},
    {kBadFileName, "Bad file name"},
    {kTooManyFiles, "Too many files"},
    {kPermissionDenied, "Permission denied"},
    {kPathFileAccessError, "Path/File access error"},
    {kPathNotFound, "Path not found"},
};

}  // namespace

int named_error_number(Fault fault) {
    for (const auto& f : kFaultNumbers)
        if (f.fault == fault) return f.named;
    return 0;
}

int runtime_error_number(Fault fault) {
    for (const auto& f : kFaultNumbers)
        if (f.fault == fault) return f.runtime;
    return 0;
}

// The result points to a string literal and is never null, so raise_error can build its report
// from it directly.
const char* error_name(int number) {
    for (const auto& e : kErrorNames)
        if (e.number == number) return e.name;
    return "Unprintable error";
}

// `writing` matters just for codes without a case of their own: EIO becomes write_error or
// read_error by it, while ENOSPC is disk_full either way.
Fault fault_from_errno(int err, bool writing) {
    switch (err) {
    case 0: return Fault::none;
    case ENOENT: return Fault::file_not_found;
    case ENOTDIR: return Fault::path_not_found;
    case EACCES: case EPERM: case EROFS: case EISDIR: case ETXTBSY: return Fault::access_denied;
    case ENOSPC: case EDQUOT: case EFBIG: return Fault::disk_full;
    case EMFILE: case ENFILE: return Fault::too_many_files;
    case ENAMETOOLONG: case EILSEQ: return Fault::bad_file_name;
    case ENOMEM: return Fault::out_of_memory;
    default: return writing ? Fault::write_error : Fault::read_error;
    }
}

// ---- Path mapping ------------------------------------------------------------

namespace {

struct Drives {
    // Keyed by upper-case drive letter. The parts are in host spelling, as found on the disk;
    // dos_form turns them into DOS names for display.
    std::map<char, std::vector<std::string>> current;   // parts below each root
};
Drives g_drives;

// DOS names, case-blind.
bool same_name(std::string_view a, std::string_view b) {
    // These are code page names, one byte a character, so unequal sizes already mean different
    // names.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (dos_upper(a[i]) != dos_upper(b[i])) return false;
    return true;
}

// Characters DOS refuses in a name: control characters, blanks and its
// separators (wildcards too, unless a pattern is allowed).
bool valid_part(std::string_view part, bool pattern) {
    for (char c : part) {
        const auto u = uint8_t(c);
        // `\` and `/` are not in the list because resolve has split the name at them. The
        // comparison with a blank must come first: strchr would also find a zero byte, as the end
        // of its string.
        if (u <= ' ' || std::strchr("\"+,;=<>|[]:", c)) return false;
        if (!pattern && (c == '*' || c == '?')) return false;
    }
    return !part.empty();
}

// An empty variable counts as unset. An empty result means the drive does not exist, which cannot
// happen for C as long as start_folder gives a path.
std::string drive_root(char drive) {
    const std::string variable = std::string("PC_DRIVE_") + drive;
    if (const char* value = std::getenv(variable.c_str()); value && *value) return value;
    if (drive == 'C') return start_folder();
    return {};
}

// The parts of the start folder below C:'s root, when it lies inside it.
std::vector<std::string> start_parts() {
    // With the root "/srv/dos" and the start "/srv/dos/games/vork" the parts are "games" and
    // "vork". With PC_DRIVE_C unset both paths are the same and the program starts in C:\.
    std::string root = drive_root('C'), start = start_folder();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    std::vector<std::string> parts;
    if (start.compare(0, root.size(), root) != 0) return parts;
    // The shared text has to end at a folder boundary, or "/srv/dosbox" would pass as lying inside
    // "/srv/dos". The root "/" is exempt because its slash is already part of the match.
    if (start.size() > root.size() && start[root.size()] != '/' && root != "/") return parts;
    std::string rest = start.substr(root.size());
    size_t i = 0;
    while (i < rest.size()) {
        size_t j = rest.find('/', i);
        if (j == std::string::npos) j = rest.size();
        if (j > i) parts.push_back(rest.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// The host name of an entry of `folder` that matches the DOS name `part`
// whatever its case: the exact name first, else the first match in name
// order; "" for none.  Host names outside the code page never match.
std::string find_entry(const std::string& folder, const std::string& part) {
    struct stat st;
    const std::string exact = host_name(part);
    // lstat does not follow links, so a link to nothing still counts as an existing name.
    if (::lstat((folder + "/" + exact).c_str(), &st) == 0) return exact;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    std::string found, dos;
    while (const dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // readdir gives no fixed order, so the smallest name in byte order wins: "readme" finds
        // "README" before "Readme" on every run.
        if (dos_name(name, dos) && same_name(dos, part) && (found.empty() || name < found)) found = name;
    }
    ::closedir(dir);
    return found;
}

// Declared here for the hook below; its body has to follow the file table that it clears.
void reset_files();
const bool registered = add_reset_hook(&reset_files);

}  // namespace

// ASCII bytes are the same in UTF-8. Each other byte grows into a longer sequence, so the host
// name can have more bytes than the DOS name has characters.
std::string host_name(std::string_view dos) {
    std::string name;
    for (const char c : dos) {
        if (uint8_t(c) < 0x80) name += c;
        else name += utf8(cp437_to_unicode(uint8_t(c)));
    }
    return name;
}

// False means that some character has no place in a DOS name. `dos` is filled in even then, with
// `?` in such places, so dos_form can still show it, while find_entry and list_folder skip the
// entry.
bool dos_name(std::string_view host, std::string& dos) {
    dos.clear();
    std::u32string chars;
    if (!decode_utf8(host, chars)) {
        dos.assign(host.size(), '?');
        return false;
    }
    bool whole = true;
    for (const char32_t u : chars) {
        const int c = u < 0x7F ? int(u) : unicode_to_cp437(u);
        // Anything below 32 is refused, so a host name holding a newline (10) does not fit.
        const bool fits = c >= 32;
        whole = whole && fits;
        dos += fits ? char(c) : '?';
    }
    return whole;
}

// ASCII letters drop by 32 ('a' 97 to 'A' 65), the first byte of a pair becomes the second, and
// every other byte passes unchanged. The casts matter where char is signed: 0x81 would read as
// -127 and match no pair.
char dos_upper(char c) {
    static const uint8_t pairs[][2] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
                                       {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
    if (c >= 'a' && c <= 'z') return char(c - 32);
    for (const auto& p : pairs)
        if (uint8_t(c) == p[0]) return char(p[1]);
    return c;
}

std::string Resolved::path() const {
    std::string p = root;
    for (const auto& part : parts) {
        // A root may already end in a slash: "/" with "games" gives "/games", not "//games".
        if (p.empty() || p.back() != '/') p += '/';
        p += part;
    }
    return p;
}

// A drive gets its entry on first use: C starts at the start folder, the others at their root. The
// reference points into the map, and set_current_parts changes what it shows, so copy it to keep
// the old value.
const std::vector<std::string>& current_parts(char drive) {
    auto it = g_drives.current.find(drive);
    if (it == g_drives.current.end())
        it = g_drives.current.emplace(drive, drive == 'C' ? start_parts() : std::vector<std::string>{})
                 .first;
    return it->second;
}

// Nothing is checked here. The caller must pass parts in host spelling that name an existing
// folder, as cd_command makes sure of.
void set_current_parts(char drive, std::vector<std::string> parts) {
    g_drives.current[drive] = std::move(parts);
}

// 'C' with "games" and "vork" gives "C:\GAMES\VORK"; no parts give "C:\".
std::string dos_form(char drive, const std::vector<std::string>& parts) {
    std::string text{drive, ':', '\\'};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) text += '\\';
        std::string dos;
        dos_name(parts[i], dos);
        for (char c : dos) text += dos_upper(c);
    }
    return text;
}

// Turns a DOS name into a root and host parts, looking up one part at a time from the left. A
// missing last part is no fault and just clears `exists`, so that a new file can be created there;
// a missing folder before it gives path_not_found.
Resolved resolve(std::string_view name, bool pattern_last) {
    Resolved r;
    if (name.empty()) { r.fault = Fault::bad_file_name; return r; }
    if (name.size() >= 2 && name[1] == ':') {
        const char d = dos_upper(name[0]);
        if (d < 'A' || d > 'Z') { r.fault = Fault::bad_file_name; return r; }
        r.drive = d;
        name.remove_prefix(2);
    }
    r.root = drive_root(r.drive);
    if (r.root.empty()) { r.fault = Fault::path_not_found; return r; }
    // Without a leading separator the name continues from the drive's own current folder, so "D:X"
    // depends on where D: stands.
    const bool absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
    if (!absolute) r.parts = current_parts(r.drive);

    std::vector<std::string_view> typed;
    size_t i = 0;
    // Empty stretches are dropped, so doubled separators count as one, and a bare "D:" leaves no
    // typed parts at all.
    while (i <= name.size()) {
        size_t j = name.find_first_of("\\/", i);
        if (j == std::string_view::npos) j = name.size();
        if (j > i) typed.push_back(name.substr(i, j - i));
        i = j + 1;
    }
    // Stays true when nothing is looked up: ".", ".." and a bare drive name folders already
    // reached.
    r.exists = true;
    for (size_t k = 0; k < typed.size(); ++k) {
        std::string part(typed[k]);
        if (part == ".") continue;
        if (part == "..") {
            // At the root ".." does nothing, so "C:\..\X" is C:\X. The step removes the last typed
            // part, even where that part is a link on the host.
            if (!r.parts.empty()) r.parts.pop_back();
            continue;
        }
        // One dot at most ("CD.." and "A.B.C" are no names); "NAME." has no extension.
        if (std::count(part.begin(), part.end(), '.') > 1) { r.fault = Fault::bad_file_name; return r; }
        if (!part.empty() && part.back() == '.') part.pop_back();
        const bool last = k + 1 == typed.size();
        // A name needs a base: ".FNT" is none (and would be a hidden host file).
        if (!valid_part(part, pattern_last && last) || part[0] == '.') { r.fault = Fault::bad_file_name; return r; }
        // A pattern is never looked up on the disk. Marking it as not existing is what makes
        // dir_command take it off and match with it.
        if (pattern_last && last && part.find_first_of("*?") != std::string::npos) {
            r.parts.push_back(host_name(part));
            r.exists = false;
            continue;
        }
        // The search needs the parts before this one already in host spelling, so each is pushed
        // before the next is looked up.
        const std::string found = find_entry(r.path(), part);
        if (found.empty()) r.exists = false;
        r.parts.push_back(found.empty() ? host_name(part) : found);
        if (!last && !is_folder(r.path())) { r.fault = Fault::path_not_found; return r; }
    }
    // A separator at the end names a folder: "CD\" is no file.
    if (!typed.empty() && (name.back() == '\\' || name.back() == '/') && !is_folder(r.path()))
        r.fault = Fault::path_not_found;
    return r;
}

// A name that does not exist yet still gives its path and no fault; on a fault `path` is emptied.
Fault host_path(std::string_view dos_name, std::string& path) {
    const Resolved r = resolve(dos_name);
    path = r.fault == Fault::none ? r.path() : std::string{};
    return r.fault;
}

std::string current_folder() { return dos_form('C', current_parts('C')); }

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Tests the owner's write bit alone: mode 0444 is read-only, 0644 is not. A missing file is not
// read-only either, which lets open_existing go on to create it.
bool read_only(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR);
}

// ---- The table of open files --------------------------------------------------

namespace {

// The index is File::id, so a default File, with id 0, never names an open file.
std::array<OpenFile, kMaxFiles + 1> g_files;    // slot 0 is never used
// The bytes still allowed, counted down by write_fd; -1 is no limit.
int64_t g_write_limit = -1;

struct StepFault { int64_t nth = 0; int error = 0; };
std::array<int64_t, kHostStepKinds> g_step_counts{};
std::array<StepFault, kHostStepKinds> g_step_faults{};

void reset_files() {
    // Outputs go first, while the table still knows their temporary files; release below closes a
    // descriptor but removes no file.
    drop_all_outputs();
    for (auto& f : g_files)
        if (f.used) release(f);
    g_drives = Drives{};
    g_write_limit = -1;
    g_step_counts = {};
    g_step_faults = {};
}

// The common part of open_binary and open_input. `file` is cleared at once, so after any failure
// it holds id 0.
Fault open_existing(std::string_view name, Mode mode, File& file) {
    file = File{};
    const Resolved r = resolve(name);
    if (r.fault != Fault::none) return r.fault;
    if (r.parts.empty()) return Fault::access_denied;        // the root itself
    const std::string path = r.path();
    if (path_is_open(path)) return Fault::already_open;
    int fd = -1;
    bool writable = false;
    if (mode == Mode::binary) {
        // Read and write; a read-only file opens for reading only.
        int create_error = 0;
        if (!read_only(path)) {
            // No O_TRUNC: an existing file keeps its content, and the program writes over it in
            // place.
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            writable = fd >= 0;
            if (fd < 0) create_error = errno;
        }
        // Second try for reading only, when the file is marked read-only or the host refused
        // writing, as on a file system mounted read-only (EROFS).
        if (fd < 0 && (read_only(path) || create_error == EACCES || create_error == EROFS)) {
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            // For a missing file on such a file system the second open says ENOENT. The first
            // error is put back, so the program gets access_denied instead of file_not_found.
            if (fd < 0 && errno == ENOENT && create_error) errno = create_error;   // it could not be created
        }
    } else {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return fault_from_errno(errno, false);
    struct stat st;
    // Opening a folder for reading succeeds on the host, so folders have to be turned away here,
    // before the descriptor enters the table.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Fault::access_denied;
    }
    OpenFile entry;
    entry.fd = fd;
    entry.mode = mode;
    entry.writable = writable;
    entry.path = path;
    // The descriptor belongs to the table from here on; add_open_file closes it when no slot is
    // free.
    return add_open_file(std::move(entry), file);
}

}  // namespace

// Null for id 0, an id out of range or a closed file; callers test for that. Slots are reused, so
// the pointer should not be kept past a close.
OpenFile* open_file(File file) {
    if (file.id <= 0 || file.id > kMaxFiles || !g_files[size_t(file.id)].used) return nullptr;
    return &g_files[size_t(file.id)];
}

// The same file may be reached by another name (a link): it is open when
// its name or the file itself is.  An output is the file it will replace.
bool path_is_open(const std::string& path) {
    struct stat target;
    const bool exists = ::stat(path.c_str(), &target) == 0;
    for (const auto& f : g_files) {
        if (!f.used) continue;
        if (f.path == path) return true;
        struct stat st;
        // An output's descriptor is that of its temporary file, so the file it stands for has to
        // be looked up by name. For the others fstat asks the open file itself, whatever has
        // become of its name.
        const bool known = f.mode == Mode::output ? ::stat(f.path.c_str(), &st) == 0 : ::fstat(f.fd, &st) == 0;
        if (exists && known && st.st_dev == target.st_dev && st.st_ino == target.st_ino) return true;
    }
    return false;
}

// Takes over the entry in every case: it goes into the lowest free slot or, with the table full,
// its descriptor is closed and its temporary file removed.
Fault add_open_file(OpenFile entry, File& file) {
    for (int id = 1; id <= kMaxFiles; ++id)
        if (!g_files[size_t(id)].used) {
            entry.used = true;
            g_files[size_t(id)] = std::move(entry);
            file = File{id};
            return Fault::none;
        }
    ::close(entry.fd);
    if (!entry.temp.empty()) ::unlink(entry.temp.c_str());
    file = File{};
    return Fault::too_many_files;
}

// Closes and clears the slot, no more: it neither renames nor removes a temporary file, so an
// output has to be committed or dropped by other means.
void release(OpenFile& entry) {
    if (entry.fd >= 0) ::close(entry.fd);
    entry = OpenFile{};
}

void set_write_limit(int64_t bytes) { g_write_limit = bytes; }

void fail_host_step(HostStep step, int64_t nth, int error) { g_step_faults[size_t(step)] = {nth, error}; }

int64_t host_steps(HostStep step) { return g_step_counts[size_t(step)]; }

bool host_step_allowed(HostStep step) {
    // The step counts even when it is made to fail. With nth 3 the first two pass, the third fails
    // with the chosen errno, and the fourth passes again.
    const int64_t n = ++g_step_counts[size_t(step)];
    const StepFault& f = g_step_faults[size_t(step)];
    if (f.nth == 0 || n != f.nth) return true;
    errno = f.error;
    return false;
}

// With a limit of 10, a write of 16 bytes puts 10 on the disk, brings the limit to 0 and returns
// disk_full; a further byte then fails with nothing written.
Fault write_fd(int fd, const void* bytes, size_t count) {
    size_t allowed = count;
    if (g_write_limit >= 0 && int64_t(count) > g_write_limit) allowed = size_t(g_write_limit);
    const auto* p = static_cast<const uint8_t*>(bytes);
    size_t done = 0;
    // One call is one step, however many host writes the loop below needs; an empty write is none.
    if (count > 0 && !host_step_allowed(HostStep::write)) return fault_from_errno(errno, true);
    while (done < allowed) {
        const ssize_t n = ::write(fd, p + done, allowed - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return fault_from_errno(errno, true);
        }
        done += size_t(n);
    }
    if (g_write_limit >= 0) g_write_limit -= int64_t(done);
    return allowed < count ? Fault::disk_full : Fault::none;
}

// ---- Opening, reading, writing, closing ----------------------------------------

namespace {

constexpr size_t kReadAhead = 16384;

// One host read.  A file open for input only (never written in this run)
// is read ahead in blocks, so that a program taking a byte at a time does
// not make a host call a byte, and once its end is found, reads past it
// make none at all.
ssize_t host_read(OpenFile& f, uint8_t* bytes, size_t count) {
    ssize_t n;
    // Files that may be written are not buffered: the host position has to stay where the program
    // believes it is, or a write after a read would land too far on.
    if (f.mode != Mode::input) {
        do n = ::read(f.fd, bytes, count);
        while (n < 0 && errno == EINTR);
        return n;
    }
    if (f.read_ahead_at == f.read_ahead_end) {
        if (f.read_to_end) return 0;
        if (f.read_ahead.empty()) f.read_ahead.resize(kReadAhead);
        do n = ::read(f.fd, f.read_ahead.data(), kReadAhead);
        while (n < 0 && errno == EINTR);
        f.read_ahead_at = 0;
        f.read_ahead_end = n > 0 ? size_t(n) : 0;
        // Just a read of 0 bytes marks the end; after an error (-1) the next call asks the host
        // again.
        f.read_to_end = n == 0;
        if (n <= 0) return n;
    }
    // May give fewer bytes than asked: with 100 left in the block and 300 wanted it returns 100,
    // and the loop in read comes back for the rest.
    const size_t take = std::min(count, f.read_ahead_end - f.read_ahead_at);
    std::memcpy(bytes, f.read_ahead.data() + f.read_ahead_at, take);
    f.read_ahead_at += take;
    return ssize_t(take);
}

}  // namespace

Fault open_binary(std::string_view name, File& file) { return open_existing(name, Mode::binary, file); }
Fault open_input(std::string_view name, File& file) { return open_existing(name, Mode::input, file); }

Fault read(File file, void* bytes, size_t count, size_t& got) {
    got = 0;
    OpenFile* f = open_file(file);
    if (!f || f->mode == Mode::output) return Fault::access_denied;
    auto* p = static_cast<uint8_t*>(bytes);
    // A byte the text reader has peeked at has already left the host file, so it is handed out
    // first or it would be lost.
    if (f->lookahead >= 0 && count > 0) {
        p[got++] = uint8_t(f->lookahead);
        f->lookahead = -1;
    }
    while (got < count) {
        const ssize_t n = host_read(*f, p + got, count - got);
        // `got` keeps the bytes delivered before the fault, and short_read its earlier value.
        if (n < 0) return fault_from_errno(errno, false);
        if (n == 0) break;
        got += size_t(n);
    }
    // Reading exactly to the end is not short: in a 10-byte file two reads of 5 leave eof false,
    // and a third, which gets nothing, sets it.
    f->short_read = got < count;
    return Fault::none;
}

// A file that is not open counts as ended, so a loop that reads until eof finishes.
bool eof(File file) {
    const OpenFile* f = open_file(file);
    return !f || f->short_read;
}

Fault write(File file, const void* bytes, size_t count) {
    OpenFile* f = open_file(file);
    if (!f) return Fault::access_denied;
    if (f->mode == Mode::input || (f->mode == Mode::binary && !f->writable)) return Fault::access_denied;
    // The host position is one past the peeked byte: after peeking at offset 4 it is 5, and
    // stepping back makes the write start at 4.
    if (f->lookahead >= 0) {            // the byte read ahead was not consumed
        ::lseek(f->fd, -1, SEEK_CUR);
        f->lookahead = -1;
    }
    const Fault fault = write_fd(f->fd, bytes, count);
    // The first fault stays recorded with the file, even when later writes succeed.
    if (fault != Fault::none && f->write_fault == Fault::none) f->write_fault = fault;
    return fault;
}

Fault write_byte(File file, uint8_t byte) { return write(file, &byte, 1); }

// The caller's handle is cleared first, whatever the outcome, and closing it again is no fault.
// For an output the result matters: a failed replacement is reported here.
Fault close(File& file) {
    OpenFile* f = open_file(file);
    file = File{};
    if (!f) return Fault::none;
    if (f->mode == Mode::output) return commit_output(*f);
    release(*f);
    return Fault::none;
}

// ---- The text reader ---------------------------------------------------------------

namespace {

constexpr uint8_t kCtrlZ = 26;
// In a report code_address turns this into offset 0x40 + 0x7E * 0x137 = 0x9952.
constexpr uint16_t kTextReaderSite = 0x7E;  // the runtime's own read routine

// The next byte without taking it; -1 at the physical end.
int peek(OpenFile& f) {
    // The byte stays in `lookahead`, so repeated peeks cost no further read. It is held as an int
    // so that -1 differs from byte 255.
    if (f.lookahead < 0) {
        uint8_t b;
        const ssize_t n = host_read(f, &b, 1);
        if (n < 0) runtime_error(runtime_error_number(fault_from_errno(errno, false)), kTextReaderSite);
        if (n == 1) f.lookahead = b;
    }
    return f.lookahead;
}

int take(OpenFile& f) {
    const int c = peek(f);
    f.lookahead = -1;
    return c;
}

// Ctrl-Z is left untaken, so the file stays at its end for every later test until text_read_char
// or a raw read takes it.
bool text_end(OpenFile& f) {
    const int c = peek(f);
    return c < 0 || c == kCtrlZ;
}

// The text of one number: blanks, tabs and line ends skipped before it,
// ended by a blank, a control character or the end.  False at the end.
bool number_token(OpenFile& f, std::string& token) {
    // The character that ends the number is not taken. From "12", CR LF, "7" the first call gives
    // "12" and leaves the CR, which text_skip_line or the next number then passes over.
    token.clear();
    for (int c = peek(f); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = peek(f)) take(f);
    if (text_end(f)) return false;
    // Stops at -1 as well. If a control character other than a line end or tab comes first, the
    // token is empty, and both number readers refuse it.
    for (int c = peek(f); c > ' '; c = peek(f)) token += char(take(f));
    return true;
}

bool all_digits(std::string_view s) {
    // Refusing the empty text is what makes valid_real turn down "5.", ".5" and "1E".
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Real number text: [sign] digits [. digits] [E [sign] digits].
bool valid_real(std::string_view s) {
    // Checked by hand because strtod takes more, such as "inf" and "0x1F". "-1.5E+3" loses its
    // sign, splits into "1.5" and "+3", and passes as the digits "1", "5" and "3".
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    const size_t e = s.find_first_of("eE");
    std::string_view mantissa = s.substr(0, e);
    const size_t point = mantissa.find('.');
    if (!all_digits(mantissa.substr(0, point))) return false;
    if (point != std::string_view::npos && !all_digits(mantissa.substr(point + 1))) return false;
    if (e == std::string_view::npos) return true;
    std::string_view exponent = s.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    return all_digits(exponent);
}

}  // namespace

bool text_eof(File file) {
    OpenFile* f = open_file(file);
    return !f || text_end(*f);
}

uint8_t text_read_char(File file) {
    OpenFile* f = open_file(file);
    if (!f) return kCtrlZ;
    const int c = take(*f);
    return c < 0 ? kCtrlZ : uint8_t(c);
}

double text_read_real(File file, Fault& fault) {
    fault = Fault::none;
    OpenFile* f = open_file(file);
    std::string token;
    if (!f || !number_token(*f, token)) return 0;
    if (!valid_real(token)) { fault = Fault::bad_number; return 0; }
    const double value = std::strtod(token.c_str(), nullptr);
    // "1E999" has the right form but overflows to infinity.
    if (!std::isfinite(value)) { fault = Fault::bad_number; return 0; }
    return value;
}

int32_t text_read_integer(File file, Fault& fault) {
    fault = Fault::none;
    OpenFile* f = open_file(file);
    std::string token;
    if (!f || !number_token(*f, token)) return 0;
    std::string_view digits = token;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    // Ten digits are enough for any 32-bit value and keep strtoll from overflowing. Leading zeros
    // count too, so eleven digits are refused even when the value is small; 9999999999 gets
    // through here and fails the range test.
    if (!all_digits(digits) || digits.size() > 10) { fault = Fault::bad_number; return 0; }
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (value < INT32_MIN || value > INT32_MAX) { fault = Fault::bad_number; return 0; }
    return int32_t(value);
}

void text_skip_line(File file) {
    OpenFile* f = open_file(file);
    if (!f) return;
    while (!text_end(*f)) {
        const int c = take(*f);
        if (c == '\n') return;
        // CR LF is one line end, so the LF goes with its CR; after a lone CR the next byte stays
        // for the following line.
        if (c == '\r') {
            if (peek(*f) == '\n') take(*f);
            return;
        }
    }
}

}  // namespace pc::dos
