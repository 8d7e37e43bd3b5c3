// tovrelune_soundgen: writes every sound of the game's sound bank as <slot>.wav into a folder.
// Run by the build; with the same compiler and maths library the files are the same, byte for byte, on every run.
#include "Mixing.h"
#include "OggFile.h"
#include "SoundRecipes.h"
#include "WavFile.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

using namespace Tovrelune::SoundGen;

// Vorbis quality of the music: about 64 kbit/s for a mono music box, which keeps its tines clear.
constexpr float MusicQuality = 0.3f;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(),
                     folderError.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const SoundRecipe& recipe : SoundRecipes()) {
        const std::string name = std::string(recipe.slot) + (recipe.loops ? ".ogg" : ".wav");
        try {
            const Signal sound = recipe.render();
            std::string error;
            const bool saved = recipe.loops ? OggFile::Save(sound, MusicQuality, folder / name, error)
                                            : WavFile::FromSignal(sound).Save(folder / name, error);
            if (!saved) {
                std::fprintf(stderr, "soundgen: %s\n", error.c_str());
                ++failures;
                continue;
            }
            std::printf("soundgen: %-20s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", name.c_str(), Seconds(sound),
                        20.0 * std::log10(Peak(sound)), 20.0 * std::log10(Rms(sound)));
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "soundgen: %s: %s\n", name.c_str(), failure.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
