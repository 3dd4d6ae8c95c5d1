// KxEditProfDialog: picking profile lines and points on the sheet, the masks of a picked point, the reference point
// and the reference modes of a new point.

#include "profile/ui/KxEditProfDialog.h"

#include "profile/ui/KxProfileLinePick.h"

#include "api/KxAxisLink.h"
#include "api/KxLineAxis.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxStringTable.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <algorithm>

namespace kxeditprofpick
{
/// The tolerance with which the element of a line is looked for at the midpoint of its first segment.
constexpr double kLineTolerance = 0.01;
/// The left button pressed.
constexpr int kLeftPress = 1;

// True when the list holds the mode. ChooseMode uses it to tell whether a mode may be kept.
bool Offered(const std::vector<int>& modes, int mode)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}
} // namespace kxeditprofpick

// Passes the lookup on to KxProfilePool. lineSub is an output that goes through unchanged.
int KxEditProfDialog::PointLine(const KxProfile& profile, std::int64_t index, int* lineSub)
{
    return KxProfilePool::PointLine(profile, index, lineSub);
}

// Strips everything but the digits and reads the rest as one number, so "L12" gives 12 and "S1"
// gives 1. A mask without digits counts as 0, which makes it smaller than any numbered mask;
// PickMask has to allow for that.
int KxEditProfDialog::MaskCount(const QString& mask)
{
    QString digits;
    for (QChar c : mask)
        if (c.isDigit()) digits += c;
    return digits.isEmpty() ? 0 : digits.toInt();
}

// Chooses the mask with the smallest count. For an elling line only start and end compete, and a
// tie goes to end. Otherwise left and right are compared first, a tie going to right, and the axis
// mask replaces the winner only when its count is strictly smaller. With counts left 3, right 2
// and axis 1 the result is axis; with axis 2 it stays right.
QString KxEditProfDialog::PickMask(int elling, const QString& left, const QString& right, const QString& axis,
                                   const QString& start, const QString& end)
{
    if (elling) return MaskCount(start) < MaskCount(end) ? start : end;
    const int l = MaskCount(left);
    const int r = MaskCount(right);
    // An empty axis mask would count as 0 and beat every numbered mask, so it has to be ruled out
    // by its text and not by its count.
    const bool hasAxis = !axis.isEmpty();
    const int a = MaskCount(axis);
    if (l < r) return hasAxis && a < l ? axis : left;
    return hasAxis && a < r ? axis : right;
}

// Mode 1 measures from the gradient offset and is offered only when the caller has one. Modes 0
// (absolute) and 2 (from the reference point) are offered in both cases. The numbers are not list
// positions: without a gradient, mode 2 is the second entry.
std::vector<int> KxEditProfDialog::DistModes(bool gradient)
{
    if (gradient) return {0, 1, 2};
    return {0, 2};
}

// A distance from the reference point forces the elevation to the same reference, so 2 is then the
// single choice. Otherwise mode 0 is offered, and mode 1 joins it when the axis supplies an
// elevation.
std::vector<int> KxEditProfDialog::ElevModes(int distMode, bool axisElevation)
{
    if (distMode == 2) return {2};
    if (axisElevation) return {0, 1};
    return {0};
}

// Keeps the mode if it is on offer and otherwise falls back to the first offered one. An empty
// list leaves the mode as it was.
int KxEditProfDialog::ChooseMode(const std::vector<int>& offered, int mode)
{
    if (offered.empty()) return mode;
    return kxeditprofpick::Offered(offered, mode) ? mode : offered.front();
}

// Keeps the elevation mode in step with the distance mode. Distance mode 2 pulls the elevation to
// 2; when the distance leaves mode 2, an elevation still at 2 drops to 1 if the axis has an
// elevation, else to 0.
int KxEditProfDialog::AdjustElevMode(int distMode, int elevMode, bool axisElevation)
{
    if (distMode == 2) return 2;
    if (elevMode == 2) return axisElevation ? 1 : 0;
    return elevMode;
}

// Lists the equivalent masks of the first point that the text finds on the line, so the user can
// switch between ways of naming the same point. When nothing is found, the text comes back as the
// sole entry, which keeps what was typed. The selection stays at 0 if the text is not literally
// among the entries.
QStringList KxEditProfDialog::PointComboEntries(KxProfile& profile, int lineNo, int lineSub, const QString& text,
                                                int* selected)
{
    KxIntArray indices;
    profile.GetPointsFromMask(text, lineNo, lineSub, indices, nullptr);
    if (selected) *selected = 0;
    if (indices.GetSize() == 0) return {text};
    QString left, right, axis, start, end;
    profile.GetPointMasks(indices[0], &left, &right, &axis, &start, &end);
    const QStringList entries = lineNo < 0 ? QStringList{start, end} : QStringList{left, right, axis};
    const auto at = entries.indexOf(text);
    if (selected && at >= 0) *selected = static_cast<int>(at);
    return entries;
}

// Fills the combo with the masks of one point and stores the selected entry in target. Null
// arguments fall back to the dialog's own profile and line, and to the upper-cased combo text.
// target works both ways: its old value decides whether the list is rebuilt, and it receives the
// new choice at the end.
void KxEditProfDialog::FillPointCombo(unsigned comboId, QString* target, const QString* text, KxProfile* profile,
                                      const int* lineNo, const int* lineSub)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(static_cast<int>(comboId)));
    if (!combo) return;
    if (!profile) profile = m_pProfile;
    const int line = lineNo ? *lineNo : m_iLineNo;
    const int sub = lineSub ? *lineSub : m_iLineSub;
    const QString mask = text ? *text : combo->GetWindowText().toUpper();
    // An unchanged mask leaves a filled list alone, so that the user's current selection survives.
    // Without a target there is nothing to compare with, and the list is rebuilt on each call.
    if (!target || mask != *target || combo->GetCount() == 0) {
        int selected = 0;
        const QStringList entries =
            profile ? PointComboEntries(*profile, line, sub, mask, &selected) : QStringList{mask};
        combo->ResetContent();
        for (const QString& entry : entries)
            combo->AddString(entry);
        combo->SetCurSel(selected);
    }
    // With no selection the index is -1; the lower bound of 0 then reads the first entry.
    if (target) *target = combo->GetLBText(std::max(combo->GetCurSel(), 0));
}

// Looks up the point again from its mask and keeps a copy of the first match. Null arguments mean
// the dialog's own mask, profile and line.
void KxEditProfDialog::SetReferencePoint(const QString* mask, KxProfile* profile, const int* lineNo, const int* lineSub)
{
    // Clearing first means that a failed lookup leaves no reference point, not the previous one.
    // Callers therefore test m_pRefPoint before they use it.
    m_pRefPoint.reset();
    if (!profile) profile = m_pProfile;
    if (!profile) return;
    KxIntArray indices;
    profile->GetPointsFromMask(mask ? *mask : m_strMask, lineNo ? *lineNo : m_iLineNo, lineSub ? *lineSub : m_iLineSub,
                               indices, nullptr);
    if (indices.GetSize() > 0) m_pRefPoint = std::make_unique<KxPoint>(profile->GetPoint(indices[0], nullptr));
}

// Selects on the sheet the element that draws a profile line, finding it by position. The result
// is 0 only when there is no profile; 1 does not prove that an element was found or selected.
int KxEditProfDialog::SelectProfileLine(KxProfile* profile, const int* lineNo, const int* lineSub)
{
    if (!profile) profile = m_pProfile;
    if (!profile) return 0;
    const int line = lineNo ? *lineNo : m_iLineNo;
    const int sub = lineSub ? *lineSub : m_iLineSub;
    std::vector<PTPROF> records;
    if (line >= 0)
        profile->GetHorizonLine(line, records, 0);
    else
        profile->GetEllingLine(-line, sub, records, 0);
    if (records.size() < 2 || !m_pSheet) return 1;
    // Searches at the midpoint of the first segment, since several lines may meet at an end point.
    // For (0, 0) and (4, 2) this is (2, 1), converted to plan coordinates because the element
    // search works in those.
    const KxPoint plan = m_pSheet->UtmToPlan((records[0].offset + records[1].offset) / 2.0,
                                             (records[0].elevation + records[1].elevation) / 2.0);
    const tagDRAWDESC* after = nullptr;
    // Several elements can lie at this spot. Each round resumes behind the element found last, so
    // setting after before the filter is what keeps a skipped element from being found again
    // without end.
    while (tagDRAWDESC* e = m_pSheet->IdentifyElement(plan.x, plan.y, kxeditprofpick::kLineTolerance, nullptr, 0, 1.0,
                                                      after, 1, 0)) {
        after = e;
        if (KxDrawBase::GetHZCode(e) < 0 && KxDrawBase::GetEPCode(e) < 1) continue;
        // An element that is already selected is left alone; otherwise it replaces the whole
        // selection.
        if (!m_pSheet->IsSelectedElement(e)) {
            m_pSheet->ClearSelection();
            m_pSheet->SelectElement(e);
        }
        break;
    }
    return 1;
}

// Turns a left click into a profile line and, if a mask and a combo are given, into a point on it.
// It returns the profile hit, or null for another button, a missing sheet or no hit; in those
// cases lineNo, lineSub and mask keep their values.
KxProfile* KxEditProfDialog::CatchProfilePoint(double x, double y, double tolerance, int flags, tagDRAWDESC* element,
                                               int* lineNo, int* lineSub, KxProfile* wantedProfile,
                                               const int* wantedLineNo, const int* wantedLineSub, QString* mask,
                                               unsigned comboId)
{
    if (flags != kxeditprofpick::kLeftPress || !m_pSheet) return nullptr;
    UpdateData(true);
    KxProfileLinePick::Wanted want;
    // The search is restricted to one line only if profile, line and sub-line are all given; a
    // partial set is ignored.
    const bool wanted = wantedProfile && wantedLineNo && wantedLineSub;
    if (wanted) want = {wantedProfile, *wantedLineNo, *wantedLineSub};
    KxProfileLinePick::Hit hit = KxProfileLinePick::Identify(*m_pSheet, x, y, tolerance, element, wanted ? &want : nullptr);
    if (!hit.profile) return nullptr;
    if (mask && comboId) {
        // The click may hit the line between its points, in which case the nearest point is taken.
        // If there is none either, the mask stays as it is but the line still counts as picked.
        if (hit.point < 0) hit.point = KxProfileLinePick::NearestPoint(*m_pSheet, hit, x, y);
        if (hit.point >= 0) {
            const QString picked = KxProfileLinePick::ShortestMask(hit);
            FillPointCombo(comboId, mask, &picked, hit.profile, &hit.line, &hit.sub);
        }
    }
    if (lineNo) *lineNo = hit.line;
    if (lineSub) *lineSub = hit.sub;
    return hit.profile;
}

// Serves the field that has the focus: a click either picks the reference line and point or
// supplies distance and elevation. It returns 1 for each left press on a sheet, even when nothing
// was picked, and 0 otherwise.
int KxEditProfDialog::CatchNewPointCoords(double x, double y, double tolerance, int flags, tagDRAWDESC* element)
{
    if (flags != kxeditprofpick::kLeftPress || !m_pSheet) return 0;
    UpdateData(true);
    // A reference can be picked only while both modes are 2.
    if ((HasFocus(kRefLineEdit) || HasFocus(kRefMaskCombo)) && m_iDistMode == 2 && m_iElevMode == 2) {
        int lineNo = kNoLine;
        int lineSub = -1;
        if (KxProfile* found = CatchProfilePoint(x, y, tolerance, flags, element, &lineNo, &lineSub, nullptr, nullptr,
                                                 nullptr, &m_strRefMask, kRefMaskCombo)) {
            m_pRefProfile = found;
            m_iRefLineNo = lineNo;
            m_iRefLineSub = lineSub;
            m_strRefLine = GetLineLabel(0, lineNo, lineSub);
            SetReferencePoint(&m_strRefMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
        }
    }
    if ((HasFocus(kDistEdit) || HasFocus(kElevEdit)) && m_pProfileSet) {
        // Profile coordinates are needed here, so the plan position is converted back before any
        // difference is taken.
        const KxPoint click = m_pSheet->PlanToUtm(x, y);
        // Line or mask may have been edited since the last lookup, so the reference point is found
        // afresh before the click is measured from it.
        if (m_pRefProfile && (m_iDistMode == 2 || m_iElevMode == 2))
            SetReferencePoint(&m_strRefMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
        const bool reference = m_pRefProfile && m_pRefPoint && m_pRefPoint->Valid();
        double axisHeight = 0.0;
        const bool axisElevation = AxisElevation(&axisHeight);
        double gradient = 0.0;
        const bool surface = m_pProfileSet->GetGradientOffset(&gradient) != 0;
        double dist = 0.0;
        // Works backwards from the click to the value that belongs in the field under the current
        // mode. A click at x 12.5 gives 12.5 in mode 0, 10.5 in mode 1 with a gradient offset of
        // 2, and 2.5 in mode 2 with a reference at x 10.
        if (m_iDistMode == 0) dist = click.x;
        if (m_iDistMode == 1 && surface) dist = click.x - gradient;
        if (m_iDistMode == 2 && reference) dist = click.x - m_pRefPoint->x;
        double elev = 0.0;
        if (m_iElevMode == 0) elev = click.y;
        if (m_iElevMode == 1 && axisElevation) elev = click.y - axisHeight;
        if (m_iElevMode == 2 && reference) elev = click.y - m_pRefPoint->y;
        KxPoint point;
        // CalcNewPoint turns the values back into a point as a check; the fields change only if
        // that succeeds.
        if (m_pProfileSet->CalcNewPoint(dist, elev, m_iDistMode, m_iElevMode, m_pRefProfile, m_iRefLineNo,
                                        m_iRefLineSub, m_strRefMask, nullptr, &point) &&
            point.Valid()) {
            m_strDist = FormatDouble(dist, 4, 0, 0);
            m_strElev = FormatDouble(elev, 4, 0, 0);
        }
    }
    UpdateData(false);
    return 1;
}

// ---- Reference modes ----------------------------------------------------------------------------------------------

bool KxEditProfDialog::AxisElevation(double* elevation) const
{
    KxAxis* axis = m_pProfileSet ? m_pProfileSet->GetBestAxis() : nullptr;
    KxAxisLink* link = KxAxisLink::Get();
    if (!axis || !link) return false;
    const std::unique_ptr<KxLineAxis> line = link->GetLineAxis(*axis);
    double height = 0.0;
    if (!line || !line->GetElevation(m_pProfileSet->GetStation(), &height)) return false;
    if (elevation) *elevation = height;
    return true;
}

// The names come from one text resource separated by '|' and are indexed by mode, not by list
// position. A mode beyond the names gives an empty entry.
void KxEditProfDialog::FillModeCombo(unsigned comboId, unsigned textId, const std::vector<int>& modes, int mode)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(static_cast<int>(comboId)));
    if (!combo) return;
    const QStringList names = kxw::LoadString(textId).split(QLatin1Char('|'));
    combo->ResetContent();
    for (int offered : modes) {
        const int at = combo->AddString(names.value(offered));
        // Stores the mode with the entry because position and mode can differ: with modes 0 and 2,
        // mode 2 sits at position 1. SelectedMode reads this value back.
        combo->SetItemData(at, offered);
    }
    const auto chosen = std::find(modes.begin(), modes.end(), mode);
    combo->SetCurSel(chosen == modes.end() ? 0 : static_cast<int>(chosen - modes.begin()));
}

// Returns the mode stored by FillModeCombo, or the mode passed in when the combo is missing or has
// no selection.
int KxEditProfDialog::SelectedMode(unsigned comboId, int mode) const
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(static_cast<int>(comboId)));
    if (!combo || combo->GetCurSel() < 0) return mode;
    return static_cast<int>(combo->GetItemData(combo->GetCurSel()));
}

// Sets up the mode combos, and is also the update after a mode change. With init set, the modes
// come from the members and the reference controls are filled; without it, they are read from the
// combos.
void KxEditProfDialog::InitModeCombos(int init)
{
    if (init) {
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kRefLineEdit))) edit->SetLimitText(7);
        ParseLineCode(&m_iRefLineNo, &m_iRefLineSub);
        m_pRefProfile = FindProfileWithLine(m_iRefLineNo, m_iRefLineSub, nullptr);
        // A remembered mask wins. Without one the first guess depends on the kind of line: "S1"
        // for an elling line, whose number is negative, and "L1" for the others.
        const QString first = !m_strRefMask.isEmpty() ? m_strRefMask
                              : m_iRefLineNo < 0      ? QStringLiteral("S1")
                                                      : QStringLiteral("L1");
        if (m_pRefProfile)
            FillPointCombo(kRefMaskCombo, &m_strRefMask, &first, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
        else if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefMaskCombo)))
            combo->SetWindowText(QStringLiteral("L1"));
    }
    double axisHeight = 0.0;
    const bool axisElevation = AxisElevation(&axisHeight);
    m_strProjects = OpenProjectNames();
    if (!init) {
        m_iDistMode = SelectedMode(kDistModeCombo, m_iDistMode);
        m_iElevMode = SelectedMode(kElevModeCombo, m_iElevMode);
    }
    // Must run after the distance mode is known and before the elevation combo is refilled,
    // because its entries depend on the distance mode.
    m_iElevMode = AdjustElevMode(m_iDistMode, m_iElevMode, axisElevation);
    m_bUseRefPoint = m_iDistMode == 2 || m_iElevMode == 2 ? 1 : 0;
    double gradient = 0.0;
    const bool gradientShown = m_pProfileSet && m_pProfileSet->GetGradientOffset(&gradient) && gradient > 0.0;
    // The distance list is filled once; the elevation list is rebuilt on each call, as its entries
    // follow the chosen distance mode.
    if (init) FillModeCombo(kDistModeCombo, kDistModesText, DistModes(gradientShown), m_iDistMode);
    FillModeCombo(kElevModeCombo, kElevModesText, ElevModes(m_iDistMode, axisElevation), m_iElevMode);
    if (m_LastPoint.Valid()) ShowLastPoint(axisElevation, axisHeight);
    for (unsigned id : {kRefLineEdit, kRefMaskCombo})
        if (kxw::Wnd* control = GetDlgItem(static_cast<int>(id))) control->EnableWindow(m_bUseRefPoint != 0);
}

// Expresses the last point in the current modes, so that a mode change alters the numbers but not
// the point. With x 12.5 and a reference at x 10, the distance field goes from 12.5 in mode 0 to
// 2.5 in mode 2. If the base of a mode is missing, the old text stays.
void KxEditProfDialog::ShowLastPoint(bool axisElevation, double axisHeight)
{
    if (m_iDistMode == 2 || m_iElevMode == 2)
        SetReferencePoint(&m_strRefMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    const bool reference = m_pRefPoint && m_pRefPoint->Valid();
    double gradient = 0.0;
    if (m_iDistMode == 0) m_strDist = FormatDouble(m_LastPoint.x, 4, 0, 0);
    if (m_iDistMode == 1 && m_pProfileSet && m_pProfileSet->GetGradientOffset(&gradient))
        m_strDist = FormatDouble(m_LastPoint.x - gradient, 4, 0, 0);
    if (m_iDistMode == 2 && reference) m_strDist = FormatDouble(m_LastPoint.x - m_pRefPoint->x, 4, 0, 0);
    if (m_iElevMode == 0) m_strElev = FormatDouble(m_LastPoint.y, 4, 0, 0);
    if (m_iElevMode == 1 && axisElevation) m_strElev = FormatDouble(m_LastPoint.y - axisHeight, 4, 0, 0);
    if (m_iElevMode == 2 && reference) m_strElev = FormatDouble(m_LastPoint.y - m_pRefPoint->y, 4, 0, 0);
    SetDlgItemText(kDistEdit, m_strDist);
    SetDlgItemText(kElevEdit, m_strElev);
}

// Joins the names of the open projects with character 127 as separator. The alias is preferred to
// the name, and documents without a project are passed over.
QString KxEditProfDialog::OpenProjectNames()
{
    QStringList names;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    for (int i = 0; app && i < app->GetCoorDocCount(); ++i) {
        KxCoorDoc* doc = app->GetCoorDoc(i);
        const KxCoorBase* project = doc ? doc->GetBase() : nullptr;
        if (!project) continue;
        const QString alias = project->GetNameAlias();
        names << (alias.isEmpty() ? project->GetName(0) : alias);
    }
    return names.join(QChar(127));
}
