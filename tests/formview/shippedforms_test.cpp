// The forms of the shipped set, filled with the sample return, on the screen at every zoom and on paper.

#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/formviewconstants.h"
#include "platform/gdi/printer.h"
#include "tests/formview/formcanvas.h"
#include "tests/returndata/support/samplereturn.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr int16_t kZooms[] = {50, 80, 100, 120, 200};

class ShippedFormsTest : public testing::Test {
protected:
    ShippedFormsTest() { FillSampleReturn(formSet); }

    // A form for every definition of the set: those of the sample return, and new ones for the others.
    std::vector<zfsForm*> EveryForm() {
        std::vector<zfsForm*> forms;
        for (const zfdFormDef* definition : formSet.GetDefinition()->GetFormDefs()) {
            zfsForm* found = nullptr;
            for (zfsForm* form : formSet.GetForms())
                found = found ? found : form->GetDefinition() == definition ? form : nullptr;
            if (!found) {
                zccStatus status = kStatusOk;
                found = zfsForm::Create(status, formSet, definition->GetName(), 0);
            }
            if (found)
                forms.push_back(found);
        }
        return forms;
    }

    static std::string Name(const zfsForm& form) {
        std::string name = form.GetNameKey().ToText();
        if (form.GetCopyNumber() != 0)
            name += "-" + std::to_string(form.GetCopyNumber());
        return name;
    }

    TestEnvironment env{ShippedDefinitions{}};
    zfsFormSet& formSet = env.NewReturn("EST96");
};

TEST_F(ShippedFormsTest, EveryFormPaintsAtEveryZoom) {
    const std::vector<zfsForm*> forms = EveryForm();
    ASSERT_EQ(forms.size(), formSet.GetDefinition()->GetFormDefs().size());
    for (zfsForm* form : forms) {
        zccStatus status = kStatusOk;
        zweFormPageLayout layout(status, form, false);
        ASSERT_EQ(status, kStatusOk) << Name(*form);
        for (const int16_t zoom : kZooms) {
            const SIZE size = FormExtent(layout, zoom);
            ASSERT_GT(size.cx, 40);
            ASSERT_GT(size.cy, 40);
            FormCanvas canvas(size.cx, size.cy);
            ASSERT_EQ(canvas.Device().SetZoom(zoom), kStatusOk);
            layout.SetDevice(status, &canvas.Device());
            ASSERT_EQ(status, kStatusOk);
            EXPECT_EQ(layout.PaintArea(0, 0, size.cx, size.cy, false, true), kStatusOk) << Name(*form) << " " << zoom;
            EXPECT_TRUE(canvas.Keep("form-" + Name(*form) + "-" + std::to_string(zoom)));
            layout.SetDevice(status, nullptr);
        }
    }
}

// Hit tests agree with the boxes as painted: a box's frame is where its rectangle says, and its middle hits it.
TEST_F(ShippedFormsTest, FieldRectanglesAreThePaintedBoxesAtEveryZoom) {
    zfsForm& form = *formSet.FindForm("N", 1);
    zccStatus status = kStatusOk;
    zweFormPageLayout layout(status, &form, false);
    ASSERT_EQ(status, kStatusOk);
    for (const int16_t zoom : kZooms) {
        const SIZE size = FormExtent(layout, zoom);
        FormCanvas canvas(size.cx, size.cy);
        ASSERT_EQ(canvas.Device().SetZoom(zoom), kStatusOk);
        layout.SetDevice(status, &canvas.Device());
        ASSERT_EQ(layout.PaintArea(0, 0, size.cx, size.cy, false, true), kStatusOk);
        int fields = 0;
        const zccStatus walked = layout.EnumFieldRects(
            [&](uint16_t field, uint16_t row, int left, int top, int right, int bottom) -> zccStatus {
                ++fields;
                int x = 0, y = 0, width = 0, height = 0;
                EXPECT_EQ(layout.GetFieldRect(field, row, x, y, width, height), kStatusOk);
                EXPECT_EQ(x, left);
                EXPECT_EQ(y, top);
                EXPECT_EQ(x + width - 1, right);
                EXPECT_EQ(y + height - 1, bottom);
                EXPECT_EQ(canvas.Pixel(left, top), RGB(0, 0, 0)) << field << " at " << zoom;
                EXPECT_EQ(canvas.Pixel(right + 1, bottom + 1), RGB(0, 0, 0)) << field << " at " << zoom;
                uint16_t hitField = 0;
                uint16_t hitRow = 0;
                const struct {
                    int x, y;
                    bool inside;
                } points[] = {{left, top, true},
                              {(left + right) / 2, (top + bottom) / 2, true},
                              {right, bottom, true},
                              {right + 1, (top + bottom) / 2, false},
                              {(left + right) / 2, bottom + 1, false},
                              {left - 1, top, false}};
                for (const auto& point : points) {
                    const zccStatus hit = layout.HitTest(point.x, point.y, hitField, hitRow);
                    const bool same = hit == kStatusOk && hitField == field && hitRow == row;
                    EXPECT_EQ(same, point.inside)
                        << field << "/" << row << " at " << zoom << ": " << point.x << "," << point.y;
                }
                return kStatusOk;
            });
        EXPECT_EQ(walked, kStatusOk);
        EXPECT_GT(fields, 10);
        layout.SetDevice(status, nullptr);
    }
}

// Each page of each form on a sheet of the PDF printer, at its own margins.
TEST_F(ShippedFormsTest, EveryFormPrintsIntoThePdfDevice) {
    TempDirectory output;
    const std::filesystem::path file = std::getenv("TALDOR_SHOTS")
                                           ? std::filesystem::path(std::getenv("TALDOR_SHOTS")) / "forms.pdf"
                                           : std::filesystem::path(output.File("forms.pdf"));
    SetPdfFilePrompt([&](const std::string&) { return file.string(); });
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr));
    zweOutputDevice device(false);
    device.Attach(&printer);
    ASSERT_EQ(device.StartDocument("Formulare"), kStatusOk);
    int pages = 0;
    for (zfsForm* form : EveryForm()) {
        zccStatus status = kStatusOk;
        zweFormPageLayout layout(status, form, true);
        ASSERT_EQ(status, kStatusOk);
        layout.SetDevice(status, &device);
        zccStatus header = kStatusOk;
        zfsBlock9125View view(header, form->GetDefinition(), layout.GetVariant());
        ASSERT_EQ(view.Load(), kStatusOk);
        zfdFixedRecordArray records;
        ASSERT_EQ(view.AttachPages(records), kStatusOk);
        int firstRow = 0;
        for (zfsBlock9125PageRecord page; records.Next(page);) {
            int sheetWidth = 0, sheetHeight = 0, offsetX = 0, offsetY = 0;
            ASSERT_EQ(device.GetPageSize(sheetWidth, sheetHeight), kStatusOk);
            ASSERT_EQ(device.GetPrintingOffset(offsetX, offsetY), kStatusOk);
            ASSERT_EQ(device.SetZoom(100), kStatusOk);
            const int pageWidth = device.MapX(page.GetWidth()) - device.MapX(0);
            const int left = (sheetWidth - pageWidth) / 2 - offsetX;
            const int top = device.MapY(page.GetTop());
            ASSERT_EQ(device.SetOrigin(static_cast<int16_t>(-left), static_cast<int16_t>(device.MapY(firstRow) - top)),
                      kStatusOk);
            ASSERT_EQ(device.StartPage(), kStatusOk);
            int bandLeft = 0, bandTop = 0, bandRight = 0, bandBottom = 0;
            bool done = false;
            while (device.NextBand(bandLeft, bandTop, bandRight, bandBottom, done) == kStatusOk && !done) {
                EXPECT_EQ(layout.PaintArea(0, top, bandRight,
                                           top + device.MapY(firstRow + page.GetHeight()) - device.MapY(firstRow),
                                           false, true),
                          kStatusOk)
                    << Name(*form);
            }
            ASSERT_EQ(device.EndPage(), kStatusOk);
            firstRow += page.GetHeight();
            ++pages;
        }
        layout.SetDevice(status, nullptr);
    }
    ASSERT_EQ(device.EndDocument(), kStatusOk);
    device.Attach(nullptr);
    EXPECT_GT(pages, 10);
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
