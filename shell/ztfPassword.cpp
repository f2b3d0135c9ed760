/*
 * Keeps a return's password as a verifier: one byte array of scheme version, hash limits, salt and
 * Argon2id hash. Setting a password fills a new verifier from the limits for new passwords and a
 * random salt; checking one hashes the typed text under the stored limits and salt and compares
 * the hashes. The binary and the text reader both finish through Take, which changes the record
 * only when state and verifier agree. The limits for new passwords and the file last unlocked are
 * shared by all records of the process.
 */
#include "shell/ztfPassword.h"

#include "foundation/zccArchive.h"
#include "returndata/zfsReturnFile.h"

#include <sodium.h>

#include <cassert>
#include <cstring>

namespace {

const zccClassInfo kInfo = zccClassInfo::Of<ztfPassword, zfsReturnFile>("ztfPassword", ztfPassword::kClassId);
// Statics of one file are initialised from top to bottom, so kInfo must stay above this line.
const bool kRegistered = RegisterClassInfo(kInfo);

// A file may not ask for more than this, so that a crafted one cannot make opening take minutes or all memory.
constexpr uint32_t kMaxOperations = 10;
constexpr uint32_t kMaxMemoryKiB = 512 * 1024;
constexpr uint32_t kMinMemoryKiB = 8;

constexpr size_t kOperationsAt = 1;
constexpr size_t kMemoryAt = 5;
constexpr size_t kSaltAt = 9;
constexpr size_t kHashAt = kSaltAt + ztfPassword::kSaltSize;

ztfPassword::Limits s_newLimits = ztfPassword::DefaultLimits();

// The file last opened with its password: its path and its verifier, which holds no secret.
struct Unlocked {
    std::string path;
    ztfPassword::Verifier verifier{};
};
Unlocked s_unlocked;

// sodium_init returns 1 when the library is already initialised, so only a negative result is a
// failure; the static keeps the first answer for the whole run.
bool InitSodium() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

uint32_t WordAt(const ztfPassword::Verifier& verifier, size_t at) {
    return GetBigEndian32(verifier.data() + at);
}

// Most significant byte first, as WordAt reads it: the shifts 24, 16, 8 and 0 store 0x00010203 as
// 00 01 02 03.
void PutWordAt(ztfPassword::Verifier& verifier, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        verifier[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Salt and limits come from the verifier passed in, not from s_newLimits, so an older record still
// matches after the limits for new passwords change.
bool Hash(std::string_view text, const ztfPassword::Verifier& verifier, uint8_t (&hash)[ztfPassword::kHashSize]) {
    if (!InitSodium())
        return false;
    const unsigned long long operations = WordAt(verifier, kOperationsAt);
    const size_t memory = size_t{WordAt(verifier, kMemoryAt)} * 1024;
    return crypto_pwhash(hash, sizeof hash, text.data(), text.size(), verifier.data() + kSaltAt, operations, memory,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// Lower case only, as WriteText writes: 'A' gives -1, which makes ReadText refuse the line.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

ztfPassword::Limits ztfPassword::DefaultLimits() {
    // The libsodium "interactive" limits: about a tenth of a second here.
    return {static_cast<uint32_t>(crypto_pwhash_OPSLIMIT_INTERACTIVE),
            static_cast<uint32_t>(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)};
}

void ztfPassword::SetLimitsForNewPasswords(Limits limits) {
    s_newLimits = limits;
}

ztfPassword::ztfPassword(zccStatus& status, zfsReturnFile& returnFile) : zccPersistentBase(status, returnFile) {}

ztfPassword::~ztfPassword() {
    sodium_memzero(m_verifier.data(), m_verifier.size());
}

// An existing record is returned whatever status says; status matters only for making one. A new
// record whose constructor reports failure is deleted here and the caller gets null.
ztfPassword* ztfPassword::Of(zccStatus& status, zfsReturnFile& returnFile) {
    if (auto* record = static_cast<ztfPassword*>(returnFile.FindRecordByType(kClassId)))
        return record;
    if (status != kStatusOk)
        return nullptr;
    auto* record = new ztfPassword(status, returnFile);
    if (status == kStatusOk)
        return record;
    delete record;
    return nullptr;
}

const zccClassInfo& ztfPassword::GetClassInfo() const {
    return kInfo;
}

zccStatus ztfPassword::SetPassword(std::string_view text) {
    if (text.empty()) {
        m_verifier.fill(0);
        m_state = kNoPassword;
        NotifyReturnFile();
        return kStatusOk;
    }
    if (!InitSodium())
        return kStatusNotSupported;
    // Built aside and copied to m_verifier only after hashing succeeded, so a failure leaves the
    // former password in force. Limits and salt must be in place before Hash, which reads them
    // from here.
    Verifier verifier{};
    verifier[0] = kSchemeVersion;
    PutWordAt(verifier, kOperationsAt, s_newLimits.operations);
    PutWordAt(verifier, kMemoryAt, s_newLimits.memoryKiB);
    randombytes_buf(verifier.data() + kSaltAt, kSaltSize);
    uint8_t hash[kHashSize];
    if (!Hash(text, verifier, hash))
        return kStatusOutOfMemory;
    std::memcpy(verifier.data() + kHashAt, hash, kHashSize);
    sodium_memzero(hash, sizeof hash);
    m_verifier = verifier;
    m_state = kPasswordSet;
    NotifyReturnFile();
    return kStatusOk;
}

bool ztfPassword::Matches(std::string_view text) const {
    if (m_state != kPasswordSet)
        return false;
    uint8_t hash[kHashSize];
    // sodium_memcmp takes the same time wherever the first difference lies; a failed hash counts
    // as no match and is not compared.
    const bool same = Hash(text, m_verifier, hash) && sodium_memcmp(hash, m_verifier.data() + kHashAt, kHashSize) == 0;
    sodium_memzero(hash, sizeof hash);
    return same;
}

void ztfPassword::NoteUnlocked(std::string_view path) const {
    assert(m_state == kPasswordSet);
    // Only one file is remembered: noting a second replaces the first.
    s_unlocked = {std::string(path), m_verifier};
}

bool ztfPassword::WasUnlocked(std::string_view path) const {
    // The path must be equal character for character, and the verifier too: SetPassword draws a
    // new salt, so a password set anew, even to the same text, no longer matches what was noted.
    return m_state == kPasswordSet && !s_unlocked.path.empty() && s_unlocked.path == path &&
           s_unlocked.verifier == m_verifier;
}

void ztfPassword::ForgetUnlocked() {
    s_unlocked = {};
}

bool ztfPassword::IsSoundVerifier(const Verifier& verifier) {
    const uint32_t operations = WordAt(verifier, kOperationsAt);
    const uint32_t memory = WordAt(verifier, kMemoryAt);
    return verifier[0] == kSchemeVersion && operations >= crypto_pwhash_OPSLIMIT_MIN && operations <= kMaxOperations &&
           memory >= kMinMemoryKiB && memory <= kMaxMemoryKiB;
}

zccStatus ztfPassword::Take(State state, const Verifier* verifier) {
    // A verifier must be there exactly when the state is kPasswordSet: state 2 without one is
    // refused, and so is state 1 with one. Values from 3 up survive the readers' casts and are
    // refused here.
    if (state > kPasswordSet || (state == kPasswordSet) != (verifier != nullptr))
        return kStatusBadRecord;
    if (verifier && !IsSoundVerifier(*verifier))
        return kStatusBadRecord;
    m_state = state;
    m_verifier = verifier ? *verifier : Verifier{};
    return kStatusOk;
}

zccStatus ztfPassword::Write(zccStream& stream) {
    const bool set = m_state == kPasswordSet;
    stream.PutULong(set ? kVerifierSize : 0);
    if (set)
        stream.PutBlock(m_verifier);
    return stream.PutUShort(m_state).Status();
}

zccStatus ztfPassword::Read(zccArchive& archive, bool& valid) {
    valid = true;
    uint32_t length = 0;
    if (archive.ReadULong(length).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    // Checked before anything is read, so that a crafted length reserves nothing.
    if (length != 0 && length != kVerifierSize)
        return kStatusBadRecord;
    Verifier verifier{};
    // Data that ends inside the verifier contradicts the length just read, so it is reported as a
    // length mismatch; other failures pass through unchanged.
    if (length != 0 && archive.ReadBlock(verifier).ReadStatus() != kStatusOk)
        return archive.ReadStatus() == kStatusEndOfData ? kStatusLengthMismatch : archive.ReadStatus();
    uint16_t state = 0;
    if (archive.ReadUShort(state).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    const zccStatus status = Take(static_cast<State>(state), length != 0 ? &verifier : nullptr);
    sodium_memzero(verifier.data(), verifier.size());
    return status;
}

zccStatus ztfPassword::WriteText(zccStream& stream) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string line = std::to_string(m_state) + ' ';
    if (m_state == kPasswordSet) {
        for (const uint8_t byte : m_verifier)
            line += {kDigits[byte >> 4], kDigits[byte & 15]};
    }
    return stream.PutString(line + '\n').Status();
}

zccStatus ztfPassword::ReadText(zccStream& stream) {
    // 2 for state and blank, 114 for the digits of 57 bytes and 1 to spare, 117 in all.
    const std::string line = stream.ReadLine(2 + 2 * kVerifierSize + 1);
    if (const zccStatus status = stream.ReadStatus())
        return status;
    if (line.size() < 2 || line[0] < '0' || line[0] > '9' || line[1] != ' ')
        return kStatusBadRecord;
    const auto state = static_cast<State>(line[0] - '0');
    const std::string_view digits = std::string_view(line).substr(2);
    if (digits.empty())
        return Take(state, nullptr);
    if (digits.size() != 2 * kVerifierSize)
        return kStatusBadRecord;
    Verifier verifier{};
    for (size_t i = 0; i < kVerifierSize; ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return kStatusBadRecord;
        verifier[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return Take(state, &verifier);
}

void WipeSecret(char* text, size_t length) {
    sodium_memzero(text, length);
}

void WipeSecret(std::string& text) {
    sodium_memzero(text.data(), text.size());
    text.clear();
}
