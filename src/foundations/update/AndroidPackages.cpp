// The installed game's build and signers, and a downloaded package's, through the package manager.
#include "foundations/update/AndroidPackages.h"

#include "engine/platform/JavaException.h"

#include <algorithm>
#include <exception>
#include <variant>
#include <vector>

namespace Tovrelune::Foundations::Update {

namespace {

using Engine::IJavaBridge;
using Engine::JavaObject;

// The two flags are separate bits, so they can be combined in one query.
constexpr std::int32_t GetSignatures = 64;
constexpr std::int32_t GetSigningCertificates = 0x08000000;
// Signing certificates moved to PackageInfo.signingInfo at this level.
constexpr std::int32_t FirstLevelWithSigningInfo = 28;

// Passes on an object even when it holds null, so callers that can meet a null test IsNull
// themselves.
JavaObject AsObject(Engine::JavaResult result) {
    if (auto* object = std::get_if<JavaObject>(&result)) return std::move(*object);
    throw Engine::JavaException("objet Java attendu");
}

// What both queries need, gathered once. The bridge is borrowed and has to outlive the session;
// the two Java handles belong to it and go with it.
struct Session {
    IJavaBridge& java;
    JavaObject activity;
    JavaObject packages;
};

// Reports each missing piece by throwing, which lets the two public methods treat it in the same
// catch block as a failing Java call. A returned session therefore holds a non-null activity and
// package manager.
Session Open(IJavaBridge* java) {
    if (java == nullptr) throw Engine::JavaException("pas de pont Java");
    JavaObject activity = java->CurrentActivity();
    if (activity.IsNull()) throw Engine::JavaException("pas d'activité Android");
    JavaObject packages =
        AsObject(java->Call(activity.Id(), "getPackageManager", "()Landroid/content/pm/PackageManager;", {}));
    if (packages.IsNull()) throw Engine::JavaException("pas de gestionnaire de paquets");
    return Session{*java, std::move(activity), std::move(packages)};
}

std::string PackageName(Session& session) {
    return std::get<std::string>(
        session.java.Call(session.activity.Id(), "getPackageName", "()Ljava/lang/String;", {}));
}

// The certificates as text, sorted, from an array of android.content.pm.Signature.
std::vector<std::string> CertificatesIn(IJavaBridge& java, const JavaObject& array) {
    // Java gives no order to rely on, so the list is sorted at the end and two lists can be
    // compared with ==. Duplicates are kept: A, A differs from A.
    std::vector<std::string> certificates;
    // A null array gives an empty list, which IsOwnPackage takes as a refusal and not as a match.
    if (array.IsNull()) return certificates;
    // The array is reached through Java's reflection class, as a plain object, for its length here
    // and for its elements below.
    const auto length = std::get<std::int32_t>(
        java.CallStatic("java.lang.reflect.Array", "getLength", "(Ljava/lang/Object;)I", {array.Id()}));
    for (std::int32_t i = 0; i < length; ++i) {
        const JavaObject signature = AsObject(java.CallStatic(
            "java.lang.reflect.Array", "get", "(Ljava/lang/Object;I)Ljava/lang/Object;", {array.Id(), i}));
        if (signature.IsNull()) continue;
        // toCharsString writes the whole certificate as text, so equal strings mean equal
        // certificates and no shortened fingerprint is involved.
        certificates.push_back(
            std::get<std::string>(java.Call(signature.Id(), "toCharsString", "()Ljava/lang/String;", {})));
    }
    std::sort(certificates.begin(), certificates.end());
    return certificates;
}

// A package's signers: its signing info on recent systems, else (or when that is missing) the
// older signatures field.
std::vector<std::string> SignersOf(IJavaBridge& java, const JavaObject& info, std::int32_t level) {
    if (level >= FirstLevelWithSigningInfo) {
        const JavaObject signing =
            AsObject(java.GetField(info.Id(), "signingInfo", "Landroid/content/pm/SigningInfo;"));
        // Once signing info exists its answer is final: if its signers come back null, the list is
        // empty and the older field is not tried.
        if (!signing.IsNull()) {
            const JavaObject signers =
                AsObject(java.Call(signing.Id(), "getApkContentsSigners", "()[Landroid/content/pm/Signature;", {}));
            return CertificatesIn(java, signers);
        }
    }
    const JavaObject signatures = AsObject(java.GetField(info.Id(), "signatures", "[Landroid/content/pm/Signature;"));
    return CertificatesIn(java, signatures);
}

}  // namespace

// Since the method is noexcept, an exception leaving it would end the program; this is why the
// bridge calls, and the opening of the session, sit inside the try block.
std::int32_t AndroidPackages::InstalledBuild(IJavaBridge* java) noexcept {
    try {
        Session session = Open(java);
        const std::string name = PackageName(session);
        // Flags of zero ask for no optional details; the version code is part of the basic package
        // information.
        const JavaObject info = AsObject(session.java.Call(session.packages.Id(), "getPackageInfo",
                                                           "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;",
                                                           {name, std::int32_t{0}}));
        if (info.IsNull()) return UnreadableBuild;
        return std::get<std::int32_t>(session.java.GetField(info.Id(), "versionCode", "I"));
    } catch (const std::exception&) {
        return UnreadableBuild;
    }
}

// Compares the archive with the installed game in steps, stopping at the first mismatch: readable
// archive, package name, then signers. Both sides are queried with the same flags and read by the
// same SignersOf, otherwise equal packages could yield different lists.
bool AndroidPackages::IsOwnPackage(IJavaBridge* bridge, const std::string& apkPath) noexcept {
    try {
        Session session = Open(bridge);
        IJavaBridge& java = session.java;
        const auto level = std::get<std::int32_t>(java.GetStaticField("android.os.Build$VERSION", "SDK_INT", "I"));
        // From level 28 both kinds are requested, because SignersOf falls back on the older field
        // when signing info is missing, and that field is filled only on request. Level 27 asks
        // for the older kind alone.
        const std::int32_t flags =
            level >= FirstLevelWithSigningInfo ? (GetSigningCertificates | GetSignatures) : GetSignatures;

        const JavaObject archive =
            AsObject(java.Call(session.packages.Id(), "getPackageArchiveInfo",
                               "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;", {apkPath, flags}));
        // Android answers null, without an exception, for a file it cannot parse as a package.
        if (archive.IsNull()) return false;
        const Engine::JavaResult archiveName = java.GetField(archive.Id(), "packageName", "Ljava/lang/String;");
        const std::string name = PackageName(session);
        // The name is tested with get_if rather than std::get, so a result that holds no text is a
        // plain mismatch here.
        const auto* archiveText = std::get_if<std::string>(&archiveName);
        if (archiveText == nullptr || *archiveText != name) return false;

        const JavaObject installed =
            AsObject(java.Call(session.packages.Id(), "getPackageInfo",
                               "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;", {name, flags}));
        if (installed.IsNull()) return false;
        const std::vector<std::string> archiveSigners = SignersOf(java, archive, level);
        // The empty test is essential: two packages whose signers could not be read would give two
        // empty lists, and those compare equal. It also spares reading the installed signers when
        // the archive has none.
        return !archiveSigners.empty() && archiveSigners == SignersOf(java, installed, level);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Tovrelune::Foundations::Update
