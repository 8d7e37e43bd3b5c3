// Stand-in: what the package manager tells about a package.
package android.content.pm;

public class PackageInfo {
    public String packageName;
    public int versionCode;
    public Signature[] signatures;
    public SigningInfo signingInfo;
}
