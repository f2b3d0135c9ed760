// The field records of PERXFER.TBL and the rule kinds by which a record's prior-year value is read and stored.
//
// A field record is 24 bytes: the source form (counted, up to 8 characters), the target field (the same; it may end
// in "-" and a row), the prior-year line (a word, low byte first), a parameter byte (Schedule E section, value kind
// 1 text, 2 whole amount times 100, 5 rounded real, or a code), the rule kind (0 to 75, 99 for every mode) and the
// mode flag.

#include "formdefs/zfdFormDef.h"
#include "returndata/zfsForm.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <algorithm>
#include <cmath>

using namespace usreturn;

namespace {

// Reads the field records of one source form from the transfer table and stores the prior-year
// value each one points to in a field of the target form. A record passes through fixed stages:
// its name and mode are tested, its rule kind may yield a text or an amount or change the shared
// tables, then the value kind and the row are chosen and the value, itemization or link is stored.
// The rules work on state that outlives the record, such as line amounts, selected form copies and
// counters, so the order of the records matters. The table must stand on the first field record
// when the walk begins.
constexpr uint8_t kKindEveryMode = 99;
constexpr uint8_t kKindRoundedReal = 11;
constexpr uint8_t kKindHundredfold = 12;
constexpr uint8_t kParameterText = 1;
constexpr uint8_t kParameterHundredfold = 2;
constexpr uint8_t kParameterRoundedReal = 5;
// A single blank is how a rule says that nothing is to be stored. It counts as a rule text, so the
// line's own value is not read, and later no value is made from it. An empty rule text instead
// lets the line's own value through.
constexpr const char* kBlank = " ";
constexpr const char* kMark = "X";

constexpr size_t kRecordTarget = 9;
constexpr size_t kRecordLine = 18;
constexpr size_t kRecordParameter = 20;
constexpr size_t kRecordKind = 21;
constexpr size_t kRecordMode = 22;

// The first byte is the length, cut to what the name area can hold, so a wrong count cannot read
// past it. Trailing blanks go; for a name of blanks only, the search gives npos, npos + 1 is 0,
// and the result is empty.
std::string Counted(const uint8_t* counted) {
    std::string name(reinterpret_cast<const char*>(counted + 1), std::min<size_t>(counted[0], kCountedNameSize - 1));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// Chooses the table a value comes from: the line texts, lineAmounts or lineReals.
enum class ValueKind { Text, Whole, Real };

} // namespace

// Every return is kStatusOk: a value that cannot be stored is counted in storeFailures and the
// walk goes on. The record that ends the group has been read already, so the caller must step back
// by one record to see it again. currentCopy is changed only by a Schedule E copy record. A column
// of 0 leaves the row to the name or to the run of equal names.
zccStatus zusPriorYearTransfer::ApplyTransferRecords(const std::string& sourceName, zfsForm& target, uint16_t& endFlag,
                                                     uint8_t& currentCopy, zccFile& table, uint8_t* record,
                                                     uint8_t column, uint8_t section) {
    std::string previousTarget;
    uint16_t sameTarget = 1;
    zfsForm* pendingLink = nullptr;
    const bool scheduleE = sourceName == "FSCHE1";
    // Columns above 3 go to a second set of fields whose names carry an A, and their row starts
    // again at 1: column 5 is row 2 of the second set.
    const bool secondColumns = sourceName == "F99MPRO" && column > 3;

    for (;;) {
        const size_t count = table.Read(std::span<uint8_t>(record, kTableRecordSize));
        // A short read ends the table; its bytes name no form.
        if (count < kTableRecordSize) {
            endFlag = 1;
            return kStatusOk;
        }
        if (Counted(record) != sourceName)
            return kStatusOk;
        std::string name = Counted(record + kRecordTarget);
        uint16_t line = static_cast<uint16_t>(record[kRecordLine] | record[kRecordLine + 1] << 8);
        const uint8_t parameter = record[kRecordParameter];
        const uint8_t kind = record[kRecordKind];
        const uint8_t mode = record[kRecordMode];

        bool applies = true;
        if (scheduleE) {
            // A copy record stores no value. It hands the new copy to the caller and ends this
            // call, with the table standing on the record after it.
            if (parameter != 0 && name == kCopyRecordName) {
                currentCopy = parameter;
                return kStatusOk;
            }
            // Section 0 takes only the leading records whose target begins with 0; the first one
            // without it ends the pass. The 0 is a marker and is cut off before the field is
            // looked up.
            if (section == 0 && (name.empty() || name[0] != '0'))
                return kStatusOk;
            if (!name.empty() && name[0] == '0')
                name.erase(0, 1);
            // Parameter 0 holds for every section. The result is only noted here and tested after
            // the rule has run.
            applies = parameter == section || parameter == 0;
        }
        uint8_t rowColumn = column;
        if (secondColumns) {
            name = name == "OWNX" ? "OWAX" : name + "A";
            rowColumn = static_cast<uint8_t>(column - 3);
        }

        // Test mode 0 takes every record, test mode 1 only those with mode flag 0, and kind 99
        // passes in any mode.
        if (!(testMode == 0 || (testMode == 1 && mode == 0) || kind == kKindEveryMode))
            continue;
        // Such a record still goes through all checks and may build an itemization or set a link,
        // but its plain value is not written.
        const bool descriptionOnly = testMode == 0 && mode == 0;
        // Counts consecutive records with the same target, compared as written in the table,
        // before a rule adds a suffix and before the row is cut off. The count serves as the row
        // when neither the name nor the column gives one.
        if (name != previousTarget) {
            previousTarget = name;
            sameTarget = 1;
        } else {
            ++sameTarget;
        }

        std::string ruleText;
        int32_t ruleAmount = 0;
        const auto text = [&](uint16_t l, uint8_t copy) { return LineText(copy, l); };
        // Reads line and currentCopy at the time of the call, so a rule that redirects line also
        // changes what is read further down.
        const auto lineText = [&]() { return LineText(currentCopy, line); };
        const auto markWhen = [&](bool condition) { ruleText = condition ? kMark : kBlank; };
        // A line beyond the table takes the write into a number that nothing reads.
        int32_t beyond = 0;
        const auto amount = [&](uint16_t l) -> int32_t& { return l <= kAmountLines ? lineAmounts[l] : beyond; };
        // Any column other than 1 and 2 takes the last suffix, column 0 included.
        const auto suffix = [&](const char* first, const char* second, const char* other) {
            name += column == 1 ? first : column == 2 ? second : other;
        };
        switch (kind) {
        case 1:
        case 3:
        case 4:
            // The kind is itself the wanted code: kind 3 marks the field when the line holds 3.
            // Otherwise the rule text stays empty and the line's own value is used.
            if (Amount(line) == kind)
                ruleText = kMark;
            break;
        case 2:
        case 5:
            if (Amount(1386) == kind)
                ruleText = kMark;
            break;
        case 6:
            amount(6518) += Amount(6519);
            // A flag from 1 to 254 would make the store step build an itemization instead of
            // writing the amount. Clearing it lets the sum be written.
            lineFlags[6518] = 0;
            break;
        case 7:
            if (Amount(6554) || Amount(6555) || Amount(6556)) {
                if (line == 1426)
                    ruleText = "Other Taxes";
                else
                    amount(6553) += Amount(6554) + Amount(6555) + Amount(6556);
            }
            break;
        case 8:
            if (Amount(6065))
                ruleText = "Repayment of amount under claim of right";
            break;
        case 9:
            if (column != 1)
                ruleText = kBlank;
            break;
        case 10:
            suffix("A", "B", "C");
            break;
        case 13:
            markWhen(lineText() == "S");
            break;
        case 14:
        case 44:
            markWhen(lineText() == "N");
            break;
        case 15:
            // The bound keeps line + 1 inside the amount table. With 40 in the line and 2 in the
            // next, the line becomes 42.
            if (line < kAmountLines)
                amount(line) += Amount(static_cast<uint16_t>(line + 1));
            break;
        case 16:
            markWhen(lineText() == "93");
            break;
        case 17:
            markWhen(lineText() == "94");
            break;
        case 18:
            if (Amount(6063))
                ruleText = "Federal estate tax in respect of decedent";
            break;
        case 19:
            if (Amount(6066))
                ruleText = "Unrecovered investment in a pension";
            break;
        case 20:
            if (Amount(6596))
                ruleText = "Investment publications";
            break;
        case 21:
            if (sourceName == "F2210" && text(792, 1) == kMark)
                ruleText = kBlank;
            else if (sourceName == "F2210F" && text(792, 1).empty())
                ruleText = kBlank;
            break;
        case 22:
            amount(line) = Amount(583) + Amount(6513);
            break;
        case 23:
            amount(line) = Amount(2666) + Amount(2667);
            break;
        case 24:
            markWhen(Amount(2667) != 0);
            break;
        case 25:
        case 59: {
            const std::string value = lineText();
            // One code line feeds three kinds of field: SCBX is marked for 1F or 2F, SCAX for AA,
            // and any other field takes the code itself if it is one of the six listed.
            if (name == "SCBX")
                markWhen(value == "1F" || value == "2F");
            else if (name == "SCAX")
                markWhen(value == "AA");
            else if (value == "1A" || value == "1B" || value == "1C" || value == "2A" || value == "2B" || value == "2C")
                ruleText = value;
            else
                ruleText = kBlank;
            break;
        }
        case 26:
            amount(2875) += Amount(2876);
            break;
        case 27:
            amount(2877) += Amount(2889);
            break;
        case 28:
            amount(2905) += Amount(2906);
            break;
        case 29:
            amount(2868) += Amount(2869);
            break;
        case 30:
            markWhen(Amount(2869) != 0);
            break;
        case 31: {
            std::string value = lineText();
            const size_t slash = value.find('/', 1);
            if (slash != std::string::npos && slash > 0) {
                // Removes the slash and the two characters after it, so 06/15/2004 becomes
                // 06/2004. Without a slash after the first character the rule text stays empty and
                // the line is taken as it is.
                value.erase(slash, 3);
                ruleText = value;
            }
            break;
        }
        case 32:
            if (Amount(line) == 2 || Amount(line) == 5)
                ruleText = kMark;
            break;
        case 33: {
            zccString value(lineText());
            ExpandMonthYear(value);
            ruleText = std::string(value.View());
            break;
        }
        case 34:
            // The result goes to the scratch line and line itself is not redirected, so it is
            // stored by a record that names the scratch line. With 100 - 250 + 20 + 30 = -100 the
            // result is 0.
            amount(kScratchAmount) = std::max(0, Amount(595) - Amount(598) + Amount(596) + Amount(597));
            break;
        case 35:
            amount(kScratchAmount) = std::max(0, Amount(1142) - Amount(370));
            break;
        case 36:
            amount(kScratchAmount) = 0;
            amount(kScratchSecondAmount) = 0;
            // Adds up five copies of the form by selecting each in turn. Copy 5 remains the last
            // one selected when the rule ends.
            for (uint8_t copy = 1; copy <= 5; ++copy) {
                SelectFormCopy(26, copy);
                amount(kScratchAmount) += Amount(4532);
                amount(kScratchSecondAmount) += Amount(4578);
            }
            break;
        case 37:
            amount(kScratchAmount) = std::max(0, Amount(3982) - Amount(3989));
            break;
        case 38: {
            // The search starts at the second character, so a leading A does not count. Nothing is
            // stored by this step; it sets the copies that later reads use.
            const uint8_t copy = name.find('A', 1) != std::string::npos ? 1 : 2;
            SelectFormCopy(priorform::kForm8606, copy);
            SelectFormCopy(priorform::kForm5329, copy);
            break;
        }
        case 39: {
            size_t found = name.find('A');
            if (found == std::string::npos)
                found = name.find('B');
            if (found == std::string::npos)
                found = name.find('T');
            const std::string who = text(718, 1);
            const bool first = found != std::string::npos && found > 0 ? who == "T" : who == "S";
            SelectFormCopy(priorform::kTaxpayerSpouse2, first ? 1 : 2);
            break;
        }
        case 40: {
            size_t block = 0;
            if (sourceName == "FSCHF")
                block = 9;
            else if (sourceName == "FSCHE1")
                block = 12;
            else if (sourceName == "FK1PW")
                block = 45;
            else if (sourceName == "FK1SW")
                block = 75;
            else if (sourceName == "FK1EW")
                block = 80;
            // Each source form has its own run of blocks, and the property or copy number counts
            // from 1 within it: FK1SW copy 3 is block 75 + 2 = 77, property 4 of FSCHE1 is block
            // 12 + 3 = 15. A number of 0 stays on the first block.
            if (sourceName == "FSCHE1")
                block += propertyNumber > 0 ? propertyNumber - 1u : 0u;
            else if (currentCopy != 0)
                block += currentCopy - 1u;
            if (block < kActivityBlocks) {
                // The amounts are copied with their sign turned, and a block number outside the
                // table leaves the scratch lines as they were.
                for (size_t k = 0; k < kActivityAmounts; ++k)
                    lineAmounts[kScratchActivityFirst + k] = -activityBlocks[block * kActivityAmounts + k];
            }
            break;
        }
        case 41:
            markWhen(!lineText().empty());
            break;
        case 42:
            SelectFormCopy(priorform::kForm8606, name.find('T') != std::string::npos ? 1 : 2);
            break;
        case 43:
            if (text(1788, 1).empty())
                ruleText = kBlank;
            break;
        case 45:
            markWhen(lineText() == "J");
            break;
        case 46:
            amount(kScratchAmount) = -Amount(line);
            // Redirecting line makes the store step take the negated copy, while the prior-year
            // amount keeps its sign for other records.
            line = kScratchAmount;
            break;
        case 47:
            suffix("1", "2", "3");
            break;
        case 49:
            // Only counts; the totals are kept per form for the whole walk.
            if (!text(line, 1).empty())
                ++salesCounters[sourceName == "F47972" ? 0 : 1];
            break;
        case 50:
            // Marks an empty line, the reverse of kind 41, and only for a copy that is present.
            // The size test comes first so that the copy number is a valid index.
            if (currentCopy < formPresence.size() && formPresence[currentCopy])
                markWhen(lineText().empty());
            else
                ruleText = kBlank;
            break;
        case 51: {
            const std::string value = lineText();
            if (value.empty()) {
                ruleText = kBlank;
                break;
            }
            int64_t number = 0;
            for (const char c : value) {
                // Collects the digits and skips other characters, so 12-345 gives 12345. A digit
                // is added only while the number is below 214748364, so the largest result is
                // 2147483639 and the cast below cannot overflow.
                if (c >= '0' && c <= '9' && number < INT32_MAX / 10)
                    number = number * 10 + (c - '0');
            }
            ruleAmount = static_cast<int32_t>(number);
            break;
        }
        case 56:
            ruleAmount = Amount(947) + Amount(948);
            break;
        case 57:
            if (text(line, 1) == kMark)
                ruleText = kBlank;
            break;
        case 58:
            ruleAmount = Amount(line) + Amount(static_cast<uint16_t>(line + 2));
            break;
        case 60: {
            suffix("1", "2", "3");
            const std::string wanted = std::to_string(parameter);
            bool equal = false;
            // Looks through seven lines, from the record's line to six beyond it, for the
            // parameter written as a number. The rule text is set either way, so the parameter is
            // not also taken as a value kind.
            for (uint16_t k = 0; k <= 6 && !equal; ++k)
                equal = LineText(currentCopy, static_cast<uint16_t>(line + k)) == wanted;
            markWhen(equal);
            break;
        }
        case 61:
            markWhen(lineText() == "D");
            break;
        case 62:
            markWhen(lineText() == "7");
            break;
        case 63:
            if (scheduleE) {
                amount(kScratchAmount) = propertyCopy;
                name += std::to_string(column);
            } else {
                amount(kScratchAmount) = currentCopy;
            }
            break;
        case 71:
        case 72: {
            // Copy 1 or copy 2 is read by the kind, whatever the current copy is.
            const std::string value = text(line, kind == 71 ? 1 : 2);
            ruleText = value.empty() ? std::string(kBlank) : value;
            break;
        }
        case 75: {
            const std::string value = text(line, 1);
            if (value.empty()) {
                ruleText = kBlank;
                break;
            }
            const long number = std::strtol(value.c_str(), nullptr, 10);
            // Zero entries are empty slots and never match. With copies 3 and 7, a line holding 7
            // is found at index 1 and gives the amount 2.
            const auto found = std::find_if(installmentCopies.begin(), installmentCopies.end(),
                                            [&](uint8_t copy) { return copy != 0 && copy == number; });
            if (found != installmentCopies.end()) {
                const auto position = static_cast<size_t>(found - installmentCopies.begin());
                ruleAmount = static_cast<int32_t>(position + 1);
                // The form is the one noted by the walk when it filled F6252 for that copy. It is
                // null if that has not happened, and then no link is set.
                pendingLink = installmentForms[position];
            } else {
                ruleAmount = 5;
            }
            break;
        }
        default:
            break;
        }

        bool hasValue = !ruleText.empty() || ruleAmount != 0;
        uint16_t nameRow = 0;
        bool hasNameRow = false;
        // Cuts the row off after the rules have finished with the name: ABC-3 becomes field ABC,
        // row 3. A dash in first place is part of the name.
        if (const size_t dash = name.find('-', 1); dash != std::string::npos) {
            nameRow = static_cast<uint16_t>(std::strtol(name.c_str() + dash + 1, nullptr, 10));
            hasNameRow = true;
            name.erase(dash);
        }
        // Tested only now, so a record of another section has already made its changes to amounts,
        // copies and counters.
        if (!applies)
            continue;
        zccStatus status = kStatusOk;
        const uint16_t field = target.FindFieldByName(status, zccNameKey(std::string_view(name)));
        const uint8_t type = status == kStatusOk ? target.GetFieldType(status, field) : 0;
        // A field that the target form does not have is passed over without being counted as a
        // failure.
        if (status != kStatusOk)
            continue;

        ValueKind valueKind = ValueKind::Whole;
        // The order decides: a rule text wins over all else, and the hundredfold kinds come before
        // the real ones, so an amount field with kind 12 is read from the whole amounts.
        if ((type >= 1 && type <= 9) || type == kTypePhoneNumber || parameter == kParameterText || !ruleText.empty())
            valueKind = ValueKind::Text;
        else if (kind == kKindHundredfold || parameter == kParameterHundredfold || type == kTypeLink)
            valueKind = ValueKind::Whole;
        else if (type == kTypeAmount || (type >= kTypeDecimal1 && type <= kTypeDecimal8) || kind == kKindRoundedReal ||
                 parameter == kParameterRoundedReal)
            valueKind = ValueKind::Real;

        std::string priorText;
        if (valueKind == ValueKind::Text) {
            if (ruleText.empty()) {
                priorText = lineText();
                hasValue = hasValue || !priorText.empty();
            }
        } else if (valueKind == ValueKind::Whole) {
            if (line > kAmountLines)
                line = kScratchHighLine;
            hasValue = hasValue || Amount(line) != 0;
            if (kind == kKindHundredfold || parameter == kParameterHundredfold) {
                // The product goes to a scratch line so that the prior-year amount is not
                // multiplied again by another record. 1250 becomes 125000, and the flag goes along
                // so that an itemization is still recognised.
                lineAmounts[kScratchHundredfold] = Amount(line) * 100;
                lineFlags[kScratchHundredfold] = lineFlags[line];
                line = kScratchHundredfold;
            }
        } else {
            if (line > kRealLines)
                line = kScratchHighReal;
            const double real = lineReals[line];
            hasValue = hasValue || real > 0.00001 || real < -0.00001;
            // The field takes its decimals as a whole number: an amount has 2, so 12.5 is stored
            // as 1250; a decimal type has as many as its distance from kTypeWholeAmount.
            const int decimals = type == kTypeAmount ? 2 : type > kTypeWholeAmount ? type - kTypeWholeAmount : 0;
            if (decimals > 0) {
                double scaled = real;
                for (int d = 0; d < decimals; ++d)
                    scaled *= 10;
                lineReals[kScratchReal] = scaled;
                realFlags[kScratchReal] = realFlags[line];
                line = kScratchReal;
            } else if (kind == kKindRoundedReal || parameter == kParameterRoundedReal) {
                // Rounds 12.5 to 13 and moves the value to the whole amounts, so valueKind and
                // line must change with it. Fields with decimals do not come here, even with a
                // rounding kind.
                lineAmounts[kScratchAmount] = static_cast<int32_t>(std::trunc(real + 0.5));
                lineFlags[kScratchAmount] = realFlags[line];
                valueKind = ValueKind::Whole;
                line = kScratchAmount;
            }
        }
        if (!hasValue)
            continue;

        // From here on each way out of the record must unlock the cells again.
        if (target.LockCells() != kStatusOk) {
            ++storeFailures;
            continue;
        }
        uint16_t rows = 0;
        {
            // The definition is locked only while the row count is read, and released before
            // anything is stored.
            const zfsDefinitionLock lock(status, target);
            rows = status == kStatusOk ? target.GetDefinition()->GetRowCountOfField(field) : 0;
        }
        // Each of the three possible row sources must fit, not only the one used: with 3 rows, a
        // fourth record in a run of equal names is counted as a failure.
        if ((rows == 0 && hasNameRow) || (rows > 0 && (nameRow > rows || rowColumn > rows || sameTarget > rows))) {
            // A value beyond the rows of its line cannot be kept.
            ++storeFailures;
            target.UnlockCells();
            continue;
        }

        zfsValuePtr value;
        uint8_t list = 0;
        if (valueKind == ValueKind::Text) {
            if (ruleText != kBlank) {
                value = MakeValueFromText(status, type, ruleText.empty() ? priorText : ruleText);
                if (status != kStatusOk) {
                    ++storeFailures;
                    value.reset();
                }
            }
        } else if (valueKind == ValueKind::Whole) {
            // A flag from 1 to 254 is the number of an itemization list, which takes the place of
            // the amount, even one set by a rule. With 0 or 255 the amount itself is stored.
            if (lineFlags[line] >= 1 && lineFlags[line] <= 254)
                list = lineFlags[line];
            else
                value = MakeValue(type, ruleAmount ? ruleAmount : Amount(line));
        } else {
            if (realFlags[line] >= 1 && realFlags[line] <= 254)
                list = realFlags[line];
            else
                value = MakeValue(type, ruleAmount ? ruleAmount : static_cast<int32_t>(std::trunc(lineReals[line])));
        }
        // Blank rule texts and texts that could not be converted end here.
        if (!value && !list) {
            target.UnlockCells();
            continue;
        }
        // A row in the name goes before the column, and the column before the count of equal
        // names. With 4 rows, no row in the name and column 0, the second record of a run goes to
        // row 2.
        const uint16_t row = rows <= 1 ? 0 : hasNameRow ? nameRow : rowColumn ? rowColumn : sameTarget;
        if (list) {
            if (BuildItemization(target, field, row, list, type, !descriptionOnly) != kStatusOk)
                ++storeFailures;
        } else if (!descriptionOnly && type != kTypeLink) {
            // Link fields are left out because they are set through pendingLink below.
            if (target.SetFieldValue(field, row, std::move(value), {.cellFlags = valueOrigin}) != kStatusOk)
                ++storeFailures;
        }
        if (pendingLink) {
            if (target.ResetLinkField(field, row, pendingLink) != kStatusOk)
                ++storeFailures;
            pendingLink = nullptr;
        }
        target.UnlockCells();
    }
}
