#include "returndata/zfsFormSetFile.h"

#include "foundation/zccStream.h"

#include <utility>

zccStatus zfsFormSetFile::AttachStream(zccStream& stream) {
    if (stream.Status() != kStatusOk)
        return stream.Status();
    if (m_stream)
        return kStatusStreamAlreadyAttached;
    m_stream = &stream;
    return kStatusOk;
}

zccStream* zfsFormSetFile::DetachStream(zccStatus& status) {
    if (status == kStatusOk && !m_stream)
        status = kStatusNoStreamAttached;
    if (status != kStatusOk)
        return nullptr;
    m_dropList.Clear();
    return std::exchange(m_stream, nullptr);
}
