// Stand-in: the game's activity, with the run-time permissions of the stand-in device.
package android.app;

import standin.Calls;
import standin.Device;

public class Activity extends android.content.Context {
    public Activity() {}

    public int checkSelfPermission(String permission) {
        return Device.grantedPermissions.contains(permission) ? android.content.pm.PackageManager.PERMISSION_GRANTED
                                                              : android.content.pm.PackageManager.PERMISSION_DENIED;
    }

    public void requestPermissions(String[] permissions, int requestCode) {
        Calls.record("requestPermissions(" + String.join(", ", permissions) + ", " + requestCode + ")");
    }
}
