/*
 * Answers and changes what the shell needs to know of the interview navigator, kept in a record on
 * the return itself. A null form set is replaced by the active document's return. Two ways lead to
 * the record: FindStatus only looks it up, while GetNavigatorStatus makes it when it is absent.
 * Switching off and the yes-or-no questions take the first way; switching on, the screens and the
 * flag setter take the second.
 */
#include "shell/zafNavigatorState.h"

#include "formdefs/zfdFormSetDef.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zgdPersistentStatus.h"

namespace {

zfsFormSet* CurrentReturn() {
    zafAppBase* app = GetAppBase();
    const zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    return document ? document->GetCurrentFormSet() : nullptr;
}

// The record belongs to the form set, which the callers only look at; adding it changes no value of the return.
zfsFormSet* Writable(const zfsFormSet* formSet) {
    return const_cast<zfsFormSet*>(formSet ? formSet : CurrentReturn());
}

zgdPersistentStatus* FindStatus(const zfsFormSet* formSet) {
    zfsFormSet* target = Writable(formSet);
    return target ? static_cast<zgdPersistentStatus*>(target->FindRecordByType(zgdPersistentStatus::kClassId))
                  : nullptr;
}

} // namespace

// A null definition falls back to the current return, so null does not mean "no navigator" here.
BOOL CatalogHasNavigator(const zfdFormSetDef* definition) {
    if (!definition) {
        const zfsFormSet* current = CurrentReturn();
        definition = current ? current->GetDefinition() : nullptr;
    }
    return definition && definition->TestFlags(0, zfdFormSetFlag::kNavigator);
}

// The status is not passed on; callers learn of a failure only from a null record.
zgdPersistentStatus* GetNavigatorStatus(const zfsFormSet* formSet) {
    zccStatus status = kStatusOk;
    return zgdPersistentStatus::FindOrCreate(status, Writable(formSet));
}

BOOL IsNavigatorActive(const zfsFormSet* formSet) {
    const zgdPersistentStatus* record = FindStatus(formSet);
    return record && record->IsRunning();
}

// Switching off looks the record up without making one, because a missing record already reads as
// not running.
void SetNavigatorActive(BOOL flag, const zfsFormSet* formSet) {
    if (zgdPersistentStatus* record = flag ? GetNavigatorStatus(formSet) : FindStatus(formSet))
        record->SetRunning(flag);
}

BOOL IsNavigatorBlocking(const zfsFormSet* formSet) {
    // Resolved once, so that the kind and the running state are asked of the same form set. A
    // running record alone does not block: the kind must offer the navigator too.
    if (!formSet)
        formSet = CurrentReturn();
    return formSet && CatalogHasNavigator(formSet->GetDefinition()) && IsNavigatorActive(formSet);
}

// Unlike IsNavigatorActive, asking for a screen adds a record to a return that has none.
uint16_t GetNavigatorScreen() {
    const zgdPersistentStatus* record = CurrentReturn() ? GetNavigatorStatus(nullptr) : nullptr;
    return record ? record->GetScreen() : zgdPersistentStatus::kNoScreen;
}

uint16_t GetNavigatorSecondScreen() {
    const zgdPersistentStatus* record = CurrentReturn() ? GetNavigatorStatus(nullptr) : nullptr;
    return record ? record->GetSecondScreen() : zgdPersistentStatus::kNoScreen;
}

void SetNavigatorScreen(uint16_t screen) {
    if (zgdPersistentStatus* record = GetNavigatorStatus(nullptr))
        record->SetScreen(screen);
}

void SetNavigatorSecondScreen(uint16_t screen) {
    if (zgdPersistentStatus* record = GetNavigatorStatus(nullptr))
        record->SetSecondScreen(screen);
}

BOOL IsNavigatorScreenFlagSet(uint16_t flag) {
    const zgdPersistentStatus* record = FindStatus(nullptr);
    return record && record->IsFlagSet(flag);
}

// Clearing a flag also makes the record when there is none.
void SetNavigatorScreenFlag(uint16_t flag, BOOL on) {
    if (zgdPersistentStatus* record = GetNavigatorStatus(nullptr))
        record->SetFlag(flag, on);
}
