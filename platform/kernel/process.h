#pragma once

// Starting other programs. No shell is ever involved: a command is a list of arguments in code page 1252.

#include "platform/kernel/wintypes.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using ArgumentList = std::vector<std::string>;

// Blanks separate arguments except between double quotes; no other character has a meaning.
ArgumentList SplitCommandLine(std::string_view commandLine);
// Splits first and fills in the placeholder afterwards, so that no value can add an argument or change another.
ArgumentList FillCommandLine(std::string_view commandLine, std::string_view placeholder, std::string_view value);

// A result below kExecStarted is the reason why nothing was started.
inline constexpr UINT kExecOutOfResources = 0;
inline constexpr UINT kExecFileNotFound = 2;
inline constexpr UINT kExecPathNotFound = 3;
inline constexpr UINT kExecAccessDenied = 5;
inline constexpr UINT kExecOutOfMemory = 8;
inline constexpr UINT kExecBadFormat = 11;
inline constexpr UINT kExecStarted = 32;

// Starts a program and does not wait for it. A bare name is looked for in the program directory, then along PATH.
// How its window shows is up to the desktop.
UINT WinExec(const ArgumentList& arguments, UINT show);
UINT WinExec(LPCSTR commandLine, UINT show);

// Runs one of the system's commands, found along PATH, and answers its untranslated output. Unlike above, the
// arguments are native (UTF-8). Nothing when the command fails; one that writes more than kLongestCommandOutput bytes,
// or has not both closed its output and ended within the time limit, is ended and reaped. `outcome` says which.
inline constexpr size_t kLongestCommandOutput = 1 << 20;
enum class CommandOutcome { Succeeded, Failed, TimedOut, TooMuchOutput };
std::optional<std::string> RunCommand(std::vector<std::string> arguments, std::string_view input,
                                      std::chrono::milliseconds timeLimit, CommandOutcome* outcome = nullptr);
