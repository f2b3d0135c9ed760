#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

// The text of an edit control with its selection and its one step of undo. A line ends with CR LF, and no
// position ever lies between the two.
class EditBuffer {
public:
    const std::string& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }
    // Forgets the selection, the undo step and that the text was modified.
    void Assign(std::string_view text);

    // The selection reaches from the anchor to the caret.
    int Anchor() const { return m_anchor; }
    int Caret() const { return m_caret; }
    int SelectionStart() const { return std::min(m_anchor, m_caret); }
    int SelectionEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::string SelectedText() const { return m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }
    void Select(int anchor, int caret);
    void SelectWordAt(int position);

    int Before(int position) const;
    int After(int position) const;
    int WordStartBefore(int position) const;
    int WordStartAfter(int position) const;

    // Changes that follow on from each other are undone together.
    void ReplaceSelection(std::string_view text);
    bool CanUndo() const { return m_undo.has_value(); }
    // Undoing is itself a change that can be undone.
    void Undo();
    void ForgetUndo() { m_undo.reset(); }

    bool IsModified() const { return m_isModified; }
    void SetModified(bool isModified) { m_isModified = isModified; }

private:
    // At `position`, `insertedLength` characters took the place of `removed`.
    struct Change {
        int position;
        std::string removed;
        int insertedLength;
    };

    int Clamp(int position) const;
    bool IsBlank(int position) const;
    void Record(Change change);

    std::string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    bool m_isModified = false;
    std::optional<Change> m_undo;
};
