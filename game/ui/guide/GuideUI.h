#pragma once
// The tutorial prompt laid over everything: the game stops, the one element the player must use
// is lifted onto the dimmed background so it stays visible and usable, an animated pointer
// settles on it and a speech bubble says what to do. Using the element ends the prompt (through
// GameManager::CheckGuideAndSetEnd or a drawing), which records the step in the profile, puts the
// element back and either closes the screen or keeps it for the next prompt of a chain.
//
// Opened with a list of two entries: the prompt id and an end callback (taking the id, or
// nothing). The elements are found by console-style paths held in the prefab (`mTargets`), so
// the screen needs no knowledge of the screens it points into; a prompt whose element is not on
// screen is skipped with an error naming the path, and the game goes on.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/math/Vector.h"
#include "game/core/ui/UIBase.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class LayoutGroup;
}  // namespace engine::ui

namespace game {

class GuideUI : public UIBase {
public:
    static constexpr int32_t kPromptCount = 14;

    /// The pointer; triggers "1" to "7" pick its look.
    engine::Animator* ui_Notice = nullptr;
    /// The dimmed background; the prompt's element becomes its first child.
    engine::ui::Image* ui_Bg = nullptr;
    /// The speech bubble, and its tails under and over it (the one facing the element shows).
    engine::ui::Image* ui_qipao1 = nullptr;
    engine::ui::Image* mTailDown = nullptr;
    engine::ui::Image* mTailUp = nullptr;
    /// Per prompt: the path of the element it lifts.
    std::vector<std::string> mTargets;
    /// Per prompt: a path under the element where the pointer goes ("" for the element itself).
    std::vector<std::string> mPointAt;
    /// Per prompt: the path of what the bubble also keeps clear of (the card of a lifted
    /// button), "" for the element alone.
    std::vector<std::string> mKeepClear;
    /// The main menu's tab bar, whose layout is held still while a tab is lifted.
    std::string mBottomViewPath = "MainUI/**/BottomView";

    int32_t mCurrentGuideId() const { return _currentId; }

    /// Records finished prompt `id` in `steps`: the store chain (7, 9, 10) and the hero chain
    /// (8, 11, 12, 13) count only when their last prompt follows the one before it; any other
    /// prompt adds one to its count.
    static void RecordStep(std::map<int32_t, int32_t>& steps, int32_t id, int32_t lastGuideId);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnClose() override;

    static void Reflect(engine::Reflector<GuideUI>& r);

private:
    struct Lifted {
        engine::ObjectRef<engine::GameObject> object;
        engine::ObjectRef<engine::GameObject> parent;
        int sibling = 0;
        engine::Vector2 anchoredPosition;
        engine::Vector3 localPosition;
        bool wasActive = true;
    };

    void OnCloseGuide();
    bool ShowPrompt();
    void RecordStep(int32_t id);
    void PutBack();
    void SetBottomLayout(bool on);
    void SkipPrompt(const std::string& why);
    /// Takes the prompt down unrecorded; the screen closes on the next frame.
    void Withdraw();
    /// No prompt is showing any more: the flags cleared, the lifted element and the tab bar put back.
    void ClearPrompt();
    /// Puts the bubble beside the element (above it when there is room, else below), clear of
    /// the element and of the hand, with its tail toward the element's middle.
    void PlaceBubble(engine::Vector3 target, const engine::GameObject* element, const engine::GameObject* alsoClear);
    bool NearBottom(const engine::GameObject* element) const;
    /// Where the pointing hand hangs from the point it touches: -1 below, 1 above, 0 neither.
    int HandSide() const;
    void FollowElement();

    /// Room between the bubble's tail and what it points at, and between the bubble and the
    /// screen's edges.
    static constexpr float kBubbleGap = 16.0f;
    static constexpr float kBubbleMargin = 24.0f;
    /// The pointing hand's picture (it hangs below or above the point it touches).
    static constexpr float kHandWidth = 150.0f, kHandHeight = 214.0f;
    /// How far below its element the pointing hand reaches.
    static constexpr float kHandReach = 250.0f;

    int32_t _currentId = -1;
    std::function<void(int32_t)> _onGuideEnd;
    Lifted _lifted;
    std::string _liftedPath;
    engine::ObjectRef<engine::GameObject> _pointAt;
    engine::ObjectRef<engine::GameObject> _keepClear;
    /// Where the hand of the current look hangs from the point: -1 below, 1 above, 0 beside.
    int _handSide = 0;
    engine::ObjectRef<engine::ui::LayoutGroup> _bottomLayout;
    bool _closePending = false;
    bool _shown = false;
    bool _resumeOnClose = false;
};

}  // namespace game
