#include "tests/formdefs/support/paintedlayout.h"

#include "platform/kernel/codepage.h"

namespace {

constexpr uint16_t kScreen = zfsLayoutVariant::kScreen;
// Damaged blocks can announce millions of cells.
constexpr int kMaxItems = 20'000;

class Painter {
public:
    Painter(const zfdFormDef& form, zfsGridDevice& device) : m_form(form), m_device(device) {}

    zccStatus Paint() {
        for (zccResourceHandle* block :
             std::initializer_list<zccResourceHandle*>{&m_header, &m_sections, &m_boxes, &m_tables, &m_pictures})
            Check(block->Load());
        zfsLayoutSection section(m_width);
        for (size_t i = 0; i < m_sections.Count() && Check(m_sections.GetRecord(i, section)); ++i) {
            m_top = m_header.GetFirstRow(i, true);
            PaintSection(section);
        }
        return m_status;
    }

private:
    bool Check(zccStatus status) {
        if (m_status == kStatusOk)
            m_status = ++m_items > kMaxItems ? kStatusFull : status;
        return m_status == kStatusOk;
    }

    zfsGridRect Placed(zfsGridRect rect) const {
        rect.y += m_top;
        return rect;
    }

    template <typename Record, typename Draw>
    void Each(const zfsLayoutSection& section, zfsSectionPart part, Record record, Draw draw) {
        zfdFixedRecordArray records;
        section.VisitPart(records, part);
        while (records.Next(record) && Check(draw(record))) {
        }
    }

    void PaintSection(const zfsLayoutSection& section) {
        using enum zfsSectionPart;
        Each(section, Areas, zfsAreaRecord(m_width),
             [&](auto& area) { return DrawArea(m_device, Placed(area.GetRect()), area.GetShade()); });
        Each(section, Pictures, zfsPicturePlacement(m_width), [&](auto& place) {
            zfsPictureRecord picture;
            const zccStatus status = m_pictures.GetRecord(place.GetPicture(), picture);
            return status != kStatusOk ? status : DrawPicture(m_device, place.GetX(), place.GetY() + m_top, picture);
        });
        PaintTexts(section);
        Each(section, Fields, zccShortRecord(), [&](auto& number) { return PaintBox(number.GetValue(), nullptr, 0); });
        Each(section, Tables, zfsSectionWordRecord(), [&](auto& number) { return PaintTable(number.GetValue()); });
        for (const auto& kind : {std::pair(VerticalEdgeLines, &DrawVerticalLineEdge),
                                 {HorizontalEdgeLines, &DrawHorizontalLineEdge},
                                 {VerticalMidLines, &DrawVerticalLineMid},
                                 {HorizontalMidLines, &DrawHorizontalLineMid}}) {
            Each(section, kind.first, zfsLineRecord(m_width), [&](auto& record) {
                zfsGridLine line = record.GetLine();
                line.y += m_top;
                return kind.second(m_device, line);
            });
        }
    }

    void PaintTexts(const zfsLayoutSection& section) {
        zfsLayoutTextCursor cursor(&m_form, m_width, kScreen);
        zfsTextRectRecord rect(m_width);
        zfsLayoutTextRecord text;
        for (cursor.Start(section.Part(zfsSectionPart::Texts)); m_status == kStatusOk && cursor.Next(rect, text);) {
            const std::vector<zfsTextRun> runs = text.GetParts();
            Check(
                DrawText(m_device, Placed(rect.GetRect()),
                         {runs, text.GetAlignment(), text.GetFill(), m_header.HasTextInset(), true, text.GetShade()}));
        }
        Check(cursor.GetStatus());
    }

    zccStatus PaintTable(uint16_t number) {
        zfsBlock9110Record table(m_width);
        const zfdLineRecord* line =
            Check(m_tables.GetRecord(number, table)) ? m_form.GetLineRecord(table.GetLine()) : nullptr;
        if (!line)
            return kStatusNameNotFound;
        for (int row = table.GetFirstRow(); row <= table.GetLastRow() && Check(kStatusOk); ++row) {
            for (int field = line->firstField; field <= line->lastField && m_status == kStatusOk; ++field)
                Check(PaintBox(field, &table, row));
        }
        return m_status;
    }

    zccStatus PaintBox(uint16_t number, const zfsBlock9110Record* table, uint16_t row) {
        zccBoxRecord box(m_width);
        const zfdFieldRecord* field = m_form.GetFieldRecord(number);
        if (!Check(m_boxes.GetBox(number, box)) || !field)
            return kStatusBadFieldIndex;
        const auto rect = table ? table->PlaceCell(box, row)
                                : zfsGridRect{box.GetX(), box.GetY(), box.GetBoxWidth(), box.GetBoxHeight()};
        if (!rect || rect->width == 0)
            return kStatusOk;
        const std::string name = field->name.ToText() + (table ? "[" + std::to_string(row) + "]" : "");
        const auto alignment = static_cast<zfsTextAlignment>(FieldTypeClass(field->type));
        return DrawField(
            m_device, Placed(*rect),
            {box.Flag0(), static_cast<uint8_t>(box.GetFont().GetNumber()), field->type, 0, 0, alignment, name});
    }

    const zfdFormDef& m_form;
    zfsGridDevice& m_device;
    zfdTableLock m_lock{m_form};
    zccStatus m_status = kStatusOk;
    zfsBlock9125View m_header{m_status, &m_form, kScreen};
    uint16_t m_width = m_header.GetValueWidth();
    zfsBlock9120View m_sections{&m_form, kScreen};
    zccBoxListHandle m_boxes{&m_form, kScreen};
    zfsBlock9110View m_tables{&m_form, kScreen};
    zfsBlock9100View m_pictures{&m_form, kScreen};
    int m_top = 0;
    int m_items = 0;
};

std::string StyleText(const zfsLineStyle& style) {
    return std::to_string(style.widthCode) + "/" + std::to_string(style.dashes) + "/" + std::to_string(style.shade);
}

} // namespace

zccStatus PaintLayout(const zfdFormDef& form, zfsGridDevice& device) {
    return Painter(form, device).Paint();
}

zccStatus RecordingDevice::Keep(std::vector<Item>& items, const zfsDeviceRect& rect, std::string text) {
    items.push_back({{rect.left, rect.top, rect.width, rect.height}, std::move(text)});
    return answer;
}

zccStatus RecordingDevice::DrawVerticalLine(int x, int top, int height, const zfsLineStyle& style) {
    return Keep(lines, {x, top, 0, height}, StyleText(style));
}

zccStatus RecordingDevice::DrawHorizontalLine(int left, int y, int width, const zfsLineStyle& style) {
    return Keep(lines, {left, y, width, 0}, StyleText(style));
}

zccStatus RecordingDevice::FillShaded(const zfsDeviceRect& rect, uint8_t shade) {
    return Keep(areas, rect, std::to_string(shade));
}

zccStatus RecordingDevice::DrawBitmap(int left, int top, const zfsPictureRecord& picture) {
    return Keep(pictures, {left, top, picture.GetPixelWidth(), picture.GetPixelHeight()},
                std::string(AsText(picture.GetBits())));
}

zccStatus RecordingDevice::DrawText(const zfsDeviceRect& rect, const zfsGridText& text) {
    std::string joined;
    for (const zfsTextRun& run : text.runs)
        joined += (&run == text.runs.data() ? "" : "|") + AnsiToUtf8(run.text);
    return Keep(texts, rect, joined + (text.fill == zfsTextFill::None ? "" : "..."));
}

zccStatus RecordingDevice::DrawBox(const zfsDeviceRect& rect, const zfsGridField& field) {
    return Keep(boxes, rect, std::string(field.text.value_or("")));
}

std::string Describe(const std::vector<RecordingDevice::Item>& items) {
    std::string text;
    for (const auto& [rect, content] : items) {
        text += (text.empty() ? "" : "; ") + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                std::to_string(rect.width) + "x" + std::to_string(rect.height) + " " + content;
    }
    return text;
}
