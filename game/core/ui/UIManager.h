#pragma once
// The screen manager: the one canvas with its scaler and camera, a record of every screen kind,
// the shared dimming layer "BlackMask" and the toasts.
//
// Screens load from their asset on first show and are only hidden afterwards. A show request
// that finds its screen still on the way only replaces the user data the screen will open with.
// After every show and close the dimming layer goes to the highest shown screen that dims,
// as that screen's first child, so it lies above every lower screen and below that screen's own
// elements; with no such screen it is switched off.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "game/core/ui/UIBase.h"
#include "game/core/ui/UICache.h"
#include "game/core/ui/UIType.h"
#include "game/core/util/SingleBehaviour.h"

namespace engine {
class Camera;
class Scene;
struct Sprite;
template <class T>
class Reflector;
}  // namespace engine
namespace engine::ui {
class CanvasScaler;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class UIBase;
class UIToast;


class UIManager : public SingleBehaviour<UIManager> {
public:
    /// The camera that draws the screens (made at start unless one is set).
    engine::ObjectRef<engine::Camera> mUICamera;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::CanvasScaler* canvasScaler = nullptr;
    engine::ui::RectTransform* uiroot = nullptr;
    /// The dimming layer: a full-screen image, black at alpha 0.6, named "BlackMask".
    engine::ui::Image* mBlackMask = nullptr;
    /// Screens other parts reach directly, once loaded.
    engine::ObjectRef<UIToast> mNoticeUI;
    engine::ObjectRef<UIBase> mMain;
    engine::ObjectRef<UIBase> mGaming;
    engine::ObjectRef<UIBase> mLoginUI;
    engine::ObjectRef<UIBase> mUICoinFly;
    /// One record per screen kind.
    std::map<UIType, UICache> mUIDic;
    /// A splash image set in the scene.
    engine::ObjectRef<engine::ui::Image> splashImg;

    /// Shows the screen of `type` with `userData`. `loadCallBack` (may be empty) receives the
    /// screen's T component: before OnOpen when the screen is already loaded, after it when
    /// the screen has just arrived.
    template <class T = UIBase>
    void ShowUI(UIType type, std::any userData = {}, std::function<void(T*)> loadCallBack = nullptr) {
        std::function<void(engine::GameObject*)> ready;
        if (loadCallBack)
            ready = [cb = std::move(loadCallBack)](engine::GameObject* go) { cb(go->GetComponent<T>()); };
        ShowUIObject(type, std::move(userData), std::move(ready));
    }
    /// Closes the screen through its own Close() (sliding out) when it is shown and loaded.
    bool TryCloseUI(UIType type);
    /// Hides the screen at once.
    void CloseUI(UIType type);
    /// The record of `type`, or nullptr for a value without one.
    UICache* GetUI(UIType type);
    void ChangeUIRenderMode(engine::ui::RenderMode mode);

    /// Queues a toast at the toast screen's own position.
    void ShowNotice(const std::string& notice);
    void ShowNotice(const std::string& notice, const engine::Sprite* icon);
    /// Queues a toast at `pos` (the toast's local position).
    void ShowNotice(const std::string& notice, engine::Vector3 pos, const engine::Sprite* icon);

    /// A point of the screens' space (an element's world position) in the main menu's own
    /// rectangle coordinates, z = 0 (the canvas root's when the menu is not loaded).
    engine::Vector3 GetLocalPosFromRoot(engine::Vector3 worldPos);
    void hideSplash();

    /// Names of the open screens from the bottom of the stack to the top.
    static std::vector<std::string> OpenScreenNames();

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<UIManager>& r);

private:
    struct WaitingNotice {
        std::string notice;
        const engine::Sprite* icon;
        bool hasPos;
        engine::Vector3 pos;
    };

    void ShowUIObject(UIType type, std::any userData, std::function<void(engine::GameObject*)> loadCallBack);
    void OnScreenArrived(UIType type, engine::GameObject* go, const std::function<void(engine::GameObject*)>& loadCallBack);
    UIBase* PrepareScreen(UIType type, engine::GameObject* go);
    void UpdateMask();
    void MoveMaskUnder(UIBase* screen);
    void QueueNotice(WaitingNotice notice);
    void FlushNotices();
    void OnSceneLoaded(engine::Scene* scene);
    static std::string NameOf(UIType type);

    std::vector<WaitingNotice> _waitingNotices;
};

}  // namespace game
