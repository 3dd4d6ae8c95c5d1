#pragma once
// KxContourPage3: page 10680 "Vorschau" of the contour option sheet: a small sample terrain of its own (30 points
// over 250 m x 200 m, four of its model lines breaklines), never the user's project, whose eight sample contours
// (heights 20, 40, 60, 10, 30, 50, 5 and 15 m) are traced with the sheet's current form parameters and drawn at
// 1:2000 into a drawing control in place of the placeholder 10627, on layer "Test". The preview is drawn anew each
// time the page becomes active; without the sample's terrain model it stays empty.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <array>
#include <functional>
#include <memory>

class KxCoorBase;
class KxDrawCtrl;

class KxContourPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10680;
    static constexpr int kPreviewId = 10627;
    /// The sample contours: heights (m) in the order they are drawn.
    static constexpr std::array<double, 8> kLevels{20.0, 40.0, 60.0, 10.0, 30.0, 50.0, 5.0, 15.0};

    /// formParams gives the sheet's eight form parameters as they stand.
    explicit KxContourPage3(std::function<void(double[8])> formParams);
    ~KxContourPage3() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// Draws the sample contours with the current form parameters; the number of polylines drawn.
    int DrawPreview();
    KxDrawCtrl* GetControl() const { return m_pControl.get(); }
    KxCoorBase* GetSample() const { return m_pSample.get(); }

private:
    void BuildSample();

    std::function<void(double[8])> m_formParams;
    std::unique_ptr<KxCoorBase> m_pSample;
    std::unique_ptr<KxDrawCtrl> m_pControl;
};
