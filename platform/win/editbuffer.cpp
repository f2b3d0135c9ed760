#include "platform/win/editbuffer.h"

#include <utility>

void EditBuffer::Assign(std::string_view text) {
    *this = EditBuffer();
    m_text = text;
}

int EditBuffer::Clamp(int position) const {
    position = std::clamp(position, 0, Length());
    return position > 0 && m_text.compare(position - 1, 2, "\r\n") == 0 ? position - 1 : position;
}

bool EditBuffer::IsBlank(int position) const {
    return std::string_view(" \t\r\n").find(m_text[position]) != std::string_view::npos;
}

void EditBuffer::Select(int anchor, int caret) {
    m_anchor = Clamp(anchor);
    m_caret = Clamp(caret);
}

void EditBuffer::SelectWordAt(int position) {
    const int start =
        position < Length() && !IsBlank(position) ? WordStartBefore(position + 1) : WordStartBefore(position);
    const size_t lineEnd = std::min(m_text.find('\r', start), m_text.size());
    Select(start, std::min(WordStartAfter(start), static_cast<int>(lineEnd)));
}

int EditBuffer::Before(int position) const {
    return Clamp(position - 1);
}

int EditBuffer::After(int position) const {
    return Clamp(Clamp(position + 1) == position ? position + 2 : position + 1);
}

int EditBuffer::WordStartBefore(int position) const {
    while (position > 0 && IsBlank(position - 1))
        --position;
    while (position > 0 && !IsBlank(position - 1))
        --position;
    return position;
}

int EditBuffer::WordStartAfter(int position) const {
    while (position < Length() && !IsBlank(position))
        ++position;
    while (position < Length() && IsBlank(position))
        ++position;
    return position;
}

void EditBuffer::ReplaceSelection(std::string_view text) {
    const int start = SelectionStart();
    const int length = static_cast<int>(text.size());
    Record({start, SelectedText(), length});
    m_text.replace(start, SelectionEnd() - start, text);
    m_isModified = true;
    Select(start + length, start + length);
}

void EditBuffer::Record(Change change) {
    const int removedEnd = change.position + static_cast<int>(change.removed.size());
    const bool continuesDeleting = m_undo && m_undo->insertedLength == 0 && change.insertedLength == 0;
    if (m_undo && change.removed.empty() && change.position == m_undo->position + m_undo->insertedLength)
        m_undo->insertedLength += change.insertedLength;
    else if (continuesDeleting && change.position == m_undo->position)
        m_undo->removed += change.removed;
    else if (continuesDeleting && removedEnd == m_undo->position)
        m_undo = Change{change.position, change.removed + m_undo->removed, 0};
    else
        m_undo = std::move(change);
}

void EditBuffer::Undo() {
    if (!m_undo)
        return;
    const Change change = *std::exchange(m_undo, std::nullopt);
    m_anchor = change.position;
    m_caret = change.position + change.insertedLength;
    ReplaceSelection(change.removed);
    Select(change.position, m_caret);
}
