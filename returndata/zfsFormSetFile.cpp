#include "returndata/zfsFormSetFile.h"

#include "foundation/zccFileStream.h"
#include "foundation/zccStream.h"
#include "returndata/zfsFileHeader.h"

#include <utility>

zccStatus zfsFormSetFile::AttachStream(zccStream& stream) {
    if (stream.Status() != kStatusOk)
        return stream.Status();
    if (m_stream)
        return kStatusStreamAlreadyAttached;
    m_attached = &stream;
    m_stream = &stream;
    // A text file is read again in the text mode, so an image of it would only cost.
    if (auto* file = dynamic_cast<zccFileInStream*>(&stream);
        file && file->IsBinary() && file->Tell() == 0 && BeginsBinaryFile(file->Peek())) {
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
