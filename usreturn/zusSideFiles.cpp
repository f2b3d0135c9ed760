// The side files of the prior year in the program's directory, and the copy tables built from them.
//
// PERXLOC.DAT: 28 records of 11 bytes: a prior-year form number (0xFF ends the table), then for copies 1 to 10 the
// number (1 to 92) of the slot that holds that copy's block of amounts.
// PERName.X15: lines of 10 bytes: a counted name of up to 8 characters, then the prior-year form number.

#include "formdefs/zfdProductFiles.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <algorithm>
#include <cstring>

using namespace usreturn;

namespace {

// Reads the slot table and the form names from the program's directory, counts the copies of
// forms, and sorts the prior year's activity amounts into blocks. The slot table stands on its
// own, but the other two steps read line texts, so the data file must be loaded before them.
// ReadNameList also clears presence bytes, so a step that asks for copies can get another answer
// after it than before. BuildActivityBlocks changes the current form copy and leaves the K-1 lists
// by which SetStateActivityAmounts finds its worksheets.
zccStatus ReadProgramFile(std::string_view name, ::Bytes& contents) {
    zccPath program;
    if (const zccStatus status = GetTaskModuleDirectory(program))
        return status;
    zccStatus status = kStatusOk;
    contents = ReadFileContents(status, FileInDirectory(program, name));
    return status;
}

// The count is cut to the room behind it, so a damaged count cannot read past the name. For a name
// of spaces only, find_last_not_of gives npos, npos + 1 wraps to 0, and the erase empties it.
std::string CountedName(const uint8_t* counted) {
    std::string name(reinterpret_cast<const char*>(counted + 1), std::min<size_t>(counted[0], kCountedNameSize - 1));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

} // namespace

zccStatus zusPriorYearTransfer::ReadLocationRecord() {
    ::Bytes contents;
    if (const zccStatus status = ReadProgramFile(kLocationFileName, contents))
        return status;
    if (contents.size() < kLocationFileSize)
        return kStatusEndOfData;
    std::copy_n(contents.begin(), kLocationFileSize, locationTable.begin());
    // Byte 0 of a record is the form number and goes unchecked. The other ten are refused when
    // above the last slot, so that a lookup stays inside the slot table; 0 passes.
    for (size_t record = 0; record < kLocationRecords; ++record) {
        for (size_t copy = 1; copy < kLocationRecordSize; ++copy) {
            if (locationTable[record * kLocationRecordSize + copy] > kSlots)
                return kStatusBadRecord;
        }
    }
    return kStatusOk;
}

zccStatus zusPriorYearTransfer::ReadNameList() {
    ::Bytes contents;
    if (const zccStatus status = ReadProgramFile(kNameListFileName, contents))
        return status == kStatusFileNotFound || status == kStatusPathNotFound || status == kStatusOpenFailed
                   ? kStatusSideFileMissing
                   : status;
    struct Line {
        std::string name;
        uint8_t form;
    };
    std::vector<Line> lines;
    // A last line of fewer than 10 bytes is left out.
    for (size_t at = 0; at + kNameLineSize <= contents.size(); at += kNameLineSize) {
        Line line{CountedName(contents.data() + at), contents[at + kCountedNameSize]};
        // The list keeps 40 places; every line after the 39th goes to the last of them.
        if (lines.size() < kNameListPlaces)
            lines.push_back(std::move(line));
        else
            lines.back() = std::move(line);
    }

    struct DropLine {
        uint8_t form;
        uint16_t line;
    };
    // The text line of each form whose "X" takes a copy out of the run, outside test mode only.
    constexpr DropLine kDropLines[] = {{priorform::kSchedC, 245},
                                       {priorform::kSchedF, 698},
                                       {priorform::kForm78, 3147},
                                       {priorform::kForm79, 3155},
                                       {priorform::kForm57, 2323}};
    copyCounts.clear();
    for (uint8_t form = 1; form <= kPriorYearForms; ++form) {
        const auto drop = std::find_if(std::begin(kDropLines), std::end(kDropLines),
                                       [form](const DropLine& d) { return d.form == form; });
        for (uint8_t copy = 1; copy <= kCopiesPerForm; ++copy) {
            if (testMode == 0 && drop != std::end(kDropLines) && IsPresent(form, copy) &&
                LineText(copy, drop->line) == "X")
                SetPresent(form, copy, false);
        }
        // Counted after the drops: of three copies with one marked, 2 remain and the form gets an
        // entry; with two marked it gets none.
        const uint8_t count = CountPresentCopies(form);
        if (count < 2)
            continue;
        // When several lines carry the same form number, the first one names the form.
        const auto named = std::find_if(lines.begin(), lines.end(), [form](const Line& l) { return l.form == form; });
        if (named == lines.end())
            continue;
        std::vector<std::string> names{named->name};
        if (named->name == "F2106") {
            names.emplace_back("F2106ADJ");
            names.emplace_back("FAUTO2W");
        }
        for (std::string& name : names) {
            if (copyCounts.size() == kCopyCountEntries)
                return kStatusBadRecord;
            copyCounts.push_back({std::move(name), count});
        }
    }
    return kStatusOk;
}

zccStatus zusPriorYearTransfer::BuildActivityBlocks() {
    std::fill(activityBlocks.begin(), activityBlocks.end(), 0);
    bool last = false;
    for (uint8_t copy = 1; copy <= 4 && !last; ++copy) {
        // Amount takes no copy number and reads the current line tables, so the copy must be
        // selected before its amounts are read; LineText is given the copy itself.
        SelectFormCopy(priorform::kActivities, copy);
        for (uint16_t j = 0; j < kActivityAmounts; ++j) {
            const std::string code = LineText(copy, static_cast<uint16_t>(2181 + j));
            if (code.empty()) {
                // An empty code ends the search after this copy; the copy's remaining lines are
                // still looked at.
                last = true;
                continue;
            }
            std::string sub = LineText(copy, static_cast<uint16_t>(2191 + j));
            if (sub.size() > 2)
                sub.erase(2, 2);
            // A leading "D" or "7" picks the column and the next character is the activity letter:
            // "7C" with sub code "11" goes to column 1 of a C block, with another sub code to
            // column 2.
            bool flag11 = false, flag7 = false, flag20 = false, flagD = false;
            char letter = code[0];
            if (code[0] == 'D') {
                (sub == "20" ? flag20 : flagD) = true;
                letter = code.size() > 1 ? code[1] : '\0';
            } else if (code[0] == '7') {
                (sub == "11" ? flag11 : flag7) = true;
                letter = code.size() > 1 ? code[1] : '\0';
            }
            long block = 0;
            switch (letter) {
            case 'C':
                block = 0;
                break;
            case 'F':
                block = 9;
                break;
            case 'R':
                block = 11;
                break;
            case 'E':
                block = 12;
                break;
            case 'P':
                block = 45;
                flag11 |= sub == "6";
                flag7 |= sub == "7a";
                flag20 |= sub == "7b";
                break;
            case 'S':
                block = 75;
                flag11 |= sub == "5";
                flag7 |= sub == "6a";
                flag20 |= sub == "6b";
                break;
            case 'T':
                block = 80;
                break;
            default:
                continue;
            }
            const int32_t number = Amount(static_cast<uint16_t>(7181 + j));
            // Activity numbers count from 1: "E" with number 3 gives 12 + 2 = block 14. Number 0
            // stays on the first block of the letter.
            if (number >= 1)
                block += number - 1;
            if (block >= static_cast<long>(kActivityBlocks))
                continue;
            const int column = flag11 ? 1 : flag7 ? 2 : flag20 ? 3 : flagD ? 4 : 0;
            const int32_t amount = Amount(static_cast<uint16_t>((testMode == 1 ? 7191 : 7241) + j));
            // Added, not assigned, because several lines can name the same activity and column.
            activityBlocks[static_cast<size_t>(block) * kActivityAmounts + column] += amount;
            // The K-1 worksheets take their copies in the order in which their activities first appear.
            const auto note = [&](auto& list, long first) {
                // The list holds numbers from 1, since 0 marks a free place: block 47 is noted as
                // partnership 3. A number already there keeps its first place.
                const auto relative = static_cast<uint8_t>(block - first + 1);
                if (std::find(list.begin(), list.end(), relative) != list.end())
                    return;
                const auto free = std::find(list.begin(), list.end(), uint8_t{0});
                if (free != list.end())
                    *free = relative;
            };
            if (block >= 45 && block <= 74)
                note(k1PartnershipCopies, 45);
            else if (block >= 75 && block <= 79)
                note(k1SCorpCopies, 75);
            else if (block >= 80)
                note(k1EstateCopies, 80);
        }
    }
    return kStatusOk;
}
