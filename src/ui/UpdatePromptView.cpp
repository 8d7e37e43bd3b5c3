// The update prompt's four faces.
#include "ui/UpdatePromptView.h"

#include "ui/PanelWidgets.h"
#include "ui/TitleScreenView.h"

#include "engine/platform/Format.h"

#include <algorithm>

namespace Tovrelune::UI {

using Step = Gameplay::UpdateService::Step;

namespace {

// 1024 × 1024, kept as a double so that dividing by it does not drop the decimals.
constexpr double BytesPerMegabyte = 1048576.0;

}  // namespace

bool UpdatePromptView::IsOpen() const { return Widgets::IsShown(panel); }

void UpdatePromptView::OnEnable() {
    // Without a service neither button is wired.
    if (service) {
        _onChanged = service->Changed.Subscribe([this] { Refresh(); });
        if (acceptButton)
            _onAccept = acceptButton->Clicked.Subscribe([this] {
                // A click comes long after the check made while subscribing, so the service is
                // tested again.
                if (service) service->Accept();
            });
        if (declineButton)
            _onDecline = declineButton->Clicked.Subscribe([this] {
                if (service) service->Decline();
            });
    }
    // Refresh returns early without a service and would leave the panel as it was, so it is hidden
    // here first. The Refresh that follows picks up a step the service had already reached before
    // this view subscribed.
    Widgets::Show(panel, false);
    Refresh();
}

void UpdatePromptView::OnDisable() {
    _onChanged.Reset();
    _onAccept.Reset();
    _onDecline.Reset();
}

bool UpdatePromptView::MaySpeak() const { return !title || title->IsOpen(); }

void UpdatePromptView::Refresh() {
    if (!service || !panel) return;
    if (!service->NeedsAttention() || !MaySpeak()) {
        Widgets::Show(panel, false);
        return;
    }
    // The default face is the failure: another step for which NeedsAttention holds would land
    // there unless it gets its own case.
    switch (service->Current()) {
        case Step::Available: ShowOffer(); break;
        case Step::Downloading: ShowProgress(); break;
        case Step::Installing: ShowInstalling(); break;
        default: ShowFailure(); break;
    }
    // Shown only after the face is written, so the panel does not open on the texts of the
    // previous step.
    Widgets::Show(panel, true);
}

// Like the other faces, this one sets each label, button and group it shares with them, since any
// of them may have been left hidden or filled by the step before. A new face must do the same.
void UpdatePromptView::ShowOffer() {
    const auto& published = service->Published();
    const std::string version = published ? published->version : std::string();
    const std::int32_t build = published ? published->build : 0;
    Widgets::Write(headlineLabel, "Nouvelle version");
    Widgets::Write(bodyLabel, "Version " + version + " (build " + std::to_string(build) + ").\nTu as le build " +
                                  std::to_string(service->InstalledBuild()) + ".");
    const std::string notes = published ? NotesList(published->notes) : std::string();
    Widgets::Write(notesLabel, notes);
    // Release notes that are absent or only blank lines hide the label instead of leaving an empty
    // one.
    Widgets::Show(notesLabel, !notes.empty());
    Widgets::Show(progressGroup, false);
    Widgets::Write(acceptLabel, "Mettre à jour");
    Widgets::Show(acceptButton, true);
    Widgets::Write(declineLabel, "Plus tard");
    Widgets::Show(declineButton, true);
}

void UpdatePromptView::ShowProgress() {
    Widgets::Write(headlineLabel, "Téléchargement");
    Widgets::Write(bodyLabel, "Garde le jeu ouvert le temps du transfert.");
    Widgets::Show(notesLabel, false);
    Widgets::Show(progressGroup, true);
    if (progressFill) progressFill->SetFillAmount(std::clamp(service->Progress(), 0.0f, 1.0f));
    const auto& published = service->Published();
    // Without a published version the size passed is 0, and the text then gives only the amount
    // downloaded.
    Widgets::Write(progressLabel, MegabytesText(service->Downloaded(), published ? published->size : 0));
    Widgets::Write(acceptLabel, "Mettre à jour");
    // Both buttons are hidden while the transfer runs, so this face offers neither accepting nor
    // declining.
    Widgets::Show(acceptButton, false);
    Widgets::Write(declineLabel, "Plus tard");
    Widgets::Show(declineButton, false);
}

void UpdatePromptView::ShowInstalling() {
    Widgets::Write(headlineLabel, "Installation");
    Widgets::Write(bodyLabel,
                   "Android va demander de confirmer. C’est normal\u00a0: le jeu ne vient pas du Play Store.");
    Widgets::Show(notesLabel, false);
    Widgets::Show(progressGroup, true);
    // The transfer is over, so the bar stands full, and the megabytes are emptied because their
    // label may still hold the last count.
    if (progressFill) progressFill->SetFillAmount(1.0f);
    Widgets::Write(progressLabel, "");
    Widgets::Write(acceptLabel, "Mettre à jour");
    Widgets::Show(acceptButton, false);
    Widgets::Write(declineLabel, "Plus tard");
    Widgets::Show(declineButton, false);
}

void UpdatePromptView::ShowFailure() {
    Widgets::Write(headlineLabel, "Mise à jour impossible");
    Widgets::Write(bodyLabel, service->Trouble().value_or(std::string()));
    Widgets::Show(notesLabel, false);
    Widgets::Show(progressGroup, false);
    Widgets::Write(acceptLabel, "Mettre à jour");
    // A failure can only be dismissed from here: the one button left is the declining one, under
    // another caption.
    Widgets::Show(acceptButton, false);
    Widgets::Write(declineLabel, "Continuer sans");
    Widgets::Show(declineButton, true);
}

std::string UpdatePromptView::NotesList(std::string_view notes) {
    std::string list;
    std::size_t start = 0;
    // The bound is inclusive because start may equal the size, where substr still gives a valid
    // empty piece. "a\n\n b" has size 5: the pieces end at 1, 2 and 5, the blank one is dropped,
    // start becomes 6 and the loop ends with "• a\n• b".
    while (start <= notes.size()) {
        // find gives npos when no line break is left; min turns that into the end of the text, so
        // the last line needs no break after it.
        const std::size_t end = std::min(notes.find('\n', start), notes.size());
        const std::string line = Widgets::Trimmed(notes.substr(start, end - start));
        if (!line.empty()) {
            // The break goes before each item but the first, so the list does not end in an empty
            // line.
            if (!list.empty()) list += '\n';
            list += "• " + line;
        }
        start = end + 1;
    }
    return list;
}

std::string UpdatePromptView::MegabytesText(std::int64_t downloadedBytes, std::int64_t sizeBytes) {
    const std::string downloaded = Engine::Format::Fixed(static_cast<double>(downloadedBytes) / BytesPerMegabyte, 1);
    // A size of zero or less counts as unknown: 5767168 bytes give 5.5, shown alone, while a size
    // of 20971520 adds the 20.0 after "sur".
    if (sizeBytes <= 0) return downloaded + " Mo";
    return downloaded + " Mo sur " + Engine::Format::Fixed(static_cast<double>(sizeBytes) / BytesPerMegabyte, 1) +
           " Mo";
}

}  // namespace Tovrelune::UI
