// The HUD's scene content: every object, picture, text and wire, placed for a portrait canvas.
#include "ui/HudLayout.h"

#include "core/stats/StatId.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/CreatureSpeech.h"
#include "ui/AdSafeArea.h"
#include "ui/CareButtonView.h"
#include "ui/CoinFlightView.h"
#include "ui/CoinPanelView.h"
#include "ui/DevelopmentBannerStrip.h"
#include "ui/HudArrangement.h"
#include "ui/GaugeHelp.h"
#include "ui/HudArt.h"
#include "ui/HudController.h"
#include "ui/HudPanel.h"
#include "ui/RescueButtonView.h"
#include "ui/SleepButtonView.h"
#include "ui/CareGainView.h"
#include "ui/StatBarView.h"
#include "ui/LabelFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <string>

namespace Tovrelune::UI {

namespace {

using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::TextAnchor;
using Core::Stats::StatId;

// Calm colours: a night-blue card with light text at the top, a cream card with dark text below.
constexpr glm::vec4 NightCard{0.16f, 0.20f, 0.31f, 1.0f};
constexpr glm::vec4 NightPill{0.25f, 0.30f, 0.45f, 1.0f};
constexpr glm::vec4 CreamCard{0.99f, 0.97f, 0.93f, 1.0f};
constexpr glm::vec4 PanelPaper{0.99f, 0.98f, 0.95f, 1.0f};
constexpr glm::vec4 LightText{0.97f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 DarkText{0.20f, 0.22f, 0.29f, 1.0f};
constexpr glm::vec4 MutedText{0.36f, 0.39f, 0.48f, 1.0f};
constexpr glm::vec4 GaugeTrack{1.0f, 1.0f, 1.0f, 0.16f};
constexpr glm::vec4 PrestigeGold{0.98f, 0.80f, 0.32f, 1.0f};
constexpr glm::vec4 HatchingWarm{0.98f, 0.70f, 0.46f, 1.0f};
constexpr glm::vec4 DimRoom{0.05f, 0.06f, 0.10f, 0.5f};
constexpr glm::vec4 RescueCoral{0.90f, 0.42f, 0.40f, 1.0f};
constexpr glm::vec4 VideoGreen{0.33f, 0.66f, 0.48f, 1.0f};
constexpr glm::vec4 QuietButton{0.86f, 0.88f, 0.93f, 1.0f};
constexpr glm::vec4 BannerGrey{0.84f, 0.85f, 0.89f, 1.0f};
constexpr glm::vec4 Invisible{1.0f, 1.0f, 1.0f, 0.0f};

// Canvas units.
constexpr float Margin = 12.0f;
constexpr float Padding = 16.0f;
constexpr float CardCorner = 18.0f;
constexpr int CardCornerPixels = 24;
constexpr float HeaderTop = 12.0f;
constexpr float HeaderHeight = 72.0f;
constexpr float CoinButtonWidth = 140.0f;
constexpr float GaugesTop = HeaderTop + HeaderHeight + 6.0f;
constexpr float GaugeRowHeight = 38.0f;
constexpr float PrestigeRowHeight = 28.0f;
constexpr float GaugesHeight = 3.0f * GaugeRowHeight + PrestigeRowHeight;
constexpr float TopCardHeight = GaugesTop + GaugesHeight + 12.0f;
constexpr float FaceSize = HudArrangement::FaceSize;
constexpr float ButtonLabelHeight = 24.0f;
constexpr glm::vec2 PanelCardSize{468.0f, 520.0f};
constexpr glm::vec2 InfoCardSize{468.0f, 460.0f};
constexpr float InfoCardMargin = 120.0f;  // above and below the info card
constexpr glm::vec2 CloseButtonSize{220.0f, 72.0f};

GameObject& Node(GameObject& parent, const std::string& name) {
    GameObject& object = parent.GetScene().CreateGameObject(name, &parent);
    object.GetOrAddComponent<RectTransform>();
    return object;
}

RectTransform& RectOf(GameObject& object) { return object.GetOrAddComponent<RectTransform>(); }

// A rectangle of fixed size hanging from one point of its parent.
RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = RectOf(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A rectangle between two anchor points of its parent, with corner offsets from them.
RectTransform& Span(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                    glm::vec2 offsetMax) {
    RectTransform& rect = RectOf(object);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = glm::vec2(0.5f);
    rect.anchoredPosition = glm::vec2(0.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

RectTransform& Cover(GameObject& object) { return Span(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}); }

Image& Picture(GameObject& object, std::shared_ptr<Engine::Sprite> sprite, glm::vec4 color, bool takesTouches = false) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetRaycastTarget(takesTouches);
    return image;
}

// A rounded card of `color` whose corners keep `corner` canvas units at any size.
Image& Card(HudArt& art, GameObject& object, glm::vec4 color, float corner, bool takesTouches = false) {
    Image& image = Picture(object, art.RoundedBox(color, CardCornerPixels), glm::vec4(1.0f), takesTouches);
    image.SetType(Engine::ImageType::Sliced);
    image.SetBorderScale(corner / static_cast<float>(CardCornerPixels));
    return image;
}

// A gauge's fill over the whole of its track.
Image& Fill(HudArt& art, GameObject& track, const std::string& name, glm::vec4 color, Engine::FillOrigin origin) {
    GameObject& object = Node(track, name);
    Cover(object);
    Image& image = Picture(object, art.Bar(), color);
    image.SetType(Engine::ImageType::Filled);
    image.SetFillOrigin(origin);
    image.SetFillAmount(0.0f);
    return image;
}

// A label that never leaves its box, scaled down when it runs long (LabelFit); placed by the caller.
Text& Label(GameObject& object, const std::string& text, float size, glm::vec4 color, TextAnchor alignment,
            bool wrap = false) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetWrap(wrap);
    label.SetRaycastTarget(false);
    object.AddComponent<LabelFit>();  // scaled: the status mixes text sizes
    return label;
}

// A rounded button with a centred caption; returns the button, `background` the card behind it.
Engine::Button& CaptionButton(HudArt& art, GameObject& object, const std::string& caption, glm::vec4 color,
                              glm::vec4 textColor, float textSize, Image** background = nullptr) {
    Image& card = Card(art, object, color, CardCorner, true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = card;
    GameObject& text = Node(object, "Label");
    Span(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {12.0f, 6.0f}, {-12.0f, -6.0f});
    Label(text, caption, textSize, textColor, TextAnchor::MiddleCenter, true);
    if (background != nullptr) *background = &card;
    return button;
}

// Full-screen dimming that also keeps taps from reaching the room behind a panel.
void DimBehind(GameObject& panel) {
    GameObject& dim = Node(panel, "Dim");
    Cover(dim);
    dim.AddComponent<Image>().SetColor(DimRoom);
}

StatBarView& BuildGauge(HudArt& art, GameObject& area, StatId stat, int slot) {
    const int row = slot / 2;
    const int column = slot % 2;
    GameObject& cell = Node(area, "Gauge_" + Core::Stats::ToString(stat));
    const float top = -static_cast<float>(row) * GaugeRowHeight;
    Span(cell, {column * 0.5f, 1.0f}, {(column + 1) * 0.5f, 1.0f}, {column == 0 ? 0.0f : 8.0f, top - GaugeRowHeight},
         {column == 0 ? -8.0f : 0.0f, top});

    GameObject& label = Node(cell, "Label");
    Span(label, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -20.0f}, {-24.0f, 0.0f});
    Text& text = Label(label, "", 17.0f, LightText, TextAnchor::MiddleLeft);

    GameObject& arrow = Node(cell, "Trend");
    Place(arrow, {1.0f, 1.0f}, {0.5f, 0.5f}, {-10.0f, -10.0f}, {18.0f, 18.0f});
    Image& arrowImage = Picture(arrow, art.Arrow(), LightText);
    arrowImage.SetPreserveAspect(true);
    arrowImage.SetEnabled(false);

    GameObject& track = Node(cell, "Track");
    Span(track, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 4.0f}, {0.0f, 16.0f});
    Picture(track, art.Bar(), GaugeTrack);

    StatBarView& view = cell.AddComponent<StatBarView>();
    view.stat = stat;
    view.label = text;
    view.trendArrow = arrowImage;
    view.fill = Fill(art, track, "Fill", view.healthy, Engine::FillOrigin::Left);
    Image& overfeed = Fill(art, track, "Overfeed", view.overfeed, Engine::FillOrigin::Right);
    overfeed.SetEnabled(false);
    view.overfeedFill = overfeed;
    return view;
}

// A care's gain beside the gauge's number, right-aligned short of the trend arrow, and the glow
// over its bar; both hidden until a care moves the gauge.
void BuildGain(HudArt& art, StatBarView& bar, CareGainView& gains) {
    GameObject& cell = bar.GetGameObject();
    GameObject& gain = Node(cell, "Gain");
    Span(gain, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -20.0f}, {-30.0f, 0.0f});
    Text& text = Label(gain, "", 17.0f, LightText, TextAnchor::MiddleRight);
    text.SetEnabled(false);
    CareGainView::Gauge gauge;
    gauge.stat = bar.stat;
    gauge.label = text;
    if (GameObject* track = cell.FindChild("Track")) {
        GameObject& glow = Node(*track, "Glow");
        Cover(glow);
        Image& picture = Picture(glow, art.Bar(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        picture.SetEnabled(false);
        gauge.glow = picture;
    }
    gains.gauges.push_back(gauge);
}

struct TopCardParts {
    CareGainView* gains = nullptr;
    RectTransform* card = nullptr;
    Engine::Button* coinButton = nullptr;
    RectTransform* counterCoin = nullptr;
    RectTransform* prestigeCoin = nullptr;
    GaugeHelp* gaugeHelp = nullptr;
};

TopCardParts BuildTopCard(HudArt& art, GameObject& safeArea, HudController& hud) {
    TopCardParts parts;
    GameObject& card = Node(safeArea, "TopCard");
    RectTransform& cardRect = RectOf(card);
    parts.card = &cardRect;
    cardRect.anchorMin = {0.0f, 1.0f};
    cardRect.anchorMax = {1.0f, 1.0f};
    cardRect.pivot = {0.5f, 1.0f};
    cardRect.anchoredPosition = {0.0f, -Margin};
    cardRect.sizeDelta = {-2.0f * Margin, TopCardHeight};
    // The card takes touches so that a tap on it never reaches the creature behind.
    Card(art, card, NightCard, CardCorner, true);

    GameObject& status = Node(card, "Status");
    Span(status, {0.0f, 1.0f}, {1.0f, 1.0f}, {Padding, -HeaderTop - HeaderHeight},
         {-(Padding + CoinButtonWidth + 8.0f), -HeaderTop});
    hud.statusLabel = Label(status, "", 24.0f, LightText, TextAnchor::MiddleLeft);

    GameObject& coins = Node(card, "CoinCounter");
    Place(coins, {1.0f, 1.0f}, {1.0f, 1.0f}, {-Margin, -HeaderTop}, {CoinButtonWidth, HeaderHeight});
    Image& pill = Card(art, coins, NightPill, HeaderHeight * 0.5f, true);
    Engine::Button& coinButton = coins.AddComponent<Engine::Button>();
    coinButton.targetGraphic = pill;
    parts.coinButton = &coinButton;
    GameObject& coinIcon = Node(coins, "CoinIcon");
    parts.counterCoin = &Place(coinIcon, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {40.0f, 40.0f});
    Picture(coinIcon, art.Coin(), glm::vec4(1.0f));
    GameObject& count = Node(coins, "CoinCount");
    Span(count, {0.0f, 0.0f}, {1.0f, 1.0f}, {58.0f, 8.0f}, {-12.0f, -8.0f});
    hud.coinLabel = Label(count, "0", 28.0f, LightText, TextAnchor::MiddleRight);

    GameObject& gauges = Node(card, "Gauges");
    RectTransform& gaugesRect = RectOf(gauges);
    gaugesRect.anchorMin = {0.0f, 1.0f};
    gaugesRect.anchorMax = {1.0f, 1.0f};
    gaugesRect.pivot = {0.5f, 1.0f};
    gaugesRect.anchoredPosition = {0.0f, -GaugesTop};
    gaugesRect.sizeDelta = {-2.0f * Padding, GaugesHeight};
    hud.statsRoot = gauges;
    // The whole block of gauges takes a tap, which explains them.
    Image& touchArea = gauges.AddComponent<Image>();
    touchArea.SetColor(glm::vec4(0.0f));
    Engine::Button& explain = gauges.AddComponent<Engine::Button>();
    explain.targetGraphic = touchArea;
    GaugeHelp& help = gauges.AddComponent<GaugeHelp>();
    help.button = explain;
    help.creature = hud.creature;
    parts.gaugeHelp = &help;
    constexpr std::array<StatId, 6> order{StatId::Satiety, StatId::Hygiene, StatId::Happiness,
                                          StatId::Energy,  StatId::Health,  StatId::Wisdom};
    CareGainView& gains = gauges.AddComponent<CareGainView>();
    parts.gains = &gains;
    for (std::size_t i = 0; i < order.size(); ++i) {
        StatBarView& bar = BuildGauge(art, gauges, order[i], static_cast<int>(i));
        hud.bars.emplace_back(bar);
        BuildGain(art, bar, gains);
    }

    GameObject& prestige = Node(gauges, "Prestige");
    Span(prestige, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, PrestigeRowHeight});
    GameObject& prestigeLabel = Node(prestige, "Label");
    Place(prestigeLabel, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {132.0f, 24.0f});
    hud.prestigeLabel = Label(prestigeLabel, "", 15.0f, LightText, TextAnchor::MiddleLeft);
    GameObject& band = Node(prestige, "Band");
    Span(band, {0.0f, 0.5f}, {1.0f, 0.5f}, {140.0f, -4.0f}, {-34.0f, 4.0f});
    Picture(band, art.Bar(), GaugeTrack);
    hud.prestigeFill = Fill(art, band, "Fill", PrestigeGold, Engine::FillOrigin::Left);
    GameObject& prestigeCoin = Node(prestige, "PrestigeCoin");
    parts.prestigeCoin = &Place(prestigeCoin, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {26.0f, 26.0f});
    Picture(prestigeCoin, art.Coin(), glm::vec4(1.0f));

    GameObject& hatching = Node(card, "Hatching");
    RectTransform& hatchingRect = RectOf(hatching);
    hatchingRect.anchorMin = {0.0f, 1.0f};
    hatchingRect.anchorMax = {1.0f, 1.0f};
    hatchingRect.pivot = {0.5f, 1.0f};
    hatchingRect.anchoredPosition = {0.0f, -GaugesTop};
    hatchingRect.sizeDelta = {-2.0f * Padding, GaugesHeight};
    hud.incubationRoot = hatching;
    GameObject& hatchingLabel = Node(hatching, "Label");
    Span(hatchingLabel, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -70.0f}, {0.0f, -34.0f});
    hud.incubationLabel = Label(hatchingLabel, "", 22.0f, LightText, TextAnchor::MiddleCenter);
    GameObject& hatchingTrack = Node(hatching, "Track");
    Span(hatchingTrack, {0.0f, 1.0f}, {1.0f, 1.0f}, {8.0f, -106.0f}, {-8.0f, -84.0f});
    Picture(hatchingTrack, art.Bar(), GaugeTrack);
    hud.incubationFill = Fill(art, hatchingTrack, "Fill", HatchingWarm, Engine::FillOrigin::Left);
    hatching.SetActive(false);
    return parts;
}

// One round button of the bar: a transparent cell that takes the touch, the coloured face with its
// symbol, and the label under it.
struct RoundButton {
    GameObject* cell = nullptr;
    Engine::Button* button = nullptr;
    Image* face = nullptr;
    Text* label = nullptr;
};

RoundButton BuildRoundButton(HudArt& art, GameObject& bar, const HudButtonSlot& slot) {
    RoundButton parts;
    GameObject& cell = Node(bar, slot.name);
    parts.cell = &cell;  // placed by the arrangement
    Picture(cell, nullptr, Invisible, true);

    GameObject& face = Node(cell, "Face");
    Place(face, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {FaceSize, FaceSize});
    parts.face = &Picture(face, art.Disc(slot.color), glm::vec4(1.0f), true);
    GameObject& icon = Node(face, "Icon");
    Cover(icon);
    Label(icon, slot.icon, 40.0f, LightText, TextAnchor::MiddleCenter);

    GameObject& label = Node(cell, "Label");
    Span(label, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, ButtonLabelHeight});
    parts.label = &Label(label, slot.label, 16.0f, DarkText, TextAnchor::MiddleCenter);

    Engine::Button& button = cell.AddComponent<Engine::Button>();
    button.targetGraphic = *parts.face;
    parts.button = &button;
    return parts;
}

void BuildCareBar(HudArt& art, GameObject& safeArea, const HudWiring& wiring, HudController& hud, HudParts& parts,
                  HudArrangement& arrangement) {
    const int count = static_cast<int>(wiring.buttons.size());
    GameObject& bar = Node(safeArea, "CareBar");
    Card(art, bar, CreamCard, CardCorner, true);
    hud.careActionsRoot = bar;
    parts.careBar = &RectOf(bar);
    arrangement.careBar = RectOf(bar);

    for (int i = 0; i < count; ++i) {
        const HudButtonSlot& slot = wiring.buttons[static_cast<std::size_t>(i)];
        const RoundButton round = BuildRoundButton(art, bar, slot);
        arrangement.buttonCells.emplace_back(RectOf(*round.cell));
        switch (slot.kind) {
            case HudButtonSlot::Kind::Care: {
                CareButtonView& view = round.cell->AddComponent<CareButtonView>();
                view.action = slot.action;
                view.button = round.button;
                view.label = round.label;
                view.background = round.face;
                view.creature = wiring.creature;
                if (slot.action) round.label->SetText(slot.action->displayName);
                parts.careButtons.push_back(&view);
                break;
            }
            case HudButtonSlot::Kind::Sleep: {
                SleepButtonView& view = round.cell->AddComponent<SleepButtonView>();
                view.sleep = wiring.sleep;
                view.button = round.button;
                view.label = round.label;
                view.background = round.face;
                if (round.label->GetText().empty()) round.label->SetText("Dormir");
                parts.sleepButton = &view;
                break;
            }
            case HudButtonSlot::Kind::Shortcut: parts.shortcuts.push_back(round.button); break;
        }
    }
}

void BuildRescue(HudArt& art, GameObject& hudRoot, GameObject& safeArea, const HudWiring& wiring, HudParts& parts) {
    GameObject& offer = Node(safeArea, "Rescue");
    parts.rescueOffer = &Place(offer, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, HudArrangement::RescueSize);
    Engine::Button& button = CaptionButton(art, offer, "", RescueCoral, LightText, 21.0f);
    RescueButtonView& view = hudRoot.AddComponent<RescueButtonView>();
    view.service = wiring.rescue;
    view.button = button;
    view.label = offer.FindChild("Label")->GetComponent<Text>();
    view.root = offer;
    offer.SetActive(false);
    parts.rescueButton = &view;
}

Engine::Button& CloseButton(HudArt& art, GameObject& card) {
    GameObject& close = Node(card, "Close");
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, CloseButtonSize);
    return CaptionButton(art, close, "Fermer", QuietButton, DarkText, 21.0f);
}

GameObject& PanelCard(HudArt& art, GameObject& panel, glm::vec2 size) {
    DimBehind(panel);
    GameObject& card = Node(panel, "Card");
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Card(art, card, PanelPaper, CardCorner, true);
    return card;
}

CoinPanelView& BuildCoinPanel(HudArt& art, GameObject& canvasRoot, const HudWiring& wiring, Engine::Button& openButton) {
    GameObject& holder = Node(canvasRoot, "CoinPanelView");
    Cover(holder);
    holder.SetActive(false);
    GameObject& panel = Node(holder, "CoinPanel");
    Cover(panel);
    GameObject& card = PanelCard(art, panel, PanelCardSize);

    GameObject& coin = Node(card, "Coin");
    Place(coin, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {64.0f, 64.0f});
    Picture(coin, art.Coin(), glm::vec4(1.0f));

    GameObject& body = Node(card, "Body");
    Span(body, {0.0f, 1.0f}, {1.0f, 1.0f}, {24.0f, -290.0f}, {-24.0f, -96.0f});
    Text& bodyText = Label(body, "", 19.0f, DarkText, TextAnchor::UpperLeft, true);

    GameObject& video = Node(card, "Video");
    Place(video, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -302.0f}, {404.0f, 76.0f});
    Image* videoBackground = nullptr;
    Engine::Button& videoButton = CaptionButton(art, video, "", VideoGreen, LightText, 22.0f, &videoBackground);

    GameObject& quota = Node(card, "Quota");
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
    Span(card, {0.5f, 0.0f}, {0.5f, 1.0f}, {-InfoCardSize.x / 2.0f, InfoCardMargin}, {InfoCardSize.x / 2.0f, -InfoCardMargin});
    Card(art, card, PanelPaper, CardCorner, true);

    GameObject& title = Node(card, "Title");
    Span(title, {0.0f, 1.0f}, {1.0f, 1.0f}, {24.0f, -64.0f}, {-24.0f, -20.0f});
    Text& titleText = Label(title, "", 26.0f, DarkText, TextAnchor::MiddleCenter);
    GameObject& body = Node(card, "Body");
    Span(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {24.0f, 20.0f + CloseButtonSize.y + 16.0f}, {-24.0f, -76.0f});
    Text& bodyText = Label(body, "", 19.0f, DarkText, TextAnchor::UpperLeft, true);

    HudPanel& view = holder.AddComponent<HudPanel>();
    view.panel = panel;
    view.titleLabel = titleText;
    view.bodyLabel = bodyText;
    view.closeButton = CloseButton(art, card);
    return view;
}

Gameplay::CreatureSpeech& BuildSpeech(HudArt& art, GameObject& canvasRoot, const HudWiring& wiring) {
    GameObject& holder = Node(canvasRoot, "Speech");
    Cover(holder);
    holder.SetActive(false);
    GameObject& bubble = Node(holder, "Bubble");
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
    Span(strip, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    strip.AddComponent<Image>().SetColor(BannerGrey);
    GameObject& caption = Node(strip, "Caption");
    Cover(caption);
    Label(caption, "Publicité", 16.0f, MutedText, TextAnchor::MiddleCenter);
    return strip.AddComponent<DevelopmentBannerStrip>();
}

HudButtonSlot CareSlot(const Gameplay::GameContent& content, const char* action, const char* icon, glm::vec4 color) {
    HudButtonSlot slot;
    slot.kind = HudButtonSlot::Kind::Care;
    slot.action = content.Action(action);
    slot.name = std::string("Care_") + action;
    slot.label = slot.action ? slot.action->displayName : std::string();
    slot.icon = icon;
    slot.color = color;
    return slot;
}

}  // namespace

void HudLayout::ConfigureCanvas(Engine::Canvas& canvas) {
    canvas.scaleMode = Engine::CanvasScaleMode::FitScreen;
    canvas.referenceResolution = ReferenceResolution;
}

std::vector<HudButtonSlot> HudLayout::StandardButtons(const Gameplay::GameContent& content) {
    std::vector<HudButtonSlot> slots;
    slots.push_back({HudButtonSlot::Kind::Shortcut, nullptr, "FeedButton", "Nourrir", "☕", {0.97f, 0.68f, 0.33f, 1.0f}});
    slots.push_back(CareSlot(content, "laver", "♒", {0.42f, 0.68f, 0.90f, 1.0f}));
    slots.push_back(CareSlot(content, "jouer", "★", {0.95f, 0.54f, 0.45f, 1.0f}));
    slots.push_back({HudButtonSlot::Kind::Sleep, nullptr, "Sleep", "Dormir", "☾", {0.42f, 0.46f, 0.78f, 1.0f}});
    slots.push_back(CareSlot(content, "apprendre", "✎", {0.63f, 0.52f, 0.85f, 1.0f}));
    slots.push_back(CareSlot(content, "ranger", "♻", {0.45f, 0.72f, 0.54f, 1.0f}));
    slots.push_back(CareSlot(content, "gronder", "☝", {0.87f, 0.46f, 0.55f, 1.0f}));
    slots.push_back({HudButtonSlot::Kind::Shortcut, nullptr, "ShopButton", "Boutique", "¤", {0.84f, 0.64f, 0.26f, 1.0f}});
    std::erase_if(slots, [](const HudButtonSlot& slot) { return slot.kind == HudButtonSlot::Kind::Care && !slot.action; });
    return slots;
}

HudParts HudLayout::Build(Engine::Canvas& canvas, const HudWiring& wiring) {
    HudParts parts;
    HudArt art;  // shared by this HUD's widgets, which keep its pictures once it is gone
    GameObject& canvasRoot = canvas.GetGameObject();

    // Each top-level part is assembled inactive and switched on once wired, so that a HUD built
    // during play wakes with its references set.
    GameObject& hudRoot = Node(canvasRoot, "Hud");
    Cover(hudRoot);
    hudRoot.SetActive(false);
    parts.root = &hudRoot;
    HudController& hud = hudRoot.AddComponent<HudController>();
    hud.creature = wiring.creature;
    hud.bootstrap = wiring.bootstrap;
    hud.wallet = wiring.wallet;
    hud.evolutionTable = wiring.evolutionTable;
    parts.controller = &hud;

    GameObject& safeArea = Node(hudRoot, "SafeArea");
    Cover(safeArea);
    AdSafeArea& inset = safeArea.AddComponent<AdSafeArea>();
    inset.canvas = canvas;
    parts.safeArea = &inset;

    HudArrangement& arrangement = hudRoot.AddComponent<HudArrangement>();
    arrangement.canvas = canvas;
    arrangement.safeArea = RectOf(safeArea);
    parts.arrangement = &arrangement;
    const TopCardParts top = BuildTopCard(art, safeArea, hud);
    top.gains->creature = wiring.creature;
    parts.gains = top.gains;
    parts.topCard = top.card;
    arrangement.topCard = *top.card;
    BuildCareBar(art, safeArea, wiring, hud, parts, arrangement);
    BuildRescue(art, hudRoot, safeArea, wiring, parts);
    arrangement.rescue = *parts.rescueOffer;

    GameObject& coinLayer = Node(canvasRoot, "CoinLayer");
    Cover(coinLayer);
    coinLayer.SetActive(false);
    CoinFlightView& flight = coinLayer.AddComponent<CoinFlightView>();
    flight.economy = wiring.economy;
    flight.origin = top.prestigeCoin;
    flight.target = top.counterCoin;
    flight.layer = RectOf(coinLayer);
    flight.coinSprite = art.Coin();
    hud.coinFlight = flight;
    parts.coinFlight = &flight;

    GameObject& panels = Node(canvasRoot, "PanelLayer");
    Cover(panels);
    parts.panelLayer = &RectOf(panels);

    parts.coinPanel = &BuildCoinPanel(art, canvasRoot, wiring, *top.coinButton);
    parts.infoPanel = &BuildInfoPanel(art, canvasRoot);
    top.gaugeHelp->panel = *parts.infoPanel;
    parts.gaugeHelp = top.gaugeHelp;
    // Over every panel: what the creature says is never hidden (a refusal while the bag is open).
    parts.speech = &BuildSpeech(art, canvasRoot, wiring);
    parts.bannerStrip = &BuildBannerStrip(canvasRoot);
    parts.bannerStrip->canvas = canvas;

    hudRoot.SetActive(true);
    parts.speech->GetGameObject().SetActive(true);
    coinLayer.SetActive(true);
    parts.coinPanel->GetGameObject().SetActive(true);
    parts.infoPanel->GetGameObject().SetActive(true);
    return parts;
}

}  // namespace Tovrelune::UI
