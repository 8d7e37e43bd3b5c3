// What the pointer did: went down, moved, or came up.
#pragma once

namespace Engine {

enum class PointerEventKind { Down = 0, Move = 1, Up = 2 };

}  // namespace Engine
