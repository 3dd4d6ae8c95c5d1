/*
 * Lays out the arc-section dialog and runs KxCut2DistTask from its fields. OnOK reads the fields,
 * lets the task compute, writes looked-up distances back, keeps input and result as a pair and
 * passes the point to the base dialog. A changed reference name goes to the base together with the
 * distance field that belongs to it, a link OnSwap has to hold off while it exchanges the rows.
 * OnTakeOver works from the stored pair, so it needs a successful OnOK before it.
 */
#include "ptcalc/ui/KxCut2DistDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxCut2DistDialog)
{
    using Dialog = KxCut2DistDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Bogenschnitt");
    d.font(u"Microsoft Sans Serif", 8).size(226, 152);
    d.label(-1, u"Anschlusspunkt").at(7, 8, 60, 8);
    d.label(-1, u"Strecke (m)").at(112, 8, 60, 8);
    d.label(-1, u"&1").at(7, 22, 10, 8);
    d.edit(KxPointDialog::kRef1).at(20, 20, 60, 12);
    d.label(-1, u"&2").at(7, 38, 10, 8);
    d.edit(KxPointDialog::kRef2).at(20, 36, 60, 12);
    d.button(Dialog::kSwap, u"[").at(84, 26, 16, 14);
    d.edit(Dialog::kDistance1).at(112, 20, 60, 12);
    d.edit(Dialog::kDistance2).at(112, 36, 60, 12);
    d.check(KxPointDialog::kReduce, u"&Reduzieren").at(7, 56, 60, 10);
    d.button(KxPointDialog::kReductionDef, u"&Definition...").at(72, 54, 60, 14);
    d.group(-1, u"Neupunkt").at(7, 72, 212, 54);
    d.label(-1, u"Name").at(14, 86, 28, 8);
    d.edit(KxPointDialog::kNewName).at(45, 84, 50, 12);
    d.button(KxPointDialog::kPointType, u"&Punktart...").at(100, 83, 50, 14);
    d.label(22947, u"").at(155, 86, 60, 8);
    d.label(-1, u"Ergebnis").at(14, 106, 30, 8);
    d.label(KxPointDialog::kResultX, u"").at(45, 106, 70, 8);
    d.label(KxPointDialog::kResultY, u"").at(120, 106, 70, 8);
    d.end();
    KxPointDialog::AddCommands(d, 132);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxCut2DistDialog, KxPointDialog)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef1, &KxCut2DistDialog::OnRef1Changed)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef2, &KxCut2DistDialog::OnRef2Changed)
    .onControl(kxm::EN_CHANGE, KxCut2DistDialog::kDistance1, &KxCut2DistDialog::OnInput1Edited)
    .onControl(kxm::EN_CHANGE, KxCut2DistDialog::kDistance2, &KxCut2DistDialog::OnInput2Edited)
    .onControl(kxm::BN_CLICKED, KxCut2DistDialog::kSwap, &KxCut2DistDialog::OnSwap)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kTakeOver, &KxCut2DistDialog::OnTakeOver);

KxCut2DistDialog::KxCut2DistDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxPointDialog(kTemplate, parent, base, geo, 5)
{
    Create(kTemplate, parent);
}

// Adds the second point name and the distances to the base's exchange. The distances stay texts,
// so that OnOK can tell an empty field from a typed 0.
void KxCut2DistDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kRef2, m_refNames[1]);
    DDX_Number(dx, kDistance1, m_distanceTexts[0]);
    DDX_Number(dx, kDistance2, m_distanceTexts[1]);
}

void KxCut2DistDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxCut2DistTask task(Project(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
    KxCut2DistTask::Input input{m_refNames[0].trimmed(), m_refNames[1].trimmed(), m_newName.trimmed(), {0, 0},
                                IsDlgButtonChecked(kReduce) == 1};
    // An empty field goes in as 0, meaning not given. Compute may put a stored distance in its
    // place, so input is read again after the call.
    for (int k = 0; k < 2; ++k)
        input.distance[k] = m_distanceTexts[k].trimmed().isEmpty() ? 0.0 : GetDouble(m_distanceTexts[k].trimmed());
    KxCut2DistTask::Result result;
    const int computed = task.Compute(input, result);
    // Distances looked up go into their empty fields.
    ++m_nHoldReset;
    // Runs before the check of computed, so distances that were found stay visible even when the
    // computation fails. The hold counter is up because setting a field text raises the same
    // change message as typing.
    for (int k = 0; k < 2; ++k) {
        if (m_distanceTexts[k].trimmed().isEmpty() && input.distance[k] > 0)
            SetDlgItemText(int(kDistance1 + unsigned(k)), KxStdFile::FormatDist(input.distance[k], 1, u'.', 0));
    }
    --m_nHoldReset;
    if (!computed) {
        if (result.focus) FocusField(result.focus);
        return;
    }
    // Input and result are stored together and only after success: OnTakeOver builds the user
    // station from both, so they must stem from the same run.
    m_input = input;
    m_calc = result;
    m_refIndex[0] = result.index[0];
    m_refIndex[1] = result.index[1];
    m_bResultValid = 1;
    if (KxReports* reports = ReportFor(QStringLiteral("Geo.Intersect2Dist"))) {
        const ObjectTexts texts = NewPointTexts();
        task.Report(*reports, input, result, {texts.code, texts.description, texts.layer});
    }
    // The point is plane: height 0.0 goes with false, where the 3D section passes its z with true.
    ShowResult(result.point, 0.0, false);
    AcceptResult(result.point, result.index, 2);
    NotifyChanged(0, nullptr);
}

void KxCut2DistDialog::OnRef1Changed()
{
    RefFieldChanged(0, kDistance1);
}

void KxCut2DistDialog::OnRef2Changed()
{
    RefFieldChanged(1, kDistance1 + 1);
}

void KxCut2DistDialog::OnSwap()
{
    if (!UpdateData(true)) return;
    std::swap(m_refNames[0], m_refNames[1]);
    std::swap(m_distanceTexts[0], m_distanceTexts[1]);
    // The distances go with their points: no field is emptied by the name changes.
    const int marks[2] = {m_inputEdited[1], m_inputEdited[2]};
    // UpdateData(false) rewrites the names and so raises OnRef1Changed and OnRef2Changed. Marking
    // both distances as typed for that moment keeps them from being emptied.
    m_inputEdited[1] = m_inputEdited[2] = 1;
    UpdateData(false);
    // The marks move with their distances: if only distance 1 was typed (1, 0), the fields end up
    // marked 0, 1.
    m_inputEdited[1] = marks[1];
    m_inputEdited[2] = marks[0];
    if (m_bResultValid && m_bHotPlace) OnOK();
}

void KxCut2DistDialog::OnTakeOver()
{
    if (!m_bResultValid || !StartTakeOver()) return;
    // The station is added only when the point was stored, which a non-negative index tells.
    // FinishTakeOver follows in either case, as the counterpart of StartTakeOver.
    if (AddResultPoint(m_calc.point.x, m_calc.point.y, 0.0, 3u) >= 0 && m_geo)
        m_geo->AddUserStation(KxCut2DistTask::UserStation(m_input, m_calc, QString()), true);
    FinishTakeOver(kRef1);
}
