#pragma once

// The page of every screen of the steps: it hosts one screen at a time, made through the navigator's factory when
// the screen is entered, and owns the fonts, colours and button pictures with which the screens draw.

#include "navigator/zgdBaseComponent.h"
#include "navigator/zgdButtonPictureList.h"

#include <memory>

class zgdTemplateComponent;

class zgdAreaComponent : public zgdBaseComponent {
public:
    explicit zgdAreaComponent(zgdNavigatorFrame& frame);
    ~zgdAreaComponent() override;

    uint16_t Enter(zccStatus& status, uint16_t screen) override;
    uint16_t Resume(zccStatus& status, uint16_t screen) override { return Enter(status, screen); }
    zccStatus Leave() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL OnCommand(zccStatus& status, UINT id, UINT code, HWND control) override;
    BOOL OnControlCommand(UINT id) override;
    void OnResize(const CRect& content) override;
    LRESULT OnFormChanged(WPARAM, LPARAM) override { return 0; }
    BOOL ShowHelp() override;
    void OnTimer(UINT id) override;
    void GetPrimaryRect(CRect& rect) const override;
    void GetSecondaryRect(CRect& rect) const override { rect.SetRectEmpty(); }
    void GetTertiaryRect(CRect& rect) const override { rect.SetRectEmpty(); }
    BOOL IsDone() override;
    int GetKind() const override { return kArea; }
    uint16_t GetNextScreen() override;

    // Makes the screen; the factory may show another id in its place. kStatusOutOfMemory without a screen.
    zccStatus ShowScreen(uint16_t& screen);
    zgdTemplateComponent* GetScreen() const { return m_screen.get(); }
    const zgdButtonPictureList& GetButtonPictures() const { return m_buttonPictures; }
    CFont& GetFirstFont() { return m_firstFont; }
    CFont& GetSecondFont() { return m_secondFont; }
    CFont& GetThirdFont() { return m_thirdFont; }
    COLORREF GetTealNoteColor() const { return m_tealNote; }
    COLORREF GetRedNoteColor() const { return m_redNote; }
    COLORREF GetTitleColor() const { return m_title; }

private:
    zgdTemplateComponent* CreateScreen(uint16_t& screen);

    std::unique_ptr<zgdTemplateComponent> m_screen;
    CFont m_firstFont;
    CFont m_secondFont;
    CFont m_thirdFont;
    COLORREF m_tealNote = 0;
    COLORREF m_redNote = 0;
    COLORREF m_title = 0;
    zgdButtonPictureList m_buttonPictures;
};
