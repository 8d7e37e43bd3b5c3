// A typed name for something the backend keeps on the GPU or on the sound device; 0 names nothing.
// Meshes and textures are named as every render device names them (see engine/render/RenderHandle.h).
#pragma once

#include "engine/render/RenderHandle.h"

namespace Engine::Sdl {

template <typename Tag>
using BackendHandle = RenderHandle<Tag>;

using MeshHandle = Engine::MeshHandle;
using TextureHandle = Engine::TextureHandle;
using SoundBufferHandle = BackendHandle<struct SoundBufferTag>;
using SoundSourceHandle = BackendHandle<struct SoundSourceTag>;

}  // namespace Engine::Sdl
