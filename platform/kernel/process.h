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

// Starts a program and does not wait for it. A bare name is looked for in the program directory, then along PATH; a
// program found by its path or beside this one starts in its own directory. How its window shows is up to the
// desktop. Started, the answer is above kExecStarted and names the child, as a module handle did, until EndProgram;
// a child that ends is reaped at once, whoever waits for it.
UINT WinExec(const ArgumentList& arguments, UINT show);
UINT WinExec(LPCSTR commandLine, UINT show);

// Ends a child that WinExec started: asked to end, then killed when it has not ended within the grace; either way it
// is reaped before this returns. False for an answer of WinExec that names no child, or one that has already ended.
inline constexpr std::chrono::milliseconds kEndProgramGrace{3000};
bool EndProgram(UINT child, std::chrono::milliseconds grace = kEndProgramGrace);
// Whether the child named by an answer of WinExec still runs.
bool IsProgramRunning(UINT child);

// Runs one of the system's commands, found along PATH, and answers its untranslated output. Unlike above, the
// arguments are native (UTF-8). Nothing when the command fails; one that writes more than kLongestCommandOutput bytes,
// or has not both closed its output and ended within the time limit, is ended and reaped. `outcome` says which.
inline constexpr size_t kLongestCommandOutput = 1 << 20;
enum class CommandOutcome { Succeeded, Failed, TimedOut, TooMuchOutput };
std::optional<std::string> RunCommand(std::vector<std::string> arguments, std::string_view input,
                                      std::chrono::milliseconds timeLimit, CommandOutcome* outcome = nullptr);
