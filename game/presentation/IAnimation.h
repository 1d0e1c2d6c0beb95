#pragma once

// What every show and hide animation offers; callers mostly hold the concrete kinds.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
