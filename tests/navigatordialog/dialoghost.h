#pragma once

// An interview over small definitions whose questions have every kind of control, and a page that shows the current
// question's dialog in a window of the headless screen, as the question-and-answer handler does.

#include "navigator/dialog/zgdDialogControls.h"
#include "platform/mfc/gdiobjects.h"
#include "returndata/zfdRefName.h"
#include "tests/interview/interviewreturn.h"
#include "tests/resources/support/navigatorlibrary.h"

#include <memory>
#include <set>
#include <vector>

// The checklist "Liste" of the set DIALOG: one item for each question node of the group "G".
extern const std::string kDialogDefinitions;

class DialogPage;

// The navigator frame window: it passes the notifications of the controls to the list, as the handler does.
class DialogFrame : public CWnd {
public:
    explicit DialogFrame(DialogPage& page) : m_page(page) {}

    std::vector<UINT> commands; // commands that no control took

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    DialogPage& m_page;
};

class DialogPage : public zgdDialogHost {
public:
    // Runs the interview of the item up to its first question and builds that question's dialog.
    explicit DialogPage(const std::string& item);
    ~DialogPage() override;

    zccStatus Build();
    // The dialog area of the page, in the frame's client coordinates.
    CRect Area() const { return {10, 10, 470, 300}; }
    void Value(const char* field, const char* text);
    std::string Value(const char* field);

    CWnd* GetController() override { return &frame; }
    CFont* GetControlFont() override { return &font; }
    zinInterview* GetInterview() override { return run.interview.get(); }
    zfdFieldRefName* GetFieldRef() override { return &fieldRef; }
    const zccString& GetRememberedAnswer() const override { return remembered; }
    void SetRememberedAnswer(const zccString& text) override { remembered = text; }
    const zgdButtonPicture* FindButtonPicture(int width) override;
    int GetColorClass() override { return 2; }
    zafPalette* GetPalette() override { return nullptr; }
    COLORREF GetTransparentColor() override { return RGB(255, 0, 255); }
    HINSTANCE GetImageModule() override { return library.Handle(); }
    CRect GetPrimaryRect() override { return Area(); }
    zccStatus ShowFieldInPane(const zfdFieldRefName& field) override;
    void RedrawFormView(int kind) override { redraws.push_back(kind); }
    void SetItemizeWindow(CEdit* window) override { itemizeWindow = window; }
    void ReportRefusedChoice(zccStatus status) override { refused.push_back(status); }
    void SetPageEnabled(bool enabled) override { pageEnabled = enabled; }
    void EnterPictures(zafTwoStateBitmapButton& button) override { pictured.insert(&button); }
    void RemovePictures(zafTwoStateBitmapButton& button) override { pictured.erase(&button); }

    InterviewReturn run;
    NavigatorLibrary library;
    zccStatus madeStatus = kStatusOk;
    zfdFieldRefName fieldRef;
    DialogFrame frame{*this};
    CFont font;
    zccString remembered;
    std::vector<zgdButtonPicture> pictures;
    zgdDialogControls controls{*this};

    std::vector<std::string> shownFields; // "FORM.FIELD[row]" given to the form view pane
    std::vector<int> redraws;
    std::vector<zccStatus> refused;
    CEdit* itemizeWindow = nullptr;
    bool pageEnabled = true;
    std::set<zafTwoStateBitmapButton*> pictured; // the buttons whose pictures the frame paints
};
