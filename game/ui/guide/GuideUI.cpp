#include "game/ui/guide/GuideUI.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/ScreenConsoleCommands.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/services/SDKManager.h"
#include "game/skills/mana/PlayerManaCtrl.h"

namespace game {

namespace {

struct PromptLook {
    const char* trigger;
    const char* bubble;  // "" keeps the bubble hidden
    bool closes;         // the screen closes after this prompt; otherwise a chain goes on
    bool holdsBottomBar;  // a menu tab or a page element is lifted: the tab bar must not reflow
};

// The pointer's look, the bubble, whether the screen closes afterwards, per prompt id.
constexpr PromptLook kPrompts[GuideUI::kPromptCount] = {
    {"1", "Guide01", true, false},  {"6", "Guide02", true, false},  {"2", "Guide03", true, false},
    {"7", "Guide02", true, false},  {"5", "Guide04", true, false},  {"2", "Guide05", false, true},
    {"4", "", true, false},         {"1", "Guide06", false, true},  {"3", "Guide08", false, true},
    {"3", "Guide07", false, true},  {"4", "", true, true},          {"4", "", false, true},
    {"4", "", false, true},         {"4", "", true, true},
};

bool ValidId(int32_t id) { return id >= 0 && id < GuideUI::kPromptCount; }

// The pointer's looks whose hand hangs below the element, and the one that reaches down onto it.
bool ReachesFromBelow(const char* trigger) {
    return std::string_view(trigger) == "1" || std::string_view(trigger) == "4" || std::string_view(trigger) == "5";
}
constexpr const char* kFromAbove = "3";

}  // namespace

void GuideUI::Awake() {
    UIBase::Awake();
    GameEvent::CloseGuide.Add(this, &GuideUI::OnCloseGuide);
    if (ui_Notice) ui_Notice->gameObject()->SetActive(false);
}

void GuideUI::OnDestroy() {
    GameEvent::CloseGuide.Remove(this, &GuideUI::OnCloseGuide);
    UIBase::OnDestroy();
}

void GuideUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    GameManager* gm = GameManager::Instance();
    _closePending = false;
    int32_t id = -1;
    _onGuideEnd = nullptr;
    if (const auto* list = std::any_cast<std::vector<std::any>>(&userData); list && !list->empty()) {
        if (const int32_t* n = std::any_cast<int32_t>(&(*list)[0])) id = *n;
        if (list->size() > 1) {
            if (const auto* cb = std::any_cast<std::function<void(int32_t)>>(&(*list)[1])) _onGuideEnd = *cb;
            else if (const auto* plain = std::any_cast<std::function<void()>>(&(*list)[1]))
                _onGuideEnd = [call = *plain](int32_t) {
                    if (call) call();
                };
        }
    }
    // Loaded for the first time, the screen comes a frame after it was asked for: a battle
    // lesson asked for in the last frame of its level finds no battle left to finish it in.
    // It is let go without touching time (the level's end owns it now) and comes again with
    // its level.
    if (GameManager::IsBattleLesson(id) && gm->currentGameType() != GameType::Gameing) {
        if (!_shown) _resumeOnClose = false;
        Withdraw();
        return;
    }
    // A chain's later prompts find the game paused by its first; what counts is how the first
    // found it.
    if (!_shown) _resumeOnClose = !gm->isPauseGame;
    _shown = true;
    gm->PauseGame();
    if (!ValidId(id)) {
        SkipPrompt("GuideUI: the user data names no prompt 0 to 13; nothing is shown");
        return;
    }
    _currentId = id;
    gm->mGuideStepOnScreen = id;
    // The drawing lessons end on a stroke, which the mana pool hears, not this screen.
    PlayerManaCtrl::sCurrentGuideId = id;
    if (SDKManager* sdk = SDKManager::Instance()) sdk->LogEventGuide_Show(id);
    ShowPrompt();
}

bool GuideUI::ShowPrompt() {
    const int32_t id = _currentId;
    const std::string path = static_cast<size_t>(id) < mTargets.size() ? mTargets[static_cast<size_t>(id)] : "";
    engine::GameObject* element = nullptr;
    // A chain that goes on with the element it already lifted (the hero item of 11 and 12).
    engine::GameObject* held = _lifted.object.Get();
    if (held && !path.empty() && path == _liftedPath) element = held;
    if (!element) {
        PutBack();
        if (!path.empty()) {
            for (engine::GameObject* found : FindScreenObjects(path)) {
                element = found;
                break;
            }
        }
    }
    if (!element) {
        SkipPrompt("GuideUI: prompt " + std::to_string(id) + " points at \"" + path +
                   "\", which is not on screen; the prompt is skipped");
        return false;
    }
    const PromptLook& look = kPrompts[id];
    if (look.holdsBottomBar) SetBottomLayout(false);
    if (element != held) {
        _lifted.object = engine::ObjectRef<engine::GameObject>(element);
        _liftedPath = path;
        engine::Transform* parent = element->transform().parent();
        _lifted.parent = engine::ObjectRef<engine::GameObject>(parent ? parent->gameObject() : nullptr);
        _lifted.sibling = element->transform().GetSiblingIndex();
        _lifted.wasActive = element->activeSelf();
        if (auto* rt = engine::ui::RectTransform::Of(element)) _lifted.anchoredPosition = rt->anchoredPosition();
        _lifted.localPosition = element->transform().localPosition();
        element->SetActive(true);
        if (ui_Bg) {
            element->transform().SetParent(ui_Bg->transform(), true);
            element->transform().SetAsFirstSibling();
        }
    }
    engine::GameObject* pointAt = element;
    if (static_cast<size_t>(id) < mPointAt.size() && !mPointAt[static_cast<size_t>(id)].empty()) {
        if (engine::Transform* t = element->transform().Find(mPointAt[static_cast<size_t>(id)])) pointAt = t->gameObject();
    }
    _pointAt = engine::ObjectRef<engine::GameObject>(pointAt);
    _keepClear = {};
    if (static_cast<size_t>(id) < mKeepClear.size() && !mKeepClear[static_cast<size_t>(id)].empty())
        for (engine::GameObject* found : FindScreenObjects(mKeepClear[static_cast<size_t>(id)])) {
            _keepClear = engine::ObjectRef<engine::GameObject>(found);
            break;
        }
    if (ui_Notice) {
        engine::GameObject* pointer = ui_Notice->gameObject();
        pointer->SetActive(true);
        const bool fromAbove = ReachesFromBelow(look.trigger) && NearBottom(pointAt);
        ui_Notice->SetTrigger(fromAbove ? kFromAbove : look.trigger);
        const std::string_view shown = fromAbove ? kFromAbove : look.trigger;
        _handSide = shown == kFromAbove ? 1 : ReachesFromBelow(look.trigger) ? -1 : 0;
    }
    FollowElement();
    if (ui_qipao1) {
        const bool bubble = look.bubble[0] != '\0';
        if (bubble) {
            const std::string key = AddressPathConfig::MainTexturePath + "[" + look.bubble + "]";
            if (!ui_qipao1->SetSprite(key)) PlatformLog::LogError("GuideUI: bubble sprite \"" + key + "\" is missing");
        }
        // A prompt without a bubble of its own keeps the one of its chain showing.
        if (bubble) ui_qipao1->gameObject()->SetActive(true);
        else if (!ui_qipao1->sprite()) ui_qipao1->gameObject()->SetActive(false);
    }
    return true;
}

bool GuideUI::NearBottom(const engine::GameObject* element) const {
    // A hand hanging below an element on the tab bar would be off the screen.
    const auto* root = engine::ui::RectTransform::Of(gameObject());
    if (!root || !element) return false;
    const float bottom = -root->size().y * 0.5f;
    return transform()->InverseTransformPoint(element->transform().position()).y < bottom + kHandReach;
}

int GuideUI::HandSide() const {
    if (!ui_Notice || !ui_Notice->gameObject()->activeInHierarchy()) return 0;
    engine::Transform& pointer = ui_Notice->gameObject()->transform();
    const engine::Transform* up = pointer.Find("Hand");
    const engine::Transform* down = pointer.Find("HandDown");
    // The upward glove hangs below the point it touches, the downward one stands above it.
    if (down && down->gameObject()->activeInHierarchy()) return 1;
    if (up && up->gameObject()->activeInHierarchy()) return -1;
    return _handSide;
}

void GuideUI::PlaceBubble(engine::Vector3 target, const engine::GameObject* element,
                          const engine::GameObject* alsoClear) {
    auto* bubble = engine::ui::RectTransform::Of(ui_qipao1->gameObject());
    const auto* root = engine::ui::RectTransform::Of(gameObject());
    if (!bubble || !root) return;
    const engine::Vector2 screen = root->size();
    const engine::Vector2 half = bubble->size() * 0.5f;
    const engine::Vector3 point = transform()->InverseTransformPoint(target);
    // What the bubble must leave in view: the element where it was last drawn, and the hand.
    float left = point.x, right = point.x, bottom = point.y, top = point.y;
    float centreX = point.x;
    for (const engine::GameObject* keep : {element, alsoClear}) {
        const auto* rt = keep ? engine::ui::RectTransform::Of(keep) : nullptr;
        if (!rt) continue;
        const engine::UiRect r = rt->screenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        const engine::Vector2 lo = root->ScreenToLocal({r.x, r.y});
        const engine::Vector2 hi = root->ScreenToLocal({r.xMax(), r.yMax()});
        left = std::min(left, lo.x), right = std::max(right, hi.x);
        bottom = std::min(bottom, lo.y), top = std::max(top, hi.y);
        if (keep == element) centreX = (lo.x + hi.x) * 0.5f;
    }
    // The hand's reach from the point, by the glove the look shows (not by its animated
    // position, so the bubble stands still while the hand taps).
    const int handSide = HandSide();
    if (handSide < 0) bottom = std::min(bottom, point.y - kHandHeight);
    if (handSide > 0) top = std::max(top, point.y + kHandHeight);
    const float tail = mTailDown ? mTailDown->rectTransform()->size().y * 0.75f : 0.0f;
    const float roof = screen.y * 0.5f - kBubbleMargin, floor = -screen.y * 0.5f + kBubbleMargin;
    // Above when it fits there, else below; an element too tall for either (the drawing area)
    // keeps the bubble at the top of the screen, over it, without a tail.
    float y;
    int side;
    if (top + kBubbleGap + tail + 2 * half.y <= roof) {
        y = top + kBubbleGap + tail + half.y;
        side = 1;
    } else if (bottom - kBubbleGap - tail - 2 * half.y >= floor) {
        y = bottom - kBubbleGap - tail - half.y;
        side = -1;
    } else {
        y = roof - half.y;
        side = 0;
    }
    const float swing = std::max(0.0f, screen.x * 0.5f - kBubbleMargin - half.x);
    const float x = std::clamp(centreX, -swing, swing);
    bubble->SetAnchoredPosition({x, y});
    // The tail under the element's middle, within the bubble's straight edge.
    const float tailX = std::clamp(centreX - x, -half.x + 60.0f, half.x - 60.0f);
    for (auto [image, shown] : {std::pair{mTailDown, side > 0}, std::pair{mTailUp, side < 0}}) {
        if (!image) continue;
        image->gameObject()->SetActive(shown);
        if (auto* rt = image->rectTransform()) rt->SetAnchoredPosition({tailX, rt->anchoredPosition().y});
    }
}

void GuideUI::ClearPrompt() {
    GameManager* gm = GameManager::Instance();
    gm->mIsOnGuide = false;
    gm->mGuideStepOnScreen = -1;
    PlayerManaCtrl::sCurrentGuideId = -1;
    PutBack();
    SetBottomLayout(true);
}

void GuideUI::SkipPrompt(const std::string& why) {
    PlatformLog::LogError(why);
    Withdraw();
}

void GuideUI::Withdraw() {
    ClearPrompt();
    // Closed on the next frame: the screen manager is still inside its show call.
    _closePending = true;
}

void GuideUI::FollowElement() {
    // The lifted element stays where its own screen would show it, so one lifted while that
    // screen slides in or scrolls keeps up with it; the pointer and the bubble go with it.
    engine::GameObject* element = _lifted.object.Get();
    engine::GameObject* parent = _lifted.parent.Get();
    if (!element || !parent) return;
    element->transform().SetPosition(parent->transform().TransformPoint(_lifted.localPosition));
    engine::GameObject* pointAt = _pointAt.Get();
    if (!pointAt) pointAt = element;
    const engine::Vector3 target = pointAt->transform().position();
    if (ui_Notice && ui_Notice->gameObject()->activeSelf()) ui_Notice->gameObject()->transform().SetPosition(target);
    if (ui_qipao1 && ui_qipao1->gameObject()->activeSelf()) PlaceBubble(target, element, _keepClear.Get());
}

void GuideUI::LateUpdate() { FollowElement(); }

void GuideUI::Update() {
    if (!_closePending) return;
    _closePending = false;
    UIManager::Instance()->CloseUI(UIType::GuideUI);
}

void GuideUI::OnCloseGuide() {
    if (!gameObject()->activeInHierarchy() || !ValidId(_currentId)) return;
    const int32_t id = _currentId;
    if (SDKManager* sdk = SDKManager::Instance()) sdk->LogEventGuide_Click(id);
    RecordStep(id);
    SetBottomLayout(true);
    // Prompt 11 hands its hero item straight on to prompt 12.
    if (id != 11) PutBack();
    GameManager* gm = GameManager::Instance();
    gm->mGuideStepOnScreen = -1;
    PlayerManaCtrl::sCurrentGuideId = -1;
    if (kPrompts[id].closes) UIManager::Instance()->CloseUI(UIType::GuideUI);
    else if (ui_Notice) ui_Notice->gameObject()->SetActive(false);
    if (_onGuideEnd) _onGuideEnd(id);
    gm->mLastGuideId = id;
}

void GuideUI::RecordStep(int32_t id) {
    GameManager* gm = GameManager::Instance();
    gm->mIsOnGuide = false;
    RecordStep(UserInfoManager::Instance()->_data.mGuideStep, id, gm->mLastGuideId);
}

void GuideUI::RecordStep(std::map<int32_t, int32_t>& steps, int32_t id, int32_t lastGuideId) {
    switch (id) {
        case 8: case 11: case 12: case 13:
            // The hero chain counts only when walked through in one go.
            if (id == 13 && lastGuideId == 12)
                for (int32_t k : {8, 11, 12, 13}) steps[k] = 1;
            break;
        case 7: case 9: case 10:
            if (id == 10 && lastGuideId == 9)
                for (int32_t k : {7, 9, 10}) steps[k] = 1;
            break;
        default:
            ++steps[id];
            break;
    }
}

void GuideUI::PutBack() {
    engine::GameObject* element = _lifted.object.Get();
    _lifted.object = {};
    if (!element) return;
    engine::GameObject* parent = _lifted.parent.Get();
    if (!parent) {
        // Its old place went away with its screen; it has nowhere to return to.
        element->SetActive(false);
        return;
    }
    element->transform().SetParent(&parent->transform(), false);
    element->transform().SetSiblingIndex(_lifted.sibling);
    if (auto* rt = engine::ui::RectTransform::Of(element)) rt->SetAnchoredPosition(_lifted.anchoredPosition);
    // The place it was lifted from, the one it was kept at while lifted (its anchored position
    // alone is stale for an element a layout group placed before its page was first laid out).
    element->transform().SetLocalPosition(_lifted.localPosition);
    element->SetActive(_lifted.wasActive || element->activeSelf());
}

void GuideUI::SetBottomLayout(bool on) {
    engine::ui::LayoutGroup* layout = _bottomLayout.Get();
    if (!layout && !mBottomViewPath.empty()) {
        for (engine::GameObject* found : FindScreenObjects(mBottomViewPath)) {
            if ((layout = found->GetComponent<engine::ui::LayoutGroup>())) break;
        }
        _bottomLayout = engine::ObjectRef<engine::ui::LayoutGroup>(layout);
    }
    if (layout) layout->SetEnabled(on);
}

void GuideUI::OnClose() {
    // With the screen gone no prompt is showing, whatever an opener set after showing it.
    ClearPrompt();
    if (ui_Notice) ui_Notice->gameObject()->SetActive(false);
    if (ui_qipao1) ui_qipao1->gameObject()->SetActive(false);
    UIBase::OnClose();
    _shown = false;
    // Play resumes only if the prompt stopped it: under a screen that pauses the game (the skill
    // choice) that screen's own close lets the flow go on. On the menu nothing else would resume
    // it: a chain begun at start found time stopped by the loading screen, which closed under it.
    GameManager* gm = GameManager::Instance();
    if (_resumeOnClose || !gm->BattleOnScreen()) gm->RestartGame();
}

void GuideUI::Reflect(engine::Reflector<GuideUI>& r) {
    r.Base<UIBase>()
        .Field("ui_Notice", &GuideUI::ui_Notice)
        .Field("ui_Bg", &GuideUI::ui_Bg)
        .Field("ui_qipao1", &GuideUI::ui_qipao1)
        .Field("mTailDown", &GuideUI::mTailDown)
        .Field("mTailUp", &GuideUI::mTailUp)
        .Field("mTargets", &GuideUI::mTargets)
        .Field("mPointAt", &GuideUI::mPointAt)
        .Field("mKeepClear", &GuideUI::mKeepClear)
        .Field("mBottomViewPath", &GuideUI::mBottomViewPath);
}

}  // namespace game

SW_COMPONENT(game::GuideUI)
