#pragma once

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"

#include <functional>

struct zweFieldPosition {
    uint16_t field = 0;
    uint16_t row = 0; // 0 outside a table line

    bool operator==(const zweFieldPosition&) const = default;
};

// The right and the bottom edge lie inside.
struct zweFieldRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the navigator needs of the layout of a form window.
class zweNavigationLayout {
public:
    using Visitor = std::function<zccStatus(zweFieldPosition, const zweFieldRect&)>;

    virtual ~zweNavigationLayout() = default;

    virtual const zfdFormDef* GetFormDef() const = 0;
    virtual zccStatus GetFieldRect(uint16_t field, uint16_t row, int& left, int& top, int& width, int& height) = 0;
    // Offers every field that is shown, until the visitor answers something other than 0.
    virtual zccStatus EnumFieldRects(const Visitor& visitor) = 0;
};

// Every other number moves in tab order.
enum class zweMoveKind : uint16_t { Tab = 0, Vertical = 2, Reading = 4, Page = 5, End = 6 };

enum class zweSearchKind : uint16_t { Up, Down, Preceding, Following, PageUp, PageDown, First, Last };

// Finds the field to which a key takes the cursor. Every search answers 11050 when there is none in that direction and
// leaves the position as it was whenever it fails.
class zweFieldNavigator : public zfsBlock2111View {
public:
    explicit zweFieldNavigator(zweNavigationLayout& layout)
        : zfsBlock2111View(layout.GetFormDef()), m_layout(layout), m_definition(layout.GetFormDef()) {}

    // The step is the height of a page.
    zccStatus Move(zweMoveKind kind, zweFieldPosition from, zweFieldPosition& to, bool backwards, int step = 0);

    zccStatus FindByPosition(zweSearchKind kind, zweFieldPosition& position, int step = 0);
    zccStatus NextInOrder(zweFieldPosition& position) { return StepInOrder(&zweFieldNavigator::Successor, position); }
    zccStatus PrevInOrder(zweFieldPosition& position) { return StepInOrder(&zweFieldNavigator::Predecessor, position); }

private:
    using Step = zweFieldPosition (zweFieldNavigator::*)(zccStatus&, zweFieldPosition);

    zccStatus FindNearest(zweSearchKind direction, const zweFieldRect& from, zweFieldPosition& position);

    zccStatus StepInOrder(Step step, zweFieldPosition& position);
    // These need the tables locked.
    zweFieldPosition Successor(zccStatus& status, zweFieldPosition from);
    zweFieldPosition Predecessor(zccStatus& status, zweFieldPosition from);
    zweFieldPosition SequentialNext(zweFieldPosition from) const;
    zweFieldPosition SequentialPrev(zccStatus& status, zweFieldPosition from);
    bool HasPlace(zweFieldPosition position);
    const zfdLineRecord* LineOfField(uint16_t field) const;
    zweFieldPosition EnterForwards(zweFieldPosition target) const;
    zweFieldPosition EnterBackwards(uint16_t field) const;

    zweNavigationLayout& m_layout;
    const zfdFormDef* m_definition;
};
