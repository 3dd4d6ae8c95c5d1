#pragma once
// KxContourPage2: page 10670 "Parameter" of the contour option sheet: the parameter texts of the curved terrain
// surface (sub-triangles, smoothing, curvature, weight of invisible triangles, minimal arrow height, breaklines,
// minimal contour length) exchanged with the sheet's KxContourFormParams. Display mode 0 hides the minimal arrow
// height and the minimal contour length, mode 1 the minimal contour length only, mode 2 shows everything.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

struct KxContourFormParams;

class KxContourPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10670;
    static constexpr int kSubTrianglesId = 10671;
    static constexpr int kSmoothingId = 10672;
    static constexpr int kCurvatureId = 10673;
    static constexpr int kInvisibleId = 10674;
    static constexpr int kSagittaId = 10676;
    static constexpr int kBreaklinesId = 10677;
    static constexpr int kMinLengthLabelId = 10678;
    static constexpr int kMinLengthId = 10679;
    static constexpr int kSagittaLabelId = 10681;

    explicit KxContourPage2(KxContourFormParams& params);

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxContourFormParams& m_params;
    int m_mode = 2;
};
