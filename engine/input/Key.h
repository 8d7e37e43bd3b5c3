// The editing keys a text field listens to.
#pragma once

namespace Engine {

enum class Key { Backspace = 0, Enter = 1, Escape = 2 };

}  // namespace Engine
