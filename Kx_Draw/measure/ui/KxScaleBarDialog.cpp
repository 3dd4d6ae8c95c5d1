// KxScaleBarDialog: template, strings, scale and units, picking, preview and commit of the scale bar task.

#include "measure/ui/KxScaleBarDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "engine/KxImportedProperties.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "measure/ui/KxDialogStrings.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPatterns.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxscalebardialog
{
// Settings section named in LoadINI when the task is made; the SaveINI call in OnOK runs after the
// bar has been accepted by the sheet.
const QString kSection = QStringLiteral("ScaleBarDialog");
constexpr unsigned kUnits = 12260;
constexpr unsigned kOrientations = 12261;
constexpr unsigned kSides = 12262;
/// The smallest width or height picked with the mouse (cm).
constexpr double kSmallest = 0.01;
// Denominators below this are ignored, so 1.0 / denominator in OnScaleChanged never divides by
// zero and the scale read from the field stays at 1000 or less.
constexpr double kSmallestDenominator = 0.001;
/// The property pick takes text properties; the keys of its rows (string 10534).
constexpr int kImportTexts = 100;
using enum KxLabelStyle::TextKey;

/// The cursor of a pick mode: the insertion point (cursor 11900) moves, the width (11903) and the height (11904)
/// stretch; the arrow leaves the view's cursor alone.
Qt::CursorShape PickCursor(int mode)
{
    // Each pick mode has a base value and, while the mouse is stretching, base + 1. The half-open
    // ranges therefore give both states the same cursor, and a mode outside them falls through to
    // the arrow.
    if (mode >= KxScaleBarDialog::kPointPick && mode < KxScaleBarDialog::kWidthPick) return Qt::SizeAllCursor;
    if (mode >= KxScaleBarDialog::kWidthPick && mode < KxScaleBarDialog::kHeightPick) return Qt::SizeHorCursor;
    if (mode >= KxScaleBarDialog::kHeightPick && mode < KxScaleBarDialog::kHeightPick + 10) return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

// The order inside each string matters: Part picks the pieces by position. In kSides the pieces 0
// and 1 caption the radio buttons of a horizontal bar, 2 and 3 those of a vertical one.
const KxDialogStrings::Entry kStrings[] = {
    {kUnits, "m|Meter|km|Kilometer|Fuß|Yard|Meilen"},
    {kOrientations, "Horizontal|Vertikal"},
    {kSides, "&Oben|&Unten|&Links|&Rechts"},
};

QString Text(unsigned id)
{
    return KxDialogStrings::Text(id, kStrings);
}

// Counts from 0, so Part(kSides, 2) gives "&Links". A number past the last piece gives an empty
// string.
QString Part(unsigned id, int part)
{
    return Text(id).section(QLatin1Char('|'), part, part);
}
} // namespace kxscalebardialog

// Strings and template are registered under the same module name. The side buttons get their
// horizontal captions here, which OnOrientationChanged replaces later, and the scale field starts
// read-only until OnInitDialog knows whether the sheet has a viewport.
KXW_REGISTER_RESOURCES(KxScaleBarDialog)
{
    using namespace kxw::tpl;
    using D = KxScaleBarDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxDialogStrings::Register(r, module, kxscalebardialog::kStrings);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Maßstabs-Leiste")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(222, 196)
                            .label(12272, u"&Einfügepunkt")
                            .at(7, 9, 50, 8)
                            .edit(D::kXField)
                            .at(60, 7, 74, 12)
                            .edit(D::kYField)
                            .at(138, 7, 74, 12)
                            .check(D::kPlanCheck, u"&Plan-Koordinaten (X, Y in cm)")
                            .at(60, 22, 150, 10)
                            .label(12273, u"&Breite (mm)")
                            .at(7, 38, 50, 8)
                            .edit(D::kWidthField)
                            .at(60, 36, 50, 12)
                            .label(12274, u"&Höhe (mm)")
                            .at(116, 38, 40, 8)
                            .edit(D::kHeightField)
                            .at(160, 36, 52, 12)
                            .label(12275, u"&Maßstab 1:")
                            .at(7, 54, 50, 8)
                            .edit(D::kScaleField, QString(), Style(kxw::ws::EsReadOnly))
                            .at(60, 52, 50, 12)
                            .label(12276, u"&Ausrichtung")
                            .at(116, 54, 40, 8)
                            .dropList(D::kOrientationBox)
                            .at(160, 52, 52, 60)
                            .label(12277, u"&Beschriftung")
                            .at(7, 70, 50, 8)
                            .dropList(D::kLabelBox)
                            .at(60, 68, 50, 90)
                            .label(12278, u"&Einheit")
                            .at(116, 70, 40, 8)
                            .dropList(D::kSegmentBox)
                            .at(160, 68, 52, 90)
                            .radio(D::kFirstSide, u"&Oben", Group)
                            .at(60, 86, 50, 10)
                            .radio(D::kSecondSide, u"&Unten")
                            .at(116, 86, 50, 10)
                            .label(12279, u"&Schrift (mm)")
                            .at(7, 104, 50, 8)
                            .edit(D::kTextField)
                            .at(60, 102, 50, 12)
                            .check(D::kTransparentCheck, u"&Transparent")
                            .at(116, 103, 96, 10)
                            .label(12280, u"&Layer")
                            .at(7, 122, 50, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(60, 120, 118, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(182, 119, 30, 14)
                            .button(KxDrawDialog::kPenButton, u"Stift...")
                            .at(7, 140, 50, 14)
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .at(60, 140, 152, 14)
                            .button(KxDrawDialog::kFontButton, u"&Schrift...")
                            .at(7, 158, 50, 14)
                            .defButton(IDOK, u"OK")
                            .at(168, 176, 44, 14));
}

// Controls that change nothing but the bar go straight to Rebuild. Scale, orientation and the plan
// check have handlers of their own, because they must first adjust other controls. A handler that
// writes into an edit field sets off EN_CHANGE again, which is why such writes are made with
// m_bReady off.
KXW_MAP(KxScaleBarDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxScaleBarDialog::kXField, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::EN_CHANGE, KxScaleBarDialog::kYField, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::EN_CHANGE, KxScaleBarDialog::kWidthField, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::EN_CHANGE, KxScaleBarDialog::kHeightField, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::EN_CHANGE, KxScaleBarDialog::kTextField, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::EN_CHANGE, KxScaleBarDialog::kScaleField, &KxScaleBarDialog::OnScaleChanged)
    .onControl(kxm::BN_CLICKED, KxScaleBarDialog::kTransparentCheck, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::BN_CLICKED, KxScaleBarDialog::kFirstSide, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::BN_CLICKED, KxScaleBarDialog::kSecondSide, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::CBN_SELCHANGE, KxScaleBarDialog::kLabelBox, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::CBN_SELCHANGE, KxScaleBarDialog::kSegmentBox, &KxScaleBarDialog::Rebuild)
    .onControl(kxm::CBN_SELCHANGE, KxScaleBarDialog::kOrientationBox, &KxScaleBarDialog::OnOrientationChanged)
    .onCommand(KxScaleBarDialog::kPlanCheck, &KxScaleBarDialog::OnPlanCoordinates)
    .onCommand(KxDrawDialog::kPenButton, &KxScaleBarDialog::OnPen)
    .onCommand(KxDrawDialog::kFontButton, &KxScaleBarDialog::OnFont)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxScaleBarDialog::OnLayerChanged)
    .onControl(kxm::EN_SETFOCUS, KxScaleBarDialog::kXField, &KxScaleBarDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxScaleBarDialog::kYField, &KxScaleBarDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxScaleBarDialog::kWidthField, &KxScaleBarDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxScaleBarDialog::kHeightField, &KxScaleBarDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxScaleBarDialog::kTextField, &KxScaleBarDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxScaleBarDialog::kScaleField, &KxScaleBarDialog::OnFieldFocus);

// The constructor creates the window but cannot report a failure, so the handle is tested here; on
// null the half-made task is destroyed on return and the caller gets nothing.
std::unique_ptr<KxDrawDialog> KxScaleBarDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxPeephole* viewport)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxScaleBarDialog>(view, sheet, viewport);
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

// Sheet and settings must be in place before Create at the end, since OnInitDialog fills the
// controls from these members and uses m_pSheet without a test.
KxScaleBarDialog::KxScaleBarDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxPeephole* viewport)
    : KxDrawDialog(kTemplateId, view), m_pViewport(viewport)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    m_nImportKind = kxscalebardialog::kImportTexts;
    KxDialog::LoadINI(QStringLiteral("LENGTH"), &m_strWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_strHeight);
    KxDialog::LoadINI(QStringLiteral("TXSIZE"), &m_strText);
    KxDialog::LoadINI(QStringLiteral("LABEL"), &m_nLabel);
    KxDialog::LoadINI(QStringLiteral("UNIT"), &m_nUnit);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    LoadINI(1, kxscalebardialog::kSection);
    // Both numbers come from the settings and serve as list positions, so a stored value outside
    // the current lists is pulled back to the nearest entry. This has to follow the LoadINI calls,
    // which would otherwise overwrite the corrected values.
    m_nLabel = std::clamp(m_nLabel, 0, int(KxScaleBar::LabelUnits().size()) - 1);
    m_nUnit = std::clamp(m_nUnit, 0, KxScaleBar::kSegmentItemCount - 1);
    Create(kTemplateId, view);
}

// Frees the elements still held in m_preview, for example when the task is cancelled.
KxScaleBarDialog::~KxScaleBarDialog()
{
    FreePreview();
}

// m_bReady stays false while the controls are filled, so their change notifications do not build
// half-configured bars; the first bar comes from the OnScaleChanged call at the end.
bool KxScaleBarDialog::OnInitDialog()
{
    m_params.vertical = 0;
    // Needs the orientation set just above, because TakeScale chooses between the horizontal and
    // the vertical scale by it.
    TakeScale();
    KxDrawDialog::OnInitDialog();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kOrientationBox)) {
        box->AddString(kxscalebardialog::Part(kxscalebardialog::kOrientations, 0));
        box->AddString(kxscalebardialog::Part(kxscalebardialog::kOrientations, 1));
        box->SetCurSel(0);
    }
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    FillUnitBoxes();
    SetDlgItemText(kWidthField, m_strWidth);
    SetDlgItemText(kHeightField, m_strHeight);
    SetDlgItemText(kTextField, m_strText);
    CheckDlgButton(kTransparentCheck, m_bTransparent);
    CheckDlgButton(kPlanCheck, m_bPlanCor);
    CheckDlgButton(m_nTextSide ? kSecondSide : kFirstSide, 1);
    // The scale can be typed only when the sheet has at least one viewport; on a sheet without one
    // it is the sheet's own scale and stays fixed.
    if (auto* scale = GetDlgItemAs<kxw::Edit>(kScaleField)) scale->SetReadOnly(m_pSheet->GetPeepholeCount() == 0);
    m_params.labelUnit = m_nLabel;
    m_params.segmentItem = m_nUnit;
    // Must come before OnScaleChanged, which returns at once while the flag is false.
    m_bReady = true;
    OnScaleChanged();
    return true;
}

// Only the transparency goes through the data exchange, because m_bTransparent is the member tied
// to the TRANSPAR setting. ReadFields takes the same check box into m_params for building, and the
// texts and list choices as well.
void KxScaleBarDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kTransparentCheck, m_bTransparent);
}

// Takes the scale from the sheet seen through the viewport: the one given to the task, else the
// sheet's first. Without a viewport, or when its child is no KxDrawSheet, the scale of the sheet
// itself is used.
void KxScaleBarDialog::TakeScale()
{
    if (!m_pSheet) return;
    const KxDrawSheet* source = m_pSheet;
    if (m_pSheet->GetPeepholeCount() > 0) {
        if (!m_pViewport) m_pViewport = m_pSheet->GetPeephole(0);
        if (auto* child = m_pViewport ? dynamic_cast<KxDrawSheet*>(m_pViewport->GetChildSheet()) : nullptr)
            source = child;
    }
    m_params.scale = m_params.vertical ? source->GetVtScale() : source->GetScale();
    // The old value is put back afterwards instead of a plain true, because OnInitDialog calls
    // this while the dialog is not ready yet and must stay so.
    const bool ready = m_bReady;
    m_bReady = false;
    // A scale of zero or less has no denominator to show, so the field then keeps its text.
    if (m_params.scale > 0.0) SetDlgItemText(kScaleField, KxDrawBase::FormatScale(m_params.scale, 0));
    m_bReady = ready;
}

// The list positions are the values of labelUnit and segmentItem themselves, so entries must be
// added in the order of LabelUnits and kSegmentValues, unsorted. Emptying the boxes first keeps a
// second call from doubling the entries.
void KxScaleBarDialog::FillUnitBoxes()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kLabelBox)) {
        box->ResetContent();
        for (const QString& unit : KxScaleBar::LabelUnits())
            box->AddString(unit);
        box->SetCurSel(m_params.labelUnit);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSegmentBox)) {
        box->ResetContent();
        for (std::int64_t value : KxScaleBar::kSegmentValues)
            box->AddString(QString::number(value));
        box->SetCurSel(m_params.segmentItem);
    }
}

// Turns the denominator in the field into a scale, 500 giving 0.002, and has the units chosen anew
// for it. A denominator that is too small, as can occur while typing, leaves the last scale and
// the shown bar as they are.
void KxScaleBarDialog::OnScaleChanged()
{
    if (!m_bReady) return;
    const double denominator = GetDoubleOf(kScaleField);
    if (denominator < kxscalebardialog::kSmallestDenominator) return;
    m_params.scale = 1.0 / denominator;
    // ChooseUnits works on m_params, so the sizes in the fields are brought in first.
    ReadFields();
    if (GetDlgItemAs<kxw::ComboBox>(kLabelBox)->GetCount() == 0) return;
    KxScaleBar::ChooseUnits(m_params);
    // The chosen units must be put into the boxes before Rebuild: BuildBar calls ReadFields, which
    // reads the boxes back into m_params and would otherwise undo the choice.
    m_bReady = false;
    GetDlgItemAs<kxw::ComboBox>(kLabelBox)->SetCurSel(m_params.labelUnit);
    GetDlgItemAs<kxw::ComboBox>(kSegmentBox)->SetCurSel(m_params.segmentItem);
    m_bReady = true;
    Rebuild();
}

// Switches between a horizontal and a vertical bar: captions of the side buttons, sizes, scale and
// units follow, and OnScaleChanged builds the new bar at the end.
void KxScaleBarDialog::OnOrientationChanged()
{
    if (!m_bReady) return;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kOrientationBox);
    const int vertical = box && box->GetCurSel() == 1 ? 1 : 0;
    // Choosing the current entry again must do nothing, since the swap below would otherwise
    // exchange width and height without a change of direction.
    if (vertical == m_params.vertical) return;
    m_params.vertical = vertical;
    m_bReady = false;
    SetDlgItemText(kFirstSide, kxscalebardialog::Part(kxscalebardialog::kSides, vertical ? 2 : 0));
    SetDlgItemText(kSecondSide, kxscalebardialog::Part(kxscalebardialog::kSides, vertical ? 3 : 1));
    // Width and height trade places so the bar keeps its proportions when turned: 50 x 5 mm
    // becomes 5 x 50 mm. The width is held aside because the next line overwrites its field.
    const QString width = GetDlgItemText(kWidthField);
    SetDlgItemText(kWidthField, GetDlgItemText(kHeightField));
    SetDlgItemText(kHeightField, width);
    m_bReady = true;
    // The vertical scale of the source sheet can differ from the horizontal one, so it is fetched
    // again for the new direction.
    TakeScale();
    m_bReady = true;
    OnScaleChanged();
}

// Copies the controls into m_params, and the three size texts also into the members tied to the
// LENGTH, HEIGHT and TXSIZE settings. A list without a selection reports -1, which is taken as the
// first entry.
void KxScaleBarDialog::ReadFields()
{
    m_strWidth = GetDlgItemText(kWidthField);
    m_strHeight = GetDlgItemText(kHeightField);
    m_strText = GetDlgItemText(kTextField);
    m_params.widthMm = GetDouble(m_strWidth);
    m_params.heightMm = GetDouble(m_strHeight);
    m_params.textMm = GetDouble(m_strText);
    m_params.transparent = IsDlgButtonChecked(kTransparentCheck) ? 1 : 0;
    m_params.textSide = IsDlgButtonChecked(kFirstSide) ? 0 : 1;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kLabelBox)) m_params.labelUnit = std::max(0, box->GetCurSel());
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSegmentBox)) m_params.segmentItem = std::max(0, box->GetCurSel());
}

// Delivers the insertion point in plan coordinates whichever system the fields show: with
// m_bPlanCor off, the typed numbers are world coordinates and are converted. If either field is
// blank it returns false and leaves *x and *y untouched.
bool KxScaleBarDialog::ReadInsertion(double* x, double* y) const
{
    const QString xs = GetDlgItemText(kXField);
    const QString ys = GetDlgItemText(kYField);
    if (xs.trimmed().isEmpty() || ys.trimmed().isEmpty()) return false;
    *x = GetDouble(xs);
    *y = GetDouble(ys);
    if (!m_bPlanCor && m_pSheet) {
        const KxPoint plan = m_pSheet->UtmToPlan(*x, *y);
        *x = plan.x;
        *y = plan.y;
    }
    return true;
}

// Counterpart of ReadInsertion: takes plan coordinates and shows them in the system m_bPlanCor
// selects, with three decimals. It does not rebuild the bar, because both edits would set that off
// one after the other; the callers do it once when they are done.
void KxScaleBarDialog::WriteInsertion(double x, double y)
{
    if (!m_bPlanCor && m_pSheet) {
        const KxPoint world = m_pSheet->PlanToUtm(x, y);
        x = world.x;
        y = world.y;
    }
    const bool ready = m_bReady;
    m_bReady = false;
    SetDlgItemText(kXField, FormatDouble(x, 3));
    SetDlgItemText(kYField, FormatDouble(y, 3));
    m_bReady = ready;
}

void KxScaleBarDialog::OnPlanCoordinates()
{
    double x = 0.0;
    double y = 0.0;
    // The order is essential: the fields are read while m_bPlanCor still describes the system they
    // were written in, then the flag changes, then the same plan point is written in the new
    // system. Changing the flag first would keep the digits but move the bar. Blank fields stay
    // blank.
    const bool filled = ReadInsertion(&x, &y);
    m_bPlanCor = IsDlgButtonChecked(kPlanCheck) ? 1 : 0;
    if (filled) WriteInsertion(x, y);
    Rebuild();
}

// The focused field decides what the next click in the drawing sets: insertion point, width or
// height. From the text and scale fields the mode becomes kNoPick, in which one press and drag
// spans the whole bar.
void KxScaleBarDialog::OnFieldFocus()
{
    OnFocus();
    if (HasFocus(kXField) || HasFocus(kYField))
        m_nDragMode = kPointPick;
    else if (HasFocus(kWidthField))
        m_nDragMode = kWidthPick;
    else if (HasFocus(kHeightField))
        m_nDragMode = kHeightPick;
    else
        m_nDragMode = kNoPick;
}

void KxScaleBarDialog::FreePreview()
{
    for (tagDRAWDESC* e : m_preview)
        KxDrawBase::FreeElement(e);
    // The pointers are dropped right after their elements are freed, so the next BuildBar or the
    // destructor does not free them a second time.
    m_preview.clear();
}

// Replaces the preview by a bar made from the current controls. It returns false, with the preview
// left empty, when a coordinate is blank, there is no sheet or the builder yields nothing; OnOK
// relies on that to stop.
bool KxScaleBarDialog::BuildBar(bool withAttributes)
{
    FreePreview();
    ReadFields();
    if (!ReadInsertion(&m_params.x, &m_params.y) || !m_pSheet) return false;
    KxScaleBar::Look look;
    KxLayers* layers = m_pSheet->GetLayers();
    look.firstLayer = layers ? layers->GetLayer(0, 0) : nullptr;
    look.lineType1 = m_pSheet->GetLineTypes() ? m_pSheet->GetLineTypes()->GetLineType(QStringLiteral("1"), 0) : nullptr;
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    look.solid = patterns ? patterns->GetPattern(QStringLiteral("SOLID"), 0, -1) : nullptr;
    look.font = m_nFont;
    look.layersBackground = layers ? layers->GetBkColor() : 0xFFFFFFu;
    m_preview = KxScaleBar::Build(m_params, look);
    // The preview does without the task's attributes; OnOK asks for them before the elements go
    // into the sheet.
    if (!withAttributes) return !m_preview.empty();
    // Only texts, areas and the first element get the task's attributes; the others keep what the
    // builder gave them. front() is evaluated inside the loop, so never on an empty list.
    for (tagDRAWDESC* e : m_preview)
        if (e->nType == kDrawText || (e->nType == kDrawArea) || e == m_preview.front()) SetAttributesTo(e, nullptr);
    return !m_preview.empty();
}

void KxScaleBarDialog::Rebuild()
{
    // Controls written by the dialog's own code set off this handler too; the flag keeps that from
    // reading fields that are only partly updated.
    if (!m_bReady) return;
    BuildBar(false);
    // Sent even if no bar could be built, because the old preview is gone by then as well.
    NotifyChanged(0, nullptr);
}

// ---- Picking ----------------------------------------------------------------------------------------------------

void KxScaleBarDialog::SetSizeFromMouse(double x, double y, int which)
{
    // Measures from the insertion point to the mouse along x for the width or y for the height.
    // Without an insertion point there is nothing to measure from, and the field is left alone.
    double ix = 0.0;
    double iy = 0.0;
    if (!ReadInsertion(&ix, &iy)) return;
    double size = which == kWidthPick ? x - ix : y - iy;
    // A width must be greater than zero, while a height of exactly zero is accepted. With the
    // mouse on the wrong side of the insertion point the size becomes kSmallest, shown as 0.1 mm,
    // with a beep.
    const bool tooSmall = which == kWidthPick ? size <= 0.0 : size < 0.0;
    if (tooSmall) {
        size = kxscalebardialog::kSmallest;
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    }
    const bool ready = m_bReady;
    m_bReady = false;
    // Plan coordinates are in cm and the fields in mm, hence the factor 10: from x = 2.0 to a
    // mouse at 7.25 is 5.25 cm, written as 52.5.
    SetDlgItemText(which == kWidthPick ? kWidthField : kHeightField, FormatDouble(size * 10.0, 1));
    m_bReady = ready;
}

void KxScaleBarDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    // While the property pick is open, clicks belong to it and must not move or resize the bar.
    if (GetImportDialog() || !m_pSheet) return;
    if (m_nDragMode >= kPointPick) {
        // A press has flags 1, a release 2 and a plain move 0. CheckDragMode sees press and
        // release first, and when it returns true the event is finished here.
        if (flags == 1 || flags == 2) {
            if (CheckDragMode(x, y, tolerance, unsigned(flags))) return;
            // The last digit of the mode is its state: a press turns the waiting mode (0) into the
            // following one (1), and only in that state do mouse positions reach the fields.
            if (flags == 1 && m_nDragMode % 10 == 0) m_nDragMode += 1;
        }
        if (m_nDragMode % 10 != 1) return;
        // Removes the state digit again, so the mode can be compared with the base constants.
        const int mode = m_nDragMode - 1;
        if (mode == kPointPick)
            WriteInsertion(x, y);
        else
            SetSizeFromMouse(x, y, mode);
        // DrawDragGuides draws to this position, so it is stored before Rebuild announces the
        // change.
        m_dDragX = x;
        m_dDragY = y;
        Rebuild();
        return;
    }
    // With no field mode active, the press sets the insertion point, moves stretch width and
    // height together, and the release sets the final size and ends the drag.
    if (flags == 1) {
        WriteInsertion(x, y);
        m_bDragging = true;
    } else if (m_bDragging && (flags == 0 || flags == 2)) {
        SetSizeFromMouse(x, y, kWidthPick);
        SetSizeFromMouse(x, y, kHeightPick);
        m_dDragX = x;
        m_dDragY = y;
        if (flags == 2) m_bDragging = false;
    } else {
        // A move without a drag changes nothing, so the bar is not rebuilt for it.
        return;
    }
    Rebuild();
}

// Returns 0 to leave the cursor to the view, and 1 when a pick mode has its own shape.
int KxScaleBarDialog::ShowCursor(double, double, double)
{
    const Qt::CursorShape shape = kxscalebardialog::PickCursor(m_nDragMode);
    if (shape == Qt::ArrowCursor) return 0;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(shape);
    return 1;
}

void KxScaleBarDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxscalebardialog;
    // Values are taken from texts only; picking any other kind of element leaves the dialog
    // unchanged.
    if (source.m_nSrcKind != kDrawText) return;
    if (key == kTextHeightKey) m_strText = QString::asprintf("%.3f", source.m_dSrcTextHeight);
    KxLabelStyle::TakeFontAsGiven(key, source, m_nFont, m_dSlant, m_dWidthFactor);
    if (key == kTransparentKey) m_bTransparent = source.m_bSrcTransparent ? 1 : 0;
    // The new values must reach the controls before Rebuild, because ReadFields takes text size
    // and transparency from there. With the flag off, the two writes lead to a single rebuild.
    const bool ready = m_bReady;
    m_bReady = false;
    SetDlgItemText(kTextField, m_strText);
    CheckDlgButton(kTransparentCheck, m_bTransparent);
    m_bReady = ready;
    Rebuild();
}

// ---- Preview and commit ---------------------------------------------------------------------------------------

void KxScaleBarDialog::DrawDragGuides(kxw::DC* dc, const double view[5], std::uint32_t colour) const
{
    double x = 0.0;
    double y = 0.0;
    if (!ReadInsertion(&x, &y)) return;
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    const auto line = [&](double x1, double y1, double x2, double y2) {
        dc->MoveTo(GetDrawPoint(x1, y1, view));
        dc->LineTo(GetDrawPoint(x2, y2, view));
    };
    const double along = m_params.vertical ? m_dDragY - y : m_dDragX - x;
    // The frame appears once the mouse is more than half a segment away along the bar, in either
    // direction, so a click with hardly any movement shows none.
    if (m_bDragging && std::fabs(along) > KxScaleBar::SegmentLength(m_params) / 2.0) {
        line(x, y, m_dDragX, y);
        line(m_dDragX, y, m_dDragX, m_dDragY);
        line(m_dDragX, m_dDragY, x, m_dDragY);
        line(x, m_dDragY, x, y);
    }
    // Back from mm to the cm of the plan: a width of 52.5 mm is 5.25.
    const double width = m_params.widthMm * 0.1;
    const double height = m_params.heightMm * 0.1;
    // While the width is stretched, a line at the mouse's x spans the bar's height; for the
    // height, a line at its y spans the width.
    if (m_nDragMode == kWidthPick + 1) line(m_dDragX, y, m_dDragX, y + height);
    if (m_nDragMode == kHeightPick + 1) line(x, m_dDragY, x + width, m_dDragY);
    // The preview elements are drawn with the same dc afterwards and must not inherit the dotted
    // pen.
    dc->SelectPen(previous);
}

void KxScaleBarDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    // Guides come first, then the bar, then the anchor point, so the later ones lie on top.
    // Without a dc only the base class handles the call.
    if (dc) {
        DrawDragGuides(dc, view, colour);
        for (tagDRAWDESC* e : m_preview)
            DrawElement(e, dc, view, origin, colour, clip);
        double x = 0.0;
        double y = 0.0;
        if (ReadInsertion(&x, &y)) DrawAnchorPoint(dc, x, y, view, colour);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxScaleBarDialog::OnOK()
{
    // Any step that fails returns before EndTask, leaving the dialog open with its entries and the
    // settings unsaved. UpdateData is what brings the transparency into the member that is saved.
    if (!UpdateData(true)) return;
    // Builds the bar once more, this time with attributes, since the elements of the preview lack
    // them.
    if (!BuildBar(true) || !CheckLayerIsOn()) return;
    if (!KxDimensionWriter::Append(*m_pSheet, m_preview, KxFeedback::Default())) return;
    EndTask();
    // m_nLabel and m_nUnit are the members tied to the LABEL and UNIT settings, while the dialog
    // works on m_params; without this copy SaveINI would store the values from the start of the
    // task.
    m_nLabel = m_params.labelUnit;
    m_nUnit = m_params.segmentItem;
    SaveINI(1);
    KxDrawDialog::OnOK();
}
