// The prior-year forms that do not fit the records of the table: Schedule B's payers, Schedule E's properties,
// Form 4797's sales, the disposition worksheets, and the state return's activity amounts. Outside test mode only
// descriptions, names and codes come over.

#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <algorithm>

using namespace usreturn;

namespace {

// Fills the current year's forms from prior-year lines that need regrouping: payers are split over
// two forms, properties are packed three to a Schedule E copy, sales are spread over rows and
// sheets, and activity amounts go to the form of their activity. TransferRentalProperties records
// which property went to which copy and column, and both BuildDispositionWorksheets and
// SetStateActivityAmounts look properties up there, so it must run before them.
// SetStateActivityAmounts also needs the blocks and K-1 lists of BuildActivityBlocks. The sales
// counters are members too, so row numbers run on from one call to the next.
constexpr int64_t kCentsPerUnit = 100;
constexpr size_t kRecordSection = 20;
constexpr uint8_t kSectionWhole = 3;
constexpr uint8_t kSectionShare = 4; // a property not fully owned
constexpr uint8_t kSectionPassed = 99;

std::string Counted(const uint8_t* counted) {
    std::string name(reinterpret_cast<const char*>(counted + 1), std::min<size_t>(counted[0], kCountedNameSize - 1));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// The position (from 1) of a copy number in a list, 0 when it is not there.
template <typename List>
uint16_t PositionIn(const List& list, uint8_t number) {
    // The lists use 0 for an unused place, so a search for number 0 would hit the first free one;
    // the test on number makes it "not there" instead.
    const auto found = std::find(list.begin(), list.end(), number);
    return number != 0 && found != list.end() ? static_cast<uint16_t>(found - list.begin() + 1) : 0;
}

// Locks a form's cells for the stores of one item.
class CellLock {
public:
    // Stores go ahead even when the lock is refused; m_locked only makes sure that the destructor
    // undoes a lock that was really taken. Copying is ruled out because two objects would unlock
    // the same form twice.
    explicit CellLock(zfsForm& form) : m_form(form), m_locked(form.LockCells() == kStatusOk) {}
    ~CellLock() {
        if (m_locked)
            m_form.UnlockCells();
    }
    CellLock(const CellLock&) = delete;
    CellLock& operator=(const CellLock&) = delete;

private:
    zfsForm& m_form;
    bool m_locked;
};

} // namespace

zccStatus zusPriorYearTransfer::TransferInterestAndDividends(zfsFormSet& set) {
    bool payerS = false;
    // Round 1 fills FSCHB with the payers whose code is not "S" and notes whether an "S" was seen.
    // Only then does round 2 go through the same lines again for FINTINC, so that form is not made
    // for a return without such payers.
    for (int round = 1; round <= 2 && (round == 1 || payerS); ++round) {
        zccStatus status = kStatusOk;
        zfsForm* form = FindOrCreate(set, round == 1 ? "FSCHB" : "FINTINC", 0, status);
        if (!form)
            return status;
        uint16_t row = 0;
        // The row advances only for a payer stored in this round, so each form's rows stay without
        // gaps: codes "S", "T", "S" give one row on FSCHB and two on FINTINC.
        const auto payer = [&](uint16_t descriptionLine, uint16_t codeLine, uint16_t amountLine) {
            const std::string description = LineText(1, descriptionLine);
            if (description.empty())
                return;
            const std::string code = LineText(1, codeLine);
            payerS |= code == "S";
            const CellLock lock(*form);
            if (round == 2 && code == "S") {
                ++row;
                StoreText(*form, "NAM", row, description);
                if (testMode)
                    StoreAmountOrItemization(*form, "AMT1", row, amountLine, kCentsPerUnit);
            } else if (round == 1 && code != "S") {
                ++row;
                StoreText(*form, "L1DSC", row, description);
                // "T" is stored as "E", "O" and an empty code store no type, and other codes go
                // over as they are.
                const std::string type = code == "T" ? "E" : code == "O" ? "" : code;
                if (!type.empty())
                    StoreText(*form, "L1TYP", row, type);
                if (testMode)
                    StoreAmountOrItemization(*form, "L1AMT", row, amountLine, kCentsPerUnit);
            }
        };
        // Two groups of lines feed the same row count. The 13 payers here have descriptions, codes
        // and amounts in three separate runs; the 20 that follow have description and code side by
        // side, so their text lines advance by two while the amounts advance by one.
        for (uint16_t k = 0; k <= 12; ++k)
            payer(static_cast<uint16_t>(94 + k), static_cast<uint16_t>(130 + k), static_cast<uint16_t>(610 + k));
        for (uint16_t k = 0; k <= 19; ++k)
            payer(static_cast<uint16_t>(1468 + 2 * k), static_cast<uint16_t>(1469 + 2 * k),
                  static_cast<uint16_t>(4691 + k));
    }

    zccStatus status = kStatusOk;
    zfsForm* form = FindOrCreate(set, "FSCHB", 0, status);
    if (!form)
        return status;
    uint16_t row = 0;
    // The total includes the gain and the untaxed part, which are stored beside it only when not
    // 0. The numbers are 64 bits wide, so the sum and the multiplication by 100 cannot overflow
    // from 32-bit amounts.
    const auto dividend = [&](uint16_t descriptionLine, int64_t total, int64_t gain, int64_t untaxed) {
        const std::string description = LineText(1, descriptionLine);
        if (description.empty())
            return;
        const CellLock lock(*form);
        StoreText(*form, "L5DSC", ++row, description);
        if (!testMode)
            return;
        StoreNumber(*form, "L5AMT", row, total * kCentsPerUnit);
        if (gain)
            StoreNumber(*form, "L5CG", row, gain * kCentsPerUnit);
        if (untaxed)
            StoreNumber(*form, "L5ND", row, untaxed * kCentsPerUnit);
    };
    // These lines have one amount and a code for its kind: "C" makes the whole amount gain, "N"
    // makes it untaxed, and otherwise only the total is stored.
    for (uint16_t k = 0; k <= 12; ++k) {
        const int64_t total = Amount(static_cast<uint16_t>(626 + k));
        const std::string code = LineText(1, static_cast<uint16_t>(936 + k));
        dividend(static_cast<uint16_t>(1081 + k), total, code == "C" ? total : 0, code == "N" ? total : 0);
    }
    // Here the three parts have lines of their own and the total is their sum: 100, 20 and 5 give
    // 125, stored as 12500 with a gain of 2000 and an untaxed part of 500.
    for (uint16_t k = 0; k <= 24; ++k) {
        const int64_t amount = Amount(static_cast<uint16_t>(4601 + k));
        const int64_t gain = Amount(static_cast<uint16_t>(4626 + k));
        const int64_t untaxed = Amount(static_cast<uint16_t>(4651 + k));
        dividend(static_cast<uint16_t>(3219 + 2 * k), amount + gain + untaxed, gain, untaxed);
    }
    return kStatusOk;
}

void zusPriorYearTransfer::TransferRentalProperties(uint8_t* record, uint32_t& groupPosition, zccFile& table,
                                                    zfsFormSet& set) {
    propertyList.fill(0);
    propertyColumns = {};
    size_t used = 0;
    // A property counts when one of its three amounts is not 0 or its text is not empty. Outside
    // test mode an "X" in its drop line leaves it out. The two loops offer 3 + 10 candidates,
    // exactly the 13 places of propertyList, so the index cannot run over.
    const auto candidate = [&](bool has, uint16_t dropLine, uint8_t number) {
        if (!has || (testMode == 0 && LineText(1, dropLine) == "X"))
            return;
        propertyList[used++] = number;
    };
    for (uint16_t t = 0; t <= 2; ++t)
        candidate(Amount(static_cast<uint16_t>(60 + 25 * t)) || Amount(static_cast<uint16_t>(61 + 25 * t)) ||
                      Amount(static_cast<uint16_t>(83 + 25 * t)) ||
                      !LineText(1, static_cast<uint16_t>(535 + t)).empty(),
                  static_cast<uint16_t>(1305 + t), static_cast<uint8_t>(t + 1));
    for (uint16_t t = 0; t <= 9; ++t)
        candidate(Amount(static_cast<uint16_t>(3286 + 25 * t)) || Amount(static_cast<uint16_t>(3287 + 25 * t)) ||
                      Amount(static_cast<uint16_t>(3307 + 25 * t)) ||
                      !LineText(1, static_cast<uint16_t>((t >= 6 ? 2483 : 2453) + t)).empty(),
                  static_cast<uint16_t>(1791 + t), static_cast<uint8_t>(t + 4));

    // The buffer holds the form record; the records of Schedule E follow it.
    bool ended = false;
    // Once a read falls short, the buffer is cleared and no further read is tried. The cleared
    // record has an empty name, so the loops that wait for a name other than "FSCHE1" come to an
    // end.
    const auto readRecord = [&]() {
        if (!ended && table.Read(std::span<uint8_t>(record, kTableRecordSize)) == kTableRecordSize)
            return true;
        ended = true;
        std::fill(record, record + kTableRecordSize, 0);
        return false;
    };
    readRecord();
    uint16_t formCopy = 0;
    zfsForm* ownedShare = nullptr;
    for (size_t index = 0; index < used && !ended; ++index) {
        const uint8_t p = propertyList[index];
        propertyNumber = p;
        // Up to the copy record of this property; the records on the way end nothing.
        while (Counted(record) == "FSCHE1" && record[kRecordSection] < p && readRecord()) {
            // Only a copy record keeps its section byte, which is compared with the property
            // number. In other records the byte is set to 0, below any property number, so the
            // search goes on past them.
            if (Counted(record + kCountedNameSize) != kCopyRecordName)
                record[kRecordSection] = 0;
        }
        // The place in propertyList, not the property number, decides the column. With properties
        // 1, 4, 5 and 9 in use, 9 is the fourth and goes to column 1 of a second copy.
        const uint8_t column = static_cast<uint8_t>(index % 3 + 1);
        if (column == 1) {
            zccStatus status = kStatusOk;
            zfsForm* made = zfsForm::Create(status, set, "FSCHE1");
            if (!made)
                return;
            formCopy = made->GetCopyNumber();
            // The FEOWN child belongs to one copy of FSCHE1 and is shared by its up to three
            // properties, so a new copy must start without one.
            ownedShare = nullptr;
        }
        // The state return finds a property's copy and column through this.
        if (formCopy >= 1 && formCopy <= propertyColumns.size())
            propertyColumns[formCopy - 1][column - 1] = p;
        uint8_t currentCopy = 1;
        zfsForm* form = set.FindForm("FSCHE1", formCopy);
        if (!form)
            return;
        propertyCopy = propertyNumber;
        uint16_t endFlag = 0;
        ApplyTransferRecords("FSCHE1", *form, endFlag, currentCopy, table, record, column, 0);
        if (endFlag) {
            ended = true;
            break;
        }
        // Moves the table back by one record, so that the next read gives the last one again.
        table.Seek(table.Tell() - kTableRecordSize);

        uint8_t section = kSectionWhole;
        zfsForm* sectionForm = form;
        if (p >= 4 && Real(static_cast<uint16_t>(262 + p)) < 100.0) {
            if (!ownedShare) {
                zccStatus status = kStatusOk;
                ownedShare = zfsForm::zfsFormChild(status, *form, "FEOWN");
                if (!ownedShare)
                    return;
            }
            section = kSectionShare;
            sectionForm = ownedShare;
        }
        ApplyTransferRecords("FSCHE1", *sectionForm, endFlag, currentCopy, table, record, column, section);
        if (endFlag)
            ended = true;
        if (Counted(record) != "FSCHE1")
            record[kRecordSection] = kSectionPassed;
    }
    // Passes the Schedule E records that no property used, also when there was no property at all.
    while (Counted(record) == "FSCHE1" && readRecord()) {
    }
    // The buffer holds one record that is no longer of Schedule E, so the position given back is
    // the start of that record and the caller can read it again. At the end of the table there is
    // none to give back.
    groupPosition = ended ? table.Tell() : table.Tell() - static_cast<uint32_t>(kTableRecordSize);
}

// Each call takes only the sales that belong to its source: part "3" for "F47972", the others for
// "F4797". Both kinds share the same ten groups of lines, so a full transfer needs a call for each
// name. A null target does nothing.
void zusPriorYearTransfer::TransferPropertySales(const std::string& source, zfsForm* target, zfsFormSet& set) {
    zfsForm* form = target;
    for (uint16_t k = 0; k <= 9 && form; ++k) {
        const std::string description = LineText(1, static_cast<uint16_t>(2021 + 5 * k));
        if (description.empty())
            continue;
        const std::string part = LineText(1, static_cast<uint16_t>(2022 + 5 * k));
        zccString acquired(LineText(1, static_cast<uint16_t>(2024 + 5 * k)));
        zccString sold(LineText(1, static_cast<uint16_t>(2025 + 5 * k)));
        ExpandMonthYear(acquired);
        ExpandMonthYear(sold);
        // Four amount lines per sale: for k = 2 this is 6609, with the price in 6610, the
        // depreciation in 6611 and the cost in 6612.
        const auto a = static_cast<uint16_t>(6601 + 4 * k);
        if (part != "3" && source == "F4797") {
            const uint16_t row = ++salesCounters[1];
            const CellLock lock(*form);
            StoreText(*form, "DESC", row, description);
            StoreText(*form, "DTACQ", row, acquired.View());
            StoreText(*form, "DTSLD", row, sold.View());
            StoreNumber(*form, "PRICE", row, Amount(static_cast<uint16_t>(a + 1)));
            StoreNumber(*form, "CORB", row, Amount(static_cast<uint16_t>(a + 3)));
            StoreNumber(*form, "DEPR", row, Amount(static_cast<uint16_t>(a + 2)));
        } else if (part == "3" && source == "F47972") {
            // A copy of F47972 has room for four sales. The fifth makes a new copy and becomes its
            // row 1; the later sales of this call stay on that copy because form now points to it.
            if (++salesCounters[0] > 4) {
                salesCounters[0] = 1;
                zccStatus status = kStatusOk;
                form = zfsForm::Create(status, set, "F47972");
                if (!form)
                    return;
            }
            const uint16_t row = salesCounters[0];
            // Taken after the possible change of copy, so that the lock is on the form that
            // receives the values.
            const CellLock lock(*form);
            // The first sale's description has a field of its own, so L21 runs one behind: sales 2
            // to 4 use its rows 1 to 3, while dates and amounts use rows 1 to 4.
            if (row == 1)
                StoreText(*form, "FORMDESC", 0, description);
            else
                StoreText(*form, "L21", static_cast<uint16_t>(row - 1), description);
            StoreText(*form, "L21DA", row, acquired.View());
            StoreText(*form, "L21DS", row, sold.View());
            StoreNumber(*form, "L22", row, Amount(static_cast<uint16_t>(a + 1)));
            StoreNumber(*form, "L23", row, Amount(static_cast<uint16_t>(a + 3)));
            StoreNumber(*form, "L24", row, Amount(static_cast<uint16_t>(a + 2)));
        }
    }
}

void zusPriorYearTransfer::BuildDispositionWorksheets(zfsFormSet& set) {
    struct Disposition {
        char kind;
        uint8_t number;
        std::string description, acquired, sold;
        uint16_t saleLine, costLine;
    };
    std::vector<Disposition> entries;
    for (uint16_t k = 0; k <= 9; ++k) {
        std::string description = LineText(1, static_cast<uint16_t>(1961 + 6 * k));
        if (description.empty())
            continue;
        const std::string kind = LineText(1, static_cast<uint16_t>(1964 + 6 * k));
        entries.push_back({kind.empty() ? '\0' : kind[0],
                           static_cast<uint8_t>(Amount(static_cast<uint16_t>(5671 + 4 * k)) & 0xFF),
                           std::move(description), LineText(1, static_cast<uint16_t>(1965 + 6 * k)),
                           LineText(1, static_cast<uint16_t>(1966 + 6 * k)), static_cast<uint16_t>(5672 + 4 * k),
                           static_cast<uint16_t>(5674 + 4 * k)});
    }
    // Brings the sales of one activity together, which the loop below relies on, as it compares an
    // entry only with the one before it. The stable sort keeps sales of the same activity in file
    // order.
    std::stable_sort(entries.begin(), entries.end(), [](const Disposition& a, const Disposition& b) {
        return static_cast<uint8_t>(a.kind) != static_cast<uint8_t>(b.kind)
                   ? static_cast<uint8_t>(a.kind) < static_cast<uint8_t>(b.kind)
                   : a.number < b.number;
    });
    zfsForm* sheet = nullptr;
    uint16_t row = 0;
    const Disposition* previous = nullptr;
    for (const Disposition& entry : entries) {
        const bool same = previous && previous->kind == entry.kind && previous->number == entry.number;
        previous = &entry;
        // A worksheet takes five sales; a sixth of the same activity starts another sheet at row
        // 1.
        if (same && sheet && row < 5) {
            ++row;
        } else {
            sheet = nullptr;
            row = 1;
            std::string parentName;
            std::string sheetName;
            uint16_t copy = 0;
            if (entry.kind == 'C') {
                parentName = "FSCHC";
                sheetName = "FDISPCW";
                copy = PositionIn(schedCCopies, entry.number);
            } else if (entry.kind == 'E') {
                const uint16_t p = PositionIn(propertyList, entry.number);
                parentName = "FSCHE1";
                constexpr const char* kSheets[] = {"FDISPE1W", "FDISPE2W", "FDISPE3W"};
                // Finds the column and copy that TransferRentalProperties gave the property: place
                // 5 in the list is column 2 of copy 2, so the sheet is FDISPE2W.
                sheetName = p ? kSheets[(p - 1) % 3] : "";
                copy = p ? static_cast<uint16_t>((p - 1) / 3 + 1) : 0;
            } else if (entry.kind == 'F') {
                parentName = "FSCHF";
                sheetName = "FDISPFW";
                copy = PositionIn(schedFCopies, entry.number);
            }
            // Copy 0 must not reach FindFormCopy, where it means the first copy: a sale whose
            // activity is not in the lists would land on a form of another activity. Such a sale
            // is passed over.
            zfsForm* parent =
                copy && !sheetName.empty() ? FindFormCopy(set, zccNameKey(zccTextView(parentName)), copy) : nullptr;
            if (!parent) {
                previous = nullptr;
                continue;
            }
            zccStatus status = kStatusOk;
            sheet = zfsForm::zfsFormChild(status, *parent, zccNameKey(zccTextView(sheetName)));
            if (!sheet) {
                previous = nullptr;
                continue;
            }
        }
        const CellLock lock(*sheet);
        StoreText(*sheet, "PROP", row, entry.description);
        StoreText(*sheet, "DSOL", row, entry.sold);
        StoreText(*sheet, "DACQ", row, entry.acquired);
        StoreAmountOrItemization(*sheet, "SALE", row, entry.saleLine, 1);
        StoreAmountOrItemization(*sheet, "COST", row, entry.costLine, 1);
        StoreText(*sheet, "TYPE", row, "G");
    }
}

void zusPriorYearTransfer::SetStateActivityAmounts() {
    const auto amounts = [&](size_t block) { return activityBlocks.data() + block * kActivityAmounts; };
    const auto counts = [&](size_t block) {
        const int32_t* a = amounts(block);
        if (block >= 80)
            return a[0] != 0 || a[5] != 0;
        return std::any_of(a, a + 9, [](int32_t v) { return v != 0; });
    };
    // A K-1 block not in its list takes the first unused copy.
    const auto positionOrFree = [](const auto& list, size_t number) {
        if (const uint16_t found = PositionIn(list, static_cast<uint8_t>(number)))
            return found;
        const auto free = std::find(list.begin(), list.end(), uint8_t{0});
        return free != list.end() ? static_cast<uint16_t>(free - list.begin() + 1) : uint16_t{0};
    };
    // Turns the block ranges of BuildActivityBlocks back into activity numbers: block 10 is
    // Schedule F number 2, block 14 is property 3. The form copy is then the place of that number
    // in its list, not the number itself.
    for (size_t block = 0; block < kActivityBlocks; ++block) {
        if (!counts(block))
            continue;
        if (block <= 8) {
            if (const uint16_t copy = PositionIn(schedCCopies, static_cast<uint8_t>(block + 1)))
                StoreActivityAmounts(0, 0, static_cast<uint8_t>(copy), block, "FSCHC");
        } else if (block <= 10) {
            if (const uint16_t copy = PositionIn(schedFCopies, static_cast<uint8_t>(block - 8)))
                StoreActivityAmounts(0, 0, static_cast<uint8_t>(copy), block, "FSCHF");
        } else if (block == 11) {
            StoreActivityAmounts(0, 0, 1, block, "F4835");
        } else if (block <= 44) {
            // The outer index is the form copy and the inner place the column. A property stands
            // in one column of one copy, so the search ends at the first hit.
            for (size_t g = 0; g < propertyColumns.size(); ++g) {
                const uint16_t column = PositionIn(propertyColumns[g], static_cast<uint8_t>(block - 11));
                if (column) {
                    StoreActivityAmounts(static_cast<uint8_t>(column), 0, static_cast<uint8_t>(g + 1), block, "FSCHE1");
                    break;
                }
            }
        } else if (block <= 74) {
            // If partnership 7 appeared before partnership 3, the list starts 7, 3: block 51 goes
            // to copy 1 and block 47 to copy 2.
            StoreActivityAmounts(0, 1, static_cast<uint8_t>(positionOrFree(k1PartnershipCopies, block - 44)), block,
                                 "CAWK1P");
        } else if (block <= 79) {
            StoreActivityAmounts(0, 1, static_cast<uint8_t>(positionOrFree(k1SCorpCopies, block - 74)), block,
                                 "CAWK1S");
        } else {
            StoreActivityAmounts(0, 0, static_cast<uint8_t>(positionOrFree(k1EstateCopies, block - 79)), block,
                                 "CAWK1E");
        }
    }
}

zccStatus zusPriorYearTransfer::StoreActivityAmounts(uint8_t column, uint8_t codeKind, uint8_t copy, size_t block,
                                                     const char* formName) {
    constexpr const char* kCodes[2][kActivityAmounts] = {
        {"CARO", "C4OR", "C4LR", "CDSR", "CDLR", "ACAR", "C4OA", "C4LA", "CDSA", "CDLA"},
        {"CARO", "C123", "COTA", "COTB", "CDLR", "CAAR", "CA12", "CATA", "CATB", "CDLA"}};
    // Copy 0 means that the caller found no place for the activity. That, like a form that is not
    // in the set, is no error: the amounts are left out and no form is made.
    if (!formSet || copy == 0)
        return kStatusOk;
    zfsForm* form = formSet->FindForm(zccNameKey(formName), copy);
    if (!form)
        return kStatusOk;
    const CellLock lock(*form);
    for (size_t index = 0; index < kActivityAmounts; ++index) {
        const int32_t amount = activityBlocks[block * kActivityAmounts + index];
        if (amount == 0)
            continue;
        // Only Schedule E is stored with a column other than 0, and its sixth amount has a code of
        // its own.
        const char* code = index == 5 && codeKind == 0 && column != 0 ? "CARA" : kCodes[codeKind][index];
        // The sign is turned, so 500 is stored as -500. Widening before the negation keeps the
        // lowest 32-bit value from overflowing. The column serves as the row of the field.
        StoreNumber(*form, code, column, -int64_t{amount});
    }
    return kStatusOk;
}
