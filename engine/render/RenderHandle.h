// A typed name for something a render device keeps for the engine (a mesh, a texture, a program, a
// render target): a small number the device hands out and never hands out again for another one,
// so a name kept after its resource was released names nothing rather than whatever came next.
// 0 names nothing.
#pragma once

#include <cstdint>

namespace Engine {

template <typename Tag>
struct RenderHandle {
    std::uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(RenderHandle, RenderHandle) = default;
};

using MeshHandle = RenderHandle<struct MeshTag>;
using TextureHandle = RenderHandle<struct TextureTag>;
using ProgramHandle = RenderHandle<struct ProgramTag>;
using RenderTargetHandle = RenderHandle<struct RenderTargetTag>;

}  // namespace Engine
