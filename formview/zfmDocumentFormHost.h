#pragma once

#include "formview/zfmFormHost.h"
#include "uikit/zafCmdTarget.h"

class ztfDocument;

// The form host of a return document, registered first in its target list so that it lives as long as the
// document's other targets. A document with form windows opens, finds and closes them; one without makes the form a
// command opens the form set's current form at the given field.
class zfmDocumentFormHost : public zafCmdTarget, public zfmFormHost {
public:
    static constexpr char kName[] = "zfmDocumentFormHost";

    explicit zfmDocumentFormHost(ztfDocument& document) : zafCmdTarget(kName), m_document(document) {}

    zfsFormSet* GetReturnData() override;
    zfsForm* GetCurrentForm() override;
    bool OpenForm(zfsForm& form, uint16_t field, uint16_t row) override;
    void CloseWindowOf(zfsForm& form) override;
    void ShowItemization(zfsForm& itemization) override;
    void Notify(UINT message, zfsForm* form, bool post) override;
    std::unique_ptr<zfsCopyChooser> MakeCopyChooser() override;
    // No form views yet.
    void ShowWorkLists(bool) override {}
    int Ask(const char* text, const char* caption, UINT style) override;

private:
    ztfDocument& m_document;
};

// Gives the document its form commands: removing forms, the forms list and the work-list option; removing and the
// option are unavailable while the interview navigator runs. Answers the document's form host, null when it could
// not be registered.
zfmDocumentFormHost* RegisterFormCommands(ztfDocument& document);
