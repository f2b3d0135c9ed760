#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

// Text in code page 1252. Positions and counts outside the text are cut to it.
class CString {
public:
    CString() = default;
    CString(LPCSTR text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(char character, int count) : m_text(count > 0 ? count : 0, character) {}

    operator LPCSTR() const { return m_text.c_str(); }
    const std::string& Text() const { return m_text; }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text.at(index); }
    void SetAt(int index, char character) { m_text.at(index) = character; }

    CString& operator+=(const CString& more) { return *this = m_text + more.m_text; }
    CString& operator+=(char more) { return *this = m_text + more; }
    friend CString operator+(CString first, const CString& second) { return first += second; }
    bool operator==(const CString&) const = default;
    bool operator==(LPCSTR other) const { return m_text == other; }
    int Compare(LPCSTR other) const { return m_text.compare(other); }
    int CompareNoCase(LPCSTR other) const;

    CString Mid(int first, int count = INT32_MAX) const;
    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const { return Mid(GetLength() - count); }
    // -1 when it is not found.
    int Find(char character) const { return static_cast<int>(m_text.find(character)); }
    int Find(LPCSTR part) const { return static_cast<int>(m_text.find(part)); }
    int ReverseFind(char character) const { return static_cast<int>(m_text.rfind(character)); }
    void MakeUpper();
    void MakeLower();

    // From the current resource module; FALSE, and empty, when there is no such string.
    BOOL LoadString(UINT id);
    // Room for at least `length` characters and a terminator, until ReleaseBuffer.
    LPSTR GetBuffer(int length);
    void ReleaseBuffer(int length = -1);

private:
    std::string m_text;
};

// The module that dialogs, menus, bitmaps and strings are taken from; the program unless it is switched.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();
