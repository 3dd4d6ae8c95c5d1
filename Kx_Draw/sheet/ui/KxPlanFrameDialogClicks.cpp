// KxPlanFrameDialog: clicks and cursor, fixed sizes, typed changes of the placement and the parameter radios.

#include "sheet/ui/KxPlanFrameDialog.h"

#include "clicktools/ui/KxRectDialog.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <cmath>

namespace kxplanframeclicks
{
// Differences up to these bounds count as no change in OnPositionChanged: a position typed as
// 10.0004 where 10.0 stood redraws nothing, 10.001 does.
constexpr double kSamePosition = 5e-4;
constexpr double kSameRotation = 5e-5;
constexpr unsigned kHelpId = 12500;

// One fixed side is enough: a caller that wants a free size must go through UnfixSize even if just
// the width is set.
bool IsFixed(const KxParams& params)
{
    return KxFrameGeometry::IsFixedWidth(params) || KxFrameGeometry::IsFixedHeight(params);
}

/// States in which clicks move the frame of an outer format.
bool MovesFormat(int state)
{
    return state == KxRectEntry::kMoveFocus || state == KxRectEntry::kMoving || state == KxRectEntry::kRotationFocus ||
           state == KxRectEntry::kTurning;
}
} // namespace kxplanframeclicks

// ---- Clicks -----------------------------------------------------------------------------------------------------

void KxPlanFrameDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    using namespace kxplanframeclicks;
    // The base class handles the click first, also in the cases that end on the next line. A sheet
    // cut takes its place from the cut file, so clicks do not change its rectangle.
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (m_nKind == kSheetCut || !m_pParams || m_bFrameMade) return;
    // The size of an outer format comes from the format, so a click may move or turn it but not
    // draw a new rectangle. Any other state is turned into moving before the state is read below.
    if (m_nKind == kOuterFormat && !MovesFormat(m_entry.state)) {
        GotoCtrl(kEastEdit);
        m_entry.state = KxRectEntry::kMoveFocus;
    }
    const int state = m_entry.state;
    if (flags == KxRectEntry::kButtonDown) {
        // Drawing a new rectangle or changing a side needs free sizes. If the user keeps the fixed
        // ones, the click ends here and the placement is untouched.
        if (state == KxRectEntry::kIdle && IsFixed(*m_pParams) && !UnfixSize()) return;
        if ((state == KxRectEntry::kWidthFocus || state == KxRectEntry::kHeightFocus) && IsFixed(*m_pParams) &&
            !UnfixSize()) {
            m_entry.state = KxRectEntry::kIdle;
            return;
        }
        // Insets belong to the old size, so they are cleared before the new one is drawn, and the
        // parameters are brought in line at once. Moving and turning keep them.
        if (state == KxRectEntry::kIdle || state == KxRectEntry::kWidthFocus || state == KxRectEntry::kHeightFocus) {
            ResetInsets(state == KxRectEntry::kIdle ? 0 : 1);
            m_placement.InsetsToParams(*m_pParams);
        }
    }
    // In the idle state and in states divisible by ten the entry starts afresh from the placement.
    // In the states between, it keeps the rectangle it is working on, which a refill would
    // overwrite.
    if (state == KxRectEntry::kIdle || state % 10 == 0) EntryFromPlacement();
    const KxRectEntry::Answer answer = m_entry.Catch(KxPoint(x, y), tolerance, unsigned(flags));
    if (answer.update || answer.done) PlacementFromEntry();
    if (answer.done) {
        // The final check reads m_entry.state to decide which fixed size to ask about, so the
        // state goes back to idle at the end of this block and not before.
        UpdateFrameRect(true);
        m_placement.InsetsToParams(*m_pParams);
        ShowFields();
        Adapt();
        if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
        m_entry.state = KxRectEntry::kIdle;
        return;
    }
    if (!answer.update) return;
    // While the entry is still running, the frame follows without questions about fixed sizes;
    // those wait until the entry is done.
    UpdateFrameRect(false);
    ShowFields();
    NotifyChanged(0, nullptr);
}

// Returns the view and keep codes unchanged for the caller to deal with. For other codes it sets
// the shape on the parent view's widget itself and returns 1. The rotation goes in because the
// shape can depend on how the frame is turned.
int KxPlanFrameDialog::ShowCursor(double, double, double)
{
    const int cursor = KxRectEntry::CursorFor(m_entry.state, m_entry.rect.rotation);
    if (cursor == KxRectEntry::kViewCursor || cursor == KxRectEntry::kKeepCursor) return cursor;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(KxRectDialog::CursorShapeOf(cursor));
    return 1;
}

// ---- Fixed sizes and insets -------------------------------------------------------------------------------------

int KxPlanFrameDialog::UnfixSize()
{
    using kxframevalues::R;
    // A fixed size is held as a negative number, hence the minus signs: a stored -84 is shown as
    // 84.
    const bool width = KxFrameGeometry::IsFixedWidth(*m_pParams) != 0;
    const bool height = KxFrameGeometry::IsFixedHeight(*m_pParams) != 0;
    if (!width && !height) return 1;
    std::int64_t answer = 0;
    if (width && height)
        answer = Feedback().Ask(kxframedlg::Module(), 0, 1090, 10, kxframedlg::Text(kxframedlg::kUnfixBoth),
                                -R(*m_pParams, 21), -R(*m_pParams, 22));
    else if (width)
        answer = Feedback().Ask(kxframedlg::Module(), 0, 1090, 10, kxframedlg::Text(kxframedlg::kUnfixWidth),
                                -R(*m_pParams, 21));
    else
        answer = Feedback().Ask(kxframedlg::Module(), 0, 1090, 10, kxframedlg::Text(kxframedlg::kUnfixHeight),
                                -R(*m_pParams, 22));
    if (answer != 1) return 0;
    // Both values are cleared even if one alone was fixed. The setter's indices 20 and 21 belong
    // to the values read above as 21 and 22.
    m_pParams->SetValue(20, 0.0);
    m_pParams->SetValue(21, 0.0);
    ParamsToList();
    return 1;
}

// Brings the rectangle and the click entry in line with the placement. With check set, it first
// settles conflicts with fixed sizes by asking or by putting the fixed size back; without it, the
// placement is taken as it stands.
void KxPlanFrameDialog::UpdateFrameRect(bool check)
{
    using kxframevalues::R;
    const bool width = KxFrameGeometry::IsFixedWidth(*m_pParams) != 0;
    const bool height = KxFrameGeometry::IsFixedHeight(*m_pParams) != 0;
    double* place = m_placement.place;
    const int state = m_entry.state;
    bool asked = false;
    // Both sides are fixed and the user is not working on one of them: a single question covers
    // both. A refusal puts both fixed sizes back into the placement and ends the entry.
    if (check && width && height && state != KxRectEntry::kWidthFocus && state != KxRectEntry::kHeightFocus) {
        asked = true;
        if (!UnfixSize()) {
            m_placement.TakeFixedSize(*m_pParams);
            m_entry.state = KxRectEntry::kIdle;
        }
    } else if (check) {
        // A question is due just for the side being worked on. A fixed side that is not being
        // edited gets its fixed size back silently.
        if (width && state == KxRectEntry::kWidthFocus) {
            asked = true;
            if (!UnfixSize()) place[KxFramePlacement::kWidth] = -R(*m_pParams, 21);
        } else if (width) {
            place[KxFramePlacement::kWidth] = -R(*m_pParams, 21);
        }
        if (height && state == KxRectEntry::kHeightFocus) {
            asked = true;
            if (!UnfixSize()) place[KxFramePlacement::kHeight] = -R(*m_pParams, 22);
        } else if (height) {
            place[KxFramePlacement::kHeight] = -R(*m_pParams, 22);
        }
    }
    // The answer may have changed the parameters or the size, so the insets are written again and
    // listeners are told.
    if (asked) {
        NotifyChanged(0, nullptr);
        m_placement.InsetsToParams(*m_pParams);
    }
    // The order matters: the entry is filled from the placement, whose rectangle has to be current
    // by then.
    m_placement.UpdateRect();
    EntryFromPlacement();
}

// Returns true if there were insets to clear. The answer to the message is not used, so it is a
// notice and not a choice. Writing the cleared insets to the parameters is left to the caller.
bool KxPlanFrameDialog::ResetInsets(unsigned flags)
{
    if (!m_placement.HasInsets()) return false;
    Feedback().Ask(kxframedlg::Module(), 0, 1050, flags, kxframedlg::Text(kxframedlg::kInsetsReset));
    m_placement.ClearInsets();
    return true;
}

// ---- Focus and typed changes ------------------------------------------------------------------------------------

int KxPlanFrameDialog::StateOfField(unsigned id) const
{
    switch (id) {
    case kEastEdit:
    case kNorthEdit:
        return KxRectEntry::kMoveFocus;
    case kWidthEdit:
        return KxRectEntry::kWidthFocus;
    case kHeightEdit:
        return KxRectEntry::kHeightFocus;
    case kRotationEdit:
        return m_entry.locked ? KxRectEntry::kMoveFocus : KxRectEntry::kRotationFocus;
    default:
        return KxRectEntry::kIdle;
    }
}

void KxPlanFrameDialog::OnFieldFocus(unsigned id)
{
    OnFocus();
    m_entry.state = StateOfField(id);
}

// Takes a typed position or rotation. Until m_bReady is set, changes come from the dialog filling
// its own fields and are ignored.
void KxPlanFrameDialog::OnPositionChanged()
{
    using namespace kxplanframeclicks;
    if (!m_bReady) return;
    const double before[3] = {m_placement.place[KxFramePlacement::kX], m_placement.place[KxFramePlacement::kY],
                              m_placement.place[KxFramePlacement::kRotation]};
    // TakeFields reads the size fields too, so the size is saved here and put back afterwards.
    const double size[2] = {m_placement.place[KxFramePlacement::kWidth], m_placement.place[KxFramePlacement::kHeight]};
    if (!TakeFields()) return;
    // Only the position and the rotation are this field's: the size stays as it was.
    m_placement.place[KxFramePlacement::kWidth] = size[0];
    m_placement.place[KxFramePlacement::kHeight] = size[1];
    const double* place = m_placement.place;
    if (std::fabs(place[KxFramePlacement::kX] - before[0]) <= kSamePosition &&
        std::fabs(place[KxFramePlacement::kY] - before[1]) <= kSamePosition &&
        std::fabs(place[KxFramePlacement::kRotation] - before[2]) <= kSameRotation)
        return;
    UpdateFrameRect(false);
    Adapt();
}

// Frees a fixed size before the fields are read. On refusal the placement still holds the old
// size, and ShowFields puts it back over the typed one.
void KxPlanFrameDialog::OnSizeChanged()
{
    if (!m_bReady) return;
    if (kxplanframeclicks::IsFixed(*m_pParams) && !UnfixSize()) {
        ShowFields();
        return;
    }
    if (!TakeFields()) return;
    // The insets go before the check, as they were made for the old size; they are written again
    // below because the check may change the placement.
    if (ResetInsets(0)) m_placement.InsetsToParams(*m_pParams);
    UpdateFrameRect(true);
    m_placement.InsetsToParams(*m_pParams);
    Adapt();
}

// Locking disables the rotation field, and StateOfField then stops offering rotation by click. On
// unlocking, the field is enabled before it is given the focus.
void KxPlanFrameDialog::OnKeepRotation()
{
    m_entry.locked = !m_entry.locked;
    if (QAction* button = m_toolBar.FindButton(kKeepRotationButton)) button->setChecked(m_entry.locked);
    if (kxw::Wnd* rotation = GetDlgItem(kRotationEdit)) rotation->EnableWindow(!m_entry.locked);
    if (!m_entry.locked)
        GotoCtrl(kRotationEdit);
    else if (HasFocus(kRotationEdit))
        GotoCtrl(kEastEdit);
}

// ---- Parameters -------------------------------------------------------------------------------------------------

void KxPlanFrameDialog::TakeFileParams()
{
    m_placement.TakeFixedSize(*m_pParams);
    m_placement.InsetsFromParams(*m_pParams);
    if (kxplanframeclicks::IsFixed(*m_pParams)) {
        m_bAdapt = 0;
        CheckDlgButton(kAdaptCheck, 0);
    }
    UpdateFrameRect(false);
}

// An outer format and a fixed size both dictate the size. When the parameters bring a fixed one,
// the task becomes a free rectangle.
void KxPlanFrameDialog::ParamChanged()
{
    if (m_nKind == kOuterFormat && kxplanframeclicks::IsFixed(*m_pParams)) SwitchToTask(kFreeRectangle);
    TakeFileParams();
    ShowFields();
    Adapt();
}

void KxPlanFrameDialog::OnAutomatic()
{
    // A sheet cut's placement is the cut's, not that of the hidden fields.
    if (m_nKind != kSheetCut) TakeFields();
    m_nFromFile = 0;
    CheckRadioButton(kAutomaticRadio, kFromFileRadio, kAutomaticRadio);
    // The reset also covers the insets in the parameters, so the placement's own are written back
    // right after it and before the list is shown.
    m_pParams->InitParameters(0, 0);
    m_placement.InsetsToParams(*m_pParams);
    ParamsToList();
    DeleteFrameElements();
    UpdateFrameRect(false);
    Adapt();
}

// Returns 1 if the file was loaded. On failure the dialog falls back to automatic parameters and
// returns 0, so a caller needs no clean-up of its own.
int KxPlanFrameDialog::TakeFrameFile(const QString& fileName)
{
    if (!LoadFrameFile(fileName)) {
        OnAutomatic();
        return 0;
    }
    m_nFromFile = 1;
    CheckRadioButton(kAutomaticRadio, kFromFileRadio, kFromFileRadio);
    // For an outer format the user may give up the file's fixed size and keep the format; on
    // refusal the fixed size wins and the task changes.
    if (m_nKind == kOuterFormat && kxplanframeclicks::IsFixed(*m_pParams) && !UnfixSize()) SwitchToTask(kFreeRectangle);
    // A sheet cut keeps its own rectangle and insets.
    if (m_nKind != kSheetCut) TakeFileParams();
    ShowFields();
    ParamsToList();
    Adapt();
    return 1;
}

void KxPlanFrameDialog::OnFromFile()
{
    if (!m_bReady) return;
    TakeFrameFile(GetDlgItemText(kFileEdit));
}

void KxPlanFrameDialog::OnLoadFile()
{
    KxFileDialog dialog(1, QString(), m_strFile, KxFileDialog::kFileMustExist,
                        kxframedlg::Text(kxframedlg::kFrameFilter), this);
    dialog.m_pTitle = kxframedlg::Text(kxframedlg::kLoadTitle);
    dialog.SetHelpID(kxplanframeclicks::kHelpId);
    if (QFileInfo(m_strFile).suffix().compare(QStringLiteral("FRM"), Qt::CaseInsensitive) == 0)
        dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() != IDOK) return;
    const QString path = dialog.GetPathName();
    // The path is remembered and shown after a successful load, so a file that fails does not
    // replace the last good one.
    if (!TakeFrameFile(path)) return;
    m_strToLoad = path;
    SetDlgItemText(kFileEdit, path);
    if (kxw::Wnd* radio = GetDlgItem(kFromFileRadio)) radio->EnableWindow(true);
}
