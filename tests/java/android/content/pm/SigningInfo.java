// Stand-in: the certificates a package is signed with (API level 28 and later).
package android.content.pm;

public class SigningInfo {
    private final Signature[] signers;

    public SigningInfo(Signature[] signers) { this.signers = signers; }

    public Signature[] getApkContentsSigners() { return signers; }
}
