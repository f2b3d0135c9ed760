#pragma once

// The return document that the program makes: the tax document with its form windows. It opens a form of the return
// in a form editor window hosted in an MDI child frame of the main window, or raises the window the form has.

#include "shell/ztfTaxDocument.h"

#include <functional>

class zfsForm;
class zweFormEditorWnd;

class ztfReturnDocument : public ztfTaxDocument {
public:
    ztfReturnDocument(zccStatus& status, const char* path, const zfdFormSetDef& definition);
    ztfReturnDocument(zccStatus& status, zccStream& source, const char* path);
    ~ztfReturnDocument() override;

    // Field 0 means no field is given: the window opens at the form's own cursor. kStatusOutOfMemory when the
    // window could not be made, kStatusNoHostFrame when the main frame could not host it.
    zccStatus OpenForm(zfsForm& form, uint16_t field = 0, uint16_t row = 0) override;
    // The form set's current form, else the set's start form, made when needed; none when there is neither.
    zfsForm* GetStartForm() const;
    // A new form editor window on the form with its window targets; none for a null form.
    virtual zweFormEditorWnd* CreateFormWindow(zfsForm* form);
    zweFormEditorWnd* FindFormWindow(const zfsForm& form) const;
    BOOL GetCurrentField(zfsForm*& form, uint16_t& field, uint16_t& row) const override;

    // A form that another window shows in its place (the tax assessment's pages) when it is opened as a whole, not
    // at a field: the redirect answers true when it has shown the form. An empty function removes it.
    using FormOpenRedirect = std::function<bool(zfsForm& form)>;
    void SetFormOpenRedirect(FormOpenRedirect redirect) { m_openRedirect = std::move(redirect); }

private:
    FormOpenRedirect m_openRedirect;
};
