#pragma once

// What a return remembers of its navigator: whether it was running, the screen it showed, the screen that follows
// the question page, and which of the six steps are done. It lives in the return's form set, so it is saved with the
// return and a return saved while the navigator ran opens in it again.
//
// Binary layout, after the record base, numbers most significant byte first:
//     u16 current screen, u16 second screen, u16 running, u16 reserved (never set, kept), u32 step flags
// Step flag n (1 to 32) is bit n - 1. The text layout carries nothing: a return read from text starts afresh.

#include "foundation/zccPersistentBase.h"
#include "platform/kernel/wintypes.h"

class zfsFormSet;

class zgdPersistentStatus : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 10000;
    // The screen of a navigator that has shown none yet.
    static constexpr uint16_t kNoScreen = 100;

    zgdPersistentStatus(zccStatus& status, zfsFormSet& formSet);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }

    // The form set's record, made when it has none; null for a set status or a null form set, with kStatusOutOfMemory
    // when it cannot be made. Making it does not count as a change of the return.
    static zgdPersistentStatus* FindOrCreate(zccStatus& status, zfsFormSet* formSet);

    uint16_t GetScreen() const { return m_screen; }
    uint16_t GetSecondScreen() const { return m_secondScreen; }
    BOOL IsRunning() const { return m_running != 0; }
    uint32_t GetStepFlags() const { return m_stepFlags; }
    // Flag 0 and flag 1 are both bit 0.
    BOOL IsFlagSet(uint16_t flag) const;

    // Each marks the return changed.
    void SetScreen(uint16_t screen);
    void SetSecondScreen(uint16_t screen);
    void SetRunning(BOOL running);
    void SetFlag(uint16_t flag, BOOL on);

    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;

private:
    static uint32_t FlagBit(uint16_t flag) { return flag == 0 || flag > 32 ? 1u : 1u << (flag - 1); }

    uint16_t m_screen = kNoScreen;
    uint16_t m_secondScreen = kNoScreen;
    uint16_t m_running = 0;
    uint16_t m_reserved = 0;
    uint32_t m_stepFlags = 0;
};
