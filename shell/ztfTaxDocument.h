#pragma once

#include "shell/ztfDocument.h"
#include "uikit/zafMenu.h"

// The tax-return document that the application makes: it remembers the return last saved for the next start, and
// carries the password and start-up targets.
class ztfTaxDocument : public ztfDocument {
public:
    ztfTaxDocument(zccStatus& status, const char* path, const zfdFormSetDef& definition);
    ztfTaxDocument(zccStatus& status, zccStream& source, const char* path);

    void OnFileClosed() override;
    // The return's menu 30001 while the document is active.
    zafMenu* Activate(BOOL activate) override;

private:
    std::unique_ptr<zafMenu> m_menu;
    void RegisterTargets(zccStatus& status);
};
