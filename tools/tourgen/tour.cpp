#include "tools/tourgen/tour.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

namespace tour {

namespace {

enum Colour : int {
    kBlack,
    kMaroon,
    kGreen,
    kOlive,
    kNavy,
    kPurple,
    kTeal,
    kSilver,
    kGray,
    kRed,
    kLime,
    kYellow,
    kBlue,
    kFuchsia,
    kAqua,
    kWhite,
};

// The standard VGA colours as red, green, blue.
constexpr std::array<std::array<unsigned char, 3>, 16> kPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// Seven rows of five columns, the top row first.
const std::map<char32_t, const char*>& Font() {
    static const std::map<char32_t, const char*> font = {
        {U'A', "01110100011000111111100011000110001"}, {U'B', "11110100011000111110100011000111110"},
        {U'C', "01110100011000010000100001000101110"}, {U'D', "11110100011000110001100011000111110"},
        {U'E', "11111100001000011110100001000011111"}, {U'F', "11111100001000011110100001000010000"},
        {U'G', "01110100011000010111100011000101111"}, {U'H', "10001100011000111111100011000110001"},
        {U'I', "01110001000010000100001000010001110"}, {U'J', "00111000100001000010000101001001100"},
        {U'K', "10001100101010011000101001001010001"}, {U'L', "10000100001000010000100001000011111"},
        {U'M', "10001110111010110101100011000110001"}, {U'N', "10001110011010110011100011000110001"},
        {U'O', "01110100011000110001100011000101110"}, {U'P', "11110100011000111110100001000010000"},
        {U'Q', "01110100011000110001101011001001101"}, {U'R', "11110100011000111110101001001010001"},
        {U'S', "01111100001000001110000010000111110"}, {U'T', "11111001000010000100001000010000100"},
        {U'U', "10001100011000110001100011000101110"}, {U'V', "10001100011000110001100010101000100"},
        {U'W', "10001100011000110101101011010101010"}, {U'X', "10001100010101000100010101000110001"},
        {U'Y', "10001100010101000100001000010000100"}, {U'Z', "11111000010001000100010001000011111"},
        {U'Ä', "01010000000111010001111111000110001"}, {U'Ö', "01010000000111010001100011000101110"},
        {U'Ü', "01010000001000110001100011000101110"}, {U'0', "01110100011001110101110011000101110"},
        {U'1', "00100011000010000100001000010001110"}, {U'2', "01110100010000100010001000100011111"},
        {U'3', "11110000010000101110000010000111110"}, {U'4', "00010001100101010010111110001000010"},
        {U'5', "11111100001111000001000011000101110"}, {U'6', "00110010001000011110100011000101110"},
        {U'7', "11111000010001000100010000100001000"}, {U'8', "01110100011000101110100011000101110"},
        {U'9', "01110100011000101111000010001001100"}, {U'.', "00000000000000000000000000110001100"},
        {U'-', "00000000000000011111000000000000000"}, {U' ', "00000000000000000000000000000000000"},
    };
    return font;
}

// The characters of a UTF-8 text of one- and two-byte sequences.
std::u32string Decode(const std::string& text) {
    std::u32string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC0 && i + 1 < text.size())
            result += static_cast<char32_t>((c & 0x1F) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3F));
        else
            result += static_cast<char32_t>(c);
    }
    return result;
}

int TextWidth(const std::string& text) {
    return static_cast<int>(Decode(text).size()) * 6 - 1;
}

void Centred(Picture& p, int y, const std::string& text, int colour) {
    p.Text((Picture::kWidth - TextWidth(text)) / 2, y, text, colour);
}

// A caption band at the foot of each picture of a scene.
void Caption(Picture& p, const std::string& text) {
    p.Fill(0, 106, Picture::kWidth, Picture::kHeight, kNavy);
    Centred(p, 109, text, kYellow);
}

// The program's main window with its title, menu bar and a form page in the work area.
void MainWindow(Picture& p) {
    p.Fill(0, 0, Picture::kWidth, 106, kTeal);
    p.Fill(4, 4, 156, 102, kSilver);
    p.Frame(4, 4, 156, 102, kBlack);
    p.Fill(5, 5, 155, 14, kNavy);
    p.Text(8, 6, "FISCALON 97", kWhite);
    p.Text(8, 17, "DATEI FORMULAR", kBlack);
    p.Fill(10, 27, 150, 99, kWhite);
    p.Frame(10, 27, 150, 99, kGray);
}

void FormLines(Picture& p, int filled) {
    for (int row = 0; row < 8; ++row) {
        const int y = 31 + row * 8;
        p.Fill(14, y + 5, 90, y + 6, kGray);
        p.Fill(96, y, 144, y + 7, kYellow);
        p.Frame(96, y, 144, y + 7, kGray);
        if (row < filled)
            p.Fill(100, y + 2, 100 + 6 * (row % 4 + 3), y + 5, kBlue);
    }
}

std::vector<Picture> Scene(int count, const std::string& caption, void (*draw)(Picture&, int step, int count)) {
    std::vector<Picture> pictures;
    for (int step = 0; step < count; ++step) {
        Picture p;
        draw(p, step, count);
        Caption(p, caption);
        pictures.push_back(std::move(p));
    }
    return pictures;
}

void Title(Picture& p, int step, int count) {
    p.Fill(0, 0, Picture::kWidth, 106, kTeal);
    p.Fill(10, 10, 150, 96, kNavy);
    Centred(p, 26, "FISCALON 97", kYellow);
    Centred(p, 44, "STEUERERKLÄRUNG 1996", kWhite);
    p.Frame(30, 70, 130, 80, kAqua);
    p.Fill(31, 71, 31 + 98 * (step + 1) / count, 79, kAqua);
}

void NewReturn(Picture& p, int step, int) {
    MainWindow(p);
    // The menu's first entry lights up, then the new return's page comes in from the top.
    p.Fill(7, 16, 38, 25, step % 4 < 2 ? kNavy : kSilver);
    p.Text(8, 17, "DATEI", step % 4 < 2 ? kWhite : kBlack);
    const int shown = std::min(step * 6, 64);
    p.Fill(10, 27, 150, 27 + shown / 2 + 8, kWhite);
    p.Text(14, 30, "EST 1 A", kBlack);
}

void FillIn(Picture& p, int step, int) {
    MainWindow(p);
    FormLines(p, step * 8 / 11);
}

void Errors(Picture& p, int step, int) {
    MainWindow(p);
    FormLines(p, 8);
    p.Fill(10, 75, 150, 99, kWhite);
    p.Frame(10, 75, 150, 99, kBlack);
    p.Text(14, 77, "FEHLER", kRed);
    for (int i = 0; i < std::min(step / 3, 2); ++i) {
        p.Fill(14, 86 + i * 6, 18, 90 + i * 6, kRed);
        p.Fill(22, 87 + i * 6, 120 - 30 * i, 88 + i * 6, kGray);
    }
}

void Printing(Picture& p, int step, int) {
    p.Fill(0, 0, Picture::kWidth, 106, kTeal);
    p.Fill(40, 50, 120, 80, kGray);
    p.Frame(40, 50, 120, 80, kBlack);
    p.Fill(50, 46, 110, 50, kBlack);
    const int out = std::min(step * 4, 40);
    p.Fill(55, 80, 105, 80 + out / 2 + 2, kWhite);
    p.Frame(55, 80, 105, 80 + out / 2 + 2, kGray);
    p.Fill(110, 55, 115, 60, step % 2 ? kLime : kGreen);
}

void Append(std::vector<Picture>& to, std::vector<Picture> more) {
    for (Picture& picture : more)
        to.push_back(std::move(picture));
}

// Little-endian numbers and RIFF chunks: an id (4), a size (4), the data, padded to an even size.
struct Writer {
    std::string bytes;
    Writer& U16(uint32_t value) {
        for (int i = 0; i < 2; ++i)
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
        return *this;
    }
    Writer& U32(uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
        return *this;
    }
    Writer& Text(const std::string& text) {
        bytes += text;
        return *this;
    }
};

std::string Chunk(const std::string& id, const std::string& data) {
    Writer chunk;
    chunk.Text(id).U32(static_cast<uint32_t>(data.size())).Text(data);
    if (data.size() % 2)
        chunk.bytes += '\0';
    return chunk.bytes;
}

constexpr int kStride = (Picture::kWidth + 3) / 4 * 4;

// The bitmap header (40 bytes) and the colour table: what a packed picture and the video's format begin with.
std::string InfoHeader() {
    Writer header;
    header.U32(40).U32(Picture::kWidth).U32(Picture::kHeight).U16(1).U16(8).U32(0);
    header.U32(kStride * Picture::kHeight).U32(2835).U32(2835).U32(kPalette.size()).U32(kPalette.size());
    for (const auto& colour : kPalette)
        header.bytes +=
            std::string{static_cast<char>(colour[2]), static_cast<char>(colour[1]), static_cast<char>(colour[0]), '\0'};
    return header.bytes;
}

// The rows from the bottom, each padded to four bytes.
std::string Rows(const Picture& picture) {
    std::string rows;
    for (int y = Picture::kHeight - 1; y >= 0; --y) {
        rows.append(reinterpret_cast<const char*>(&picture.pixels[static_cast<size_t>(y * Picture::kWidth)]),
                    Picture::kWidth);
        rows.append(kStride - Picture::kWidth, '\0');
    }
    return rows;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void Picture::Fill(int left, int top, int right, int bottom, int colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, kHeight); ++y)
        for (int x = std::max(left, 0); x < std::min(right, kWidth); ++x)
            pixels[static_cast<size_t>(y * kWidth + x)] = static_cast<unsigned char>(colour);
}

void Picture::Frame(int left, int top, int right, int bottom, int colour) {
    Fill(left, top, right, top + 1, colour);
    Fill(left, bottom - 1, right, bottom, colour);
    Fill(left, top, left + 1, bottom, colour);
    Fill(right - 1, top, right, bottom, colour);
}

void Picture::Text(int x, int y, const std::string& text, int colour) {
    for (const char32_t c : Decode(text)) {
        const auto glyph = Font().find(c);
        if (glyph != Font().end())
            for (int i = 0; i < 35; ++i)
                if (glyph->second[i] == '1')
                    Fill(x + i % 5, y + i / 5, x + i % 5 + 1, y + i / 5 + 1, colour);
        x += 6;
    }
}

std::vector<Picture> TourPictures() {
    std::vector<Picture> pictures = Scene(12, "RUNDGANG", Title);
    Append(pictures, Scene(12, "NEUE STEUERERKLÄRUNG", NewReturn));
    Append(pictures, Scene(12, "FORMULARE AUSFÜLLEN", FillIn));
    Append(pictures, Scene(12, "FEHLER PRÜFEN", Errors));
    Append(pictures, Scene(12, "DRUCKEN", Printing));
    return pictures;
}

std::vector<Picture> NavigatorClip(int number) {
    return number == 1 ? Scene(12, "DIE FORMULARE", FillIn) : Scene(12, "DIE FEHLERLISTE", Errors);
}

Picture NavigatorMenu() {
    Picture p;
    p.Fill(0, 0, Picture::kWidth, Picture::kHeight, kTeal);
    p.Fill(84, 12, 150, 108, kNavy);
    p.Text(90, 20, "WÄHLEN", kYellow);
    p.Text(90, 36, "SIE", kYellow);
    p.Text(90, 52, "EINEN", kYellow);
    p.Text(90, 68, "FILM", kYellow);
    return p;
}

std::string Avi(const std::vector<Picture>& pictures) {
    Writer header;
    header.U32(1000000 / kPicturesPerSecond).U32(0).U32(0).U32(0);
    header.U32(static_cast<uint32_t>(pictures.size())).U32(0).U32(1).U32(0);
    header.U32(Picture::kWidth).U32(Picture::kHeight).U32(0).U32(0).U32(0).U32(0);
    Writer stream;
    stream.Text("vids").Text("DIB ").U32(0).U32(0).U32(0).U32(1).U32(kPicturesPerSecond).U32(0);
    stream.U32(static_cast<uint32_t>(pictures.size())).U32(0).U32(0).U32(0).U32(0).U32(0);
    std::string movie;
    for (const Picture& picture : pictures)
        movie += Chunk("00db", Rows(picture));
    const std::string streamList = Chunk("LIST", "strl" + Chunk("strh", stream.bytes) + Chunk("strf", InfoHeader()));
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + Chunk("avih", header.bytes) + streamList) +
                             Chunk("LIST", "movi" + movie));
}

std::string Bitmap(const Picture& picture) {
    const std::string info = InfoHeader();
    const std::string rows = Rows(picture);
    Writer file;
    file.Text("BM").U32(static_cast<uint32_t>(14 + info.size() + rows.size())).U32(0);
    file.U32(static_cast<uint32_t>(14 + info.size()));
    return file.bytes + info + rows;
}

void WriteMedia(const std::filesystem::path& directory) {
    const std::vector<Picture> tour = TourPictures();
    WriteFile(directory / "INTR" / "INTR0001.AVI", Avi(tour));
    WriteFile(directory / "INTR" / "INTR0001.BMP", Bitmap(tour.front()));
    WriteFile(directory / "NAVI" / "NAVI0001.BMP", Bitmap(NavigatorMenu()));
    WriteFile(directory / "NAVI" / "NAVI0002.AVI", Avi(NavigatorClip(1)));
    WriteFile(directory / "NAVI" / "NAVI0003.AVI", Avi(NavigatorClip(2)));
}

} // namespace tour
