#pragma once

// One transfer from the files that the US product left from the prior year: the data file (".94F", or ".CA4" for a
// state return), PERXLOC.DAT, PERName.X15 and PERXFER.TBL from the program's directory. The object is made, runs
// once and goes; its large tables live only during Run.
//
// Layout of the data file (every number least significant byte first):
//
//     0     41 bytes      not read
//     41    2             version, 9400 to 9499
//     43    209           not read
//     252   128           header: packed size @0, heap 1 end @2, flags length @4, list-amount count @8,
//                         test mode @14, heap 2 end @18, real-flags length @30, copy-flags length @34
//     380   6600          line index: 3300 words, where each text line's value lies
//     6980  6000          copy offsets: 3000 words, positions in heap 2 of the values of per-copy lines
//     12980 end1 - 255    text heap 1 from position 256 to its end, combined with kHeapKey
//           end2 - 255    text heap 2 the same
//           552           92 slots {count, source, target} that move one copy's block of amounts into place
//           4 * n         packed amounts, one per set bit of the presence bitmap (n = packed size / 4)
//           6000          1000 six-byte reals
//           21600         the copy store: 5400 amounts
//           939           presence bitmap of the amount lines 1 to 7500, least significant bit first
//           3057          not read
//           972           108 forms times 9 copies: the copy is there when its byte is not 0
//           ...           the three flag blocks of the header's lengths, then 414 and 376 bytes of extra flags
//           256           not read
//           512 * 31      list descriptions, each a counted string of up to 30 characters
//           3072          512 six-byte reals, the list amounts
//           256           128 words: where each itemization list begins
//
// A value in a heap starts with its first character plus 0x80 and runs up to the next byte with the top bit set;
// 0x80 followed by a count stands for that many padding characters that are not stored. A six-byte real is its
// exponent biased by 129, then 39 bits of mantissa least significant byte first, the top bit of the last the sign.

#include "foundation/zccFile.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccPath.h"
#include "foundation/zccString.h"
#include "usreturn/usconstants.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class zfsForm;
class zfsFormSet;
class zfsReturnFile;

// The eight bytes of a six-byte real as an IEEE double.
double ConvertReal48(const uint8_t* bytes);
// Bit of line `bit` (1 to 7500) of the presence bitmap.
int TestPresenceBit(const uint8_t* bitmap, uint16_t bit);

class zusPriorYearTransfer {
public:
    // A run that creates its own return and saves it.
    zusPriorYearTransfer();
    // A run into the given form set of the open return.
    static zusPriorYearTransfer zusPriorYearTransferWithOwner(zfsFormSet& formSet);
    zusPriorYearTransfer(zusPriorYearTransfer&&) = default;
    ~zusPriorYearTransfer();

    // The run: reads the files, fills the return and, when it made one, saves it under `targetName` + ".TAX". For a
    // state run every ".94F" in `dataPath` becomes ".CA4". On success `targetName` receives the saved name. A run that
    // failed leaves the return that was active before active, and deletes a return it had made.
    zccStatus Run(zccString& dataPath, zccString& targetName, uint16_t ownerValue1, uint16_t ownerValue2,
                  bool overwrite, bool stateReturn);

    // ---- The tables through which the steps reach the prior year

    // The text of line `line` (1 to 3300) of copy `copy`; none beyond the text lines.
    zccStatus ReadLineText(uint8_t copy, uint16_t line, zccString& text) const;
    std::string LineText(uint8_t copy, uint16_t line) const;
    // Makes that copy of that form the current one in the line tables.
    zccStatus SelectFormCopy(uint8_t form, uint8_t copy);
    // The itemization of (field, row) filled from prior-year list `list`; nothing when the field has one already.
    zccStatus BuildItemization(zfsForm& target, uint16_t field, uint16_t row, uint16_t list, uint8_t fieldType,
                               bool withAmounts);
    static void ExpandMonthYear(zccString& text);
    // Digits, ".", a leading "-" or "(...)" as a negative; up to 64 bits.
    static double ParseAmountText(std::string_view text);
    // "Jan95" becomes "01/01/95"; a name that is no month gives the empty text.
    static void MonthYearToDate(zccString& text);
    uint8_t CountPresentCopies(uint8_t form) const;
    void NextPresentCopy(uint8_t& copy, uint8_t form) const;
    bool IsPresent(uint8_t form, uint8_t copy) const;
    void SetPresent(uint8_t form, uint8_t copy, bool present);

    zccStatus AllocateWorkTables();
    void FreeWorkTables();
    bool HasWorkTables() const { return !lineAmounts.empty(); }

    // ---- Steps of the run (public for their tests)

    zccStatus ReadPriorYearFile(std::string_view path);
    zccStatus ReadLocationRecord();
    zccStatus ReadNameList();
    zccStatus BuildActivityBlocks();
    zccStatus ApplyTransferTable(std::string_view dataPath);
    zccStatus WalkTransferRecords(zfsFormSet& formSet, zccFile& table);
    // Record loop of one source form on one target copy. Always 0; failures to store are counted.
    zccStatus ApplyTransferRecords(const std::string& sourceName, zfsForm& target, uint16_t& endFlag,
                                   uint8_t& currentCopy, zccFile& table, uint8_t* record, uint8_t column,
                                   uint8_t section);
    zccStatus TransferInterestAndDividends(zfsFormSet& formSet);
    void TransferRentalProperties(uint8_t* record, uint32_t& groupPosition, zccFile& table, zfsFormSet& formSet);
    void TransferPropertySales(const std::string& sourceName, zfsForm* target, zfsFormSet& formSet);
    void BuildDispositionWorksheets(zfsFormSet& formSet);
    void SetStateActivityAmounts();
    zccStatus StoreActivityAmounts(uint8_t column, uint8_t codeKind, uint8_t copy, size_t block, const char* formName);
    zccStatus TransferAssetWorksheets(zfsFormSet& formSet);

    // What a walk of the transfer table needs of the tables.
    struct Slot {
        uint16_t count = 0;
        uint16_t source = 0;
        uint16_t target = 0;
    };
    struct CopyCount {
        std::string name;
        uint16_t count = 0;
    };

    // ---- The tables (large ones allocated during a run)

    std::string targetName;
    uint8_t propertyNumber = 0;
    uint16_t testMode = 0;
    std::vector<int32_t> lineAmounts;
    std::vector<double> lineReals;
    std::vector<int32_t> copyStore;
    std::vector<int32_t> activityBlocks;
    std::vector<uint16_t> lineIndex;
    std::vector<uint16_t> copyOffsets;
    std::vector<uint8_t> lineFlags;
    std::vector<uint8_t> realFlags;
    std::vector<uint8_t> copyStoreFlags;
    std::vector<uint8_t> extraFlagsA;
    std::vector<uint8_t> extraFlagsB;
    std::vector<uint8_t> textHeap1;
    std::vector<uint8_t> textHeap2;
    uint16_t heap1End = 0;
    uint16_t heap2End = 0;
    std::vector<zccString> listTexts;
    std::vector<CopyCount> copyCounts;
    std::vector<double> listReals;
    std::array<uint16_t, usreturn::kListStarts> listStarts{};
    bool ownsReturn = true;
    bool isStateReturn = false;
    uint16_t valueOrigin = usreturn::kOriginFederal;
    zfsFormSet* formSet = nullptr;
    std::vector<uint8_t> formPresence;
    std::array<zfsForm*, 2> adjustmentForms{};
    std::array<zfsForm*, 4> installmentForms{};
    zfsReturnFile* previousActiveReturn = nullptr;
    zfsReturnFile* newReturn = nullptr;
    std::array<Slot, usreturn::kSlots> slotTable{};
    std::array<uint8_t, usreturn::kLocationFileSize> locationTable{};
    uint16_t overwriteFlag = 0;
    uint16_t ownerValue1 = 0;
    uint16_t ownerValue2 = 0;
    uint8_t propertyCopy = 0;
    std::array<uint8_t, 2> salesCounters{};
    std::array<uint8_t, 4> schedCCopies{};
    std::array<uint8_t, 2> schedFCopies{};
    std::array<uint8_t, 13> propertyList{};
    std::array<std::array<uint8_t, 3>, 11> propertyColumns{};
    std::array<uint8_t, 30> k1PartnershipCopies{};
    std::array<uint8_t, 5> k1SCorpCopies{};
    // The estates' worksheets in the order their activities appear; kept apart from the partnerships', whose numbers
    // would otherwise give an estate the copy of a partnership.
    std::array<uint8_t, 9> k1EstateCopies{};
    std::array<uint8_t, 2> form2106Copies{};
    std::array<uint8_t, 4> installmentCopies{};
    // Values that could not be stored (a row beyond a line's rows among them): the run then ends with
    // kStatusSomeNotStored.
    uint32_t storeFailures = 0;

private:
    zccStatus RunSteps(std::string_view dataPath);
    void ResolveTaxpayerSpouseForm(const std::string& sourceName, uint16_t& form, uint8_t& copy);
    zccStatus SaveNewReturn(const std::string& fileName);
    // Gives the active return back and deletes the one the run made.
    void DropNewReturn();
    zccStatus CheckReadTables() const;
    void DerivePresence();
    // Finds or makes a form of the set; null when it cannot be made.
    zfsForm* FindOrCreate(zfsFormSet& formSet, const char* name, uint16_t copy, zccStatus& status);
    // Stores a text or a number into a field by name; a failure is counted.
    void StoreText(zfsForm& form, const char* field, uint16_t row, std::string_view text);
    void StoreNumber(zfsForm& form, const char* field, uint16_t row, int64_t number);
    void StoreAmountOrItemization(zfsForm& form, const char* field, uint16_t row, uint16_t line, int64_t factor);
    int32_t Amount(uint16_t line) const { return line <= usreturn::kAmountLines ? lineAmounts[line] : 0; }
    double Real(uint16_t line) const { return line <= usreturn::kRealLines ? lineReals[line] : 0.0; }
};

// Copy 0 is the form's first copy, whichever number it has.
zfsForm* FindFormCopy(const zfsFormSet& set, const zccNameKey& name, uint16_t copy);

// What a prior-year depreciation method becomes: system, life, method, recovery years, personal property and
// convention.
struct zusAssetMethod {
    std::string system, life, method;
    double years = 0;
    bool personal = false;
    std::string convention;
};
// From the method name, the method detail (method, "/" and a convention digit), the date placed in service
// ("Jan86"), the asset's group and its activity letter.
zusAssetMethod MapAssetMethod(const std::string& name, const std::string& detail, const std::string& placedInService,
                              char group, char letter);

// The run as file opening calls it: a new return under `targetName` + ".TAX" (empty `into`), or the open form set.
zccStatus RunPriorYearTransfer(zfsFormSet* into, zccString& dataPath, zccString& targetName, bool overwrite,
                               bool stateReturn);
