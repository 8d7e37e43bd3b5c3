// The update check, the download and the hand-over.
#include "gameplay/update/UpdateService.h"

#include "foundations/update/AndroidInstaller.h"
#include "foundations/update/AndroidPackages.h"

#include "engine/net/WebRequest.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/routines/Waits.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace Tovrelune::Gameplay {

using Foundations::Update::AndroidInstaller;
using Foundations::Update::AndroidPackages;
using Foundations::Update::PublishedVersion;

bool UpdateService::NeedsAttention() const noexcept {
    return _step == Step::Available || _step == Step::Downloading || _step == Step::Installing || _step == Step::Failed;
}

void UpdateService::SetStep(Step step) {
    _step = step;
    _changed.Raise();
}

void UpdateService::Fail(std::string trouble) {
    _trouble = std::move(trouble);
    SetStep(Step::Failed);
}

std::int64_t UpdateService::PackageLimit(const PublishedVersion& published) noexcept {
    return published.size > 0 ? std::min(published.size, MaxPackageBytes) : MaxPackageBytes;
}

std::chrono::milliseconds UpdateService::StallLimit() const noexcept {
    return std::chrono::seconds(std::clamp(stallSeconds, std::int32_t{1}, std::int32_t{600}));
}

void UpdateService::Start() {
    if (Engine::Platform::IsAndroid() && enabledOnDevice) {
        _installedBuild = AndroidPackages::InstalledBuild(java);
        StartRoutine(Check());
    } else {
        SetStep(Step::Settled);
    }
}

void UpdateService::Accept() {
    if (_step != Step::Available) return;
    _download = StartRoutine(Download());
}

void UpdateService::Decline() {
    // Stopping the routine releases its request, which aborts the transfer and deletes the file.
    StopRoutine(_download);
    SetStep(Step::Settled);
}

Engine::Routine UpdateService::Check() {
    std::optional<PublishedVersion> manifest;
    {
        const double timeout = std::clamp(timeoutSeconds, std::int32_t{1}, std::int32_t{10});
        Engine::WebRequest request = Engine::WebRequest::Get(baseUrl + "version.json", timeout);
        co_await request;
        if (!request.Succeeded()) {
            SetStep(Step::Settled);
            co_return;
        }
        try {
            manifest = PublishedVersion::Parse(request.Text());
        } catch (const std::exception&) {
            manifest.reset();
        }
    }
    _published = manifest;
    SetStep(manifest && _installedBuild < manifest->build ? Step::Available : Step::Settled);
}

Engine::Routine UpdateService::Download() {
    _progress = 0.0f;
    _downloaded = 0;
    _trouble.reset();
    SetStep(Step::Downloading);

    const std::string fileName = _published->PackageFile();
    // Only the last part of the published name: a name with folders or an absolute path still
    // lands in the cache folder, and one with no usable last part is refused.
    const std::string leaf = Engine::Paths::LastComponent(fileName);
    if (leaf.empty()) {
        Fail(std::string(DownloadFailedText));
        co_return;
    }
    const std::string target = Engine::Paths::Join(Engine::Paths::TemporaryCachePath(), leaf);
    {
        // No overall timeout (a slow line may take minutes), but a stall or a body past what was
        // announced ends it: the player always gets the failure face and its way on.
        Engine::WebRequest request = Engine::WebRequest::GetToFile(baseUrl + fileName, target);
        request.SetStallLimit(StallLimit());
        request.SetMaxBytes(PackageLimit(*_published));
        request.Send();
        while (!request.IsDone()) {
            _progress = request.DownloadProgress();
            _downloaded = request.DownloadedBytes();
            _changed.Raise();
            if (_step != Step::Downloading) co_return;  // declined by a listener
            co_await Engine::NextFrame();
        }
        _downloaded = request.DownloadedBytes();
        if (!request.Succeeded()) {
            Fail(std::string(DownloadFailedText));
            co_return;
        }
    }
    _progress = 1.0f;
    SetStep(Step::Installing);
    // One frame for the prompt to show the installing text before the system takes over.
    co_await Engine::NextFrame();

    if (!AndroidPackages::IsOwnPackage(java, target)) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        Fail(std::string(DownloadFailedText));
        co_return;
    }
    std::optional<std::string> trouble;
    if (!AndroidInstaller::Open(java, target, trouble)) {
        _trouble = std::move(trouble);
        SetStep(Step::Failed);
    }
}

}  // namespace Tovrelune::Gameplay
