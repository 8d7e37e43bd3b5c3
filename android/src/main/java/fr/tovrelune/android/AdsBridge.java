// The game's ad calls on the Java side: drives the installed AdSdk and sends every
// notification back to native code on the game's channel, from whatever thread the SDK uses.
// Loaded ads are known to native code by a number.
package fr.tovrelune.android;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicLong;

public final class AdsBridge {
    private static volatile AdSdk installed;

    private final long channel;
    private final AdSdk sdk;
    private final Map<Long, AdSdk.FullScreenAd> ads = new ConcurrentHashMap<>();
    private final AtomicLong nextAd = new AtomicLong(1);
    private volatile AdSdk.Banner banner;

    // The Android build's activity installs its adapter before the game starts.
    public static void install(AdSdk sdk) { installed = sdk; }

    public AdsBridge(long channel) {
        AdSdk sdk = installed;
        if (sdk == null) throw new IllegalStateException("aucun SDK publicitaire installé");
        this.channel = channel;
        this.sdk = sdk;
    }

    private void send(String name, long subject, String text, long number) {
        NativeChannel.send(channel, name, subject, text == null ? "" : text, number);
    }

    public void initialize() { sdk.initialize(() -> send("initialized", 0, "", 0)); }

    public void createBanner(String unitId) {
        banner = sdk.createBanner(unitId, height -> send("bannerLoaded", 0, "", height));
    }

    public void loadBanner() { if (banner != null) banner.load(); }
    public void showBanner() { if (banner != null) banner.show(); }
    public void hideBanner() { if (banner != null) banner.hide(); }

    // format: 0 interstitial, 1 rewarded video. Answers "loaded" (number: the ad) or "loadFailed"
    // (text: the error), with the request as subject.
    public void load(long request, int format, String unitId) {
        AdSdk.Loaded loaded = (ad, error) -> {
            if (ad == null) {
                send("loadFailed", request, error == null ? "inconnue" : error, 0);
                return;
            }
            long id = nextAd.getAndIncrement();
            ads.put(id, ad);
            send("loaded", request, "", id);
        };
        if (format == 0) sdk.loadInterstitial(unitId, loaded);
        else sdk.loadRewarded(unitId, loaded);
    }

    public boolean canShow(long ad) {
        AdSdk.FullScreenAd found = ads.get(ad);
        return found != null && found.canShow();
    }

    public void show(long ad) {
        AdSdk.FullScreenAd found = ads.get(ad);
        if (found == null) {
            send("showFailed", ad, "publicité inconnue", 0);
            return;
        }
        found.show(new AdSdk.ShowListener() {
            @Override public void closed() { send("closed", ad, "", 0); }
            @Override public void failedToShow(String error) { send("showFailed", ad, error, 0); }
            @Override public void rewarded(String type, long amount) { send("rewarded", ad, type, amount); }
        });
    }

    public void destroy(long ad) {
        AdSdk.FullScreenAd found = ads.remove(ad);
        if (found != null) found.destroy();
    }
}
