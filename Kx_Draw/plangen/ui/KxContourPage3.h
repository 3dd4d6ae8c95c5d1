#pragma once
// KxContourPage3: page 10680 "Vorschau" of the contour option sheet: a small sample terrain of its own (30 points
// over 250 m x 200 m, four of its model lines breaklines), never the user's project, whose eight sample contours
// (heights 20, 40, 60 as index, 10, 30, 50 as normal and 5, 15 as intermediate contours) are drawn at 1:2000 into a
// drawing control in place of the placeholder 10627 by the plan's contours builder with the sheet's current contour
// options - form parameters, category layers, label sizes and spacings (a sheet that does not define contours draws
// them on layer "Test" without labels) - beside a guide polyline through the sample points 44, 30, 15, 33 and 10.
// The preview is drawn anew each time the page becomes active; without the sample's terrain model it stays empty.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "plangen/KxPlanTerrainParams.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class KxCoorBase;
class KxDrawCtrl;
class KxDrawSheet;
class KxDtm;

class KxContourPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10680;
    static constexpr int kPreviewId = 10627;
    /// The sample contours: heights (m) in the order they are handed over, and their categories.
    static constexpr std::array<double, 8> kLevels{20.0, 40.0, 60.0, 10.0, 30.0, 50.0, 5.0, 15.0};
    static constexpr std::array<std::uint32_t, 8> kCategories{0, 0, 0, 1, 1, 1, 2, 2};
    /// The model points (in the model's order, by east) of the guide polyline: sample points 44, 30, 15, 33, 10.
    static constexpr std::array<std::int64_t, 5> kGuide{4, 7, 11, 17, 23};

    /// contourParams gives the sheet's contour options as they stand.
    explicit KxContourPage3(std::function<void(KxPlanContourParams&)> contourParams);
    ~KxContourPage3() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// Draws the guide line and the sample contours with the current options; the number of polylines drawn.
    int DrawPreview();
    KxDrawCtrl* GetControl() const { return m_pControl.get(); }
    KxCoorBase* GetSample() const { return m_pSample.get(); }

private:
    void BuildSample();
    void DrawGuide(KxDrawSheet& sheet, const KxDtm& dtm);

    std::function<void(KxPlanContourParams&)> m_contourParams;
    std::unique_ptr<KxCoorBase> m_pSample;
    std::unique_ptr<KxDrawCtrl> m_pControl;
};
