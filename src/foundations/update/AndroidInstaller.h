// Hands a downloaded package file to the Android system installer, through the engine's Java
// bridge on the current activity. From API level 26 an app may ask for an installation only once
// the player allowed it to install unknown apps; without that permission the system's settings
// page for it is opened instead, and the player is asked to allow it and relaunch the game.
#pragma once

#include "engine/platform/IJavaBridge.h"
#include "engine/platform/JavaObject.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Foundations::Update {

class AndroidInstaller {
public:
    AndroidInstaller() = delete;

    static constexpr std::string_view PermissionText =
        "Android demande ton accord pour que le jeu puisse installer ses mises à jour. "
        "Autorise-le dans l’écran qui vient de s’ouvrir, puis relance le jeu.";
    static constexpr std::string_view RefusalPrefix = "Android a refusé d’ouvrir l’installeur\u00a0: ";

    // True when the installer screen was launched (trouble is then none). False with `trouble`
    // holding a sentence for the player: PermissionText once the settings page is open, or
    // RefusalPrefix + the message of whatever failed on the way (no bridge, no activity, no file
    // provider, nothing to handle the intent...). Every Java object obtained through `java` is
    // released on every path.
    static bool Open(Engine::IJavaBridge* java, const std::string& apkPath, std::optional<std::string>& trouble);

private:
    static bool MayInstall(Engine::IJavaBridge& java, const Engine::JavaObject& activity);
    static void OpenPermissionSettings(Engine::IJavaBridge& java, const Engine::JavaObject& activity);
    static void Launch(Engine::IJavaBridge& java, const Engine::JavaObject& activity, const std::string& apkPath);
};

}  // namespace Tovrelune::Foundations::Update
