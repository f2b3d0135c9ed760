#pragma once

// What the stand-in finance program does with each command of the tax program, apart from the conversation that
// carries them: the replies, the TXF file, and the behaviours that tests choose by its settings.
//
// Commands: GetPennlowVersion, GetPennlowFile, GetLastOpenedFile, SumValue, OpenFile(file, password) and
// CreateTXFFile(from, to, file). A reply ends with CR LF, as the real program's did.

#include "standins/pennlow/PennlowData.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

struct PennlowSettings {
    std::string version = "5.0";
    std::set<std::string> silent = {};           // commands that get no reply
    std::optional<std::string> fileReply = {};   // in place of the data file's name
    std::optional<std::string> createReply = {}; // in place of the TXF file's name ("Rejected", an error text)
    std::string txfName = {};                    // the TXF file's name in place of the one asked for
    std::string lateCommand = {};                // this command is answered late,
    int lateBy = 0;                              // by this many ms
    std::string endAt = {};                      // this command ends the program before it answers
    bool summaries = false;                      // TS summaries in place of TD details
};

class PennlowServer {
public:
    // The data file as the tax program names it (code page 1252), and its data when it could be read.
    PennlowServer(PennlowSettings settings, std::string dataFile, std::optional<PennlowData> data);

    struct Outcome {
        std::optional<std::string> reply; // nothing: the command is refused
        int delay = 0;                    // ms before the answer
        bool end = false;                 // the program ends instead of answering
        std::string logged;               // the command as the log shows it: no password
    };
    Outcome Execute(std::string_view text);
    // The answer of a request for an item other than the reply; nothing for an unknown item.
    std::optional<std::string> Item(std::string_view item) const;

    // The TXF file of the transactions in the period, by reference number.
    std::string TxfText(const PennlowDate& from, const PennlowDate& to) const;
    // Whether the version's TXF files carry the two amounts of a sale in the other order.
    bool SwapsAmounts() const;

private:
    std::optional<std::string> Reply(const std::string& name, const std::vector<std::string>& arguments);
    std::string CreateTxf(const std::vector<std::string>& arguments);

    PennlowSettings m_settings;
    std::string m_dataFile;
    std::optional<PennlowData> m_data;
    bool m_opened = false;
};
