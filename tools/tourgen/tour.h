#pragma once

// Draws the media that ship beside the program: the tour of the program's windows as an AVI of uncompressed 8-bit
// pictures in the 16 colours of the standard VGA palette, its poster, and the picture menu of the navigator's
// screens with its two clips.

#include <filesystem>
#include <string>
#include <vector>

namespace tour {

// 160 x 120 pixels, one byte each (an index of the palette), the top row first.
struct Picture {
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kWidth * kHeight, 0);

    void Fill(int left, int top, int right, int bottom, int colour);
    void Frame(int left, int top, int right, int bottom, int colour);
    // Capitals, digits, umlauts and a few signs in a 5 x 7 font with a column between; others are left out.
    void Text(int x, int y, const std::string& text, int colour);
};

inline constexpr int kPicturesPerSecond = 4;

// The pictures of the tour, one scene after the other.
std::vector<Picture> TourPictures();
// The pictures of one of the navigator's clips (1 or 2).
std::vector<Picture> NavigatorClip(int number);
// The picture of the navigator's picture menu.
Picture NavigatorMenu();

// The whole file: a RIFF AVI with one video stream of the pictures, kPicturesPerSecond of them a second.
std::string Avi(const std::vector<Picture>& pictures);
// An 8-bit Windows bitmap file.
std::string Bitmap(const Picture& picture);

// Writes INTR/INTR0001.AVI, INTR/INTR0001.BMP, NAVI/NAVI0001.BMP, NAVI/NAVI0002.AVI and NAVI/NAVI0003.AVI below the
// directory.
void WriteMedia(const std::filesystem::path& directory);

} // namespace tour
