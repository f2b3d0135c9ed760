#pragma once

// A binary input stream over bytes in memory in which one can seek: the image of a form set as it stands, for an
// update that must see edits not yet saved.

#include "foundation/zccStream.h"

#include <vector>

class zimImageInStream final : public zccStream {
public:
    explicit zimImageInStream(ByteSpan image);

    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override { return static_cast<uint32_t>(m_next - UnreadBytes()); }

private:
    size_t ReadBuffer(std::span<uint8_t> buffer) override;

    std::vector<uint8_t> m_image;
    size_t m_next = 0;
};
