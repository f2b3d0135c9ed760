#pragma once

#include "foundation/zccHeapObject.h"

// The common base of the engine's objects on the general heap.
class zccEngineObject : public zccHeapObject {};
