#pragma once
// KxCreateGridDlg: "Raster als Plan zur Ebenheitskontrolle" (template 24860), the modal choice of the planarity
// grid's plan: the target ("Neuer Plan" or one of the drawing's plan sheets), title and scale (of a new plan only),
// label height, placement and turn, and the layers of the lines and the labels. It computes the plan's frame
// (KxO3DGridPlan): a new sheet turned to the grid, or the chosen sheet enlarged around itself and the grid, which
// OK refuses (24866) when the grid lies wholly beside it. The plan's size follows the scale typed. Title, layers and
// text height are kept in the section "PlanCheckPlanarity".
//
// Messages go to the feedback handed in with the module "O3Ddlgs". UI thread only.

#include "framework/ui/KxDialog.h"
#include "objects3d/KxO3DGridPlan.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>

class KxFeedback;
class KxGridPlanSheets;
class KxLayers;
class KxPaintClickFilter;
class QPainter;

class KxCreateGridDlg : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24860,
        kScale = 24860,
        kSizeLabel = 24861,
        kTextHeight = 24862,
        kLabelPosition = 24863,
        kTitle = 24864,
        kLines = 24865,
        kTexts = 24866,
        kTarget = 24867,
        kUpright = 24868,
        kTextPreview = 24869,
        kLinePreview = 24644,
        kAngle = 24783,
    };
    enum Texts : unsigned
    {
        kDefaultTitle = 24860,
        kSizeFormat = 24861,
        kPositions = 24862,
        kDefaultLineLayer = 24863,
        kDefaultTextLayer = 24864,
        kNewPlan = 24865,
        kNotCovered = 24866,
    };

    /// The grid's four corners (world, m), the target (-1 a new plan, else the position among the plan sheets),
    /// and the parameters confirmed before (pending 1: none yet).
    KxCreateGridDlg(kxw::Wnd* parent, KxGridPlanSheets* sheets, KxLayers* layers, const double corners[4][2],
                    int target, int pending, const KxO3DGridPlanParams& current, KxFeedback& feedback);
    ~KxCreateGridDlg() override;

    const KxO3DGridPlanParams& GetParams() const { return m_params; }
    const QString& GetTitle() const { return m_strTitle; }
    const QString& GetLineLayer() const { return m_strLineLayer; }
    const QString& GetTextLayer() const { return m_strTextLayer; }
    int GetTarget() const { return m_nTarget; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void ComputeFrame();
    void UpdateSizeLabel();
    void OnTargetChanged();
    void OnScaleChanged();
    void OnLines();
    void OnTexts();
    void PaintPreviews(QPainter& painter);
    double ScaleTyped() const;

    KxGridPlanSheets* m_pSheets = nullptr;
    KxLayers* m_pLayers = nullptr;
    KxFeedback& m_feedback;
    double m_corners[4][2];
    KxO3DGridPlanParams m_params;
    KxO3DGridPlanFrame m_frame;
    QString m_strTitle, m_strLineLayer, m_strTextLayer, m_strTextHeight = QStringLiteral("0.75");
    QString m_strScale, m_strAngle;
    int m_nTarget = -1;
    int m_nLabelPosition = 0;
    int m_nUpright = 0;
    bool m_bReady = false;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
