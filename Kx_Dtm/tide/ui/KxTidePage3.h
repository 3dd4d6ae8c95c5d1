#pragma once
// KxTidePage3: page 17520 "Vorschau" of the gauge sheet: the level curve of the sheet's gauge (KxTideCurveCtrl) in
// place of static 17521, with day lines, zero line and a tool tip that tells the time of day and the level under
// the pointer.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <functional>
#include <memory>

class KxGauge;
class KxTideCurveCtrl;

class KxTidePage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 17520;
    static constexpr int kCurveId = 17521;

    /// `gauge` gives the gauge shown (the sheet's) when the page paints.
    explicit KxTidePage3(std::function<const KxGauge*()> gauge);
    ~KxTidePage3() override;

    KxTideCurveCtrl* GetCurve() const { return m_pCurve.get(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    std::function<const KxGauge*()> m_gauge;
    std::unique_ptr<KxTideCurveCtrl> m_pCurve;
};
