#pragma once

// The shell over return documents of the program's own kind, made from definitions of the test's own, for tests of
// what the interview navigator makes unavailable; the navigator counts as stopped again when the test ends.

#include "formview/ztfReturnDocument.h"
#include "shell/zafNavigatorState.h"
#include "tests/shell/support/documentapp.h"
#include "tests/shell/support/documentparts.h"

class NavigatorApp : public DocumentApp {
protected:
    NavigatorApp(std::string_view definitions, zafAppParts parts) : DocumentApp(definitions, std::move(parts)) {}
    ~NavigatorApp() override {
        if (document && document->GetReturnData())
            SetNavigatorActive(FALSE, document->GetReturnData());
    }
    void SetUp() override {
        DocumentApp::SetUp();
        document = dynamic_cast<ztfReturnDocument*>(app.GetActiveDocument());
        ASSERT_NE(document, nullptr);
    }
    // The document parts, with new returns that get their targets from `registerTargets`.
    static zafAppParts ReturnDocumentParts(void (*registerTargets)(ztfReturnDocument&)) {
        zafAppParts parts = DocumentParts();
        parts.newReturn = [registerTargets](zccStatus& status, const char* path,
                                            const zfdFormSetDef& definition) -> zafDocTarget* {
            auto* made = new ztfReturnDocument(status, path, definition);
            if (status == kStatusOk)
                registerTargets(*made);
            return made;
        };
        return parts;
    }

    ztfReturnDocument* document = nullptr;
};
