#pragma once

// A product under the whole engine whose environment has the program's message list, as the application sets it up.

#include "interview/zfdCalcMessageList.h"
#include "tests/returndata/support/returnfiles.h"

#include <string>
#include <vector>

// MAIN (number 20) checks KINDER < 10; ANLAGE (number 10, copies) checks BETRAG < 100; SUMME is in the second part.
extern const std::string kMessageDefinitions;

class MessageProduct : public TestEnvironment {
public:
    explicit MessageProduct(std::string_view definitions = kMessageDefinitions);
    explicit MessageProduct(ShippedDefinitions);

    zfdCalcMessageList& List();
    // Works off all pending calculation.
    void Calculate();
    // Enters and calculates.
    void Type(zfsForm& form, const zccNameKey& field, std::string_view text, uint16_t row = 0);
    // "PATH.FIELD[row] text" of every entry in list order, the text without location.
    std::vector<std::string> Entries();
    bool IsMarked(const zfsForm& form, const zccNameKey& field, uint16_t row = 0);
};
