// KxProfBoundaryDialog: the template, the settings, the reference of the distance, the preview of the boundary, the
// clicks and the boundary in the ticked stations.

#include "profile/ui/KxProfBoundaryDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxprofboundarydialog
{
constexpr unsigned kWarning = 1085;
constexpr int kLeftPress = 1;
/// The parts of string 11685 on offer: "Zu Achse" and "Zu Punkt".
constexpr int kAxisPart = 0;
// The combo gets just these two parts, in this order, so part 2 becomes entry 1. m_iRefMode is
// used as the entry index, not as the part number; a third choice has to keep mode values and
// entry order in step.
constexpr int kPointPart = 2;
/// The length of a line code ("EP01_12").
constexpr int kLineCodeLength = 7;
/// The preview slots of the boundary line and the reference marker.
constexpr int kLineSlot = 1;
constexpr int kMarkerSlot = 0;

// The typed distance goes through here for the preview, the conversion between modes and the final
// boundary, so the three read the text the same way.
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

QString Decimals4(double value)
{
    return FormatDouble(value, 4, 0, 0);
}

void Enable(kxw::Wnd* dialog, unsigned id, bool enable)
{
    // A control that the dialog doesn't have is skipped silently.
    if (kxw::Wnd* control = dialog->GetDlgItem(int(id))) control->EnableWindow(enable);
}
} // namespace kxprofboundarydialog

KXW_REGISTER_RESOURCES(KxProfBoundaryDialog)
{
    using D = KxProfBoundaryDialog;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Apart from the edit for the upper point's name, the controls carry the ids of
    // KxEditProfDialog, so that code written for that class finds them here too.
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Begrenzung links / rechts")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(320, 222)
                            .button(int(B::kHorizonButton), u"&Horizont-ID...")
                            .at(7, 7, 60, 14)
                            .label(int(B::kHorizonText), u"")
                            .at(72, 10, 241, 8)
                            .group(-1, u"Abstand (m)")
                            .at(7, 26, 190, 30)
                            .dropList(int(B::kDistModeCombo))
                            .at(13, 38, 80, 60)
                            .edit(int(B::kDistEdit))
                            .at(100, 38, 90, 12)
                            .end()
                            .group(-1, u"Bezugspunkt")
                            .at(7, 60, 190, 30)
                            .label(-1, u"Profil&linie:")
                            .at(13, 74, 40, 8)
                            .edit(int(B::kRefLineEdit))
                            .at(54, 72, 40, 12)
                            .label(-1, u"&Punkt:")
                            .at(104, 74, 26, 8)
                            .combo(int(B::kRefMaskCombo))
                            .at(134, 72, 56, 100)
                            .end()
                            .group(-1, u"Eigenschaften")
                            .at(7, 94, 190, 48)
                            .label(-1, u"&Punkt unten")
                            .at(13, 108, 45, 8)
                            .edit(int(B::kPointNameEdit))
                            .at(60, 106, 60, 12)
                            .label(-1, u"Punkt &oben")
                            .at(13, 125, 45, 8)
                            .edit(int(D::kTopNameEdit))
                            .at(60, 123, 60, 12)
                            .button(int(B::kPointTypeButton), u"Pun&ktart...")
                            .at(125, 106, 46, 14)
                            .picture(int(B::kPointTypePreview))
                            .at(174, 106, 18, 14)
                            .end()
                            .label(int(B::kStationPlaceholder), u"")
                            .at(203, 26, 110, 154)
                            .label(int(B::kCheckedCountText), u"")
                            .at(203, 184, 110, 8)
                            .defButton(IDOK, u"OK")
                            .at(207, 202, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(263, 202, 50, 14));
}

// The point combo is mapped twice because a mask can be picked from the list or typed. The two
// name edits have no handler: the names don't affect the preview and are read by the next
// UpdateData(true).
KXW_MAP(KxProfBoundaryDialog, KxEditProfDialog)
    .onCommand(KxEditProfDialog::kHorizonButton, &KxProfBoundaryDialog::OnSelectLineId)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kDistEdit, &KxProfBoundaryDialog::OnValueChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditProfDialog::kRefMaskCombo, &KxProfBoundaryDialog::OnRefPointChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxEditProfDialog::kRefMaskCombo, &KxProfBoundaryDialog::OnRefPointChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kRefLineEdit, &KxProfBoundaryDialog::OnRefLineChanged)
    .onCommand(KxEditProfDialog::kPointTypeButton, &KxProfBoundaryDialog::OnPointTypeButton)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kRefLineEdit, &KxProfBoundaryDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kDistEdit, &KxProfBoundaryDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxEditProfDialog::kRefMaskCombo, &KxProfBoundaryDialog::OnFocus)
    .onControl(kxm::CBN_SELENDOK, KxEditProfDialog::kDistModeCombo, &KxProfBoundaryDialog::OnRefModeChanged);

KxProfBoundaryDialog::KxProfBoundaryDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    m_bCheckUsage = 1;
    m_iLineKind = 0;
    m_iLineNo = kNoLine;
}

std::unique_ptr<KxProfBoundaryDialog> KxProfBoundaryDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                                  KxFeedback& feedback)
{
    // The boundary is calculated from the sheet's profile set and stored through the document, so
    // without them no window is made and the caller gets null.
    if (!sheet || !sheet->GetProfileSet() || !doc) return nullptr;
    return StartTask<KxProfBoundaryDialog>(view, feedback, sheet, doc);
}

// True for a list or a range, such as "1,3" or "1-5"; false for a single name such as "3". OnOK
// uses it to ask before working with several points.
bool KxProfBoundaryDialog::IsManyPointMask(const QString& mask)
{
    return mask.contains(u',') || mask.contains(u'-');
}

// Expresses the boundary's position as the number to be typed in the given mode. With the boundary
// at x = 12.5 and the reference at x = 10, it is 12.5 from the axis and 2.5 from the point. When
// it returns false, *distance is untouched, so the caller must keep its old text.
bool KxProfBoundaryDialog::DistanceInMode(int mode, const KxPoint& boundary, const KxPoint* reference,
                                          double* distance)
{
    if (!boundary.Valid()) return false;
    if (mode == kFromAxis) {
        *distance = boundary.x;
        return true;
    }
    if (!reference || !reference->Valid()) return false;
    *distance = boundary.x - reference->x;
    return true;
}

void KxProfBoundaryDialog::LoadSettings()
{
    // Each setting gets its default before its address is handed to LoadINI, so none is undefined
    // on the first start.
    m_strDist = QStringLiteral("0.000");
    m_strPointName = QStringLiteral("1");
    m_strTopName = QStringLiteral("2");
    m_strHorProject.clear();
    m_iHorNo = 0;
    m_strRefLine = KxObjectTypes::GetHorizonCode(0, 0);
    m_iRefMode = kFromAxis;
    KxDialog::LoadINI(QStringLiteral("BOUND"), &m_strDist);
    KxDialog::LoadINI(QStringLiteral("NAME1"), &m_strPointName);
    KxDialog::LoadINI(QStringLiteral("NAME2"), &m_strTopName);
    KxDialog::LoadINI(QStringLiteral("DNAME"), &m_strHorProject);
    KxDialog::LoadINI(QStringLiteral("HORNO"), &m_iHorNo);
    KxDialog::LoadINI(QStringLiteral("PROFLINENO"), &m_strRefLine);
    KxDialog::LoadINI(QStringLiteral("REFLRB"), &m_iRefMode);
    LoadINI(1, Section());
    // The combo offers two modes, so a stored value other than kFromPoint falls back to the axis
    // before it is used as a combo index.
    if (m_iRefMode != kFromPoint) m_iRefMode = kFromAxis;
    // The settings hold the project's name, not a pointer, so it is looked up anew. If
    // m_pHorProject ends up null, OnOK asks for a horizon first.
    if (!m_strHorProject.isEmpty()) m_pHorProject = FindProject(m_strHorProject);
}

bool KxProfBoundaryDialog::OnInitDialog()
{
    using namespace kxprofboundarydialog;
    m_strMask = QString(KxProfile::GetPointMask(2));
    // The settings come before the base initialisation and before the controls are filled, because
    // the reference line, the mask combo and the mode entry below are derived from them.
    LoadSettings();
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // Filling the controls raises change notifications. While this is 0 the handlers return at
    // once and can't read half-filled controls back into the members.
    m_bReady = 0;
    if (auto* name = GetDlgItemAs<kxw::Edit>(kPointNameEdit)) name->SetLimitText(KxPointArray::GetNameMaxLen());
    if (auto* name = GetDlgItemAs<kxw::Edit>(kTopNameEdit)) name->SetLimitText(KxPointArray::GetNameMaxLen());
    if (auto* code = GetDlgItemAs<kxw::Edit>(kRefLineEdit)) code->SetLimitText(kLineCodeLength);
    int lineNo = kNoLine;
    int lineSub = -1;
    // The result goes through locals because FindReference compares the typed code with
    // m_iRefLineNo while it runs; the members are replaced only afterwards.
    m_pRefProfile = FindReference(&lineNo, &lineSub);
    m_iRefLineNo = lineNo;
    m_iRefLineSub = lineSub;
    const QString first = QString(KxProfile::GetPointMask(lineNo < 0 ? 3 : 0)) + QLatin1Char('1');
    if (m_pRefProfile)
        FillPointCombo(kRefMaskCombo, &m_strMask, &first, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    else if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kRefMaskCombo))
        combo->SetWindowText(QString(KxProfile::GetPointMask(0)) + QLatin1Char('1'));
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kDistModeCombo)) {
        const QStringList modes = kxw::LoadString(kDistModesText).split(u'|');
        combo->AddString(modes.value(kAxisPart));
        combo->AddString(modes.value(kPointPart));
        combo->SetCurSel(m_iRefMode);
    }
    UpdateData(false);
    UpdateLineLabels();
    EnablePointType();
    m_bReady = 1;
    // Posted, not sent: the horizon selection opens once this method has returned and the window
    // is complete. OnSelectLineId ignores the command unless m_bReady is already set.
    PostMessage(kxm::WM_COMMAND, kHorizonButton, 0);
    // Called directly to enable the reference fields, set the focus and draw the first preview for
    // the loaded mode. It needs m_bReady, so it can't move above that assignment.
    OnRefModeChanged();
    return true;
}

void KxProfBoundaryDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    // Writing text into an edit raises EN_CHANGE. If that reached OnRefLineChanged during the
    // transfer, it would drop the m_pRefProfile that CatchCoords has just set.
    const ReadyHold hold(m_bReady);
    kxw::DDX_Text(dx, kDistEdit, m_strDist);
    kxw::DDX_Text(dx, kRefLineEdit, m_strRefLine);
    kxw::DDX_Text(dx, kPointNameEdit, m_strPointName);
    kxw::DDX_Text(dx, kTopNameEdit, m_strTopName);
}

// The point type can be chosen only while the horizon number is 0, so this has to run again after
// each choice of a horizon.
void KxProfBoundaryDialog::EnablePointType()
{
    kxprofboundarydialog::Enable(this, kPointTypeButton, m_iHorNo == 0);
    if (kxw::Wnd* preview = GetDlgItem(int(kPointTypePreview))) preview->Invalidate();
}

KxProfile* KxProfBoundaryDialog::FindReference(int* lineNo, int* lineSub) const
{
    ParseLineCode(lineNo, lineSub);
    const bool noCode = *lineNo < -99 || *lineNo > 99;
    if (noCode || (m_pRefProfile && *lineNo == m_iRefLineNo)) {
        if (noCode) {
            *lineNo = m_iRefLineNo;
            *lineSub = m_iRefLineSub;
        }
        return m_pRefProfile;
    }
    return FindProfileWithLine(*lineNo, *lineSub, nullptr);
}

// Calculates the two ends of the boundary for the current m_iRefMode. The points may be used only
// when it returns true: in point mode the lower one can already be written when the upper one
// fails.
bool KxProfBoundaryDialog::CalcBoundary(double distance, KxPoint* bottom, KxPoint* top)
{
    if (!m_pProfileSet) return false;
    if (m_iRefMode == kFromAxis) {
        KxRect box;
        // From the axis the boundary is a vertical at x = distance over the full height of all
        // profiles in the set; no reference line is needed.
        if (!m_pProfileSet->GetMinMaxValues(&box)) return false;
        *bottom = KxPoint(distance, box.bottom);
        *top = KxPoint(distance, box.top);
        return true;
    }
    int lineNo = kNoLine;
    int lineSub = -1;
    KxProfile* reference = FindReference(&lineNo, &lineSub);
    if (!reference) return false;
    // The same reference, mask and distance are used twice; only the 0 or 1 near the end selects
    // the lower or the upper point.
    return m_pProfileSet->CalcBoundaryPoint(reference, lineNo, lineSub, m_strMask, distance, bottom, 0, nullptr) &&
           m_pProfileSet->CalcBoundaryPoint(reference, lineNo, lineSub, m_strMask, distance, top, 1, nullptr);
}

// Changes the reference of the distance while the boundary stays where it is: its position is
// calculated in the old mode, then expressed in the new one. With 12.5 typed from the axis and a
// reference at x = 10, switching to the point shows "2.5000".
void KxProfBoundaryDialog::OnRefModeChanged()
{
    using namespace kxprofboundarydialog;
    if (!m_bReady) return;
    UpdateData(true);
    KxPoint bottom;
    KxPoint top;
    // This must come before m_iRefMode is read from the combo, otherwise the old number would be
    // interpreted in the new mode and the boundary would jump.
    const bool found = CalcBoundary(Number(m_strDist), &bottom, &top);
    int lineNo = kNoLine;
    int lineSub = -1;
    if (KxProfile* reference = FindReference(&lineNo, &lineSub))
        SetReferencePoint(&m_strMask, reference, &lineNo, &lineSub);
    if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kDistModeCombo))
        m_iRefMode = combo->GetCurSel() == kFromPoint ? kFromPoint : kFromAxis;
    double distance = 0.0;
    // If the boundary or the reference point can't be determined, the typed number stays as it is
    // and simply counts in the new mode.
    if (found && DistanceInMode(m_iRefMode, bottom, m_pRefPoint.get(), &distance)) m_strDist = Decimals4(distance);
    UpdateData(false);
    const bool point = m_iRefMode == kFromPoint;
    Enable(this, kRefLineEdit, point);
    Enable(this, kRefMaskCombo, point);
    // The focus also decides what the next click in the drawing does: in point mode it picks the
    // reference, in axis mode it sets the distance. See CatchCoords.
    GotoCtrl(point ? kRefLineEdit : kDistEdit);
    OnRefPointChanged();
}

void KxProfBoundaryDialog::OnRefPointChanged()
{
    if (!m_bReady) return;
    if (m_pRefProfile)
        FillPointCombo(kRefMaskCombo, &m_strMask, nullptr, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    else if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kRefMaskCombo))
        m_strMask = combo->GetText().toUpper();
    OnProfileChanged();
    // The explicit call is needed because OnProfileChanged skips the preview on its first run and
    // when the reference profile is not in the set.
    OnValueChanged();
}

void KxProfBoundaryDialog::OnRefLineChanged()
{
    if (!m_bReady) return;
    // With the old profile kept, FindReference could return it instead of searching for the newly
    // typed line.
    m_pRefProfile = nullptr;
    OnRefPointChanged();
}

void KxProfBoundaryDialog::OnProfileChanged()
{
    DeletePreviews();
    // A reference whose axes are not in the current profile set can't be shown here, so the
    // drawing is refreshed without previews and no line is selected.
    if (m_pRefProfile && m_pProfileSet && m_pProfileSet->GetProfileIndexOfAxes(m_pRefProfile->GetAxes()) < 0) {
        InitDraw(0);
        return;
    }
    // The first call only notes that the task has started; later ones rebuild the preview.
    if (!m_bStarted)
        m_bStarted = 1;
    else
        OnValueChanged();
    if (m_pRefProfile) SelectProfileLine(m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
}

void KxProfBoundaryDialog::OnValueChanged()
{
    using namespace kxprofboundarydialog;
    if (!GetSafeHwnd() || !m_bReady) return;
    UpdateData(true);
    // The old items go first and their slots become null, so a failed calculation leaves no
    // outdated line behind. OnOK relies on this: an empty line slot means that no boundary was
    // found.
    for (int slot : {kMarkerSlot, kLineSlot}) {
        KxDrawBase::DeleteDrawItems(m_pPreview[static_cast<std::size_t>(slot)], 0);
        m_pPreview[static_cast<std::size_t>(slot)] = nullptr;
    }
    if (m_iRefMode == kFromPoint) {
        int lineNo = kNoLine;
        int lineSub = -1;
        KxProfile* reference = FindReference(&lineNo, &lineSub);
        if (reference) {
            FillPointCombo(kRefMaskCombo, &m_strMask, nullptr, reference, &lineNo, &lineSub);
            // Remembering the line lets CalcBoundary below get the same profile from FindReference
            // without another search.
            m_pRefProfile = reference;
            m_iRefLineNo = lineNo;
            m_iRefLineSub = lineSub;
        }
    }
    KxPoint bottom;
    KxPoint top;
    if (CalcBoundary(Number(m_strDist), &bottom, &top)) {
        m_pPreview[kLineSlot] = BuildSegmentPreview(m_pSheet, &bottom, &top);
        if (m_iRefMode == kFromPoint) {
            // In point mode CalcBoundary succeeds only with a reference, so m_pRefProfile is set
            // here.
            SetReferencePoint(&m_strMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
            m_pPreview[kMarkerSlot] = CreateMarker(m_pSheet, m_pRefPoint.get());
        }
    }
    InitDraw(0);
}

void KxProfBoundaryDialog::OnSelectLineId()
{
    if (!m_bReady || !SelectLineId()) return;
    EnablePointType();
    OnValueChanged();
}

void KxProfBoundaryDialog::OnPointTypeButton()
{
    OnPointType();
    OnFocus();
}

// A click fills the field that has the focus: the line or mask edit takes the point that was hit,
// the distance edit takes the position. Other flags than a left press are ignored.
void KxProfBoundaryDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                       tagDRAWDESC* element)
{
    using namespace kxprofboundarydialog;
    if (!m_bReady || flags != kLeftPress || !m_pSheet) return;
    UpdateData(true);
    if (m_iRefMode == kFromPoint && (HasFocus(kRefLineEdit) || HasFocus(kRefMaskCombo))) {
        int lineNo = kNoLine;
        int lineSub = -1;
        if (KxProfile* found = CatchProfilePoint(x, y, tolerance, flags, element, &lineNo, &lineSub, nullptr, nullptr,
                                                 nullptr, &m_strMask, kRefMaskCombo)) {
            m_pRefProfile = found;
            m_iRefLineNo = lineNo;
            m_iRefLineSub = lineSub;
            // The code must match the line that was caught, because OnValueChanged reads the edit
            // back and FindReference parses it again.
            m_strRefLine = GetLineLabel(0, lineNo, lineSub);
            SetReferencePoint(&m_strMask, found, &lineNo, &lineSub);
        }
    }
    if (HasFocus(kDistEdit)) {
        const KxPoint click = m_pSheet->PlanToUtm(x, y);
        if (m_iRefMode == kFromAxis) m_strDist = Decimals4(click.x);
        // The distance is signed: with the reference at x = 10, a click at x = 7.25 gives
        // "-2.7500". Without a valid reference point the text stays unchanged.
        if (m_iRefMode == kFromPoint && m_pRefPoint && m_pRefPoint->Valid())
            m_strDist = Decimals4(click.x - m_pRefPoint->x);
    }
    UpdateData(false);
    OnProfileChanged();
    OnValueChanged();
}

void KxProfBoundaryDialog::OnOK()
{
    using namespace kxprofboundarydialog;
    if (!m_bReady || !m_pDoc || !TakeNumberFields({kDistEdit}, 1) || !UpdateData(true)) return;
    // Without a horizon project there is nowhere to put the points. The selection opens instead
    // and the task goes on; OK has to be pressed again afterwards.
    if (!m_pHorProject) {
        OnSelectLineId();
        return;
    }
    const QString sheetName = m_pSheet ? m_pSheet->GetName() : QString();
    if (m_iRefMode == kFromPoint) {
        if (IsManyPointMask(m_strMask) && Feedback().Ask(Module(), 0, kWarning, 0, kManyPointsText, m_strMask) != 1)
            return;
        // The missing preview shows that no boundary was found at this station. The others may
        // still have the point, so the user decides; any answer but 1 returns to the dialog.
        if (!m_pPreview[kLineSlot] &&
            Feedback().Ask(Module(), 0, kWarning, 0, kNoRefPointText, m_strMask, sheetName) != 1)
            return;
    }
    // Blank names are replaced, so both points get one; longer names are cut to 16 characters when
    // they are handed over.
    const QString bottomName = m_strPointName.trimmed().isEmpty() ? QStringLiteral("0.1") : m_strPointName.trimmed();
    const QString topName = m_strTopName.trimmed().isEmpty() ? QStringLiteral("0.2") : m_strTopName.trimmed();
    // With no station collected the task stays open and the focus moves to the station list, where
    // one can be ticked.
    if (CollectStations(-1, KxCoreServices::Get().GetReports(1), nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    int lineNo = kNoLine;
    int lineSub = -1;
    // In axis mode the reference is null on purpose: that is how the distance is taken from the
    // axis.
    KxProfile* reference = m_iRefMode == kFromPoint ? FindReference(&lineNo, &lineSub) : nullptr;
    // Without the reference line the plans would measure the distance from the axis instead.
    if (m_iRefMode == kFromPoint && !reference) return;
    m_pDoc->AddProfBoundary(m_pHorProject, m_iHorNo, Number(m_strDist), bottomName.left(16), topName.left(16),
                            &m_ObjInfo, m_arrSheets, reference, lineNo, lineSub, m_strMask);
    // The plans hold new profiles now.
    m_pRefProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
