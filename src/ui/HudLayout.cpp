// The HUD put together: its parts built in their order on the canvas, then wired to one another
// (the top card's coins to the coin panel and the flying coins, the gauges' help to the
// information panel).
#include "ui/HudLayout.h"

#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/CreatureSpeech.h"
#include "ui/AdSafeArea.h"
#include "ui/CoinFlightView.h"
#include "ui/CoinPanelView.h"
#include "ui/DevelopmentBannerStrip.h"
#include "ui/HudArrangement.h"
#include "ui/GaugeHelp.h"
#include "ui/HudArt.h"
#include "ui/HudController.h"
#include "ui/HudPanel.h"
#include "ui/hud/HudBuilders.h"
#include "ui/CareGainView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Tovrelune::UI {

using namespace Hud;

namespace {

// The object name is made from the action's identifier, not its displayed name, so rewording the
// label leaves it unchanged. When the content has no such action, the slot comes back with a null
// action and an empty label, and StandardButtons drops it.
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
    // The shortcuts and the sleep button carry a null action on purpose: they are told apart by
    // their kind, and their names and labels are given here in full.
    slots.push_back(
        {HudButtonSlot::Kind::Shortcut, nullptr, "FeedButton", "Nourrir", "☕", {0.97f, 0.68f, 0.33f, 1.0f}});
    slots.push_back(CareSlot(content, "laver", "♒", {0.42f, 0.68f, 0.90f, 1.0f}));
    slots.push_back(CareSlot(content, "jouer", "★", {0.95f, 0.54f, 0.45f, 1.0f}));
    slots.push_back({HudButtonSlot::Kind::Sleep, nullptr, "Sleep", "Dormir", "☾", {0.42f, 0.46f, 0.78f, 1.0f}});
    slots.push_back(CareSlot(content, "apprendre", "✎", {0.63f, 0.52f, 0.85f, 1.0f}));
    slots.push_back(CareSlot(content, "ranger", "♻", {0.45f, 0.72f, 0.54f, 1.0f}));
    slots.push_back(CareSlot(content, "gronder", "☝", {0.87f, 0.46f, 0.55f, 1.0f}));
    slots.push_back(
        {HudButtonSlot::Kind::Shortcut, nullptr, "ShopButton", "Boutique", "¤", {0.84f, 0.64f, 0.26f, 1.0f}});
    // The kind is tested along with the action, since a null action alone would also remove the
    // sleep button and both shortcuts. Content without "laver", for example, yields seven buttons
    // instead of eight.
    std::erase_if(slots,
                  [](const HudButtonSlot& slot) { return slot.kind == HudButtonSlot::Kind::Care && !slot.action; });
    return slots;
}

// The order of the steps matters: later ones use pointers that earlier ones filled in. The
// returned parts are plain pointers to objects living under the canvas, so they are valid only as
// long as those objects are.
HudParts HudLayout::Build(Engine::Canvas& canvas, const HudWiring& wiring) {
    HudParts parts;
    HudArt art;  // shared by this HUD's widgets, which keep its pictures once it is gone
    GameObject& canvasRoot = canvas.GetGameObject();

    // Each top-level part is assembled inactive and switched on once wired, so that a HUD built
    // during play wakes with its references set.
    GameObject& hudRoot = Node(canvasRoot, "Hud");
    Cover(hudRoot);
    // Switched off before any component is added: the controller subscribes in OnEnable to
    // whatever its references hold at that moment, and the flying coins are only assigned further
    // down.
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
    // Built first because its results feed the rest: the two coins are the ends of the flight, the
    // coin button goes to the coin panel, and the gauge help waits for its information panel.
    const TopCardParts top = BuildTopCard(art, safeArea, hud);
    top.gains->creature = wiring.creature;
    parts.gains = top.gains;
    parts.topCard = top.card;
    arrangement.topCard = *top.card;
    BuildCareBar(art, safeArea, wiring, hud, parts, arrangement);
    BuildRescue(art, hudRoot, safeArea, wiring, parts);
    // Dereferenced here, so BuildRescue has to run before this line and fill in the offer.
    arrangement.rescue = *parts.rescueOffer;

    GameObject& coinLayer = Node(canvasRoot, "CoinLayer");
    Cover(coinLayer);
    coinLayer.SetActive(false);
    CoinFlightView& flight = coinLayer.AddComponent<CoinFlightView>();
    flight.economy = wiring.economy;
    // Coins leave from the prestige coin and head for the one beside the counter, both on the top
    // card.
    flight.origin = top.prestigeCoin;
    flight.target = top.counterCoin;
    flight.layer = RectOf(coinLayer);
    flight.coinSprite = art.Coin();
    // The controller subtracts the coins still in flight and refreshes on each landing. This must
    // be set before the HUD root is switched on, or OnEnable would find no flight to subscribe to.
    hud.coinFlight = flight;
    parts.coinFlight = &flight;

    // Left empty here and handed out through the parts. It is created after the coin layer and
    // before the panels, which gives it its place among the canvas's children.
    GameObject& panels = Node(canvasRoot, "PanelLayer");
    Cover(panels);
    parts.panelLayer = &RectOf(panels);

    parts.coinPanel = &BuildCoinPanel(art, canvasRoot, wiring, *top.coinButton);
    parts.infoPanel = &BuildInfoPanel(art, canvasRoot);
    // Wired only now, as the panel did not exist yet when the top card was built.
    top.gaugeHelp->panel = *parts.infoPanel;
    parts.gaugeHelp = top.gaugeHelp;
    // Over every panel: what the creature says is never hidden (a refusal while the bag is open).
    parts.speech = &BuildSpeech(art, canvasRoot, wiring);
    parts.bannerStrip = &BuildBannerStrip(canvasRoot);
    parts.bannerStrip->canvas = canvas;

    // Every reference is set by now. Switching the root on lets the controller subscribe and show
    // the coins, and the creature if there is one, at once; the flight view it subscribes to
    // already exists, though its layer is switched on two steps later.
    hudRoot.SetActive(true);
    parts.speech->GetGameObject().SetActive(true);
    coinLayer.SetActive(true);
    parts.coinPanel->GetGameObject().SetActive(true);
    parts.infoPanel->GetGameObject().SetActive(true);
    return parts;
}

}  // namespace Tovrelune::UI
