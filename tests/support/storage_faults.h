// Folders that cannot be written, for the tests of what the game does when its data folder is
// read-only or its disk is full. For a normal user a read-only folder is a matter of permissions;
// root ignores those, so for root the folder gets a read-only bind mount instead, and a full disk is
// a small tmpfs mounted over the folder. Both mounts live in a private mount namespace of the
// calling thread (unshare), so the machine's own mounts never change and nothing is left behind.
// Where neither way works, active() is false and whyNot() says why, for the test to skip with.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace atelier::testing {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();  // writable again, with what it held
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool active() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    const char* how() const { return mounted_ ? "a read-only bind mount" : "folder permissions"; }

private:
    std::filesystem::path folder_;
    std::string whyNot_;
    bool mounted_ = false;
};

// The folder's files, copied onto a tmpfs of `bytes` mounted over it and filled to the last byte.
// Unmounted at the end: the folder holds again what it held before, whatever was written meanwhile.
class FullFolder {
public:
    explicit FullFolder(std::filesystem::path folder, std::size_t bytes = 256 * 1024);
    ~FullFolder();
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool active() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }

private:
    std::filesystem::path folder_;
    std::string whyNot_;
    bool mounted_ = false;
};

}  // namespace atelier::testing
