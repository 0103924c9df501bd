/*
 * Shows, hides and layers the screens under one canvas. A show goes through ShowUIObject, which
 * reopens a loaded screen or loads its asset and finishes in OnScreenArrived; hiding ends in
 * CloseUI, directly or after the slide that TryCloseUI starts. The records in mUIDic carry the
 * state between these steps: asked for, arrived, shown, last user data. Both ShowUIObject and
 * CloseUI finish with UpdateMask, which picks the dimming layer's owner from those records.
 * Notices wait in a queue until the toast screen exists.
 */
#include "game/core/ui/UIManager.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/ui/UIBase.h"
#include "game/core/ui/UIToast.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using engine::ui::RenderMode;

void UIManager::Awake() {
    GameObject* self = gameObject();
    uiroot = RectTransform::Ensure(self);
    canvas = self->GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = self->AddComponent<engine::ui::Canvas>();
    canvasScaler = self->GetComponent<engine::ui::CanvasScaler>();
    if (!canvasScaler) canvasScaler = self->AddComponent<engine::ui::CanvasScaler>();
    canvasScaler->SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    canvasScaler->SetReferenceResolution({1080, 1920});
    // Expand: the whole 1080 x 1920 reference always fits. A taller phone (up to 9:21) gains
    // height and a square desktop window gains width, so no screen is ever cut off.
    canvasScaler->SetScreenMatchMode(engine::ui::ScreenMatchMode::Expand);

    // A camera set beforehand is kept as it is, and the root is then not moved either. This comes
    // before ChangeUIRenderMode, which hands the camera to the canvas.
    if (!mUICamera) {
        GameObject* cameraObject = GameObject::Create("UICamera", &self->transform());
        engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->farClipPlane = 100;
        camera->nearClipPlane = 0.3f;
        mUICamera = camera;
        self->transform().SetPosition({2000, 0, 0});
        cameraObject->transform().SetLocalPosition({0, 0, -200});
    }
    ChangeUIRenderMode(RenderMode::ScreenSpaceCamera);

    // Every listed kind gets its record here, so GetUI returns null only for a value outside the
    // list.
    for (const auto& member : EnumNames<UIType>::All()) mUIDic.emplace(member.value, UICache(member.value));

    RectTransform* mask = RectTransform::Create("BlackMask", uiroot);
    mask->Stretch();
    mBlackMask = mask->gameObject()->AddComponent<engine::ui::Image>();
    mBlackMask->SetColor({0, 0, 0, 0.6f});
    mask->gameObject()->SetActive(false);

    AssetLoader::OnSceneLoaded.Add(this, &UIManager::OnSceneLoaded);
    // Comes last because a show looks up its record and ends by updating the mask.
    ShowUI<UIToast>(UIType::ToastUI);
}

void UIManager::OnDestroy() {
    AssetLoader::OnSceneLoaded.Remove(this, &UIManager::OnSceneLoaded);
    // The stack is static and would otherwise outlive this manager.
    UIBase::UIQueues.clear();
}

// Applies the canvas settings again; without a camera of its own the canvas thereby picks up the
// current main camera.
void UIManager::OnSceneLoaded(engine::Scene*) { ChangeUIRenderMode(RenderMode::ScreenSpaceCamera); }

std::string UIManager::NameOf(UIType type) {
    std::string_view name = EnumNames<UIType>::Name(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

// The pointer stays valid while other records are added, since std::map does not move its
// elements.
UICache* UIManager::GetUI(UIType type) {
    auto it = mUIDic.find(type);
    return it == mUIDic.end() ? nullptr : &it->second;
}

void UIManager::ShowUIObject(UIType type, std::any userData, std::function<void(GameObject*)> loadCallBack) {
    UICache* cache = GetUI(type);
    if (!cache) {
        PlatformLog::LogError("ui show exception!!!");
        return;
    }
    cache->mUSerdata = std::move(userData);
    if (UIBase* ui = cache->UI()) {
        // Activated before OnOpen, which gathers only active sub-views.
        ui->gameObject()->SetActive(true);
        if (loadCallBack) loadCallBack(ui->gameObject());
        ui->OnOpen(type, cache->mUSerdata);
    } else if (!cache->loaded) {
        // Marks the load as under way. A further show before the arrival starts no second load,
        // and its loadCallBack is not kept.
        cache->loaded = true;
        engine::ObjectRef<UIManager> self(this);
        AssetLoader::LoadObjectAndInit(cache->Address(), [self, type, loadCallBack](GameObject* go) {
            if (UIManager* manager = self.Get()) {
                manager->OnScreenArrived(type, go, loadCallBack);
            } else if (go) {
                GameObject::Destroy(go);  // the manager went while the screen was on its way
            }
        });
    }
    // Set even while the screen is loading, so it can already be chosen as the mask's owner;
    // OnScreenArrived then moves the mask under it.
    cache->isActive = true;
    UpdateMask();
}

void UIManager::OnScreenArrived(UIType type, GameObject* go, const std::function<void(GameObject*)>& loadCallBack) {
    UICache* cache = GetUI(type);
    if (!go) {
        UtilsLog::LogError("没有找到指定UI：ui/ui " + NameOf(type));
        // A later show asks again (and is told again) instead of waiting for nothing.
        cache->loaded = false;
        return;
    }
    UIBase* ui = PrepareScreen(type, go);
    if (!ui) {
        GameObject::Destroy(go);
        cache->loaded = false;
        return;
    }
    // Recorded before OnOpen, so hooks that ask the manager already find the screen loaded.
    cache->mUI = ui;
    go->SetActive(true);
    // The user data is read now, not at the request: shows with 1 and then 2 before the arrival
    // open the screen once, with 2.
    ui->OnOpen(type, cache->mUSerdata);
    if (cache->IsIncludeMask) MoveMaskUnder(ui);
    if (loadCallBack) loadCallBack(go);
    // Covers notices whose own show request came during the load and so had its callback dropped.
    // PrepareScreen has set mNoticeUI by now.
    if (type == UIType::ToastUI) FlushNotices();
}

// Fits the screen to the whole root: anchors at opposite corners with zero offsets. Returns null
// when the object has no UIBase; the caller then destroys it.
UIBase* UIManager::PrepareScreen(UIType type, GameObject* go) {
    go->transform().SetParent(uiroot->transform(), false);
    RectTransform* rt = RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalRotation(engine::Quaternion::identity());
    go->transform().SetLocalScale({1, 1, 1});
    auto* screenCanvas = go->GetComponent<engine::ui::Canvas>();
    if (!screenCanvas) screenCanvas = go->AddComponent<engine::ui::Canvas>();
    // With its own sorting order the screen is layered by its kind, not by its place among the
    // root's children.
    screenCanvas->SetOverrideSorting(true);
    screenCanvas->SetSortingOrder(SortingOrderOf(type));
    // The event system casts against every canvas, so a screen needs no ray caster of its own.

    UIBase* ui = go->GetComponent<UIBase>();
    if (!ui) {
        PlatformLog::LogError("ui:" + go->name() + "did not find uibase script!");
        return nullptr;
    }
    // A toast screen whose component is not a UIToast leaves mNoticeUI null, and notices stay
    // queued.
    switch (type) {
        case UIType::MainUI: mMain = ui; break;
        case UIType::GamingUI: mGaming = ui; break;
        case UIType::ToastUI: mNoticeUI = dynamic_cast<UIToast*>(ui); break;
        case UIType::CoineAndDiamondFlyUI: mUICoinFly = ui; break;
        case UIType::LoginUI: mLoginUI = ui; break;
        default: break;
    }
    return ui;
}

// True means the closing was asked for, not that the screen is hidden: with a "content" child it
// stays shown until the slide ends. A call during the slide also returns true.
bool UIManager::TryCloseUI(UIType type) {
    UICache* cache = GetUI(type);
    if (!cache || !cache->IsActive() || !cache->isLoaded()) return false;
    cache->UI()->Close();
    return true;
}

void UIManager::CloseUI(UIType type) {
    UICache* cache = GetUI(type);
    if (!cache) {
        PlatformLog::LogError("close ui:" + NameOf(type) + "false !!!");
    } else if (UIBase* ui = cache->UI(); !ui) {
        PlatformLog::LogError("uibase data missing !!!");
    } else {
        // OnClose runs while the object is still active, and isActive is cleared before UpdateMask
        // reads it.
        ui->OnClose();
        ui->gameObject()->SetActive(false);
        cache->isActive = false;
    }
    UpdateMask();
}

void UIManager::UpdateMask() {
    // Clearing all flags first ensures that at most one record owns the mask afterwards.
    for (auto& [type, cache] : mUIDic) cache.IsIncludeMask = false;
    if (!mBlackMask) return;
    // The dimming layer belongs to the topmost open screen that dims, whatever kinds the list
    // holds and in whatever order it lists them.
    UICache* owner = nullptr;
    for (const auto& member : EnumNames<UIType>::All()) {
        // A later kind must sort strictly higher to take over. If shown, dimming kinds have orders
        // 10 and 20, the one at 20 wins whichever is listed first; on a tie the first listed
        // stays.
        if (owner && SortingOrderOf(member.value) <= SortingOrderOf(owner->mType)) continue;
        UICache* cache = GetUI(member.value);
        if (cache && cache->IsActive() && DimsBehind(member.value)) owner = cache;
    }
    if (!owner) {
        mBlackMask->gameObject()->SetActive(false);
        return;
    }
    owner->IsIncludeMask = true;
    mBlackMask->gameObject()->SetActive(true);
    if (UIBase* ui = owner->UI()) MoveMaskUnder(ui);
}

void UIManager::MoveMaskUnder(UIBase* screen) {
    engine::Transform& mask = mBlackMask->gameObject()->transform();
    // The mask changes parents, so it is stretched again to fill the new screen; as first child it
    // is drawn behind the screen's other children.
    mask.SetParent(screen->transform(), false);
    mask.SetAsFirstSibling();
    if (RectTransform* rt = RectTransform::Of(mBlackMask->gameObject())) rt->Stretch();
}

void UIManager::ChangeUIRenderMode(RenderMode mode) {
    if (!canvas) return;
    canvas->SetRenderMode(mode);
    if (mode == RenderMode::ScreenSpaceCamera) {
        if (engine::Camera* camera = mUICamera.Get()) {
            canvas->SetPlaneDistance(100);
            canvas->SetWorldCamera(camera);
            canvas->SetAdditionalShaderChannels(31);
        } else {
            // Without a UI camera the canvas uses the main camera, at distance 1 instead of 100.
            canvas->SetPlaneDistance(1);
            canvas->SetWorldCamera(engine::Camera::main());
        }
    }
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(0);
}

// The false flag leaves the position open until the toast is shown, when the toast screen's own
// position is read.
void UIManager::ShowNotice(const std::string& notice) { QueueNotice({notice, nullptr, false, {}}); }

void UIManager::ShowNotice(const std::string& notice, const engine::Sprite* icon) {
    QueueNotice({notice, icon, false, {}});
}

void UIManager::ShowNotice(const std::string& notice, Vector3 pos, const engine::Sprite* icon) {
    QueueNotice({notice, icon, true, pos});
}

void UIManager::QueueNotice(WaitingNotice notice) {
    // Queued even when the toast screen is ready, so every notice takes the same path and keeps
    // its order.
    _waitingNotices.push_back(std::move(notice));
    if (mNoticeUI) {
        FlushNotices();
        return;
    }
    // Toasts asked for before the toast screen has arrived wait for it; none is lost even when
    // the screen's load was already asked for.
    ShowUI<UIToast>(UIType::ToastUI, {}, [self = engine::ObjectRef<UIManager>(this)](UIToast*) {
        if (UIManager* manager = self.Get()) manager->FlushNotices();
    });
}

void UIManager::FlushNotices() {
    UIToast* toast = mNoticeUI.Get();
    if (!toast) return;
    std::vector<WaitingNotice> waiting;
    // Swapping first lets a notice queued during the loop go into the fresh list without
    // disturbing the one being walked. A second flush finds nothing and shows nothing twice.
    waiting.swap(_waitingNotices);
    for (const WaitingNotice& n : waiting)
        toast->ShowUIToast(n.notice, n.icon, n.hasPos ? n.pos : toast->transform()->localPosition());
}

Vector3 UIManager::GetLocalPosFromRoot(Vector3 worldPos) {
    const engine::Transform* space = nullptr;
    if (UIBase* main = mMain.Get()) space = main->transform();
    else if (uiroot) space = uiroot->transform();
    // With neither the menu nor a root, the point comes back unconverted, only with z set to 0.
    if (!space) return {worldPos.x, worldPos.y, 0};
    Vector3 local = space->InverseTransformPoint(worldPos);
    local.z = 0;
    return local;
}

void UIManager::hideSplash() {
    if (engine::ui::Image* splash = splashImg.Get()) splash->gameObject()->SetActive(false);
}

// A screen still sliding out is listed too, since it leaves the stack only in OnClose.
std::vector<std::string> UIManager::OpenScreenNames() {
    std::vector<std::string> names;
    for (UIBase* screen : UIBase::OpenScreens()) names.push_back(NameOf(screen->mType));
    return names;
}

void UIManager::Reflect(engine::Reflector<UIManager>& r) { r.Field("splashImg", &UIManager::splashImg); }

}  // namespace game

SW_COMPONENT(game::UIManager)
