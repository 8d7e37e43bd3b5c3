// The panel through which the player meets the self-update: the offer of a newer version with its
// release notes, the download's progress, the hand-over to the system installer, and a failure.
// It mirrors the update service's step on every change, and speaks only while the title screen is
// open: once the player has gone past the title, the game stays silent about updates.
#pragma once

#include "gameplay/services/IOpenView.h"
#include "gameplay/update/UpdateService.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrelune::UI {

class TitleScreenView;

class UpdatePromptView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped (without service or panel, nothing shows).
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::UpdateService> service;
    Engine::Ref<TitleScreenView> title;  // while it is open the prompt may speak; missing: always
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Text> notesLabel;
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Text> acceptLabel;
    Engine::Ref<Engine::Button> declineButton;
    Engine::Ref<Engine::Text> declineLabel;
    Engine::Ref<Engine::GameObject> progressGroup;
    Engine::Ref<Engine::Image> progressFill;  // filled horizontally, 0..1
    Engine::Ref<Engine::Text> progressLabel;

    bool IsOpen() const override;

    // Shows the face of the service's step when it needs attention and the prompt may speak;
    // hides the panel otherwise. Runs on every change of the service.
    void Refresh();

    // The notes one item a line, each trimmed and after "• ", blank lines dropped; empty when none is left.
    static std::string NotesList(std::string_view notes);
    // "5.5 Mo sur 20.0 Mo" (one decimal, the device's separator), or "5.5 Mo" without a size.
    static std::string MegabytesText(std::int64_t downloadedBytes, std::int64_t sizeBytes);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool MaySpeak() const;
    void ShowOffer();
    void ShowProgress();
    void ShowInstalling();
    void ShowFailure();

    Engine::Subscription _onChanged;
    Engine::Subscription _onAccept;
    Engine::Subscription _onDecline;
};

}  // namespace Tovrelune::UI
