/*
 * Gives the scene names one shared spelling as compile-time C strings. They are plain pointers, so
 * == between them compares addresses; compare the text through std::string or std::string_view.
 */
#pragma once

// The names of the game's scenes. Every scene but "Init" and "GamePlay" is added on top.
struct SceneConst {
    static constexpr const char* InitScene = "Init";
    static constexpr const char* GamePlayScene = "GamePlay";
    static constexpr const char* SettingScene = "Setting";
    static constexpr const char* DailyRewardScene = "DailyReward";
    static constexpr const char* DesignHouse = "DesignHouse";
    static constexpr const char* BuyMoreCoin = "BuyMoreCoin";
    static constexpr const char* RatingScene = "Rating";
    static constexpr const char* Room0 = "Room0";
    static constexpr const char* Room1 = "Room1";
    static constexpr const char* Room2 = "Room2";
    static constexpr const char* Room3 = "Room3";
    static constexpr const char* Room4 = "Room4";
    static constexpr const char* Room5 = "Room5";
    // Unlike the values above, this one keeps the "Scene" ending of its constant.
    static constexpr const char* AdsNotReadyScene = "AdsNotReadyScene";
};
