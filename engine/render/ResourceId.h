// A number that names one mesh or picture of the engine for the whole run: never given twice, not
// even to an object built where a destroyed one lay, and given anew when an object is copied or
// assigned over (it is another picture then). Render devices' caches key by it, so a freed address
// coming back as a new mesh can never be taken for the old one.
#pragma once

#include <cstdint>

namespace Engine {

class ResourceId {
public:
    ResourceId() noexcept : _value(Next()) {}
    ResourceId(const ResourceId&) noexcept : _value(Next()) {}
    ResourceId(ResourceId&&) noexcept : _value(Next()) {}
    ResourceId& operator=(const ResourceId&) noexcept {
        _value = Next();
        return *this;
    }
    ResourceId& operator=(ResourceId&&) noexcept {
        _value = Next();
        return *this;
    }
    ~ResourceId() = default;

    std::uint64_t Value() const noexcept { return _value; }

private:
    static std::uint64_t Next() noexcept;
    std::uint64_t _value;
};

}  // namespace Engine
