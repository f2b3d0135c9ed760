#pragma once

// Converts one stored form set of a return file into the open form set by one transfer entry: reads it into a
// container, clears what an earlier conversion of the entry wrote, runs the entry's program and queues every form of
// the target for calculation.

#include "calc/zCalcConversionInterpreter.h"
#include "import/zimProductNames.h"

#include <memory>

class zccStream;
class zfsFormSet;
class zimConversionContainer;
class zimConversionSourceFile;

class zimConversionJob {
public:
    // The flags converted values carry.
    static constexpr uint16_t kConvertedFlags = 0x0004;

    // kStatusItemMissing when the form set has no definition.
    zimConversionJob(zccStatus& status, zfsFormSet& target, const zimProductNames& entry, zccTextView sourcePath,
                     uint16_t optionWord = kConvertedFlags);
    ~zimConversionJob();

    // The source read from this stream in place of the file; the stream stays the caller's.
    void SetInput(zccStream& stream) { m_input = &stream; }

    // Reads the source form set, which touches nothing of the target: a file that cannot be converted is known
    // before the return is cleared for it. Run reads it when this has not.
    zccStatus ReadSource();

    // 0, or 213, 501 and 542 for a conversion that met forms or fields this program lacks, are success;
    // a store that found no free row gives 213 as well. Without `prepare` earlier values stay.
    zccStatus Run(zCalcCancelHook cancel, bool prepare);

    // An update whose source has the data version it last converted converts nothing. Transfers are never stamped.
    bool IsAlreadyConverted(uint32_t dataVersion) const;
    void StampDataVersion(uint32_t dataVersion);

private:
    zfsFormSet& m_target;
    zccStream* m_input = nullptr;
    // The file goes after the container that names it.
    std::unique_ptr<zimConversionSourceFile> m_file;
    std::unique_ptr<zimConversionContainer> m_source;
    zimProductNames m_entry;
    zccString m_sourcePath;
    uint16_t m_optionWord;
};
