/*
 * Supplies the tab strip with the navigator's steps and records which of them are finished.
 * MarkStepDone sets the persistent flag when a finishing screen is reached, draws the marks into
 * the given image and, for the step being shown, puts an animated mark on its tab.
 */
#include "navigator/zgdStepTabBar.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdSteps.h"
#include "platform/kernel/clock.h"
#include "shell/zafNavigatorState.h"
#include "uikit/zafGraphicItem.h"

BOOL IsNavigatorStepDone(int step) {
    // Steps share the screen flags' storage, with the step number as the index.
    return IsNavigatorScreenFlagSet(static_cast<uint16_t>(step));
}

zccStatus zgdStepTabBar::DrawDoneChecks(CDC* image) {
    // One picture serves for all marks: it is moved to each finished step's place and drawn there.
    const auto mark = MakePicture(kBmpCheckMark, kCheckMarkCells, m_frame.GetTransparentColor());
    if (!mark)
        return kStatusNoPicture;
    for (int step = 1; step <= kStepCount; ++step) {
        if (!IsNavigatorStepDone(step))
            continue;
        const CPoint at = ToFrame(CheckPlace(step));
        mark->MoveTo(at.x, at.y, FALSE);
        mark->Draw(image, mark->GetRect(), TRUE, TRUE, CPoint(0, 0));
    }
    return kStatusOk;
}

int zgdStepTabBar::StepOfScreen(uint16_t screen) const {
    return MapScreenToStep(screen);
}

int zgdStepTabBar::CommandOfStep(int step) const {
    return StepCommandId(step);
}

int zgdStepTabBar::MarkStepDone(CDC* image, uint16_t screen, BOOL animate) {
    const int step = StepFinishedBy(screen);
    // A step already flagged returns 0, so coming back to its finishing screen does not repeat the
    // animation.
    if (step == 0 || IsNavigatorStepDone(step))
        return 0;
    SetNavigatorScreenFlag(static_cast<uint16_t>(step), TRUE);
    DrawDoneChecks(image);
    // The band with the new mark goes to the screen with the next paint of the tabs.
    CRect bar = GetWindowRect();
    m_frame.ScreenToClient(&bar);
    m_frame.AddDirtyRect(bar);
    if (step != m_currentStep) {
        m_frame.RepaintDirtyNow();
        return step;
    }
    if (!animate) {
        ShowCheckMark(m_currentStep, TRUE);
        return step;
    }
    ShowCheckMark(m_currentStep, FALSE);
    m_frame.RepaintDirtyNow();
    if (zafGraphicItem* mark = GetCheckMark()) {
        // Runs backwards and ends on cell 1, the cell ShowCheckMark uses for a mark at rest. The
        // loop holds up the caller until the last cell has been shown.
        for (int cell = kCheckMarkCells - 1; cell >= 1; --cell) {
            mark->SetFrame(0, cell, FALSE);
            mark->Invalidate(TRUE);
            WaitTicks(kCheckFrameTime);
        }
    }
    return step;
}
