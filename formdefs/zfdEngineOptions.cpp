#include "formdefs/zfdEngineOptions.h"

#include "formdefs/zfdEngineServices.h"
#include "formdefs/zfdProductFiles.h"
#include "foundation/zccMemoryStream.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/lines.h"
#include "platform/kernel/module.h"

namespace {

using namespace zfdStringId;

constexpr std::string_view kTemporaryPrefix = "KVINITMP";
constexpr char kNumberMark = '#';

// An option is a number, a path, or (with neither) the list of form paths.
struct Option {
    uint16_t keyId;
    uint16_t zfdOptionValues::*number = nullptr;
    zccPath zfdOptionValues::*path = nullptr;
};

// In the order in which they are written.
constexpr Option kOptions[] = {
    {kCachePath, nullptr, &zfdOptionValues::cachePath},
    {kSharedFormPath, nullptr, &zfdOptionValues::sharedFormPath},
    {kFormPath},
    {kAutoSaveOptions, &zfdOptionValues::autoSaveOptions},
    {kTimedSave, &zfdOptionValues::timedSave},
    {kIdleTimedSave, &zfdOptionValues::idleTimedSave},
    {kAutoCursor, &zfdOptionValues::autoCursor},
    {kOverStrikeMode, &zfdOptionValues::overStrikeMode},
    {kCollapsibleWSAtEnd, &zfdOptionValues::collapsibleWSAtEnd},
    {kImportProduct, &zfdOptionValues::importProduct},
    {kImportItemizations, &zfdOptionValues::importItemizations},
    {kShowErrorAlerts, &zfdOptionValues::showErrorAlerts},
    {kShowStatusBar, &zfdOptionValues::showStatusBar},
    {kPMPath, nullptr, &zfdOptionValues::pmPath},
    {kFAMPath, nullptr, &zfdOptionValues::famPath},
    {kHasPM, &zfdOptionValues::hasPM},
    {kHasFAM, &zfdOptionValues::hasFAM},
};

const Option* LookUpOption(zccStatus& status, std::string_view key) {
    for (const Option& option : kOptions) {
        if (CompareOptionKeys(RequireEngineString(status, option.keyId), key) == 0)
            return status == kStatusOk ? &option : nullptr;
    }
    return nullptr;
}

void WriteOptionKey(zccStatus& status, zccStream& stream, uint16_t keyId, size_t number = 0) {
    zccString key = RequireEngineString(status, keyId);
    key.AssignReplaced(key, std::string(1, kNumberMark), std::to_string(number));
    if (status == kStatusOk)
        stream.PutString(key).PutChar('=');
}

void WriteOptionNumber(zccStatus& status, zccStream& stream, uint16_t keyId, uint16_t value) {
    WriteOptionKey(status, stream, keyId);
    if (status == kStatusOk)
        status = stream.PutUShort(value).PutChar('\n').Status();
}

void WriteOptionPath(zccStatus& status, zccStream& stream, uint16_t keyId, const zccPath& path, size_t number = 0) {
    WriteOptionKey(status, stream, keyId, number);
    if (status == kStatusOk)
        status = stream.PutString(path.FullPath()).PutChar('\n').Status();
}

bool IsComment(std::string_view line) {
    return Trimmed(line).starts_with(';');
}

// A profile file cut around one section. Reading and saving both find the section here, so they cannot disagree.
struct ProfileParts {
    ProfileParts(std::string_view text, std::string_view header) {
        std::string_view rest = text;
        while (!rest.empty() && headerLine.empty()) {
            const std::string_view line = TakeLine(rest);
            if (Trimmed(line).starts_with(header))
                headerLine = line;
        }
        before = text.substr(0, text.size() - rest.size() - headerLine.size());
        for (after = rest; !rest.empty(); after = rest) {
            const std::string_view line = TakeLine(rest);
            if (Trimmed(line).starts_with('['))
                break;
            lines.push_back(line);
        }
    }

    std::string_view before;
    std::string_view headerLine; // empty when there is no such section
    std::vector<std::string_view> lines;
    std::string_view after;
};

// The profile with new option lines, which get the line ends that the file already uses.
std::string ReplaceSection(std::string_view profile, std::string_view header, std::string_view optionLines) {
    const bool bareLineFeeds = profile.find('\n') != std::string_view::npos && profile.find('\r') == profile.npos;
    const std::string_view lineEnd = bareLineFeeds ? "\n" : "\r\n";
    std::string result;
    const auto appendLines = [&](std::string_view lines) {
        result += lines;
        if (!lines.empty() && !lines.ends_with('\n'))
            result += lineEnd;
    };

    const ProfileParts parts(profile, header);
    appendLines(parts.before);
    appendLines(parts.headerLine.empty() ? header : parts.headerLine);
    result += lineEnd;
    while (!optionLines.empty()) {
        const std::string_view line = TakeLine(optionLines);
        appendLines(line.substr(0, line.find('\n')));
    }
    result += lineEnd;
    for (const std::string_view line : parts.lines) {
        if (IsComment(line))
            appendLines(line);
    }
    return result += parts.after;
}

} // namespace

zfdEngineOptions::zfdEngineOptions(zccStatus& status, const char* profileFileName) {
    if (profileFileName)
        m_profileFileName = zccPath(status, profileFileName).FileName();
}

void zfdEngineOptions::CopyFrom(zccStatus& status, const zfdEngineOptions& other) {
    if (status == kStatusOk)
        *this = other;
}

bool zfdEngineOptions::UsesCachePath(zccPath& path) const {
    if (cachePathSet)
        path = cachePath;
    return cachePathSet;
}

zccStatus zfdEngineOptions::BuildIniPath(zccPath& path) {
    zccStatus status = kStatusOk;
    zccString fileName = m_profileFileName;
    if (fileName.IsEmpty()) {
        fileName = RequireEngineString(status, kProfileName);
        fileName += RequireEngineString(status, kProfileExtension);
    }
    zccPath directory(status, GetWindowsDirectory());
    directory.MoveNameToDirectory();
    if (status == kStatusOk)
        path = m_profilePath =
            FileInDirectory(directory.IsAbsolute() ? directory : GetProgramDirectoryPath(), fileName);
    return status;
}

// The text of the profile file in the configuration directory, else of that beside the program.
std::optional<std::string> zfdEngineOptions::OpenIniForReading(zccStatus& status) {
    zccPath path;
    if (status == kStatusOk)
        status = BuildIniPath(path);
    if (status != kStatusOk)
        return std::nullopt;

    Bytes contents = ReadFileContents(status, path);
    if (status != kStatusOk) {
        // A first file that exists but cannot be read must not pass for a missing one, or a save would replace it.
        zccStatus secondStatus = kStatusOk;
        path = FileInDirectory(GetProgramDirectoryPath(), path.FileName());
        contents = ReadFileContents(secondStatus, path);
        if (secondStatus != kStatusOk && !IsMissingFile(status))
            return std::nullopt;
        status = secondStatus;
    }
    if (status != kStatusOk)
        return std::nullopt;

    m_profilePath = path;
    if (!zccFile(status, path).IsWritable())
        status = kStatusProfileReadOnly;
    return std::string(AsText(contents));
}

zccStatus zfdEngineOptions::ReadFromIni() {
    zccStatus status = kStatusOk;
    const zccString header = RequireEngineString(status, kOptionsSection);
    formPaths.clear();
    const std::optional<std::string> profile = OpenIniForReading(status);
    if (!profile) {
        const bool notOpened = IsMissingFile(status) || status == kStatusOpenFailed || status == kStatusAccessDenied;
        return notOpened ? kStatusProfileNotFound : status;
    }

    const ProfileParts parts(*profile, header);
    for (std::string_view line : parts.lines) {
        if (Trimmed(line).empty() || IsComment(line))
            continue;
        line = line.substr(0, line.find_first_of("\r\n"));
        const size_t equals = line.find('=');
        zccStatus lineStatus = equals == std::string_view::npos ? kStatusBadFileFormat : kStatusOk;
        SetOption(lineStatus, line.substr(0, equals), line.substr(equals + 1));
        if (lineStatus == kStatusConfigFileFailed)
            return lineStatus;
        if (lineStatus != kStatusOk)
            ReportEngineWarning(
                FormatEngineString(zfdStringId::kProfileLineInvalid, {line, m_profilePath.FullPath().ToStdString()}));
    }
    return status;
}

void zfdEngineOptions::SetOption(zccStatus& status, zccTextView key, zccTextView value) {
    const Option* option = LookUpOption(status, Trimmed(key));
    if (!option)
        return;
    if (option->number) {
        this->*option->number = static_cast<uint16_t>(TextToLong(value));
        return;
    }

    const zccPath path(status, value);
    if (status != kStatusOk)
        return;
    if (option->path)
        this->*option->path = path;
    else
        formPaths.push_back(path);
    if (option->keyId == kCachePath)
        cachePathSet = !value.empty();
}

void zfdEngineOptions::WriteOptions(zccStatus& status, zccStream& stream) const {
    for (const Option& option : kOptions) {
        if (option.number) {
            WriteOptionNumber(status, stream, option.keyId, this->*option.number);
        } else if (option.path) {
            WriteOptionPath(status, stream, option.keyId, this->*option.path);
        } else {
            for (size_t i = 0; i < formPaths.size(); ++i)
                WriteOptionPath(status, stream, option.keyId, formPaths[i], i + 1);
        }
    }
}

zccStatus zfdEngineOptions::SaveToIni() {
    zccStatus status = kStatusOk;
    const zccString header = RequireEngineString(status, kOptionsSection);
    const std::optional<std::string> profile = OpenIniForReading(status);
    if (IsMissingFile(status))
        status = kStatusOk;

    zccChunkBuffer optionLines;
    zccMemoryOutStream stream(status, optionLines, zccStreamMode::Text);
    WriteOptions(status, stream);
    if (status == kStatusOk)
        status = stream.Commit();
    if (status != kStatusOk)
        return status;

    const std::string text = ReplaceSection(profile.value_or(""), header, AsText(optionLines.Contents()));
    status = ReplaceFileContents(m_profilePath, AsBytes(text), kTemporaryPrefix);
    if (status == kStatusWriteProtected)
        return kStatusProfileReadOnly;
    return status == kStatusOk && !profile ? kStatusProfileNotFound : status;
}

int CompareOptionKeys(std::string_view first, std::string_view second) {
    const auto skipNumber = [](std::string_view& marked, std::string_view& other) {
        marked.remove_prefix(1);
        if (other.starts_with(kNumberMark))
            other.remove_prefix(1);
        while (!other.empty() && CharIs(other.front(), kCharDigit))
            other.remove_prefix(1);
    };
    const auto takeCode = [](std::string_view& text) -> int {
        if (text.empty())
            return 0;
        const auto code = static_cast<uint8_t>(CharToUpper(text.front()));
        text.remove_prefix(1);
        return code;
    };

    while (!first.empty() || !second.empty()) {
        if (first.starts_with(kNumberMark))
            skipNumber(first, second);
        else if (second.starts_with(kNumberMark))
            skipNumber(second, first);
        else if (const int difference = takeCode(first) - takeCode(second))
            return difference;
    }
    return 0;
}
