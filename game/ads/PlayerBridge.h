#pragma once
#include "services/android/AndroidJava.h"

// The player activity's class and its "currentActivity", looked up once for every plug-in bridge.
struct PlayerBridge {
    services::AndroidJavaClass player{services::AndroidPlugins::kPlayerClass};
    services::AndroidJavaObject activity = player.GetStaticObject("currentActivity");

    static PlayerBridge& Get() {
        static PlayerBridge bridge;
        return bridge;
    }
};
