// Texture upload and lookup for the renderer and the interface batch.
#include "engine/backend/sdl/GlTextureStore.h"

#include <utility>

#include <GLES3/gl3.h>

#include "engine/render/ResourceChecks.h"

namespace Engine::Sdl {

// Owns GL textures behind numbered handles: each creating call makes a GL name and files it under
// an id that counts up from 1, and later calls look that id up again. Sizes and byte counts are
// checked before a texture is created or resized, so a refused call leaves the map as it was.
// Creating or updating a texture leaves it bound to the active texture unit, which callers that
// rely on that binding must allow for. The constructor asks for the driver's size limit and makes
// the one white texel that GlName returns for an unknown handle. Everything here, destruction
// included, needs the GL context to be current.
GlTextureStore::GlTextureStore() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // If the query leaves zero, the default limit from the header stays in force for CheckSize.
    if (maxSize > 0) {
        _maxSize = maxSize;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps. This texture has a single level, so without a
    // plain filter it would be incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _white = name;
}

GlTextureStore::~GlTextureStore() {
    for (const auto& [id, entry] : _textures) {
        glDeleteTextures(1, &entry.name);
    }
    glDeleteTextures(1, &_white);
}

// An empty text from TextureDataProblem means the data is accepted. The reason is moved out only
// when the caller gave somewhere to put it, so error may be null.
bool GlTextureStore::CheckSize(int width, int height, std::size_t bytes, std::size_t bytesPerPixel,
                               std::string* error) const {
    std::string problem = TextureDataProblem(width, height, bytes, bytesPerPixel, _maxSize);
    if (problem.empty()) {
        return true;
    }
    if (error != nullptr) {
        *error = std::move(problem);
    }
    return false;
}

TextureHandle GlTextureStore::UploadRgba(int width, int height, std::span<const std::uint8_t> rgba,
                                         TextureSettings settings, std::string* error) {
    if (!CheckSize(width, height, rgba.size(), 4, error)) {
        return {};
    }
    return CreateRgba(width, height, rgba.data(), settings);
}

TextureHandle GlTextureStore::AllocateRgba(int width, int height, TextureSettings settings, std::string* error) {
    // No pixels to match: only the size is checked.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!CheckSize(width, height, bytes, 4, error)) {
        return {};
    }
    return CreateRgba(width, height, nullptr, settings);
}

// Does no checking itself: both callers have passed CheckSize first. A null rgba reserves storage
// without filling it.
TextureHandle GlTextureStore::CreateRgba(int width, int height, const std::uint8_t* rgba, TextureSettings settings) {
    const std::uint32_t id = _nextId++;
    _textures.emplace(id, Entry{NewRgbaName(width, height, rgba, settings), width, height, settings});
    return TextureHandle{id};
}

// Leaves the new texture bound to the active unit, and GrowRgba depends on that for its copy. The
// caller owns the returned name until it is stored in an entry.
std::uint32_t GlTextureStore::NewRgbaName(int width, int height, const std::uint8_t* rgba, TextureSettings settings) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The smaller levels are read only through a mipmap filter, so the choice is made again once
    // they exist. The magnifying filter has no mipmap variants and follows smooth alone.
    GLint minFilter = settings.smooth ? GL_LINEAR : GL_NEAREST;
    if (settings.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = settings.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, settings.smooth ? GL_LINEAR : GL_NEAREST);
    return name;
}

TextureHandle GlTextureStore::UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage,
                                             std::string* error) {
    if (!CheckSize(width, height, coverage.size(), 1, error)) {
        return {};
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows of single bytes are packed with no padding. At GL's default alignment of 4, a picture 5
    // texels wide would be read with 8 bytes per row, and each row after the first would start 3
    // bytes too late.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const std::uint32_t id = _nextId++;
    _textures.emplace(id, Entry{name, width, height, TextureSettings{}});
    return TextureHandle{id};
}

// The handle, the GL name and the sampling settings all survive the update. On failure the old
// pixels and size remain.
bool GlTextureStore::UpdateRgba(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                                std::string* error) {
    const auto found = _textures.find(texture.id);
    if (found == _textures.end()) {
        if (error != nullptr) {
            *error = "texture inconnue";
        }
        return false;
    }
    if (!CheckSize(width, height, rgba.size(), 4, error)) {
        return false;
    }
    Entry& entry = found->second;
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With the same size the pixels are overwritten in the existing storage. A new size needs new
    // storage, made under the same GL name, and the entry must then record it because the region
    // check and Size read it.
    if (width == entry.width && height == entry.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        entry.width = width;
        entry.height = height;
    }
    // The smaller levels are derived from the full picture and would go on showing the old pixels
    // if they were not made again.
    if (entry.settings.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return true;
}

bool GlTextureStore::UpdateRgbaRegion(TextureHandle texture, int x, int y, int width, int height,
                                      std::span<const std::uint8_t> rgba, std::string* error) {
    const auto found = _textures.find(texture.id);
    const Entry* entry = found == _textures.end() ? nullptr : &found->second;
    // A rectangle may touch the edge but not cross it: in a texture 256 wide, x = 200 with width
    // 56 ends at 256 and passes, while width 57 is refused. The null test comes first so that the
    // entry is read only when it exists.
    if (entry == nullptr || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > entry->width ||
        y + height > entry->height) {
        if (error != nullptr) {
            *error = entry == nullptr ? "texture inconnue" : "rectangle hors de la texture";
        }
        return false;
    }
    // The span must match exactly, not merely be long enough: a 16 by 8 rectangle takes 512 bytes.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        if (error != nullptr) {
            *error = std::to_string(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) +
                     " octets attendus, " + std::to_string(rgba.size()) + " reçus";
        }
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, entry->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (entry->settings.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return true;
}

// GL cannot enlarge a texture and keep its contents, so a taller one is made, the old texels are
// copied in and the entry is switched over. The entry changes only after the copy, so a failure
// leaves the old texture in use.
bool GlTextureStore::GrowRgba(TextureHandle texture, int height, std::string* error) {
    const auto found = _textures.find(texture.id);
    if (found == _textures.end()) {
        if (error != nullptr) {
            *error = "texture inconnue";
        }
        return false;
    }
    Entry& entry = found->second;
    // A height already reached counts as success; the texture is never made shorter.
    if (height <= entry.height) {
        return true;
    }
    const std::size_t bytes = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(height) * 4;
    if (!CheckSize(entry.width, height, bytes, 4, error)) {
        return false;
    }
    const GLuint grown = NewRgbaName(entry.width, height, nullptr, entry.settings);
    // The old texels are copied on the GPU, read through a framebuffer the old texture is bound to.
    GLint readBinding = 0;
    // The caller may be in the middle of a frame with its own framebuffer bound for reading, so
    // that binding is remembered and put back below.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    GLuint reading = 0;
    glGenFramebuffers(1, &reading);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.name, 0);
    const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Writes into the grown texture, which NewRgbaName left bound. Rows keep their texel
        // positions but not their UVs: after growing from 256 to 512 rows, row 128 moves from v =
        // 0.5 to v = 0.25.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, entry.width, entry.height);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    glDeleteFramebuffers(1, &reading);
    if (!complete) {
        glDeleteTextures(1, &grown);
        if (error != nullptr) {
            *error = "texture illisible pour la copie";
        }
        return false;
    }
    // The levels made with the new texture came before the copy, so they are made again from the
    // copied texels.
    if (entry.settings.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Names obtained earlier from GlName stop being valid here; callers must ask again by handle.
    glDeleteTextures(1, &entry.name);
    entry.name = grown;
    entry.height = height;
    return true;
}

// An unknown or already released handle is ignored.
void GlTextureStore::Release(TextureHandle texture) {
    const auto found = _textures.find(texture.id);
    if (found != _textures.end()) {
        glDeleteTextures(1, &found->second.name);
        _textures.erase(found);
    }
}

std::uint32_t GlTextureStore::GlName(TextureHandle texture) const {
    const auto found = _textures.find(texture.id);
    return found == _textures.end() ? _white : found->second.name;
}

glm::ivec2 GlTextureStore::Size(TextureHandle texture) const {
    const auto found = _textures.find(texture.id);
    return found == _textures.end() ? glm::ivec2(0, 0) : glm::ivec2(found->second.width, found->second.height);
}

}  // namespace Engine::Sdl
