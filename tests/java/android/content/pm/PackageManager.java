// Stand-in: the package manager of the stand-in device, recording every call.
package android.content.pm;

import standin.Calls;
import standin.Device;

public class PackageManager {
    public static final int PERMISSION_GRANTED = 0;
    public static final int PERMISSION_DENIED = -1;
    public static final int GET_SIGNATURES = 64;
    public static final int GET_SIGNING_CERTIFICATES = 0x08000000;

    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;

        public NameNotFoundException(String name) { super(name); }
    }

    private static PackageInfo describe(String name, int code, String[] signers, int flags) {
        PackageInfo info = new PackageInfo();
        info.packageName = name;
        info.versionCode = code;
        if ((flags & GET_SIGNATURES) != 0) info.signatures = Device.signaturesOf(signers);
        if ((flags & GET_SIGNING_CERTIFICATES) != 0) info.signingInfo = new SigningInfo(Device.signaturesOf(signers));
        return info;
    }

    public PackageInfo getPackageInfo(String name, int flags) throws NameNotFoundException {
        Calls.record("getPackageInfo(" + name + ", " + flags + ")");
        if (!Device.installedReadable || !name.equals(Device.packageName)) throw new NameNotFoundException(name);
        return describe(name, Device.versionCode, Device.installedSigners, flags);
    }

    public PackageInfo getPackageArchiveInfo(String path, int flags) {
        Calls.record("getPackageArchiveInfo(" + path + ", " + flags + ")");
        Device.Archive archive = Device.archiveAt(path);
        return archive == null ? null : describe(archive.packageName, 0, archive.signers, flags);
    }

    public android.content.Intent getLaunchIntentForPackage(String name) {
        return new android.content.Intent("android.intent.action.MAIN");
    }

    public boolean canRequestPackageInstalls() {
        Calls.record("canRequestPackageInstalls()");
        return Device.canRequestInstalls;
    }
}
