// Finds the compiler's code in /proc/self/maps and its resident pages in /proc/self/pagemap, with
// fixed buffers (the call may come in a frame that must not allocate), and hands them back with
// madvise.
#include "engine/backend/sdl/DriverCompilerMemory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Engine::Sdl {

namespace {

#if defined(__linux__)

struct Code {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::size_t residentKb = 0;
    std::size_t ownKb = 0;  // pages written since the mapping was made: the process's own copies
};

// Calls `line` for each line of a /proc file; a line longer than the buffer is skipped.
template <typename OnLine>
void ForEachLine(const char* path, OnLine line) noexcept {
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return;
    std::array<char, 16384> buffer{};
    std::size_t held = 0;
    for (;;) {
        const ssize_t got = ::read(file, buffer.data() + held, buffer.size() - held);
        if (got <= 0) break;
        held += static_cast<std::size_t>(got);
        std::size_t begin = 0;
        for (std::size_t i = 0; i < held; ++i) {
            if (buffer[i] == '\n') {
                line(std::string_view(buffer.data() + begin, i - begin));
                begin = i + 1;
            }
        }
        held -= begin;
        std::memmove(buffer.data(), buffer.data() + begin, held);
        if (held == buffer.size()) held = 0;
    }
    ::close(file);
}

// A line of /proc/self/maps, "start-end perms offset device inode   path": LLVM's library mapped
// readable and executable, not writable, is the compiler's code.
bool ParseCompilerCode(std::string_view line, Code& code) {
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    if (dash == std::string_view::npos || space == std::string_view::npos || dash > space) return false;
    if (line.substr(space + 1, 4) != "r-xp") return false;
    const std::size_t path = line.find('/');
    if (path == std::string_view::npos || line.find("/libLLVM", path) == std::string_view::npos) return false;
    code = {};
    code.start = static_cast<std::uintptr_t>(std::strtoull(line.data(), nullptr, 16));
    code.end = static_cast<std::uintptr_t>(std::strtoull(line.data() + dash + 1, nullptr, 16));
    return code.end > code.start;
}

// Reads the page map of a range: its pages present in this process, and whether any of them is
// the process's own (a written copy rather than the file's page).
void CountPages(Code& code) noexcept {
    const int file = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        code.ownKb = 1;  // unknown: left alone
        return;
    }
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::uint64_t Present = 1ull << 63;
    constexpr std::uint64_t FilePage = 1ull << 61;
    std::array<std::uint64_t, 2048> entries{};
    for (std::uintptr_t first = code.start / page; first < code.end / page;) {
        const std::uintptr_t wanted = std::min<std::uintptr_t>(entries.size(), code.end / page - first);
        const ssize_t got = ::pread(file, entries.data(), wanted * sizeof(std::uint64_t),
                                    static_cast<off_t>(first * sizeof(std::uint64_t)));
        if (got <= 0) {
            code.ownKb = 1;
            break;
        }
        const std::size_t read = static_cast<std::size_t>(got) / sizeof(std::uint64_t);
        for (std::size_t i = 0; i < read; ++i) {
            if ((entries[i] & Present) == 0) continue;
            code.residentKb += page / 1024;
            if ((entries[i] & FilePage) == 0) code.ownKb += page / 1024;
        }
        first += read;
    }
    ::close(file);
}

// Whether the process holds such a compiler: the driver is loaded with the GL context and stays,
// so the answer, once found, holds (and spares reading the page map where there is none).
std::atomic<int> compilerLoaded{-1};

#endif

}  // namespace

std::size_t DriverCompilerMemory::ReleaseResidentCode() noexcept {
#if defined(__linux__)
    if (compilerLoaded.load() == 0) return 0;
    std::array<Code, 8> codes{};
    std::size_t count = 0;
    ForEachLine("/proc/self/maps", [&](std::string_view line) {
        if (count < codes.size() && ParseCompilerCode(line, codes[count])) ++count;
    });
    compilerLoaded = count > 0 ? 1 : 0;
    for (std::size_t i = 0; i < count; ++i) {
        CountPages(codes[i]);
    }
    std::size_t released = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Code& code = codes[i];
        if (code.ownKb != 0 || code.residentKb == 0) continue;
        if (::madvise(reinterpret_cast<void*>(code.start), code.end - code.start, MADV_DONTNEED) == 0) {
            released += code.residentKb * 1024;
        }
    }
    return released;
#else
    return 0;
#endif
}

}  // namespace Engine::Sdl
