/*
 * Computes a new station from directions to three known points. The fields are read into an input
 * for KxResectionTask, which may fill in directions the user left empty; OnOK writes these back,
 * keeps input and result, and reports and shows the point. OnTakeOver works from the kept copies
 * and not from the fields, so it needs a successful OnOK first, which m_bResultValid records.
 */
#include "ptcalc/ui/KxResectionDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxResectionDialog)
{
    using Dialog = KxResectionDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Rückwärtsschnitt");
    d.font(u"Microsoft Sans Serif", 8).size(230, 166);
    d.label(-1, u"Anschlusspunkt").at(7, 8, 60, 8);
    d.label(-1, u"Richtung").at(100, 8, 60, 8);
    const char16_t* labels[3] = {u"&1", u"&2", u"&3"};
    // The ids of the three names and of the three directions must each be consecutive, because
    // this loop and those in DoDataExchange and OnOK reach them as first id plus k. The rows lie
    // 16 units apart, with fields at 20, 36 and 52.
    for (int k = 0; k < 3; ++k) {
        d.label(-1, labels[k]).at(7, 22 + 16 * k, 10, 8);
        d.edit(int(KxPointDialog::kRef1) + k).at(20, 20 + 16 * k, 70, 12);
        d.edit(int(Dialog::kDirection1) + k).at(100, 20 + 16 * k, 70, 12);
    }
    d.check(KxPointDialog::kReduce, u"&Reduzieren").at(7, 72, 60, 10);
    d.button(KxPointDialog::kReductionDef, u"&Definition...").at(72, 70, 60, 14);
    d.group(-1, u"Neupunkt").at(7, 88, 216, 50);
    d.label(-1, u"Name").at(14, 102, 28, 8);
    d.edit(KxPointDialog::kNewName).at(45, 100, 50, 12);
    d.button(KxPointDialog::kPointType, u"&Punktart...").at(100, 99, 50, 14);
    d.label(22947, u"").at(155, 102, 64, 8);
    d.label(-1, u"Ergebnis").at(14, 120, 30, 8);
    d.label(KxPointDialog::kResultX, u"").at(45, 120, 70, 8);
    d.label(KxPointDialog::kResultY, u"").at(120, 120, 70, 8);
    d.end();
    KxPointDialog::AddCommands(d, 146);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxResectionDialog, KxPointDialog)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef1, &KxResectionDialog::OnRef1Changed)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef2, &KxResectionDialog::OnRef2Changed)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef3, &KxResectionDialog::OnRef3Changed)
    .onControl(kxm::EN_CHANGE, KxResectionDialog::kDirection1, &KxResectionDialog::OnInput1Edited)
    .onControl(kxm::EN_CHANGE, KxResectionDialog::kDirection1 + 1, &KxResectionDialog::OnInput2Edited)
    .onControl(kxm::EN_CHANGE, KxResectionDialog::kDirection1 + 2, &KxResectionDialog::OnInput3Edited)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kTakeOver, &KxResectionDialog::OnTakeOver);

KxResectionDialog::KxResectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxPointDialog(kTemplate, parent, base, geo, 2)
{
    Create(kTemplate, parent);
}

void KxResectionDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointDialog::DoDataExchange(dx);
    for (int k = 0; k < 3; ++k)
        kxw::DDX_Control(dx, int(kDirection1) + k, m_editDirection[k]);
}

void KxResectionDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxResectionTask task(Project(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
    KxResectionTask::Input input;
    for (int k = 0; k < 3; ++k) {
        input.names[k] = FieldText(kRef1 + unsigned(k));
        input.direction[k] = FieldAngle(kDirection1 + unsigned(k));
    }
    input.newName = FieldText(kNewName);
    input.reduce = IsDlgButtonChecked(kReduce) == 1;
    KxResectionTask::Result result;
    const int computed = task.Compute(input, result);
    // Compute can put looked-up directions into the input. They are shown even when the
    // computation fails, but only in fields that are still empty, so typed text is not replaced.
    for (unsigned k = 0; k < 3; ++k) {
        if (input.direction[k] && FieldText(kDirection1 + k).isEmpty())
            WriteAngleField(kDirection1 + k, *input.direction[k]);
    }
    if (!computed) {
        // A direction left empty among typed ones has no message.
        if (result.focus >= kDirection1 && result.focus < kDirection1 + 3 && !(m_geo && m_geo->GetObsData()))
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        if (result.focus) FocusField(result.focus);
        return;
    }
    // The input is kept together with its result, since the user station at take-over needs the
    // directions this point was computed from. A failed computation returns earlier and leaves
    // both copies untouched.
    m_input = input;
    m_calc = result;
    for (int k = 0; k < 3; ++k)
        m_refIndex[k] = result.index[k];
    m_bResultValid = 1;
    if (KxReports* reports = ReportFor(QStringLiteral("Geo.CalcResection"))) {
        const ObjectTexts texts = NewPointTexts();
        task.Report(*reports, input, result, {texts.code, texts.description, texts.layer});
    }
    // A resection gives plan coordinates only, so the height is passed as 0.0 and marked as not
    // present.
    ShowResult(result.point, 0.0, false);
    AcceptResult(result.point, result.index, 3);
    NotifyChanged(0, nullptr);
}

// Each handler pairs a reference point with the direction of the same row: index 0 with
// kDirection1, 1 with the next id and 2 with the one after. A mismatch would tie a change of name
// to another point's direction.
void KxResectionDialog::OnRef1Changed()
{
    RefFieldChanged(0, kDirection1);
}

void KxResectionDialog::OnRef2Changed()
{
    RefFieldChanged(1, kDirection1 + 1);
}

void KxResectionDialog::OnRef3Changed()
{
    RefFieldChanged(2, kDirection1 + 2);
}

void KxResectionDialog::OnTakeOver()
{
    if (!m_bResultValid || !StartTakeOver()) return;
    // The 3 marks plan coordinates as valid without a height. A negative return means that no
    // point was added, and then no user station is stored either.
    if (AddResultPoint(m_calc.point.x, m_calc.point.y, 0.0, 3u) >= 0 && m_geo)
        m_geo->AddUserStation(KxResectionTask::UserStation(m_input, m_calc, QString()), true);
    // The resection keeps its name and focus: the station is usually computed once.
    EndTakeOver();
}
