#pragma once

#include "formdefs/zfdEngineServices.h"
#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "platform/kernel/wintypes.h"

#include <vector>

class zfsForm;
class zfsMessageList;
class zfsValueCell;
struct zCalcCodePath;

struct zCalcPathEntry {
    zccNameKey name;
    uint16_t copy = 0;
    bool operator==(const zCalcPathEntry&) const = default;
};

// The forms from a top-level one down to the form that is meant. A form's own path is its context chain.
using zCalcFormPath = std::vector<zCalcPathEntry>;

// A path as the code of an item gives it, with what it means besides the forms of the form set: the table of form
// names that its steps count in, and the current form when the path does not start at a main form or attachment.
struct zCalcCodePathKey {
    const void* names = nullptr;
    const zfsForm* relativeTo = nullptr;
    const zCalcCodePath* path = nullptr;
};

// What the code of an item may ask of the recalculation that runs it. The recalculation manager is the one
// implementation in the program; the object made last is the current one for as long as it lives.
class zCalcFieldContext {
public:
    zCalcFieldContext();
    zCalcFieldContext(const zCalcFieldContext&) = delete;
    zCalcFieldContext& operator=(const zCalcFieldContext&) = delete;
    virtual ~zCalcFieldContext();

    static zCalcFieldContext* Current() { return s_current; }

    virtual zfsForm* GetCurrentForm() const = 0;
    virtual uint16_t GetCurrentItemId() const = 0;
    // The place for a message about the current item: the first field of its form that it computes, or else reads;
    // 0 when there is none.
    virtual uint16_t GetCurrentItemField() = 0;

    // Both look among the forms that the current form's form set can see. The first answers null when there is none;
    // the second disregards the last entry's copy number. A form that the first has found in the current form's set is
    // found again for the same path until the set's forms stamp moves, so the interpreter keeps it.
    virtual zfsForm* FindFormByPath(const zCalcFormPath& path) = 0;
    virtual std::vector<zfsForm*> FindCopiesByPath(const zCalcFormPath& path) = 0;
    // A context may remember where a path as the code gives it led, so that the path by names need not be made again:
    // FindFormByCode answers what FindFormByPath would, or false, and NoteFormByCode hears what FindFormByPath found
    // for the path by names that the key stands for.
    virtual bool FindFormByCode(const zCalcCodePathKey&, zfsForm*&) { return false; }
    virtual void NoteFormByCode(const zCalcCodePathKey&, const zCalcFormPath&, const zfsForm&) {}

    // Null when the application has given none.
    virtual zfsMessageList* GetMessageList() const = 0;
    // See zfsCalcServices.
    virtual zccStatus CalcClampValue(zfsForm& form, uint16_t itemCode, uint16_t field, uint16_t row,
                                     zfsValueCell* value, zccStatus code) = 0;

    virtual bool IsInNoYieldMode() const = 0;
    // The tick count at which the calculation last gave way to waiting input.
    virtual void SetLastYieldTime(DWORD ticks) = 0;

    // Both mark a cell of the current form as in error and add a message of the current item to the message list, if
    // there is one. A field that the form does not have gets no message.
    zccStatus PostFieldMessage(uint16_t field, uint16_t row, uint16_t number);
    zccStatus PostFieldMessage(uint16_t field, uint16_t row, std::string_view text);

private:
    friend bool CalcYield();
    friend void CalcClearInterruptLatch();
    friend void CalcClearNoYieldFlag();
    friend zccStatus CalcNoteListAnswer(zccStatus answer);

    // Of a yes of the yield: it stays until the calculation clears it.
    [[gnu::noinline]] void LatchYield();

    // The context of the calculation that runs, which its constructor and destructor set.
    static inline zCalcFieldContext* s_current = nullptr;
    // The yield's state belongs to the calculation that polls it.
    bool m_interruptLatch = false;
    bool m_noYieldFlag = false;
};

// Whether the current calculation should stop now because the application has input waiting. A yes is latched until
// the calculation clears it. Inline, for it is asked at every poll.
inline bool CalcYield() {
    zCalcFieldContext* const context = zCalcFieldContext::s_current;
    if (!context || context->IsInNoYieldMode() || context->m_noYieldFlag)
        return false;
    if (!context->m_interruptLatch) {
        const zfdEngineServices* const services = GetEngineServices();
        if (services && services->AskCalcYield()) [[unlikely]]
            context->LatchYield();
    }
    return context->m_interruptLatch;
}
void CalcClearInterruptLatch();
// Before each item. Once an item has shown an alert it is not interrupted any more, or it would show it again.
void CalcClearNoYieldFlag();
// Filters an answer of the message list: "alert shown" sets the no-yield flag and becomes 0.
zccStatus CalcNoteListAnswer(zccStatus answer);
