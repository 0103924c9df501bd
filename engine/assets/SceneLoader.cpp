#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
bool IsLoaded(Scene* scene, const std::string& address) {
    const auto& scenes = World::Get().scenes();
    return std::any_of(scenes.begin(), scenes.end(), [&](const std::unique_ptr<Scene>& s) {
        return s.get() == scene && s->isLoaded() && s->address() == address;
    });
}
}  // namespace

void SceneLoader::LoadScene(std::string_view address, std::function<void(Scene*)> done) {
    std::shared_ptr<const Prefab> prefab = Catalogue::Get().GetPrefab(address);
    if (prefab && !prefab->isScene()) {
        Log::Error("asset '{}' is not a scene (it has no \"objects\" list)", address);
        prefab = nullptr;
    }
    World& world = World::Get();
    if (!prefab) {
        world.Post([done = std::move(done)] {
            if (done) done(nullptr);
        });
        return;
    }
    world.Post([prefab, done = std::move(done), address = std::string(address)]() mutable {
        World& w = World::Get();
        std::string name = prefab->name();
        if (name.empty()) name = std::filesystem::path(address).stem().string();
        Scene* scene = w.CreateScene(name, address);
        w.SetActiveScene(scene);
        std::vector<Scene*> others;
        for (const auto& s : w.scenes())
            if (s.get() != scene && s->isLoaded()) others.push_back(s.get());
        for (Scene* s : others) w.UnloadScene(s);
        // The old objects go at the end of this frame; the new ones are made on the next, so
        // every OnDestroy of the old scene runs before the first Awake of the new one.
        w.Post([prefab, done = std::move(done), scene, address] {
            World& w2 = World::Get();
            if (!IsLoaded(scene, address)) {  // another load replaced it meanwhile
                if (done) done(nullptr);
                return;
            }
            w2.SetActiveScene(scene);
            InstantiateScene(*prefab);
            if (done) done(scene);
        });
    });
}

}  // namespace engine
