#pragma once

#include "foundation/zccStream.h"

#include <memory>

// An output stream into memory in which one can seek. A file's blocks are each written twice, which is far cheaper
// here than on disk. The stream puts its bytes straight into the image (zccStream::LendRoom), which is never copied
// but to where it goes.
class zfsImageStream final : public zccStream {
public:
    struct Memory;
    // Writes into `kept`, the memory of an image before, where one is given, and gives it back the larger memory at
    // the end, so that saving again neither grows nor faults in a new buffer (zfsFileCaches keeps one).
    explicit zfsImageStream(zccStreamMode mode = zccStreamMode::Binary, Memory* kept = nullptr);
    zfsImageStream(const zfsImageStream&) = delete;
    zfsImageStream& operator=(const zfsImageStream&) = delete;
    ~zfsImageStream() override;

    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override { return static_cast<uint32_t>(m_next + BufferPosition()); }
    // Into the image where it is, without moving to it and back.
    zccStatus Overwrite(uint32_t position, ByteSpan bytes) override;
    // Everything that has been put.
    ByteSpan Image();

    // The image's memory.
    struct Memory {
        std::unique_ptr<uint8_t[]> bytes;
        size_t capacity = 0;
    };

private:
    zccStatus WriteBuffer(ByteSpan bytes) override;
    // Makes room for `size` bytes in all, keeping those the image has, and lends the stream the room from m_next on.
    void LendRoomFrom(size_t size);

    static constexpr size_t kInitialCapacity = 256 * 1024;
    // At least as much room as the largest block a writer makes in place, a whole block of cell slots.
    static constexpr size_t kLeastRoom = 128 * 1024;

    Memory* m_kept;
    Memory m_memory;
    size_t m_size = 0;
    // Where the room that the stream fills begins.
    size_t m_next = 0;
};

class zccFileInStream;

// A binary input stream over a whole file read into memory, so that the many seeks of loading cost no calls to the
// system, and a seek no copy: the gets read the image where it lies. Positions are those of the file; the file's
// stream stays as it was.
class zfsImageInStream final : public zccStream {
public:
    // Null when the file cannot be read whole.
    static std::unique_ptr<zfsImageInStream> ReadWhole(zccFileInStream& file);
    zfsImageInStream(const zfsImageInStream&) = delete;
    zfsImageInStream& operator=(const zfsImageInStream&) = delete;
    ~zfsImageInStream() override;

    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override { return static_cast<uint32_t>(m_next - UnreadBytes()); }
    zccStatus GetFileName(zccString& name) const override;

    // The memory of a file read whole, which is not filled before the file is read into it.
    struct Image {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;

        ByteSpan View() const { return {bytes.get(), size}; }
    };

private:
    zfsImageInStream(zccFileInStream& file, Image image);
    size_t ReadBuffer(std::span<uint8_t> buffer) override;
    // The rest of the image where it lies: the gets read it without a copy into the buffer.
    ByteSpan ReadInput(std::span<uint8_t> buffer) override;

    zccFileInStream& m_file;
    Image m_image;
    size_t m_next = 0;
};
