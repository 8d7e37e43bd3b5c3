// Whether a singleton's object survives scene loads.
#pragma once

namespace Engine {

enum class KeepAcrossLoads { No = 0, Yes = 1 };

}  // namespace Engine
