// The save file's text layout: a signature line over the JSON, one line feed, then the JSON itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tovrelune::Foundations::Save {

class SignedSaveText {
public:
    // Written at the start of every file; readers skip it when present.
    static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Base64 of a SHA-256 digest, with padding.
    static constexpr std::size_t SignatureLength = 44;

    enum class Status : int {
        Signed = 0,             // the signature matches the JSON exactly as stored
        NoSignatureLine = 1,    // no line feed, or the line feed comes first (an empty file too)
        SignatureMismatch = 2,  // the JSON was changed, damaged or signed under another salt
    };

    struct Reading {
        Status status = Status::NoSignatureLine;
        std::string_view json;  // points into the text given to Read; set only when Signed
    };

    // Standard Base64 (with padding) of SHA-256 over the JSON's bytes followed by the salt's bytes.
    static std::string Signature(std::string_view json, std::string_view salt);

    // The whole file: byte-order mark, signature, line feed, JSON (no trailing line break).
    static std::string Compose(std::string_view json, std::string_view salt);

    // Splits a file's bytes at the first line feed and checks the signature character for character.
    // The stored JSON is never re-serialised, so any writer may have produced it.
    static Reading Read(std::string_view fileBytes, std::string_view salt);
};

}  // namespace Tovrelune::Foundations::Save
