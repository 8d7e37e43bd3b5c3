// The shared flag that weak references read to learn whether their target still lives.
#pragma once

namespace Engine {

struct LifeAnchor {
    bool alive = true;
};

}  // namespace Engine
