#pragma once

// Everything a program needs to work with windows.

#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/rect.h"
#include "platform/win/constants.h"
#include "platform/win/dialog.h"
#include "platform/win/dropfiles.h"
#include "platform/win/icon.h"
#include "platform/win/input.h"
#include "platform/win/mdi.h"
#include "platform/win/menu.h"
#include "platform/win/message.h"
#include "platform/win/paint.h"
#include "platform/win/scrollbar.h"
#include "platform/win/system.h"
#include "platform/win/types.h"
#include "platform/win/window.h"
