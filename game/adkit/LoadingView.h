#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/tasks/Routine.h"

// The demo's full-screen loading overlay: at start it covers the first moments, and it covers
// an app-open ad about to show.
class LoadingView : public engine::Behaviour {
public:
    engine::Action OnClose;
    bool startLoading = false;  // opened as the start-up overlay

    // Opens for 0.75 s of game time and withdraws one banner request, which it never gives back.
    void OpenAsStartLoading();
    void Open();
    void Close();
    bool IsShowing() const;
    bool IsEditor() const { return false; }

private:
    engine::Routine CloseLater();
};
