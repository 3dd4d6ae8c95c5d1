#pragma once
// KxPlanCotesDlg ("Kotenausgabe"): the spot-height options of a site plan - heights or depths, one layer per
// height step or height-independent layers (per object type, through a mask, or one layer), text size, decimals,
// text direction and which labels win under overwrite protection. In step-layer mode the layer controls are
// disabled. OK stores the section "PlanCotesDialog"; the distinguish flag, use-mask flag and mask go back to the
// plan's settings through their getters. Cancel stores nothing.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanCotesParams.h"
#include "plangen/KxPlanSettings.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxPaintClickFilter;
class QPainter;
class QRect;

class KxPlanCotesDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10630;
    enum : int
    {
        kHeightsRadio = 10623,
        kDepthsRadio = 10631,
        kStepLayersRadio = 10632,
        kFreeLayersRadio = 10641,
        kStepEdit = 10633,
        kSizeEdit = 10751,
        kDecimalsEdit = 10625,
        kDecimalsSpin = 10626,
        kAngleEdit = 10638,
        kPreferCheck = 10635,
        kTopFirstRadio = 10636,
        kBottomFirstRadio = 10637,
        kLayerButton = 10634,
        kPreview = 10627,
        kOptionsButton = 10640,
        kDistinguishCheck = 10616,
        kUseMaskCheck = 10611,
        kMaskEdit = 10639,
        kRangeText = 10754,
    };

    /// The project's height range, the default position (screen, or null) and the plan's settings (read at the
    /// opening; "&Optionen..." writes the plan-wide values at once).
    KxPlanCotesDlg(double lowest, double highest, const QPoint* corner, kxw::Wnd* parent, KxPlanSettings& plan,
                   KxFeedback& feedback);
    ~KxPlanCotesDlg() override;

    /// Defaults, the stored section, LAYER normalised through the layer table.
    void LoadSettings();

    bool OnInitDialog() override;
    void OnOK() override;

    const KxPlanCotesParams& Params() const { return m_params; }
    int GetDistinguish() const { return m_distinguish; }
    int GetUseMask() const { return m_useMask; }
    const QString& GetMask() const { return m_mask; }
    /// The range text as shown.
    const QString& GetRangeText() const { return m_range; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnLayer();
    void OnLayerMode();
    void OnPrefer();
    void OnOptions();
    void OnDistinguish();
    void OnUseMask();
    /// The face of the preview rectangle: the button face, and with the preview flag the sample of LAYER.
    void OnPaint(QPainter& painter, const QRect& preview);
    /// A press into the preview picks LAYER as "&Layer..." does.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    void UpdateLayerButton();
    void Enable(int id, bool on);

    double m_lowest;
    double m_highest;
    QPoint m_corner;
    bool m_hasCorner;
    KxPlanSettings& m_plan;
    KxFeedback& m_feedback;
    KxPlanCotesParams m_params;
    QString m_range;
    int m_distinguish = 0;
    int m_useMask = 0;
    QString m_mask;
    bool m_preview = false;
    bool m_ready = false;
    std::uint32_t m_background = 0xFFFFFF;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
