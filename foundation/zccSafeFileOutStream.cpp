#include "foundation/zccSafeFileOutStream.h"

#include "platform/kernel/codepage.h"

zccSafeFileOutStream::zccSafeFileOutStream(zccStatus& status, const zccPath& target, zccStreamMode mode,
                                           std::string_view temporaryPrefix)
    : zccFileOutStream(status, mode), m_target(target) {
    if (status != kStatusOk)
        return;
    if (target.FileName().IsEmpty())
        status = kStatusEmptyPath;
    else if (!m_replacement.emplace(NativePath(target.FullPath()), temporaryPrefix).IsOpen())
        status = LastRunTimeError(kStatusOpenFailed);
    const zccPath temporary(status, m_replacement ? FileNameToAnsi(m_replacement->TemporaryPath()) : "");
    OpenFile(status, temporary, zccOpenMode::Update);
}

zccSafeFileOutStream::zccSafeFileOutStream(zccStatus& status, std::string_view target, zccStreamMode mode,
                                           std::string_view temporaryPrefix)
    : zccSafeFileOutStream(status, zccPath(status, target), mode, temporaryPrefix) {}

zccStatus zccSafeFileOutStream::Commit() {
    Sync();
    Fail(CloseFile());
    if (Status() == kStatusOk && !m_replacement->Commit())
        Fail(LastRunTimeError(kStatusRenameFailed));
    m_replacement.reset();
    return Status();
}
