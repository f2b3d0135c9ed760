#pragma once

#include <cstdint>

// Message n (1 to 34) reads as the engine string kMessageStringBase + n; message kOverflowMessage reads as
// zfdStringId::kAmountsTooLarge on forms whose amounts are not the user's own.
constexpr uint16_t kMessageStringBase = 1950;

constexpr uint16_t kOverflowMessage = 34;
// The first message that the engine raises itself; the check rules of the definitions raise those below it.
constexpr uint16_t kFirstEngineMessage = 27;
// A form whose amounts are not the user's own (low mask of zfdDefinition::TestFlags).
constexpr uint16_t kFormFlagDerivedAmounts = 4;

// The longest own text of a stored message.
constexpr size_t kMaxStoredMessageText = 1023;
