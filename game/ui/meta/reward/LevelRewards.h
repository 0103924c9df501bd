#pragma once
// The level reward track: every milestone of the LevelReward table in one recycling list, the
// highest at the top, opened near the next row to claim.
#include <any>
#include <functional>

#include "engine/ui/RecyclingList.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class LevelRewardsItem;
class LevelRewardsOffset;

class LevelRewards : public UIBase, public engine::ui::IRecyclingListSource {
public:
    engine::ui::RecyclingList* ui_scroller = nullptr;
    engine::ui::Button* ui_Close = nullptr;
    /// Cell templates: a milestone row and the spacer at either end.
    LevelRewardsItem* RowView = nullptr;
    LevelRewardsOffset* HeaderView = nullptr;

    /// The data index the track opens at, with `taken` free rewards of `rows`.
    static int OpeningIndex(int taken, int rows);
    /// The lowest row with a column reached and not taken, or -1 when nothing waits.
    static int FirstClaimableRow();

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void Update() override;

    int GetNumberOfCells(engine::ui::RecyclingList& list) override;
    float GetCellViewSize(engine::ui::RecyclingList& list, int dataIndex) override;
    engine::ui::RecyclingCell* GetCellView(engine::ui::RecyclingList& list, int dataIndex, int cellIndex) override;

    static void Reflect(engine::Reflector<LevelRewards>& r);

private:
    void JumpToOpeningRow();

    bool _isInit = false;
    /// The opening position waits for the list's first frame on screen, when its viewport has
    /// its laid-out size.
    bool _jumpPending = false;
    std::function<void()> _closeCallBack;
};

}  // namespace game
