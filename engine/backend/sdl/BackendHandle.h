// A typed name for something the backend keeps on the GPU or on the sound device; 0 names nothing.
#pragma once

#include <cstdint>

namespace Engine::Sdl {

template <typename Tag>
struct BackendHandle {
    std::uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(BackendHandle, BackendHandle) = default;
};

using MeshHandle = BackendHandle<struct MeshTag>;
using TextureHandle = BackendHandle<struct TextureTag>;
using SoundBufferHandle = BackendHandle<struct SoundBufferTag>;
using SoundSourceHandle = BackendHandle<struct SoundSourceTag>;

}  // namespace Engine::Sdl
