#pragma once

// A small modal dialog that plays one media item in a media window beside a close button, on a background painted
// from a frame and a tile picture. While it is open a message filter hook hands the characters typed in it to the
// media window's hot keys, which the dialog manager would otherwise keep; only one hook exists at a time, and a
// nested dialog gives it back to the one it interrupted when it goes.
//
//     constructed -> OnInitDialog (hook in, children made) -> modal loop -> WM_DESTROY (hook out)
//     -> destructor (the interrupted dialog's hook back, a palette this dialog caused to be made dropped)

#include "uikit/zafBitmapButton.h"
#include "uikit/zafDialog.h"

#include <memory>

class zafDib;
class zafFramedWnd;
class zafPalette;
class zmvMediaWindow;

class zmvPresentationDialog : public zafDialog {
public:
    static constexpr int kBorder = 7;

    zmvPresentationDialog(UINT templateId, CWnd* parent, const char* mediaName, const char* caption, const RECT& anchor,
                          bool centred);
    ~zmvPresentationDialog() override;

    BOOL OnInitDialog() override;
    bool HandleKey(const MSG& message);

    // Where a dialog of cx x cy goes for this anchor; the top-left corner.
    static CPoint Placement(const RECT& anchor, bool centred, int cx, int cy, const RECT& workArea,
                            const RECT& parentRect);

    zmvMediaWindow* MediaWindow() const { return m_media.get(); }
    zafBitmapButton& CloseButton() { return m_close; }
    zafFramedWnd* BorderWindow() const { return m_border; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    zccStatus LoadPictures();
    void Layout();
    void PlaceDialog();

    CWnd* m_parent;
    const char* m_mediaName;
    const char* m_caption;
    zafPalette* m_palette = nullptr;
    bool m_paletteMade = false;
    CRect m_anchor;
    bool m_centred;
    std::unique_ptr<zmvMediaWindow> m_media;
    int m_borderWidth = kBorder;
    int m_borderHeight = kBorder;
    std::unique_ptr<zafDib> m_framePicture;
    std::unique_ptr<zafDib> m_tilePicture;
    zafBitmapButton m_close;
    zafFramedWnd* m_border = nullptr;
    HWND m_savedHookWindow = nullptr;
};

// The program's one media key hook. Installing it takes it from the window it served, which goes into `saved`.
HHOOK InstallMediaKeyHook(HWND window, HWND* saved);
void RemoveMediaKeyHook(HWND* saved);
LRESULT MediaKeyFilterProc(int code, WPARAM wParam, LPARAM lParam);
// The installed hook, or null.
HHOOK MediaKeyHook();

// A bevel of width w and height h around `rect`, its sides tiled from the edge strips of the picture held in
// `picture` (of pw x ph); raised takes each strip to its own side and the picture's corners, sunken the opposite
// side and the corner tiles of the picture's right column.
void DrawPictureBevel(const CDC& target, const CRect& rect, const CDC& picture, int pw, int ph, int w, int h,
                      bool raised);
