#pragma once

// Named command targets.
//
// A feature of the program is a small command target with its own message map, registered under a name in the
// target list of the application, a frame, a document or a window. Commands are offered to a list's targets in the
// order in which they were added, and features find each other by name. Two targets are the same target exactly
// when their full names are equal (case counts); a list never holds two targets of one name.

#include "platform/mfc/cmdtarget.h"

#include <string>
#include <string_view>

class zafCmdTarget : public CCmdTarget {
public:
    // A null name is the empty name.
    explicit zafCmdTarget(const char* name);

    // The sum of the name's bytes; kept for callers that print or compare it, identity goes by the full name.
    static uint32_t HashName(const char* name);
    // 0 when both have the same name, 1 otherwise: an equality test, not an ordering.
    static int Compare(const zafCmdTarget& a, const zafCmdTarget& b);

    const std::string& Name() const { return m_name; }
    bool HasName(std::string_view name) const { return m_name == name; }
    uint32_t NameSum() const { return m_nameSum; }

private:
    std::string m_name;
    uint32_t m_nameSum = 0;
};
