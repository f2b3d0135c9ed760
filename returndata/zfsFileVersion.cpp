#include "returndata/zfsFileVersion.h"

#include "returndata/zfsFormSetFile.h"

zfsFileVersion& GetReadContext() {
    static zfsFileVersion context;
    return context;
}

zccStatus ResetReadContext(zfsFormSetFile& file, uint32_t checksum, uint16_t version) {
    zfsFileVersion& context = GetReadContext();
    if (!context.IsActive())
        return kStatusNoCurrentForm;
    zfsFileHeader& header = file.GetHeader();
    header.SetChecksum(checksum);
    if (version != 0)
        header.SetVersion(version);
    context.Set(&header, file.DefinitionsChanged(), context.GetLoadMode());
    return kStatusOk;
}

zfsReadScope::zfsReadScope(const zfsFormSetFile& file, uint16_t loadMode) {
    GetReadContext().Set(&file.GetHeader(), file.DefinitionsChanged(), loadMode);
}
