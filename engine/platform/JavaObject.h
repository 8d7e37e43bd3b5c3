// An owned reference to a Java object obtained through the Java bridge. It releases the object
// when it goes (or on Release), so every object a step obtains is released on every path.
#pragma once

#include "engine/platform/JavaObjectId.h"

#include <utility>

namespace Engine {

class IJavaBridge;

class JavaObject {
public:
    JavaObject() = default;
    JavaObject(IJavaBridge& bridge, JavaObjectId id) noexcept : _bridge(&bridge), _id(id) {}
    JavaObject(JavaObject&& other) noexcept
        : _bridge(std::exchange(other._bridge, nullptr)), _id(std::exchange(other._id, JavaObjectId::Null)) {}
    JavaObject& operator=(JavaObject&& other) noexcept {
        if (this != &other) {
            Release();
            _bridge = std::exchange(other._bridge, nullptr);
            _id = std::exchange(other._id, JavaObjectId::Null);
        }
        return *this;
    }
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    ~JavaObject() { Release(); }

    JavaObjectId Id() const noexcept { return _id; }
    bool IsNull() const noexcept { return _id == JavaObjectId::Null; }
    explicit operator bool() const noexcept { return !IsNull(); }
    // Releases the Java reference now.
    void Release() noexcept;

private:
    IJavaBridge* _bridge = nullptr;
    JavaObjectId _id = JavaObjectId::Null;
};

}  // namespace Engine
