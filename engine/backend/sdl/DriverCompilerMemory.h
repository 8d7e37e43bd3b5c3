// The GL driver's shader compiler when it runs inside the game: Mesa's CPU rasteriser (llvmpipe)
// compiles every shader variant with LLVM, and the pages of LLVM's code that those compiles ran
// stay mapped, tens of megabytes, though a settled game compiles nothing.
#pragma once

#include <cstddef>

namespace Engine::Sdl {

class DriverCompilerMemory {
public:
    DriverCompilerMemory() = delete;

    // Unmaps the resident pages of the compiler's code. That code is read from its library file
    // and never written, so nothing is lost: a later compile maps back, from the page cache, the
    // pages it runs. A mapping holding any page of its own (written) is left alone. Allocates
    // nothing; returns the bytes let go (0 where no such compiler is loaded, as on phones). Call it
    // once the GL context is made: a process found without the compiler is not searched again.
    static std::size_t ReleaseResidentCode() noexcept;
};

}  // namespace Engine::Sdl
