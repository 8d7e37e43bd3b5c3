// The game's ad calls on the Java side: drives the installed AdSdk and sends every
// notification back to native code on the game's channel, from whatever thread the SDK uses.
// Loaded ads are known to native code by a number.
//
// Ad SDKs must be called on the UI thread, and the game calls from its own: every call into the
// SDK is posted to the main looper, in the order the game made it, and none waits for it (the UI
// thread may itself be waiting on the game's thread while the activity pauses or ends). What the
// game asks back (whether an ad can be shown) is the SDK's last answer, read on the UI thread.
package fr.tovrelune.android;

import android.os.Handler;
import android.os.Looper;
import android.util.Log;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;

public final class AdsBridge {
    private static final String Tag = "Tovrelune";
    private static volatile AdSdk installed;

    private static final class Held {
        final AdSdk.FullScreenAd ad;
        volatile boolean showable;
        final AtomicBoolean asking = new AtomicBoolean();

        Held(AdSdk.FullScreenAd ad, boolean showable) {
            this.ad = ad;
            this.showable = showable;
        }
    }

    private final long channel;
    private final AdSdk sdk;
    private final Handler ui = new Handler(Looper.getMainLooper());
    private final Map<Long, Held> ads = new ConcurrentHashMap<>();
    private final AtomicLong nextAd = new AtomicLong(1);
    private AdSdk.Banner banner;  // UI thread only

    // The Android build's activity installs its adapter before the game starts (null: none).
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

    private static String describe(RuntimeException refused) {
        String message = refused.getMessage();
        return message == null ? refused.toString() : message;
    }

    // Runs a call into the SDK on the UI thread. A refusal there must not take the app down: it is
    // logged, or answered through `failed` when the game waits for an answer.
    private void onUi(String what, Runnable call, java.util.function.Consumer<String> failed) {
        ui.post(() -> {
            try {
                call.run();
            } catch (RuntimeException refused) {
                Log.w(Tag, "SDK publicitaire : " + what + " refusé : " + describe(refused));
                if (failed != null) failed.accept(describe(refused));
            }
        });
    }

    public void initialize() { onUi("initialize", () -> sdk.initialize(() -> send("initialized", 0, "", 0)), null); }

    public void createBanner(String unitId) {
        onUi("createBanner", () -> banner = sdk.createBanner(unitId, height -> send("bannerLoaded", 0, "", height)), null);
    }

    public void loadBanner() { onUi("banner.load", () -> { if (banner != null) banner.load(); }, null); }
    public void showBanner() { onUi("banner.show", () -> { if (banner != null) banner.show(); }, null); }
    public void hideBanner() { onUi("banner.hide", () -> { if (banner != null) banner.hide(); }, null); }

    // format: 0 interstitial, 1 rewarded video. Answers "loaded" (number: the ad) or "loadFailed"
    // (text: the error), with the request as subject.
    public void load(long request, int format, String unitId) {
        AdSdk.Loaded loaded = (ad, error) -> {
            if (ad == null) {
                send("loadFailed", request, error == null ? "inconnue" : error, 0);
                return;
            }
            // Whether it can be shown is asked on the UI thread before the game hears of it.
            onUi("canShow", () -> {
                long id = nextAd.getAndIncrement();
                ads.put(id, new Held(ad, ad.canShow()));
                send("loaded", request, "", id);
            }, refusal -> send("loadFailed", request, refusal, 0));
        };
        onUi(format == 0 ? "loadInterstitial" : "loadRewarded", () -> {
            if (format == 0) sdk.loadInterstitial(unitId, loaded);
            else sdk.loadRewarded(unitId, loaded);
        }, refusal -> send("loadFailed", request, refusal, 0));
    }

    // The SDK's last answer; asks it again on the UI thread for the next time.
    public boolean canShow(long ad) {
        Held held = ads.get(ad);
        if (held == null) return false;
        if (held.asking.compareAndSet(false, true)) {
            onUi("canShow", () -> {
                held.asking.set(false);
                held.showable = held.ad.canShow();
            }, refusal -> held.showable = false);
        }
        return held.showable;
    }

    public void show(long ad) {
        Held held = ads.get(ad);
        if (held == null) {
            send("showFailed", ad, "publicité inconnue", 0);
            return;
        }
        AdSdk.ShowListener listener = new AdSdk.ShowListener() {
            @Override public void closed() { send("closed", ad, "", 0); }
            @Override public void failedToShow(String error) { send("showFailed", ad, error, 0); }
            @Override public void rewarded(String type, long amount) { send("rewarded", ad, type, amount); }
        };
        onUi("show", () -> held.ad.show(listener), refusal -> send("showFailed", ad, refusal, 0));
    }

    public void destroy(long ad) {
        Held held = ads.remove(ad);
        if (held != null) onUi("destroy", held.ad::destroy, null);
    }
}
