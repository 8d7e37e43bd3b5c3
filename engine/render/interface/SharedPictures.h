// The pictures the canvases draw from the interface's shared pages: each copied there on first use
// and again when it changes, and let go from the pages once the picture itself is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/interface/InterfaceAtlas.h"

namespace Engine {
class Texture;
}  // namespace Engine

namespace Engine {

class InterfaceBatch;

class SharedPictures {
public:
    explicit SharedPictures(InterfaceBatch& batch) : _batch(batch) {}

    // Frees the pages' room held by pictures released since the last call.
    void ForgetReleased();
    // The picture's place in the shared pages; null for one kept in a texture of its own (repeated,
    // mipmapped, sharp or large) or for which the pages have no room.
    const InterfaceAtlas::Block* BlockFor(const std::shared_ptr<Texture>& picture);

private:
    struct SharedPicture {
        std::weak_ptr<Texture> source;
        std::uint64_t revision = 0;
        bool refused = false;  // the pages had no room for it
        int roomMade = 0;      // the pages' RoomMade() then
    };

    InterfaceBatch& _batch;  // whose Pictures() are the pages
    std::unordered_map<const Texture*, SharedPicture> _shared;
    std::uint64_t _texturesReleased = 0;  // Texture::Released() when _shared was last looked through
};

}  // namespace Engine
