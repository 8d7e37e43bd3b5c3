// Reads /proc/self/maps and smaps with a fixed buffer (the call may come in a frame that must not
// allocate) and hands the compiler's code pages back with madvise.
#include "engine/backend/sdl/DriverCompilerMemory.h"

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
    std::size_t ownKb = 0;  // pages written since the mapping was made (anonymous or dirty)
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

// A mapping's line: "start-end perms offset device inode   path" (its fields start upper-case).
bool IsMappingLine(std::string_view line) {
    return !line.empty() && ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f'));
}

// LLVM's library mapped readable and executable, not writable: the compiler's code.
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

std::size_t FieldKb(std::string_view line, std::string_view name) {
    if (line.substr(0, name.size()) != name) return 0;
    return static_cast<std::size_t>(std::strtoull(line.data() + name.size(), nullptr, 10));
}

// Whether the process holds such a compiler: the driver is loaded with the GL context and stays,
// so the answer, once found, holds (and spares the costly smaps read where there is none).
std::atomic<int> compilerLoaded{-1};

#endif

}  // namespace

std::size_t DriverCompilerMemory::ReleaseResidentCode() noexcept {
#if defined(__linux__)
    if (compilerLoaded.load() == 0) return 0;
    bool found = false;
    ForEachLine("/proc/self/maps", [&](std::string_view line) {
        Code code;
        found = found || ParseCompilerCode(line, code);
    });
    if (!found) {
        compilerLoaded = 0;
        return 0;
    }
    compilerLoaded = 1;

    std::array<Code, 8> codes{};
    std::size_t count = 0;
    Code current;
    bool inCode = false;
    const auto finish = [&] {
        if (inCode && count < codes.size()) codes[count++] = current;
        inCode = false;
    };
    ForEachLine("/proc/self/smaps", [&](std::string_view line) {
        if (IsMappingLine(line)) {
            finish();
            inCode = ParseCompilerCode(line, current);
        } else if (inCode) {
            current.residentKb += FieldKb(line, "Rss:");
            current.ownKb += FieldKb(line, "Anonymous:") + FieldKb(line, "Private_Dirty:");
        }
    });
    finish();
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
