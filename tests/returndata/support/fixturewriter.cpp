#include "tests/returndata/support/fixturewriter.h"

#include <utility>

namespace {

constexpr uint16_t kNone = 0xFFFF;
constexpr uint16_t kHandleCount = 64;
constexpr uint16_t kHeapSize = 512;

class Writer {
public:
    explicit Writer(const FixtureFile& file) : m_file(file), m_swapped(file.kind > 2) {}

    Bytes File() const {
        ByteWriter out = Numbers();
        out.U8(0xC0).U8(69).U8(m_file.kind).U8(95).U8(m_file.version).U32(m_file.checksum).U8(6).Text("6.00.1").U16(0);
        std::vector<Bytes> formSets;
        for (const FixtureFormSet& formSet : m_file.formSets)
            formSets.push_back(FormSet(formSet));
        return out.Append(Block(199, formSets)).Append(NoRecords(205)).U8(0xC1).U8(0xC1).Data();
    }

private:
    // Inlined, it makes g++ 12 warn of an overflow that cannot happen.
    [[gnu::noinline]] ByteWriter Numbers() const { return ByteWriter(m_swapped ? ByteOrder::Little : ByteOrder::Big); }
    ByteWriter Raw() const { return ByteWriter(m_swapped ? ByteOrder::Big : ByteOrder::Little); }
    bool Since(int version) const { return m_file.version >= version; }
    Bytes Name(const std::string& name) const { return Numbers().U16(name.size()).Text(name).Data(); }
    Bytes Packed(const Bytes& bytes) const {
        return Since(10) ? Numbers().U8(0x0F).U32(bytes.size()).Append(bytes).Data() : bytes;
    }
    Bytes NoRecords(uint8_t tag) const {
        return m_file.shared ? Bytes() : Numbers().U8(tag).U16(1).U16(0).U32(~0u).Data();
    }

    Bytes Block(uint8_t tag, const std::vector<Bytes>& items) const {
        const uint32_t entries = items.size() + 1;
        ByteWriter table = Raw();
        ByteWriter body;
        for (const Bytes& item : items) {
            table.U32(5 + 4 * entries + body.Size());
            body.Append(item);
        }
        table.U32(5 + 4 * entries + body.Size());
        return Numbers().U8(tag).U16(entries).U16(entries).Append(table.Data()).Append(body.Data()).Data();
    }

    Bytes FormSet(const FixtureFormSet& formSet) const {
        ByteWriter out = Numbers();
        out.U8(m_file.settingsTag).Append(Name(formSet.name)).U8(1).U8(1).U8(1).U32(5);
        out.Zeros(m_file.settingsTag == 0xDA ? 8 : 0).U16(1);
        if (m_file.settingsTag != 0xC2)
            out.U32(m_file.checksum).U16(m_file.version);
        else if (Since(8))
            out.U32(m_file.checksum);
        return out.Append(Forms(formSet.forms, nullptr)).Append(NoRecords(207)).Data();
    }

    Bytes Forms(const std::vector<FixtureForm>& forms, const FixtureForm* parent) const {
        std::vector<Bytes> records;
        for (const FixtureForm& form : forms)
            records.push_back(Form(form, parent));
        return Block(200, records);
    }

    Bytes Form(const FixtureForm& form, const FixtureForm* parent) const {
        ByteWriter out = Numbers();
        out.U8(0xC4).Append(Name(form.name)).U32(form.id).U16(form.copy).Zeros(Since(6) ? 6 : 4).U8(0xCB).U8(!!parent);
        if (parent)
            out.Append(Name(parent->name)).U32(parent->id).U16(parent->copy).Zeros(6);
        out.U16(form.heapId).Append(Block(201, {CellTable(form), {}, Heap(form)})).Append(Forms(form.children, &form));
        if (Since(3))
            out.Append(Block(214, {Numbers().U8(0xD5).U16(0).Data()}));
        std::vector<Bytes> links;
        for (const FixtureLink& link : form.links)
            links.push_back(Numbers().Append(Name(link.form)).U32(link.formId).Append(Name(link.field)).U32(0).Data());
        if (Since(4))
            out.Append(Block(215, links));
        return out.Append(FieldNames(form)).Append(NoRecords(209)).Append(NoRecords(209)).Data();
    }

    Bytes CellTable(const FixtureForm& form) const {
        const uint32_t count = form.cells.size();
        std::vector<uint16_t> heads(64, kNone);
        std::vector<uint16_t> next(count);
        for (uint32_t i = count; i-- > 0;)
            next[i] = std::exchange(heads[(3 * form.cells[i].field + 5 * form.cells[i].row) % 64], i);
        ByteWriter buckets = Raw();
        for (const uint16_t head : heads)
            buckets.U16(head);

        ByteWriter slots = Raw();
        for (uint32_t i = 0, handle = 0; i < count; ++i) {
            const FixtureCell& cell = form.cells[i];
            slots.U16(next[i]).U8(0).U8(cell.type);
            if (const int32_t* number = std::get_if<int32_t>(&cell.value))
                slots.U32(*number);
            else
                slots.U16(form.heapId).U16(handle++);
            slots.U16(cell.row).U16(cell.field).Zeros(2).U16(cell.flags);
        }

        ByteWriter out = Numbers();
        if (!Since(5)) {
            out.U16(count).U16(count);
            return count == 0 ? out.Data() : out.Append(buckets.Data()).Append(slots.Data()).U8('^').Data();
        }
        out.Append(Packed(buckets.Data())).U8(0xD8).U8(count > 0);
        if (count > 0)
            out.U16(count).Append(Packed(slots.Data()));
        return out.U8('^').Data();
    }

    Bytes Heap(const FixtureForm& form) const {
        ByteWriter items = Raw();
        std::vector<uint16_t> offsets;
        for (const FixtureCell& cell : form.cells) {
            if (const std::string* text = std::get_if<std::string>(&cell.value)) {
                offsets.push_back(items.U16(offsets.size()).Size());
                items.ZeroTerminated(*text);
            }
        }
        ByteWriter handles = Raw();
        for (uint32_t handle = 0; handle < kHandleCount; ++handle) {
            if (Since(6))
                handles.U16(handle < offsets.size());
            handles.U16(handle < offsets.size() ? offsets[handle] : handle + 1 < kHandleCount ? handle + 1 : kNone);
        }

        ByteWriter out = Numbers();
        if (!Since(6)) {
            out.U16(kHeapSize).U16(items.Size()).U16(kHeapSize).U16(kHeapSize).Append(items.Data());
            return out.U16(kHandleCount).U16(offsets.size()).U16(64).U16(64).Append(handles.Data()).Data();
        }
        out.U16(2).U32(kHeapSize).U32(kHeapSize).U32(64).U32(64);
        if (offsets.empty())
            return out.U16(kNone).U16(0).U16(0).Data();
        out.U16(offsets.size()).U16(kHandleCount).U16(1).U32(items.Size()).U32(kHeapSize).U32(0);
        return out.Append(Packed(items.Data())).Append(Packed(handles.Data())).Data();
    }

    Bytes FieldNames(const FixtureForm& form) const {
        const size_t entrySize = Since(5) ? 8 : 12;
        ByteWriter names;
        for (const FixtureCell& cell : form.cells) {
            if (!cell.name.empty())
                names.Text(cell.name).Text(std::string(entrySize - cell.name.size(), ' '));
        }
        ByteWriter out = Numbers();
        out.U8(Since(5) ? 0xD3 : 0xD2).U16(names.Size() / entrySize);
        return names.Size() == 0 ? out.Data() : out.Append(Packed(names.Data())).Data();
    }

    const FixtureFile& m_file;
    bool m_swapped;
};

} // namespace

std::string FixtureFile::Write() const {
    return std::string(AsText(Writer(*this).File()));
}
