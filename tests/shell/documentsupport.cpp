/*
 * Builds the small product and the documents that the document tests share. A new document comes
 * filled and attached to the engine; an opened one is attached only if it has a form set.
 */
#include "tests/shell/documentsupport.h"

#include "returndata/zfsReturnFile.h"
#include "shell/ztfPassword.h"

#include <stdexcept>

const std::string kDocumentDefinitions = R"(
    set BUND { lead_form MAIN; display_name "Federal" }
    form MAIN main { field NAME text length 30; field BETRAG money; field BORN date }
    form KIND attachment { title "Kind"; title_field NAME; field NAME text; field AGE integer }
    set LAND { display_name "State" }
    form LMAIN main { field TOWN text }
)";

std::unique_ptr<ztfDocumentFile> NewFilledDocument(TestEnvironment& product) {
    zccStatus status = kStatusOk;
    zfdFormSetDef* definition = product.Context().GetCatalogue()->FindFormSetDef("BUND");
    auto document = std::make_unique<ztfDocumentFile>(status, product.Context(), *definition);
    // A helper that returns a value cannot use the ASSERT macros, so it throws, which fails the
    // test.
    if (status != kStatusOk)
        throw std::runtime_error("no new document: " + std::to_string(status));
    zfsFormSet& formSet = *document->GetCurrentFormSet();
    // The set is attached before the first entry, so the engine sees the values as they come in.
    product.environment.AttachFormSet(formSet);
    zfsForm& main = AddForm(formSet, "MAIN");
    Enter(main, "NAME", "Jörg Müller");
    Enter(main, "BETRAG", "1.234,50");
    Enter(AddForm(formSet, "KIND"), "NAME", "Anna");
    return document;
}

std::unique_ptr<ztfDocumentFile> OpenDocument(TestEnvironment& product, const std::string& path, zccStatus& status,
                                              const ztfDocumentFile::PasswordPrompt& prompt) {
    auto document = std::make_unique<ztfDocumentFile>(status, product.Context(), zccString(path), prompt);
    // A failed open leaves no form set, and the caller learns why from status.
    if (document->GetCurrentFormSet())
        product.environment.AttachFormSet(*document->GetCurrentFormSet());
    return document;
}

CheapPasswords::CheapPasswords() {
    ztfPassword::SetLimitsForNewPasswords({1, 8});
    ztfPassword::ForgetUnlocked();
}

// The limits are shared by the process, so later tests would otherwise inherit the cheap ones.
CheapPasswords::~CheapPasswords() {
    ztfPassword::SetLimitsForNewPasswords(ztfPassword::DefaultLimits());
    ztfPassword::ForgetUnlocked();
}
