// The section of a form set in a text return:
//
//     the product's name
//     key=value lines
//     the records of the forms, each opened by "**"
//     **
//     **
//     the list of the set's records
//     for each form that was written: its id, its lists of records, its dependencies
//     **

#include "returndata/zfsFormSet.h"

#include "formdefs/zfdCatalog.h"
#include "foundation/zccFileStream.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFileCaches.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsMessageList.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsRecordStorage.h"
#include "returndata/zfsTextIO.h"

#include <algorithm>
#include <map>

namespace {

using namespace zfdStringId;

constexpr int kWrittenTextVersion = 13;
constexpr int kPreviousTextVersion = 12;
constexpr int kOldestTextVersion = 6; // has no records and no form ids to rely on
constexpr uint16_t kWrittenByThisProgram = 1;
constexpr uint16_t kWrittenByOther = 2;
constexpr int kFirstRecentEngine = 6;

// Major version at least kFirstRecentEngine, with a third part that is not 0.
bool IsRecentEngineVersion(std::string_view version) {
    zccStatus status = kStatusOk;
    zfsLineTokens components(version);
    const int32_t first = TextToLong(components.ReadToken(status, "."));
    components.ReadToken(status, ".");
    return first >= kFirstRecentEngine && TextToLong(components.Rest()) != 0;
}

struct HeaderLine {
    uint16_t keyId;
    std::string value;
};

std::vector<HeaderLine> ReadHeaderLines(zccStatus& status, zccStream& stream) {
    std::vector<std::string> keys;
    for (uint16_t id = kKeyVersion; id <= kYes; ++id)
        keys.push_back(LoadMarker(status, id));
    const std::string separator = LoadSeparator(status);

    std::vector<HeaderLine> lines;
    stream.SkipLine();
    while (status == kStatusOk && !IsAtEnd(stream)) {
        const std::string line = ReadTextLine(status, stream, kStatusOk);
        if (line == separator)
            break;
        const size_t equals = line.find('=');
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const std::string& known) {
            return CompareNoCase(known, std::string_view(line).substr(0, equals)) == 0;
        });
        FailIf(status, equals == std::string::npos || key == keys.end(), kStatusBadRecord);
        if (status == kStatusOk)
            lines.push_back({static_cast<uint16_t>(kKeyVersion + (key - keys.begin())), line.substr(equals + 1)});
    }
    return lines;
}

} // namespace

zccStatus zfsFormSetBase::WriteTextHeader(zccStream& stream, bool writtenByOther, uint16_t part) const {
    zccStatus status = kStatusOk;
    const auto writeKey = [&](uint16_t keyId, std::string_view value) {
        WriteTextLine(status, stream, LoadMarker(status, keyId).append("=").append(value));
    };
    const auto yesOrNo = [&](bool value) { return LoadMarker(status, value ? kYes : kNo); };

    WriteTextLine(status, stream, LoadMarker(status, kProductName));
    writeKey(kKeyFormat, LoadMarker(status, kFormatWin));
    writeKey(kKeyVersion, std::to_string(kWrittenTextVersion));
    writeKey(kKeyEngineVersStr, LoadMarker(status, kEngineVersion));
    writeKey(kKeyFormset, part == kKindClassSharedByAll ? kSharedForAllName : GetName().View());
    writeKey(kKeyCents, yesOrNo(m_cents));
    writeKey(kKeyShowCommas, yesOrNo(m_showCommas));
    writeKey(kKeyShowCollapsibleWorkSheets, yesOrNo(m_showCollapsibleWorksheets));
    writeKey(kKeyDataVersion, std::to_string(GetSetting(kKindClassOwn)));
    writeKey(kKeyFormFileSum, "0");
    writeKey(kKeyWrittenBy, std::to_string(writtenByOther ? kWrittenByOther : kWrittenByThisProgram));
    if (const zfdProductEnvironment* environment = GetProductEnvironment();
        environment && environment->GetAlertingErrorList())
        writeKey(kKeyFehler, std::to_string(environment->GetAlertingErrorList()->Count()));
    return status;
}

zccStatus zfsFormSetBase::ReadTextHeader(zccStream& stream, bool fullLoad, int& textVersion) {
    zccStatus status = kStatusOk;
    const std::vector<HeaderLine> lines = ReadHeaderLines(status, stream);
    std::map<uint16_t, std::string_view> values;
    for (const HeaderLine& line : lines)
        values[line.keyId] = line.value;
    for (const uint16_t required : {kKeyVersion, kKeyFormat, kKeyEngineVersStr, kKeyFormset})
        FailIf(status, !values.contains(required), kStatusNotBinaryLayout);

    textVersion = TextToLong(values[kKeyVersion]);
    FailIf(
        status,
        textVersion != kWrittenTextVersion && textVersion != kPreviousTextVersion && textVersion != kOldestTextVersion,
        kStatusUnsupportedRecord);
    if (status == kStatusOk && fullLoad)
        status = SetName(values[kKeyFormset]);
    if (status != kStatusOk)
        return status;

    for (size_t i = 0; fullLoad && i < lines.size(); ++i)
        ApplyTextSetting(lines[i].keyId, lines[i].value);
    m_engineVersion = values[kKeyEngineVersStr];
    m_recentTextLayout = IsRecentEngineVersion(m_engineVersion);
    const bool hasWrittenBy = values.contains(kKeyWrittenBy);
    CheckTextChecksum(static_cast<uint32_t>(TextToLong(values[kKeyFormFileSum])), hasWrittenBy,
                      static_cast<uint16_t>(TextToLong(values[kKeyWrittenBy])), kWrittenByThisProgram);
    return kStatusOk;
}

void zfsFormSetBase::ApplyTextSetting(uint16_t keyId, std::string_view value) {
    const bool yes = LoadEngineString(kYes).EqualsTextNoCase(value);
    const auto number = static_cast<uint32_t>(TextToLong(value));
    if (keyId == kKeyCents)
        m_cents = yes;
    else if (keyId == kKeyShowCommas || keyId == kKeyShowCommmas)
        m_showCommas = yes;
    else if (keyId == kKeyShowCollapsibleWorkSheets)
        SetShowCollapsibleWorksheets(yes);
    else if (keyId == kKeyDataVersion)
        m_changeCounts[kKindClassOwn] = number;
    else if (keyId == kKeyWegstufe)
        m_interviewStep = static_cast<uint16_t>(number);
    else if (keyId == kKeyInterviewVers || keyId == kKeyInterviewMode)
        m_interviewValue = static_cast<uint16_t>(number);
}

void zfsFormSetBase::CheckTextChecksum(uint32_t checksum, bool hasWrittenBy, uint16_t writtenBy, uint16_t expected) {
    m_checksumMatched = checksum != 0 && hasWrittenBy && writtenBy == expected && HasRecentTextLayout();
    m_recalculateAfterLoad = !m_checksumMatched || writtenBy != kWrittenByThisProgram;
}

zccStatus zfsFormSetBase::ReadFormsText(zccStream& stream, bool skipCalculated) {
    // The forms' cell lines keep what they find of their fields for the next forms of the definition, while the
    // definitions stay as they are; the facts go when the forms are read.
    struct KeepingFieldFacts {
        zfsFormSetBase& set;
        explicit KeepingFieldFacts(zfsFormSetBase& formSet) : set(formSet) { set.m_readingFormsText = true; }
        KeepingFieldFacts(const KeepingFieldFacts&) = delete;
        KeepingFieldFacts& operator=(const KeepingFieldFacts&) = delete;
        ~KeepingFieldFacts() {
            set.m_readingFormsText = false;
            set.m_fieldFactsKey = nullptr;
            set.m_fieldFacts.reset();
        }
    } const keeping(*this);
    for (;;) {
        zccStatus status = kStatusOk;
        zfsFormBase* form = NewForm(status);
        FailIf(status, !form, kStatusNoObject);
        if (status == kStatusOk)
            status = form->ReadFormText(stream, *this, m_textVersion, skipCalculated);
        if (status == kStatusOk) {
            if (m_textVersion != kOldestTextVersion)
                UpdateIdCounter(FormIdCounterValue(form->GetFormId()));
            continue;
        }
        delete form;
        if (status != kStatusFormDefNotFound && status != kStatusOtherProgramVersion)
            return status == kStatusEndOfForms ? kStatusOk : status;
    }
}

zfsFormSet::zfsFormSet(zccStatus& status, zfsReturnFile& returnFile, const zccPath& textFile, zccNameKey* errorForm,
                       bool loading)
    : zfsFormSet(status, returnFile) {
    m_loading = loading;
    zccFileInStream stream(status, textFile, zccStreamMode::Text);
    if (status == kStatusOk)
        status = LoadText(stream, errorForm, true);
}

void zfsFormSet::CheckTextChecksum(uint32_t checksum, bool hasWrittenBy, uint16_t writtenBy, uint16_t expected) {
    m_textDefinitionsChanged = checksum == 0 || checksum != m_returnFile.GetCatalogue().GetChecksum();
    zfsFormSetBase::CheckTextChecksum(m_textDefinitionsChanged ? 0 : checksum, hasWrittenBy, writtenBy, expected);
}

zccStatus zfsFormSet::SaveText(zccStream& stream, bool clearModified, bool writtenByOther, uint16_t part) {
    const zfsMarkerScope markers;
    m_returnFile.GetProductContext().GetFileCaches().BeginTextSave();
    zccStatus status = WriteTextHeader(stream, writtenByOther, part);
    for (zfsForm* form : m_forms)
        form->SetIteratorMark(false);
    for (zfsForm* form : m_forms) {
        if (status == kStatusOk && form->GetKind() != zfdFormKind::kAssociated && !form->IsItemization())
            status = form->WriteFormText(stream, part);
    }
    const std::string separator = LoadSeparator(status);
    WriteTextLine(status, stream, separator);
    WriteTextLine(status, stream, separator);

    const std::string title = LoadMarker(status, kMarkerFormSetObjectCount);
    if (status == kStatusOk)
        status = WriteRecordListText(stream, title, {.formSet = part == kKindClassOwn ? this : nullptr});
    // Within the scope of the markers each form would load the same titles.
    const zfsForm::RecordTitles titles = zfsForm::LoadRecordTitles();
    for (zfsForm* form : m_forms) {
        if (status == kStatusOk && form->GetIteratorMark()) {
            WriteTextLine(status, stream, std::to_string(form->GetFormId()));
            KeepFirstFailure(status, form->WriteRecordsText(stream, titles));
        }
    }
    WriteTextLine(status, stream, separator);
    if (status == kStatusOk && clearModified)
        ClearModified();
    return status;
}

zccStatus zfsFormSet::LoadSharedText(zccStream& stream, zccNameKey* errorForm) {
    return HasSharedForms() ? LoadText(stream, errorForm, false) : kStatusOk;
}

zccStatus zfsFormSet::LoadText(zccStream& stream, zccNameKey* errorForm, bool fullLoad) {
    const zfsMarkerScope markers;
    const ReadingForms reading(*this);
    ClearLoadError();
    m_returnFile.GetHeader().SetFormat(zfsFileHeader::kTextFormat);
    zccStatus status = ReadSection(stream, fullLoad);

    // Unreadable records leave the forms usable, so those must still be brought up to date.
    if (status == kStatusOk || status == kStatusMarkerMissing) {
        zccStatus finished = fullLoad && m_recalculateAfterLoad ? QueueLoadedForms() : kStatusOk;
        KeepFirstFailure(finished, RestoreLinkRecords());
        status = finished != kStatusOk ? finished : status;
    }
    if (status == kStatusOk && m_loadError != kStatusOk) {
        status = m_loadError;
        if (errorForm)
            *errorForm = m_loadErrorForm;
    }
    ClearLoadError();
    m_textDefinitionsChanged = true;
    return status;
}

zccStatus zfsFormSet::ReadSection(zccStream& stream, bool fullLoad) {
    zccStatus status = ReadTextHeader(stream, fullLoad, m_textVersion);
    m_recalculateAfterLoad |= !fullLoad;
    // Calculated values may be left out only when something is there to calculate them again.
    if (status == kStatusOk)
        status = ReadFormsText(stream, fullLoad && GetCalcServices());
    // A text holds no row counts, and the titles of itemizations are among its calculated values.
    for (size_t i = 0; i < FormCount() && status == kStatusOk; ++i) {
        status = FormAt(i)->RecountTables(zfsRowCountMode::Counted);
        if (status == kStatusOk && !IsUpToDate() && !FormAt(i)->GetParentForm())
            status = FormAt(i)->RefreshItemizationTitles();
    }
    if (status != kStatusOk)
        return status;

    m_modified = false;
    m_textDefinitionsChanged |= !fullLoad;
    if (m_textVersion != kOldestTextVersion)
        return ReadSectionRecords(stream);
    RenumberForms();
    return kStatusOk;
}

void zfsFormSet::RenumberForms() {
    for (zfsForm* form : std::vector<zfsForm*>(m_forms.begin(), m_forms.end()))
        form->SetFormId(NextFormId() + form->GetKindClass() * kFormIdsPerKindClass);
}

zccStatus zfsFormSet::ReadSectionRecords(zccStream& stream) {
    zccStatus status = kStatusOk;
    const std::string title = LoadMarker(status, kMarkerFormSetObjectCount);
    if (PeekTextLine(status, stream).empty())
        stream.SkipLine();
    else if (status == kStatusOk)
        status = ReadRecordListText(stream, title, {.formSet = this});

    if (status == kStatusOk && HasRecentTextLayout())
        return ReadFormRecordsById(stream);
    const zfsForm::RecordTitles titles = zfsForm::LoadRecordTitles();
    for (size_t i = 0; i < FormCount() && status == kStatusOk; ++i)
        status = FormAt(i)->ReadRecordsText(stream, titles);
    return status;
}

zccStatus zfsFormSet::ReadFormRecordsById(zccStream& stream) {
    zccStatus status = kStatusOk;
    const std::string separator = LoadSeparator(status);
    const zfsForm::RecordTitles titles = zfsForm::LoadRecordTitles();
    std::string spill;
    while (status == kStatusOk) {
        // The separator ends the records; a text that ends before it was cut short.
        const std::string_view line = ReadTextLineView(status, stream, kStatusBadRecord, spill);
        if (status != kStatusOk || line == separator)
            break;
        zfsForm* form = FindFormById(static_cast<uint32_t>(TextToLong(line)));
        status = form ? form->ReadRecordsText(stream, titles) : zfsForm::SkipRecordsText(stream, titles);
    }
    return status;
}

// A text holds only the link fields; the forms they lead to learn of them once all forms are there. The cells of a
// form whose definition has no field that leads anywhere are not looked at; the forms of one definition lie together.
zccStatus zfsFormSet::RestoreLinkRecords() {
    zccStatus status = kStatusOk;
    const zfdFormDef* lastDefinition = nullptr;
    bool lastHasLinks = false;
    for (size_t i = 0; i < FormCount() && status == kStatusOk; ++i) {
        zfsForm& form = *FormAt(i);
        if (i == 0 || form.GetDefinition() != lastDefinition) {
            lastDefinition = form.GetDefinition();
            lastHasLinks = zfsForm::DefinitionHasLinks(lastDefinition);
        }
        if (!lastHasLinks)
            continue;
        zfsFieldCellTable& cells = *form.GetCellTable();
        for (size_t number = 0; number < cells.GetCount() && status == kStatusOk; ++number) {
            const zfsFieldCell& cell = *cells.CellAt(number);
            if (cell.GetValue().GetType() != kTypeLink || !cell.HasValue())
                continue;
            // Resetting the link stores into the cell.
            const uint16_t field = cell.GetFieldIndex();
            const uint16_t row = cell.GetRow();
            zccStatus lookup = kStatusOk;
            zfsForm* linked = form.FindLinkedForm(lookup, field, row);
            if (linked && !linked->FindLinkRecord(form, field, row))
                status = form.ResetLinkField(field, row, linked);
        }
    }
    return status;
}
