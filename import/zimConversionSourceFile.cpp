#include "import/zimConversionSourceFile.h"

#include "import/zimConversionContainer.h"
#include "returndata/zfsFileVersion.h"

#include <memory>

zfsFormSetBase* zimConversionSourceFile::NewFormSet(zccStatus& status) {
    auto container = std::make_unique<zimConversionContainer>(status, m_definition, m_entryIndex, *this);
    m_made = status == kStatusOk ? container.release() : nullptr;
    return m_made;
}

zimConversionContainer* zimConversionSourceFile::ReadFormSet(zccStatus& status, const zfsNamedEntry* entry) {
    m_made = nullptr;
    if (status != kStatusOk)
        return nullptr;
    if (!m_stream) {
        status = kStatusNoStreamAttached;
        return nullptr;
    }
    zfsFileReader archive(status, *m_stream, 0);
    if (status == kStatusOk)
        status = LoadFormSetBinary(archive, entry, nullptr, kLoadModeKeepCalculated);
    // A form or a field the table does not list is one the conversion does not read.
    if (status == kStatusNameNotFound || status == kStatusFormDefNotFound || status == kStatusOtherProgramVersion)
        status = kStatusOk;
    if (status != kStatusOk || !m_made) {
        status = status != kStatusOk ? status : kStatusFormSetDefNotFound;
        return nullptr;
    }
    return m_made;
}
