#pragma once

// The program's file I/O target: a return that becomes current shows its start form in a form window, unless it
// opens in the navigator.

#include "shell/ztfFileIO.h"

class ztfFormsFileIO : public ztfReturnFileIO {
public:
    void MakeCurrent(ztfDocument* document) override;
};
