#pragma once

// A small form whose layout tests and the fuzz target damage, and everything that reads that layout.

#include "formdefs/zfdFormDef.h"
#include "formview/formviewconstants.h"
#include "formview/zweRowTable.h"
#include "tests/formview/formcanvas.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/returndata/support/testreturn.h"
#include "tools/formc/compiler.h"

#include <map>
#include <vector>

namespace layoutprobe {

inline constexpr char kForm[] = R"(
set DEMO { lead_form MAIN }
form MAIN main {
    title "Testbogen"
    field NAME text "Name"
    line POSTEN rows 6 { field WAS text "Art"; field WERT money summable "Betrag" }
    layout {
        masthead "Testbogen"
        section "Angaben" {
            row "Name" NAME
            table POSTEN rows 3
            picture 96 {
                "#..#"
                ".##."
            }
        }
    }
%BLOCK%
}
)";

inline std::string WithBlock(uint16_t type, ByteSpan data) {
    std::string block;
    if (!data.empty() || type != 0) {
        block = "block " + std::to_string(type) + " {";
        if (!data.empty()) {
            block += " u8";
            for (const uint8_t byte : data)
                block += " " + std::to_string(byte);
        }
        block += " }";
    }
    std::string text = kForm;
    text.replace(text.find("%BLOCK%"), 7, type == 0 ? "" : block);
    return text;
}

// The screen blocks of MAIN as the compiler writes them.
inline formc::Resources MainBlocks() {
    const formc::DefinitionFiles files = formc::Compile(WithBlock(0, {}));
    for (const auto& [name, resources] : files) {
        for (const auto& [key, data] : resources) {
            if (key.first == 9126 && key.second == 2)
                return resources;
        }
    }
    return {};
}

inline constexpr int kCanvasWidth = 400;
inline constexpr int kCanvasHeight = 300;

// The first status of attaching, painting, hit-testing, walking and navigating the form. Nothing here reads the
// pixels, so one canvas serves any number of layouts.
inline zccStatus UseLayout(zfsForm& form, FormCanvas& canvas) {
    Enter(form, "NAME", "Erika Muster");
    for (uint16_t row = 1; row <= 5; ++row)
        Enter(form, "WERT", std::to_string(row), row);
    zccStatus status = kStatusOk;
    zweFormPageLayout layout(status, &form, false);
    if (status != kStatusOk)
        return status;
    layout.SetDevice(status, &canvas.Device());
    uint16_t field = 0;
    uint16_t row = 0;
    zweDeviceRect rect;
    zweRowTable table(layout);
    zweNavKind kind = zweNavKind::NoMove;
    const uint16_t line = LineOf(form, "POSTEN");
    for (const zccStatus result : {
             layout.PaintArea(0, 0, canvas.Width(), canvas.Height(), false, true),
             layout.PaintArea(0, 0, canvas.Width(), canvas.Height(), true, false),
             [&] {
                 const zccStatus hit = layout.HitTest(30, 40, field, row);
                 return hit == kStatusNoFieldAtPoint ? kStatusOk : hit;
             }(),
             layout.EnumFieldRects([](uint16_t, uint16_t, int, int, int, int) { return kStatusOk; }),
             layout.GetTableRect(line, rect),
             layout.GetRowRect(line, 2, rect),
             table.MapRowToPage(kind, field, row, line, zweNavDirection::Down, FieldOf(form, "WAS"), 3, line),
         }) {
        if (result != kStatusOk && !IsTextNotice(result))
            return result;
    }
    return kStatusOk;
}

inline zccStatus UseLayout(zfsForm& form) {
    FormCanvas canvas(kCanvasWidth, kCanvasHeight);
    return UseLayout(form, canvas);
}

// One environment for many layouts: MAIN's blocks, one of them replaced, go into a definition file of their own and
// a form of that definition is used, without installing definitions and starting the program again.
class BlockProbe {
public:
    struct Damage {
        uint16_t type;
        Bytes data;
    };

    // Each layout is painted over the whole canvas.
    explicit BlockProbe(int width = kCanvasWidth, int height = kCanvasHeight) : m_canvas(width, height) {
        for (const auto& [key, data] : MainBlocks()) {
            if (key.second == 2)
                m_blocks[key.first] = data;
        }
    }

    bool HasBlocks() const { return !m_blocks.empty(); }
    // The block of the type as the compiler writes it.
    const Bytes& Block(uint16_t type) const { return m_blocks.at(type); }

    // The first status of UseLayout, or of making the form.
    zccStatus Use(uint16_t type, ByteSpan data) { return UseEach({{type, Bytes(data.begin(), data.end())}}).front(); }
    // The same for each damage in turn. One file holds them all, each layout under an id of its own, so that the
    // file is written once.
    std::vector<zccStatus> UseEach(const std::vector<Damage>& damages) {
        formc::Resources resources;
        for (uint16_t id = 1; id <= damages.size(); ++id) {
            for (const auto& [type, data] : m_blocks)
                resources[{type, id}] = type == damages[id - 1].type ? damages[id - 1].data : data;
        }
        formc::WriteDefinitionFile(resources, product.program.Path() / "BLOCKS");

        const zfdDefinitionFile blocks{FileInDirectory(DirectoryPath(product.program.Path()), "BLOCKS")};
        std::vector<zccStatus> statuses;
        for (uint16_t id = 1; id <= damages.size(); ++id) {
            zfdFormDef definition({.name = "MAIN"});
            definition.AddResourceRef({blocks, id});
            zfsReturnFile& file = product.NewEmptyReturn();
            zfsFormSet& formSet = AddFormSet(file, "DEMO");
            zccStatus status = kStatusOk;
            if (zfsForm* form = zfsForm::zfsFormFromDefinition(status, formSet, definition))
                status = UseLayout(*form, m_canvas);
            while (formSet.FormCount() > 0)
                delete formSet.FormAt(0);
            delete &file;
            statuses.push_back(status);
        }
        zfdResourceRef::CloseSharedModule();
        zccResourceModule::CloseUnusedFiles();
        product.Calc().TakeEvents();
        return statuses;
    }

    TestEnvironment product{WithBlock(0, {})};

private:
    std::map<uint16_t, Bytes> m_blocks;
    // Made once: a canvas per layout would cost more than the layout.
    FormCanvas m_canvas;
};

} // namespace layoutprobe
