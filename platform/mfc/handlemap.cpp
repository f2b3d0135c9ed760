#include "platform/mfc/handlemap.h"

#include "platform/kernel/reset.h"

#include <utility>
#include <vector>

namespace {

using Temporaries = std::vector<std::pair<CObject*, void (*)(CObject*)>>;
Temporaries& temporaries = *new Temporaries;

const ResetHook resetTemporaries(ResetStage::Mfc, AfxDeleteTemporaryObjects);

} // namespace

void AfxKeepUntilIdle(CObject* object, void (*release)(CObject*)) {
    temporaries.emplace_back(object, release);
}

void AfxDeleteTemporaryObjects() {
    for (const auto& [object, release] : std::exchange(temporaries, {})) {
        release(object);
        delete object;
    }
}
