// Stand-in: the part of a context the game uses, recording every call.
package android.content;

import android.content.pm.PackageManager;
import java.io.File;
import standin.Calls;
import standin.Device;

public class Context {
    private final PackageManager packageManager = new PackageManager();

    public PackageManager getPackageManager() {
        Calls.record("getPackageManager()");
        return packageManager;
    }

    public String getPackageName() {
        Calls.record("getPackageName()");
        return Device.packageName;
    }

    public File getCacheDir() {
        Calls.record("getCacheDir()");
        return new File(Device.cacheDir);
    }

    public void startActivity(Intent intent) {
        Calls.record("startActivity(" + intent + ")");
        if (Device.startActivityFailure != null) throw new ActivityNotFoundException(Device.startActivityFailure);
    }
}
