// The renderer's linked programs kept between launches, so that a later start links none: each
// program's binary, as the driver hands it out, in a file of the game's cache folder named by the
// driver and the program's sources.
#pragma once

#include <cstdint>
#include <string>

namespace Engine::Sdl {

class GlProgramCache {
public:
    struct Counts {
        int compiled = 0;  // programs built from their sources
        int loaded = 0;    // programs taken from the cache as they were linked before
        int refused = 0;   // entries found but not used: damaged, of another driver, or refused by it
        int stored = 0;    // entries written
    };

    // folder: where the entries live, created when missing; empty keeps nothing (every program is
    // compiled). driver: what the driver calls itself (renderer and version), part of every entry's
    // key, so that an updated driver builds its programs anew. Needs the GL context current; a
    // driver that gives out no binary format keeps nothing either.
    GlProgramCache(std::string folder, std::string driver);

    // The linked program of these two stages: the cached one when an entry of this driver and
    // these very sources is there and the driver takes it back, otherwise compiled (then stored).
    // An entry that cannot be used is logged, ignored and written anew; it never stops a program
    // from being built. 0 with the driver's log when the sources do not compile or link.
    std::uint32_t Program(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
                          std::string* error);

    bool Keeps() const { return !_folder.empty(); }
    const Counts& LastCounts() const { return _counts; }
    // The file an entry of these sources lives in (tests damage it on purpose).
    std::string EntryPath(const std::string& vertexSource, const std::string& fragmentSource) const;

private:
    std::uint64_t KeyOf(const std::string& vertexSource, const std::string& fragmentSource) const;
    std::uint32_t Load(const char* name, std::uint64_t key, std::size_t sourceLength, const std::string& path);
    void Store(std::uint32_t program, std::uint64_t key, std::size_t sourceLength, const std::string& path);

    std::string _folder;
    std::string _driver;
    Counts _counts;
};

}  // namespace Engine::Sdl
