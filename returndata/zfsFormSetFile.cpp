#include "returndata/zfsFormSetFile.h"

#include "foundation/zccFileStream.h"
#include "foundation/zccStream.h"

#include <utility>

zccStatus zfsFormSetFile::AttachStream(zccStream& stream) {
    if (stream.Status() != kStatusOk)
        return stream.Status();
    if (m_stream)
        return kStatusStreamAlreadyAttached;
    m_attached = &stream;
    m_stream = &stream;
    if (auto* file = dynamic_cast<zccFileInStream*>(&stream); file && file->IsBinary()) {
        m_image = zfsImageInStream::ReadWhole(*file);
        if (m_image)
            m_stream = m_image.get();
    }
    return kStatusOk;
}

zccStream* zfsFormSetFile::DetachStream(zccStatus& status) {
    if (status == kStatusOk && !m_stream)
        status = kStatusNoStreamAttached;
    if (status != kStatusOk)
        return nullptr;
    m_dropList.Clear();
    m_stream = nullptr;
    m_image.reset();
    return std::exchange(m_attached, nullptr);
}
