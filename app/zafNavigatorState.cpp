#include "app/zafNavigatorState.h"

#include "app/zafAppBase.h"
#include "app/zafDocTarget.h"
#include "formdefs/zfdFormSetDef.h"
#include "returndata/zfsFormSet.h"

#include <set>

namespace {

// The form sets the navigator runs on. They are compared, never followed.
std::set<const zfsFormSet*> s_runningNavigators;

const zfsFormSet* CurrentReturn() {
    zafAppBase* app = GetAppBase();
    const zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    return document ? document->GetCurrentFormSet() : nullptr;
}

} // namespace

BOOL CatalogHasNavigator(const zfdFormSetDef* definition) {
    if (!definition) {
        const zfsFormSet* current = CurrentReturn();
        definition = current ? current->GetDefinition() : nullptr;
    }
    return definition && definition->TestFlags(0, zfdFormSetFlag::kNavigator);
}

BOOL IsNavigatorActive(const zfsFormSet* formSet) {
    if (!formSet)
        formSet = CurrentReturn();
    return formSet && s_runningNavigators.contains(formSet);
}

void SetNavigatorActive(BOOL flag, const zfsFormSet* formSet) {
    if (!formSet)
        formSet = CurrentReturn();
    if (!formSet)
        return;
    if (flag)
        s_runningNavigators.insert(formSet);
    else
        s_runningNavigators.erase(formSet);
}

BOOL IsNavigatorBlocking(const zfsFormSet* formSet) {
    if (!formSet)
        formSet = CurrentReturn();
    return formSet && CatalogHasNavigator(formSet->GetDefinition()) && IsNavigatorActive(formSet);
}
