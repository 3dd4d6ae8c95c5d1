#pragma once
// KxTransDatumDialog: dialog 23670 "Datums-Transformation" ("Streifenwechsel" for a change of zone) - the datum
// change of a project: the start system (the project's) beside the target system, which "&Zielsystem..." lets the
// user define in the definition sheet (a change of zone opens with the neighbouring zone proposed); what happens to
// the heights (kept, transformed when the reference systems differ, shifted by a value) and the report switch.
// OK without a target asks for one; its answer goes into the KxTransDatumDecision, which Install() makes it the
// dialog of. Once start and target are known, the user's NTv2 list is brought up to date (KxNTv2Harvest).

#include "framework/ui/KxDialog.h"

#include <memory>

class KxDatum;
class KxTransDatumDecision;

class KxTransDatumDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTargetButton = 23672,
        kStartDatum = 23673,
        kTargetDatum = 23674,
        kStartEllipsoid = 23675,
        kTargetEllipsoid = 23676,
        kStartProjection = 23677,
        kTargetProjection = 23678,
        kStartLongitude = 23679,
        kTargetLongitude = 23680,
        kHeightsLabel = 23685,
        kHeights = 23686,
        kShift = 23687,
        kReport = 23688,
    };

    KxTransDatumDialog(KxTransDatumDecision& decision, kxw::Wnd* parent);
    ~KxTransDatumDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnTarget();
    void OnHeights();

    /// Shows the dialog for every KxTransDatumDecision asked through a dialog feedback.
    static void Install();

private:
    void ShowInfo(const KxDatum* datum, const unsigned ids[4]);
    /// The height list for the current target with the mode preselected (the first item when not offered).
    void FillHeights(int mode);
    /// The mode of the selected height item (kept without a selection).
    int SelectedHeightMode() const;
    void ShowItem(unsigned id, bool show);
    /// Brings the user's NTv2 list up to date for start and target (their EPSG transformations and the loaded
    /// ones that link them) and drops the special transformations when it grew, so that they are loaded anew.
    void HarvestNTv2();

    KxTransDatumDecision& m_decision;
    std::unique_ptr<KxDatum> m_target;
    QString m_shift = QStringLiteral("0.000");
    int m_report = 1;

    KXW_DECLARE_MAP();
};
