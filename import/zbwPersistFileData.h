#pragma once

// What a return knows of its last link to the finance or accounting program: when it was linked, which data file,
// the kind of program, and the period of the transactions to import. One record a form set, in the binary return
// file only; after the base's part, numbers most significant byte first:
//
//   link time                      32 bits   0: not linked yet
//   name length n, file name       8 bits, n bytes
//   source kind                    8 bits    from header version 5 on (before it: 2 when linked, else 0)
//   start day, month, year         3 x 16    from header version 10 on; the year in full (a year below 100 was
//   end day, month, year           3 x 16    written by older programs as its last two digits and is one of the 1900s)
//
// The source version and the cash-or-accrual setting are kept in memory only.

#include "foundation/zccDate.h"
#include "foundation/zccPersistentBase.h"

#include <string>

class zbwPersistFileData final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 10009;
    // The first header versions whose files hold the source kind, and the period.
    static constexpr uint16_t kKindVersion = 5;
    static constexpr uint16_t kPeriodVersion = 10;

    zbwPersistFileData(zccStatus& status, zfsFormSet& formSet);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream&) override { return kStatusOk; }
    zccStatus ReadText(zccStream&) override { return kStatusOk; }
    // The layout of a file of that header version.
    zccStatus ReadVersion(zccArchive& archive, uint16_t headerVersion);

    // The period a new record has: the tax year of the program's returns.
    static zccDate DefaultPeriodStart();
    static zccDate DefaultPeriodEnd();

    uint32_t linkTime = 0;
    std::string fileName;
    uint16_t sourceVersion = 0;
    uint8_t sourceKind = 0;
    zccDate periodStart = DefaultPeriodStart();
    zccDate periodEnd = DefaultPeriodEnd();
    uint16_t cashOrAccrual = 0;
};

// The import record of a form set. The getters answer a new record's values when the form set has none and change
// nothing; the setters make the record when needed. A null form set does nothing and answers 0.
uint8_t GetImportSourceKind(const zfsFormSet* formSet);
zccStatus SetImportSourceKind(zfsFormSet* formSet, uint8_t kind);
std::string GetImportFileName(const zfsFormSet* formSet);
zccStatus SetImportFileName(zfsFormSet* formSet, std::string_view name);
uint32_t GetLinkTime(const zfsFormSet* formSet);
zccStatus SetLinkTime(zfsFormSet* formSet, uint32_t time);
zccStatus SetSourceVersion(zfsFormSet* formSet, uint16_t version);
zccDate GetPeriodStart(const zfsFormSet* formSet);
zccStatus SetPeriodStart(zfsFormSet* formSet, const zccDate& date);
zccDate GetPeriodEnd(const zfsFormSet* formSet);
zccStatus SetPeriodEnd(zfsFormSet* formSet, const zccDate& date);
zccStatus SetCashOrAccrual(zfsFormSet* formSet, uint16_t setting);
