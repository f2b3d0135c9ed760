#pragma once

#include "foundation/zccPath.h"

#include <optional>
#include <string>
#include <vector>

// The settings of the engine that outlive a run.
struct zfdOptionValues {
    uint16_t autoSaveOptions = 1;
    uint16_t timedSave = 0;
    uint16_t idleTimedSave = 0;
    uint16_t autoCursor = 0;
    uint16_t overStrikeMode = 1;
    uint16_t collapsibleWSAtEnd = 0;
    uint16_t importProduct = 0;
    uint16_t importItemizations = 0;
    uint16_t hasPM = 0;
    uint16_t hasFAM = 0;
    uint16_t showErrorAlerts = 1;
    uint16_t showStatusBar = 1;
    zccPath cachePath;
    bool cachePathSet = false;
    std::vector<zccPath> formPaths;
    zccPath sharedFormPath;
    zccPath pmPath;
    zccPath famPath;
};

class zccStream;

// The options and their section of the profile file, which other parts of the program share. The key texts are engine
// strings, so the family file must be open.
class zfdEngineOptions : public zccObject, public zfdOptionValues {
public:
    // Only name and extension of the given file name count; without one the family file names the profile.
    explicit zfdEngineOptions(zccStatus& status, const char* profileFileName = nullptr);

    void SetDefaults() { static_cast<zfdOptionValues&>(*this) = {}; }
    virtual void CopyFrom(zccStatus& status, const zfdEngineOptions& other);

    // 1004 when no profile file can be opened and 1008 when it is read-only; the options are usable after both.
    virtual zccStatus ReadFromIni();
    // Rewrites the section and keeps every other byte of the file. 1008 and no change for a read-only file; 1004 when
    // the file had to be created.
    zccStatus SaveToIni();
    // An unknown key is ignored.
    virtual void SetOption(zccStatus& status, zccTextView key, zccTextView value);
    virtual void WriteOptions(zccStatus& status, zccStream& stream) const;

    // The profile file in the configuration directory; it becomes the profile path.
    zccStatus BuildIniPath(zccPath& path);
    // The file that was read, or else the one that a save creates.
    const zccPath& GetProfilePath() const { return m_profilePath; }
    // Copies the cache path when the profile names one.
    bool UsesCachePath(zccPath& path) const;

private:
    std::optional<std::string> OpenIniForReading(zccStatus& status);

    zccPath m_profilePath;
    zccString m_profileFileName;
};

// Compares without regard to case; a '#' in either key stands for any run of digits in the other.
int CompareOptionKeys(std::string_view first, std::string_view second);
