// An RGBA8 picture held in memory, top row first: frames read back from the screen, reference images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

namespace Engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // The pixel at (x, y) from the top-left corner; (0, 0, 0, 0) outside the picture.
    glm::u8vec4 At(int x, int y) const;
    // Writes a PNG; false with a reason when the picture is empty or the file cannot be written.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace Engine
