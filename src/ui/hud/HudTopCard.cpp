// The HUD's top card: the status, the coin counter, the six gauges with their gains and the
// prestige, and the hatching's progress in their place while an egg broods.
#include "ui/hud/HudBuilders.h"

#include "gameplay/CreatureController.h"
#include "core/stats/StatId.h"
#include "ui/CareGainView.h"
#include "ui/GaugeHelp.h"
#include "ui/HudArt.h"
#include "ui/HudController.h"
#include "ui/StatBarView.h"

#include <array>
#include <string>

namespace Tovrelune::UI::Hud {

namespace {

using Core::Stats::StatId;

// Slots run left to right, then down, two to a row: slot 3 gives row 1, column 1. The slot must
// not be negative.
StatBarView& BuildGauge(HudArt& art, GameObject& area, StatId stat, int slot) {
    const int row = slot / 2;
    const int column = slot % 2;
    GameObject& cell = Node(area, "Gauge_" + Core::Stats::ToString(stat));
    const float top = -static_cast<float>(row) * GaugeRowHeight;
    // Each column takes half the width and gives up 8 on its inner side, which leaves a gutter of
    // 16. Slot 3 spans the right half, from one row height to two below the area's top.
    Span(cell, {column * 0.5f, 1.0f}, {(column + 1) * 0.5f, 1.0f}, {column == 0 ? 0.0f : 8.0f, top - GaugeRowHeight},
         {column == 0 ? -8.0f : 0.0f, top});

    GameObject& label = Node(cell, "Label");
    // Stops 24 short of the right edge: the arrow, 18 wide and centred 10 from that edge, reaches
    // 19 in, so 5 stay clear.
    Span(label, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -20.0f}, {-24.0f, 0.0f});
    Text& text = Label(label, "", 17.0f, LightText, TextAnchor::MiddleLeft);

    GameObject& arrow = Node(cell, "Trend");
    Place(arrow, {1.0f, 1.0f}, {0.5f, 0.5f}, {-10.0f, -10.0f}, {18.0f, 18.0f});
    Image& arrowImage = Picture(arrow, art.Arrow(), LightText);
    arrowImage.SetPreserveAspect(true);
    // Only the image is disabled, not its object, so the view shows the arrow by enabling the
    // image.
    arrowImage.SetEnabled(false);

    GameObject& track = Node(cell, "Track");
    Span(track, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 4.0f}, {0.0f, 16.0f});
    Picture(track, art.Bar(), GaugeTrack);

    // Added before the fills because their colours, healthy and overfeed, are read from the
    // component itself.
    StatBarView& view = cell.AddComponent<StatBarView>();
    view.stat = stat;
    view.label = text;
    view.trendArrow = arrowImage;
    view.fill = Fill(art, track, "Fill", view.healthy, Engine::FillOrigin::Left);
    // Shares the track with the normal fill but grows from the right end, and starts hidden.
    Image& overfeed = Fill(art, track, "Overfeed", view.overfeed, Engine::FillOrigin::Right);
    overfeed.SetEnabled(false);
    view.overfeedFill = overfeed;
    return view;
}

// A care's gain beside the gauge's number, right-aligned short of the trend arrow, and the glow
// over its bar; both hidden until a care moves the gauge.
void BuildGain(HudArt& art, StatBarView& bar, CareGainView& gains) {
    // Works on a gauge that BuildGauge has finished: it adds to that cell, reads the bar's stat
    // and looks up the track by name.
    GameObject& cell = bar.GetGameObject();
    GameObject& gain = Node(cell, "Gain");
    // The same 20-high line as the gauge's label. The arrow reaches 19 in from the right, so an
    // inset of 30 leaves 11 between them.
    Span(gain, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -20.0f}, {-30.0f, 0.0f});
    Text& text = Label(gain, "", 17.0f, LightText, TextAnchor::MiddleRight);
    text.SetEnabled(false);
    CareGainView::Gauge gauge;
    gauge.stat = bar.stat;
    gauge.label = text;
    // If no child has this name the gain is still recorded, with its glow left unset, so the name
    // must match the one in BuildGauge.
    if (GameObject* track = cell.FindChild("Track")) {
        GameObject& glow = Node(*track, "Glow");
        Cover(glow);
        // Besides being disabled, the picture has zero alpha, so enabling it alone shows nothing
        // until its colour is changed as well.
        Image& picture = Picture(glow, art.Bar(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        picture.SetEnabled(false);
        gauge.glow = picture;
    }
    // The list takes a copy, so the gauge's fields have to be filled before this line.
    gains.gauges.push_back(gauge);
}

}  // namespace

// Fills the controller's labels, fills and roots directly and returns in parts what else the
// caller needs. The gauges and the hatching are two blocks in the same place, each with its own
// root on the controller, so that one can stand in for the other.
TopCardParts BuildTopCard(HudArt& art, GameObject& safeArea, HudController& hud) {
    TopCardParts parts;
    GameObject& card = Node(safeArea, "TopCard");
    parts.card = &TopBand(card, Margin, TopCardHeight, Margin);
    // The card takes touches so that a tap on it never reaches the creature behind.
    Card(art, card, NightCard, CardCorner, true);

    GameObject& status = Node(card, "Status");
    // The right inset includes the coin button's width, because the status and the counter share
    // the header's row.
    Span(status, {0.0f, 1.0f}, {1.0f, 1.0f}, {Padding, -HeaderTop - HeaderHeight},
         {-(Padding + CoinButtonWidth + 8.0f), -HeaderTop});
    hud.statusLabel = Label(status, "", 24.0f, LightText, TextAnchor::MiddleLeft);

    GameObject& coins = Node(card, "CoinCounter");
    Place(coins, {1.0f, 1.0f}, {1.0f, 1.0f}, {-Margin, -HeaderTop}, {CoinButtonWidth, HeaderHeight});
    // A corner of half the height gives the counter fully rounded ends.
    Image& pill = Card(art, coins, NightPill, HeaderHeight * 0.5f, true);
    Engine::Button& coinButton = coins.AddComponent<Engine::Button>();
    coinButton.targetGraphic = pill;
    parts.coinButton = &coinButton;
    GameObject& coinIcon = Node(coins, "CoinIcon");
    parts.counterCoin = &Place(coinIcon, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {40.0f, 40.0f});
    Picture(coinIcon, art.Coin(), glm::vec4(1.0f));
    GameObject& count = Node(coins, "CoinCount");
    // The icon starts at 14 and is 40 wide, so it ends at 54 and the number's box begins 4 after
    // it.
    Span(count, {0.0f, 0.0f}, {1.0f, 1.0f}, {58.0f, 8.0f}, {-12.0f, -8.0f});
    hud.coinLabel = Label(count, "0", 28.0f, LightText, TextAnchor::MiddleRight);

    GameObject& gauges = Node(card, "Gauges");
    TopBand(gauges, GaugesTop, GaugesHeight, Padding);
    hud.statsRoot = gauges;
    // The whole block of gauges takes a tap, which explains them.
    Image& touchArea = gauges.AddComponent<Image>();
    // Fully transparent: the image is there to be tapped and draws nothing.
    touchArea.SetColor(glm::vec4(0.0f));
    Engine::Button& explain = gauges.AddComponent<Engine::Button>();
    explain.targetGraphic = touchArea;
    GaugeHelp& help = gauges.AddComponent<GaugeHelp>();
    help.button = explain;
    // Read from the controller at this moment, so hud.creature has to be set before BuildTopCard
    // is called.
    help.creature = hud.creature;
    parts.gaugeHelp = &help;
    // The place in this array is the slot in the grid: Satiety and Hygiene share the first row,
    // Happiness and Energy the second, Health and Wisdom the third.
    constexpr std::array<StatId, 6> order{StatId::Satiety, StatId::Hygiene, StatId::Happiness,
                                          StatId::Energy,  StatId::Health,  StatId::Wisdom};
    CareGainView& gains = gauges.AddComponent<CareGainView>();
    parts.gains = &gains;
    for (std::size_t i = 0; i < order.size(); ++i) {
        StatBarView& bar = BuildGauge(art, gauges, order[i], static_cast<int>(i));
        // The bar and its gain are added in the same pass, so hud.bars and gains.gauges list the
        // stats in the same order.
        hud.bars.emplace_back(bar);
        BuildGain(art, bar, gains);
    }

    // A child of the gauges' block, so it is hidden along with them when statsRoot is switched
    // off.
    GameObject& prestige = Node(gauges, "Prestige");
    Span(prestige, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, PrestigeRowHeight});
    GameObject& prestigeLabel = Node(prestige, "Label");
    Place(prestigeLabel, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {132.0f, 24.0f});
    hud.prestigeLabel = Label(prestigeLabel, "", 15.0f, LightText, TextAnchor::MiddleLeft);
    GameObject& band = Node(prestige, "Band");
    // Fills what the label and the coin leave: the label is 132 wide and the coin 26, so insets of
    // 140 and 34 keep 8 free on each side. The band is 8 high, centred on the row.
    Span(band, {0.0f, 0.5f}, {1.0f, 0.5f}, {140.0f, -4.0f}, {-34.0f, 4.0f});
    Picture(band, art.Bar(), GaugeTrack);
    hud.prestigeFill = Fill(art, band, "Fill", PrestigeGold, Engine::FillOrigin::Left);
    GameObject& prestigeCoin = Node(prestige, "PrestigeCoin");
    parts.prestigeCoin = &Place(prestigeCoin, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {26.0f, 26.0f});
    Picture(prestigeCoin, art.Coin(), glm::vec4(1.0f));

    GameObject& hatching = Node(card, "Hatching");
    // The same band as the gauges, so the card keeps its size when one replaces the other; change
    // both calls together.
    TopBand(hatching, GaugesTop, GaugesHeight, Padding);
    hud.incubationRoot = hatching;
    GameObject& hatchingLabel = Node(hatching, "Label");
    Span(hatchingLabel, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -70.0f}, {0.0f, -34.0f});
    hud.incubationLabel = Label(hatchingLabel, "", 22.0f, LightText, TextAnchor::MiddleCenter);
    GameObject& hatchingTrack = Node(hatching, "Track");
    // Runs from 84 to 106 below the top, 14 under the label, which ends at 70.
    Span(hatchingTrack, {0.0f, 1.0f}, {1.0f, 1.0f}, {8.0f, -106.0f}, {-8.0f, -84.0f});
    Picture(hatchingTrack, art.Bar(), GaugeTrack);
    hud.incubationFill = Fill(art, hatchingTrack, "Fill", HatchingWarm, Engine::FillOrigin::Left);
    // The card starts out showing the gauges; the hatching waits for incubationRoot to be switched
    // on.
    hatching.SetActive(false);
    return parts;
}

}  // namespace Tovrelune::UI::Hud
