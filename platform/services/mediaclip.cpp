#include "platform/services/mediaclip.h"

namespace {

constexpr uint16_t kPlainSamples = 1;
constexpr int kMaxListDepth = 8;
constexpr int kMaxSamplesPerSecond = 384000;
constexpr int kMaxSide = 4096;
constexpr size_t kMaxPictureFormat = 40 + 256 * 4; // header and colour table

struct Chunk {
    std::string_view id;
    ByteSpan data;
};

// A chunk is an id (4), a size (4) and its data, padded to an even size. A LIST holds a name (4) and further chunks.
void CollectChunks(ByteReader reader, int depth, std::vector<Chunk>& chunks) {
    while (reader.Remaining() > 0 && depth < kMaxListDepth) {
        const Chunk chunk{reader.Text(4), reader.Take(reader.U32())};
        if (!reader.Ok())
            return;
        if (chunk.id == "LIST")
            CollectChunks(ByteReader(chunk.data).Seek(4), depth + 1, chunks);
        else
            chunks.push_back(chunk);
        reader.Skip(chunk.data.size() % 2);
    }
}

ByteSpan FirstChunk(const std::vector<Chunk>& chunks, std::string_view id) {
    const auto found = std::find_if(chunks.begin(), chunks.end(), [id](const Chunk& chunk) { return chunk.id == id; });
    return found == chunks.end() ? ByteSpan() : found->data;
}

// "fmt ": encoding (2), channels (2), samples per second (4), bytes per second (4), block size (2), bits (2).
std::optional<MediaClip> ParseWave(const std::vector<Chunk>& chunks) {
    ByteReader format(FirstChunk(chunks, "fmt "));
    MediaClip clip;
    const uint16_t encoding = format.U16();
    clip.channels = format.U16();
    clip.samplesPerSecond = format.I32();
    clip.bitsPerSample = format.Seek(14).U16();
    if (encoding != kPlainSamples || clip.channels < 1 || clip.channels > 2 || clip.samplesPerSecond < 1 ||
        clip.samplesPerSecond > kMaxSamplesPerSecond || (clip.bitsPerSample != 8 && clip.bitsPerSample != 16))
        return std::nullopt;
    const ByteSpan samples = FirstChunk(chunks, "data");
    clip.samples.assign(samples.begin(), samples.end());
    clip.length =
        static_cast<DWORD>(samples.size() * 8 * 1000 / clip.bitsPerSample / clip.channels / clip.samplesPerSecond);
    return clip;
}

// "avih": microseconds per picture at 0, number of pictures at 16, width and height at 32. The first stream is the
// video: its "strf" is the bitmap header, each "00db" an uncompressed picture.
std::optional<MediaClip> ParseVideo(const std::vector<Chunk>& chunks) {
    ByteReader header(FirstChunk(chunks, "avih"));
    MediaClip clip;
    const uint64_t microseconds = header.U32();
    clip.length = static_cast<DWORD>(std::min<uint64_t>(microseconds * header.Seek(16).U32() / 1000, INT32_MAX));
    header.Seek(32);
    clip.size = {header.I32(), header.I32()};
    if (clip.size.cx < 1 || clip.size.cx > kMaxSide || clip.size.cy < 1 || clip.size.cy > kMaxSide)
        return std::nullopt;
    const ByteSpan format = FirstChunk(chunks, "strf");
    for (const Chunk& chunk : chunks) {
        if (chunk.id == "00db" && !chunk.data.empty() && format.size() <= kMaxPictureFormat)
            clip.pictures.push_back(ByteWriter().Append(format).Append(chunk.data).Data());
    }
    return clip;
}

} // namespace

std::optional<MediaClip> MediaClip::Parse(ByteSpan file) {
    ByteReader reader(file);
    if (reader.Text(4) != "RIFF")
        return std::nullopt;
    ByteReader contents(reader.Take(reader.U32()));
    const std::string_view kind = contents.Text(4);
    std::vector<Chunk> chunks;
    CollectChunks(contents, 0, chunks);
    return kind == "WAVE" ? ParseWave(chunks) : kind == "AVI " ? ParseVideo(chunks) : std::nullopt;
}
