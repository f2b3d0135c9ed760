#pragma once

// What the shell knows of the interview navigator: whether a kind of return offers it, and whether it runs on a
// return. While it runs, the commands that would open forms, lists or options behind its back are unavailable.
// The navigator itself says when it starts and stops; until it exists nothing does, and no return counts as running.

#include "platform/kernel/wintypes.h"

class zfdFormSetDef;
class zfsFormSet;

// Whether the kind of return offers the navigator; without a definition, the kind of the current return.
BOOL CatalogHasNavigator(const zfdFormSetDef* definition);
// Whether the navigator runs on the form set; without one, on the current return.
BOOL IsNavigatorActive(const zfsFormSet* formSet);
void SetNavigatorActive(BOOL flag, const zfsFormSet* formSet);
// The navigator is offered and runs on the form set (or the current return): the gated commands are unavailable.
BOOL IsNavigatorBlocking(const zfsFormSet* formSet);
