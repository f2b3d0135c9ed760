// A text return is one section for each form set. With more than one, a trailer says where they start: a line for
// each with its name, padded to 15 characters, and its position; a line with their number; a line with the position
// of the trailer. Positions count the bytes on disk, where a line ends with CR LF.

#include "returndata/zfsFormSetFile.h"

#include "formdefs/enginestrings.h"
#include "returndata/zfsFormSetBase.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsTextIO.h"

#include <utility>
#include <vector>

namespace {

constexpr size_t kTrailerNameWidth = 15;
constexpr std::string_view kDigits = "0123456789";

// Removes the last run of digits, and all that follows it, from the text.
uint32_t TakeLastNumber(std::string_view& text) {
    text = text.substr(0, text.find_last_of(kDigits) + 1);
    const size_t start = text.find_last_not_of(kDigits) + 1;
    const auto number = static_cast<uint32_t>(TextToLong(text.substr(start)));
    text = text.substr(0, start);
    return number;
}

zccStatus ReadTrailer(zccStream& stream, uint32_t count, zfsNamedList& sections) {
    zccStatus status = kStatusOk;
    for (uint32_t i = 0, earliest = 0; i < count; ++i) {
        const std::string line = ReadTextLine(status, stream, kStatusBadRecord);
        FailIf(status, line.size() <= kTrailerNameWidth || !CharIs(line[kTrailerNameWidth], kCharDigit),
               kStatusBadRecord);
        if (status != kStatusOk)
            return status;
        zfsNamedEntry section{.name = line.substr(0, kTrailerNameWidth),
                              .position = static_cast<uint32_t>(TextToLong(line.substr(kTrailerNameWidth)))};
        if (section.position < earliest)
            return kStatusBadRecord;
        earliest = section.position + 1;
        section.name.TrimRight();
        sections.Add(std::move(section));
    }
    return status;
}

zccStatus FindOnlySection(zccStream& stream, zfsNamedList& sections) {
    zccStatus status = kStatusOk;
    const std::string key = LoadMarker(status, zfdStringId::kKeyFormset) + '=';
    while (status == kStatusOk) {
        if (const std::string line = ReadTextLine(status, stream, kStatusBadRecord); line.starts_with(key)) {
            sections.Add({.name = line.substr(key.size())});
            break;
        }
    }
    return status;
}

// Records that cannot be read leave the forms of a section usable.
bool KeepsSection(zccStatus status) {
    return IsUsableLoad(status) || status == kStatusMarkerMissing;
}

// Records that end with the text were cut short with it: such a text is refused, not read as far as it goes.
zccStatus UnlessCut(zccStatus status, zccStream& stream) {
    return status == kStatusMarkerMissing && IsAtEnd(stream) ? kStatusBadRecord : status;
}

} // namespace

// The trailer, or the separator that ends the only section, stands at the end: mostly the last part of the file
// tells where the sections start, and only when it does not is the whole file read.
zccStatus zfsFormSetFile::ReadTextDirectory(zccStream& stream, zfsNamedList& sections, uint32_t* trailerStart) {
    constexpr uint32_t kTailSize = 4096;
    const uint32_t size = stream.SeekableSize();
    for (const uint32_t from : {size > kTailSize ? size - kTailSize : 0u, 0u}) {
        zccStatus status = stream.Seek(from);
        const std::string content = stream.GetString(UINT32_MAX);
        FailIf(status, !IsAtEnd(stream), stream.Status());
        if (trailerStart)
            *trailerStart = stream.Tell();
        if (status != kStatusOk || (content.empty() && from == 0))
            return status;

        const size_t last = content.find_last_of("*0123456789");
        if (last == std::string::npos && from != 0)
            continue;
        if (last == std::string::npos || content[last] == '*') {
            status = stream.Seek(0);
            return status != kStatusOk ? status : FindOnlySection(stream, sections);
        }
        std::string_view rest = content;
        const uint32_t start = TakeLastNumber(rest);
        const uint32_t count = TakeLastNumber(rest);
        // Both numbers must have begun inside the part that was read.
        if (rest.empty() && from != 0)
            continue;
        if (trailerStart)
            *trailerStart = start;
        status = start == 0 || count == 0 ? kStatusBadRecord : stream.Seek(start);
        return status != kStatusOk ? status : ReadTrailer(stream, count, sections);
    }
    return kStatusOk;
}

zccStatus zfsFormSetFile::SaveText(zccStream& stream, bool clearModified, bool writtenByOther) {
    const zfsMarkerScope markers;
    // A form set that is only in the attached file cannot be copied into a text, and must not get lost.
    zfsNamedList unloaded;
    zccStatus status = ListUnloadedFormSets(unloaded);
    FailIf(status, unloaded.Count() > 0, kStatusNotSupported);

    zfsNamedList sections;
    for (size_t i = 0; i < FormSetCount() && status == kStatusOk; ++i) {
        sections.Add({.name = FormSetAt(i)->GetName(), .position = stream.Tell()});
        status = FormSetAt(i)->SaveText(stream, false, writtenByOther, kKindClassOwn);
    }
    if (status == kStatusOk)
        status = WriteTextAppendix(stream);
    if (status == kStatusOk)
        status = WriteTextTrailer(stream, sections);
    if (status == kStatusOk && clearModified)
        NoteSaved(true);
    return status;
}

zccStatus zfsFormSetFile::WriteTextSection(zccStream& stream, zfsNamedList& sections, zfsFormSetBase& formSet,
                                           uint16_t part) {
    sections.Add(
        {.name = part == kKindClassSharedByAll ? kSharedForAllName : formSet.GetName(), .position = stream.Tell()});
    return formSet.SaveText(stream, false, false, part);
}

zccStatus zfsFormSetFile::WriteTextTrailer(zccStream& stream, const zfsNamedList& sections) {
    zccStatus status = kStatusOk;
    if (sections.Count() > 1) {
        const uint32_t start = stream.Tell();
        for (const zfsNamedEntry& section : sections) {
            std::string line = section.name.ToStdString();
            line.resize(kTrailerNameWidth, ' ');
            WriteTextLine(status, stream, line + std::to_string(section.position));
        }
        WriteTextLine(status, stream, std::to_string(sections.Count()));
        WriteTextLine(status, stream, std::to_string(start));
    }
    stream.Sync();
    return stream.Status();
}

zccStatus zfsFormSetFile::LoadText(zccStream& stream, zccNameKey* errorForm, uint16_t) {
    const zfsMarkerScope markers;
    zfsNamedList sections;
    zccStatus status = ReadTextDirectory(stream, sections);
    FailIf(status, sections.Count() == 0, kStatusUnknownFormSetName);

    std::vector<zfsFormSetBase*> created;
    zccStatus loss = kStatusOk;
    for (size_t i = 0; i < sections.Count() && status == kStatusOk; ++i) {
        status = stream.Seek(sections.GetAt(i)->position);
        zfsFormSetBase* formSet = created.emplace_back(status == kStatusOk ? NewFormSet(status) : nullptr);
        FailIf(status, !formSet, kStatusNoObject);
        if (status == kStatusOk)
            status = formSet->LoadText(stream, loss == kStatusOk ? errorForm : nullptr, true);
        status = UnlessCut(status, stream);
        if (KeepsSection(status))
            KeepFirstFailure(loss, std::exchange(status, kStatusOk));
    }
    if (status == kStatusOk)
        status = UnlessCut(ReadTextAppendix(stream), stream);

    if (!KeepsSection(status)) {
        for (zfsFormSetBase* formSet : created)
            delete formSet;
        return status;
    }
    KeepFirstFailure(loss, status);
    if (loss == kStatusOk)
        ClearModified();
    return loss;
}

zccStatus zfsFormSetFile::LoadTextSections(zccStream& stream, const zfsNamedList& names, zfsFormSetBase& formSet) {
    const zfsMarkerScope markers;
    zfsNamedList sections;
    zccStatus status = ReadTextDirectory(stream, sections);
    zccStatus loss = kStatusOk;
    for (const zfsNamedEntry& wanted : names) {
        const zfsNamedEntry* section = sections.FindByName(wanted.name);
        if (status == kStatusOk && section && (status = stream.Seek(section->position)) == kStatusOk)
            status = formSet.LoadSharedText(stream, nullptr);
        if (IsUsableLoad(status))
            KeepFirstFailure(loss, std::exchange(status, kStatusOk));
    }
    return status != kStatusOk ? status : loss;
}

zccStatus zfsFormSetFile::CopyTextSections(zccStream& stream, zfsNamedList& sections, zccStream& old,
                                           const zfsNamedList& leftOut) {
    zfsNamedList oldSections;
    uint32_t trailerStart = 0;
    zccStatus status = ReadTextDirectory(old, oldSections, &trailerStart);
    for (size_t i = 0; i < oldSections.Count() && status == kStatusOk; ++i) {
        const zfsNamedEntry& section = *oldSections.GetAt(i);
        if (leftOut.FindByName(section.name))
            continue;
        const uint32_t end = i + 1 < oldSections.Count() ? oldSections.GetAt(i + 1)->position : trailerStart;
        sections.Add({.name = section.name, .position = stream.Tell()});
        status = old.Seek(section.position);
        while (status == kStatusOk && old.Tell() < end) {
            const std::string line = ReadTextLine(status, old, kStatusBadRecord);
            WriteTextLine(status, stream, line);
        }
    }
    return status;
}
