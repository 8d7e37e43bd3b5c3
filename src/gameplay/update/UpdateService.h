// The self-update, once per launch and on Android only: reads the installed build, fetches the
// version manifest from the publisher's web folder with a short timeout and, when the published
// build is newer, offers it; on acceptance downloads the package into the cache folder, checks it
// is this very game signed like the installed one, and hands it to the Android installer. Every
// change of step (and every frame of a download) raises Changed; the update prompt and the title
// screen watch it. A missed update never blocks the game: any trouble during the check ends it
// quietly, and nothing is logged.
#pragma once

#include "foundations/update/PublishedVersion.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/IJavaBridge.h"
#include "engine/routines/RoutineHandle.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Gameplay {

class UpdateService : public Engine::Component {
public:
    enum class Step : std::int32_t {
        Checking = 0,   // the manifest check has not finished
        Settled = 1,    // nothing to do (not Android, switched off, nothing newer, check failed, declined)
        Available = 2,  // a newer build is published; waiting for the player
        Downloading = 3,
        Installing = 4,  // downloaded and handed to the installer
        Failed = 5,      // the download or the hand-over failed; Trouble says why
    };

    static constexpr std::string_view DownloadFailedText = "Le téléchargement n’a pas abouti.";
    // The largest package the game accepts when the manifest announces no size (or a larger one):
    // well above any build of this game, far below what would fill a phone.
    static constexpr std::int64_t MaxPackageBytes = std::int64_t{512} * 1024 * 1024;

    // Editor-set.
    // The publisher's web folder, ending with a slash: "version.json" and the package are appended to it.
    std::string baseUrl;
    std::int32_t timeoutSeconds = 3;  // limit of the manifest request, 1..10 (clamped)
    bool enabledOnDevice = true;      // off: the game never looks for an update
    // A download that receives no byte for this long fails, so a server that stops sending never
    // holds the player on the progress face; 1..600 s (clamped).
    std::int32_t stallSeconds = 30;
    // The phone's bridge, to read the installed build and hand a package to the installer; null
    // off the phone.
    Engine::IJavaBridge* java = nullptr;

    Engine::Event<> Changed{_changed};

    Step Current() const noexcept { return _step; }
    const std::optional<Foundations::Update::PublishedVersion>& Published() const noexcept { return _published; }
    std::int32_t InstalledBuild() const noexcept { return _installedBuild; }
    const std::optional<std::string>& Trouble() const noexcept { return _trouble; }
    float Progress() const noexcept { return _progress; }
    std::int64_t Downloaded() const noexcept { return _downloaded; }
    bool IsChecking() const noexcept { return _step == Step::Checking; }
    // Available, Downloading, Installing or Failed: something the player should see.
    bool NeedsAttention() const noexcept;

    // Starts the download when the step is Available; otherwise nothing.
    void Accept();
    // Settled, in any step (postponing an offer, dismissing a failure). A download still running
    // is aborted and its partial file deleted.
    void Decline();

    void Start() override;

    // How many bytes the download of `published` may bring: its announced size when it has one,
    // never more than MaxPackageBytes. A package past it is stopped and the download fails.
    static std::int64_t PackageLimit(const Foundations::Update::PublishedVersion& published) noexcept;
    // stallSeconds as the download uses it.
    std::chrono::milliseconds StallLimit() const noexcept;

private:
    Engine::Routine Check();
    Engine::Routine Download();
    void SetStep(Step step);
    void Fail(std::string trouble);

    Step _step = Step::Checking;
    std::optional<Foundations::Update::PublishedVersion> _published;
    std::int32_t _installedBuild = 0;
    std::optional<std::string> _trouble;
    float _progress = 0.0f;
    std::int64_t _downloaded = 0;
    Engine::RoutineHandle _download;

    Engine::Signal<> _changed;
};

}  // namespace Tovrelune::Gameplay
