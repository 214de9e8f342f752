/*
 * Moves whole files between disk and memory over POSIX descriptors. Reads share one loop, readAll,
 * and differ only in container and size limit. Writes share writeAll and take one of two routes:
 * writeBytes truncates the target in place, while writeAtomically fills a temporary file beside it
 * and renames that over the target. The temporary name carries the writer's process id, which
 * removeStaleTemporaries later parses back to decide what to delete.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/save_problem.h"
#include "engine/core/text.h"

namespace atelier::files {
namespace {

namespace fs = std::filesystem;

void warn(std::string_view action, const fs::path& path, int error) {
    log::warn(
        str("files: cannot ", action, " '", path.string(), "': ", std::generic_category().message(error)));
}

// A failed write also tells the game why, when the reason is the storage itself.
void warnWrite(const fs::path& path, int error) {
    warn("write", path, error);
    saving::report(saving::fromErrno(error));
}

// Owns a file descriptor; close() reports the error that a plain destructor would swallow.
class Descriptor {
public:
    // Accepts a negative fd, so the result of a failed open can be wrapped first and checked with
    // valid() afterwards.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // 0, or the errno of a failed close (which can be the first sign of a failed write).
    int close() {
        int fd = fd_;
        // Forgotten before the close, so the destructor cannot close the same number a second
        // time.
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Gives -1 with errno still set when the open fails, so callers must use errno before another call
// changes it.
int openFile(const fs::path& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// 0 once every byte went out, else the errno of the failed write.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take fewer bytes than offered: if 4096 of 10000 go out, the next round
        // offers the remaining 5904.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

// Container needs only size() and a range insert, which std::string and byte vectors both have. An
// empty file gives an empty container, not none; an error part way discards what was already
// collected.
template <class Container>
std::optional<Container> readAll(const fs::path& path, size_t limit = SIZE_MAX) {
    Descriptor file(openFile(path, O_RDONLY));
    if (!file.valid()) {
        warn("read", path, errno);
        return std::nullopt;
    }
    Container content;
    char buffer[64 * 1024];
    for (;;) {
        if (content.size() >= limit) return content;
        // With a limit of 100000 and a full first read of 65536 bytes, the second asks for 34464,
        // so the limit is never overshot.
        const size_t want = std::min(sizeof buffer, limit - content.size());
        ssize_t got = ::read(file.get(), buffer, want);
        if (got == 0) return content;
        if (got > 0) {
            content.insert(content.end(), buffer, buffer + got);
        } else if (errno != EINTR) {
            warn("read", path, errno);
            return std::nullopt;
        }
    }
}

// A bare name such as "outfit.json" has an empty parent, which open() would refuse, so the current
// folder stands in.
fs::path folderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

struct TemporaryFile {
    fs::path path;
    int fd = -1;
    int error = 0;  // why it could not be created, when fd is -1
};

constexpr std::string_view kTemporaryMark = ".tmp-";

// A new file next to the target, so that the final rename never crosses file systems. Its name
// starts with a dot to keep it out of sight should a crash leave it behind, and holds the writer's
// process id, so that the next start can tell a left-over from a write in flight.
TemporaryFile createTemporary(const fs::path& target) {
    // Shared by all threads, so two of them writing the same target at once still get different
    // names.
    static std::atomic<unsigned> counter{0};
    TemporaryFile temporary;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary.path = folderOf(target) / str(".", target.filename().string(), kTemporaryMark,
                                                static_cast<long long>(::getpid()), "-",
                                                static_cast<long long>(counter.fetch_add(1)));
        temporary.fd = openFile(temporary.path, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (temporary.fd >= 0) return temporary;
        temporary.error = errno;
        // Only a taken name is worth another try with the next number; other errors would most
        // likely repeat.
        if (temporary.error != EEXIST) break;
    }
    return temporary;
}

// A rename changes the folder's entry rather than the file's content, so syncing the file alone
// does not make the new name durable.
void flushFolder(const fs::path& target) {
    Descriptor folder(openFile(folderOf(target), O_RDONLY | O_DIRECTORY));
    if (folder.valid() && ::fsync(folder.get()) == 0) return;
    log::warn(str("files: wrote '", target.string(),
                  "' but could not flush its folder to disk: ", std::generic_category().message(errno)));
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id of a name made by createTemporary, or none for any other name.
std::optional<pid_t> temporaryWriter(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    // The last mark counts, since the target's own name may contain one. In ".a.json.tmp-412-7"
    // the mark is at 7, the numbers are "412-7" and the writer is 412.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    std::string_view numbers = name.substr(mark + kTemporaryMark.size());
    const size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::string_view pid = numbers.substr(0, dash);
    // At most nine digits, so the value fits a 32-bit pid_t and std::stol cannot overflow.
    if (!allDigits(pid) || !allDigits(numbers.substr(dash + 1)) || pid.size() > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves it gone:
// EPERM means it is alive under another user. Zero is excluded because kill() would take it as the
// caller's own process group.
bool processIsGone(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

// If a dead writer's process id now belongs to another running program, its file is kept until a
// later call finds the id free.
int removeStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return 0;  // no folder yet: nothing was ever written there
    int removed = 0;
    for (const fs::directory_entry& entry : entries) {
        const std::optional<pid_t> writer = temporaryWriter(entry.path().filename().string());
        if (!writer || *writer == ::getpid() || !processIsGone(*writer)) continue;
        if (!entry.is_regular_file(error)) continue;
        if (!fs::remove(entry.path(), error)) {
            log::warn(str("files: cannot remove the left-over temporary file '", entry.path().string(),
                          "': ", error.message()));
            continue;
        }
        log::info(str("files: removed '", entry.path().string(), "', left by an interrupted write"));
        ++removed;
    }
    return removed;
}

bool exists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool isDirectory(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool createDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // The return value of create_directories is false for a folder that already exists, so the
    // folder itself is checked instead.
    if (!error && isDirectory(path)) return true;
    if (error) saving::report(saving::fromErrno(error.value()));
    log::warn(str("files: cannot create the folder '", path.string(),
                  "': ", error ? error.message() : "a file of that name is in the way"));
    return false;
}

std::optional<std::string> readText(const fs::path& path) {
    return readAll<std::string>(path);
}

std::optional<std::string> readTextPrefix(const fs::path& path, size_t maxBytes) {
    return readAll<std::string>(path, maxBytes);
}

std::optional<std::vector<std::uint8_t>> readBytes(const fs::path& path) {
    return readAll<std::vector<std::uint8_t>>(path);
}

bool writeBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(openFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (!file.valid()) {
        warnWrite(path, errno);
        return false;
    }
    int error = writeAll(file.get(), bytes);
    int closeError = file.close();
    if (!error) error = closeError;
    if (error) warnWrite(path, error);
    return error == 0;
}

bool writeText(const fs::path& path, std::string_view text) {
    return writeBytes(path, asBytes(text));
}

bool writeAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    TemporaryFile temporary = createTemporary(path);
    if (temporary.fd < 0) {
        warnWrite(path, temporary.error);
        return false;
    }
    Descriptor file(temporary.fd);
    int error = writeAll(file.get(), bytes);
    // Must come before the rename: otherwise a power cut could leave the target's name on content
    // that never reached the disk.
    if (!error && ::fsync(file.get()) != 0) error = errno;
    int closeError = file.close();
    if (!error) error = closeError;
    if (!error && ::rename(temporary.path.c_str(), path.c_str()) != 0) error = errno;
    // The rename is the last step that can set an error, so the target is still untouched here.
    if (error) {
        ::unlink(temporary.path.c_str());
        warnWrite(path, error);
        return false;
    }
    flushFolder(path);
    return true;
}

}  // namespace atelier::files
