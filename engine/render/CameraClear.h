// What a camera draws behind the room: the sky or a plain colour.
#pragma once

namespace Engine {

enum class CameraClear { Skybox = 0, SolidColor = 1 };

}  // namespace Engine
