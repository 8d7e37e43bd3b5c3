// The HUD's own panels and overlays: the coin panel, the information panel, the creature's speech
// bubble and the development banner's strip.
#include "ui/hud/HudBuilders.h"

#include "gameplay/CreatureController.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/staging/CreatureSpeech.h"
#include "ui/CoinPanelView.h"
#include "ui/DevelopmentBannerStrip.h"
#include "ui/HudArt.h"
#include "ui/HudPanel.h"

namespace Tovrelune::UI::Hud {

// Returns the view with its holder still switched off. The card is laid out from its top edge with
// fixed distances, so a change to one block's height means moving those below it.
CoinPanelView& BuildCoinPanel(HudArt& art, GameObject& canvasRoot, const HudWiring& wiring,
                              Engine::Button& openButton) {
    GameObject& holder = Node(canvasRoot, "CoinPanelView");
    Cover(holder);
    // Switched off before the children and the view are added, so the view has all its fields by
    // the time it can first become active.
    holder.SetActive(false);
    GameObject& panel = Node(holder, "CoinPanel");
    Cover(panel);
    GameObject& card = PanelCard(art, panel, PanelCardSize);

    GameObject& coin = Node(card, "Coin");
    Place(coin, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {64.0f, 64.0f});
    Picture(coin, art.Coin(), glm::vec4(1.0f));

    GameObject& body = Node(card, "Body");
    // Runs from 96 to 290 below the card's top, 194 high: 12 under the coin, which ends at 20 + 64
    // = 84, and 12 above the video button at 302.
    Span(body, {0.0f, 1.0f}, {1.0f, 1.0f}, {24.0f, -290.0f}, {-24.0f, -96.0f});
    Text& bodyText = Label(body, "", 19.0f, DarkText, TextAnchor::UpperLeft, true);

    GameObject& video = Node(card, "Video");
    Place(video, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -302.0f}, {404.0f, 76.0f});
    Image* videoBackground = nullptr;
    // CaptionButton hands back its background through the last argument, and the view takes it as
    // adBackground.
    Engine::Button& videoButton = CaptionButton(art, video, "", VideoGreen, LightText, 22.0f, &videoBackground);

    GameObject& quota = Node(card, "Quota");
    // The button above ends at 302 + 76 = 378, so this line starts 8 below it and is 30 high.
    Span(quota, {0.0f, 1.0f}, {1.0f, 1.0f}, {24.0f, -416.0f}, {-24.0f, -386.0f});
    Text& quotaText = Label(quota, "", 17.0f, MutedText, TextAnchor::MiddleCenter);

    CoinPanelView& view = holder.AddComponent<CoinPanelView>();
    view.panel = panel;
    view.openButton = openButton;
    view.closeButton = CloseButton(art, card);
    view.adButton = videoButton;
    view.bodyLabel = bodyText;
    view.adLabel = video.FindChild("Label")->GetComponent<Text>();
    view.adRemainingLabel = quotaText;
    view.adBackground = videoBackground;
    view.wallet = wiring.wallet;
    view.creature = wiring.creature;
    view.rewarded = wiring.rewarded;
    return view;
}

// Title and body are built empty, so this one panel can show different texts through the view's
// labels. As with the coin panel, the holder is returned switched off.
HudPanel& BuildInfoPanel(HudArt& art, GameObject& canvasRoot) {
    GameObject& holder = Node(canvasRoot, "InfoPanelView");
    Cover(holder);
    holder.SetActive(false);
    GameObject& panel = Node(holder, "InfoPanel");
    Cover(panel);
    // As tall as the screen allows: a long text (the credits) then has the room to grow with the
    // larger-text option instead of being fitted back to its designed size.
    DimBehind(panel);
    GameObject& card = Node(panel, "Card");
    // Both horizontal anchors are at the middle, which fixes the width at InfoCardSize.x, while
    // the vertical ones span the screen, so the height is the parent's less two margins.
    Span(card, {0.5f, 0.0f}, {0.5f, 1.0f}, {-InfoCardSize.x / 2.0f, InfoCardMargin},
         {InfoCardSize.x / 2.0f, -InfoCardMargin});
    Card(art, card, PanelPaper, CardCorner, true);

    GameObject& title = Node(card, "Title");
    Span(title, {0.0f, 1.0f}, {1.0f, 1.0f}, {24.0f, -64.0f}, {-24.0f, -20.0f});
    Text& titleText = Label(title, "", 26.0f, DarkText, TextAnchor::MiddleCenter);
    GameObject& body = Node(card, "Body");
    // The top inset of 76 leaves 12 under the title, which ends at 64. The bottom inset adds 20
    // and 16 to the close button's height to keep the text off it, so it must follow any change to
    // that button.
    Span(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {24.0f, 20.0f + CloseButtonSize.y + 16.0f}, {-24.0f, -76.0f});
    Text& bodyText = Label(body, "", 19.0f, DarkText, TextAnchor::UpperLeft, true);

    HudPanel& view = holder.AddComponent<HudPanel>();
    view.panel = panel;
    view.titleLabel = titleText;
    view.bodyLabel = bodyText;
    view.closeButton = CloseButton(art, card);
    return view;
}

// Builds the bubble under a holder that covers the canvas and starts switched off; the speech
// component sits on the holder and is given the bubble's picture and text.
Gameplay::CreatureSpeech& BuildSpeech(HudArt& art, GameObject& canvasRoot, const HudWiring& wiring) {
    GameObject& holder = Node(canvasRoot, "Speech");
    Cover(holder);
    holder.SetActive(false);
    GameObject& bubble = Node(holder, "Bubble");
    // Anchored to the canvas's bottom-left corner with the pivot in the middle of its own bottom
    // edge, so its position is the point it stands on, and a larger size grows it upwards and
    // evenly to both sides.
    Place(bubble, {0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {200.0f, 48.0f});
    Image& back = Card(art, bubble, PanelPaper, 20.0f);
    Text& text = bubble.AddComponent<Text>();
    text.SetFontSize(22.0f);
    text.SetColor(DarkText);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetWrap(true);
    text.SetRaycastTarget(false);
    text.SetRichText(false);  // a line may hold the name the player typed, tags and all

    Gameplay::CreatureSpeech& speech = holder.AddComponent<Gameplay::CreatureSpeech>();
    speech.creature = wiring.creature;
    speech.anchor = wiring.speechAnchor;
    speech.label = text;
    speech.bubble = back;
    return speech;
}

DevelopmentBannerStrip& BuildBannerStrip(GameObject& canvasRoot) {
    GameObject& strip = Node(canvasRoot, "BannerStrip");
    // All offsets are zero, so the strip starts with the full width and no height. The caption
    // covers it and follows any height it is given later.
    Span(strip, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    strip.AddComponent<Image>().SetColor(BannerGrey);
    GameObject& caption = Node(strip, "Caption");
    Cover(caption);
    Label(caption, "Publicité", 16.0f, MutedText, TextAnchor::MiddleCenter);
    return strip.AddComponent<DevelopmentBannerStrip>();
}

}  // namespace Tovrelune::UI::Hud
