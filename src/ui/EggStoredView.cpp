// The stored-egg notice.
#include "ui/EggStoredView.h"

#include "ui/EggCollectionView.h"
#include "ui/PanelWidgets.h"
#include "ui/TitleScreenView.h"

namespace Tovrelune::UI {

namespace {

// Lower case for French words: ASCII and the accented capitals of Latin-1 (À..Þ but ×), which
// UTF-8 writes as 0xC3 followed by 0x80..0x9E; the lower letter is 0x20 further.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        auto byte = static_cast<unsigned char>(lower[i]);
        if (byte >= 'A' && byte <= 'Z') {
            lower[i] = static_cast<char>(byte + 0x20);
        } else if (byte == 0xC3 && i + 1 < lower.size()) {
            // É is 0xC3 0x89 and becomes 0xC3 0xA9, é. The length check above leaves a lone 0xC3
            // at the very end of the text as it is.
            const auto next = static_cast<unsigned char>(lower[i + 1]);
            // 0x97 is ×: 0x20 further would give 0xB7, which is ÷, another sign and not a lower
            // case.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return lower;
}

}  // namespace

std::string EggStoredView::BodyText(std::string_view rarityName) {
    return "Ton œuf " + LowerCase(rarityName) + " a rejoint ta collection.\n\nAvec quoi veux-tu repartir\u202f?";
}

bool EggStoredView::IsOpen() const { return Widgets::IsShown(panel); }

void EggStoredView::OnEnable() {
    if (basicButton) _onBasic = basicButton->Clicked.Subscribe([this] { ChooseBasic(); });
    if (collectionButton) _onCollection = collectionButton->Clicked.Subscribe([this] { ChooseFromCollection(); });
    // Starts hidden; a question that is still pending is brought back by Update, not from here.
    Widgets::Show(panel, false);
}

void EggStoredView::OnDisable() {
    _onBasic.Reset();
    _onCollection.Reset();
}

void EggStoredView::Show(std::string_view rarityName) {
    if (!panel) return;
    Widgets::Write(headlineLabel, "Œuf mis de côté");
    Widgets::Write(bodyLabel, BodyText(rarityName));
    Widgets::Write(basicLabel, "Un œuf de base");
    Widgets::Write(collectionLabel, "Un œuf de ma collection");
    Widgets::Show(collectionButton, bootstrap && !bootstrap->StoredEggs().empty());
    Widgets::Show(panel, true);
}

void EggStoredView::Update() {
    // Runs each frame but fills the labels once per showing, since an open panel returns at once.
    // The empty test also guards back() below, which needs at least one egg.
    if (IsOpen() || !bootstrap || !bootstrap->NextEggChoicePending() || bootstrap->StoredEggs().empty()) return;
    if (title && title->IsOpen()) return;
    if (collection && collection->IsOpen()) return;
    Show(bootstrap->StoredEggs().back().pedigree.RarityName());
}

void EggStoredView::ChooseBasic() {
    Widgets::Show(panel, false);
    // The answer is what ends the question: hiding alone would let Update show the panel again
    // while NextEggChoicePending is still true.
    if (bootstrap) bootstrap->AnswerNextEggChoice();
}

void EggStoredView::ChooseFromCollection() {
    Widgets::Show(panel, false);
    // Answered before the collection opens, so that the question is no longer pending when the
    // collection closes again, whatever was picked there.
    if (bootstrap) bootstrap->AnswerNextEggChoice();
    if (collection) collection->Open();
}

}  // namespace Tovrelune::UI
