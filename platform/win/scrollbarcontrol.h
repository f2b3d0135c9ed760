#pragma once

#include "platform/win/windowtree.h"

namespace wm {

// A window of the class "SCROLLBAR".
class ScrollBarControl : public WindowObject {
public:
    using WindowObject::WindowObject;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace wm
