#pragma once

// Opens the form that lies behind the current field of a form: the field's itemization, the copy a link field
// names, or the associated copy chosen for it, made when it does not exist yet. It acts only while its form is the
// current form of the active return document, and ends quietly on every failure.

#include "foundation/status.h"

class zfmFormHost;
class zfsForm;

class zweLinkedFormOpener {
public:
    // Without a host, the form host of the application's active return document.
    explicit zweLinkedFormOpener(zfsForm& form, zfmFormHost* host = nullptr) : m_form(form), m_host(host) {}
    virtual ~zweLinkedFormOpener() = default;

    virtual zccStatus Run();
    zfsForm& GetForm() const { return m_form; }

private:
    zfmFormHost* FindHost() const;

    zfsForm& m_form;
    zfmFormHost* m_host;
};
