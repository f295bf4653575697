// Safe replacement: a new content goes to a temporary file in the same
// folder, which is renamed over the old file only once all of it is written
// and flushed.  Any failure removes the temporary file and leaves the old
// one as it was.
#include "dos_state.h"
#include "machine.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc::dos {

namespace {

// The outputs still open when a run or the process ends are abandoned, so
// that no temporary file is left behind.
void drop_at_exit() { drop_all_outputs(); }
const bool registered = add_end_hook(&drop_all_outputs);

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Flushes the folder entry of a rename to the disk.
void sync_folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Fault open_output(std::string_view name, File& file) {
    file = File{};
    const Resolved r = resolve(name);
    if (r.fault != Fault::none) return r.fault;
    if (r.parts.empty()) return Fault::access_denied;
    const std::string target = r.path();
    if (path_is_open(target)) return Fault::already_open;

    Resolved parent = r;
    parent.parts.pop_back();
    struct stat st;
    mode_t mode = new_file_mode();
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || read_only(target)) return Fault::access_denied;
        mode = st.st_mode & 07777;
    }

    const std::string base = r.parts.back();
    std::string temp = parent.path() + "/." + base + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fault_from_errno(errno, true);
    ::fchmod(fd, mode);

    OpenFile entry;
    entry.fd = fd;
    entry.mode = Mode::output;
    entry.writable = true;
    entry.path = target;
    entry.temp = temp;
    static const bool at_exit = std::atexit(&drop_at_exit) == 0;
    (void)at_exit;
    return add_open_file(std::move(entry), file);
}

Fault commit_output(OpenFile& entry) {
    Fault fault = entry.write_fault;
    if (fault == Fault::none && (!host_step_allowed(HostStep::sync) || ::fsync(entry.fd) != 0))
        fault = fault_from_errno(errno, true);
    const int fd = entry.fd;
    entry.fd = -1;
    // The handle is closed whatever happens; a failed close is a failed flush.
    int flush_error = host_step_allowed(HostStep::flush) ? 0 : errno;
    if (::close(fd) != 0 && flush_error == 0) flush_error = errno;
    if (flush_error != 0 && fault == Fault::none) fault = fault_from_errno(flush_error, true);
    if (fault == Fault::none && (!host_step_allowed(HostStep::rename) ||
                                 ::rename(entry.temp.c_str(), entry.path.c_str()) != 0))
        fault = fault_from_errno(errno, true);
    if (fault == Fault::none) sync_folder(entry.path);
    else ::unlink(entry.temp.c_str());
    release(entry);
    return fault;
}

void drop_output(OpenFile& entry) {
    if (entry.fd >= 0) ::close(entry.fd);
    entry.fd = -1;
    ::unlink(entry.temp.c_str());
    release(entry);
}

void drop_all_outputs() {
    for (int id = 1; id <= kMaxFiles; ++id)
        if (OpenFile* entry = open_file(File{id}); entry && entry->mode == Mode::output) drop_output(*entry);
}

void abandon(File& file) {
    OpenFile* f = open_file(file);
    file = File{};
    if (!f) return;
    if (f->mode == Mode::output) drop_output(*f);
    else release(*f);
}

Fault replace_file(std::string_view name, std::string_view bytes) {
    File file;
    Fault fault = open_output(name, file);
    if (fault != Fault::none) return fault;
    fault = write(file, bytes.data(), bytes.size());
    if (fault != Fault::none) {
        abandon(file);
        return fault;
    }
    return close(file);
}

}  // namespace pc::dos
