#pragma once
#include <array>
#include <string_view>

#include "engine/core/Text.h"

// The payload records of the tracking events; the trackers define them.
struct OutfitEventData;
struct DecorRoomEventData;
struct TrackingDesignEventData;

// The bus events, numbered in declaration order from 0. Only their names leave the process (in
// log lines), so new events may go anywhere.
enum class GameEvents {
    TutDressUp,
    UpdateLocale,
    SkipChat,
    NextStep,
    StartChapter,
    DressUp,
    MakeUp,
    Story,
    FinishChapter,
    UpdateFinishTime,
    UpdateChapter,
    OnMask,
    OffMask,
    OnReward,
    OffReward,
    OnTutBtn,
    OffTutBtn,
    OnNextBtn,
    OffNextBtn,
    ShowDressUpBtn,
    OnNextDressUpBtn,
    OffNextDressUpBtn,
    HideDressUpBtn,
    ShowMakeUpBtn,
    HideMakeUpBtn,
    OnCapture,
    OffCapture,
    MoveCapture,
    UpdateReward,
    OnHouseBtn,
    OffHouseBtn,
    OnSettingBtn,
    OffSettingBtn,
    OnBuyMoreCoin,
    OffBuyMoreCoin,
    CleanRoom,
    TrackingStartChapter,
    TrackingEndChapter,
    TrackingCharacterSelect,
    TrackingOutfit,
    TrackingRoomDecor,
    BtnClick,
    ScreenShow,
    PopUpShow,
};

template <>
struct engine::EnumNames<GameEvents> {
    static constexpr bool defined = true;
    static constexpr std::array<std::string_view, 44> names = {
        "TutDressUp",        "UpdateLocale",      "SkipChat",          "NextStep",
        "StartChapter",      "DressUp",           "MakeUp",            "Story",
        "FinishChapter",     "UpdateFinishTime",  "UpdateChapter",     "OnMask",
        "OffMask",           "OnReward",          "OffReward",         "OnTutBtn",
        "OffTutBtn",         "OnNextBtn",         "OffNextBtn",        "ShowDressUpBtn",
        "OnNextDressUpBtn",  "OffNextDressUpBtn", "HideDressUpBtn",    "ShowMakeUpBtn",
        "HideMakeUpBtn",     "OnCapture",         "OffCapture",        "MoveCapture",
        "UpdateReward",      "OnHouseBtn",        "OffHouseBtn",       "OnSettingBtn",
        "OffSettingBtn",     "OnBuyMoreCoin",     "OffBuyMoreCoin",    "CleanRoom",
        "TrackingStartChapter", "TrackingEndChapter", "TrackingCharacterSelect", "TrackingOutfit",
        "TrackingRoomDecor", "BtnClick",          "ScreenShow",        "PopUpShow",
    };
};
static_assert(static_cast<size_t>(GameEvents::PopUpShow) + 1 == engine::EnumNames<GameEvents>::names.size());

// The one payload type each event carries (void: none). The bus matches payloads by exact type,
// so a raise with a near type (long for int) would reach nobody; raisers and subscribers spell
// the payload as GameEventPayload<E> says, and a test holds the table to the bus.
template <GameEvents E>
struct GameEventPayload {
    using type = void;
};
template <> struct GameEventPayload<GameEvents::TrackingStartChapter> { using type = int; };
template <> struct GameEventPayload<GameEvents::TrackingEndChapter> { using type = int; };
template <> struct GameEventPayload<GameEvents::TrackingCharacterSelect> { using type = int; };
template <> struct GameEventPayload<GameEvents::TrackingOutfit> { using type = OutfitEventData; };
template <> struct GameEventPayload<GameEvents::TrackingRoomDecor> { using type = DecorRoomEventData; };
template <> struct GameEventPayload<GameEvents::BtnClick> { using type = TrackingDesignEventData; };
template <> struct GameEventPayload<GameEvents::ScreenShow> { using type = TrackingDesignEventData; };
template <> struct GameEventPayload<GameEvents::PopUpShow> { using type = TrackingDesignEventData; };

template <GameEvents E>
using GameEventPayloadT = typename GameEventPayload<E>::type;
