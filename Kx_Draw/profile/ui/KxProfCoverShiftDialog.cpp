// KxProfCoverShiftDialog: the template, the settings, the preview of the covered or shifted line, the range of a
// copy and the change in the ticked stations.

#include "profile/ui/KxProfCoverShiftDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxprofcovershiftdialog
{
constexpr unsigned kWarning = 1085;
constexpr unsigned kInformation = 1050;
/// The parts of string 11668 that the dialog shows.
constexpr int kCoverPart = 0;
// The numbers are positions in the split string, not combo positions: the shift entry is part 2
// but the second row of the operation combo. A piece put into the string ahead of these moves
// every later index.
constexpr int kShiftPart = 2;
constexpr int kVerticalPart = 3;
constexpr int kHorizontalPart = 4;

// The preview and OnOK both read their amounts through this one call, so the line shown and the
// line written come from the same parsing.
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

// Splits at each bar and takes the piece by position: "a|b|c" gives "c" for part 2. A position
// past the end gives an empty text through QStringList::value instead of an index failure, so a
// short string leaves labels blank.
QString AmountPart(int part)
{
    return kxw::LoadString(KxProfCoverShiftDialog::kAmountTexts).split(u'|').value(part);
}

// A control that the dialog does not have is passed over, so callers can loop over ids without
// testing each one.
void Enable(kxw::Wnd* dialog, unsigned id, bool enable)
{
    if (kxw::Wnd* control = dialog->GetDlgItem(int(id))) control->EnableWindow(enable);
}

void Show(kxw::Wnd* dialog, unsigned id, bool show)
{
    if (kxw::Wnd* control = dialog->GetDlgItem(int(id))) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}
} // namespace kxprofcovershiftdialog

// The ids qualified with B come from the base dialog and must stay as they are for its code to
// find them. The group box and the amount labels start empty and get their texts in OnInitDialog.
// The Group flag on the first radio button opens the pair that DDX_Radio counts, so the horizon
// button is 0 and the Elling button 1 in m_iLineKind.
KXW_REGISTER_RESOURCES(KxProfCoverShiftDialog)
{
    using D = KxProfCoverShiftDialog;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Profillinie andecken / verschieben")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(320, 244)
                            .group(int(D::kLineGroup), u"")
                            .at(7, 4, 306, 44)
                            .dropList(int(D::kOperationCombo))
                            .at(13, 26, 90, 60)
                            .label(int(D::kVerticalLabel), u"")
                            .at(112, 15, 60, 8)
                            .edit(int(D::kVerticalEdit))
                            .at(112, 26, 60, 12)
                            .label(int(D::kHorizontalLabel), u"")
                            .at(180, 15, 60, 8)
                            .edit(int(D::kHorizontalEdit))
                            .at(180, 26, 60, 12)
                            .end()
                            .check(int(D::kCopyCheck), u"Profillinie kopieren")
                            .at(7, 54, 120, 10)
                            .group(-1, u"")
                            .at(7, 64, 306, 46)
                            .radio(int(B::kHorizonRadio), u"", kxw::tpl::Group)
                            .at(13, 76, 10, 10)
                            .radio(int(B::kEllingRadio), u"")
                            .at(13, 94, 10, 10)
                            .end()
                            .button(int(B::kHorizonButton), u"&Horizont-ID...")
                            .at(26, 74, 60, 14)
                            .label(int(B::kHorizonText), u"")
                            .at(92, 77, 215, 8)
                            .button(int(B::kPositionButton), u"&Position...")
                            .at(26, 92, 60, 14)
                            .label(int(B::kPositionText), u"")
                            .at(92, 95, 215, 8)
                            .check(int(D::kRangeCheck), u"Punktbereich")
                            .at(7, 118, 60, 10)
                            .edit(int(B::kRangeEdit))
                            .at(70, 117, 110, 12)
                            .combo(int(D::kPointCombo))
                            .at(185, 117, 50, 100)
                            .button(int(B::kInsertMaskButton), u" >> ")
                            .at(240, 116, 30, 14)
                            .button(int(B::kClearRangeButton), u" X ")
                            .at(275, 116, 30, 14)
                            .label(int(B::kStationPlaceholder), u"")
                            .at(7, 136, 306, 68)
                            .label(int(B::kCheckedCountText), u"")
                            .at(7, 207, 306, 8)
                            .defButton(IDOK, u"OK")
                            .at(207, 224, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(263, 224, 50, 14));
}

// Amounts and operation lead straight to OnValueChanged, which reads those fields itself. Whatever
// alters the range goes through OnRangeChanged, which transfers the fields first and arrives at
// OnValueChanged later. The point combo can be typed in, hence its CBN_EDITCHANGE entry beside the
// selection entry.
KXW_MAP(KxProfCoverShiftDialog, KxEditProfDialog)
    .onControl(kxm::EN_CHANGE, KxProfCoverShiftDialog::kVerticalEdit, &KxProfCoverShiftDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfCoverShiftDialog::kHorizontalEdit, &KxProfCoverShiftDialog::OnValueChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfCoverShiftDialog::kOperationCombo, &KxProfCoverShiftDialog::OnValueChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfCoverShiftDialog::kPointCombo, &KxProfCoverShiftDialog::OnRangeChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfCoverShiftDialog::kPointCombo, &KxProfCoverShiftDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kRangeEdit, &KxProfCoverShiftDialog::OnRangeChanged)
    .onControl(kxm::CBN_SETFOCUS, KxProfCoverShiftDialog::kPointCombo, &KxProfCoverShiftDialog::OnFocus)
    .onCommand(KxEditProfDialog::kHorizonButton, &KxProfCoverShiftDialog::OnSelectLineId)
    .onCommand(KxEditProfDialog::kPositionButton, &KxProfCoverShiftDialog::OnSelectLineId)
    .onCommand(KxProfCoverShiftDialog::kCopyCheck, &KxProfCoverShiftDialog::OnCopyChanged)
    .onCommand(KxProfCoverShiftDialog::kRangeCheck, &KxProfCoverShiftDialog::OnRangeFlagChanged)
    .onCommand(KxEditProfDialog::kHorizonRadio, &KxProfCoverShiftDialog::OnLineKindChanged)
    .onCommand(KxEditProfDialog::kEllingRadio, &KxProfCoverShiftDialog::OnLineKindChanged);

// The sign of lineNo selects the kind of line: negative is an Elling line, zero or above a
// horizon. With lineNo -3 and lineSub 2 the dialog keeps both, sets m_iElling to 1 and asks for
// the code of 3. With lineNo 5 the sub number is dropped and becomes -1, whatever was passed. The
// profile is held as a plain pointer and has to outlive its use here.
KxProfCoverShiftDialog::KxProfCoverShiftDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                               int lineSub, KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    m_pProfile = profile;
    m_iLineNo = lineNo;
    m_iLineSub = lineNo < 0 ? lineSub : -1;
    m_iElling = lineNo < 0 ? 1 : 0;
    // The mixed horizon has no code of its own: its points keep the default type.
    if (lineNo < 0)
        KxObjectTypes::GetEllingCode(-lineNo, 1, 1, &m_ObjInfo);
    else
        KxObjectTypes::GetHorizonCode(lineNo, &m_ObjInfo, 1);
    m_pProject = FindProjectOfProfile(profile);
}

// Returns null without creating anything when the sheet, its profile set, the profile or the
// document is absent, so the caller has to test the result. The arguments after feedback are in
// the order of the constructor's parameters that follow the parent.
std::unique_ptr<KxProfCoverShiftDialog> KxProfCoverShiftDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                      KxProfile* profile, int lineNo, int lineSub,
                                                                      KxDrawDoc* doc, KxFeedback& feedback)
{
    if (!sheet || !sheet->GetProfileSet() || !profile || !doc) return nullptr;
    return StartTask<KxProfCoverShiftDialog>(view, feedback, sheet, profile, lineNo, lineSub, doc);
}

// Builds the range from the first to the last point of a line out of two mask characters: numbers
// 0 and 1 for a horizon, 3 and 4 for an Elling line. If these were a and b, the result would be
// "a1-b1".
QString KxProfCoverShiftDialog::WholeLineRange(int elling)
{
    const QChar first = KxProfile::GetPointMask(elling ? 3 : 0);
    const QChar last = KxProfile::GetPointMask(elling ? 4 : 1);
    return QString(first) + QStringLiteral("1-") + last + QLatin1Char('1');
}

// Keeps two cases apart that would otherwise both be an empty text: no range in use gives an empty
// string, while a range in use whose field is still blank gives a single space. Any other range
// passes through unchanged.
QString KxProfCoverShiftDialog::PreviewRange(int useRange, const QString& range)
{
    if (!useRange) return QString();
    return range.isEmpty() ? QStringLiteral(" ") : range;
}

// Each member gets its default first, so a value that the stored settings do not supply is still
// defined. The keyed calls name the variables, and the call with Section() has to follow them and
// precede the checks, which work on the loaded values.
void KxProfCoverShiftDialog::LoadSettings()
{
    m_strHorizontal = QStringLiteral("0.000");
    m_strVertical = QStringLiteral("0.000");
    m_iParType = kCover;
    m_strHorProject.clear();
    m_strEllProject.clear();
    m_iHorNo = 0;
    m_iPosNo = 1;
    m_bCopy = 0;
    m_iLineKind = 0;
    m_bUseMask = 0;
    KxDialog::LoadINI(QStringLiteral("DHOR"), &m_strHorizontal);
    KxDialog::LoadINI(QStringLiteral("DVERT"), &m_strVertical);
    KxDialog::LoadINI(QStringLiteral("PARTYPE"), &m_iParType);
    KxDialog::LoadINI(QStringLiteral("DNAMEHZ"), &m_strHorProject);
    KxDialog::LoadINI(QStringLiteral("DNAMEEP"), &m_strEllProject);
    KxDialog::LoadINI(QStringLiteral("HORNO"), &m_iHorNo);
    KxDialog::LoadINI(QStringLiteral("POSNO"), &m_iPosNo);
    KxDialog::LoadINI(QStringLiteral("COPY"), &m_bCopy);
    KxDialog::LoadINI(QStringLiteral("HORTYPE"), &m_iLineKind);
    KxDialog::LoadINI(QStringLiteral("USEMASKCOVER"), &m_bUseMask);
    LoadINI(1, Section());
    // Stored numbers are forced into the two allowed cases, because they go on to SetCurSel and
    // DDX_Radio as positions. A stored line kind of 7, for instance, becomes 0.
    if (m_iParType != kShift) m_iParType = kCover;
    if (m_iLineKind != 1) m_iLineKind = 0;
    // Projects are remembered by name and looked up again here. An empty name is not looked up,
    // and OnOK copes with a target that is still null by opening the selection.
    if (!m_strHorProject.isEmpty()) m_pHorProject = FindProject(m_strHorProject);
    if (!m_strEllProject.isEmpty()) m_pEllProject = FindProject(m_strEllProject);
}

bool KxProfCoverShiftDialog::OnInitDialog()
{
    using namespace kxprofcovershiftdialog;
    // Settings and line label are set before the base class initialises, so that they are in place
    // for any field transfer it makes.
    LoadSettings();
    m_strLineLabel = GetLineLabel(1, m_iLineNo, m_iLineSub);
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // From here until the flag is set again the handlers return at once. Filling the combos and
    // fields sends change notifications, and a handler acting on them would read a dialog that is
    // only half filled.
    m_bReady = 0;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kOperationCombo)) {
        combo->AddString(AmountPart(kCoverPart));
        combo->AddString(AmountPart(kShiftPart));
        // The stored operation doubles as the combo position, which is why the cover entry has to
        // be added before the shift entry.
        combo->SetCurSel(m_iParType);
    }
    // The range is not among the settings: each start begins with the whole line, and the picked
    // point with the first point of that line.
    m_strMask = WholeLineRange(m_iElling);
    m_strPickMask = QString(KxProfile::GetPointMask(m_iElling ? 3 : 0)) + QLatin1Char('1');
    UpdateData(false);
    // The point combo takes no part in DoDataExchange, so UpdateData does not reach it and its
    // text is set by hand.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kPointCombo)) combo->SetWindowText(m_strPickMask);
    SetDlgItemText(int(kVerticalLabel), AmountPart(kVerticalPart));
    SetDlgItemText(int(kHorizontalLabel), AmountPart(kHorizontalPart));
    m_bReady = 1;
    // These calls need m_bReady set, otherwise they would return without enabling controls or
    // drawing the first preview.
    OnRangeChanged();
    OnCopyChanged();
    UpdateLineLabels();
    return true;
}

// Setting the text of an edit raises EN_CHANGE, whose handlers test m_bReady; the hold on that
// flag is therefore taken before the first field is transferred and lasts to the end of the
// function. Operation and point combo are missing here because OnValueChanged and FillPointCombo
// deal with them.
void KxProfCoverShiftDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    const ReadyHold hold(m_bReady);
    kxw::DDX_Radio(dx, kHorizonRadio, m_iLineKind);
    kxw::DDX_Check(dx, kCopyCheck, m_bCopy);
    kxw::DDX_Check(dx, kRangeCheck, m_bUseMask);
    kxw::DDX_Text(dx, kLineGroup, m_strLineLabel);
    kxw::DDX_Text(dx, kHorizontalEdit, m_strHorizontal);
    kxw::DDX_Text(dx, kVerticalEdit, m_strVertical);
    kxw::DDX_Text(dx, kRangeEdit, m_strMask);
}

// Rebuilds the preview from the current fields. Amounts and range are read directly from the
// controls, but m_bCopy and m_bUseMask are used as the last UpdateData left them, so a handler for
// those ticks has to transfer the fields before control gets here.
void KxProfCoverShiftDialog::OnValueChanged()
{
    using namespace kxprofcovershiftdialog;
    if (!GetSafeHwnd() || !m_bReady) return;
    if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kOperationCombo))
        m_iParType = combo->GetCurSel() == kShift ? kShift : kCover;
    FillPointCombo(kPointCombo, &m_strPickMask, nullptr, nullptr, nullptr, nullptr);
    const bool shift = m_iParType == kShift;
    // The vertical edit is not in the list because its amount serves both operations. Hiding the
    // horizontal edit does not clear it, so its amount is there again when the user returns to
    // shifting.
    for (unsigned id : {kVerticalLabel, kHorizontalLabel, kHorizontalEdit})
        Show(this, id, shift);
    m_strVertical = GetDlgItemText(int(kVerticalEdit));
    m_strHorizontal = GetDlgItemText(int(kHorizontalEdit));
    m_strMask = GetDlgItemText(int(kRangeEdit));
    // The preview shows what OK changes: a range restricts the copy only.
    const bool range = m_bCopy && m_bUseMask;
    const QString shown = PreviewRange(range ? 1 : 0, m_strMask);
    // Both slots are emptied before they are refilled. Without a range slot 0 gets no new marker,
    // and the one from an earlier range would otherwise stay on the sheet.
    DeletePreviews();
    if (range) {
        // The marker is made from m_pRefPoint, so the reference point has to be brought to the
        // picked mask first.
        SetReferencePoint(&m_strPickMask, nullptr, nullptr, nullptr);
        m_pPreview[0] = CreateMarker(m_pSheet, m_pRefPoint.get());
    }
    m_pPreview[1] = BuildLinePreview(m_pSheet, m_pProfile, m_iLineNo, m_iLineSub, 0, shift ? 1 : 0,
                                     Number(m_strVertical), Number(m_strHorizontal), 0.0, shown, nullptr, 0,
                                     m_pProfileSet, nullptr, 1);
    InitDraw(0);
}

// The range fields need both ticks. With the range ticked but copying off they are disabled, and
// the tick itself is kept for when copying is switched on again.
void KxProfCoverShiftDialog::EnableRange()
{
    using kxprofcovershiftdialog::Enable;
    const bool range = m_bCopy && m_bUseMask;
    for (unsigned id : {kRangeEdit, kPointCombo, kInsertMaskButton, kClearRangeButton})
        Enable(this, id, range);
}

// The transfer comes first because EnableRange and the preview work on the members, not on the
// controls. The preview follows by way of OnProfileChanged, which ends in OnValueChanged.
void KxProfCoverShiftDialog::OnRangeChanged()
{
    if (!m_bReady) return;
    UpdateData(true);
    FillPointCombo(kPointCombo, &m_strPickMask, nullptr, nullptr, nullptr, nullptr);
    EnableRange();
    OnProfileChanged();
}

void KxProfCoverShiftDialog::OnRangeFlagChanged()
{
    if (!m_bReady) return;
    UpdateData(true);
    OnRangeChanged();
}

// Only one of the two selection buttons is enabled, the one matching the line kind, and only while
// copying. EnableRange comes after the loop because the range fields depend on the range tick as
// well as on the copy tick.
void KxProfCoverShiftDialog::OnCopyChanged()
{
    using kxprofcovershiftdialog::Enable;
    if (!m_bReady) return;
    UpdateData(true);
    const bool copy = m_bCopy != 0;
    Enable(this, kHorizonButton, copy && m_iLineKind == 0);
    Enable(this, kPositionButton, copy && m_iLineKind == 1);
    for (unsigned id : {kHorizonText, kPositionText, kRangeCheck, kHorizonRadio, kEllingRadio})
        Enable(this, id, copy);
    EnableRange();
    if (!copy)
        GotoCtrl(IDOK);
    else
        GotoCtrl(m_iLineKind == 0 ? kHorizonButton : kPositionButton);
    OnProfileChanged();
}

// Serves both selection buttons and is also called by OnOK when the copy has no target project.
// Without copying, or when SelectLineId returns false, the preview stays as it is.
void KxProfCoverShiftDialog::OnSelectLineId()
{
    if (!m_bReady) return;
    UpdateData(true);
    if (!m_bCopy || !SelectLineId()) return;
    OnValueChanged();
}

void KxProfCoverShiftDialog::OnLineKindChanged()
{
    OnLineKind();
    OnValueChanged();
}

// Without a profile, or when its axes are no longer found in the profile set, the old preview is
// removed, the sheet redrawn and nothing new built. The profile is null after OnOK has written the
// change, so the test for it must stay ahead of GetAxes.
void KxProfCoverShiftDialog::OnProfileChanged()
{
    DeletePreviews();
    if (!m_pProfile || !m_pProfileSet || m_pProfileSet->GetProfileIndexOfAxes(m_pProfile->GetAxes()) < 0) {
        InitDraw(0);
        return;
    }
    SelectProfileLine(nullptr, nullptr, nullptr);
    OnValueChanged();
}

void KxProfCoverShiftDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                         tagDRAWDESC* element)
{
    if (!m_bReady || flags != 1) return;
    // A click picks a point only while the range field or the point combo has the focus.
    if (HasFocus(kRangeEdit) || HasFocus(kPointCombo)) {
        // The pick gets local copies to write to, so m_iLineNo and m_iLineSub keep naming the line
        // the dialog was started for. The wanted values are separate copies and stay fixed during
        // the call.
        int lineNo = m_iLineNo;
        int lineSub = m_iLineSub;
        const int wantedNo = m_iLineNo;
        const int wantedSub = m_iLineSub;
        CatchProfilePoint(x, y, tolerance, flags, element, &lineNo, &lineSub, m_pProfile, &wantedNo, &wantedSub,
                          &m_strPickMask, kPointCombo);
    }
    OnRangeChanged();
}

// Counts by resolving the mask against the line being edited, not the target of the copy. Without
// a profile the count is 0, which makes OnOK ask before going on.
std::int64_t KxProfCoverShiftDialog::CountRangePoints(const QString& range) const
{
    if (!m_pProfile) return 0;
    KxIntArray indices;
    m_pProfile->GetPointsFromMask(range, m_iLineNo, m_iLineSub, indices, nullptr);
    return indices.GetSize();
}

// Uses the sign convention of m_iLineNo: position 3 gives -3, horizon 5 gives 5. The returned
// project can be null when none has been chosen, so the caller tests it.
KxCoorBase* KxProfCoverShiftDialog::CopyTarget(int* targetLine) const
{
    *targetLine = m_iLineKind == 1 ? -m_iPosNo : m_iHorNo;
    return m_iLineKind == 1 ? m_pEllProject : m_pHorProject;
}

// All checks and questions come before CopyCoverShiftProf, so each early return leaves the plans
// untouched and the dialog open. Without copying, project stays null and targetLine 0, and the
// range is the whole line even if a range is ticked, as in the preview.
void KxProfCoverShiftDialog::OnOK()
{
    using namespace kxprofcovershiftdialog;
    if (!m_bReady || !m_pDoc || !TakeNumberFields({kHorizontalEdit, kVerticalEdit}, 1) || !UpdateData(true)) return;
    m_bCheckUsage = 0;
    QString range = WholeLineRange(m_iElling);
    KxCoorBase* project = nullptr;
    int targetLine = 0;
    if (m_bCopy) {
        project = CopyTarget(&targetLine);
        // Choosing a target does not carry on with the change: the user sees the new preview and
        // has to confirm again.
        if (!project) {
            OnSelectLineId();
            return;
        }
        m_bCheckUsage = 1;
        if (m_bUseMask) range = m_strMask;
    }
    const QString sheetName = m_pSheet ? m_pSheet->GetName() : QString();
    // The question appears only for fewer than two points, since the count is tested first: one
    // point asks, two do not. Any answer other than 1 abandons the OK.
    if (CountRangePoints(range) < 2 && Feedback().Ask(Module(), 0, kWarning, 0, kNoRangePointText, sheetName) != 1)
        return;
    int freeSub = 1;
    int merge = 0;
    // A result of 0 stops here and puts the focus on the station list, if there is one. Otherwise
    // freeSub and merge go on to the document with whatever the call has left in them.
    if (CollectStations(-1, KxCoreServices::Get().GetReports(1), &freeSub, &merge) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    // Asked only when an Elling line is copied to a horizon: source -3 with target 5 asks, target
    // -2 does not. The test for project excludes a change without copying, where targetLine is 0
    // as well.
    if (m_iLineNo < 0 && project && targetLine >= 0 &&
        Feedback().Ask(Module(), 0, kInformation, 0, kEllingToHorizonText) != 1)
        return;
    m_pDoc->CopyCoverShiftProf(m_pProfile, m_iLineNo, m_iLineSub, project, targetLine, freeSub, m_iParType,
                               Number(m_strVertical), Number(m_strHorizontal), range, merge, m_arrSheets);
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    EndTask();
    // Reached only once the change has been made, so an OK that was broken off earlier does not
    // store the settings here.
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
