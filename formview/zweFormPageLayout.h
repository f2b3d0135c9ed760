#pragma once

// The layout of a form window or of the interview's form view, with the last field rectangle remembered: its key holds
// everything that moves a field (the definition, the folding of worksheet parts, the row offset of a continued
// table), so it never answers for another state of the layout.

#include "formdefs/zweFieldNavigator.h"
#include "formview/zweFormLayout.h"

class zweFormPageLayout : public zweFormLayout, public zweNavigationLayout {
public:
    zweFormPageLayout(zccStatus& status, zfsForm* form, bool preferPrint) : zweFormLayout(status, form, preferPrint) {}

    // In device units; 10259 for field 0, a field without a line when a row is asked, or a row that no table shows;
    // 10260 in a folded worksheet part.
    zccStatus GetFieldRect(uint16_t field, uint16_t row, int& left, int& top, int& width, int& height) override;

    const zfdFormDef* GetFormDef() const override { return zweFormLayout::GetFormDef(); }
    using zweFormLayout::EnumFieldRects;
    zccStatus EnumFieldRects(const Visitor& visitor) override;

private:
    struct Cache {
        bool showCollapsible = false;
        uint16_t field = 0;
        uint16_t row = 0;
        const zfdFormDef* definition = nullptr;
        uint16_t rowOffset = 0;
        int32_t line = -1;
        zfsGridRect rect;
    };

    Cache m_cache;
};
