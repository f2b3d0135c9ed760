#include "tests/helptools/media/mediafixtures.h"

#include "platform/gdi/gditypes.h"
#include "platform/kernel/bytes.h"
#include "tests/support/files.h"

std::string CoordinateBitmap(int width, int height) {
    const int stride = (width + 3) / 4 * 4;
    const uint32_t offset = 14 + 40 + 256 * 4;
    ByteWriter file;
    file.Text("BM").U32(offset + static_cast<uint32_t>(stride * height)).U32(0).U32(offset);
    file.U32(40).U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(height)).U16(1).U16(8).U32(0);
    file.U32(static_cast<uint32_t>(stride * height)).U32(2835).U32(2835).U32(256).U32(0);
    for (int i = 0; i < 256; ++i)
        file.U32(static_cast<uint32_t>(kCoordinateBlue | ((i >> 4) * 16) << 8 | ((i & 15) * 16) << 16));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            file.U8(static_cast<uint8_t>((y % 16) * 16 + x % 16));
        file.Zeros(static_cast<size_t>(stride - width));
    }
    return std::string(AsText(file.Data()));
}

bool DecodeCoordinate(COLORREF colour, int& x, int& y) {
    if (GetBValue(colour) != kCoordinateBlue || GetRValue(colour) % 16 || GetGValue(colour) % 16)
        return false;
    x = GetRValue(colour) / 16;
    y = GetGValue(colour) / 16;
    return true;
}

std::string MediaTestScript(const std::string& directory) {
    const struct {
        const char* name;
        int width;
        int height;
    } pictures[] = {{"mediaframe.bmp", 173, 159}, {"dialogframe.bmp", 117, 110}, {"tile.bmp", 64, 64}};
    for (const auto& picture : pictures)
        WriteWholeFile(directory + "/" + picture.name, CoordinateBitmap(picture.width, picture.height));
    const std::string media = SourcePath("resources/program/media/").string();
    std::string script = R"(#include "platform/win/constants.h"
        STRINGTABLE BEGIN 2360 "SUO" 2361 "&Start" 2362 "Pa&use" 2363 "St&op" 2364 "S&chließen"
            9040 "WIN.INI" 9045 "MCIAVI" 9046 "ZoomBy2" 9047 "MSVIDEO.DLL" END
        2200 DIALOG 0, 0, 320, 259 STYLE WS_POPUP | WS_VISIBLE | DS_SETFONT FONT 8, "MS Sans Serif" BEGIN END
        2201 DIALOG 0, 0, 100, 40 STYLE WS_POPUP | WS_VISIBLE | DS_SETFONT FONT 8, "MS Sans Serif"
        BEGIN EDITTEXT 100, 4, 4, 90, 12 END
)";
    const struct {
        int id;
        std::string file;
    } bitmaps[] = {
        {2200, media + "start.png"},
        {2201, media + "pause.png"},
        {2202, media + "choice.png"},
        {2203, media + "stop.png"},
        {2204, media + "knob.png"},
        {2206, media + "missing.png"},
        {2207, directory + "/mediaframe.bmp"},
        {2208, directory + "/tile.bmp"},
        {2209, directory + "/dialogframe.bmp"},
        {2210, media + "close.png"},
        {2211, directory + "/tile.bmp"},
    };
    for (const auto& bitmap : bitmaps)
        script += std::to_string(bitmap.id) + " BITMAP \"" + bitmap.file + "\"\n";
    return script;
}

namespace {

std::string Chunk(std::string_view id, std::string_view data) {
    return std::string(AsText(ByteWriter().Text(id).U32(data.size()).Text(data).Zeros(data.size() % 2).Data()));
}

std::string Chunk(std::string_view id, const ByteWriter& data) {
    return Chunk(id, AsText(data.Data()));
}

} // namespace

std::string TestClip() {
    const auto header = Chunk("avih", ByteWriter().U32(100000).Zeros(12).U32(10).Zeros(12).U32(4).U32(2));
    const auto format = Chunk("strf", ByteWriter().U32(40).U32(4).U32(2).U16(1).U16(24).Zeros(24));
    std::string pictures;
    for (int i = 0; i < 10; ++i)
        pictures += Chunk("00db", std::string(24, static_cast<char>(i * 20)));
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + header + Chunk("LIST", "strl" + format)) +
                             Chunk("LIST", "movi" + pictures));
}
