// The phone's part of the entry: the Java bridge over the VM and activity SDL's Android glue holds,
// the app's own folders, and the APK's assets as the asset source. Built only for Android.
#include "app/GameEntry.h"

#include "engine/assets/AssetSource.h"
#include "engine/backend/jni/JniJavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

#include <SDL_system.h>
#include <jni.h>

#include <memory>

namespace Tovrelune::App {

bool GameEntry::PreparePlatform(std::string& error) {
    // Before anything reads a shipped file: the APK's assets, which SDL_RWFromFile reads by path.
    Engine::AssetSource::SetCurrent(Engine::AssetSource::Package());

    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (env == nullptr || env->GetJavaVM(&vm) != JNI_OK || vm == nullptr) {
        error = "machine Java introuvable";
        return false;
    }
    // The bridge lives as long as the process: the game's Android paths hold it to the end.
    static std::unique_ptr<Engine::Jni::JniJavaBridge> bridge;
    bridge = std::make_unique<Engine::Jni::JniJavaBridge>(vm);
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (activity == nullptr) {
        error = "activite introuvable";
        return false;
    }
    bridge->SetCurrentActivity(activity);  // the bridge keeps its own reference
    env->DeleteLocalRef(activity);
    Engine::Platform::InstallJavaBridge(bridge.get());

    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (internal == nullptr) {
        error = std::string("dossier interne introuvable (") + SDL_GetError() + ")";
        return false;
    }
    std::string folderTrouble;
    UseAndroidFolders(*bridge, internal, folderTrouble);
    if (!folderTrouble.empty()) {
        Engine::Log::Warning("[Application] Dossier de cache d'Android illisible (" + folderTrouble +
                             ") : le dossier interne sert a sa place.");
    }
    return true;
}

}  // namespace Tovrelune::App
