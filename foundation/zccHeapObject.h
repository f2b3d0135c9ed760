#pragma once

#include "foundation/zccObject.h"

// The base of the classes that have a storage policy of their own.
class zccHeapObject : public zccObject {};
