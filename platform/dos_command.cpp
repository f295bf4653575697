// The command processor's DIR and CD, written to the screen as the DOS ones
// are.  Anything else is "Bad command or file name"; no host shell is ever
// started.
#include "dos_state.h"
#include "pc.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace pc::dos {

namespace {

std::string upper_text(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = dos_upper(c);
    return u;
}

void out(std::string_view text) { dos_write(1, text); }

// Wildcard match, case-blind: ? any one character, and * the rest of the
// field, whatever follows it in the pattern ("A*B" is "A*"), as in DOS.
bool glob(std::string_view pattern, std::string_view name) {
    // A pattern used up matches only a name used up with it, so "AB" does not take "ABC".
    if (pattern.empty()) return name.empty();
    // This comes before the empty-name test so that `*` can match nothing at all; without that
    // order "X.*" would miss an X with no extension.
    if (pattern[0] == '*') return true;
    // From here on the pattern still wants a character, so `?` does not match a missing one: "AB?"
    // refuses "AB".
    if (name.empty()) return false;
    if (pattern[0] != '?' && dos_upper(pattern[0]) != dos_upper(name[0])) return false;
    return glob(pattern.substr(1), name.substr(1));
}

// DOS names match by name and extension apart: "*.*" takes every name,
// "X.*" takes X without an extension too.
void split_name(std::string_view name, std::string_view& base, std::string_view& ext) {
    // The last dot splits, so "A.B.C" gives "A.B" and "C", while a name whose last dot comes first
    // is all base. Both results are views into `name`, which has to outlive them.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) { base = name; ext = {}; return; }
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
}

bool matches(std::string_view pattern, std::string_view name) {
    std::string_view pb, pe, nb, ne;
    split_name(pattern, pb, pe);
    split_name(name, nb, ne);
    return glob(pb, nb) && glob(pe, ne);
}

struct Entry {
    std::string name;                   // in code page 437
    bool folder = false;
    long long size = 0;
    time_t mtime = 0;
};

// One line of the listing. A 1234-byte "foo.txt" changed at 15:05 starts "FOO      TXT      1234"
// and ends " 3:05p".
std::string entry_line(const Entry& e) {
    std::string_view base, ext;
    split_name(e.name, base, ext);
    // split_name would cut ".." at its second dot and leave "." as the base, so both folder
    // entries are put back whole.
    if (e.name == "." || e.name == "..") { base = e.name; ext = {}; }
    char name_part[64];
    // A name that fits 8 and 3 characters gets two upper-case columns, 12 wide together. A longer
    // one keeps its case, pushes the later columns right past 12, and is cut at 63 bytes by the
    // buffer.
    if (base.size() <= 8 && ext.size() <= 3)
        std::snprintf(name_part, sizeof name_part, "%-8s %-3s", upper_text(base).c_str(), upper_text(ext).c_str());
    else
        std::snprintf(name_part, sizeof name_part, "%-12s", e.name.c_str());
    char size_part[16];
    if (e.folder) std::snprintf(size_part, sizeof size_part, "%-9s", "<DIR>");
    else std::snprintf(size_part, sizeof size_part, "%9lld", e.size);
    std::tm t{};
    localtime_r(&e.mtime, &t);
    // Twelve-hour clock: hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char line[128];
    std::snprintf(line, sizeof line, "%s %s %02d-%02d-%02d  %2d:%02d%c\r\n", name_part, size_part,
                  t.tm_mon + 1, t.tm_mday, t.tm_year % 100, hour, t.tm_min, t.tm_hour < 12 ? 'a' : 'p');
    return line;
}

// A folder that cannot be opened gives an empty list, just as one without a match does;
// dir_command answers both with "File not found".
std::vector<Entry> list_folder(const std::string& path, std::string_view pattern, bool below_root) {
    std::vector<Entry> entries;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return entries;
    std::string name;
    while (const dirent* d = ::readdir(dir)) {
        const std::string host = d->d_name;
        const bool dots = host == "." || host == "..";
        if (dots ? !below_root : host[0] == '.') continue;     // host hidden files, temporaries
        if (!dos_name(host, name)) continue;                   // a name DOS cannot hold
        if (!dots && !matches(pattern, name)) continue;
        // The dot entries skip the match above and appear for the full pattern alone, so "DIR
        // *.TXT" in a subfolder does not list them.
        if (dots && pattern != "*.*") continue;
        struct stat st;
        // stat follows links: a link to a folder is listed as <DIR>, and a link to nothing is left
        // out.
        if (::stat((path + "/" + host).c_str(), &st) != 0) continue;
        entries.push_back(Entry{name, S_ISDIR(st.st_mode), (long long)st.st_size, st.st_mtime});
    }
    ::closedir(dir);
    // Dot entries first, then case-blind order. The exact name breaks ties, because a host folder
    // can hold both "a" and "A" and readdir promises no order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const bool ad = a.name == "." || a.name == "..", bd = b.name == "." || b.name == "..";
        if (ad != bd) return ad;
        const std::string ua = upper_text(a.name), ub = upper_text(b.name);
        return ua != ub ? ua < ub : a.name < b.name;
    });
    return entries;
}

// A drive letter that no setting maps is answered as DOS answers it.
bool unknown_drive(const Resolved& where) {
    // resolve leaves the root empty with path_not_found just for a drive without a folder. The
    // same fault with a root set means a missing folder, which the caller reports.
    if (!where.root.empty() || where.fault != Fault::path_not_found) return false;
    out("Invalid drive\r\n");
    return true;
}

void dir_command(std::string_view argument) {
    Resolved where = resolve(argument.empty() ? std::string_view(".") : argument, true);
    if (unknown_drive(where)) return;
    if (where.fault != Fault::none) { out("File not found\r\n"); return; }
    std::string pattern = "*.*";
    const bool ends_with_separator = !argument.empty() && (argument.back() == '\\' || argument.back() == '/');
    // A name that is itself a folder is listed whole; otherwise its last part becomes the pattern.
    // "FONTS\*.FNT" leaves FONTS to list and "*.FNT" to match.
    if (!(where.exists && is_folder(where.path())) && !ends_with_separator && !where.parts.empty()) {
        dos_name(where.parts.back(), pattern);
        where.parts.pop_back();
        // "DIR README" turns into "README.*" and so finds both README and README.TXT.
        if (pattern.find('.') == std::string::npos) pattern += ".*";
    }
    const std::string folder = where.path();
    if (!is_folder(folder)) { out("File not found\r\n"); return; }

    std::string text = "\r\n Volume in drive ";
    text += where.drive;
    text += " has no label\r\n Directory of ";
    text += dos_form(where.drive, where.parts);
    text += "\r\n\r\n";
    const auto entries = list_folder(folder, pattern, !where.parts.empty());
    if (entries.empty()) {
        out(text + "File not found\r\n");
        return;
    }
    // Folders count in the number of entries below, the dot entries included, but add nothing to
    // the bytes.
    long long bytes = 0;
    for (const auto& e : entries) {
        text += entry_line(e);
        if (!e.folder) bytes += e.size;
    }
    struct statvfs fs{};
    const long long free_bytes =
        ::statvfs(folder.c_str(), &fs) == 0 ? (long long)fs.f_bavail * (long long)fs.f_frsize : 0;
    char counts[128];
    std::snprintf(counts, sizeof counts, "%9zu file(s) %10lld bytes\r\n%20lld bytes free\r\n", entries.size(),
                  bytes, free_bytes);
    out(text + counts);
}

void cd_command(std::string_view argument) {
    if (argument.empty()) {
        out(current_folder() + "\r\n");
        return;
    }
    const Resolved where = resolve(argument);
    if (unknown_drive(where)) return;
    // A bare drive resolves to its own current folder, so going on would set what is already set
    // and print nothing; it is answered as a question instead.
    if (argument.size() == 2 && argument[1] == ':') {
        out(dos_form(where.drive, current_parts(where.drive)) + "\r\n");
        return;
    }
    if (where.fault != Fault::none || !where.exists || !is_folder(where.path())) {
        out("Invalid directory\r\n");
        return;
    }
    // Just the named drive changes: after "CD D:\GAMES", "D:X" means D:\GAMES\X, and the current
    // folders of other drives stay.
    set_current_parts(where.drive, where.parts);
}

// The first argument: up to a blank; switches (/W, /P) are passed over.
std::string_view first_argument(std::string_view rest) {
    // "/W /P *.FNT" drops two words and returns "*.FNT"; with switches alone the result is empty,
    // which DIR takes as the current folder.
    for (;;) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        size_t end = rest.find_first_of(" \t");
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view word = rest.substr(0, end);
        if (word.empty() || word.front() != '/') return word;
        rest.remove_prefix(end);
    }
}

}  // namespace

void run_command(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.empty()) return;
    // The command word also ends at punctuation, and that character stays with the argument:
    // "CD.." becomes CD with "..", and "DIR/W" becomes DIR with a switch.
    size_t n = line.find_first_of(" \t.\\/;,=+:*?");
    if (n == std::string_view::npos) n = line.size();
    const std::string word = upper_text(line.substr(0, n));
    const std::string_view argument = first_argument(line.substr(n));
    if (word == "DIR") dir_command(argument);
    else if (word == "CD" || word == "CHDIR") cd_command(argument);
    else out("Bad command or file name\r\n");
}

}  // namespace pc::dos
