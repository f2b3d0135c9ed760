#pragma once

// The help centre: a picture with four large buttons (tax help, the two tax books, the video library). The button
// that is pressed ends the dialog with IDOK and says what was chosen; a picture or button that cannot be made leaves
// the dialog at its template size with what it has.

#include "helptools/help/helpconstants.h"
#include "uikit/zafBitmapButton.h"
#include "uikit/zafDialog.h"

#include <memory>

class zafDib;
class zafPalette;

class zmvHelpCentreDialog : public zafDialog {
public:
    explicit zmvHelpCentreDialog(bool fieldHelp);
    ~zmvHelpCentreDialog() override;

    BOOL OnInitDialog() override;
    // Alt and a caption's letter press its button: the picture buttons take a click only on their opaque pixels,
    // which the dialog's own mnemonic click at their corner misses.
    BOOL PreTranslateMessage(MSG* message) override;
    zmvCentreChoice GetChoice() const { return m_choice; }
    const zafBitmapButton& GetButton(UINT id) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    zmvCentreChoice m_choice = zmvCentreChoice::None;
    bool m_fieldHelp;
    zafBitmapButton m_taxHelp;
    zafBitmapButton m_saving;
    zafBitmapButton m_strategies;
    zafBitmapButton m_videos;
    std::unique_ptr<zafDib> m_background;
    zafPalette* m_palette = nullptr;
    bool m_paletteMade = false;
};
