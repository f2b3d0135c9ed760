#pragma once

// A small product for the document's tests: two form sets, no shared forms, so that a save writes one file only.

#include "shell/ztfDocumentFile.h"
#include "shell/ztfPassword.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <memory>

extern const std::string kDocumentDefinitions;

// A password prompt that answers with a fixed text, and counts how often it was asked.
struct PromptAnswering {
    explicit PromptAnswering(std::string answer) : answer(std::move(answer)) {}
    ztfDocumentFile::PasswordPrompt Prompt() {
        return [this](const zccString&, const ztfPassword& record) {
            ++asked;
            return !answer.empty() && record.Matches(answer);
        };
    }
    std::string answer;
    int asked = 0;
};

// A new return of BUND with two forms filled in, attached to the engine.
std::unique_ptr<ztfDocumentFile> NewFilledDocument(TestEnvironment& product);
std::unique_ptr<ztfDocumentFile> OpenDocument(TestEnvironment& product, const std::string& path, zccStatus& status,
                                              const ztfDocumentFile::PasswordPrompt& prompt = {});
// Cheap hashing for the duration of a test; files keep the limits they were written with.
struct CheapPasswords {
    CheapPasswords();
    ~CheapPasswords();
};
