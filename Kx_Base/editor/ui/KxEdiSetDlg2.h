#pragma once
// KxEdiSetDlg2: the page "Laufweiten" (1720): the vertical scroll distance in percent on a vertical slider
// (1 to 20, the top standing for 100 percent) with its gauge, the horizontal scroll distance in characters and
// the centring of a found place. UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxSliderCtrl.h"

class QWidget;

class KxEdiSetDlg2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1720;
    static constexpr int kSliderId = 1721, kGaugeId = 1722, kHScrollId = 1723, kHScrollSpinId = 1724,
                         kFindDispId = 1725;

    KxEdiSetDlg2();

    int m_nVScroll = 80;  ///< parameter 5, 5 to 100 in steps of 5
    int m_nHScroll = 16;  ///< parameter 6, 1 to 32
    int m_nFindDisp = 0;  ///< parameter 8

    /// The slider position of a distance and the distance of a position (the top, 1, is 100 percent).
    static int PositionOf(int distance) { return (100 - distance) / 5 + 1; }
    static int DistanceOf(int position) { return 105 - 5 * position; }
    /// The distance after a scroll code (0 line up, 1 line down, 2 page up, 3 page down, 4/5 thumb, 6 top,
    /// 7 bottom), kept between 5 and 100.
    static int Scrolled(int distance, int code, int position);
    /// The gauge's text ("Bildlaufweite = %d %%").
    static QString GaugeText(int distance);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnScroll(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxSliderCtrl m_Slider;
    QWidget* m_pGauge = nullptr;
};
