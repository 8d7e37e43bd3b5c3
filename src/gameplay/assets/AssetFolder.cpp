// Reading one asset file from the asset source, every problem in the asset report's words.
#include "gameplay/assets/AssetFolder.h"

#include "gameplay/assets/AssetReport.h"

namespace Tovrelune::Gameplay {

namespace {

// Asset files are a few kilobytes; anything this large is damage and is not read.
constexpr std::uint64_t MaxAssetBytes = 4u << 20;

}  // namespace

Engine::AssetSource AssetFolder::Source() { return Engine::AssetSource::Current(); }

std::filesystem::path AssetFolder::Path() { return Source().FolderPath(); }

void AssetFolder::Set(std::filesystem::path folder) {
    if (folder.empty()) {
        Engine::AssetSource::SetCurrent(std::nullopt);
    } else {
        Engine::AssetSource::SetCurrent(Engine::AssetSource::Folder(std::move(folder)));
    }
}

std::optional<std::string> AssetFolder::ReadText(const Engine::AssetSource& source, const std::string& file,
                                                 AssetReport& report) {
    using Problem = Engine::AssetSource::Problem;
    Problem problem = Problem::None;
    std::string detail;
    std::optional<std::string> text = source.ReadText(file, MaxAssetBytes, problem, detail);
    switch (problem) {
        case Problem::None: break;
        case Problem::Missing:
            report.Add({AssetIssue::Level::Error, file, "", "", "fichier absent de " + source.Where()});
            break;
        case Problem::TooLarge:
            report.Add({AssetIssue::Level::Error, file, "", "", "fichier trop gros pour un asset"});
            break;
        case Problem::Unreadable:
            report.Add({AssetIssue::Level::Error, file, "", "", "lecture impossible : " + detail});
            break;
    }
    return text;
}

}  // namespace Tovrelune::Gameplay
