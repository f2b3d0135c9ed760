#pragma once

// A list item that shows a small picture in front of its text. The picture is not the item's: it outlives it.

#include "uikit/zafListItem.h"

class zafDib;

class zmvPictureListItem : public zafListItem {
public:
    zmvPictureListItem(zafDib* picture, const char* text, int data) : zafListItem(text, data), m_picture(picture) {}
    zmvPictureListItem(const char* text, int data) : zafListItem(text, data) {}

    void SetPicture(zafDib* picture) { m_picture = picture; }
    // The picture's size at the origin; empty without a picture.
    CRect GetPictureSize() const;
    // The background and the picture at the rectangle's top-left corner, then the text right of the picture.
    void DrawText(CDC* dc, const CRect& rect, bool selected, bool focused) override;

private:
    zafDib* m_picture = nullptr;
};
