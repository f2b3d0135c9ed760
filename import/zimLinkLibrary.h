#pragma once

// The outside link library of the link feature, which alone reaches the finance and the accounting program. It is
// loaded by its name from the program directory only (so no other directory can plant it) and each export is looked
// up by name at every call. A missing library or export makes the call do nothing: a number or flag answers 0, a
// pointer null.
//
// The exports have C linkage; their parameters and results in fixed widths are listed once, in zimLinkExports.

#include "foundation/zccLibrary.h"

#include <cstdint>

namespace zimLinkExports {
using OpenTaxSession = int32_t(int16_t kind, int16_t version); // kind 0 the finance, 1 the accounting program
using VerifyTaxSession = int32_t();
using CloseTaxSession = void();
using OpenApplicationSession = int32_t(uint16_t window, const char* dataFile); // null: the file open in the program
using VerifyApplicationSession = int32_t();
using CloseApplicationSession = void();
using ApplicationIsStillRunning = int32_t();
using GetApplicationFileName = int32_t(char* buffer); // 255 bytes
using GetModificationTime = int32_t(int16_t year);
using GetApplicationData = const uint8_t*(int16_t beginDay, int16_t beginMonth, int16_t beginYear, int16_t endDay,
                                          int16_t endMonth, int16_t endYear);
using GetTransactionCount = int32_t();
using GetCategoryData = const uint8_t*();
using GetCategoryCount = int32_t();
using GetClassData = const uint8_t*();
using GetClassCount = int32_t();
using SetSCDNumForCategory = void(int16_t category, int16_t lineCode);
using SetCategoryForTransaction = void(int16_t transaction, int16_t category);
using SetClassForTransaction = void(int16_t transaction, int16_t classNumber);
using AddCategory = int32_t(const char* name, int16_t lineCode); // name of at most 27 characters
using AddClass = int32_t(const char* name, int16_t copy);        // name of at most 17 characters
using ReMapSCD = void(int16_t lineCode, int16_t newCode);
using ZoomToItem = void(int16_t transaction);
using GetCashOrAccrual = int32_t();
using SetCashOrAccrual = void(int16_t accrual);
using DidImportIn1994 = int32_t();
using UpdateMaps = void(const char* remapFile);
using MergeAndUpdate = void();
} // namespace zimLinkExports

class zimLinkLibrary : public zccLibrary {
public:
    static constexpr uint16_t kIdsLibraryName = 24376;
    static constexpr int16_t kFinanceProgram = 0;
    static constexpr int16_t kAccountingProgram = 1;
    static constexpr size_t kFileNameSize = 255;

    zimLinkLibrary();

    bool IsLoaded() const { return Handle() != nullptr; }

    int32_t OpenTaxSession(int16_t kind, int16_t version);
    int32_t VerifyTaxSession();
    void CloseTaxSession();
    int32_t OpenApplicationSession(uint16_t window, const char* dataFile);
    int32_t VerifyApplicationSession();
    void CloseApplicationSession();
    int32_t ApplicationIsStillRunning();
    int32_t GetApplicationFileName(char (&buffer)[kFileNameSize]);
    int32_t GetModificationTime(int16_t year);
    const uint8_t* GetApplicationData(int16_t beginDay, int16_t beginMonth, int16_t beginYear, int16_t endDay,
                                      int16_t endMonth, int16_t endYear);
    int32_t GetTransactionCount();
    const uint8_t* GetCategoryData();
    int32_t GetCategoryCount();
    const uint8_t* GetClassData();
    int32_t GetClassCount();
    void SetSCDNumForCategory(int16_t category, int16_t lineCode);
    void SetCategoryForTransaction(int16_t transaction, int16_t category);
    void SetClassForTransaction(int16_t transaction, int16_t classNumber);
    int32_t AddCategory(const char* name, int16_t lineCode);
    int32_t AddClass(const char* name, int16_t copy);
    void ReMapSCD(int16_t lineCode, int16_t newCode);
    void ZoomToItem(int16_t transaction);
    int32_t GetCashOrAccrual();
    void SetCashOrAccrual(int16_t accrual);
    int32_t DidImportIn1994();
    void UpdateMaps(const char* remapFile);
    void MergeAndUpdate();

private:
    // Resolves the export anew and calls it; without it, the result's zero.
    template <typename Signature, typename... Args>
    auto Call(const char* name, Args... args) -> decltype(static_cast<Signature*>(nullptr)(args...));
};
