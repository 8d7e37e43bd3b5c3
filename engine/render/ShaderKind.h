// The handful of ways the renderer knows how to draw a surface. A material names one of them;
// the properties each kind reads are listed in Material.h.
#pragma once

namespace Engine {

enum class ShaderKind {
    Lit = 0,         // lit by the directional light and the three ambient colours
    Unlit = 1,       // its colour (times its texture) as it is
    Sky = 2,         // a six-sided sky
    BlendedSky = 3,  // two six-sided skies mixed by _Blend
    Interface = 4,   // interface graphics: texture × vertex colour
};

}  // namespace Engine
