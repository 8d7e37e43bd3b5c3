// The JSON text of a save: compact, keys in declaration order, floats in their shortest round-trip form.
#pragma once

#include "foundations/save/SaveData.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tovrelune::Foundations::Save {

class SaveJson {
public:
    // Thrown by Read: the text is not JSON, or a value has the wrong shape. what() names the key path
    // ("creature.statValues[2] : nombre attendu, trouve string").
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Nesting levels a save may have; its records nest four deep, so more is damage, refused whole.
    static constexpr int MaxDepth = 16;

    // Compact JSON; every nested record is an object with its keys in declaration order; floats and
    // doubles in their shortest round-trip text (62.5, 0.1). What JSON cannot hold is written so that a
    // save never fails on it: text that is not valid UTF-8 (never produced by the game's own inputs)
    // with U+FFFD in its place, a number that is not finite as 0.
    static std::string Write(const SaveData& data);

    // A new SaveData with its defaults, overwritten by the keys present. Missing keys keep their
    // default; unknown keys are ignored; a value of the wrong type (null included), an integer out of
    // its range, an enumeration number the game does not know or nesting beyond MaxDepth is refused
    // with FormatError.
    static SaveData Read(std::string_view json);
};

}  // namespace Tovrelune::Foundations::Save
