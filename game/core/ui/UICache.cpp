/*
 * Finds a record's live screen, null until it arrives, and its asset address.
 */
#include "game/core/ui/UICache.h"

#include "game/core/ui/UIBase.h"

namespace game {

UIBase* UICache::UI() const { return mUI.Get(); }

std::string UICache::Address() const { return mUIPath + std::string(EnumNames<UIType>::Name(mType)) + ".lvobj"; }

}  // namespace game
