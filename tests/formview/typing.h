#pragma once

// A field's text and selection as an edit control holds them, changed by the edits that a view cell answers.

#include "formview/zweCellText.h"
#include "formview/zweInputViewCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

struct TypedField {
    std::string text;
    uint16_t start = 0;
    uint16_t end = 0;
    int beeps = 0;

    void Apply(const zweCellText& edit) {
        if (edit.refused)
            ++beeps;
        if (!edit.apply)
            return;
        const uint16_t low = std::min(edit.firstEnd, edit.secondEnd);
        const uint16_t high = std::max(edit.firstEnd, edit.secondEnd);
        ASSERT_LE(high, text.size());
        text.replace(low, high - low, edit.text.View());
        start = end = static_cast<uint16_t>(low + edit.text.Length());
        if (edit.caretSet)
            start = end = edit.caret;
    }
    void CaretAtEnd() { start = end = static_cast<uint16_t>(text.size()); }

    void Type(zweInputViewCell& cell, std::string_view keys) {
        for (const char key : keys) {
            zweCellText edit;
            ASSERT_EQ(cell.KeyTyped(text, start, end, key, edit), kStatusOk) << key;
            Apply(edit);
        }
    }
    void Paste(zweInputViewCell& cell, std::string_view pasted) {
        zweCellText edit;
        ASSERT_EQ(cell.ReplaceSelection(text, start, end, pasted, edit), kStatusOk);
        Apply(edit);
    }
    void Delete(zweInputViewCell& cell, uint16_t direction) {
        zweCellText edit;
        ASSERT_EQ(cell.DeleteKey(text, start, end, direction, edit), kStatusOk);
        Apply(edit);
    }
};
