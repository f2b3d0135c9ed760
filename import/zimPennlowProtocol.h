#pragma once

// What this program sends the finance program over its link and how it reads the replies. Every reply is the
// peer's text: it may hold any bytes, and each reader here takes it as it comes, never trusting its length or form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zimPennlow {

// A command: "[Name](a, b, c)". An argument holding one of , ) ] or " goes in double quotes, inner quotes doubled, so
// that neither a file name nor a password can end an argument or the command early; so does one that begins or ends
// with a blank, which the peer would cut from a bare one. Any other goes as it is.
std::string Command(std::string_view name, const std::vector<std::string>& arguments = {});
std::string QuotedArgument(std::string_view argument);

// A reply as the peer sends it ends with CR LF; without them, nothing is cut.
std::string_view WithoutLineEnd(std::string_view reply);

// The version as whole hundredths (2.05 is 205, 2.9 is 290; further digits are dropped): characters up to the first
// digit or "." are passed over, "," in the integer part is ignored, "." starts the fraction, anything else ends the
// number. A reply without any digit reads as 0.
int VersionHundredths(std::string_view reply);

// The data file the peer names: the reply without the control characters and blanks that end it, or nothing when no
// file is left, or the name ends in a separator and so names a directory.
std::optional<std::string> DataFileName(std::string_view reply);
// The part after the last separator (either of \ and /), upper-cased; empty when there is none.
std::string BaseName(std::string_view fileName);

enum class OpenResult { Opened, InvalidPassword, Failed };
OpenResult ReadOpenReply(std::string_view reply);

enum class CreateResult { Created, Rejected, Failed };
// Created only when the reply names a file that exists; `file` is then that name.
CreateResult ReadCreateReply(std::string_view reply, std::string& file);

} // namespace zimPennlow
