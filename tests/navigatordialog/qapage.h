/*
 * Closes a circle: the frame sends commands to the handler, the handler calls back through the
 * host methods, and these answer with fixed values or record the call in public members that a
 * test reads. The constructor makes the handler but shows no question; that takes a call of Start.
 */
#pragma once

// A page that owns a question-and-answer handler over an interview, in a frame window of the headless screen: it
// passes the frame's commands to the handler and writes down what the handler asks of it.

#include "navigator/dialog/zgdQAHandler.h"
#include "platform/mfc/gdiobjects.h"
#include "tests/interview/interviewreturn.h"
#include "tests/resources/support/navigatorlibrary.h"

#include <memory>
#include <set>

class QAPage;

class QAFrame : public CWnd {
public:
    explicit QAFrame(QAPage& page) : m_page(page) {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    QAPage& m_page;
};

class QAPage : public zgdQAPageHost {
public:
    // Without definitions the shipped ones; the items are "checklist/item".
    QAPage(std::vector<std::string> items, std::string_view definitions = {});
    ~QAPage() override;

    zccStatus Start();

    CWnd* GetFrameWindow() override { return &frame; }
    CFont* GetControlFont() override { return &font; }
    CRect GetPrimaryRect() override { return primary; }
    // Follows the first rectangle: while that ends at 210 this one runs from 230 to 430, and it
    // loses height as SetDialogAreaHeight makes the other taller.
    CRect GetSecondaryRect() override { return {primary.left, primary.bottom + 20, primary.right, kAreaBottom}; }
    int GetDialogAreaBottom() override { return kAreaBottom; }
    void SetDialogAreaHeight(int height) override { primary.bottom = primary.top + height; }
    zccStatus SetTopicHeading(const zccString& title) override {
        heading = title;
        return kStatusOk;
    }
    int GetColorClass() override { return 2; }
    zafPalette* GetPalette() override { return nullptr; }
    COLORREF GetTransparentColor() override { return RGB(255, 0, 255); }
    HINSTANCE GetLibrary() override { return library.Handle(); }
    // The two results stay untouched, as no topic follows the chosen items.
    bool GetNextTopic(zccStatus&, std::unique_ptr<zinNavigator>&, bool&) override { return false; }
    void AskToSave() override { ++savePrompts; }
    void RunPendingRecalc() override { ++recalculations; }
    void ReportRefusedChoice(zccStatus) override {}
    void EnterPictures(zafTwoStateBitmapButton& button) override { pictured.insert(&button); }
    void RemovePictures(zafTwoStateBitmapButton& button) override { pictured.erase(&button); }

    static constexpr int kAreaBottom = 430;

    // Stands before run, because the constructor moves the list in here and then builds run from
    // it.
    std::vector<std::string> items;
    InterviewReturn run;
    NavigatorLibrary library;
    QAFrame frame{*this};
    CFont font;
    CRect primary{10, 40, 630, 40 + 170};
    // Made last in the constructor, over the interview in run, and reset first in the destructor
    // while the frame window still exists.
    std::unique_ptr<zgdQAHandler> handler;
    zccStatus madeStatus = kStatusOk;
    zccString heading;
    int savePrompts = 0;
    int recalculations = 0;
    uint16_t done = 0;
    std::set<zafTwoStateBitmapButton*> pictured;
};
