// Stand-in: the part of a context the game uses, recording every call.
package android.content;

import android.content.pm.PackageManager;
import java.io.File;
import standin.Calls;
import standin.Device;

public class Context {
    public static final String ALARM_SERVICE = "alarm";
    public static final String NOTIFICATION_SERVICE = "notification";

    private final PackageManager packageManager = new PackageManager();
    private final android.app.AlarmManager alarms = new android.app.AlarmManager();
    private final android.app.NotificationManager notifications = new android.app.NotificationManager();
    private final android.content.pm.ApplicationInfo application = new android.content.pm.ApplicationInfo();

    public PackageManager getPackageManager() {
        Calls.record("getPackageManager()");
        return packageManager;
    }

    public String getPackageName() {
        Calls.record("getPackageName()");
        return Device.packageName;
    }

    public Object getSystemService(String name) {
        Calls.record("getSystemService(" + name + ")");
        if (ALARM_SERVICE.equals(name)) return alarms;
        if (NOTIFICATION_SERVICE.equals(name)) return notifications;
        return null;
    }

    public android.content.pm.ApplicationInfo getApplicationInfo() { return application; }

    // The texts of android/src/main/res/values/strings.xml that our classes read.
    public final String getString(int id) {
        if (id == fr.tovrelune.android.R.string.reminder_channel) return "Soins de la créature";
        if (id == fr.tovrelune.android.R.string.reminder_channel_description) return "Un rappel quand ta créature a besoin de toi.";
        throw new IllegalArgumentException("ressource inconnue " + id);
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
