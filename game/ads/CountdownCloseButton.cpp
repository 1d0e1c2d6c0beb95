#include "game/ads/CountdownCloseButton.h"

#include <cmath>

#include "engine/core/Text.h"
#include "engine/core/Time.h"

void CountdownCloseButton::ResetStatus() {
    time = duration;
    if (duration > 0) {
        if (closeIconObject) closeIconObject->SetActive(false);
        // Half to even, as the first number shown has always been.
        textTimePrevValue = static_cast<int>(std::nearbyint(duration));
        if (textTime) {
            textTime->text = engine::ToText(textTimePrevValue);
            textTime->gameObject().SetActive(true);
        }
        if (button) button->enabled = false;
    } else {
        ToClosableStatus();
    }
}

void CountdownCloseButton::Update() {
    if (time <= 0) return;
    time -= engine::Time::deltaTime();
    int shown = static_cast<int>(time + 0.99f);
    if (shown != textTimePrevValue) {
        textTimePrevValue = shown;
        if (textTime) textTime->text = engine::ToText(shown);
    }
    if (time < 0) ToClosableStatus();
}

void CountdownCloseButton::ToClosableStatus() {
    if (closeIconObject) closeIconObject->SetActive(true);
    if (textTime) textTime->gameObject().SetActive(false);
    if (button) button->enabled = true;
}
