#pragma once

// A data file of the stand-in finance program (".pld"): plain text, one entry a line, fields separated by "|". Lines
// that are empty or start with "#" are passed over. The first line is the signature.
//
//   PLD|1                                      signature and layout version
//   password|<16 hex digits>                   optional: PasswordHash of the password
//   account|<id>|<name>
//   category|<id>|<TXF reference number>|<name> reference 0: a category that the tax return does not take
//   class|<id>|<copy number>|<name>             a class names the copy of a form (one employer, one rental)
//   txn|<account>|<m/d/yyyy>|<amount>|<category>|<class or empty>|<payee>[|<m/d/yyyy>|<amount>]
//
// Amounts are written as the TXF file writes them ("-625.00"). A transaction with a second date and amount is a sale:
// bought then, for that amount. The reader trusts nothing: a line it cannot read makes the file unreadable, with the
// line's number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PennlowDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const PennlowDate&) const = default;
};

struct PennlowCategory {
    std::string id;
    uint32_t reference = 0;
    std::string name;
};

struct PennlowClass {
    std::string id;
    uint32_t copy = 1;
    std::string name;
};

struct PennlowTransaction {
    std::string account;
    PennlowDate date;
    std::string amount;
    std::string category;
    std::string klass;
    std::string payee;
    std::optional<PennlowDate> boughtOn;
    std::string cost;
};

struct PennlowData {
    std::optional<uint64_t> passwordHash;
    std::vector<std::string> accounts;
    std::vector<PennlowCategory> categories;
    std::vector<PennlowClass> classes;
    std::vector<PennlowTransaction> transactions;

    const PennlowCategory* FindCategory(std::string_view id) const;
    const PennlowClass* FindClass(std::string_view id) const;
};

// The file's data, or nothing with the number of the first line that could not be read (0: no signature).
std::optional<PennlowData> ReadPennlowData(std::string_view text, size_t* badLine = nullptr);
std::string WritePennlowData(const PennlowData& data);

// "m/d/yyyy", or "m/d/yy" for 19yy; nothing for anything else.
std::optional<PennlowDate> ReadPennlowDate(std::string_view text);
std::string PennlowDateText(const PennlowDate& date);

// FNV-1a over a fixed prefix and the password: the file never holds the password itself.
uint64_t PasswordHash(std::string_view password);
