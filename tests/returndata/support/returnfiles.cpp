#include "tests/returndata/support/returnfiles.h"

#include "foundation/zccSafeFileOutStream.h"
#include "returndata/zfsLinkRecord.h"

#include <set>
#include <stdexcept>

const std::string kFilingDefinitions = R"(
    set BUND { lead_form MAIN; display_name "Federal" }
    form MAIN main {
        field NAME text length 20
        field BETRAG money
        field BORN date attribute 3
        field STATE one_of; field SINGLE check; field MARRIED check
        field TAXNO id_number; field PLZ phone attribute 2; field RATE decimal4
        field TOTAL money output
        field FIRST link opens KIND
        line COSTS rows 5 label "a" { field WHAT text; field COST money }
    }
    form KIND attachment { title "Kind"; title_field NAME; field NAME text; field AGE integer }
    form FAHRT associated of KIND { copies 3; field KM integer }
    form LEER attachment { field A text; field SIBLING link opens KIND }
    form ITEM itemization { field TTL text output; line POSTEN rows unlimited { field BELEG text; field BETRAG money } }
    form OFFICE main { flags shared; field TOWN text }
    set LAND { display_name "State" }
    form LMAIN main { field TOWN text }
    form LOFFICE main { flags shared; field TOWN text }
    set ALL
    form ADVISER main { flags shared_by_all; field NAME text }
)";

namespace {

const zccClassInfo kNoteClasses[] = {
    zccClassInfo::Of<NoteRecord, zfsReturnFile>("NoteReturn", 30000),
    zccClassInfo::Of<NoteRecord, zfsFormSet>("NoteSet", 30001),
    zccClassInfo::Of<NoteRecord, zfsForm>("NoteForm", 30002),
    zccClassInfo::OfKeyed<NoteRecord, zfsForm>("NoteKeyed", 30003),
};
const bool kRegistered = std::all_of(std::begin(kNoteClasses), std::end(kNoteClasses), RegisterClassInfo);

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string BytesOf(uint32_t number, ByteOrder order) {
    return std::string(AsText(ByteWriter(order).U32(number).Data()));
}

std::string DescribeNotes(const std::string& owner, const zfsRecordList& records) {
    std::string text;
    for (const zccPersistentBase* record : records) {
        if (const auto* note = dynamic_cast<const NoteRecord*>(record))
            text += owner + " note " + std::to_string(note->Key1()) + "/" + std::to_string(note->Key2()) + " " +
                    note->text + "\n";
    }
    return text;
}

std::string DescribeExtras(zfsForm& form) {
    const std::string path = PathOf(form);
    std::string text = DescribeNotes(path, form.Records()) + DescribeNotes(path, form.KeyedRecords());
    for (const zfsMember& table : form.GetMemberList()->GetMembers())
        text += path + " rows of " + table.name.ToText() + " " + std::to_string(table.usedRows) + "\n";
    std::multiset<std::string> links;
    for (zfsFormMemberItem* link : form.GetLinkRecords()) {
        if (zfsFieldLocation source; link->GetReference(source) == kStatusOk)
            links.insert(path + " linked from " + source.formName.ToText() + "." + source.fieldName.ToText() + "\n");
    }
    for (const std::string& link : links)
        text += link;
    return text;
}

} // namespace

std::string WithPlaceholder(std::string binaryFile, uint32_t checksum) {
    return ReplaceAll(std::move(binaryFile), BytesOf(checksum, ByteOrder::Big), kChecksumPlaceholder);
}

std::string WithChecksum(std::string file, uint32_t checksum) {
    const std::string placeholder(kChecksumPlaceholder);
    file = ReplaceAll(std::move(file), "Sum=" + placeholder, "Sum=" + std::to_string(checksum));
    file = ReplaceAll(std::move(file), placeholder, BytesOf(checksum, ByteOrder::Big));
    return ReplaceAll(std::move(file), std::string(placeholder.rbegin(), placeholder.rend()),
                      BytesOf(checksum, ByteOrder::Little));
}

const zccClassInfo& NoteRecord::GetClassInfo() const {
    return kNoteClasses[IsReturnFileLevel() ? 0 : IsFormSetLevel() ? 1 : IsFormLevel() ? 2 : 3];
}

zccStatus NoteRecord::Write(zccStream& stream) {
    return stream.PutUShort(static_cast<uint16_t>(text.size())).PutString(text).Status();
}

zccStatus NoteRecord::Read(zccArchive& archive, bool& valid) {
    uint16_t length = 0;
    text = archive.ReadUShort(length).Stream()->GetString(length);
    valid = text != "stale";
    return archive.ReadStatus();
}

zccStatus NoteRecord::WriteText(zccStream& stream) {
    return stream.PutString(text).PutChar('\n').Status();
}

zccStatus NoteRecord::ReadText(zccStream& stream) {
    text = stream.ReadLine(size_t{80});
    return stream.ReadStatus();
}

void FillFilingReturn(zfsFormSet& formSet) {
    formSet.SetCents(false);
    zfsForm& main = AddForm(formSet, "MAIN");
    Enter(main, "NAME", "gone");
    Enter(main, "BORN", "1.2.60e");
    Enter(main, "NAME", "Müller=Otto");
    Enter(main, "BETRAG", "-1.234,56", 0, kCellCalculated | kCellOverridden);
    Enter(main, "MARRIED", "X");
    Enter(main, "TAXNO", "123456789");
    Enter(main, "PLZ", "80331");
    Enter(main, "RATE", "0,075");
    Enter(main, "TOTAL", "", 0, kCellCalculated | kCellOverridden);
    Enter(main, "WHAT", "Bücher", 3);
    Enter(main, "COST", "0", 3);
    zfsForm& items = AddItemization(main, "COST", 3);
    Enter(items, "BELEG", "Atlas", 12);

    Enter(AddForm(formSet, "KIND"), "NAME", "Anna");
    zfsForm& second = AddForm(formSet, "KIND");
    Enter(second, "AGE", "7");
    Enter(AddChild(second, "FAHRT", 2), "KM", "15");
    main.ResetLinkField(FieldOf(main, "FIRST"), 0, &second);
    zfsForm& afterEmptyCopy = AddForm(formSet, "LEER", 2);
    afterEmptyCopy.ResetLinkField(FieldOf(afterEmptyCopy, "SIBLING"), 0, &second);

    AddNote("of the return", *formSet.GetReturnFile());
    AddNote("first of the set", formSet);
    AddNote("second of the set", formSet);
    AddNote("of the child", second);
    AddNote("of a cell", main, uint16_t{2}, uint16_t{3});
}

zfsFormSet& AddFormSet(zfsReturnFile& file, std::string_view name) {
    zccStatus status = kStatusOk;
    auto formSet = std::make_unique<zfsFormSet>(status, file, name);
    if (status != kStatusOk)
        throw std::runtime_error("no form set " + std::string(name));
    return *formSet.release();
}

std::string DescribeFile(const zfsReturnFile& file) {
    std::string text = DescribeNotes("return", file.Records());
    for (zfsFormSet* formSet : file.GetFormSetList()) {
        text += formSet->GetName().ToStdString() + (formSet->GetCents() ? " cents" : "") +
                (formSet->GetShowCommas() ? " commas" : "") + "\n" + DescribeNotes("set", formSet->Records()) +
                Describe(*formSet);
        for (zfsForm* form : formSet->GetForms())
            text += DescribeExtras(*form);
    }
    return text;
}

zccStatus SaveReturn(zfsReturnFile& file, const std::string& path, zccStreamMode mode) {
    zccStatus status = kStatusOk;
    zccSafeFileOutStream stream(status, path, mode);
    if (status == kStatusOk)
        status = stream.IsText() ? file.SaveText(stream, true, false) : file.SaveBinary(stream);
    return status != kStatusOk ? status : stream.Commit();
}

OpenedReturn::OpenedReturn(TestEnvironment& product, const std::string& path, std::string_view formSetName,
                           uint16_t loadMode)
    : file(&product.NewEmptyReturn()) {
    stream.emplace(status, path, zccStreamMode::Binary);
    if (status == kStatusOk)
        status = file->AttachStream(*stream);
    if (status == kStatusOk && (status = file->ReadReturnRecords()) == kStatusNotBinaryLayout)
        status = kStatusOk;
    if (status == kStatusOk)
        status = file->ListStoredFormSets(stored);
    const zfsNamedEntry* entry = formSetName.empty() ? stored.GetAt(0) : stored.FindByName(formSetName);
    formSet = file->CreateFormSet(status, entry, &errorForm, loadMode);
}
