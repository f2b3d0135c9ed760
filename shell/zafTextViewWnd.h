#pragma once

#include "helptools/zhpPageView.h"

class ztfDocument;
class zfsFormSet;

// A scrolling, read-only window that shows one page of formatted text line by line: black on white, links blue, a
// margin of 7. It scrolls by lines; its title names the page ("screen") and its number of lines.
//
// A view of a document's text (mode 1) follows field references: a click on one opens the form of the document's
// return at that field, and makes the form first when the return does not have it yet.
class zafTextViewWnd : public zhpPageView {
public:
    static constexpr int kMargin = 7;
    enum class Mode : uint16_t { kPlainText = 0, kFieldReferences = 1 };

    // Plain text.
    zafTextViewWnd();
    // Field references open the document's forms; they are resolved against its current form set.
    explicit zafTextViewWnd(ztfDocument& document);
    // A view of texts made from the document's return data, such as a letter or a check's findings: field
    // references in them are resolved against the form set given and open the document's forms.
    static std::unique_ptr<zafTextViewWnd> zafTextViewWndFromText(ztfDocument& document, zfsFormSet* formSet);

    Mode GetMode() const { return m_mode; }

    void SetScreenNumber(int32_t number) { m_screen = number; }
    int32_t GetScreenNumber() const { return m_screen; }
    uint16_t GetLineCount() const;
    // "Screen_#" and the number, "; Lines: " and the line count.
    std::string GetTitle() const;

    // A child with a vertical scroll bar; nothing without a parent.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);
    // With keepPosition the view stays where it was in the text, else it goes to the top.
    zccStatus ShowText(std::unique_ptr<zhpTextBuffer> buffer, uint32_t anchor = 0) override;
    zccStatus ShowTextKeeping(std::unique_ptr<zhpTextBuffer> buffer, BOOL keepPosition);
    zccStatus GoToPage(int32_t page);
    // Opens the form of the reference at its field; a plain-text view follows none. The user's cancel is no failure.
    zccStatus FollowReference(const std::string& path);
    void OnFieldLink(const std::string& path) override;

protected:
    void OnVScroll(UINT code, int thumb, CWnd* bar);
    void OnSize(UINT type, int width, int height);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);

    DECLARE_MESSAGE_MAP()

protected:
    zafTextViewWnd(ztfDocument& document, zfsFormSet* formSet);

private:
    int LineHeight() const;
    void SetPositionFromOffset(int height);

    int32_t m_screen = -1;
    Mode m_mode = Mode::kPlainText;
    ztfDocument* m_document = nullptr;
    // Where the references of a view of the document's texts lead; else to the document's current form set.
    zfsFormSet* m_textFormSet = nullptr;
};
