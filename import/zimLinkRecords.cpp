#include "import/zimLinkRecords.h"

namespace {

template <typename Record, typename Decode>
std::vector<Record> DecodeAll(ByteSpan bytes, Decode decode) {
    std::vector<Record> records;
    records.reserve(bytes.size() / Record::kSize);
    for (size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
        ByteReader reader(bytes.subspan(at, Record::kSize));
        records.push_back(decode(reader));
    }
    return records;
}

} // namespace

std::string FieldText(ByteReader& reader, size_t size) {
    const std::string_view field = reader.Text(size);
    return std::string(field.substr(0, field.find('\0')));
}

std::vector<zimCategoryRecord> DecodeCategories(ByteSpan bytes) {
    return DecodeAll<zimCategoryRecord>(bytes, [](ByteReader& reader) {
        zimCategoryRecord record;
        reader.Skip(2);
        record.number = reader.U16();
        record.lineCode = reader.U16();
        record.name = FieldText(reader, 26);
        return record;
    });
}

std::vector<zimClassRecord> DecodeClasses(ByteSpan bytes) {
    return DecodeAll<zimClassRecord>(bytes, [](ByteReader& reader) {
        zimClassRecord record;
        record.number = reader.U16();
        record.copy = reader.U16();
        record.name = FieldText(reader, 16);
        return record;
    });
}

std::vector<zimTransactionRecord> DecodeTransactions(ByteSpan bytes) {
    return DecodeAll<zimTransactionRecord>(bytes, [](ByteReader& reader) {
        zimTransactionRecord record;
        record.payee = FieldText(reader, 76);
        record.lineCode = reader.U16();
        record.category = reader.U16();
        record.classNumber = reader.U16();
        record.copyText = FieldText(reader, 16);
        record.secondText = FieldText(reader, 16);
        record.number = reader.U16();
        record.amount = reader.I32();
        record.secondAmount = reader.I32();
        record.type = reader.U16();
        const uint16_t date = reader.U16();
        record.day = date & 0x1F;
        record.month = (date >> 5) & 0x0F;
        record.year = date >> 9;
        return record;
    });
}
