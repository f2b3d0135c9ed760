#pragma once

// Shows the interview one question at a time: it steps the return's interview until a question waits, builds that
// question's dialog in the page's question rectangle with the form it fills below, and answers Back, Next and the
// Enter key, which moves like Tab and goes on from Next.
//
// Handler mode 1 is the interview page's, 2 the page of the tax auditor's findings; the interview keeps its state in
// the return under the mode as its state id.

#include "navigator/dialog/zgdDialogControls.h"
#include "navigator/dialog/zgdFormViewPane.h"
#include "navigator/dialog/zgdQAPageHost.h"
#include "returndata/zfdRefName.h"

#include <memory>
#include <vector>

class zgdPictureButton;

class zgdQAHandler : public zgdDialogHost {
public:
    zgdQAHandler(zccStatus& status, zgdQAPageHost& page, zinInterview& interview, uint16_t mode);
    ~zgdQAHandler() override;
    zgdQAHandler(const zgdQAHandler&) = delete;
    zgdQAHandler& operator=(const zgdQAHandler&) = delete;

    zccStatus ShowDialog(std::unique_ptr<zinNavigator> builder, int16_t checklist, int16_t item);
    // The interview as the return keeps it: its question shown again. The step state when it has none waiting
    // (kReset not started, kFinished ended), else 0; kStatusNotSupported with the status out when the state cannot
    // be read.
    int16_t Resume(zccStatus& status);
    zccStatus Next(uint16_t& finished, uint16_t& marked);
    zccStatus Back(uint16_t& marked);
    zccStatus ClearDialog();
    // True when the command was the handler's.
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window, uint16_t& done, uint16_t& marked);
    // Enter in an entry, a list or a check or radio button moves on like Tab; true when the key was taken.
    bool PreTranslateKey(MSG& message);
    // Stores a pending entry first; false when it was refused.
    bool CanLeave();
    // A form changed elsewhere: when it is the question's, the form view repaints and the controls show its values.
    zccStatus OnFormChanged(const zfsForm* form);

    zgdDialogControls& GetControls() { return m_controls; }
    zgdFormViewPane* GetFormView() const { return m_formView.get(); }
    zgdPictureButton* GetNextButton() const { return m_next.get(); }
    zgdPictureButton* GetBackButton() const { return m_back.get(); }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    CEdit* GetItemizeWindow() const { return m_itemizeWindow; }

    // What the controls use.
    CWnd* GetController() override;
    CFont* GetControlFont() override;
    zinInterview* GetInterview() override { return m_interview; }
    zfdFieldRefName* GetFieldRef() override { return m_fieldRef.get(); }
    const zccString& GetRememberedAnswer() const override { return m_answer; }
    void SetRememberedAnswer(const zccString& text) override { m_answer = text; }
    const zgdButtonPicture* FindButtonPicture(int width) override;
    int GetColorClass() override;
    zafPalette* GetPalette() override;
    COLORREF GetTransparentColor() override;
    HINSTANCE GetImageModule() override;
    CRect GetPrimaryRect() override;
    zccStatus ShowFieldInPane(const zfdFieldRefName& field) override;
    void RedrawFormView(int kind) override;
    void SetItemizeWindow(CEdit* window) override { m_itemizeWindow = window; }
    void ReportRefusedChoice(zccStatus status) override { m_page.ReportRefusedChoice(status); }
    void SetPageEnabled(bool enabled) override { m_enabled = enabled; }
    void EnterPictures(zafTwoStateBitmapButton& button) override { m_page.EnterPictures(button); }
    void RemovePictures(zafTwoStateBitmapButton& button) override { m_page.RemovePictures(button); }

private:
    zccStatus Walk(uint16_t& finished, uint16_t& marked);
    zccStatus CreateButtons();
    zccStatus BuildDialog();
    zccStatus LoadButtonPictures();

    zgdQAPageHost& m_page;
    zinInterview* m_interview;
    uint16_t m_mode;
    uint16_t m_groupMode = 0;
    zgdDialogControls m_controls{*this};
    std::vector<zgdButtonPicture> m_pictures;
    zccString m_answer;
    std::unique_ptr<zgdPictureButton> m_next;
    std::unique_ptr<zgdPictureButton> m_back;
    std::unique_ptr<zfdFieldRefName> m_fieldRef;
    std::unique_ptr<zgdFormViewPane> m_formView;
    CEdit* m_itemizeWindow = nullptr;
    bool m_enabled = true;
};
