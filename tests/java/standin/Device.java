// How the stand-in Android device answers; each test sets what it needs and resets the rest.
package standin;

import android.content.pm.Signature;
import java.util.HashMap;
import java.util.Map;

public final class Device {
    public static String packageName = "fr.tovrelune.game";
    public static int versionCode = 11;
    public static boolean installedReadable = true;
    public static String[] installedSigners = {"cafe01"};
    public static boolean canRequestInstalls = true;
    public static String startActivityFailure = null;
    public static String fileProviderFailure = null;
    public static String cacheDir = "/tmp";
    public static final java.util.Set<String> grantedPermissions = new java.util.HashSet<>();

    public static final class Archive {
        public final String packageName;
        public final String[] signers;
        Archive(String packageName, String[] signers) { this.packageName = packageName; this.signers = signers; }
    }
    static final Map<String, Archive> archives = new HashMap<>();

    private Device() {}

    public static synchronized void reset() {
        setSdkInt(33);
        packageName = "fr.tovrelune.game";
        versionCode = 11;
        installedReadable = true;
        installedSigners = new String[] {"cafe01"};
        canRequestInstalls = true;
        startActivityFailure = null;
        fileProviderFailure = null;
        cacheDir = "/tmp";
        grantedPermissions.clear();
        archives.clear();
        Calls.take();
    }

    public static void setSdkInt(int level) { android.os.Build.VERSION.SDK_INT = level; }
    public static void setVersionCode(int code) { versionCode = code; }
    public static void setInstalledReadable(boolean readable) { installedReadable = readable; }
    public static void setCanRequestInstalls(boolean can) { canRequestInstalls = can; }
    public static void setStartActivityFailure(String message) { startActivityFailure = message; }
    public static void setFileProviderFailure(String message) { fileProviderFailure = message; }
    public static void setCacheDir(String path) { cacheDir = path; }
    public static synchronized void grantPermission(String permission) { grantedPermissions.add(permission); }
    // signers: one certificate per line (as Signature.toCharsString gives them).
    public static void setInstalledSigners(String signers) { installedSigners = signers.split("\n"); }
    public static synchronized void addArchive(String path, String archivePackage, String signers) {
        archives.put(path, new Archive(archivePackage, signers.isEmpty() ? new String[0] : signers.split("\n")));
    }

    public static synchronized Archive archiveAt(String path) { return archives.get(path); }

    public static Signature[] signaturesOf(String[] signers) {
        Signature[] out = new Signature[signers.length];
        for (int i = 0; i < signers.length; ++i) out[i] = new Signature(signers[i]);
        return out;
    }
}
