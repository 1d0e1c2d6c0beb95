#pragma once
#include "game/designhouse/CleanRoomBase.h"

// One class per room scene, each the place for its room's own cleaning; today every room cleans
// the same way. Each starts its cleaning on its first frame.

class CleanRoom0 : public CleanRoomBase {
public:
    void InitDefault() override { CleanRoomBase::InitDefault(); }
    void StartCleanProcess() override { CleanRoomBase::StartCleanProcess(); }
    engine::Routine HandleCleaning() override { return CleanRoomBase::HandleCleaning(); }
    engine::Routine HandleItemCleaning() override { return CleanRoomBase::HandleItemCleaning(); }
    engine::Routine EndCleaning() override { return CleanRoomBase::EndCleaning(); }

protected:
    void Start() override { InitDefault(); }
};

class CleanRoom1 : public CleanRoomBase {
public:
    void InitDefault() override { CleanRoomBase::InitDefault(); }
    void StartCleanProcess() override { CleanRoomBase::StartCleanProcess(); }
    engine::Routine HandleCleaning() override { return CleanRoomBase::HandleCleaning(); }
    engine::Routine HandleItemCleaning() override { return CleanRoomBase::HandleItemCleaning(); }
    engine::Routine EndCleaning() override { return CleanRoomBase::EndCleaning(); }

protected:
    void Start() override { InitDefault(); }
};

class CleanRoom2 : public CleanRoomBase {
public:
    void InitDefault() override { CleanRoomBase::InitDefault(); }
    void StartCleanProcess() override { CleanRoomBase::StartCleanProcess(); }
    engine::Routine HandleCleaning() override { return CleanRoomBase::HandleCleaning(); }
    engine::Routine HandleItemCleaning() override { return CleanRoomBase::HandleItemCleaning(); }
    engine::Routine EndCleaning() override { return CleanRoomBase::EndCleaning(); }

protected:
    void Start() override { InitDefault(); }
};

class CleanRoom3 : public CleanRoomBase {
public:
    void InitDefault() override { CleanRoomBase::InitDefault(); }
    void StartCleanProcess() override { CleanRoomBase::StartCleanProcess(); }
    engine::Routine HandleCleaning() override { return CleanRoomBase::HandleCleaning(); }
    engine::Routine HandleItemCleaning() override { return CleanRoomBase::HandleItemCleaning(); }
    engine::Routine EndCleaning() override { return CleanRoomBase::EndCleaning(); }

protected:
    void Start() override { InitDefault(); }
};

class CleanRoom4 : public CleanRoomBase {
public:
    void InitDefault() override { CleanRoomBase::InitDefault(); }
    void StartCleanProcess() override { CleanRoomBase::StartCleanProcess(); }
    engine::Routine HandleCleaning() override { return CleanRoomBase::HandleCleaning(); }
    engine::Routine HandleItemCleaning() override { return CleanRoomBase::HandleItemCleaning(); }
    engine::Routine EndCleaning() override { return CleanRoomBase::EndCleaning(); }

protected:
    void Start() override { InitDefault(); }
};

class CleanRoom5 : public CleanRoomBase {
public:
    void InitDefault() override { CleanRoomBase::InitDefault(); }
    void StartCleanProcess() override { CleanRoomBase::StartCleanProcess(); }
    engine::Routine HandleCleaning() override { return CleanRoomBase::HandleCleaning(); }
    engine::Routine HandleItemCleaning() override { return CleanRoomBase::HandleItemCleaning(); }
    engine::Routine EndCleaning() override { return CleanRoomBase::EndCleaning(); }

protected:
    void Start() override { InitDefault(); }
};
