#include "uikit/zafResourceModuleSwitch.h"

#include "platform/mfc/cstring.h"

zafResourceModuleSwitch::zafResourceModuleSwitch(const zccLibrary& holder) : zccLibrary(holder) {
    Load();
    Switch();
}

zafResourceModuleSwitch::zafResourceModuleSwitch(HINSTANCE module) : zccLibrary(module) {
    Switch();
}

zafResourceModuleSwitch::~zafResourceModuleSwitch() {
    if (m_switched)
        AfxSetResourceHandle(m_previous);
}

void zafResourceModuleSwitch::Switch() {
    if (!Handle())
        return;
    m_previous = AfxGetResourceHandle();
    AfxSetResourceHandle(Handle());
    m_switched = true;
}
