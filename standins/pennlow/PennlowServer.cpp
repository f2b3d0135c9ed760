/*
 * Decides the answer to each command text and builds the TXF text from the loaded transactions.
 * Execute parses the text, makes its log form, applies the settings that end, delay or silence a
 * command, and leaves the rest to Reply, which calls CreateTxf for the export. A successful
 * OpenFile sets m_opened, without which CreateTxf rejects a file that has a password. The delay
 * and the end are only reported in the Outcome; the caller has to carry them out.
 */
#include "standins/pennlow/PennlowServer.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "standins/pennlow/PennlowCommand.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kHiddenPassword[] = "***";

// The sign is taken off first, because the whole part alone would lose it: -5 has whole 0 and rest
// 5 and becomes "-0.05".
std::string Amount(int64_t cents) {
    const bool negative = cents < 0;
    const int64_t whole = (negative ? -cents : cents) / 100;
    const int64_t rest = (negative ? -cents : cents) % 100;
    return (negative ? "-" : "") + std::to_string(whole) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The text must have the form that IsAmount accepts, since the two digits after the point are read
// unchecked. "-625.05" gives 625 * 100 + 0 * 10 + 5, negated: -62505.
int64_t Cents(std::string_view amount) {
    const bool negative = amount.starts_with('-');
    if (negative)
        amount.remove_prefix(1);
    const size_t point = amount.find('.');
    int64_t value = 0;
    for (char c : amount.substr(0, point))
        value = value * 10 + (c - '0');
    value *= 100;
    if (point != std::string_view::npos)
        value += (amount[point + 1] - '0') * 10 + (amount[point + 2] - '0');
    return negative ? -value : value;
}

// A sale's dates are written with two digits for month and day.
std::string TxfDate(const PennlowDate& date) {
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(date.month) + "/" + two(date.day) + "/" + std::to_string(date.year);
}

// The separator stays on, so a file name can be appended directly. A path without one gives an
// empty string, and the name then stands alone.
std::string DirectoryOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

} // namespace

PennlowServer::PennlowServer(PennlowSettings settings, std::string dataFile, std::optional<PennlowData> data)
    : m_settings(std::move(settings)), m_dataFile(std::move(dataFile)), m_data(std::move(data)) {}

// The version need only contain one of these texts: "5.0b" swaps too, while "4.0" without the "M"
// does not.
bool PennlowServer::SwapsAmounts() const {
    for (const char* version : {"4.0M", "5.0", "6.0", "7.0"}) {
        if (m_settings.version.find(version) != std::string::npos)
            return true;
    }
    return false;
}

PennlowServer::Outcome PennlowServer::Execute(std::string_view text) {
    Outcome outcome;
    const std::optional<PennlowCommand> command = ParsePennlowCommand(text);
    if (!command) {
        // Only the length is logged, so a password inside a malformed command does not reach the
        // log.
        outcome.logged = "unreadable command of " + std::to_string(text.size()) + " bytes";
        return outcome;
    }
    std::vector<std::string> shown = command->arguments;
    // The mask goes on a copy; Reply still gets the real password from the command.
    if (command->name == "OpenFile" && shown.size() > 1)
        shown[1] = kHiddenPassword;
    outcome.logged = "[" + command->name + "](";
    for (size_t at = 0; at < shown.size(); ++at)
        outcome.logged += (at ? ", " : "") + shown[at];
    outcome.logged += ")";
    // The parser refuses empty names, so an empty endAt or lateCommand, the default, matches no
    // command.
    if (command->name == m_settings.endAt) {
        outcome.end = true;
        return outcome;
    }
    if (command->name == m_settings.lateCommand)
        outcome.delay = m_settings.lateBy;
    // A silent command is not carried out either: OpenFile opens nothing and CreateTXFFile writes
    // no file. A delay set above still stands.
    if (m_settings.silent.contains(command->name))
        return outcome;
    outcome.reply = Reply(command->name, command->arguments);
    // An empty reply becomes a bare line end, which keeps it apart from a refused command, whose
    // reply stays unset.
    if (outcome.reply)
        *outcome.reply += kLineEnd;
    return outcome;
}

std::optional<std::string> PennlowServer::Reply(const std::string& name, const std::vector<std::string>& arguments) {
    if (name == "GetPennlowVersion")
        return m_settings.version;
    if (name == "GetPennlowFile" || name == "GetLastOpenedFile") {
        if (m_settings.fileReply)
            return m_settings.fileReply;
        // The old command cannot open a file with a password: it names none.
        if (name == "GetPennlowFile" && m_data && m_data->passwordHash)
            return std::string();
        return m_dataFile;
    }
    if (name == "SumValue")
        return arguments.size() == 6 ? std::optional<std::string>("0.00") : std::nullopt;
    if (name == "OpenFile") {
        if (arguments.size() != 2 || !m_data || !EqualsIgnoringCase(arguments[0], m_dataFile))
            return "CANNOT OPEN";
        // A file without a password opens with whatever second argument is given.
        if (m_data->passwordHash && *m_data->passwordHash != PasswordHash(arguments[1]))
            return "INVALID PASSWORD";
        m_opened = true;
        return "OPENED";
    }
    if (name == "CreateTXFFile")
        return CreateTxf(arguments);
    return std::nullopt;
}

std::string PennlowServer::CreateTxf(const std::vector<std::string>& arguments) {
    const std::optional<PennlowDate> from = arguments.size() == 3 ? ReadPennlowDate(arguments[0]) : std::nullopt;
    const std::optional<PennlowDate> to = arguments.size() == 3 ? ReadPennlowDate(arguments[1]) : std::nullopt;
    // The checks and the empty text below come before the file is opened, so a rejected command
    // leaves an existing file as it was.
    if (!from || !to || !m_data || (m_data->passwordHash && !m_opened))
        return "Rejected";
    const std::string text = TxfText(*from, *to);
    if (text.empty())
        return "Rejected";
    const std::string file = m_settings.txfName.empty() ? arguments[2] : DirectoryOf(arguments[2]) + m_settings.txfName;
    std::ofstream out(NativePath(file), std::ios::binary | std::ios::trunc);
    out << text;
    // Closing writes out what is still buffered, so the test after it sees a failed write as well
    // as a failed open.
    out.close();
    if (!out)
        return "Fehler: " + file + " kann nicht geschrieben werden";
    // By now the file is written; createReply changes only the answer.
    return m_settings.createReply ? *m_settings.createReply : file;
}

// Needs m_data, which CreateTxf checks before the call. An empty result means that no transaction
// qualified.
std::string PennlowServer::TxfText(const PennlowDate& from, const PennlowDate& to) const {
    struct Key {
        uint32_t reference;
        uint32_t copy;
        auto operator<=>(const Key&) const = default;
    };
    // The map sorts the records by reference and then by copy; within one key the transactions
    // keep the order of the data file.
    std::map<Key, std::vector<const PennlowTransaction*>> records;
    for (const PennlowTransaction& t : m_data->transactions) {
        const PennlowCategory* category = m_data->FindCategory(t.category);
        const PennlowClass* klass = t.klass.empty() ? nullptr : m_data->FindClass(t.klass);
        // Both ends of the period belong to it.
        if (t.date < from || to < t.date || !category || category->reference == 0)
            continue;
        // A transaction without a class goes to copy 1, together with those of a class whose copy
        // is 1.
        records[{category->reference, klass ? klass->copy : 1}].push_back(&t);
    }
    if (records.empty())
        return {};
    std::string text = "V042\nAPennlow " + m_settings.version + "\nD " + TxfDate(to) + "\n^\n";
    const auto head = [&](const char* kind, const Key& key) {
        text += std::string(kind) + "\nN" + std::to_string(key.reference) + "\nC" + std::to_string(key.copy) + "\nL1\n";
    };
    for (const auto& [key, transactions] : records) {
        if (m_settings.summaries) {
            // The sum is kept in whole cents, so nothing is rounded: -625.00 and -10.50 make
            // -63550, written as "$-635.50". A sale counts with its amount; its cost is left out.
            int64_t sum = 0;
            for (const PennlowTransaction* t : transactions)
                sum += Cents(t->amount);
            head("TS", key);
            text += "$" + Amount(sum) + "\n^\n";
            continue;
        }
        for (const PennlowTransaction* t : transactions) {
            head("TD", key);
            if (!t->payee.empty())
                text += "P" + t->payee + "\n";
            if (t->boughtOn) {
                // A sale: bought, sold, then cost and proceeds, in the order this version writes them.
                const bool swap = SwapsAmounts();
                // For a sale at 500.00 of something bought for 300.00, version "5.0" writes
                // $500.00 and then $300.00; a version that does not swap writes the cost first.
                text += "D" + TxfDate(*t->boughtOn) + "\nD" + TxfDate(t->date) + "\n$" + (swap ? t->amount : t->cost) +
                        "\n$" + (swap ? t->cost : t->amount) + "\n^\n";
            } else {
                // An ordinary transaction carries its amount alone, as the tax lines take it.
                text += "$" + t->amount + "\n^\n";
            }
        }
    }
    return text;
}

std::optional<std::string> PennlowServer::Item(std::string_view item) const {
    static const std::map<std::string, std::string, std::less<>> kItems = {
        {"SysItems", "SysItems\tTopics\tStatus\tFormats\tReturnMessage\tJan2nd\tHelp"},
        {"Topics", "System"},
        {"Status", "Ready"},
        {"Formats", "TEXT"},
        {"Jan2nd", "0"},
        {"Help", "Pennlow: GetPennlowVersion GetPennlowFile GetLastOpenedFile SumValue OpenFile CreateTXFFile"},
    };
    // A lookup by key would tell upper from lower case, so the names are compared one by one.
    // "ReturnMessage" is listed under SysItems but has no entry here, so the caller must answer it
    // from the last reply.
    for (const auto& [name, answer] : kItems) {
        if (EqualsIgnoringCase(name, item))
            return answer;
    }
    return std::nullopt;
}
