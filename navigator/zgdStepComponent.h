#pragma once

// Every screen of the steps: the template's screen, with a picture that slides across it on a timer (pictures 325
// to 375 for 16 colours name the sliding ones) and the web browser's command.

#include "navigator/zgdTemplateComponent.h"

class zgdStepComponent : public zgdTemplateComponent {
public:
    static constexpr uint16_t kFirstSliding = 325;
    static constexpr uint16_t kLastSliding = 375;
    static constexpr UINT kSlidePeriod = 100;

    using zgdTemplateComponent::zgdTemplateComponent;
    ~zgdStepComponent() override;

    zafGraphicItem* CreatePicture(const zafDlgControlRecord& item) override;
    void OnTimer(UINT id) override;
    zafGraphicItem* GetSlidingPicture() const { return m_sliding; }

protected:
    // The next place of the sliding picture, or false when the step would leave its bound.
    virtual bool NextSlide(CPoint& at) const;
    void OnBrowse();

    DECLARE_MESSAGE_MAP()

    zafGraphicItem* m_sliding = nullptr;
};
