/*
 * Lays out the dialog for the spatial section from three distances and runs KxCut3DistTask from
 * its fields. OnOK collects names, distances and the chosen radio, and on success stores the
 * result along with the solution it belongs to. OnSolutionChanged compares the radios with that
 * stored solution to decide whether OnOK must run again. OnTakeOver adds the stored point with its
 * height and needs a valid result.
 */
#include "ptcalc/ui/KxCut3DistDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxCut3DistDialog)
{
    using Dialog = KxCut3DistDialog;
    kxw::Dlg d(Dialog::kTemplate, u"3D-Bogenschnitt");
    d.font(u"Microsoft Sans Serif", 8).size(230, 166);
    d.label(-1, u"Anschlusspunkt").at(7, 8, 60, 8);
    d.label(-1, u"Strecke (m)").at(100, 8, 60, 8);
    const char16_t* labels[3] = {u"&1", u"&2", u"&3"};
    // The fields are addressed as first id plus k, so the ids of the three points and of the three
    // distances must stay consecutive. The distances take 22854 to 22856, directly followed by
    // kSolution1 at 22857.
    for (int k = 0; k < 3; ++k) {
        d.label(-1, labels[k]).at(7, 22 + 16 * k, 10, 8);
        d.edit(int(KxPointDialog::kRef1) + k).at(20, 20 + 16 * k, 70, 12);
    }
    // A loop of its own puts the three distances after the three names in the order of the
    // controls.
    for (int k = 0; k < 3; ++k)
        d.edit(int(Dialog::kDistance1) + k).at(100, 20 + 16 * k, 70, 12);
    d.group(-1, u"Neupunkt").at(7, 72, 216, 64);
    d.label(-1, u"Name").at(14, 86, 28, 8);
    d.edit(KxPointDialog::kNewName).at(45, 84, 50, 12);
    d.button(KxPointDialog::kPointType, u"&Punktart...").at(100, 83, 50, 14);
    d.label(22947, u"").at(155, 86, 64, 8);
    d.radio(Dialog::kSolution1, u"1").at(14, 102, 24, 10);
    d.radio(Dialog::kSolution2, u"2").at(40, 102, 24, 10);
    d.label(-1, u"Ergebnis").at(14, 120, 30, 8);
    d.label(KxPointDialog::kResultX, u"").at(45, 120, 60, 8);
    d.label(KxPointDialog::kResultY, u"").at(108, 120, 60, 8);
    d.label(KxPointDialog::kResultZ, u"").at(171, 120, 48, 8);
    d.end();
    KxPointDialog::AddCommands(d, 144);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxCut3DistDialog, KxPointDialog)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef1, &KxCut3DistDialog::OnRef1Changed)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef2, &KxCut3DistDialog::OnRef2Changed)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef3, &KxCut3DistDialog::OnRef3Changed)
    .onControl(kxm::EN_CHANGE, KxCut3DistDialog::kDistance1, &KxCut3DistDialog::OnInput1Edited)
    .onControl(kxm::EN_CHANGE, KxCut3DistDialog::kDistance1 + 1, &KxCut3DistDialog::OnInput2Edited)
    .onControl(kxm::EN_CHANGE, KxCut3DistDialog::kDistance1 + 2, &KxCut3DistDialog::OnInput3Edited)
    .onControl(kxm::BN_CLICKED, KxCut3DistDialog::kSolution1, &KxCut3DistDialog::OnSolutionChanged)
    .onControl(kxm::BN_CLICKED, KxCut3DistDialog::kSolution2, &KxCut3DistDialog::OnSolutionChanged)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kTakeOver, &KxCut3DistDialog::OnTakeOver);

KxCut3DistDialog::KxCut3DistDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxPointDialog(kTemplate, parent, base, geo, 6)
{
    // The distance fields are announced before Create brings up the window. This class has no data
    // exchange of its own; OnOK reads the fields through FieldText and FieldNumber.
    SetNumberFields({kDistance1, kDistance1 + 1, kDistance1 + 2});
    Create(kTemplate, parent);
}

bool KxCut3DistDialog::OnInitDialog()
{
    m_nSolution = 0;
    const bool focusFirst = KxPointDialog::OnInitDialog();
    // Ticks "1" to match m_nSolution = 0.
    CheckRadioButton(kSolution1, kSolution2, kSolution1);
    return focusFirst;
}

// Gives 0 for radio "1" and 1 for radio "2"; with neither ticked it also gives 0.
int KxCut3DistDialog::CheckedSolution() const
{
    return IsDlgButtonChecked(kSolution2) == 1 ? 1 : 0;
}

void KxCut3DistDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxCut3DistTask task(Project(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
    KxCut3DistTask::Input input;
    // A distance field without a number goes in as 0.0.
    for (int k = 0; k < 3; ++k) {
        input.names[k] = FieldText(kRef1 + unsigned(k));
        input.distance[k] = FieldNumber(kDistance1 + unsigned(k)).value_or(0.0);
    }
    input.newName = FieldText(kNewName);
    input.solution = CheckedSolution();
    KxCut3DistTask::Result result;
    if (!task.Compute(input, result)) {
        if (result.focus) FocusField(result.focus);
        return;
    }
    m_calc = result;
    // Remembers the solution of the stored result, not of the radios. If the change from "1" to
    // "2" fails to compute, this stays 0, and going back to "1" needs no new run as long as the
    // old result is still valid.
    m_nSolution = input.solution;
    for (int k = 0; k < 3; ++k)
        m_refIndex[k] = result.index[k];
    m_bResultValid = 1;
    if (KxReports* reports = ReportFor(QStringLiteral("Geo.Intersect3Dist"))) {
        const ObjectTexts texts = NewPointTexts();
        task.Report(*reports, input, result, {texts.code, texts.description, texts.layer});
    }
    ShowResult(result.point, result.point.z, true);
    AcceptResult(result.point, result.index, 3);
    NotifyChanged(0, nullptr);
}

void KxCut3DistDialog::OnSolutionChanged()
{
    // Both radios end up here, also on a click on the one already ticked; the comparison makes
    // that click do nothing.
    if (m_bResultValid && CheckedSolution() != m_nSolution) OnOK();
}

void KxCut3DistDialog::OnRef1Changed()
{
    RefFieldChanged(0, kDistance1);
}

void KxCut3DistDialog::OnRef2Changed()
{
    RefFieldChanged(1, kDistance1 + 1);
}

void KxCut3DistDialog::OnRef3Changed()
{
    RefFieldChanged(2, kDistance1 + 2);
}

void KxCut3DistDialog::OnTakeOver()
{
    if (!m_bResultValid || !StartTakeOver()) return;
    // Passes the computed z with 7u, where the plane dialogs pass 0.0 with 3u. No user station is
    // added here.
    AddResultPoint(m_calc.point.x, m_calc.point.y, m_calc.point.z, 7u);
    FinishTakeOver(kRef1);
}
