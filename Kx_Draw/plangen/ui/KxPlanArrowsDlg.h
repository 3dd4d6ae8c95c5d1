#pragma once
// KxPlanArrowsDlg ("Vektoren"): the vector options of a site plan - the vectors' own scale, the arrow head (size,
// reversed), vectors kept clear of the point symbols, the length label (text height, unit, spatial length,
// decimals) and the layer. With vectors in the project it shows their mean and largest horizontal length in mm and,
// when the mean vector would be drawn shorter than 1 mm or longer than 100 mm at the stored scale, proposes the
// scale that draws it 10 mm long. OK stores the section "PlanArrowsDialog"; the dialog changes no project data.
// Without a window the class only carries the settings (LoadSettings, Params).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanArrowsParams.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>

class KxCoorBase;
class KxFeedback;

class KxPlanArrowsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10750;
    /// "%Id Vektoren": the plan dialog's summary.
    static constexpr unsigned kSummaryString = 10779;
    enum : int
    {
        kScaleEdit = 10755,
        kArrowEdit = 10752,
        kReverseCheck = 10753,
        kSymbolFreeCheck = 10645,
        kSizeEdit = 10756,
        kUnitCombo = 10759,
        kSpatialCheck = 10722,
        kDecimalsEdit = 10757,
        kDecimalsSpin = 10758,
        kStatistics = 10754,
        kLayerButton = 10634,
        kPreview = 10627,
    };

    KxPlanArrowsDlg(const QPoint* corner, KxCoorBase* project, kxw::Wnd* parent, KxFeedback& feedback);
    ~KxPlanArrowsDlg() override;

    /// Defaults, the stored section, LAYER normalised through the layer table.
    void LoadSettings();

    bool OnInitDialog() override;
    void OnOK() override;

    const KxPlanArrowsParams& Params() const { return m_params; }
    /// The statistics line ("mean / largest" in mm; empty without vectors).
    const QString& GetStatistics() const { return m_statistics; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnSize();
    void OnLayer();
    /// The mean and largest length and, when the mean is drawn outside 1 to 100 mm, the proposed scale.
    void ProposeScale();
    /// Unit, 3D and decimals only with a text height above 0.1 mm.
    void EnableLabelControls();
    void UpdatePreview();
    void Enable(int id, bool on);

    QPoint m_corner;
    bool m_hasCorner;
    KxCoorBase* m_pProject;
    KxFeedback& m_feedback;
    KxPlanArrowsParams m_params;
    QString m_statistics;
    bool m_ready = false;
};
