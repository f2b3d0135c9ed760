/*
 * Checks how a password travels with a return: it is set on the document's password record,
 * written by the save, and asked for through a prompt at the next open. Opened files are
 * remembered as unlocked in state shared by the whole process, so the tests count the prompts and
 * call ForgetUnlocked where an open must ask again. Further tests search the saved bytes for the
 * password, damage the stored record field by field, and time an open with the default hashing
 * limits.
 */
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "shell/documentids.h"
#include "shell/ztfPassword.h"
#include "tests/shell/documentsupport.h"

#include <gmock/gmock.h>

#include <chrono>

namespace fs = std::filesystem;

namespace {

// Capitals, a blank and digits let the tests try near misses, such as other case or a missing last
// character.
constexpr std::string_view kSecret = "Geheim-Wort 42";

class DocumentPassword : public testing::Test {
protected:
    std::string PathOf(std::string_view name) const { return temp.File(name); }

    // A saved return protected by the password.
    std::string SaveProtected(std::string_view name, std::string_view password = kSecret) {
        // The password must be set before the save, as the record is written with the return. The
        // caller gets the values as text, to compare after opening.
        auto document = NewFilledDocument(product);
        EXPECT_EQ(document->GetPasswordRecord()->SetPassword(password), kStatusOk);
        EXPECT_EQ(document->SaveTo(zccString(PathOf(name))), kStatusOk);
        return Describe(*document->GetCurrentFormSet());
    }

    // Declared first, so the cheap limits hold before anything else is built and are reset after
    // everything else is gone.
    CheapPasswords cheap;
    TestEnvironment product{kDocumentDefinitions};
    TempDirectory temp;
};

TEST_F(DocumentPassword, OpensOnlyWithTheRightPassword) {
    const std::string values = SaveProtected("p.ste");

    PromptAnswering wrong("geheim-wort 42"); // the case counts
    zccStatus status = kStatusOk;
    auto refused = OpenDocument(product, PathOf("p.ste"), status, wrong.Prompt());
    EXPECT_EQ(status, kStatusPasswordCancelled);
    // The prompt itself tests the answer and returns false. The document takes that as a cancel
    // and does not ask a second time.
    EXPECT_EQ(wrong.asked, 1);
    refused.reset();

    PromptAnswering right{std::string(kSecret)};
    // The refused open left its status here, so it is cleared for the next one.
    status = kStatusOk;
    auto opened = OpenDocument(product, PathOf("p.ste"), status, right.Prompt());
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(right.asked, 1);
    EXPECT_EQ(Describe(*opened->GetCurrentFormSet()), values);
    EXPECT_FALSE(opened->IsModified());
}

TEST_F(DocumentPassword, APasswordOpensOnlyTheFileItWasEnteredFor) {
    SaveProtected("p.ste");
    // The copy has the same bytes and the same password record, so only its being another file can
    // make the difference.
    fs::copy_file(PathOf("p.ste"), PathOf("copy.ste"));
    PromptAnswering right{std::string(kSecret)};
    zccStatus status = kStatusOk;
    OpenDocument(product, PathOf("p.ste"), status, right.Prompt()).reset();
    ASSERT_EQ(status, kStatusOk);

    OpenDocument(product, PathOf("p.ste"), status, right.Prompt()).reset();
    EXPECT_EQ(right.asked, 1) << "the same file again needs no second entry";
    OpenDocument(product, PathOf("copy.ste"), status, right.Prompt()).reset();
    EXPECT_EQ(right.asked, 2) << "another file asks, though its password is the same";

    // Saves a different password under the same path, which must end what was remembered for
    // p.ste.
    SaveProtected("p.ste", "anderes");
    PromptAnswering other("anderes");
    OpenDocument(product, PathOf("p.ste"), status, other.Prompt()).reset();
    EXPECT_EQ(other.asked, 1) << "a new password of the same file asks again";
    EXPECT_EQ(status, kStatusOk);
}

TEST_F(DocumentPassword, ChangeAndRemove) {
    SaveProtected("p.ste");
    PromptAnswering first{std::string(kSecret)};
    zccStatus status = kStatusOk;
    auto document = OpenDocument(product, PathOf("p.ste"), status, first.Prompt());
    ASSERT_EQ(status, kStatusOk);
    ztfPassword& record = *document->GetPasswordRecord();
    EXPECT_TRUE(record.Matches(kSecret));
    EXPECT_FALSE(record.Matches("Geheim-Wort 4"));
    EXPECT_FALSE(record.Matches(""));

    ASSERT_EQ(record.SetPassword("Neu"), kStatusOk);
    // Changing the password counts as a change of the return, although no field was touched.
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(record.Matches("Neu"));
    EXPECT_FALSE(record.Matches(kSecret));
    ASSERT_EQ(document->SaveTo(zccString(PathOf("p.ste"))), kStatusOk);
    // Without this the open could succeed on a remembered unlock and never try the old password.
    ztfPassword::ForgetUnlocked();
    PromptAnswering old{std::string(kSecret)};
    OpenDocument(product, PathOf("p.ste"), status, old.Prompt()).reset();
    EXPECT_EQ(status, kStatusPasswordCancelled);

    // An empty password removes the protection. The state becomes kNoPassword, a decision that is
    // stored, and not kUndecided as in a new return.
    ASSERT_EQ(record.SetPassword(""), kStatusOk);
    EXPECT_EQ(record.GetState(), ztfPassword::kNoPassword);
    ASSERT_EQ(document->SaveTo(zccString(PathOf("p.ste"))), kStatusOk);
    // This prompt refuses whenever it is called, so the open succeeds only if nobody asks.
    PromptAnswering none("");
    status = kStatusOk;
    auto open = OpenDocument(product, PathOf("p.ste"), status, none.Prompt());
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(none.asked, 0);
    EXPECT_EQ(open->GetPasswordRecord()->GetState(), ztfPassword::kNoPassword);
}

TEST_F(DocumentPassword, TheFileHoldsNoTraceOfThePasswordInEitherLayout) {
    for (const zccStreamMode mode : {zccStreamMode::Binary, zccStreamMode::Text}) {
        auto document = NewFilledDocument(product);
        ASSERT_EQ(document->GetPasswordRecord()->SetPassword(kSecret), kStatusOk);
        ASSERT_EQ(document->SaveTo(zccString(PathOf("p.ste")), mode), kStatusOk);
        const std::string bytes = ReadWholeFile(PathOf("p.ste"));
        // Looks for the whole password, for its first word, and for that word in capitals, in case
        // it were stored in parts or folded to upper case.
        for (const std::string_view piece : {kSecret, std::string_view("Geheim"), std::string_view("GEHEIM")})
            EXPECT_EQ(bytes.find(piece), std::string::npos) << piece;
        std::string reversed(kSecret.rbegin(), kSecret.rend());
        EXPECT_EQ(bytes.find(reversed), std::string::npos);
        // Every save draws a new salt.
        ASSERT_EQ(document->GetPasswordRecord()->SetPassword(kSecret), kStatusOk);
        ASSERT_EQ(document->SaveTo(zccString(PathOf("q.ste")), mode), kStatusOk);
        // Same values, same password and same layout, so the different salt is what must make the
        // files differ.
        EXPECT_NE(ReadWholeFile(PathOf("q.ste")), bytes);

        PromptAnswering right{std::string(kSecret)};
        zccStatus status = kStatusOk;
        // Makes the open really ask, which proves that the searched file does hold a working
        // password.
        ztfPassword::ForgetUnlocked();
        OpenDocument(product, PathOf("p.ste"), status, right.Prompt()).reset();
        EXPECT_EQ(status, kStatusOk);
        EXPECT_EQ(right.asked, 1);
    }
}

// The record's bytes in a saved binary return: the length, the verifier, the state.
size_t FindRecord(const std::string& bytes) {
    // The length is given explicitly because the text begins with zero bytes, at which a plain C
    // string would end. The bytes are the number 57, highest byte first, and the search adds the
    // scheme byte 1 that follows it.
    const std::string length("\0\0\0\x39", 4);
    const size_t at = bytes.find(length + '\x01');
    return at;
}

TEST_F(DocumentPassword, ADamagedRecordDoesNotOpen) {
    SaveProtected("p.ste");
    const std::string bytes = ReadWholeFile(PathOf("p.ste"));
    const size_t record = FindRecord(bytes);
    ASSERT_NE(record, std::string::npos);

    struct Damage {
        const char* what;
        size_t offset;
        std::string bytes;
    };
    // Offsets count from the record's start: 4 bytes of length, 1 of scheme at 4, 4 of operations
    // at 5, 4 of memory limit at 9, and the state behind the verifier. Values with zero bytes need
    // their explicit length here too.
    const Damage damages[] = {
        {"a length of its own", record, std::string("\x7f\xff\xff\xff", 4)},
        {"an unknown scheme", record + 4, "\x02"},
        {"a huge memory limit", record + 4 + 5, std::string("\x7f\xff\xff\xff", 4)},
        {"no operations", record + 4 + 1, std::string("\0\0\0\0", 4)},
        {"a state without a password", record + 4 + ztfPassword::kVerifierSize, std::string("\0\1", 2)},
        {"a state out of range", record + 4 + ztfPassword::kVerifierSize, std::string("\0\7", 2)},
    };
    for (const Damage& damage : damages) {
        std::string damaged = bytes;
        // Replaces as many bytes as it removes, so everything behind the damage keeps its place
        // and only one field is wrong.
        damaged.replace(damage.offset, damage.bytes.size(), damage.bytes);
        WriteWholeFile(PathOf("d.ste"), damaged);
        PromptAnswering right{std::string(kSecret)};
        zccStatus status = kStatusOk;
        OpenDocument(product, PathOf("d.ste"), status, right.Prompt()).reset();
        EXPECT_EQ(status, kStatusBadRecord) << damage.what;
        // The record has to be rejected before the prompt, so that no hash is ever computed with
        // damaged limits.
        EXPECT_EQ(right.asked, 0) << damage.what;
    }
}

// Opening with a password costs one hash of the default limits on top of an open without one.
TEST(DocumentPasswordTime, OpeningAProtectedReturnStaysWithinASecond) {
    // Drops what earlier tests unlocked. CheapPasswords is left out on purpose here, so the
    // default limits apply.
    ztfPassword::ForgetUnlocked();
    TestEnvironment product{kDocumentDefinitions};
    TempDirectory temp;
    auto document = NewFilledDocument(product);
    // One document writes both files, first without and then with the password, so they differ
    // only in the protection.
    ASSERT_EQ(document->SaveTo(zccString(temp.File("plain.ste"))), kStatusOk);
    ASSERT_EQ(document->GetPasswordRecord()->SetPassword(kSecret), kStatusOk);
    ASSERT_EQ(document->SaveTo(zccString(temp.File("protected.ste"))), kStatusOk);
    document.reset();

    using Clock = std::chrono::steady_clock;
    // The time covers opening, the prompt with its hash, and destroying the document. Forgetting
    // the unlock afterwards keeps one measurement from shortening the next.
    auto timeOpen = [&](const std::string& path) {
        PromptAnswering right{std::string(kSecret)};
        zccStatus status = kStatusOk;
        const Clock::time_point start = Clock::now();
        OpenDocument(product, path, status, right.Prompt()).reset();
        const auto elapsed = Clock::now() - start;
        EXPECT_EQ(status, kStatusOk);
        ztfPassword::ForgetUnlocked();
        return std::chrono::duration<double, std::milli>(elapsed).count();
    };
    const double plain = timeOpen(temp.File("plain.ste"));
    const double protectedOpen = timeOpen(temp.File("protected.ste"));
    RecordProperty("plain_ms", std::to_string(plain));
    RecordProperty("protected_ms", std::to_string(protectedOpen));
    std::printf("open without password %.1f ms, with password %.1f ms\n", plain, protectedOpen);
    // Only the protected open has a limit; the plain time is printed and recorded for comparison.
    EXPECT_LT(protectedOpen, 1000.0);
}

} // namespace
