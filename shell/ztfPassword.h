#pragma once

#include "foundation/zccPersistentBase.h"

#include <array>
#include <string>
#include <string_view>

class zfsReturnFile;

// The password of a return. The record never holds the password, nor anything it could be read back from: it holds
// a random salt, the limits of the hash and the Argon2id hash of the password under that salt. A password is checked
// by hashing it again. What it protects is opening the return in this program; the file itself is not encrypted.
//
// Binary layout of the record's data (numbers most significant byte first):
//
//     offset  size  field
//     0       4     length n of the verifier that follows: 0 without a password, else kVerifierSize
//     4       n     verifier:
//                     0   1   version of the scheme, 1
//                     1   4   operations limit of the hash
//                     5   4   memory limit of the hash in KiB
//                     9   16  salt
//                     25  32  hash
//     4+n     2     state: kUndecided, kNoPassword or kPasswordSet
//
// The text layout holds the same in one line: the state, a blank and the verifier in hexadecimal digits.
// Anything else, and limits beyond those a sound file can have, reads as kStatusBadRecord.
class ztfPassword final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 10070;

    enum State : uint16_t { kUndecided = 0, kNoPassword = 1, kPasswordSet = 2 };

    static constexpr size_t kSaltSize = 16;
    static constexpr size_t kHashSize = 32;
    static constexpr size_t kVerifierSize = 1 + 4 + 4 + kSaltSize + kHashSize;
    static constexpr uint8_t kSchemeVersion = 1;

    using Verifier = std::array<uint8_t, kVerifierSize>;

    // Limits of the hash: what new passwords get, and the bounds of what a file may ask for.
    struct Limits {
        uint32_t operations;
        uint32_t memoryKiB;
    };
    static Limits DefaultLimits();
    // Tests may make hashing cheap; files keep the limits they were written with.
    static void SetLimitsForNewPasswords(Limits limits);

    ztfPassword(zccStatus& status, zfsReturnFile& returnFile);
    ~ztfPassword() override;

    // The return's record, made in state kUndecided when it has none.
    static ztfPassword* Of(zccStatus& status, zfsReturnFile& returnFile);

    const zccClassInfo& GetClassInfo() const override;

    State GetState() const { return m_state; }
    bool HasPassword() const { return m_state == kPasswordSet; }

    // An empty text removes the password. The return is marked modified. The caller wipes its copy of the text.
    zccStatus SetPassword(std::string_view text);
    // Whether the text is the password. False without one.
    bool Matches(std::string_view text) const;

    // A password opens only the file it was entered for: once it was, this run of the program opens the same file
    // with the same password again without asking.
    void NoteUnlocked(std::string_view path) const;
    bool WasUnlocked(std::string_view path) const;
    static void ForgetUnlocked();

    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream& stream) override;
    zccStatus ReadText(zccStream& stream) override;

    // For the fuzz target and tests: checks a verifier as the readers do.
    static bool IsSoundVerifier(const Verifier& verifier);

private:
    zccStatus Take(State state, const Verifier* verifier);

    State m_state = kUndecided;
    Verifier m_verifier{};
};

// Overwrites a text that held a password, in a way the compiler does not leave out.
void WipeSecret(std::string& text);
void WipeSecret(char* text, size_t length);
