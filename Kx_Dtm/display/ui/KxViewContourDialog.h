#pragma once
// KxViewContourDialog (dialog 18270), "DGM-Höhenlinien": the contour lines of a terrain model - equidistant lines
// (check box 18271) at an interval (edit 18273) thinned or thickened by the density factor (buttons 18275
// "denser" and 18276 "wider", text 18277) in a colour (swatch 18279), and individual lines (check box 18280) at the
// levels of an editable list (in place of 18284) in a colour (swatch 18283); text 18281 shows the model's range.
// One of the two kinds stays on. The dialog keeps the model's contour text as it was before it opened (key
// DTMCONTOURVIEW, section "KxViewContour"; a text stored under "DtmContourDialog" is taken over while the new
// section holds none) and fills unset values from it.

#include "display/KxDtmViewSettings.h"
#include "framework/ui/KxDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;
class QPainter;

class KxViewContourDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18270;
    static constexpr int kEquidistant = 18271;
    static constexpr int kIntervalLabel = 18272;
    static constexpr int kInterval = 18273;
    static constexpr int kToolBarPlace = 18274;
    static constexpr int kDenser = 18275;
    static constexpr int kWider = 18276;
    static constexpr int kDensityText = 18277;
    static constexpr int kEquidistantColorLabel = 18278;
    static constexpr int kEquidistantSwatch = 18279;
    static constexpr int kIndividual = 18280;
    static constexpr int kRange = 18281;
    static constexpr int kIndividualColorLabel = 18282;
    static constexpr int kIndividualSwatch = 18283;
    static constexpr int kLevelList = 18284;

    /// model: the model's view settings as they are (kept as the stored text when the window goes); lowest and
    /// highest: its range of heights (m); density: the density factor that divides the interval.
    KxViewContourDialog(const KxDtmViewSettings& model, double lowest, double highest, double density,
                        kxw::Wnd* parent);
    ~KxViewContourDialog() override;

    /// The values the dialog opens with; a negative interval, flags of 0 or less and no levels are taken from
    /// the stored text when there is one.
    void SetContourData(int flags, double interval, std::int32_t color1, const std::vector<double>& levels,
                        std::int32_t color2);
    /// The values after OK: bit 1 equidistant, bit 2 individual contours; the interval (m); the colours; the levels
    /// in list order.
    void GetContourData(int& flags, double& interval, std::int32_t& color1, std::vector<double>& levels,
                        std::int32_t& color2) const;
    double DensityFactor() const { return m_density; }
    /// The level list (null before the dialog's window exists).
    KxListCtrl* LevelList() const { return m_pLevels.get(); }
    /// Paints both swatches: an enabled one on the view's background with its colour set off against it, a
    /// disabled one grey.
    void PaintSwatches(QPainter& painter) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnDestroy() override;

    KXW_DECLARE_MAP();

private:
    void CreateLevelList();
    void Refresh();
    void OnKindChanged(unsigned id);
    void OnDenser();
    void OnWider();
    void OnIntervalChanged();
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    void EnableControl(int id, bool enable);
    QRect SwatchRect(int id) const;
    void ChooseColor(std::int32_t& color);
    std::vector<double> ReadLevels();

    KxDtmViewSettings m_model;
    double m_lowest;
    double m_highest;
    double m_density;
    QString m_settingsText;
    int m_flags = 1;
    double m_interval = 1.0;
    QString m_intervalText;
    std::int32_t m_color1 = 0;
    std::int32_t m_color2 = 0;
    std::vector<double> m_levels;
    bool m_initialised = false;
    std::unique_ptr<KxListCtrl> m_pLevels;
    std::unique_ptr<QObject> m_pEvents;
};
