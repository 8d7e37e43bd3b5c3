// A stretch of text in one style: what the rich-text parser produces and the layout consumes.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace Engine {

struct TextRun {
    std::string text;                // UTF-8
    std::optional<float> size;       // from a <size=N> tag; the widget's font size otherwise
    std::optional<glm::vec4> color;  // from a <color=#...> tag; the widget's colour otherwise

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace Engine
