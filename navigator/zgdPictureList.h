#pragma once

// The pictures drawn over the navigator frame's background, lowest layer first: tabs, check marks and the screens'
// pictures. Each item inserted reports its changes to the frame's observer. The list does not own its items.

#include "uikit/zafObList.h"

class zgdPictureList : public zafObList {
public:
    explicit zgdPictureList(zafGraphicItemHost* observer) : zafObList(observer) {}
};
