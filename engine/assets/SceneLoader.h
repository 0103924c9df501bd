#pragma once
// Loads a scene file (.lvscene) by address, replacing the loaded scenes.
//
// On the frame after the call the new scene is created and made active and every other
// loaded scene is unloaded (objects kept with DontDestroyOnLoad live in the survivors' scene
// and stay); the old objects are destroyed at the end of that frame. On the frame after that
// the scene's objects are made and wake, and `done` receives the scene. A missing or broken
// file reports nullptr on the next frame and leaves the current scene alone.
#include <functional>
#include <string_view>

namespace engine {

class Scene;

class SceneLoader {
public:
    static void LoadScene(std::string_view address, std::function<void(Scene*)> done);
};

}  // namespace engine
