// Pixel access and PNG output for pictures read back from the screen.
#include "engine/render/interface/PixelImage.h"

#include <stb_image_write.h>

namespace Engine {

// Reads single pixels from the tightly packed RGBA buffer and writes the whole buffer out as a
// PNG; both count rows from the top with four bytes a pixel.
glm::u8vec4 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Widened before multiplying, so a large picture cannot overflow int. At width 4, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

bool PixelImage::SavePng(const std::string& path, std::string* error) const {
    // stb reads height rows of width * 4 bytes without knowing the vector's size, so the two must
    // agree first.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        if (error != nullptr) {
            *error = "l'image est vide ou sa taille ne correspond pas à ses pixels";
        }
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        if (error != nullptr) {
            *error = "impossible d'écrire " + path;
        }
        return false;
    }
    return true;
}

}  // namespace Engine
