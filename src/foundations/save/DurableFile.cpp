// POSIX implementation of the durable file operations (Linux and Android).
#include "foundations/save/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Tovrelune::Foundations::Save {

namespace {

// Wraps the POSIX calls needed to swap a file without exposing a half-written one. Write puts the
// content on disk under a name of its own, then Replace or ReplaceKeepingBackup renames it over
// the target and SyncFolder makes the new names durable. Write itself neither renames nor syncs
// the folder, and it truncates in place, so it belongs on a temporary name rather than on the live
// file. Failures become exceptions carrying errno, which has to be read before another call can
// change it, while FileDescriptor closes what is open during unwinding.
[[noreturn]] void Fail(int error, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(), file.string());
}

[[noreturn]] void TooLarge(const std::filesystem::path& file, std::size_t maxBytes) {
    throw std::runtime_error(file.string() + " : fichier trop volumineux (plus de " + std::to_string(maxBytes) +
                             " octets)");
}

// Closes on scope exit; Close() reports the error a deferred write may only reveal there.
class FileDescriptor {
public:
    // Takes ownership of fd; a negative one from a failed open is accepted and not closed, leaving
    // errno intact for the caller's check.
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    int Get() const { return _fd; }
    // _fd is cleared even when close fails: Linux has released the number by then, and a second
    // close could hit a file opened since.
    int Close() {
        const int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The largest current file copied when hard links are missing; far above any save.
constexpr std::size_t LargestCopiedBytes = 64u << 20;

}  // namespace

void DurableFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    FileDescriptor fd(OpenRetrying(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    if (fd.Get() < 0) Fail(errno, file);
    std::size_t written = 0;
    // write may accept only part: after 4096 of 10000 bytes, the next call starts at offset 4096
    // with 5904 left.
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        if (step < 0) {
            if (errno == EINTR) continue;
            Fail(errno, file);
        }
        written += static_cast<std::size_t>(step);
    }
    // Without this flush, a later rename could reach the disk before the content and leave the
    // target name on an incomplete file.
    if (::fsync(fd.Get()) != 0) Fail(errno, file);
    if (fd.Close() != 0) Fail(errno, file);
}

std::string DurableFile::ReplaceKeepingBackup(const std::filesystem::path& replacement,
                                              const std::filesystem::path& target,
                                              const std::filesystem::path& backup) {
    // The current file's spare name: until the replacement is in place, an older backup stays untouched.
    std::filesystem::path spare = backup;
    spare += ".tmp";
    // A spare left by an interrupted run would make link fail with EEXIST. It may also be a second
    // name of the current file, which the copying path below would then truncate.
    if (::unlink(spare.c_str()) != 0 && errno != ENOENT) Fail(errno, spare);
    if (::link(target.c_str(), spare.c_str()) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            // No current file: nothing to keep.
            Replace(replacement, target);
            return {};
        }
        if (error == EPERM || error == EMLINK || error == ENOTSUP || error == EXDEV || error == ENOSYS) {
            // A file system without hard links: a durable copy serves as the spare.
            const std::optional<std::string> current = ReadAll(target, LargestCopiedBytes);
            // The target can vanish between the link attempt and this read; it is then handled as
            // having no current file.
            if (!current) {
                Replace(replacement, target);
                return {};
            }
            Write(spare, *current);
        } else {
            Fail(error, spare);
        }
    }
    if (::rename(replacement.c_str(), target.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int error = errno;
        ::unlink(spare.c_str());
        Fail(error, target);
    }
    std::string backupProblem;
    // The replacement is already in place here, so a failure is returned as text instead of
    // thrown.
    if (::rename(spare.c_str(), backup.c_str()) != 0) {
        backupProblem = std::system_error(errno, std::generic_category(), backup.string()).what();
        ::unlink(spare.c_str());
    }
    SyncFolder(target.parent_path());
    return backupProblem;
}

// rename is atomic only within one file system; across two it fails with EXDEV, so both paths must
// share one.
void DurableFile::Replace(const std::filesystem::path& replacement, const std::filesystem::path& target) {
    if (::rename(replacement.c_str(), target.c_str()) != 0) Fail(errno, target);
    SyncFolder(target.parent_path());
}

std::optional<std::string> DurableFile::ReadAll(const std::filesystem::path& file, std::size_t maxBytes) {
    FileDescriptor fd(OpenRetrying(file.c_str(), O_RDONLY));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail(errno, file);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail(errno, file);
    // Opening a folder read-only succeeds, so it is caught here; other non-regular files get the
    // same error.
    if (!S_ISREG(info.st_mode)) Fail(EISDIR, file);
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) TooLarge(file, maxBytes);

    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        // Growing also avoids a zero-length read, which would look like the end. A 100-byte file
        // is read, the buffer grows to 4196, the next read returns 0 and the result is trimmed to
        // 100.
        if (filled == content.size()) {
            // The file may have grown since fstat: read on, within the limit.
            if (content.size() > maxBytes) TooLarge(file, maxBytes);
            content.resize(content.size() + 4096);
        }
        const ssize_t step = ::read(fd.Get(), content.data() + filled, content.size() - filled);
        if (step < 0) {
            if (errno == EINTR) continue;
            Fail(errno, file);
        }
        if (step == 0) break;
        filled += static_cast<std::size_t>(step);
    }
    content.resize(filled);
    // Catches growth within the last block: with a limit of 10, a file growing from 10 to 13 bytes
    // passes the check in the loop but not this one.
    if (content.size() > maxBytes) TooLarge(file, maxBytes);
    return content;
}

bool DurableFile::Remove(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    Fail(errno, file);
}

void DurableFile::SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, meaning the working directory.
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    FileDescriptor fd(OpenRetrying(name.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.Get() < 0) Fail(errno, name);
    // EINVAL means the file system cannot sync a folder, which is tolerated.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) Fail(errno, name);
}

}  // namespace Tovrelune::Foundations::Save
