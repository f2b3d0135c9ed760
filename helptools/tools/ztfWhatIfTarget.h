#pragma once

// What-if returns: "Was-wäre-wenn-Erklärung" closes the return and opens a copy of it saved as a *.www file, marked
// as a what-if copy, in which changes can be tried; "Was-wäre-wenn in EST-Erklärung umwandeln" turns such a copy back
// into a return (*.ste). The source file is never written: the copy is read from it and saved beside its target
// through the safe save (a new file synced and renamed into place), so that a copy broken off leaves the target
// absent or whole. When a step fails after the return was closed, the source is opened again.

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"

class CCmdUI;
class ztfDocument;
class ztfFileIOBase;
class zfsProductContext;

class ztfWhatIfTarget : public zafCmdTarget {
public:
    static constexpr char kName[] = "ztfWhatIfTarget";

    explicit ztfWhatIfTarget(ztfDocument* document);

    void OnMakeWhatIf() { MakeCopy(true); }
    void OnMakeReturn() { MakeCopy(false); }
    void OnUpdateMakeWhatIf(CCmdUI* item);
    void OnUpdateMakeReturn(CCmdUI* item);

    void MakeCopy(bool whatIf);
    // The source's first form set with the whole of its file, marked or unmarked, saved under the target.
    static zccStatus CopyReturn(zfsProductContext& context, const zccString& source, const zccString& target,
                                bool whatIf);
    // The name the copy is offered under: the file name with the extension of its kind, in lower case.
    static zccString ProposedName(const zccString& path, bool whatIf);

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool IsWhatIf() const;

    ztfDocument* m_document;
};
