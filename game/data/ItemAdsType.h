#pragma once

// How a catalog item is unlocked: free, bought with coins, or by watching a rewarded ad.
enum class ItemAdsType : int {
    Free = 0,
    Coin = 1,
    Reward = 2,
};
