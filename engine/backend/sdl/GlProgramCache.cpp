// Program binaries on disk: read back only after every field of the entry checks out (its key, its
// driver, its length, its checksum), and then only if the driver links it again.
#include "engine/backend/sdl/GlProgramCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <GLES3/gl3.h>
#include <unistd.h>

#include "engine/platform/BackendLog.h"
#include "engine/backend/sdl/GlShader.h"

namespace Engine::Sdl {

namespace {

// Turns two shader sources into a linked program, trying the disk first and the compiler second. A
// hash of the driver's name and both sources gives the entry's file name; Load parses and checks
// that file, and a miss or a refusal falls through to CompileGlProgram, whose result Store writes
// back under the same path. An empty _folder is the one switch for all of this: the constructor
// clears it when caching cannot work, and Program then just compiles. Writer and Reader must
// follow the same field order, since entries carry no field tags.
constexpr char Magic[4] = {'T', 'V', 'L', 'P'};
// Load accepts this number alone, so raising it after a change of layout gets older entries
// refused and rewritten.
constexpr std::uint32_t EntryVersion = 1;
// Applied on both sides: Store skips a larger binary, and Load refuses a larger stated length.
constexpr std::uint32_t LargestBinary = 16u * 1024u * 1024u;  // bytes; a program is far smaller

// FNV-1a: stable from build to build and machine to machine, unlike std::hash.
std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Appends to an entry sized beforehand.
struct Writer {
    std::vector<char>& data;
    std::size_t at = 0;

    // There is no bounds check here: the vector must already have room for the sum of the fields
    // put.
    void PutBytes(const void* bytes, std::size_t size) {
        std::memcpy(data.data() + at, bytes, size);
        at += size;
    }
    template <typename T>
    void Put(T value) {
        PutBytes(&value, sizeof(T));
    }
};

// Reads the entry front to back; every read fails once anything is short.
struct Reader {
    const std::vector<char>& data;
    std::size_t at = 0;
    bool ok = true;

    template <typename T>
    T Get() {
        T value{};
        // The subtraction cannot wrap, because at moves forward only after this same check has
        // passed.
        if (!ok || data.size() - at < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, data.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    // The pointer looks into data without copying, so it lasts as long as the vector does.
    const char* Take(std::size_t size) {
        if (!ok || data.size() - at < size) {
            ok = false;
            return nullptr;
        }
        const char* start = data.data() + at;
        at += size;
        return start;
    }
};

GLint BinaryFormatCount() {
    // Stays 0 if the query fails, which the constructor treats as a driver without formats.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats;
}

}  // namespace

GlProgramCache::GlProgramCache(std::string folder, std::string driver)
    : _folder(std::move(folder)), _driver(std::move(driver)) {
    if (_folder.empty()) {
        return;
    }
    if (BinaryFormatCount() <= 0) {
        BackendLog(BackendLogLevel::Info,
                   "[GlRenderer] Le pilote ne donne pas ses programmes liés : chaque démarrage les compile.");
        // From here on Keeps() is false, so no entry is looked for or written.
        _folder.clear();
        return;
    }
    std::error_code failed;
    std::filesystem::create_directories(_folder, failed);
    if (failed) {
        BackendLog(BackendLogLevel::Warning,
                   "[GlRenderer] Dossier des programmes « " + _folder + " » indisponible : " + failed.message());
        _folder.clear();
    }
}

std::uint64_t GlProgramCache::KeyOf(const std::string& vertexSource, const std::string& fragmentSource) const {
    // Hashed between the parts so that moving text across a boundary changes the key: without it,
    // "ab" then "c" would give the same bytes as "a" then "bc".
    const char separator = '\0';
    std::uint64_t key = Fnv(_driver.data(), _driver.size());
    key = Fnv(&separator, 1, key);
    key = Fnv(vertexSource.data(), vertexSource.size(), key);
    key = Fnv(&separator, 1, key);
    return Fnv(fragmentSource.data(), fragmentSource.size(), key);
}

std::string GlProgramCache::EntryPath(const std::string& vertexSource, const std::string& fragmentSource) const {
    // Sixteen hex digits, ".prog" and the closing zero take 22 of these 32 bytes.
    char name[32];
    std::snprintf(name, sizeof(name), "%016llx.prog",
                  static_cast<unsigned long long>(KeyOf(vertexSource, fragmentSource)));
    return _folder + "/" + name;
}

std::uint32_t GlProgramCache::Program(const char* name, const std::string& vertexSource,
                                      const std::string& fragmentSource, std::string* error) {
    std::string path;
    const std::uint64_t key = KeyOf(vertexSource, fragmentSource);
    // Kept in the entry beside the key, as a second check should two different pairs of sources
    // share a hash.
    const std::size_t sourceLength = vertexSource.size() + fragmentSource.size();
    if (Keeps()) {
        path = EntryPath(vertexSource, fragmentSource);
        if (const std::uint32_t program = Load(name, key, sourceLength, path); program != 0) {
            ++_counts.loaded;
            return program;
        }
    }
    // Reached after a miss, a refused entry or with caching off. The last argument is true exactly
    // when Store will ask for the binary afterwards.
    const std::uint32_t program = CompileGlProgram(name, vertexSource.c_str(), fragmentSource.c_str(), error, Keeps());
    if (program == 0) {
        return 0;
    }
    ++_counts.compiled;
    if (Keeps()) {
        Store(program, key, sourceLength, path);
    }
    return program;
}

std::uint32_t GlProgramCache::Load(const char* name, std::uint64_t key, std::size_t sourceLength,
                                   const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return 0;  // not built yet: the usual first start
    }
    const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Reader in{data};
    const char* magic = in.Take(sizeof(Magic));
    const auto version = in.Get<std::uint32_t>();
    const auto storedKey = in.Get<std::uint64_t>();
    const auto storedSources = in.Get<std::uint64_t>();
    const auto driverLength = in.Get<std::uint32_t>();
    // An oversized length asks for one byte more than the whole file holds, so Take fails and ok
    // turns false: in a 200-byte file it asks for 201.
    const char* driver = in.Take(driverLength <= 4096 ? driverLength : data.size() + 1);
    const auto format = in.Get<std::uint32_t>();
    const auto length = in.Get<std::uint32_t>();
    const auto checksum = in.Get<std::uint64_t>();
    const char* binary = in.Take(length <= LargestBinary ? length : data.size() + 1);
    std::string why;
    // This test comes first because magic, driver and binary may be null once ok is false. Bytes
    // left over after the binary also count as damage.
    if (!in.ok || in.at != data.size() || std::memcmp(magic, Magic, sizeof(Magic)) != 0 || version != EntryVersion) {
        why = "entrée abîmée";
    } else if (storedKey != key || storedSources != sourceLength || std::string_view(driver, driverLength) != _driver) {
        // Comparing the driver's full text catches what the hash in the file name could miss.
        why = "entrée d'un autre pilote ou d'autres sources";
    } else if (Fnv(binary, length) != checksum) {
        why = "somme de contrôle fausse";
    }
    GLuint program = 0;
    if (why.empty()) {
        program = glCreateProgram();
        glProgramBinary(program, format, binary, static_cast<GLsizei>(length));
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
            why = "refusée par le pilote";
        }
    }
    while (glGetError() != GL_NO_ERROR) {
        // a format the driver does not know is an error of the call, not of the frame that follows
    }
    // A refused entry returns 0 like a missing one, so Program compiles and Store replaces the
    // file; the same request then counts in both refused and compiled.
    if (program == 0) {
        ++_counts.refused;
        BackendLog(BackendLogLevel::Warning, std::string("[GlRenderer] Programme « ") + name +
                                                 " » en cache inutilisable (" + why + ") : recompilé.");
    }
    return program;
}

void GlProgramCache::Store(std::uint32_t program, std::uint64_t key, std::size_t sourceLength,
                           const std::string& path) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > LargestBinary) {
        return;
    }
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) {
        return;
    }
    // The driver may write fewer bytes than it announced; the stored length and checksum must
    // cover just those.
    binary.resize(static_cast<std::size_t>(written));
    // The terms follow the order of the puts below. With a 30-byte driver name and a 1000-byte
    // binary: 28 + 30 + 16 + 1000 = 1074 bytes.
    std::vector<char> out(sizeof(Magic) + 4 + 8 + 8 + 4 + _driver.size() + 4 + 4 + 8 + binary.size());
    Writer to{out};
    to.PutBytes(Magic, sizeof(Magic));
    to.Put(EntryVersion);
    to.Put(key);
    to.Put(static_cast<std::uint64_t>(sourceLength));
    to.Put(static_cast<std::uint32_t>(_driver.size()));
    to.PutBytes(_driver.data(), _driver.size());
    to.Put(static_cast<std::uint32_t>(format));
    to.Put(static_cast<std::uint32_t>(binary.size()));
    to.Put(Fnv(binary.data(), binary.size()));
    to.PutBytes(binary.data(), binary.size());
    // Written beside and renamed over: a game killed mid-write, or another process of the game
    // writing the same entry, never leaves half an entry under the real name.
    const std::string partial = path + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file.flush()) {
            file.close();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return;
        }
    }
    std::error_code failed;
    // Both names are in the same folder, so this replaces an existing entry in one step. If it
    // fails, the program in hand still works and the next start compiles again.
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        std::filesystem::remove(partial, failed);
        return;
    }
    ++_counts.stored;
}

}  // namespace Engine::Sdl
