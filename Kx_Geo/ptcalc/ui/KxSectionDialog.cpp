/*
 * Intersects the sights from two known stations to find a new point, with a height if one can be
 * derived. Angle and bearing of a station are two views of one value: editing one rewrites the
 * other, and only the bearing goes into the computation. OnOK passes ReadInput to KxSectionTask,
 * shows what it looked up and keeps input and result for OnTakeOver. Writing fields from code
 * triggers the same change handlers as typing, so m_bWriting stops the angle and bearing handlers,
 * m_bSynchronising keeps them from resetting the result, and m_nHoldReset holds resets back during
 * bulk writes.
 */
#include "ptcalc/ui/KxSectionDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <array>

namespace
{
using Dialog = KxSectionDialog;

/// The fields of one station: its name, angle, bearing, height difference and zenith angle at the same place, and
/// instrument minus target height.
void SectionRow(kxw::Dlg& d, const char16_t* label, int y, const std::array<unsigned, 6>& ids)
{
    d.label(-1, label).at(7, y + 2, 24, 8);
    d.edit(int(ids[0])).at(32, y, 36, 12);
    // The third and fourth field both start at 182, so the height difference and the zenith angle
    // overlap. SetMode must hide one of them at any time.
    const int x[5] = {72, 127, 182, 182, 237};
    for (int k = 1; k < 6; ++k)
        d.edit(int(ids[k])).at(x[k - 1], y, k == 5 ? 48 : 50, 12);
}

QString SectionDeltaH(double value)
{
    return KxStdFile::FormatDeltaH(value, 1, u'.', 0);
}
} // namespace

KXW_REGISTER_RESOURCES(KxSectionDialog)
{
    kxw::Dlg d(Dialog::kTemplate, u"Vorwärtsschnitt");
    d.font(u"Microsoft Sans Serif", 8).size(292, 158);
    d.label(-1, u"Stationspunkt").at(7, 8, 60, 8);
    d.label(-1, u"&Winkel").at(72, 8, 50, 8);
    d.label(-1, u"RiWi").at(127, 8, 50, 8);
    d.label(Dialog::kHeader, u"dH (m)").at(182, 8, 50, 8);
    d.label(Dialog::kIhThHeader, u"ih-th (m)").at(237, 8, 48, 8);
    SectionRow(d, u"&Links", 20, {KxPointDialog::kRef1, Dialog::kAngleL, Dialog::kBearingL, Dialog::kDeltaHL,
                                   Dialog::kZenithL, Dialog::kIhThL});
    SectionRow(d, u"&Rechts", 36, {KxPointDialog::kRef2, Dialog::kAngleR, Dialog::kBearingR, Dialog::kDeltaHR,
                                    Dialog::kZenithR, Dialog::kIhThR});
    d.check(KxPointDialog::kReduce, u"&Reduzieren").at(7, 56, 60, 10);
    d.button(KxPointDialog::kReductionDef, u"R&eduzieren...").at(72, 54, 60, 14);
    d.radio(Dialog::kModeDH, u"dH").at(182, 56, 28, 10);
    d.radio(Dialog::kModeZ, u"Z").at(214, 56, 28, 10);
    d.group(-1, u"Neupunkt").at(7, 74, 278, 56);
    d.label(-1, u"Name").at(14, 88, 28, 8);
    d.edit(KxPointDialog::kNewName).at(45, 86, 50, 12);
    d.button(KxPointDialog::kPointType, u"&Punktart...").at(100, 85, 50, 14);
    d.label(22947, u"").at(155, 88, 124, 8);
    d.label(-1, u"Ergebnis").at(14, 108, 30, 8);
    d.label(KxPointDialog::kResultX, u"").at(45, 108, 58, 8);
    d.label(KxPointDialog::kResultY, u"").at(106, 108, 58, 8);
    d.label(KxPointDialog::kResultZ, u"").at(167, 108, 50, 8);
    d.label(Dialog::kSpread, u"").at(220, 108, 60, 8);
    d.end();
    KxPointDialog::AddCommands(d, 136);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The numbers in the OnInput handlers stand for marks: 0 and 3 for the heights left and right, 1
// and 2 for the angles left and right. StationChanged uses the same numbering to decide what it
// may clear, so both have to change together.
KXW_MAP(KxSectionDialog, KxPointDialog)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef1, &KxSectionDialog::OnLeftStationChanged)
    .onControl(kxm::EN_CHANGE, KxPointDialog::kRef2, &KxSectionDialog::OnRightStationChanged)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kAngleL, &KxSectionDialog::OnLeftAngleChanged)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kBearingL, &KxSectionDialog::OnLeftBearingChanged)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kAngleR, &KxSectionDialog::OnRightAngleChanged)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kBearingR, &KxSectionDialog::OnRightBearingChanged)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kDeltaHL, &KxSectionDialog::OnInput0Edited)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kZenithL, &KxSectionDialog::OnInput0Edited)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kDeltaHR, &KxSectionDialog::OnInput3Edited)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kZenithR, &KxSectionDialog::OnInput3Edited)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kIhThL, &KxSectionDialog::OnHeightInputChanged)
    .onControl(kxm::EN_CHANGE, KxSectionDialog::kIhThR, &KxSectionDialog::OnHeightInputChanged)
    .onControl(kxm::BN_CLICKED, KxSectionDialog::kModeDH, &KxSectionDialog::OnModeDH)
    .onControl(kxm::BN_CLICKED, KxSectionDialog::kModeZ, &KxSectionDialog::OnModeZ)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kTakeOver, &KxSectionDialog::OnTakeOver);

KxSectionDialog::KxSectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxPointDialog(kTemplate, parent, base, geo, 3)
{
    SetNumberFields({kDeltaHL, kDeltaHR, kIhThL, kIhThR});
    Create(kTemplate, parent);
}

bool KxSectionDialog::OnInitDialog()
{
    m_nHeightMode = 0;
    const bool focusFirst = KxPointDialog::OnInitDialog();
    // Follows the base call because it needs the finished controls. It hides the zenith fields,
    // which would otherwise lie over the height differences.
    SetMode(0);
    return focusFirst;
}

void KxSectionDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kRef2, m_refNames[1]);
    const unsigned angles[6] = {kAngleL, kAngleR, kBearingL, kBearingR, kZenithL, kZenithR};
    for (int k = 0; k < 6; ++k)
        kxw::DDX_Control(dx, int(angles[k]), m_editAngle[k]);
}

void KxSectionDialog::ResetResult()
{
    KxPointDialog::ResetResult();
    // The spread is this dialog's own addition to the result, so it is cleared here. The test
    // keeps it from being touched before the controls are ready or while m_nHoldReset is above
    // zero.
    if (m_bInitialised && m_nHoldReset == 0) SetDlgItemText(kSpread, QString());
}

// Only the fields of the current height mode are read; the others stay empty in the input, so a
// value left in a hidden field has no effect. The angles at the stations are not read at all,
// since an angle typed by the user has already been turned into its bearing.
KxSectionTask::Input KxSectionDialog::ReadInput() const
{
    KxSectionTask::Input input;
    const unsigned bearing[2] = {kBearingL, kBearingR}, deltaH[2] = {kDeltaHL, kDeltaHR},
                   zenith[2] = {kZenithL, kZenithR}, ihth[2] = {kIhThL, kIhThR};
    for (int k = 0; k < 2; ++k) {
        KxSectionTask::Station& station = input.station[k];
        station.name = FieldText(kRef1 + unsigned(k));
        station.bearing = FieldAngle(bearing[k]);
        if (m_nHeightMode == 0) {
            station.heightDiff = FieldNumber(deltaH[k]);
        } else {
            station.zenith = FieldAngle(zenith[k]);
            station.ihth = FieldNumber(ihth[k]);
        }
    }
    input.newName = FieldText(kNewName);
    input.heightMode = m_nHeightMode;
    input.reduce = IsDlgButtonChecked(kReduce) == 1;
    return input;
}

void KxSectionDialog::WriteLookedUp(const KxSectionTask::Input& input)
{
    const unsigned bearing[2] = {kBearingL, kBearingR}, deltaH[2] = {kDeltaHL, kDeltaHR};
    // A counter rather than a flag, so that nested writers can each hold back the reset, and it
    // works again only when the last one has finished.
    ++m_nHoldReset;
    for (int k = 0; k < 2; ++k) {
        const KxSectionTask::Station& station = input.station[k];
        if (station.bearing && FieldText(bearing[k]).isEmpty()) WriteAngle(bearing[k], *station.bearing);
        if (m_nHeightMode == 0 && station.heightDiff && FieldText(deltaH[k]).isEmpty())
            SetDlgItemText(int(deltaH[k]), SectionDeltaH(*station.heightDiff));
    }
    --m_nHoldReset;
}

void KxSectionDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxSectionTask task(Project(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
    KxSectionTask::Input input = ReadInput();
    KxSectionTask::Result result;
    const int computed = task.Compute(input, result);
    // Placed before the test for failure, so the user also sees the looked-up values when the
    // computation stops at another field.
    WriteLookedUp(input);
    if (!computed) {
        if (result.focus) FocusField(result.focus);
        return;
    }
    m_input = input;
    m_calc = result;
    m_refIndex[0] = result.index[0];
    m_refIndex[1] = result.index[1];
    m_bResultValid = 1;
    // Report reads m_calc, so it has to come after the result has been stored.
    Report(task, input);
    ShowResult(result.point, result.height, result.hasHeight);
    // The spread compares the heights from both stations. If only one of them contributes there is
    // nothing to compare, and the field stays empty.
    const bool both = result.rows[0].contributes && result.rows[1].contributes;
    SetDlgItemText(kSpread, both ? QStringLiteral("+/- %1").arg(KxPointArray::FormatZ(result.spread, 7, 1, u'.', 0))
                                 : QString());
    AcceptResult(result.point, result.index, 2);
    // The angle fields follow the bearings used.
    m_bSynchronising = true;
    // The handlers are called directly to derive the angles from the bearings. With
    // m_bSynchronising set they skip ResetResult, which would wipe the result that has just been
    // shown.
    OnLeftBearingChanged();
    OnRightBearingChanged();
    m_bSynchronising = false;
    NotifyChanged(0, nullptr);
}

void KxSectionDialog::Report(const KxSectionTask& task, const KxSectionTask::Input& input)
{
    KxReports* reports = ReportFor(QStringLiteral("Geo.CalcSection"));
    if (!reports) return;
    const ObjectTexts texts = NewPointTexts();
    task.Report(*reports, input, m_calc, {texts.code, texts.description, texts.layer});
}

std::optional<double> KxSectionDialog::StationBearing() const
{
    const std::int64_t l = Project().GetPointIndex(FieldText(kRef1), nullptr);
    const std::int64_t r = Project().GetPointIndex(FieldText(kRef2), nullptr);
    // Angles at the stations are measured against the line from left to right, so both names must
    // be filled in and found. Otherwise there is no base line, and angle and bearing cannot be
    // converted into each other.
    if (l < 0 || r < 0 || FieldText(kRef1).isEmpty() || FieldText(kRef2).isEmpty()) return std::nullopt;
    return Project().GetPoint3D(l).BearingTo(Project().GetPoint3D(r), KxAngleGon, 1);
}

void KxSectionDialog::WriteAngle(unsigned id, double gon)
{
    // The earlier state is restored instead of simply cleared, so a call made while m_bWriting is
    // already set does not open the handlers too soon.
    const bool writing = m_bWriting;
    m_bWriting = true;
    WriteAngleField(id, gon);
    m_bWriting = writing;
}

// Returns true only if a bearing was written, and leaves the reset to the caller, so that
// OnRightAngleChanged can update both sides and reset once. An empty angle, a missing base line or
// a write from code leaves the bearing as it is.
bool KxSectionDialog::BearingFromAngle(int k)
{
    if (!m_bInitialised || m_bWriting) return false;
    const std::optional<double> angle = FieldAngle(k == 0 ? kAngleL : kAngleR);
    const std::optional<double> b = StationBearing();
    if (!angle || !b) return false;
    const double bearing = k == 0 ? KxSectionTask::LeftBearingOfAngle(*b, *angle)
                                  : KxSectionTask::RightBearingOfAngle(*b, *angle);
    WriteAngle(k == 0 ? kBearingL : kBearingR, bearing);
    // The write above does not pass through the handler for typed input, so the mark is set by
    // hand: 1 for the left station, 2 for the right. Without it a change of station would clear
    // the bearing.
    m_inputEdited[k + 1] = 1;
    return true;
}

void KxSectionDialog::OnLeftAngleChanged()
{
    if (BearingFromAngle(0)) ResetResult();
}

void KxSectionDialog::BearingChanged(int k)
{
    if (!m_bInitialised || m_bWriting) return;
    const std::optional<double> bearing = FieldAngle(k == 0 ? kBearingL : kBearingR);
    const std::optional<double> b = StationBearing();
    // Without a base line the bearing still counts as typed input, so it is passed to the base
    // handler, except while OnOK is synchronising the fields.
    if (!bearing || !b) {
        if (!m_bSynchronising) k == 0 ? OnInput1Edited() : OnInput2Edited();
        return;
    }
    const double angle = k == 0 ? KxSectionTask::LeftAngleOfBearing(*b, *bearing)
                                : KxSectionTask::RightAngleOfBearing(*b, *bearing);
    WriteAngle(k == 0 ? kAngleL : kAngleR, angle);
    m_inputEdited[k + 1] = 1;
    if (!m_bSynchronising) ResetResult();
}

void KxSectionDialog::OnLeftBearingChanged()
{
    BearingChanged(0);
}

void KxSectionDialog::OnRightAngleChanged()
{
    if (!BearingFromAngle(1)) return;
    // The bearing at L depends on the angle at L only; it is derived again as the left angle's handler does.
    BearingFromAngle(0);
    ResetResult();
}

void KxSectionDialog::OnRightBearingChanged()
{
    BearingChanged(1);
}

// The instrument minus target height has no edited mark, and StationChanged does not clear it. A
// change only makes the shown result out of date.
void KxSectionDialog::OnHeightInputChanged()
{
    ResetResult();
}

// Values that were looked up for the old station no longer fit the new one and are emptied, while
// those marked as edited stay. The pairs are angle mark 1 and height mark 0 on the left, 2 and 3
// on the right.
void KxSectionDialog::StationChanged(int k)
{
    if (!m_bInitialised) return;
    const unsigned angle[2] = {kAngleL, kAngleR}, bearing[2] = {kBearingL, kBearingR},
                   deltaH[2] = {kDeltaHL, kDeltaHR}, zenith[2] = {kZenithL, kZenithR};
    const int angleMark = k == 0 ? 1 : 2, heightMark = k == 0 ? 0 : 3;
    ++m_nHoldReset;
    if (!m_inputEdited[angleMark]) {
        // With this set, emptying the bearing does not reach the handler for typed input through
        // BearingChanged, where the cleared field would be treated as an edit by the user.
        m_bWriting = true;
        SetDlgItemText(int(angle[k]), QString());
        SetDlgItemText(int(bearing[k]), QString());
        m_bWriting = false;
    }
    if (!m_inputEdited[heightMark]) {
        SetDlgItemText(int(deltaH[k]), QString());
        SetDlgItemText(int(zenith[k]), QString());
    }
    --m_nHoldReset;
    if (k == 0)
        OnRefPoint1Changed();
    else
        OnRefPoint2Changed();
}

void KxSectionDialog::OnLeftStationChanged()
{
    StationChanged(0);
}

void KxSectionDialog::OnRightStationChanged()
{
    StationChanged(1);
}

void KxSectionDialog::SetMode(int mode)
{
    m_nHeightMode = mode;
    // Sets the radios from the mode and not from the click, so when SwitchHeightMode refuses a
    // change, calling this with the old mode also moves the selection back.
    CheckRadioButton(kModeDH, kModeZ, mode == 0 ? kModeDH : kModeZ);
    const bool z = mode == 1;
    for (unsigned id : {unsigned(kZenithL), unsigned(kZenithR), unsigned(kIhThHeader), unsigned(kIhThL),
                        unsigned(kIhThR)}) {
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->ShowWindow(z ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    for (unsigned id : {unsigned(kDeltaHL), unsigned(kDeltaHR)}) {
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->ShowWindow(z ? kxm::SW_HIDE : kxm::SW_SHOW);
    }
    SetDlgItemText(kHeader, z ? QStringLiteral("Zenitwinkel") : QStringLiteral("dH (m)"));
    ResetResult();
}

void KxSectionDialog::OnModeDH()
{
    SwitchHeightMode(0);
}

void KxSectionDialog::OnModeZ()
{
    SwitchHeightMode(1);
}

void KxSectionDialog::SwitchHeightMode(int mode)
{
    if (mode == m_nHeightMode) {
        SetMode(mode);
        return;
    }
    const unsigned deltaH[2] = {kDeltaHL, kDeltaHR}, zenith[2] = {kZenithL, kZenithR}, ihth[2] = {kIhThL, kIhThR};
    // Must come before the mode changes, because ReadInput picks the fields by m_nHeightMode and
    // the values to convert are in those of the old mode.
    KxSectionTask::Input input = ReadInput();
    bool converted[2] = {false, false};
    if (!KxSectionTask(Project(), m_geo, KxFeedback::Silent(), KxPtCalcTolerances::Of(KxCoreServices::Get())).ConvertHeightMode(input, mode, converted)) {
        // Without a point typed values cannot be carried over: the mode stays, without a message. With nothing
        // typed in the old mode there is nothing to carry over.
        const unsigned* typed = m_nHeightMode == 0 ? deltaH : zenith;
        const bool anyTyped = !FieldText(typed[0]).isEmpty() || !FieldText(typed[1]).isEmpty();
        SetMode(anyTyped ? m_nHeightMode : mode);
        return;
    }
    ++m_nHoldReset;
    for (int k = 0; k < 2; ++k) {
        // Stations that could not be converted keep what their fields in the new mode already
        // hold.
        if (!converted[k]) continue;
        const KxSectionTask::Station& station = input.station[k];
        if (mode == 0) {
            SetDlgItemText(int(deltaH[k]), station.heightDiff ? SectionDeltaH(*station.heightDiff) : QString());
            continue;
        }
        // An empty field is filled with zero so that the height offset belonging to the converted
        // zenith angle can be seen. The next line relies on ConvertHeightMode having set a zenith
        // angle for each station it reports as converted.
        if (FieldText(ihth[k]).isEmpty()) SetDlgItemText(int(ihth[k]), QStringLiteral("0.0"));
        WriteAngleField(zenith[k], *station.zenith);
    }
    --m_nHoldReset;
    // Comes after m_nHoldReset has been lowered, so the reset at the end of SetMode takes effect
    // and the old result disappears.
    SetMode(mode);
}

void KxSectionDialog::OnTakeOver()
{
    if (!m_bResultValid || !StartTakeOver()) return;
    const bool hasHeight = m_calc.hasHeight;
    const std::int64_t added =
        AddResultPoint(m_calc.point.x, m_calc.point.y, hasHeight ? m_calc.height : 0.0, hasHeight ? 7u : 3u);
    if (added >= 0 && m_geo) {
        KxSectionTask task(Project(), m_geo, Feedback(), KxPtCalcTolerances::Of(KxCoreServices::Get()));
        // Both stations are stored, each with its own observations from the kept input and result,
        // and only if the point was added.
        for (int k = 0; k < 2; ++k)
            m_geo->AddUserStation(task.UserStation(k, m_input, m_calc, QString()), true);
    }
    FinishTakeOver(kRef1);
    // The result is now stored, so taking it over again is blocked until a new computation, and
    // computing is opened for the next point.
    if (kxw::Wnd* takeOver = GetDlgItem(kTakeOver)) takeOver->EnableWindow(false);
    if (kxw::Wnd* compute = GetDlgItem(IDOK)) compute->EnableWindow(true);
    // The station handlers empty the fields that are not marked as edited, so looked-up values of
    // this point are not carried into the next. The final reset then clears the shown result.
    OnLeftStationChanged();
    OnRightStationChanged();
    ResetResult();
}
