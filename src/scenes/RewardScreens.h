// The daily gift panel of the main menu and the free-coin store of both scenes.
#pragma once

#include "engine/Node.h"

class DailyReward;
class StoreManager;

namespace scenes {

// The daily gift's component with the shipped prize table, on a node of its own. Add it before the menu's
// controller: components start in tree order, and the gift's check must run before the first-run tutorial's
// (see MainMenuScene.cpp).
DailyReward& AddDailyReward(engine::Node& root);
// The gift panel "DailyGift": "DailyGift/Card/Prize" (reads the prize's item name, "Coin" or a power's name),
// "DailyGift/Card/Amount", "DailyGift/Card/Claim", "DailyGift/Card/Double". Build it late, over the home screen.
void BuildDailyGiftPanel(engine::Node& root, DailyReward& gift);

// The store panel "Store" ("Store/Card/Coins/Amount", "Store/Card/FreeCoins", "Store/Card/Close") and the
// free-coin screen "FreeCoins" ("FreeCoins/Card/Watch", "FreeCoins/Card/Collect", "FreeCoins/Card/Close") for
// `store`. The scene's coin pill is the way in.
void BuildStoreScreens(engine::Node& root, StoreManager& store);

}  // namespace scenes
