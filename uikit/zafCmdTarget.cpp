#include "uikit/zafCmdTarget.h"

zafCmdTarget::zafCmdTarget(const char* name) : m_name(name ? name : ""), m_nameSum(HashName(name)) {}

uint32_t zafCmdTarget::HashName(const char* name) {
    uint32_t sum = 0;
    for (const char* c = name; c && *c; ++c)
        sum += static_cast<unsigned char>(*c);
    return sum;
}

int zafCmdTarget::Compare(const zafCmdTarget& a, const zafCmdTarget& b) {
    return a.m_name == b.m_name ? 0 : 1;
}
