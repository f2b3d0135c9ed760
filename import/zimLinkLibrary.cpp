#include "import/zimLinkLibrary.h"

#include "foundation/zccResString.h"

#include <type_traits>

zimLinkLibrary::zimLinkLibrary() : zccLibrary(zccResString(kIdsLibraryName).View()) {}

template <typename Signature, typename... Args>
auto zimLinkLibrary::Call(const char* name, Args... args) -> decltype(static_cast<Signature*>(nullptr)(args...)) {
    using Result = decltype(static_cast<Signature*>(nullptr)(args...));
    auto* export_ = reinterpret_cast<Signature*>(GetProc(zccString(name)));
    if (!export_) {
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result{};
    }
    return export_(args...);
}

int32_t zimLinkLibrary::OpenTaxSession(int16_t kind, int16_t version) {
    return Call<zimLinkExports::OpenTaxSession>("OpenTaxSession", kind, version);
}
int32_t zimLinkLibrary::VerifyTaxSession() {
    return Call<zimLinkExports::VerifyTaxSession>("VerifyTaxSession");
}
void zimLinkLibrary::CloseTaxSession() {
    Call<zimLinkExports::CloseTaxSession>("CloseTaxSession");
}
int32_t zimLinkLibrary::OpenApplicationSession(uint16_t window, const char* dataFile) {
    return Call<zimLinkExports::OpenApplicationSession>("OpenApplicationSession", window, dataFile);
}
int32_t zimLinkLibrary::VerifyApplicationSession() {
    return Call<zimLinkExports::VerifyApplicationSession>("VerifyApplicationSession");
}
void zimLinkLibrary::CloseApplicationSession() {
    Call<zimLinkExports::CloseApplicationSession>("CloseApplicationSession");
}
int32_t zimLinkLibrary::ApplicationIsStillRunning() {
    return Call<zimLinkExports::ApplicationIsStillRunning>("ApplicationIsStillRunning");
}
int32_t zimLinkLibrary::GetApplicationFileName(char (&buffer)[kFileNameSize]) {
    buffer[0] = '\0';
    const int32_t found = Call<zimLinkExports::GetApplicationFileName>("GetApplicationFileName", &buffer[0]);
    // Whatever the library wrote, the text ends inside the buffer.
    buffer[kFileNameSize - 1] = '\0';
    return found;
}
int32_t zimLinkLibrary::GetModificationTime(int16_t year) {
    return Call<zimLinkExports::GetModificationTime>("GetModificationTime", year);
}
const uint8_t* zimLinkLibrary::GetApplicationData(int16_t beginDay, int16_t beginMonth, int16_t beginYear,
                                                  int16_t endDay, int16_t endMonth, int16_t endYear) {
    return Call<zimLinkExports::GetApplicationData>("GetApplicationData", beginDay, beginMonth, beginYear, endDay,
                                                    endMonth, endYear);
}
int32_t zimLinkLibrary::GetTransactionCount() {
    return Call<zimLinkExports::GetTransactionCount>("GetTransactionCount");
}
const uint8_t* zimLinkLibrary::GetCategoryData() {
    return Call<zimLinkExports::GetCategoryData>("GetCategoryData");
}
int32_t zimLinkLibrary::GetCategoryCount() {
    return Call<zimLinkExports::GetCategoryCount>("GetCategoryCount");
}
const uint8_t* zimLinkLibrary::GetClassData() {
    return Call<zimLinkExports::GetClassData>("GetClassData");
}
int32_t zimLinkLibrary::GetClassCount() {
    return Call<zimLinkExports::GetClassCount>("GetClassCount");
}
void zimLinkLibrary::SetSCDNumForCategory(int16_t category, int16_t lineCode) {
    Call<zimLinkExports::SetSCDNumForCategory>("SetSCDNumForCategory", category, lineCode);
}
void zimLinkLibrary::SetCategoryForTransaction(int16_t transaction, int16_t category) {
    Call<zimLinkExports::SetCategoryForTransaction>("SetCategoryForTransaction", transaction, category);
}
void zimLinkLibrary::SetClassForTransaction(int16_t transaction, int16_t classNumber) {
    Call<zimLinkExports::SetClassForTransaction>("SetClassForTransaction", transaction, classNumber);
}
int32_t zimLinkLibrary::AddCategory(const char* name, int16_t lineCode) {
    return Call<zimLinkExports::AddCategory>("AddCategory", name, lineCode);
}
int32_t zimLinkLibrary::AddClass(const char* name, int16_t copy) {
    return Call<zimLinkExports::AddClass>("AddClass", name, copy);
}
void zimLinkLibrary::ReMapSCD(int16_t lineCode, int16_t newCode) {
    Call<zimLinkExports::ReMapSCD>("ReMapSCD", lineCode, newCode);
}
void zimLinkLibrary::ZoomToItem(int16_t transaction) {
    Call<zimLinkExports::ZoomToItem>("ZoomToItem", transaction);
}
int32_t zimLinkLibrary::GetCashOrAccrual() {
    return Call<zimLinkExports::GetCashOrAccrual>("GetCashOrAccrual");
}
void zimLinkLibrary::SetCashOrAccrual(int16_t accrual) {
    Call<zimLinkExports::SetCashOrAccrual>("SetCashOrAccrual", accrual);
}
int32_t zimLinkLibrary::DidImportIn1994() {
    return Call<zimLinkExports::DidImportIn1994>("DidImportIn1994");
}
void zimLinkLibrary::UpdateMaps(const char* remapFile) {
    Call<zimLinkExports::UpdateMaps>("UpdateMaps", remapFile);
}
void zimLinkLibrary::MergeAndUpdate() {
    Call<zimLinkExports::MergeAndUpdate>("MergeAndUpdate");
}
