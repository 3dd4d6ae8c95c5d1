#pragma once
// KxAxisCircleDialog (template 16860), "Ausgleichender Kreis (2D)": the best-fit full circle through the support
// points of the list, with a free radius or the target radius ("&Soll-Radius (m)"), stored on OK as a new
// alignment ("&Kreis als Achse ins Projekt.") and its centre as a new point ("Kreis&mittelpunkt ins Projekt.")
// in one undo step, with the report "Axis.CreateCircle". The shared behaviour is KxAxisBestFitDialog's.
// Settings: section "AxisCircle" (CENTER, CPNAME, REPORT).
//
// UI thread only.

#include "axistasks/ui/KxAxisBestFitDialog.h"

class KxAxisCircleDialog : public KxAxisBestFitDialog
{
public:
    static constexpr unsigned kTemplateId = 16860;
    enum : int
    {
        kRadius = 16821,
        kSigma = 16860,
        kCentreName = 16862,
        kToProject = 16765,
        kCentre = 16861,
        kTargetOn = 16869,
        kTarget = 16870,
    };

    /// The task on the project's points over the view `parent`. Creates the window.
    KxAxisCircleDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxAxisCircleDialog() override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void RefreshControls() override;
    void LoadOwnSettings() override;
    void PrepareComputation() override;
    bool CheckOwnNames() override;
    bool StoresCentre() const override { return m_bCentre != 0; }
    QString CentreName() const override { return m_centreName; }
    std::vector<std::vector<std::pair<int, int>>> ResizingRows() const override;
    QString FirstResultText() const override;
    QString SecondResultText() const override;

private:
    void OnTargetOn();
    void OnTargetChanged();
    void OnSwitches();

    int m_bCentre = 1;
    QString m_centreName = QStringLiteral("Mittelpunkt");
    int m_bTargetOn = 0;
    QString m_targetText;
};
