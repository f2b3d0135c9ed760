#pragma once

#include "calc/status.h"
#include "foundation/errortrap.h"
#include "foundation/zccObject.h"
#include "foundation/zccSparePool.h"
#include "returndata/zfsValueCell.h"

#include <memory>
#include <span>
#include <vector>

// A path as the code spells it: indexes into its table of form names, with copy numbers (0: not given).
struct zCalcCodePath {
    struct Step {
        uint16_t name = 0;
        uint16_t copy = 0;
        bool operator==(const Step&) const = default;
    };

    std::vector<Step> steps;
    uint8_t side = 0; // of a conversion: 0 is the source return
};

// Paths are made and dropped at nearly every read of another form's field, so dropped ones wait for the next, with
// the memory of their steps.
using zCalcSparePaths = zccSparePool<zCalcCodePath, 64>;

struct zCalcPathDeleter {
    void operator()(zCalcCodePath* path) const {
        if (zCalcSparePaths::IsFull()) {
            delete path;
            return;
        }
        path->steps.clear();
        path->side = 0;
        zCalcSparePaths::Keep(path);
    }
};

using zCalcPathPtr = std::unique_ptr<zCalcCodePath, zCalcPathDeleter>;

// An empty path.
inline zCalcPathPtr MakeCodePath() {
    zCalcCodePath* const kept = zCalcSparePaths::Take();
    return zCalcPathPtr(kept ? kept : new zCalcCodePath);
}

struct zCalcStackEntry {
    enum class Kind : uint8_t {
        Value,
        Truth,            // number
        MarkedValue,      // as a row, a printed line number
        Name,             // number
        Path,             // path
        DefaultReference, // number and index are field and row; spares an entered value
        FieldReference,   // the same; in a conversion also path
        LocalReference,   // number and index are slot and element (0: the slot itself)
        ParameterReference,
    };

    // The value of a value entry; null for the empty value and for entries of other kinds.
    const zfsValueCell* Value() const { return hasCell ? &cell : heapValue.get(); }
    // Replaces the value. A number moves into the entry and its cell goes back to the spare cells.
    void SetValue(zfsValuePtr value) {
        hasCell = value && !value->IsHeapValue();
        if (hasCell) {
            cell = *value;
            heapValue.reset();
        } else {
            heapValue = std::move(value);
        }
    }
    // The value as a cell of its own.
    zfsValuePtr TakeValue() {
        if (!hasCell)
            return std::move(heapValue);
        hasCell = false;
        return MakeValue(cell.GetType(), cell.GetPayload(), cell.GetFlags());
    }
    // The same as assigning an empty entry, without making one to move from.
    void Reset() {
        kind = Kind::Value;
        number = index = 0;
        hasCell = false;
        cell = {};
        heapValue.reset();
        path.reset();
        origin = nullptr;
    }
    bool IsTrue() const { return kind == Kind::Truth ? number != 0 : Value() && Value()->GetPayload() != 0; }
    bool IsOperand() const { return kind <= Kind::MarkedValue; }
    // A value whose number is its payload, so that it needs no conversion and owns no text.
    bool HoldsNumber() const { return hasCell; }
    // Whether the entry may own a heap value or a path: a number and a truth never do.
    bool MayOwn() const { return !hasCell && kind != Kind::Truth; }

    // What a number needs comes first, in 16 bytes; the parts that only texts, paths and conversions use follow. The
    // first eight hold no gap: a push sets them with its spare bytes, in one store.
    Kind kind = Kind::Value;
    uint8_t spare = 0;
    uint16_t number = 0;
    uint16_t index = 0;
    // Whether `cell` holds the value: a number lives in the entry, only a heap value (a text) has a cell of its own.
    // Only a value or a marked value has a cell, and then it owns nothing else.
    bool hasCell = false;
    uint8_t spareAfterHasCell = 0;
    zfsValueCell cell{};
    zfsValuePtr heapValue = nullptr;
    zCalcPathPtr path = nullptr;
    // In a conversion, the form that a value was read from; number and index are then its field and row.
    zccObject* origin = nullptr;
};

// Turns a truth entry into an integer value; other entries stay as they are.
inline zccStatus CalcMakeNumberCell(zCalcStackEntry& entry) {
    if (entry.kind == zCalcStackEntry::Kind::Truth) {
        entry.kind = zCalcStackEntry::Kind::Value;
        entry.cell.InitFresh(kTypeInteger, entry.number, 0);
        entry.hasCell = true;
    }
    return kStatusOk;
}

// Code comes from files. Whatever it gets wrong ends its run through the error trap.
inline void RequireOfProgram(bool condition) {
    if (!condition)
        RaiseTrapError(kStatusBadProgram);
}

// The operand stack. Every entry owns what it holds, so nothing on it can outlive a local or a field.
class zCalcStack {
public:
    using Kind = zCalcStackEntry::Kind;
    static constexpr size_t kCapacity = 200;

    zCalcStack()
        : m_entries(std::make_unique<zCalcStackEntry[]>(kCapacity)),
          m_bottom(m_entries.get()),
          m_end(m_bottom + kCapacity),
          m_top(m_bottom) {}
    zCalcStack(const zCalcStack&) = delete;
    zCalcStack& operator=(const zCalcStack&) = delete;

    // Bottom first.
    std::span<const zCalcStackEntry> Entries() const { return {m_bottom, Size()}; }
    size_t Size() const { return static_cast<size_t>(m_top - m_bottom); }
    // Whether `count` more entries would fit.
    bool HasRoomFor(size_t count) const { return count <= static_cast<size_t>(m_end - m_top); }

    void Push(zCalcStackEntry&& entry) { PushNew() = std::move(entry); }
    // An entry that holds only its kind and numbers: a name or a reference.
    void PushMark(Kind kind, uint16_t number, uint16_t index = 0) {
        zCalcStackEntry& entry = PushNew();
        entry.kind = kind;
        entry.number = number;
        entry.index = index;
    }
    void PushValue(zfsValuePtr value, bool marked = false) {
        zCalcStackEntry& entry = PushNew();
        entry.kind = marked ? Kind::MarkedValue : Kind::Value;
        entry.SetValue(std::move(value));
    }
    // The empty value, as PushValue(nullptr) pushes it.
    void PushEmpty() { PushNew(); }
    // A value that is no heap value, by value.
    void PushNumber(const zfsValueCell& number, bool marked = false) {
        RequireOfProgram(m_top != m_end);
        zCalcStackEntry& entry = *m_top++;
        entry.kind = marked ? Kind::MarkedValue : Kind::Value;
        entry.spare = 0;
        entry.number = entry.index = 0;
        entry.hasCell = true;
        entry.spareAfterHasCell = 0;
        entry.cell = number;
        entry.origin = nullptr;
    }
    void PushNumber(uint8_t type, int32_t payload, uint8_t flags = 0, bool marked = false) {
        zfsValueCell number;
        number.InitFresh(type, payload, flags);
        PushNumber(number, marked);
    }
    void PushInteger(int32_t number) { PushNumber(kTypeInteger, number); }
    void PushTruth(bool truth) {
        zCalcStackEntry& entry = PushNew();
        entry.kind = Kind::Truth;
        entry.number = truth;
    }

    zCalcStackEntry& Top() {
        RequireOfProgram(m_top != m_bottom);
        return m_top[-1];
    }
    // The entry on top while there is room for one more above it; null for an empty or a full stack.
    zCalcStackEntry* TopWithRoom() { return m_top != m_bottom && m_top != m_end ? m_top - 1 : nullptr; }
    // The `count` entries on top, bottom first.
    zCalcStackEntry* Topmost(size_t count) {
        RequireOfProgram(count <= Size());
        return m_top - count;
    }
    // The entry `depth` places below the top.
    zCalcStackEntry& Peek(size_t depth) {
        RequireOfProgram(depth < Size());
        return m_top[-1 - static_cast<ptrdiff_t>(depth)];
    }
    void Drop() {
        Vacate(Top());
        --m_top;
    }
    // Drops entries that own nothing: numbers, truths, names and the references that PushMark makes.
    void Forget(size_t count) {
        Topmost(count);
        m_top -= count;
    }
    void Drop(size_t count) {
        zCalcStackEntry* const entries = Topmost(count);
        for (size_t i = 0; i < count; ++i)
            Vacate(entries[i]);
        m_top -= count;
    }
    zCalcStackEntry Pop() {
        zCalcStackEntry entry = std::move(Top());
        --m_top;
        return entry;
    }
    zCalcStackEntry Pop(Kind kind) {
        RequireOfProgram(Top().kind == kind);
        return Pop();
    }
    // A value or a truth.
    zCalcStackEntry PopOperand() {
        RequireOfProgram(Top().IsOperand());
        return Pop();
    }
    // Whether the operand on top is true; it goes.
    [[gnu::always_inline]] bool PopTruth() {
        zCalcStackEntry& top = Top();
        if (top.kind == Kind::Truth) {
            --m_top;
            return top.number != 0;
        }
        return PopValueTruth();
    }
    // A value or a truth, which comes as an integer; its Value() is what PopValue would give.
    zCalcStackEntry PopValueEntry() {
        zCalcStackEntry& top = Top();
        RequireOfProgram(top.IsOperand());
        CalcMakeNumberCell(top);
        zCalcStackEntry entry = std::move(top);
        --m_top;
        return entry;
    }
    // A truth comes as an integer.
    zfsValuePtr PopValue() {
        zCalcStackEntry& top = Top();
        RequireOfProgram(top.IsOperand());
        CalcMakeNumberCell(top);
        zfsValuePtr value = top.TakeValue();
        Vacate(top);
        --m_top;
        return value;
    }
    // The payload as it is; 0 for the empty value.
    int32_t PopPayload() {
        zCalcStackEntry& top = Top();
        RequireOfProgram(top.IsOperand());
        const int32_t payload = top.kind == Kind::Truth ? top.number : top.Value() ? top.Value()->GetPayload() : 0;
        Vacate(top);
        --m_top;
        return payload;
    }

private:
    [[gnu::noinline]] bool PopValueTruth() {
        zCalcStackEntry& top = Top();
        RequireOfProgram(top.IsOperand());
        const bool truth = top.IsTrue();
        Vacate(top);
        --m_top;
        return truth;
    }
    // The entries above the top own nothing, so that a push needs to set only the plain members.
    zCalcStackEntry& PushNew() {
        RequireOfProgram(m_top != m_end);
        zCalcStackEntry& entry = *m_top++;
        entry.kind = Kind::Value;
        entry.spare = 0;
        entry.number = entry.index = 0;
        entry.hasCell = false;
        entry.spareAfterHasCell = 0;
        entry.origin = nullptr;
        return entry;
    }
    static void Vacate(zCalcStackEntry& entry) {
        if (entry.MayOwn()) {
            entry.heapValue.reset();
            entry.path.reset();
        }
    }

    // kCapacity entries, made once; those from m_bottom up to m_top are the stack. A push or a pop moves the pointer
    // to the top, and the entries near it are found from there, without an index to multiply.
    std::unique_ptr<zCalcStackEntry[]> m_entries;
    zCalcStackEntry* m_bottom;
    zCalcStackEntry* m_end;
    zCalcStackEntry* m_top;
};
