// Pictures copied into the interface's shared pages, so that many draw in one batch.
#include "engine/render/interface/SharedPictures.h"

#include <span>
#include <vector>

#include "engine/render/interface/InterfaceBatch.h"
#include "engine/render/DefaultResources.h"
#include "engine/render/Texture.h"

namespace Engine {

void SharedPictures::ForgetReleased() {
    if (Texture::Released() == _texturesReleased) {
        return;
    }
    _texturesReleased = Texture::Released();
    std::erase_if(_shared, [this](const auto& entry) {
        if (!entry.second.source.expired()) return false;
        _batch.Pictures().Release(entry.first);
        return true;
    });
}

const InterfaceAtlas::Block* SharedPictures::BlockFor(const std::shared_ptr<Texture>& picture) {
    constexpr int MostSharedSide = 512;
    if (!picture || picture == DefaultResources::WhiteTexture() || picture->Mipmaps() ||
        picture->Wrap() != TextureWrap::Clamp || picture->Filter() != TextureFilter::Linear ||
        picture->Width() > MostSharedSide || picture->Height() > MostSharedSide) {
        return nullptr;
    }
    InterfaceAtlas& pages = _batch.Pictures();
    SharedPicture& shared = _shared[picture.get()];
    if (shared.source.lock() == picture && shared.revision == picture->Revision()) {
        if (shared.refused && shared.roomMade == pages.RoomMade()) {
            return nullptr;
        }
        if (const InterfaceAtlas::Block* block = pages.Find(picture.get(), shared.revision)) {
            return block;
        }
        // Refused before some room was won back, or forgotten when its page was emptied.
    }
    shared = SharedPicture{picture, picture->Revision(), false, pages.RoomMade()};
    const std::vector<Color32>& pixels = picture->Pixels();
    const InterfaceAtlas::Block* block =
        pages.Place(picture.get(), shared.revision, picture->Width(), picture->Height(),
                    {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)},
                    InterfaceAtlas::Format::Rgba);
    shared.refused = block == nullptr;  // not asked again before the picture changes or room is won back
    return block;
}

}  // namespace Engine
