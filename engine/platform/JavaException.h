// A Java exception that surfaced through the Java bridge, carrying the Java message.
#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
