// File operations that survive a crash or a power cut: data reaches the disk before a name points at it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Core::Save {

// Every operation throws on failure: std::system_error for the system's refusals, std::runtime_error for a
// file over the size limit; what() names the file and the cause.
class DurableFile {
public:
    // Creates or truncates `file`, writes all of `bytes` and flushes them to the disk before returning.
    static void Write(const std::filesystem::path& file, std::string_view bytes);

    // Puts `replacement` in place of `target` and keeps the replaced file as `backup` (an older backup is
    // overwritten); `replacement` is gone afterwards. `target` names a complete file at every instant: the
    // backup is made as a second name of the current file, then the replacement is renamed over it.
    // Without a current `target`, the replacement simply takes its name. The folder is synced at the end.
    static void ReplaceKeepingBackup(const std::filesystem::path& replacement, const std::filesystem::path& target,
                                     const std::filesystem::path& backup);

    // The whole content, or nullopt when the file does not exist. A file larger than maxBytes is refused.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file, std::size_t maxBytes);

    // Deletes the file; false when there was none.
    static bool Remove(const std::filesystem::path& file);

    // Makes the folder's entries (creations, renames, deletions) durable.
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace Tovrelune::Core::Save
