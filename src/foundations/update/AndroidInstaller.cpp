// The three steps of a hand-over to the Android installer.
#include "foundations/update/AndroidInstaller.h"

#include "engine/platform/JavaException.h"

#include <cstdint>
#include <exception>
#include <variant>

namespace Tovrelune::Foundations::Update {

namespace {

// Older systems have no per-app install permission.
constexpr std::int32_t FirstLevelWithInstallPermission = 26;
// Intent flags are bits, so the two values can be added to one intent one after the other.
constexpr std::int32_t FlagGrantReadUriPermission = 1;
constexpr std::int32_t FlagActivityNewTask = 268435456;

// A result that is not a string makes std::get throw std::bad_variant_access, which Open catches
// like a Java failure.
std::string PackageName(Engine::IJavaBridge& java, const Engine::JavaObject& activity) {
    return std::get<std::string>(java.Call(activity.Id(), "getPackageName", "()Ljava/lang/String;", {}));
}

// The result is taken by value so that the object can be moved out of it, leaving one owner. A
// string, number or boolean throws; an object that holds null passes through.
Engine::JavaObject AsObject(Engine::JavaResult result) {
    if (auto* object = std::get_if<Engine::JavaObject>(&result)) return std::move(*object);
    throw Engine::JavaException("objet Java attendu");
}

void StartActivity(Engine::IJavaBridge& java, const Engine::JavaObject& activity, const Engine::JavaObject& intent) {
    java.Call(activity.Id(), "startActivity", "(Landroid/content/Intent;)V", {intent.Id()});
}

}  // namespace

// Runs the checks from the cheapest to the launch itself and turns each failure into text, so the
// caller has no std::exception to handle. Nothing is remembered between calls: after the settings
// page was opened, the caller has to call again with the path.
bool AndroidInstaller::Open(Engine::IJavaBridge* java, const std::string& apkPath,
                            std::optional<std::string>& trouble) {
    // Clears a sentence left over from an earlier attempt, since the success path does not touch
    // trouble again.
    trouble.reset();
    try {
        if (java == nullptr) throw Engine::JavaException("pas de pont Java");
        const Engine::JavaObject activity = java->CurrentActivity();
        if (activity.IsNull()) throw Engine::JavaException("pas d'activité Android");
        if (!MayInstall(*java, activity)) {
            // The page is opened before the text is set: if opening it throws, the player reads
            // the refusal and its cause, not a sentence about a screen that never appeared.
            OpenPermissionSettings(*java, activity);
            trouble = std::string(PermissionText);
            return false;
        }
        // Returning from here means the installer's screen was requested, not that the player
        // accepted or that the package was installed.
        Launch(*java, activity, apkPath);
        return true;
    } catch (const std::exception& exception) {
        // Catches the wrong-type errors of std::get as well as Java exceptions, so both reach the
        // player behind the same prefix.
        trouble = std::string(RefusalPrefix) + exception.what();
        return false;
    }
}

bool AndroidInstaller::MayInstall(Engine::IJavaBridge& java, const Engine::JavaObject& activity) {
    const auto level = std::get<std::int32_t>(java.GetStaticField("android.os.Build$VERSION", "SDK_INT", "I"));
    // Level 25 answers true here without asking, because canRequestPackageInstalls does not exist
    // before level 26; level 26 goes on to the question below.
    if (level < FirstLevelWithInstallPermission) return true;
    const Engine::JavaObject packages =
        AsObject(java.Call(activity.Id(), "getPackageManager", "()Landroid/content/pm/PackageManager;", {}));
    return std::get<bool>(java.Call(packages.Id(), "canRequestPackageInstalls", "()Z", {}));
}

void AndroidInstaller::OpenPermissionSettings(Engine::IJavaBridge& java, const Engine::JavaObject& activity) {
    const std::string packageName = PackageName(java, activity);
    // The "package:" address makes the settings page open on this game's own entry instead of the
    // list of all apps.
    const Engine::JavaObject uri = AsObject(java.CallStatic(
        "android.net.Uri", "parse", "(Ljava/lang/String;)Landroid/net/Uri;", {"package:" + packageName}));
    const Engine::JavaObject intent =
        java.NewObject("android.content.Intent", "(Ljava/lang/String;Landroid/net/Uri;)V",
                       {std::string("android.settings.MANAGE_UNKNOWN_APP_SOURCES"), uri.Id()});
    StartActivity(java, activity, intent);
}

// Builds a VIEW intent for the package and starts it. The order matters at the start: the file
// object is needed to get its content address, and that address to fill the intent.
void AndroidInstaller::Launch(Engine::IJavaBridge& java, const Engine::JavaObject& activity,
                              const std::string& apkPath) {
    // Has to equal the authority under which the app's manifest declares its FileProvider; for a
    // package "a.b" that is "a.b.fileprovider". With another one getUriForFile throws, and Open
    // reports it.
    const std::string authority = PackageName(java, activity) + ".fileprovider";
    const Engine::JavaObject file = java.NewObject("java.io.File", "(Ljava/lang/String;)V", {apkPath});
    // A content URI, so the installer reads the file without access to the game's private folders.
    const Engine::JavaObject uri =
        AsObject(java.CallStatic("androidx.core.content.FileProvider", "getUriForFile",
                                 "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
                                 {activity.Id(), authority, file.Id()}));
    const Engine::JavaObject intent =
        java.NewObject("android.content.Intent", "(Ljava/lang/String;)V", {std::string("android.intent.action.VIEW")});
    // Address and type go in together because setData and setType each erase what the other one
    // set.
    java.Call(intent.Id(), "setDataAndType", "(Landroid/net/Uri;Ljava/lang/String;)Landroid/content/Intent;",
              {uri.Id(), std::string("application/vnd.android.package-archive")});
    // Without this grant the installer receives the address but may not read the content behind
    // it. addFlags adds to the flags already there, so the next call keeps this one.
    java.Call(intent.Id(), "addFlags", "(I)Landroid/content/Intent;", {FlagGrantReadUriPermission});
    java.Call(intent.Id(), "addFlags", "(I)Landroid/content/Intent;", {FlagActivityNewTask});
    StartActivity(java, activity, intent);
}

}  // namespace Tovrelune::Foundations::Update
