#pragma once

// The help text of the auditor's window, in a framed child. A field reference in it opens its form: the document's
// copy chooser asks which copy when the return has several, and a form the return lacks is made first.

#include "shell/zafTextViewWnd.h"

class zafDlgControlRecord;
class zafDocTarget;
class zfmFormHost;

class zrvHelpTextView : public zafTextViewWnd {
public:
    zrvHelpTextView(zafDocTarget& document, zfmFormHost& host) : m_document(document), m_host(host) {}

    // The view inside a frame with a 5-pixel grey edge; the frame takes the record's place, style and id.
    BOOL CreateFramed(CWnd& parent, const zafDlgControlRecord& record);
    // What a click on a field reference does.
    void OnFieldLink(const std::string& path) override;
    // The same, with the status for whoever wants it; the user's cancel is no failure.
    zccStatus FollowFieldLink(const std::string& path);

private:
    zafDocTarget& m_document;
    zfmFormHost& m_host;
};
