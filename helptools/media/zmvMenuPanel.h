#pragma once

// The picture menu of a media window: a picture with two or three choice buttons, each of which loads its clip into
// the media window, zooms into it and starts it.
//
// Menu text (outside input: the navigator's library names it), fields separated by ";":
//     picture file ; label ; item name [; label ; item name [; label ; item name]]
// The labels are skipped; each item name is a media item for zmvMediaWindow::LoadMedia.

#include "uikit/zafBitmapButton.h"
#include "uikit/zafMemoryDC.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class zafDib;
class zmvMediaWindow;

class zmvMenuPanel : public CWnd {
public:
    static constexpr size_t kMaxItems = 3;

    explicit zmvMenuPanel(zmvMediaWindow* owner);
    ~zmvMenuPanel() override;

    zccStatus Create(DWORD style, UINT id);
    zccStatus Load(const char* menuText);
    // The number of item names, 0 to kMaxItems.
    int ParseMenuText(std::string_view text);
    void OnChoice(int index);

    const std::string& PicturePath() const { return m_picturePath; }
    const std::string& ItemName(size_t index) const { return m_items.at(index); }
    zafMemoryDC* Background() const { return m_background.get(); }
    zafBitmapButton& Choice(size_t index) { return m_choices.at(index); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    zccStatus BuildBackground(zafDib& picture, int width, int height);

    std::unique_ptr<zafMemoryDC> m_background;
    std::unique_ptr<zafDib> m_picture;
    zmvMediaWindow* m_owner;
    std::array<zafBitmapButton, kMaxItems> m_choices;
    std::string m_picturePath;
    std::array<std::string, kMaxItems> m_items;
};
