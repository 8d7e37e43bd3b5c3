// The textures on the GPU, by handle: colour pictures (RGBA8) and glyph coverage (one channel).
// A missing or released handle samples as opaque white, so an untextured draw needs no branch.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/backend/sdl/BackendHandle.h"
#include "engine/render/TextureSettings.h"

namespace Engine::Sdl {

class GlTextureStore {
public:
    GlTextureStore();  // needs a current GL context
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // rgba: width * height * 4 bytes, top row first (UV (0, 0) is the top-left corner).
    // An empty handle with a reason when the size or the data is wrong.
    TextureHandle UploadRgba(int width, int height, std::span<const std::uint8_t> rgba, TextureSettings settings,
                             std::string* error);
    // A colour texture whose texels are left as the driver gives them, for one whose every texel is
    // written (UpdateRgbaRegion) before it is read: a large one costs nothing to fill at start-up.
    TextureHandle AllocateRgba(int width, int height, TextureSettings settings, std::string* error);
    // coverage: width * height bytes, top row first; sampled as the red channel.
    TextureHandle UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage, std::string* error);
    // Replaces a colour texture's pixels (same or new size); false with a reason on bad data.
    bool UpdateRgba(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                    std::string* error);
    // Replaces a rectangle of a colour texture (rgba: width * height * 4 bytes, top row first); false
    // with a reason when it does not lie within the texture or the data is wrong.
    bool UpdateRgbaRegion(TextureHandle texture, int x, int y, int width, int height,
                          std::span<const std::uint8_t> rgba, std::string* error);
    // Makes a colour texture taller, keeping its texels (the new rows are left as the driver gives
    // them) and its handle; its GL name changes. False with a reason when it cannot.
    bool GrowRgba(TextureHandle texture, int height, std::string* error);
    void Release(TextureHandle texture);

    std::uint32_t GlName(TextureHandle texture) const;
    glm::ivec2 Size(TextureHandle texture) const;  // (0, 0) for none
    std::size_t Count() const { return _textures.size(); }
    int MaxSize() const { return _maxSize; }  // the driver's largest texture side

private:
    TextureHandle CreateRgba(int width, int height, const std::uint8_t* rgba, TextureSettings settings);
    // A new GL colour texture bound to the active unit, sampled as `settings` say.
    static std::uint32_t NewRgbaName(int width, int height, const std::uint8_t* rgba, TextureSettings settings);
    struct Entry {
        std::uint32_t name = 0;
        int width = 0;
        int height = 0;
        TextureSettings settings;  // as made
    };

    bool CheckSize(int width, int height, std::size_t bytes, std::size_t bytesPerPixel, std::string* error) const;

    std::unordered_map<std::uint32_t, Entry> _textures;
    std::uint32_t _nextId = 1;
    std::uint32_t _white = 0;
    int _maxSize = 2048;
};

}  // namespace Engine::Sdl
