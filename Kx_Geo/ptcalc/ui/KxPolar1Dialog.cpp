/*
 * Computes a new point from a station by direction and distance; the arithmetic lies in
 * KxPolar1Task, the window around it here. The distance comes either as horizontal distance with
 * height difference or as slope distance with zenith angle, and LayOut swaps the fields
 * accordingly. ReadInput gathers the fields, OnOK has the task compute them and keeps input and
 * result, and OnTakeOver files that stored pair, so it does nothing before a valid OnOK. A change
 * of station, reference or new point empties the observations that depend on it, unless the user
 * has edited them.
 */
#include "ptcalc/ui/KxPolar1Dialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"

KXW_REGISTER_RESOURCES(KxPolar1Dialog)
{
    using Dialog = KxPolar1Dialog;
    kxw::Dlg d(Dialog::kTemplate, u"Polares Anhängen");
    d.font(u"Microsoft Sans Serif", 8).size(250, 224);
    d.label(-1, u"&Standpunkt").at(7, 8, 50, 8);
    d.edit(KxPointDialog::kRef1).at(60, 6, 50, 12);
    d.check(Dialog::kOrientationOn, u"&Orientierung").at(7, 24, 60, 10);
    d.label(Dialog::kReferenceLabel, u"&Anschlusspkt").at(7, 40, 50, 8);
    d.edit(KxPointDialog::kRef2).at(60, 38, 50, 12);
    d.label(Dialog::kOrientationLabel, u"Orientierung").at(120, 28, 60, 8);
    d.edit(Dialog::kOrientation).at(120, 38, 60, 12);
    d.group(-1, u"Neupunkt").at(7, 56, 236, 42);
    d.label(-1, u"&Polarpunkt").at(14, 66, 50, 8);
    d.label(Dialog::kDistanceLabel, u"Hz-Entfernung").at(70, 66, 55, 8);
    d.label(Dialog::kDirectionLabel, u"&RiWi").at(130, 66, 50, 8);
    d.label(Dialog::kHeightLabel, u"dH (m)").at(185, 66, 50, 8);
    d.edit(KxPointDialog::kNewName).at(14, 78, 50, 12);
    // kDistance and kSlope share one rectangle, as do kHeightDiff and kZenith, and kIhTh overlaps
    // kIh further down. LayOut has to show one and hide the other, so a field added at a shared
    // place needs an entry there too.
    d.edit(Dialog::kDistance).at(70, 78, 55, 12);
    d.edit(Dialog::kSlope).at(70, 78, 55, 12);
    d.edit(Dialog::kDirection).at(130, 78, 50, 12);
    d.edit(Dialog::kHeightDiff).at(185, 78, 50, 12);
    d.edit(Dialog::kZenith).at(185, 78, 50, 12);
    d.end();
    d.group(-1, u"Strecke").at(7, 104, 80, 26);
    d.radio(Dialog::kModeEdH, u"E/dH").at(12, 116, 34, 10);
    d.radio(Dialog::kModeDZ, u"D/Z").at(48, 116, 34, 10);
    d.end();
    d.group(Dialog::kHeightsGroup, u"Instrumenten-/Tafelhöhe (m)").at(92, 104, 151, 44);
    d.radio(Dialog::kHeightsDiff, u"Diff.").at(97, 116, 30, 10);
    d.radio(Dialog::kHeightsApart, u"einz.").at(130, 116, 30, 10);
    d.label(Dialog::kIhThLabel, u"ih-th:").at(97, 132, 22, 8);
    d.edit(Dialog::kIhTh).at(120, 130, 40, 12);
    d.label(Dialog::kIhLabel, u"ih:").at(97, 132, 14, 8);
    d.edit(Dialog::kIh).at(112, 130, 40, 12);
    d.label(Dialog::kThLabel, u"th:").at(160, 132, 14, 8);
    d.edit(Dialog::kTh).at(175, 130, 40, 12);
    d.end();
    d.check(KxPointDialog::kReduce, u"Redu&zieren").at(7, 156, 55, 10);
    d.button(KxPointDialog::kReductionDef, u"R&eduzieren...").at(64, 154, 62, 14);
    d.label(-1, u"Ergebnis").at(7, 174, 30, 8);
    d.label(KxPointDialog::kResultX, u"").at(40, 174, 62, 8);
    d.label(KxPointDialog::kResultY, u"").at(105, 174, 62, 8);
    d.label(KxPointDialog::kResultZ, u"").at(170, 174, 50, 8);
    d.button(KxPointDialog::kPointType, u"P&unktart...").at(7, 186, 50, 14);
    d.label(22947, u"").at(60, 189, 180, 8);
    KxPointDialog::AddCommands(d, 204);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Fields that stand for the same quantity report to one handler: distance and slope to the first,
// height difference, zenith angle and the instrument and target heights to the third. An entry in
// kIh therefore counts as an edit of the height difference as well.
KXW_MAP(KxPolar1Dialog, KxPointDialog)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef1, &KxPolar1Dialog::OnStationChanged)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef2, &KxPolar1Dialog::OnReferenceChanged)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kOrientation, &KxPolar1Dialog::OnInput0Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kDistance, &KxPolar1Dialog::OnInput1Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kSlope, &KxPolar1Dialog::OnInput1Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kDirection, &KxPolar1Dialog::OnInput2Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kHeightDiff, &KxPolar1Dialog::OnInput3Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kZenith, &KxPolar1Dialog::OnInput3Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kIhTh, &KxPolar1Dialog::OnInput3Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kIh, &KxPolar1Dialog::OnInput3Edited)
    .onControl(kxm::EN_CHANGE, KxPolar1Dialog::kTh, &KxPolar1Dialog::OnInput3Edited)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kNewName, &KxPolar1Dialog::ClearObservations)
    .onControl(kxm::BN_CLICKED, KxPolar1Dialog::kOrientationOn, &KxPolar1Dialog::UpdateOrientation)
    .onControl(kxm::BN_CLICKED, KxPolar1Dialog::kModeEdH, &KxPolar1Dialog::OnModeEdH)
    .onControl(kxm::BN_CLICKED, KxPolar1Dialog::kModeDZ, &KxPolar1Dialog::OnModeDZ)
    .onControl(kxm::BN_CLICKED, KxPolar1Dialog::kHeightsDiff, &KxPolar1Dialog::OnHeightsDiff)
    .onControl(kxm::BN_CLICKED, KxPolar1Dialog::kHeightsApart, &KxPolar1Dialog::OnHeightsSeparate)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kTakeOver, &KxPolar1Dialog::OnTakeOver);

// The list names the plain numbers only; orientation, direction and zenith angle are missing from
// it because they are read with FieldAngle.
KxPolar1Dialog::KxPolar1Dialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxPointDialog(kTemplate, parent, base, geo, 1)
{
    SetNumberFields({kDistance, kHeightDiff, kSlope, kIhTh, kIh, kTh});
    Create(kTemplate, parent);
}

// Both settings get their defaults before LoadINI, while the distance mode is not loaded and
// starts as E/dH. UpdateOrientation returns early until m_bInitialised is set, so it has to follow
// the base class call.
bool KxPolar1Dialog::OnInitDialog()
{
    m_bOrientationOn = 1;
    m_nDistanceMode = 0;
    m_nHeightsMode = 0;
    LoadINI(QStringLiteral("ORIYES"), &m_bOrientationOn);
    LoadINI(QStringLiteral("ITIHTH"), &m_nHeightsMode);
    const bool focusFirst = KxPointDialog::OnInitDialog();
    // Writing these texts raises change notifications, which is one reason why the edit marks are
    // cleared only at the very end.
    for (unsigned id : {unsigned(kIhTh), unsigned(kIh), unsigned(kTh)})
        SetDlgItemText(int(id), QStringLiteral("0.0"));
    CheckDlgButton(kOrientationOn, m_bOrientationOn ? 1 : 0);
    // Any stored value other than 1 selects the difference, the same test that LayOut makes.
    CheckRadioButton(kHeightsDiff, kHeightsApart, m_nHeightsMode == 1 ? kHeightsApart : kHeightsDiff);
    UpdateOrientation();
    // The mode is 0 already, so nothing is converted here; the call only brings the fields into
    // their first layout.
    OnModeEdH();
    // The start values are no input of the user.
    for (int& mark : m_inputEdited)
        mark = 0;
    return focusFirst;
}

void KxPolar1Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kOrientation, m_editOrientation);
    kxw::DDX_Control(dx, kDirection, m_editDirection);
    kxw::DDX_Control(dx, kZenith, m_editZenith);
}

// An id without a control is passed over.
void KxPolar1Dialog::Show(unsigned id, bool show)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// Brings radio buttons, visible fields and labels into line with the two mode members, which must
// be set before the call. It ends in ResetResult because a result belongs to the mode it was
// computed in.
void KxPolar1Dialog::LayOut()
{
    const bool dz = m_nDistanceMode == 1;
    CheckRadioButton(kModeEdH, kModeDZ, dz ? kModeDZ : kModeEdH);
    Show(kDistance, !dz);
    Show(kHeightDiff, !dz);
    for (unsigned id : {unsigned(kSlope), unsigned(kZenith), unsigned(kHeightsGroup), unsigned(kHeightsDiff),
                        unsigned(kHeightsApart)})
        Show(id, dz);
    // The heights count only with a slope distance. With D/Z and heights mode 1, ih and th show
    // and ih-th is hidden; with E/dH all three are hidden, whatever the heights mode.
    const bool apart = m_nHeightsMode == 1;
    for (unsigned id : {unsigned(kIhThLabel), unsigned(kIhTh)})
        Show(id, dz && !apart);
    for (unsigned id : {unsigned(kIhLabel), unsigned(kIh), unsigned(kThLabel), unsigned(kTh)})
        Show(id, dz && apart);
    SetDlgItemText(kDistanceLabel, dz ? QStringLiteral("Schrägdistanz") : QStringLiteral("Hz-Entfernung"));
    SetDlgItemText(kHeightLabel, dz ? QStringLiteral("Zenitwinkel") : QStringLiteral("dH (m)"));
    ResetResult();
}

void KxPolar1Dialog::OnModeEdH()
{
    SwitchDistanceMode(0);
}

void KxPolar1Dialog::OnModeDZ()
{
    SwitchDistanceMode(1);
}

// Carries the entered values over into the fields of the other mode. The input is read while
// m_nDistanceMode still holds the old mode, so the member may change only after the conversion. If
// the conversion fails, the mode switches all the same and the target fields keep their texts.
void KxPolar1Dialog::SwitchDistanceMode(int mode)
{
    KxPolar1Task::Input input = ReadInput();
    if (mode != m_nDistanceMode && KxPolar1Task::ConvertDistanceMode(input, mode, KxPtCalcTolerances::Of(KxCoreServices::Get()))) {
        // The hold is a counter, not a flag, so each increment needs its decrement on the way out.
        ++m_nHoldReset;
        if (mode == 0) {
            SetDlgItemText(kDistance, KxStdFile::FormatDist(*input.horizontal, 1, u'.', 0));
            // Without a height difference the field is emptied, so that no value from an earlier
            // entry stays beside the new distance.
            SetDlgItemText(kHeightDiff,
                           input.heightDiff ? KxStdFile::FormatDeltaH(*input.heightDiff, 1, u'.', 0) : QString());
        } else {
            SetDlgItemText(kSlope, KxStdFile::FormatDist(*input.slope, 1, u'.', 0));
            WriteAngleField(kZenith, *input.zenith);
        }
        --m_nHoldReset;
    }
    m_nDistanceMode = mode;
    LayOut();
}

// Only the display changes: ih-th is not split into ih and th, nor are they combined on the way
// back. Each field keeps its text, and ReadInput passes the mode along with all three values.
void KxPolar1Dialog::OnHeightsDiff()
{
    m_nHeightsMode = 0;
    LayOut();
}

void KxPolar1Dialog::OnHeightsSeparate()
{
    m_nHeightsMode = 1;
    LayOut();
}

// Takes the state from the check box, so code that sets the box has to call this afterwards.
// Switched on, the direction is a circle reading; switched off, it is a bearing, the reference
// point is hidden and the orientation field stays visible but disabled.
void KxPolar1Dialog::UpdateOrientation()
{
    if (!m_bInitialised) return;
    m_bOrientationOn = IsDlgButtonChecked(kOrientationOn) == 1 ? 1 : 0;
    const bool on = m_bOrientationOn == 1;
    SetDlgItemText(kDirectionLabel, on ? QStringLiteral("&Kreisablesung") : QStringLiteral("&RiWi"));
    if (kxw::Wnd* orientation = GetDlgItem(kOrientation)) orientation->EnableWindow(on);
    for (unsigned id : {unsigned(kReferenceLabel), unsigned(kRef2), unsigned(kOrientationLabel)})
        Show(id, on);
    if (on) {
        // The same field has two meanings: with a reference point it takes the circle reading to
        // that point, without one the orientation itself.
        SetDlgItemText(kOrientationLabel,
                       FieldText(kRef2).isEmpty() ? QStringLiteral("Orientierung") : QStringLiteral("Kreisablesung"));
        OnRefPoint2Changed();
    }
    ResetResult();
}

// `mark` is an index into m_inputEdited: 0 orientation, 1 distance, 2 direction, 3 height. It is
// tested once before the loop, so kSlope is still emptied although emptying kDistance has just set
// their common mark.
void KxPolar1Dialog::ClearUnlessEdited(int mark, std::initializer_list<unsigned> ids)
{
    if (!m_bInitialised || m_inputEdited[mark]) return;
    // Emptying marks the field as edited through its own change notification: only the first change empties it.
    for (unsigned id : ids)
        SetDlgItemText(int(id), QString());
}

// Empties what belongs to the sight to the new point. The orientation stays, since it depends on
// station and reference, and so do the instrument and target heights.
void KxPolar1Dialog::ClearObservations()
{
    ClearUnlessEdited(1, {kDistance, kSlope});
    ClearUnlessEdited(2, {kDirection});
    ClearUnlessEdited(3, {kHeightDiff, kZenith});
}

void KxPolar1Dialog::OnStationChanged()
{
    ClearUnlessEdited(0, {kOrientation});
    ClearObservations();
    OnRefPoint1Changed();
}

// Distance and height difference stay, because they run from the station to the new point and do
// not involve the reference.
void KxPolar1Dialog::OnReferenceChanged()
{
    ClearUnlessEdited(0, {kOrientation});
    ClearUnlessEdited(2, {kDirection});
    if (m_bInitialised && m_bOrientationOn)
        SetDlgItemText(kOrientationLabel,
                       FieldText(kRef2).isEmpty() ? QStringLiteral("Orientierung") : QStringLiteral("Kreisablesung"));
    OnRefPoint2Changed();
}

// Hidden fields are read too: SwitchDistanceMode converts from them, and the two modes in the
// input tell the task which values count.
KxPolar1Task::Input KxPolar1Dialog::ReadInput() const
{
    KxPolar1Task::Input input;
    input.station = FieldText(kRef1);
    input.reference = FieldText(kRef2);
    input.newName = FieldText(kNewName);
    input.orientationOn = IsDlgButtonChecked(kOrientationOn) == 1;
    input.orientation = FieldAngle(kOrientation);
    input.direction = FieldAngle(kDirection);
    input.distanceMode = m_nDistanceMode;
    input.horizontal = FieldNumber(kDistance);
    input.heightDiff = FieldNumber(kHeightDiff);
    input.slope = FieldNumber(kSlope);
    input.zenith = FieldAngle(kZenith);
    input.heightsMode = m_nHeightsMode;
    input.ihth = FieldNumber(kIhTh);
    input.ih = FieldNumber(kIh);
    input.th = FieldNumber(kTh);
    input.reduce = IsDlgButtonChecked(kReduce) == 1;
    return input;
}

// Shows the values that the task added to the input. Only empty fields are filled, so an entry of
// the user is never overwritten, and distance and height difference are left out in D/Z mode,
// where their fields are hidden.
void KxPolar1Dialog::WriteLookedUp(const KxPolar1Task::Input& input, const KxPolar1Task::Result& result)
{
    ++m_nHoldReset;
    if (m_nDistanceMode == 0 && input.horizontal && FieldText(kDistance).isEmpty())
        SetDlgItemText(kDistance, KxStdFile::FormatDist(*input.horizontal, 1, u'.', 0));
    if (input.direction && FieldText(kDirection).isEmpty()) WriteAngleField(kDirection, *input.direction);
    if (input.orientation && FieldText(kOrientation).isEmpty()) WriteAngleField(kOrientation, *input.orientation);
    if (m_nDistanceMode == 0 && input.heightDiff && FieldText(kHeightDiff).isEmpty())
        SetDlgItemText(kHeightDiff, KxStdFile::FormatDeltaH(*input.heightDiff, 1, u'.', 0));
    --m_nHoldReset;
    if (result.orientationSwitchedOff) {
        // A stored bearing is oriented already.
        WriteAngleField(kOrientation, 0.0);
        CheckDlgButton(kOrientationOn, 0);
        // Ends in ResetResult, so OnOK must call WriteLookedUp before it marks the new result as
        // valid.
        UpdateOrientation();
    }
}

// Looked-up values are written even when the computation fails, so the user sees what was found
// and can complete the rest. Members change only after success.
void KxPolar1Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxPolar1Task task(Project(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
    KxPolar1Task::Input input = ReadInput();
    KxPolar1Task::Result result;
    const int computed = task.Compute(input, result);
    WriteLookedUp(input, result);
    if (!computed) {
        // A distance too short (or missing without observations to look it up in) has no message: a beep.
        const bool silent = result.focus == kZenith || (result.focus == kDistance && !(m_geo && m_geo->GetObsData()));
        if (silent) kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        if (result.focus) FocusField(result.focus);
        return;
    }
    // OnTakeOver works from these copies, not from the fields, so the stored station matches the
    // computed point.
    m_input = input;
    m_calc = result;
    m_refIndex[0] = result.station;
    m_refIndex[1] = result.reference;
    m_bResultValid = 1;
    if (KxReports* reports = ReportFor(QStringLiteral("Geo.CalcPolar1"))) {
        const ObjectTexts texts = NewPointTexts();
        task.Report(*reports, input, result, {texts.code, texts.description, texts.layer});
    }
    ShowResult(result.point, result.height, result.hasHeight);
    AcceptResult(result.point, &result.station, 1);
    NotifyChanged(0, nullptr);
}

// The validity test comes first, so StartTakeOver is not even called without a result.
void KxPolar1Dialog::OnTakeOver()
{
    if (!m_bResultValid || !StartTakeOver()) return;
    const bool hasHeight = m_calc.hasHeight;
    // The flags 7 and 3 differ in the bit of value 4, set only with a height; without it the 0.0
    // is a filler, not a height of zero.
    const std::int64_t added =
        AddResultPoint(m_calc.point.x, m_calc.point.y, hasHeight ? m_calc.height : 0.0, hasHeight ? 7u : 3u);
    // The observations are stored only once the point has been added; a negative return skips
    // them, and FinishTakeOver runs in either case.
    if (added >= 0 && m_geo) {
        KxPolar1Task task(Project(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
        if (const std::optional<KxObsStationRecord> station = task.UserStation(m_input, m_calc, QString()))
            m_geo->AddUserStation(*station, true);
    }
    FinishTakeOver(kNewName);
}
