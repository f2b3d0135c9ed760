#pragma once

// What the shell knows of the interview navigator: whether a kind of return offers it, whether it runs on a return,
// and the rest of the navigator's state that the return keeps (zgdPersistentStatus). While it runs, the commands that
// would open forms, lists or options behind its back are unavailable.
//
// A null form set stands for the current document's return. Without one the screens answer "none yet", no step is
// done and the setters change nothing.

#include "platform/kernel/wintypes.h"

#include <cstdint>

class zfdFormSetDef;
class zfsFormSet;
class zgdPersistentStatus;

// Whether the kind of return offers the navigator; without a definition, the kind of the current return.
BOOL CatalogHasNavigator(const zfdFormSetDef* definition);
// The return's navigator record, made when it has none; null without a return or when memory is short.
zgdPersistentStatus* GetNavigatorStatus(const zfsFormSet* formSet);
// Whether the navigator runs on the form set; without one, on the current return. Asking makes no record.
BOOL IsNavigatorActive(const zfsFormSet* formSet);
void SetNavigatorActive(BOOL flag, const zfsFormSet* formSet);
// The navigator is offered and runs on the form set (or the current return): the gated commands are unavailable.
BOOL IsNavigatorBlocking(const zfsFormSet* formSet);

// Of the current return.
uint16_t GetNavigatorScreen();
uint16_t GetNavigatorSecondScreen();
void SetNavigatorScreen(uint16_t screen);
void SetNavigatorSecondScreen(uint16_t screen);
// Step n's flag (n 0 is flag 1).
BOOL IsNavigatorScreenFlagSet(uint16_t flag);
void SetNavigatorScreenFlag(uint16_t flag, BOOL on);
