#pragma once

// The target "zimUpdate" of a return document (command 12401): the update of a secondary ("State") form set from
// the main one, as the return stands in memory.

#include "uikit/zafCmdTarget.h"

#include <memory>

class CCmdUI;
class ztfDocument;
class zimTransferServices;

class zimUpdate : public zafCmdTarget {
public:
    static constexpr char kName[] = "zimUpdate";

    zimUpdate(ztfDocument* document, std::shared_ptr<zimTransferServices> services);

    // 1 when the update went through, warnings included.
    int Run();

    void OnCommand();
    void OnUpdateCommand(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    ztfDocument* m_document;
    std::shared_ptr<zimTransferServices> m_services;
};
