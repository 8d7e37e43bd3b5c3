// The game's activity: SDL's, which loads the native libraries and runs the game's entry
// (SDL_main in libmain.so) on a thread of its own. Before SDL starts, it installs the ad adapter
// the build ships, if any: without one the game serves no adverts (and pays for no video).
package fr.tovrelune.android;

import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

public class TovreluneActivity extends SDLActivity {
    static final String Notifications = "android.permission.POST_NOTIFICATIONS";
    static final int NotificationsRequest = 4218;

    // SDL's library first, then the game's, whose SDL_main SDL calls; the libraries they need
    // (libc++_shared, OpenAL, curl) are found by the system's linker in the same folder.
    @Override
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }

    // The adapter over the ad network's SDK; an Android build that ships one returns it here.
    protected AdSdk createAdSdk() { return null; }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        AdsBridge.install(createAdSdk());
        super.onCreate(savedInstanceState);
        // From Android 13 the care reminder shows only with the player's leave; the system asks
        // at most until the player has refused twice.
        if (Build.VERSION.SDK_INT >= 33 && checkSelfPermission(Notifications) != PackageManager.PERMISSION_GRANTED) {
            requestPermissions(new String[] {Notifications}, NotificationsRequest);
        }
    }
}
