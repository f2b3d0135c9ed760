#pragma once

// The list of what the user entered in a return, one line per value: the form and the field, the value, and "Import"
// for a value that an import or a conversion brought. Calculated values, sums of itemizations and the fields of
// worksheets are not listed. The list takes the place of a list box of a dialog; a line opens its form at its field.

#include "foundation/status.h"
#include "uikit/zafOwnerDrawListBox.h"

#include <functional>
#include <string>
#include <vector>

class zfsFieldCell;
class zfsForm;
class zfsFormSet;

class zimImportReviewWindow : public zafOwnerDrawListBox {
public:
    struct Row {
        zfsForm* form = nullptr;
        uint16_t field = 0;
        uint16_t row = 0;
        uint16_t cellFlags = 0;
    };
    // Opens the form at the field and row; false when it could not.
    using Opener = std::function<bool(zfsForm& form, uint16_t field, uint16_t row)>;

    // The marks of values that an import or a conversion brought.
    static constexpr uint16_t kImportedFlags = 0x20 | 0x80 | 0x200 | 0x04 | 0x100;

    zimImportReviewWindow() = default;

    // Takes over the dialog's list box of that id.
    BOOL Bind(CWnd& dialog, UINT id) { return SubclassDlgItem(id, &dialog); }
    // The lines of the form set's values; the line of the current form, field and row is selected.
    zccStatus FillList(zfsFormSet* formSet, const zfsForm* current, uint16_t field, uint16_t row);
    // kStatusNoMessageEntry without a selected line.
    zccStatus ShowSelectedForm(const Opener& open) const;

    const std::vector<Row>& Rows() const { return m_rows; }
    // "form, field  :  value  @Import", with every "&" doubled, as the line draws with the prefix rule.
    static std::string LineText(zccStatus& status, zfsForm& form, const zfsFieldCell& cell);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

private:
    std::vector<Row> m_rows;
};
