// A stand-in ad SDK that answers every call from threads of its own, a little later, as real
// SDKs do; tests set how loads and showings end. Like a real SDK it must be called on the UI
// thread (the main looper's): a call from any other thread is refused, and counted for the test.
package standin;

import android.os.Looper;
import fr.tovrelune.android.AdSdk;
import fr.tovrelune.android.AdsBridge;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadLocalRandom;
import java.util.concurrent.TimeUnit;

public final class ThreadedAdSdk implements AdSdk {
    // How a showing ends: 0 closed before the reward, 1 reward then close, 2 close then a late reward, 3 failure.
    public static volatile int showing = 1;
    public static volatile String loadError = null;
    public static volatile boolean showable = true;
    // The message of an exception a load throws on the spot (a refused unit id, say), or null.
    public static volatile String loadRefusal = null;
    // Showings whose every notification has been sent.
    private static final java.util.concurrent.atomic.AtomicInteger answered = new java.util.concurrent.atomic.AtomicInteger();

    // Calls made off the UI thread since the last installFresh.
    private static final java.util.concurrent.atomic.AtomicInteger offUiThread = new java.util.concurrent.atomic.AtomicInteger();

    private final ExecutorService threads = Executors.newFixedThreadPool(3);

    public static int callsOffUiThread() { return offUiThread.get(); }

    private static void onUiThread(String call) {
        if (Looper.myLooper() == Looper.getMainLooper()) return;
        offUiThread.incrementAndGet();
        throw new IllegalStateException(call + " appelé hors du fil de l'interface (" + Thread.currentThread().getName() + ")");
    }

    // A call straight from the caller's thread, as a bridge that forgot to post would make it.
    public static void initializeFromHere() { new ThreadedAdSdk().initialize(() -> {}); }

    public static void installFresh() {
        showing = 1;
        loadError = null;
        showable = true;
        offUiThread.set(0);
        loadRefusal = null;
        AdsBridge.install(new ThreadedAdSdk());
    }

    public static void setShowing(int ending) { showing = ending; }
    public static void setLoadError(String error) { loadError = error; }
    public static void setShowable(boolean can) { showable = can; }
    public static void setLoadRefusal(String message) { loadRefusal = message; }
    public static int answered() { return answered.get(); }

    private void later(Runnable action) {
        threads.execute(() -> {
            try {
                TimeUnit.MICROSECONDS.sleep(ThreadLocalRandom.current().nextInt(50, 2000));
            } catch (InterruptedException e) {
                return;
            }
            action.run();
        });
    }

    @Override
    public void initialize(Done done) {
        onUiThread("initialize");
        Calls.record("ads.initialize()");
        later(done::run);
    }

    @Override
    public Banner createBanner(String unitId, BannerLoaded loaded) {
        onUiThread("createBanner");
        Calls.record("ads.createBanner(" + unitId + ")");
        return new Banner() {
            @Override public void load() { onUiThread("banner.load"); Calls.record("ads.banner.load()"); later(() -> loaded.loaded(132)); }
            @Override public void show() { onUiThread("banner.show"); Calls.record("ads.banner.show()"); }
            @Override public void hide() { onUiThread("banner.hide"); Calls.record("ads.banner.hide()"); }
        };
    }

    private void load(String kind, String unitId, Loaded loaded) {
        onUiThread("load" + kind);
        Calls.record("ads.load" + kind + "(" + unitId + ")");
        if (loadRefusal != null) throw new IllegalArgumentException(loadRefusal);
        final String error = loadError;
        later(() -> {
            if (error != null) loaded.loaded(null, error);
            else loaded.loaded(new Ad(), null);
        });
    }

    @Override public void loadInterstitial(String unitId, Loaded loaded) { load("Interstitial", unitId, loaded); }
    @Override public void loadRewarded(String unitId, Loaded loaded) { load("Rewarded", unitId, loaded); }

    private final class Ad implements FullScreenAd {
        @Override public boolean canShow() { onUiThread("canShow"); return showable; }

        @Override
        public void show(ShowListener listener) {
            onUiThread("show");
            final int ending = showing;
            later(() -> {
                switch (ending) {
                    case 0: listener.closed(); break;
                    case 1: listener.rewarded("pieces", 25); listener.closed(); break;
                    case 2: listener.closed(); listener.rewarded("pieces", 25); break;
                    default: listener.failedToShow("No fill"); break;
                }
                answered.incrementAndGet();
            });
        }

        @Override public void destroy() { onUiThread("destroy"); }
    }
}
