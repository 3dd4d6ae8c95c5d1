// KxShiftSelXYZDialog: the per-axis scale-and-shift task of the selection.

#include "elements/ui/KxShiftSelXYZDialog.h"

#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxshiftselxyzdialog
{
const QString kSection = QStringLiteral("ShiftSelXYZDialog");
constexpr int kLeftDown = 1;
// Command id that OnInitDialog posts to its own window once the fields are filled.
constexpr unsigned kLockedCheck = 10508;
} // namespace kxshiftselxyzdialog

KXW_REGISTER_RESOURCES(KxShiftSelXYZDialog)
{
    using D = KxShiftSelXYZDialog;
    using namespace kxw::tpl;
    // The three "Alt" fields are read-only: they change when the dialog fills them or a click
    // picks a new reference point, never by typing. ReadRule still reads them back like the other
    // fields. The "Neu" fields can be edited and work backwards to the constants.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Verschiebe Koordinaten")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(330, 120)
                                                     .label(12110, u"Alt")
                                                     .at(50, 7, 60, 8)
                                                     .label(12111, u"Faktor")
                                                     .at(115, 7, 50, 8)
                                                     .label(12112, u"Konstante")
                                                     .at(170, 7, 70, 8)
                                                     .label(12113, u"Neu")
                                                     .at(245, 7, 70, 8)
                                                     .label(12114, u"Rechtswert")
                                                     .at(7, 20, 40, 8)
                                                     .edit(D::kOldEast, QString(), Style(kxw::ws::EsReadOnly))
                                                     .at(50, 18, 60, 12)
                                                     .edit(D::kEastFactor)
                                                     .at(115, 18, 50, 12)
                                                     .edit(D::kEastMove)
                                                     .at(170, 18, 70, 12)
                                                     .edit(D::kNewEast)
                                                     .at(245, 18, 70, 12)
                                                     .label(12115, u"Hochwert")
                                                     .at(7, 36, 40, 8)
                                                     .edit(D::kOldNorth, QString(), Style(kxw::ws::EsReadOnly))
                                                     .at(50, 34, 60, 12)
                                                     .edit(D::kNorthFactor)
                                                     .at(115, 34, 50, 12)
                                                     .edit(D::kNorthMove)
                                                     .at(170, 34, 70, 12)
                                                     .edit(D::kNewNorth)
                                                     .at(245, 34, 70, 12)
                                                     .label(12116, u"Höhe")
                                                     .at(7, 52, 40, 8)
                                                     .edit(D::kOldHeight, QString(), Style(kxw::ws::EsReadOnly))
                                                     .at(50, 50, 60, 12)
                                                     .edit(D::kHeightFactor)
                                                     .at(115, 50, 50, 12)
                                                     .edit(D::kHeightMove)
                                                     .at(170, 50, 70, 12)
                                                     .edit(D::kNewHeight)
                                                     .at(245, 50, 70, 12)
                                                     .check(D::kScaleProperties, u"&Eigenschaften skalieren")
                                                     .at(7, 70, 150, 10)
                                                     .check(D::kFixedImages, u"&Auch fixierte Bilder verschieben")
                                                     .at(7, 83, 150, 10)
                                                     .check(D::kViewports, u"&Durchblicke anpassen")
                                                     .at(170, 70, 150, 10)
                                                     .button(D::kReset, u"&Zurücksetzen")
                                                     .at(170, 98, 70, 14)
                                                     .defButton(IDOK, u"OK")
                                                     .at(245, 98, 35, 14)
                                                     .button(IDCANCEL, u"Abbrechen")
                                                     .at(283, 98, 40, 14));
}

// Factors and constants share one handler, because each change recalculates the whole new point.
// The new coordinates have a handler per axis, since each one solves for the constant of its own
// axis. Every editable field also reports its focus, which decides what a click in the drawing
// means.
KXW_MAP(KxShiftSelXYZDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kEastFactor, &KxShiftSelXYZDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kEastMove, &KxShiftSelXYZDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kNorthFactor, &KxShiftSelXYZDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kNorthMove, &KxShiftSelXYZDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kHeightFactor, &KxShiftSelXYZDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kHeightMove, &KxShiftSelXYZDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kNewEast, &KxShiftSelXYZDialog::OnNewEastChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kNewNorth, &KxShiftSelXYZDialog::OnNewNorthChanged)
    .onControl(kxm::EN_CHANGE, KxShiftSelXYZDialog::kNewHeight, &KxShiftSelXYZDialog::OnNewHeightChanged)
    .onCommand(KxShiftSelXYZDialog::kScaleProperties, &KxShiftSelXYZDialog::OnValuesChanged)
    .onCommand(KxShiftSelXYZDialog::kFixedImages, &KxShiftSelXYZDialog::OnValuesChanged)
    .onCommand(KxShiftSelXYZDialog::kReset, &KxShiftSelXYZDialog::OnReset)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kEastMove, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kNorthMove, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kHeightMove, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kNewEast, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kNewNorth, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kNewHeight, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kEastFactor, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kNorthFactor, &KxShiftSelXYZDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxShiftSelXYZDialog::kHeightFactor, &KxShiftSelXYZDialog::OnFieldFocus);

// The member rule gets the silent feedback because it merely computes the shown values and button
// states; OnOK builds a second rule that can ask and report. Settings are loaded before Create, as
// OnInitDialog copies these members into the controls.
KxShiftSelXYZDialog::KxShiftSelXYZDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool sheetHasViewports)
    : KxDrawDialog(kTemplateId, view), m_rule(KxFeedback::Silent()), m_hasViewports(sheetHasViewports)
{
    SetSheet(sheet);
    m_nWanted = 2;
    if (sheet) {
        KxRect box;
        box.SetRectEmpty();
        sheet->GetMinMaxBox(&box, 0, true);
        // The reference point starts at the centre of the selection's box, converted from plan to
        // world coordinates. With an empty box the rule keeps its initial coordinates; the height
        // keeps its initial value in either case.
        if (!box.IsRectEmpty()) {
            const KxPoint centre = sheet->PlanToUtm(box.Center().x, box.Center().y);
            m_rule.oldEast = centre.x;
            m_rule.oldNorth = centre.y;
        }
    }
    // Each key is tied to its member here. A further setting needs its own line ahead of
    // LoadINI(1, ...), and OnOK must fill its member before SaveINI(1).
    KxDialog::LoadINI(QStringLiteral("XFACTOR"), &m_strFactor[0]);
    KxDialog::LoadINI(QStringLiteral("YFACTOR"), &m_strFactor[1]);
    KxDialog::LoadINI(QStringLiteral("ZFACTOR"), &m_strFactor[2]);
    KxDialog::LoadINI(QStringLiteral("XMOVE"), &m_dMove[0]);
    KxDialog::LoadINI(QStringLiteral("YMOVE"), &m_dMove[1]);
    KxDialog::LoadINI(QStringLiteral("ZMOVE"), &m_dMove[2]);
    KxDialog::LoadINI(QStringLiteral("PROPSCAL"), &m_bScaleProperties);
    KxDialog::LoadINI(QStringLiteral("FIXEDIMG"), &m_bFixedImages);
    LoadINI(1, kxshiftselxyzdialog::kSection);
    Create(kTemplateId, view);
}

KxShiftSelXYZDialog::~KxShiftSelXYZDialog() = default;

std::unique_ptr<KxShiftSelXYZDialog> KxShiftSelXYZDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                bool sheetHasViewports)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxShiftSelXYZDialog>(view, sheet, sheetHasViewports);
    task->SetTaskID(kTaskId);
    return task;
}

// Used by OnOK for the rule that is applied; without SetFeedback the default one serves.
KxFeedback& KxShiftSelXYZDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxShiftSelXYZDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    // Writing a field raises EN_CHANGE. Without this guard the first write would run
    // OnValuesChanged, and ReadRule would take factors and constants from fields not yet filled.
    m_writing = true;
    CheckDlgButton(kScaleProperties, m_bScaleProperties);
    CheckDlgButton(kFixedImages, m_bFixedImages);
    // The viewports box starts ticked only when the document shows this sheet in viewports and the
    // selection covers the whole sheet: 40 of 40 elements tick it, 39 of 40 do not. The tick is
    // not taken from the settings.
    const bool allSelected =
        m_pSheet && m_pSheet->GetSelectedCount(nullptr, 0, 0) >= m_pSheet->GetElementCount(nullptr, 1);
    CheckDlgButton(kViewports, m_hasViewports && allSelected ? 1 : 0);
    // The stored tick stays visible even when the box is disabled, which is why OnOK checks the
    // enabled state as well.
    if (kxw::Wnd* box = GetDlgItem(kFixedImages)) box->EnableWindow(SelectionHasFlaggedImage());
    SetText(kOldEast, m_rule.oldEast);
    SetText(kOldNorth, m_rule.oldNorth);
    SetText(kOldHeight, m_rule.oldHeight);
    SetDlgItemText(kEastFactor, m_strFactor[0]);
    SetDlgItemText(kNorthFactor, m_strFactor[1]);
    SetDlgItemText(kHeightFactor, m_strFactor[2]);
    SetText(kEastMove, m_dMove[0]);
    SetText(kNorthMove, m_dMove[1]);
    SetText(kHeightMove, m_dMove[2]);
    m_writing = false;
    // The fields are filled, so the rule is now read back from them; from here on it holds what
    // the user sees. The new point and the button states depend on it and must follow in this
    // order.
    ReadRule();
    ShowNewPoint();
    UpdateStates();
    // Posted rather than sent, so it is handled after this method has returned.
    PostMessage(kxm::WM_COMMAND, kxshiftselxyzdialog::kLockedCheck, 0);
    return true;
}

// Stops at the first image whose nInfo is not zero. Missing entries are skipped, and without a
// sheet the answer is false.
bool KxShiftSelXYZDialog::SelectionHasFlaggedImage() const
{
    if (!m_pSheet) return false;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (e && e->nType == kDrawImage && e->nInfo != 0) return true;
    }
    return false;
}

// One format for all coordinates and constants. The factors bypass it and are written as plain
// text, so they stay as the user typed them.
void KxShiftSelXYZDialog::SetText(int id, double value)
{
    SetDlgItemText(id, FormatDouble(value, 4));
}

// Overwrites the whole rule, the old coordinates included. A value set in m_rule but not yet
// written to its field is lost at the next call, so code that changes the rule must show it before
// another handler reads. The new coordinates are not read here, since they follow from the rest.
void KxShiftSelXYZDialog::ReadRule()
{
    m_rule.oldEast = GetDoubleOf(kOldEast);
    m_rule.oldNorth = GetDoubleOf(kOldNorth);
    m_rule.oldHeight = GetDoubleOf(kOldHeight);
    m_rule.east = {GetDoubleOf(kEastFactor), GetDoubleOf(kEastMove)};
    m_rule.north = {GetDoubleOf(kNorthFactor), GetDoubleOf(kNorthMove)};
    m_rule.height = {GetDoubleOf(kHeightFactor), GetDoubleOf(kHeightMove)};
}

// Forward direction: old 100, factor 2 and constant 5 show 205. The guard keeps these writes from
// being taken for typed coordinates. It is cleared at the end, not restored, so calling this
// inside another guarded block would end that block's protection early.
void KxShiftSelXYZDialog::ShowNewPoint()
{
    m_writing = true;
    SetText(kNewEast, m_rule.NewEast());
    SetText(kNewNorth, m_rule.NewNorth());
    SetText(kNewHeight, m_rule.NewHeight());
    m_writing = false;
}

// Writes the rule back after a click changed it. The factor fields are left alone, because a click
// never changes a factor and rewriting would lose the typed form. ShowNewPoint comes after the
// guard is released, as it sets and clears the guard itself.
void KxShiftSelXYZDialog::ShowAll()
{
    m_writing = true;
    SetText(kOldEast, m_rule.oldEast);
    SetText(kOldNorth, m_rule.oldNorth);
    SetText(kOldHeight, m_rule.oldHeight);
    SetText(kEastMove, m_rule.east.constant);
    SetText(kNorthMove, m_rule.north.constant);
    SetText(kHeightMove, m_rule.height.constant);
    m_writing = false;
    ShowNewPoint();
}

// Call after each change of m_rule: the rule itself decides whether OK, property scaling and
// viewport adjustment are available. The notification at the end goes out even if no state
// changed.
void KxShiftSelXYZDialog::UpdateStates()
{
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_rule.CanApply());
    if (kxw::Wnd* box = GetDlgItem(kScaleProperties)) box->EnableWindow(m_rule.CanScaleProperties());
    if (kxw::Wnd* box = GetDlgItem(kViewports)) box->EnableWindow(m_rule.CanAdjustViewports(m_hasViewports));
    NotifyChanged(0, nullptr);
}

// Forward path for factors, constants and two of the check boxes: fields to rule, rule to new
// point, then states. Returns at once while the dialog itself is writing.
void KxShiftSelXYZDialog::OnValuesChanged()
{
    if (m_writing) return;
    ReadRule();
    ShowNewPoint();
    UpdateStates();
}

// Backward path: the typed coordinate fixes the constant. With old 100 and factor 2, typing 250
// gives the constant 50. The focus test keeps out changes that do not come from typing in this
// field. ShowNewPoint is not called, because it would replace the text under the user's cursor.
void KxShiftSelXYZDialog::OnNewEastChanged()
{
    if (m_writing || !HasFocus(kNewEast)) return;
    ReadRule();
    m_rule.east.constant =
        KxSelectionScaleShift::ConstantFor(GetDoubleOf(kNewEast), m_rule.oldEast, m_rule.east.factor);
    // The constant's own EN_CHANGE must stay quiet here, otherwise OnValuesChanged would rewrite
    // the new coordinate being typed.
    m_writing = true;
    SetText(kEastMove, m_rule.east.constant);
    m_writing = false;
    UpdateStates();
}

// Same backward path for north; ReadRule first brings in the current factor, which the constant
// depends on.
void KxShiftSelXYZDialog::OnNewNorthChanged()
{
    if (m_writing || !HasFocus(kNewNorth)) return;
    ReadRule();
    m_rule.north.constant =
        KxSelectionScaleShift::ConstantFor(GetDoubleOf(kNewNorth), m_rule.oldNorth, m_rule.north.factor);
    m_writing = true;
    SetText(kNorthMove, m_rule.north.constant);
    m_writing = false;
    UpdateStates();
}

// Same for the height: old 10, factor 1 and a typed 12 give the constant 2.
void KxShiftSelXYZDialog::OnNewHeightChanged()
{
    if (m_writing || !HasFocus(kNewHeight)) return;
    ReadRule();
    m_rule.height.constant =
        KxSelectionScaleShift::ConstantFor(GetDoubleOf(kNewHeight), m_rule.oldHeight, m_rule.height.factor);
    m_writing = true;
    SetText(kHeightMove, m_rule.height.constant);
    m_writing = false;
    UpdateStates();
}

// Back to the rule that changes nothing: factor 1 and constant 0 on every axis. The reference
// point and the check boxes stay. The guard holds back six separate updates, and the one call at
// the end does the work once.
void KxShiftSelXYZDialog::OnReset()
{
    m_writing = true;
    for (int id : {kEastFactor, kNorthFactor, kHeightFactor})
        SetDlgItemText(id, QStringLiteral("1.0"));
    for (int id : {kEastMove, kNorthMove, kHeightMove})
        SetText(id, 0.0);
    m_writing = false;
    OnValuesChanged();
}

void KxShiftSelXYZDialog::OnFieldFocus()
{
    OnFocus();
}

// Handles a click in the drawing. The base class sees every event first; this dialog then acts on
// a left press alone. Which field has the focus decides whether the point is a target or a new
// reference point.
void KxShiftSelXYZDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                      tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (flags != kxshiftselxyzdialog::kLeftDown || !m_pSheet) return;
    // Brings in the factors and constants as they stand in the fields, since the target
    // calculation uses them and ShowAll writes the constants back.
    ReadRule();
    const KxPoint world = m_pSheet->PlanToUtm(x, y);
    // The factor fields are left out on purpose of the rule: with the focus there, a click picks
    // the reference point.
    const bool target = HasFocus(kEastMove) || HasFocus(kNorthMove) || HasFocus(kHeightMove) || HasFocus(kNewEast) ||
                        HasFocus(kNewNorth) || HasFocus(kNewHeight);
    if (target) {
        // Sets all three axes, whichever target field has the focus. With factors 1 and reference
        // (100, 200, 0), a click at (130, 250) with z 5 gives the constants 30, 50 and 5.
        m_rule.MoveReferenceTo(world.x, world.y, z);
    } else {
        // Factors and constants stay, so the new point moves along: with factor 1 and constant 30,
        // a click at east 400 shows 430.
        m_rule.oldEast = world.x;
        m_rule.oldNorth = world.y;
        m_rule.oldHeight = z;
    }
    // Must come before anything that calls ReadRule, which would otherwise bring back the old
    // field values.
    ShowAll();
    UpdateStates();
}

// Applies the rule and closes the task. If there is nothing to apply or Apply returns false, the
// dialog stays open and no settings are written.
void KxShiftSelXYZDialog::OnOK()
{
    if (!m_pSheet) return;
    ReadRule();
    if (!m_rule.CanApply()) return;
    // A fresh rule carries the dialog's feedback, as m_rule has the silent one. Its values are
    // copied one by one, so a value added to the rule must be copied here too.
    KxSelectionScaleShift rule(Feedback());
    rule.east = m_rule.east;
    rule.north = m_rule.north;
    rule.height = m_rule.height;
    rule.oldEast = m_rule.oldEast;
    rule.oldNorth = m_rule.oldNorth;
    rule.oldHeight = m_rule.oldHeight;
    m_bScaleProperties = IsDlgButtonChecked(kScaleProperties);
    m_bFixedImages = IsDlgButtonChecked(kFixedImages);
    // A disabled box counts as not ticked, whatever it shows. m_bFixedImages keeps the tick
    // itself, so the stored setting survives a selection without fixed images.
    const int fixedImages =
        GetDlgItem(kFixedImages) && GetDlgItem(kFixedImages)->IsWindowEnabled() ? m_bFixedImages : 0;
    if (!rule.Apply(*m_pSheet, fixedImages, m_bScaleProperties, IsDlgButtonChecked(kViewports))) return;
    // Factors are stored as typed, constants as numbers. This happens only after Apply succeeded,
    // so a refused rule does not replace the remembered values.
    m_strFactor[0] = GetDlgItemText(kEastFactor);
    m_strFactor[1] = GetDlgItemText(kNorthFactor);
    m_strFactor[2] = GetDlgItemText(kHeightFactor);
    m_dMove[0] = m_rule.east.constant;
    m_dMove[1] = m_rule.north.constant;
    m_dMove[2] = m_rule.height.constant;
    EndTask();
    // Writes the members filled just above, so it has to come after them.
    SaveINI(1);
    KxDrawDialog::OnOK();
}
