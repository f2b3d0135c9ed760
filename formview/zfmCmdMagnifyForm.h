#pragma once

// The zoom commands of one form window: percent steps of the window's inner width, and fitting the whole page.

#include "uikit/zafCmdTarget.h"

#include <cstdint>

class zweFormWnd;

class zfmCmdMagnifyForm : public zafCmdTarget {
public:
    static constexpr UINT kCmdFit = 12200;
    static constexpr UINT kCmdFirstStep = 12201;
    static constexpr UINT kCmdLastStep = 12208;

    zfmCmdMagnifyForm(zweFormWnd& window, const char* name = "zfmCmdMagnifyForm")
        : zafCmdTarget(name), m_window(window) {}

    virtual void SetZoom(int16_t percent);
    virtual bool IsZoom(int16_t percent) const;
    // The percent of a step command.
    static int16_t StepPercent(UINT id);

protected:
    void OnFit();
    void OnUpdateFit(CCmdUI* item);
    void OnStep(UINT id);
    void OnUpdateStep(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

private:
    zweFormWnd& m_window;
};
