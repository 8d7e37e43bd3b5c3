// The save file on disk: signed text, durable replacement with a backup, and a loader that falls back.
#include "foundations/save/SaveSystem.h"

#include "foundations/save/DurableFile.h"
#include "foundations/save/SaveJson.h"
#include "foundations/save/SignedSaveText.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace Tovrelune::Foundations::Save {

namespace {

constexpr std::string_view SetAsideMark = ".illisible-";

}  // namespace

SaveSystem::SaveSystem(std::filesystem::path folder, SaveSettings settings)
    : _folder(std::move(folder)), _settings(std::move(settings)) {}

std::filesystem::path SaveSystem::FileIn(std::string_view name) const { return Folder() / std::filesystem::path(name); }

// One file: nullopt when missing, unsigned or unreadable (after logging what the player's support
// would need to know). `damaged` tells a file whose content is bad from one that could not be read
// at this moment (a refused open, a failing disk), which may be sound.
std::optional<SaveData> SaveSystem::LoadOne(std::string_view name, bool& damaged) const {
    damaged = false;
    try {
        const std::optional<std::string> bytes = DurableFile::ReadAll(FileIn(name), MaxFileBytes);
        if (!bytes) return std::nullopt;
        damaged = true;
        const SignedSaveText::Reading reading = SignedSaveText::Read(*bytes, _settings.signatureSalt);
        switch (reading.status) {
            case SignedSaveText::Status::NoSignatureLine: return std::nullopt;
            case SignedSaveText::Status::SignatureMismatch:
                Engine::Log::Warning("[Save] Signature invalide pour " + std::string(name) + ". Fichier ignore.");
                return std::nullopt;
            case SignedSaveText::Status::Signed: break;
        }
        SaveData data = SaveJson::Read(reading.json);
        // The game never writes a save without its creature: such a file is damaged, not a new game.
        if (!data.creature) {
            Engine::Log::Error("[Save] Lecture impossible : " + std::string(name) + " ne contient aucune creature");
            return std::nullopt;
        }
        damaged = false;
        return data;
    } catch (const std::system_error& error) {
        damaged = false;
        Engine::Log::Error(std::string("[Save] Lecture impossible : ") + error.what());
        return std::nullopt;
    } catch (const std::exception& error) {
        damaged = true;  // too large, or its JSON is not a save
        Engine::Log::Error(std::string("[Save] Lecture impossible : ") + error.what());
        return std::nullopt;
    }
}

// Moves an unreadable file to "<name>.illisible-<n>", n one above any set aside before, and keeps
// only the latest SetAsideKept of them. A failure is a warning: the save goes on.
void SaveSystem::SetAside(std::string_view name) const {
    try {
        std::vector<std::pair<long, std::filesystem::path>> kept;
        long highest = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::string file = entry.path().filename().string();
            const std::size_t mark = file.rfind(SetAsideMark);
            if (mark == std::string::npos) continue;
            const std::string_view owner(file.data(), mark);
            if (owner != FileName && owner != BackupFileName) continue;
            const std::string digits = file.substr(mark + SetAsideMark.size());
            if (digits.empty() || digits.size() > 9 ||
                !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) {
                continue;
            }
            const long number = std::stol(digits);
            highest = std::max(highest, number);
            kept.emplace_back(number, entry.path());
        }
        const std::string target = std::string(name) + std::string(SetAsideMark) + std::to_string(highest + 1);
        std::error_code error;
        std::filesystem::rename(FileIn(name), FileIn(target), error);
        if (error) {
            if (error == std::errc::no_such_file_or_directory) return;  // gone since it was read
            Engine::Log::Warning("[Save] Fichier illisible non mis de cote : " + std::string(name) + " (" +
                                 error.message() + ")");
            return;
        }
        Engine::Log::Warning("[Save] Fichier illisible mis de cote : " + target);
        std::sort(kept.begin(), kept.end());
        for (std::size_t i = 0; i + SetAsideKept <= kept.size(); ++i) DurableFile::Remove(kept[i].second);
        DurableFile::SyncFolder(Folder());
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[Save] Fichier illisible non mis de cote : ") + error.what());
    }
}

void SaveSystem::SetFolder(std::filesystem::path folder) {
    _folder = std::move(folder);
    // Another folder's files.
    _restoredFromBackup = false;
    _damage = {};
    _freshStartPending = false;
}
std::filesystem::path SaveSystem::Folder() const {
    if (_folder.empty()) return Engine::Paths::PersistentDataPath();
    return _folder;
}

void SaveSystem::SetSettings(SaveSettings settings) { _settings = std::move(settings); }

void SaveSystem::Save(SaveData& data) {
    const std::filesystem::path temporary = FileIn(TemporaryFileName);
    try {
        data.version = 1;
        const std::string json = SaveJson::Write(data);
        const std::string content = SignedSaveText::Compose(json, _settings.signatureSalt);
        if (content.size() > MaxFileBytes) {
            // Written, it could never be read back: keep the last good save instead.
            throw std::length_error("sauvegarde trop volumineuse (" + std::to_string(content.size()) + " octets)");
        }
        DurableFile::Write(temporary, content);
        // Only now that the new save is on the disk: a failed write moves nothing.
        if (_damage.main) SetAside(FileName);
        if (_damage.backup) SetAside(BackupFileName);
        _damage = {};
        if (_freshStartPending) {
            // The new game takes the main file's name in one step, then the old game's backup goes:
            // at every instant the folder holds the old game or the new one.
            DurableFile::Replace(temporary, FileIn(FileName));
            _freshStartPending = false;
            _restoredFromBackup = false;
            DurableFile::Remove(FileIn(BackupFileName));
            DurableFile::SyncFolder(Folder());
        } else if (_restoredFromBackup) {
            // The main file is the damaged one: it must not become the backup in place of the good copy.
            DurableFile::Replace(temporary, FileIn(FileName));
            _restoredFromBackup = false;
        } else if (const std::string problem =
                       DurableFile::ReplaceKeepingBackup(temporary, FileIn(FileName), FileIn(BackupFileName));
                   !problem.empty()) {
            Engine::Log::Warning("[Save] Sauvegarde de secours non renouvelee : " + problem);
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[Save] Ecriture impossible : ") + error.what());
        try {
            DurableFile::Remove(temporary);
        } catch (const std::exception&) {
            // The next save replaces it anyway.
        }
    }
}

void SaveSystem::SaveAnew(SaveData& data) {
    _freshStartPending = true;
    Save(data);
}

bool SaveSystem::TryLoad(SaveData& data) {
    _restoredFromBackup = false;
    _damage = {};
    bool damaged = false;
    if (std::optional<SaveData> main = LoadOne(FileName, damaged)) {
        data = std::move(*main);
        return true;
    }
    _damage.main = damaged;
    std::optional<SaveData> backup = LoadOne(BackupFileName, damaged);
    _damage.backup = damaged;
    if (backup) {
        Engine::Log::Warning("[Save] Fichier principal illisible, restauration depuis la sauvegarde de secours.");
        _restoredFromBackup = true;
        data = std::move(*backup);
        return true;
    }
    data = SaveData{};
    return false;
}

void SaveSystem::DeleteAll() {
    _restoredFromBackup = false;
    _damage = {};
    _freshStartPending = false;
    try {
        DurableFile::Remove(FileIn(FileName));
        DurableFile::Remove(FileIn(BackupFileName));
        DurableFile::SyncFolder(Folder());
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[Save] Suppression impossible : ") + error.what());
    }
}

}  // namespace Tovrelune::Foundations::Save
