#pragma once

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"

class zfmFormHost;
class zfsForm;
class CCmdUI;

// Jumps from a field whose value is carried over from another form to that form, at the source field: the
// right copy is chosen, or made. The command (10009) of a form window, for the field its cursor stands on.
class ztfFieldTraceraTarget : public zafCmdTarget {
public:
    static constexpr char kName[] = "ztfFieldTraceraTarget";

    ztfFieldTraceraTarget(zfmFormHost& host, zfsForm& windowForm)
        : zafCmdTarget(kName), m_host(host), m_form(windowForm) {}

    virtual void GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row);
    // Whether the field names a source form; the title of its definition goes to `title` when the form set has it.
    BOOL HasSourceField(zccString* title);

    void OnJump();
    void OnUpdateJump(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    zfsForm& m_form;
};

// Lets the user choose which copy of its partner form a link field names (10010).
class ztfFieldDynamicLinkTarget : public zafCmdTarget {
public:
    static constexpr char kName[] = "ztfFieldDynamicLinkTarget";

    ztfFieldDynamicLinkTarget(zfmFormHost& host, zfsForm& windowForm)
        : zafCmdTarget(kName), m_host(host), m_form(windowForm) {}

    virtual void GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row);
    BOOL IsLinkField();

    void OnLink();
    void OnUpdateLink(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    zfsForm& m_form;
};
