// One message sent by our Java classes back to the game through a channel of the Java bridge:
// a name saying what happened, the number of what it is about (an ad, a request; 0 for none), and
// a text and a number whose meaning the name gives.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

struct JavaMessage {
    std::string name;
    std::int64_t subject = 0;
    std::string text;
    std::int64_t number = 0;
};

}  // namespace Engine
