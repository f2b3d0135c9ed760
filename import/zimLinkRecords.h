#pragma once

// The records that the link library hands over, decoded from its bytes (little-endian; texts end at a zero byte
// inside their field, or fill it):
//
//   category, 32 bytes:     0 unused (2), 2 number (2), 4 tax-line code (2; above 1000 the code times 16),
//                           6 name (26)
//   class, 20 bytes:        0 number (2), 2 copy number shown with the name (2), 4 name (16)
//   transaction, 128 bytes: 0 payee or account (76), 76 tax-line code (2), 78 category (2; 0 none, 1-4095 a
//                           transfer), 80 class (2), 82 copy text (16), 98 second text (16), 114 number (2),
//                           116 amount in cents (4, signed), 120 second amount (4, signed), 124 type (2),
//                           126 date (2: bits 0-4 day, 5-8 month, 9-15 year as the library gives it)
//
// The bytes come from outside the program: a buffer shorter than its records gives the whole records it holds.

#include "platform/kernel/bytes.h"

#include <cstdint>
#include <string>
#include <vector>

struct zimCategoryRecord {
    static constexpr size_t kSize = 32;
    uint16_t number = 0;
    uint16_t lineCode = 0;
    std::string name;
};

struct zimClassRecord {
    static constexpr size_t kSize = 20;
    uint16_t number = 0;
    uint16_t copy = 0;
    std::string name;
};

struct zimTransactionRecord {
    static constexpr size_t kSize = 128;
    std::string payee;
    uint16_t lineCode = 0;
    uint16_t category = 0;
    uint16_t classNumber = 0;
    std::string copyText;
    std::string secondText;
    uint16_t number = 0;
    int32_t amount = 0;
    int32_t secondAmount = 0;
    uint16_t type = 0;
    uint16_t day = 0;
    uint16_t month = 0;
    uint16_t year = 0;
};

std::vector<zimCategoryRecord> DecodeCategories(ByteSpan bytes);
std::vector<zimClassRecord> DecodeClasses(ByteSpan bytes);
std::vector<zimTransactionRecord> DecodeTransactions(ByteSpan bytes);
// The text of a field: up to its first zero byte, or all of it.
std::string FieldText(ByteReader& reader, size_t size);
