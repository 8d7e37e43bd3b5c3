// The narrow face of a mobile ad network's SDK that the game uses. The Android build installs an
// adapter over the SDK it ships (AdsBridge.install); any SDK offering these operations can stand
// behind it. Every callback may come on any thread.
package fr.tovrelune.android;

public interface AdSdk {
    interface Done { void run(); }

    interface BannerLoaded { void loaded(int heightPixels); }

    // ad: null with an error text when nothing could be loaded.
    interface Loaded { void loaded(FullScreenAd ad, String error); }

    interface ShowListener {
        void closed();
        void failedToShow(String error);
        void rewarded(String type, long amount);
    }

    interface Banner {
        void load();   // with an empty ad request
        void show();
        void hide();
    }

    interface FullScreenAd {
        boolean canShow();
        void show(ShowListener listener);
        void destroy();
    }

    void initialize(Done done);
    // In the standard banner size, anchored at the bottom of the screen.
    Banner createBanner(String unitId, BannerLoaded loaded);
    void loadInterstitial(String unitId, Loaded loaded);
    void loadRewarded(String unitId, Loaded loaded);
}
