#pragma once

#include "uikit/zafBitmap.h"
#include "uikit/zafDialog.h"

#include <memory>

// "Daten werden eingelesen..." (12411), shown while a file is read. Modeless; it plays the frames of its picture once
// when it opens, so that the user sees the import start even when the file is small.
class zimImportProgressDialog : public zafDialog {
public:
    zimImportProgressDialog();
    ~zimImportProgressDialog() override;

    void Show();
    void Close();

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The picture's place: control 1000 of the template.
    static constexpr int kPicturePlace = 1000;

    std::unique_ptr<zafBitmap> m_picture;
    int m_frame = 0;
};
