/*
 * Makes a folder refuse writes, by its permissions for a normal user and by mounts for root. When
 * a setup step is found to have failed, the constructor puts the reason into whyNot_, and active()
 * holds only while that is empty. mounted_ tells the destructor what to undo. The mounts belong to
 * the calling thread's namespace, so the object must be destroyed on the thread that built it.
 */
#include "support/storage_faults.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace atelier::testing {
namespace {

namespace fs = std::filesystem;

// Reads errno, so it has to run straight after the call that failed.
std::string reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// Once per thread: a mount namespace of its own whose mounts do not propagate back to the host.
std::string privateMounts() {
    // The outcome is kept for the thread, a failure included; an empty string means success.
    thread_local std::string whyNot = [] {
        if (::unshare(CLONE_NEWNS) != 0) return reason("unshare(CLONE_NEWNS)");
        // The new namespace starts with copies of mounts that may still be shared with the host.
        // MS_REC makes those below the root private too.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return reason("making the mounts private");
        return std::string();
    }();
    return whyNot;
}

// Tries a real creation, because the mode bits do not tell whether this user is bound by them.
bool canCreateIn(const fs::path& folder) {
    const fs::path probe = folder / ".write-probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::map<fs::path, std::string> filesIn(const fs::path& folder) {
    std::map<fs::path, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        out[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    if (::geteuid() != 0) {
        ::chmod(folder_.c_str(), 0555);
        if (canCreateIn(folder_)) whyNot_ = "folder permissions do not apply to this user";
        return;
    }
    whyNot_ = privateMounts();
    if (!whyNot_.empty()) return;
    // Binding the folder onto itself makes it a mount of its own, which can turn read-only without
    // touching the file system around it.
    if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        whyNot_ = reason("bind mount");
        return;
    }
    // Set before the remount, so that the destructor unmounts even if that step fails.
    mounted_ = true;
    // Linux ignores MS_RDONLY on the first bind call, so the flag needs this second one.
    if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        whyNot_ = reason("read-only remount");
    else if (canCreateIn(folder_))
        whyNot_ = "the read-only mount still takes new files";
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (mounted_)
        ::umount2(folder_.c_str(), MNT_DETACH);
    else
        ::chmod(folder_.c_str(), 0755);
}

FullFolder::FullFolder(fs::path folder, std::size_t bytes) : folder_(std::move(folder)) {
    if (::geteuid() != 0) {
        whyNot_ = "a full disk needs a tmpfs, which only root can mount";
        return;
    }
    whyNot_ = privateMounts();
    if (!whyNot_.empty()) return;
    // Read before the mount, which hides the folder's own files. Subfolders are not carried over.
    const std::map<fs::path, std::string> held = filesIn(folder_);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        whyNot_ = reason("mounting a tmpfs");
        return;
    }
    mounted_ = true;
    for (const auto& [name, content] : held) {
        std::ofstream out(folder_ / name, std::ios::binary);
        out << content;
        // Without the flush, text still in the stream's buffer could fail to fit unnoticed.
        if (!out.flush()) {
            whyNot_ = "the folder's files do not fit into " + options;
            return;
        }
    }
    // Filled to the last block: every later write finds the disk full.
    const fs::path filler = folder_ / "filler";
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<char> block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0)
        continue;
    // Once a whole block is refused, single bytes use up what is left.
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0)
        continue;
    if (fd >= 0) ::close(fd);
}

FullFolder::~FullFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace atelier::testing
