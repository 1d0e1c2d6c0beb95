#include "game/adkit/LoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Waits.h"
#include "game/ads/AdsManager.h"

void LoadingView::OpenAsStartLoading() {
    startLoading = true;
    gameObject().SetActive(true);
    AdsManager::Instance()->HideBanner();
    StartCoroutine(CloseLater());
}

engine::Routine LoadingView::CloseLater() {
    co_await engine::WaitForSeconds(0.75f, engine::TimeMode::Game);
    Close();
}

void LoadingView::Open() {
    startLoading = false;
    gameObject().SetActive(true);
}

void LoadingView::Close() {
    gameObject().SetActive(false);
    if (OnClose) OnClose.SafeInvoke();
}

bool LoadingView::IsShowing() const { return gameObject().activeSelf(); }
