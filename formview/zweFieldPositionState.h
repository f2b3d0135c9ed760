#pragma once

// Where the cursor of a form window goes next: the search for the next field that may be entered by a move kind
// (Tab, the cursor keys, reading order, a page, the ends of the form, or the engine's AutoCursor option), passing over
// fields without a place in the layout and, where the kind asks, over fields closed to input or not marked.

#include "formdefs/zweFieldNavigator.h"
#include "foundation/status.h"

#include <cstdint>
#include <optional>

class zfsForm;
class zfdFormDef;
class zweFormPageLayout;

// Move kinds of FindNextEntryField.
inline constexpr uint16_t kMoveTab = 0;
inline constexpr uint16_t kMoveMarked = 1; // reading order, only fields whose values the user must settle
inline constexpr uint16_t kMoveVertical = 2;
inline constexpr uint16_t kMoveAutoCursor = 3;
inline constexpr uint16_t kMoveReading = 4;
inline constexpr uint16_t kMovePage = 5;
inline constexpr uint16_t kMoveEnd = 6;

class zweFieldPositionState {
public:
    zweFieldPositionState(zfsForm* form, zweFormPageLayout* layout);

    // The found place, or the last one reached on an error; 11050 when no field qualifies. `autoCursor` is the
    // engine's AutoCursor option, taken for move kind 3.
    zccStatus FindNextEntryField(uint16_t moveKind, uint16_t field, uint16_t row, uint16_t& foundField,
                                 uint16_t& foundRow, bool backward, int units, bool stopAtEnd, uint16_t autoCursor);

    int GetExtentWidth() const { return m_width; }
    int GetExtentHeight() const { return m_height; }

private:
    zfsForm* m_form;
    const zfdFormDef* m_definition;
    zweFormPageLayout* m_layout;
    // What a move kind looks for: the kind the geometry moves by, only marked fields (going round the form once),
    // only input fields.
    struct Search {
        uint16_t kind = kMoveTab;
        bool markedOnly = false;
        bool inputOnly = false;
    };
    // None when the move kind moves nowhere.
    static std::optional<Search> SearchFor(uint16_t moveKind, uint16_t field, uint16_t autoCursor);
    // Whether the place has a box in the layout and is of the kind looked for.
    bool Qualifies(const Search& search, const zweFieldPosition& at) const;

    // The working copies of one search.
    zfsForm* m_workForm = nullptr;
    const zfdFormDef* m_workDefinition = nullptr;
    zweFormPageLayout* m_workLayout = nullptr;
    int m_width = 0;
    int m_height = 0;
};
