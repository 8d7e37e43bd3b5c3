// What became of a headless tap on a widget.
#pragma once

namespace Engine {

enum class TapResult {
    Tapped = 0,
    NotFound = 1,  // no object by that name or path
    Hidden = 2,    // the object is inactive
    Covered = 3,   // a press at its centre would land on something else
};

}  // namespace Engine
