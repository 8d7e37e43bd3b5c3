// The Java bridge's name for one Java reference; 0 is the null reference.
#pragma once

#include <cstdint>

namespace Engine {

enum class JavaObjectId : std::uint64_t { Null = 0 };

}  // namespace Engine
