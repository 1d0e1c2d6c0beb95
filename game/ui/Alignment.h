#pragma once
#include "engine/ui/RectTransform.h"

namespace Tolvo::UI::Alignment {

// A way to stack a panel's active children from the top by their centres (so centred pivots).
class TAlign {
public:
    virtual ~TAlign() = default;
    bool logging = false;

    virtual void Align(engine::RectTransform* rect) = 0;

protected:
    // The first child sits paddingTop below the top edge, each later one `spacing` below the one
    // before; the bottom padding is only logged.
    void AlignByDetail(engine::RectTransform* rect, float spacing, float paddingTop, float paddingBottom) const;

    struct Measure {
        float height = 0;       // the panel's
        float sumChildren = 0;  // of the active children's heights
        int count = 0;          // active children
    };
    static Measure MeasureOf(engine::RectTransform* rect);
};

// Children centred as a block with a fixed spacing.
class AlignCenter : public TAlign {
public:
    float spacing = 0;
    void Align(engine::RectTransform* rect) override;
};

// First child at the top padding, last at the bottom padding, equal gaps between.
class AlignSpaceBetween : public TAlign {
public:
    float paddingTop = 0;
    float paddingBottom = 0;
    void Align(engine::RectTransform* rect) override;
};

// Equal gaps between children, half a gap at each end.
class AlignEvenly : public TAlign {
public:
    void Align(engine::RectTransform* rect) override;
};

// Equal gaps between children and at both ends.
class AlignAround : public TAlign {
public:
    void Align(engine::RectTransform* rect) override;
};

}  // namespace Tolvo::UI::Alignment
