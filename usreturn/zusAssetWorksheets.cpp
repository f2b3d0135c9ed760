// The prior year's depreciable assets: up to 40 slots, sorted by activity, each into an asset worksheet of its
// activity's form, with the prior-year method names translated into this year's.

#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <algorithm>
#include <cmath>

using namespace usreturn;

namespace {

constexpr uint16_t kAssetSlots = 40;

// One used slot, sorted under the form it belongs to. The group is the second character of the
// slot's code, or '1', '2', '4' or 'C' where the code is regrouped; the number tells apart the
// copies within the group. The slot is kept because the second pass reads the remaining lines
// through it, and the suffix matters only in group '2'.
struct Asset {
    char group;
    uint8_t number;
    uint8_t slot;
    char suffix;
    std::string description;
};

double NumberIn(const std::string& text) {
    return zusPriorYearTransfer::ParseAmountText(text);
}

} // namespace

// The mapping of a prior-year method name and detail, stage by stage.
zusAssetMethod MapAssetMethod(const std::string& name, const std::string& rawDetail, const std::string& placedInService,
                              char group, char letter) {
    // The stages build on each other: a later one acts only where an earlier one left the system
    // or the method open, so their order decides the result. A name that no stage knows leaves the
    // system empty.
    zusAssetMethod m;
    std::string detail = rawDetail;
    std::transform(detail.begin(), detail.end(), detail.begin(), [](unsigned char c) { return std::toupper(c); });
    const size_t firstSlash = detail.find('/');
    // Taken before the detail is cut below, since the cut removes it. It is the character after
    // the first slash, or the first character when there is no slash: "DDB_/2" gives '2', which
    // becomes "HY" further down.
    const char conventionChar = firstSlash != std::string::npos
                                    ? (firstSlash + 1 < detail.size() ? detail[firstSlash + 1] : '\0')
                                    : (detail.empty() ? '\0' : detail[0]);
    // The search starts at 1 because a slash at 0 would make slash - 1 wrap around. The character
    // before the slash goes too: "DDB_/2" becomes "DDB".
    if (const size_t slash = detail.find('/', 1); slash != std::string::npos) {
        detail.erase(slash - 1);
        const size_t underscore = detail.find('_');
        // Strips trailing underscores, so "DDB___/2" also ends as "DDB". An underscore among the
        // first three characters stops this, and inner ones stay, so "__PRE" and "SL-35_18" keep
        // the form that the tables below compare with.
        if (underscore != std::string::npos && underscore >= 3)
            detail.erase(detail.find_last_not_of('_') + 1);
    }

    struct Macrs {
        const char* name;
        const char* life;
        const char* firstDetail;
        const char* firstMethod;
        const char* secondDetail;
        double years;
        bool personal;
    };
    constexpr Macrs kMacrs[] = {
        {"MACR_3", "3", "DDB", "200DB", "SL3YR", 3, true},    {"MACR_5", "5", "DDB", "200DB", "SL5YR", 5, true},
        {"MACR_7", "7", "DDB", "200DB", "SL7YR", 7, true},    {"MACR10", "10", "DDB", "200DB", "SL10", 10, true},
        {"MACR15", "15", "150DB", "150DB", "SL15", 15, true}, {"MACR20", "20", "150DB", "150DB", "SL20", 20, true},
        {"MA27.5", "R", "", "", "27SL", 27.5, false},         {"MA31.5", "NR", "", "", "31SL", 31.5, false},
        {"MACR39", "NR", "", "", "39SL", 39, false},
    };
    for (const Macrs& row : kMacrs) {
        if (name != row.name)
            continue;
        m.system = "MACRS";
        m.life = row.life;
        m.personal = row.personal;
        // The last three rows have no first detail; without the test for an empty one, an empty
        // detail would match them and set their years. If neither detail fits, the method stays
        // empty and the alternative table below gets its turn: "MACR_5" with "SL5YR" gives "SL"
        // and 5 years, with "SL12A" it gives "ALT" and 12.
        if (*row.firstDetail && detail == row.firstDetail) {
            m.method = row.firstMethod;
            m.years = row.years;
        } else if (detail == row.secondDetail) {
            m.method = "SL";
            m.years = row.years;
        }
    }
    if (name == "OthRec") {
        // The date is still in its month/year form here, so position 3 starts the year: "06/86"
        // gives "86" and ACRS, "06/90" gives MACRS. A text of three characters or fewer gives an
        // empty year, which sorts below "87" and so means ACRS.
        const std::string year = placedInService.size() > 3 ? placedInService.substr(3) : std::string();
        m.system = year < "87" ? "ACRS" : "MACRS";
        if (group == '1' || group == '2' || letter == 'V')
            m.life = m.system == "ACRS" ? "3" : "5";
    }

    if (m.system == "MACRS" && m.method.empty()) {
        struct Alt {
            const char* detail;
            const char* method;
            double years;
        };
        constexpr Alt kAlt[] = {{"SL5AD", "ALT", 5},     {"9.5SL", "ALT", 9.5},   {"SL10A", "ALT", 10},
                                {"SL12A", "ALT", 12},    {"SL15A", "ALT", 15},    {"SL24A", "ALT", 24},
                                {"SL27", "ALT", 27.5},   {"SL40", "ALT", 40},     {"SL50", "ALT", 50},
                                {"DB5AD", "150DB", 5},   {"9.5DB", "150DB", 9.5}, {"DB10A", "150DB", 10},
                                {"DB12A", "150DB", 12},  {"DB15A", "150DB", 15},  {"DB24A", "150DB", 24},
                                {"DB27", "150DB", 27.5}, {"DB40", "150DB", 40},   {"DB50", "150DB", 50}};
        const auto found =
            std::find_if(std::begin(kAlt), std::end(kAlt), [&](const Alt& a) { return detail == a.detail; });
        if (found != std::end(kAlt)) {
            m.method = found->method;
            // Outside the table, the place of the first 'S' or 'B', counted from 0, decides:
            // "7.5SL" has its 'S' at 3 and becomes "ALT", "7.5DB" has its 'B' at 4 and becomes
            // "150DB". The table goes first because details like "SL12A" have their letters in
            // front.
            m.years = found->years;
        } else if (const size_t s = detail.find('S'); s == 3 || s == 4) {
            m.method = "ALT";
            m.years = NumberIn(detail);
        } else if (const size_t b = detail.find('B'); b == 3 || b == 4) {
            m.method = "150DB";
            m.years = NumberIn(detail);
        }
    }

    m.convention = conventionChar == '1' ? "MM" : conventionChar == '2' ? "HY" : conventionChar == '4' ? "MQ" : "";

    // Also reached by "OthRec" assets that were set to ACRS above. They match no row of the name
    // table, but still get their method from the list of straight-line details: "SL-5YR" gives
    // "ALT" and 5 years.
    if (m.system != "MACRS") {
        struct Acrs {
            const char* name;
            const char* life;
            double years;
            bool personal;
        };
        constexpr Acrs kAcrs[] = {{"ACRS-3", "3", 3, true},    {"ACRS-5", "5", 5, true},
                                  {"ACRS10", "10", 10, false}, {"ACRS-U", "15", 15, false},
                                  {"ACRS-R", "15", 15, false}, {"ACRS-L", "LOW", 15, false},
                                  {"ACRS18", "18", 18, false}, {"ACRS19", "19", 19, false}};
        for (const Acrs& row : kAcrs) {
            if (name != row.name)
                continue;
            m.system = "ACRS";
            m.life = row.life;
            m.personal = m.personal || row.personal;
            if (detail == "__PRE") {
                m.method = "PRE";
                m.years = row.years;
            }
        }
        if (m.system == "ACRS" && m.method.empty()) {
            struct Alt {
                const char* detail;
                double years;
            };
            constexpr Alt kAlt[] = {{"SL-3YR", 3},    {"SL-5YR", 5},    {"SL-10YR", 10},  {"SL-12YR", 12},
                                    {"SL-15YR", 15},  {"SL-18YR", 18},  {"SL-19YR", 19},  {"SL-25YR", 25},
                                    {"SL-35_18", 35}, {"SL-35_19", 35}, {"SL-35LOW", 35}, {"SL-45YR", 45},
                                    {"SL45LOW", 45}};
            const auto found =
                std::find_if(std::begin(kAlt), std::end(kAlt), [&](const Alt& a) { return detail == a.detail; });
            if (found != std::end(kAlt)) {
                m.method = "ALT";
                m.years = found->years;
            }
        }
    }

    if (m.system.empty()) {
        if (name == "S/L" || name == "__S/L") {
            m.system = "NP";
            m.method = "SL";
        } else if (name == "125%DB" || name == "150%DB" || name == "200%DB") {
            m.system = "NP";
            m.method = name.substr(0, 3) + "DB";
        } else if (name == "Amort") {
            m.system = "AMORT";
        } else if (name == "CLADR") {
            m.system = "NP";
        }
        // The years are read for every name that reaches this block, known or not. "SL3" needs its
        // own test because it lacks the 'Y' and 'R' by which the other details are recognised.
        if (detail == "SL3")
            m.years = 3;
        else if (detail.find('Y', 1) != std::string::npos && detail.find('R', 1) != std::string::npos)
            m.years = NumberIn(detail);
    }
    // Comes last on purpose: setting the system earlier would skip the block above, which fills in
    // the years for this name.
    if (name == "Sec168")
        m.system = "168f1";
    return m;
}

// Works in two passes: the first collects the used slots and assigns each to a group and number,
// the second finds the parent form and worksheet of each asset and fills in the fields. A federal
// return gets new worksheets where needed; a state return only has existing ones updated, and an
// asset without a match is passed over.
zccStatus zusPriorYearTransfer::TransferAssetWorksheets(zfsFormSet& set) {
    const bool state = isStateReturn;
    std::vector<Asset> assets;
    for (uint16_t i = 0; i < kAssetSlots; ++i) {
        // Each slot owns six text lines here: method name, detail, business use, code, alternative
        // and disposal date, in that order. Slot 3 of a federal return starts at 2894 + 18 = 2912.
        // Its description and date are a separate pair of lines, and its seven amounts lie in the
        // amount table.
        const uint16_t methodBase = static_cast<uint16_t>((state ? 3582 : 2894) + 6 * i);
        const std::string disposal = LineText(1, static_cast<uint16_t>(methodBase + 5));
        std::string code = LineText(1, static_cast<uint16_t>(methodBase + 3));
        if (code.empty())
            continue;
        // Padded with blanks so that positions 1 to 3 can be read from any code; a code of one
        // character then has a blank at 1 and is passed over below.
        code.resize(std::max<size_t>(code.size(), 6), ' ');
        const char c1 = code[1];
        const char c2 = code[2];
        // An asset with a disposal text is taken only when testMode is not 0.
        if (c1 == 'N' || c1 == '_' || c1 == ' ' || (!disposal.empty() && testMode == 0))
            continue;
        Asset asset{c1, 0, static_cast<uint8_t>(i), ' ',
                    LineText(1, static_cast<uint16_t>((state ? 3502 : 2814) + 2 * i))};
        // A third character of '3' leads to group '1', any other to group '2', where it is kept as
        // the suffix. With 'A' and '2' in places 1 and 2 the asset gets group '2', number 1 and
        // suffix '2'. A double 'A' is left out here and stays in group 'A'.
        if ((c1 == 'A' && c2 != 'A') || c1 == 'B') {
            asset.group = c2 == '3' ? '1' : '2';
            if (asset.group == '2')
                asset.suffix = c2;
            asset.number = c1 == 'A' ? 1 : 2;
        } else if (c1 == 'F' && c2 == 'R') {
            // This pair has to be tested before the last branch, which takes every other 'F' code
            // as a numbered asset of group 'F'.
            asset.group = '4';
            asset.number = 1;
        } else if (c1 == 'H' || c1 == 'I') {
            asset.group = 'C';
            asset.number = static_cast<uint8_t>(NumberIn(LineText(c2 == '1' ? 1 : 2, 1287)));
        } else if (c1 == 'E') {
            // The letter becomes a number: 'A' is 65, so it gives 1, and 'B' gives 2.
            asset.number = static_cast<uint8_t>(c2 - 64);
        } else {
            asset.number = static_cast<uint8_t>(NumberIn(code.substr(2)));
        }
        assets.push_back(std::move(asset));
    }
    // Brings the assets of one form together, in slot order, which is also the order in which new
    // worksheets are made. The group is compared unsigned, so the result does not depend on
    // whether char is signed.
    std::stable_sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) {
        const auto key = [](const Asset& x) { return std::tuple(static_cast<uint8_t>(x.group), x.number, x.slot); };
        return key(a) < key(b);
    });

    for (const Asset& asset : assets) {
        const uint16_t methodBase = static_cast<uint16_t>((state ? 3582 : 2894) + 6 * asset.slot);
        const uint16_t amountBase = static_cast<uint16_t>((state ? 5700 : 3000) + 7 * asset.slot);
        const uint16_t dateLine = static_cast<uint16_t>((state ? 3503 : 2815) + 2 * asset.slot);
        zfsForm* sheet = nullptr;
        uint16_t row = 0;
        const char* parentName = nullptr;
        const char* sheetName = nullptr;
        uint16_t copy = 0;
        switch (asset.group) {
        case '1':
        case '2': {
            // The place is counted from 1, and a number that is not in the list gives one past its
            // end; only places 1 and 2 are accepted. Without one, group '2' falls back to the
            // asset's own number, while group '1' keeps 0 and in a federal return finds no parent.
            const uint16_t position =
                std::find(form2106Copies.begin(), form2106Copies.end(), asset.number) - form2106Copies.begin() + 1u;
            copy = asset.number != 0 && position <= 2 ? position : 0;
            parentName = asset.group == '1' ? "F2106ADJ" : "F2106";
            sheetName = asset.group == '1' ? "FASS2" : "FAUTO2W";
            if (asset.group == '2' && copy == 0)
                copy = asset.number;
            break;
        }
        case '4':
            parentName = "F4835";
            sheetName = "FASSR";
            copy = 1;
            break;
        case 'A':
            parentName = "FSCHA19";
            sheetName = "FASSA";
            copy = 0;
            break;
        case 'C': {
            parentName = "FSCHC";
            sheetName = "FASSC";
            const auto found = std::find(schedCCopies.begin(), schedCCopies.end(), asset.number);
            // Number 0 is ruled out before the result of the search counts, so it cannot match an
            // entry that holds 0.
            copy = asset.number && found != schedCCopies.end() ? static_cast<uint16_t>(found - schedCCopies.begin() + 1)
                                                               : 0;
            if (!copy)
                continue;
            break;
        }
        case 'E': {
            const auto found = std::find(propertyList.begin(), propertyList.end(), asset.number);
            if (!asset.number || found == propertyList.end())
                continue;
            const auto p = static_cast<size_t>(found - propertyList.begin());
            constexpr const char* kSheets[] = {"FASSE1", "FASSE2", "FASSE3"};
            parentName = "FSCHE1";
            // Each copy of the parent takes three entries of the property list, one per worksheet
            // kind. The entry at position 4 goes to kSheets[1], "FASSE2", of copy 4 / 3 + 1 = 2.
            sheetName = kSheets[p % 3];
            copy = static_cast<uint16_t>(p / 3 + 1);
            break;
        }
        case 'F': {
            parentName = "FSCHF";
            sheetName = "FASSF";
            copy = asset.number && asset.number == schedFCopies[0]   ? 1
                   : asset.number && asset.number == schedFCopies[1] ? 2
                                                                     : 0;
            if (!copy)
                continue;
            break;
        }
        default:
            continue;
        }
        if (state) {
            // The state return updates the worksheet that holds the same asset already.
            zfsForm* parent = FindFormCopy(set, zccNameKey(std::string_view(parentName)), copy);
            if (!parent)
                continue;
            zccString date(LineText(1, dateLine));
            MonthYearToDate(date);
            for (zfsForm* child : parent->GetChildren()) {
                if (child->GetNameKey() != zccNameKey(std::string_view(sheetName)))
                    continue;
                zccStatus status = kStatusOk;
                // Gives a field's text and its stored number. The first '~' after the first
                // character is removed so that the text can be compared with the prior year's; a
                // field without a value gives an empty text and 0.
                const auto shown = [&](const char* field) {
                    zfsValuePtr value = child->GetFieldValueByName(status, zccNameKey(field));
                    zccString text;
                    if (value)
                        value->Format(text, kFormatPlain);
                    std::string plain(text.View());
                    if (const size_t mark = plain.find('~', 1); mark != std::string::npos)
                        plain.erase(mark, 1);
                    return std::pair(plain, value ? value->GetPayload() : 0);
                };
                // Description, date and cost must all agree. The date is compared after
                // MonthYearToDate, the form in which the federal branch stores it.
                if (shown("DESC").first == asset.description && shown("DTPS").first == date.View() &&
                    shown("COST").second == Amount(amountBase)) {
                    sheet = child;
                    break;
                }
            }
        } else {
            // Group '1' uses only the forms already kept in adjustmentForms and is dropped without
            // one; for the other groups a missing parent is created.
            zfsForm* parent = asset.group == '1' ? (copy >= 1 && copy <= 2 ? adjustmentForms[copy - 1] : nullptr)
                                                 : FindFormCopy(set, zccNameKey(std::string_view(parentName)), copy);
            zccStatus status = kStatusOk;
            if (!parent && asset.group != '1')
                parent = zfsForm::Create(status, set, zccNameKey(std::string_view(parentName)));
            if (!parent)
                continue;
            if (asset.group == '2') {
                // Assets of group '2' share the first worksheet of their parent, each in the row
                // its suffix selects; in all other groups each asset gets a worksheet of its own.
                sheet = parent->FindFirstChildForm(zccNameKey(std::string_view(sheetName)));
                if (!sheet)
                    sheet = zfsForm::zfsFormChild(status, *parent, zccNameKey(std::string_view(sheetName)));
                row = asset.suffix == '2' ? 2 : 1;
            } else {
                sheet = zfsForm::zfsFormChild(status, *parent, zccNameKey(std::string_view(sheetName)));
            }
        }
        if (!sheet)
            continue;
        // From here on nothing may leave the loop body early, or the UnlockCells at its end would
        // be missed.
        if (sheet->LockCells() != kStatusOk)
            continue;
        const auto text = [&](const char* field, uint16_t r, std::string_view value) {
            StoreText(*sheet, field, r, value);
        };
        const auto number = [&](const char* field, int64_t value) { StoreNumber(*sheet, field, row, value); };

        // In group '2' the suffix is part of the field's name, as in "DESC2", so the description
        // goes to row 0 while the other fields use the asset's row.
        const std::string descriptionField = asset.group == '2' ? std::string("DESC") + asset.suffix : "DESC";
        text(descriptionField.c_str(), 0, asset.description);
        zccString date(LineText(1, dateLine));
        // Copied before the conversion below, because MapAssetMethod reads the year from the
        // unconverted text.
        const std::string placed(date.View());
        MonthYearToDate(date);
        text("DTPS", row, date.View());
        number("COST", Amount(amountBase));
        const std::string disposal = LineText(1, static_cast<uint16_t>(methodBase + 5));
        if (testMode == 1 && !disposal.empty()) {
            zccString sold(disposal);
            MonthYearToDate(sold);
            text("DISP", row, sold.View());
        }
        std::string code = LineText(1, static_cast<uint16_t>(methodBase + 3));
        code.resize(std::max<size_t>(code.size(), 6), ' ');
        const bool listed = code[3] == '1' || code[3] == '2';
        std::string type;
        if (code[1] == 'H' && (code[2] == '1' || code[2] == '2'))
            type = "M - Home office";
        else if (code[1] == 'I' && (code[2] == '1' || code[2] == '2'))
            type = "N - Home office improvement";
        const double businessUse = ParseAmountText(LineText(1, static_cast<uint16_t>(methodBase + 2)));
        zusAssetMethod method = MapAssetMethod(
            LineText(1, methodBase), LineText(1, static_cast<uint16_t>(methodBase + 1)), placed, asset.group, code[1]);
        std::string alternative = LineText(1, static_cast<uint16_t>(methodBase + 4));
        // Drops the first character; the test for an empty text is needed because substr(1) throws
        // on one.
        alternative = alternative.empty() ? alternative : alternative.substr(1);
        const double alternativeYears = ParseAmountText(alternative);
        // Except in testMode 1 two amounts are added up, 1200 and 300 giving 1500. The first is
        // widened beforehand so that the sum cannot overflow 32 bits.
        const int64_t regular =
            testMode == 1 ? Amount(amountBase + 1) : int64_t{Amount(amountBase + 1)} + Amount(amountBase + 6);
        const int64_t minimumTax =
            testMode == 1 ? Amount(amountBase + 3) : int64_t{Amount(amountBase + 3)} + Amount(amountBase + 4);
        std::string mark;
        bool suppressAlternative = false;
        // With no alternative text, these systems and lives either get the mark "Real" or, when
        // the method is "ALT", have both alternative fields, RECA and PREA, held back.
        if (alternative.empty() &&
            (method.system == "NP" || (method.system == "ACRS" && (method.life == "15" || method.life == "LOW" ||
                                                                   method.life == "18" || method.life == "19")))) {
            if (method.method == "ALT")
                suppressAlternative = true;
            else
                mark = "Real";
        }
        if (const int32_t five = Amount(amountBase + 5))
            number(method.personal ? "S179" : "LAND", five);
        // Stored in hundredths: a business use of 62.5 becomes 6250. Years are stored in tenths
        // further down, 27.5 as 275; a result of 0 years is not stored.
        if (businessUse != 0)
            number("BPER", static_cast<int64_t>(std::trunc(businessUse * 100)));
        // The two pairs are set independently from one character of the code: '1' marks LSTY and
        // CARY, '2' marks LSTY and CARN, anything else LSTN and CARN.
        text(listed ? "LSTY" : "LSTN", row, "X");
        text(code[3] == '1' ? "CARY" : "CARN", row, "X");
        if (!type.empty())
            text("TYP", row, type);
        if (code[1] == 'H' || code[1] == 'I')
            text("DL8", row, "1");
        // The state return replaces only the stored texts: ACRS becomes "NP", "ALT" becomes "SL"
        // and "PRE" is left blank. The mapped method itself does not change, so such an ACRS asset
        // still passes the test for its life below.
        text("TBX", row, state && method.system == "ACRS" ? "NP" : method.system);
        text("MBX", row, state && method.method == "PRE" ? "" : state && method.method == "ALT" ? "SL" : method.method);
        if (method.system != "NP")
            text("ABX", row, method.life);
        if (const auto years = static_cast<int64_t>(std::trunc(method.years * 10)))
            number("RECD", years);
        text("CBX", row, method.convention);
        if (regular)
            number("PRED", regular);
        if (const auto years = static_cast<int64_t>(std::trunc(alternativeYears * 10)); years && !suppressAlternative)
            number("RECA", years);
        if (!mark.empty())
            text("PBX", row, mark);
        if (minimumTax && !suppressAlternative)
            number("PREA", minimumTax);
        sheet->UnlockCells();
    }
    // A value that could not be stored is counted for the run; the worksheets go on.
    return kStatusOk;
}
