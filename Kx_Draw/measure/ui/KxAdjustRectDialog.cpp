// KxAdjustRectDialog: template, strings, point fields, clicks, solutions, preview and commit of the task that adds
// the rectangle through three points.

#include "measure/ui/KxAdjustRectDialog.h"

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "objects/KxLineType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPolygon>
#include <cmath>

namespace kxadjustrectdialog
{
const QString kSection = QStringLiteral("AdjRectDialog");
// kPromptText is the only entry of the solution list while a point is missing. kSolutionTexts
// holds the labels of all solutions in one string, separated by bars.
constexpr unsigned kPromptText = 12280;
constexpr unsigned kSolutionTexts = 12281;
/// The property take-over shows the properties of polylines.
constexpr int kImportLines = 1;
// Keys under which the property take-over hands a line type and a line factor to
// TakeImportedValue.
constexpr int kLineTypeKey = 15;
constexpr int kFactorKey = 17;
// An imported factor that differs from the field by no more than this leaves the typed text as it
// is.
constexpr double kSameFactor = 1e-5;
// Decimals of point and residual fields alike, so that a residual is shown as finely as the
// coordinates it comes from.
constexpr int kPlanDecimals = 5;
constexpr int kWorldDecimals = 4;
/// Residual lines shorter than this (pixels) get no arrowhead.
constexpr double kArrowLeast = 20.0;
// Length and half width of the arrowhead in pixels. The length stays below kArrowLeast, so at
// least 5 pixels of the dotted line remain visible behind the head.
constexpr double kArrowLength = 15.0;
constexpr double kArrowHalfWidth = 4.5;
// Height of the point numbers in typographic points (24); DrawPoints converts it to pixels with
// the screen resolution.
constexpr int kNumberPoints = 3 * 8;
// Row i holds the x and y field of point i + 1. The control ids are not evenly spaced (12261,
// 12262, then 12281), so code that goes from a point to its fields has to use this table instead
// of calculating ids.
constexpr unsigned kPointFields[3][2] = {{KxAdjustRectDialog::kPoint1X, KxAdjustRectDialog::kPoint1Y},
                                         {KxAdjustRectDialog::kPoint2X, KxAdjustRectDialog::kPoint2Y},
                                         {KxAdjustRectDialog::kPoint3X, KxAdjustRectDialog::kPoint3Y}};
// Rows and columns as in kPointFields: row i shows the residual of the point typed in row i there.
constexpr unsigned kResidualFields[3][2] = {{KxAdjustRectDialog::kResidual1X, KxAdjustRectDialog::kResidual1Y},
                                            {KxAdjustRectDialog::kResidual2X, KxAdjustRectDialog::kResidual2Y},
                                            {KxAdjustRectDialog::kResidual3X, KxAdjustRectDialog::kResidual3Y}};

// One built-in text in UTF-8. The same table feeds the resource registration and the fallback in
// Text.
struct RectString
{
    unsigned id;
    const char* text;
};
// The position of a label in the solution box is the number passed to KxAdjustRect::Compute and
// stored as SOLNO, so the order of the seven alternatives carries meaning and must not be changed
// for looks.
const RectString kStrings[] = {
    {kPromptText, "Bitte geben Sie 3 Punkte ein"},
    {kSolutionTexts, "Lange Seite, kurze Seite durch Punkt %d|Lange Seite, kurze Seite gemittelt|Lange Seite, kurze "
                     "Seite durch Punkt %d|Kurze Seite, lange Seite durch Punkt %d|Kurze Seite, lange Seite "
                     "gemittelt|Kurze Seite, lange Seite durch Punkt %d|Ausgleichendes Rechteck"},
};

// Looks in the string table first and falls back to kStrings when the table does not have the id.
// An id unknown to both gives an empty string.
QString Text(unsigned id)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    for (const RectString& s : kStrings)
        if (s.id == id) return QString::fromUtf8(s.text);
    return QString();
}

// A rectangle needs all three points; one incomplete point is enough to show the prompt instead of
// the solutions.
bool AllSet(const std::array<KxPoint, 3>& points)
{
    return points[0].Valid() && points[1].Valid() && points[2].Valid();
}

/// The value with the decimals, a rounded zero without its minus sign.
QString Fixed(double value, int decimals)
{
    // The limit is half a unit of the last decimal: with 4 decimals it is 0.00005, so -0.00003
    // becomes 0 before formatting and cannot appear as a negative zero.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
    return FormatDouble(value, decimals);
}
} // namespace kxadjustrectdialog

KXW_REGISTER_RESOURCES(KxAdjustRectDialog)
{
    using namespace kxw::tpl;
    using D = KxAdjustRectDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Registers the built-in texts under this module, the same ones that Text falls back to.
    for (const kxadjustrectdialog::RectString& s : kxadjustrectdialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    // The six residual fields are output only; ShowResiduals fills them.
    const kxw::Opt readOnly{kxw::ws::EsReadOnly, 0};
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Rechteck durch 3 Punkte")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(230, 230)
                            .label(12264, u"Punkt &1 (Rechts / Hoch)")
                            .edit(D::kPoint1X)
                            .edit(D::kPoint1Y)
                            .label(12265, u"Punkt &2 (Rechts / Hoch)")
                            .edit(D::kPoint2X)
                            .edit(D::kPoint2Y)
                            .label(12266, u"Punkt &3 (Rechts / Hoch)")
                            .edit(D::kPoint3X)
                            .edit(D::kPoint3Y)
                            .check(D::kPlanCheck, u"&Plan-Koordinaten (in cm)")
                            .label(12267, u"&Lösung")
                            .dropList(D::kSolutionBox)
                            .label(12268, u"Restfehler Punkt 1")
                            .edit(D::kResidual1X, QString(), readOnly)
                            .edit(D::kResidual1Y, QString(), readOnly)
                            .label(12269, u"Restfehler Punkt 2")
                            .edit(D::kResidual2X, QString(), readOnly)
                            .edit(D::kResidual2Y, QString(), readOnly)
                            .label(12270, u"Restfehler Punkt 3")
                            .edit(D::kResidual3X, QString(), readOnly)
                            .edit(D::kResidual3Y, QString(), readOnly)
                            .label(12015, u"&Layer")
                            .dropList(KxDrawDialog::kLayerBox)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .button(KxDrawDialog::kStyleButton, u"&Stift...")
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .label(12293, u"&Faktor")
                            .edit(D::kFactorField)
                            .defButton(IDOK, u"OK")
                            .button(IDCANCEL, u"Abbrechen"));
}

// The six point fields share one change handler and one focus handler. The handlers are not told
// which field sent the message: the change handler leads to a fresh reading of all fields, the
// focus handler asks each field whether it has the focus.
KXW_MAP(KxAdjustRectDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxAdjustRectDialog::kPoint1X, &KxAdjustRectDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxAdjustRectDialog::kPoint1Y, &KxAdjustRectDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxAdjustRectDialog::kPoint2X, &KxAdjustRectDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxAdjustRectDialog::kPoint2Y, &KxAdjustRectDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxAdjustRectDialog::kPoint3X, &KxAdjustRectDialog::OnPointChanged)
    .onControl(kxm::EN_CHANGE, KxAdjustRectDialog::kPoint3Y, &KxAdjustRectDialog::OnPointChanged)
    .onControl(kxm::EN_SETFOCUS, KxAdjustRectDialog::kPoint1X, &KxAdjustRectDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxAdjustRectDialog::kPoint1Y, &KxAdjustRectDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxAdjustRectDialog::kPoint2X, &KxAdjustRectDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxAdjustRectDialog::kPoint2Y, &KxAdjustRectDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxAdjustRectDialog::kPoint3X, &KxAdjustRectDialog::OnPointFocus)
    .onControl(kxm::EN_SETFOCUS, KxAdjustRectDialog::kPoint3Y, &KxAdjustRectDialog::OnPointFocus)
    .onControl(kxm::CBN_SELCHANGE, KxAdjustRectDialog::kSolutionBox, &KxAdjustRectDialog::Update)
    .onControl(kxm::EN_CHANGE, KxAdjustRectDialog::kFactorField, &KxAdjustRectDialog::OnFactorChanged)
    .onControl(kxm::BN_CLICKED, KxAdjustRectDialog::kPlanCheck, &KxAdjustRectDialog::OnPlanCoordinates)
    .onCommand(KxDrawDialog::kStyleButton, &KxAdjustRectDialog::OnStyleButton)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxAdjustRectDialog::OnLayerChanged);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxAdjustRectDialog> KxAdjustRectDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                              KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxAdjustRectDialog>(view, sheet, x, y, &feedback);
    // The constructor creates the window itself and cannot return a failure, so a missing window
    // handle is the sign of it; the unfinished task is then destroyed here. On success the caller
    // owns the task.
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

KxAdjustRectDialog::KxAdjustRectDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, view), m_pFeedback(feedback)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    SetStartPoint(x, y);
    m_nWanted = kDrawSymbol;
    m_nImportKind = kxadjustrectdialog::kImportLines;
    KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strFactor);
    KxDialog::LoadINI(QStringLiteral("SOLNO"), &m_nSolution);
    LoadINI(1, kxadjustrectdialog::kSection);
    // The stored number comes from the settings and may lie outside the list; anything but 0 to
    // kSolutionCount - 1 falls back to the first solution. FillSolutions relies on this when it
    // selects the entry.
    if (m_nSolution < 0 || m_nSolution >= KxAdjustRect::kSolutionCount) m_nSolution = 0;
    // Must stay last: OnInitDialog runs during the creation and already uses the sheet, the factor
    // and the solution number set above.
    Create(kTemplateId, view);
}

KxAdjustRectDialog::~KxAdjustRectDialog()
{
    // Frees a rectangle that was not committed. After a successful OK the pointer is null, since
    // the sheet has the element by then.
    FreeRectangle();
}

KxFeedback& KxAdjustRectDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxAdjustRectDialog::OnInitDialog()
{
    if (!KxDrawDialog::OnInitDialog()) return false;
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    // m_bReady is still false here, so change messages caused by filling the fields do not start a
    // calculation on a half-built dialog.
    UpdateData(false);
    UpdateFactorField();
    InitDraw(0);
    GotoCtrl(kPoint1X);
    // The first click is to fill point 1, whether or not setting the focus has already reported
    // this through OnPointFocus.
    m_nFocusState = 1;
    m_bReady = true;
    // The first real update, possible only now that m_bReady is set: it puts the prompt into the
    // solution list and disables OK.
    Update();
    // False tells the dialog framework that the focus has been set here, so that it does not move
    // it to the first control.
    return false;
}

void KxAdjustRectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // Writing the factor field raises a change message, which would come back into
    // OnFactorChanged. The old value is restored instead of setting true, because the exchange
    // also runs during the start, when the dialog must stay not ready.
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Check(dx, int(kPlanCheck), m_bPlanCor);
    kxw::DDX_Text(dx, kFactorField, m_strFactor);
    m_bReady = ready;
}

// ---- Points -----------------------------------------------------------------------------------------------------

std::array<KxPoint, 3> KxAdjustRectDialog::ReadPoints() const
{
    using kxadjustrectdialog::kPointFields;
    std::array<KxPoint, 3> points;
    for (std::size_t i = 0; i < 3; ++i)
        points[i] = PointOfCtrl(kPointFields[i][0], kPointFields[i][1]);
    return points;
}

void KxAdjustRectDialog::WritePoint(int index, const KxPoint& plan)
{
    using namespace kxadjustrectdialog;
    // The argument is always in plan coordinates; the field shows world coordinates unless the
    // plan box is checked. Without a sheet no conversion is possible and the plan values are
    // shown.
    const KxPoint shown = m_bPlanCor || !m_pSheet ? plan : m_pSheet->PlanToUtm(plan.x, plan.y);
    const int decimals = m_bPlanCor ? kPlanDecimals : kWorldDecimals;
    const bool ready = m_bReady;
    // Held off while both fields are written: otherwise the change of x would trigger a
    // calculation with the new x and the old y. The caller runs Update once afterwards.
    m_bReady = false;
    SetDlgItemText(int(kPointFields[index][0]), QString::number(shown.x, 'f', decimals));
    SetDlgItemText(int(kPointFields[index][1]), QString::number(shown.y, 'f', decimals));
    m_bReady = ready;
}

void KxAdjustRectDialog::OnPointChanged()
{
    Update();
}

void KxAdjustRectDialog::OnPointFocus()
{
    using kxadjustrectdialog::kPointFields;
    OnFocus();
    // Either field of a pair selects its point, so the focus in kPoint2Y gives state 2. If none of
    // the six has the focus, the state stays as it was.
    for (int i = 0; i < 3; ++i)
        if (HasFocus(kPointFields[i][0]) || HasFocus(kPointFields[i][1])) m_nFocusState = i + 1;
}

void KxAdjustRectDialog::OnPlanCoordinates()
{
    // Read before m_bPlanCor changes, because the fields still hold numbers in the old coordinate
    // system. Read afterwards, they would be taken for the new one and the points would jump.
    const std::array<KxPoint, 3> points = ReadPoints();
    m_bPlanCor = IsDlgButtonChecked(kPlanCheck) ? 1 : 0;
    if (KxDrawData* data = GetData()) data->SetPlanCoor(m_bPlanCor);
    // Only complete points are converted and written back; a pair that is empty or half typed
    // keeps its text.
    for (int i = 0; i < 3; ++i)
        if (points[std::size_t(i)].Valid()) WritePoint(i, points[std::size_t(i)]);
    Update();
}

void KxAdjustRectDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                     tagDRAWDESC* element)
{
    using kxadjustrectdialog::kPointFields;
    // While the property take-over is open, clicks belong to it and must not overwrite a point.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    // State 0 means that no point is waiting for a click, as after the third one; clicks are then
    // ignored until a point field gets the focus again.
    if (flags != 1 || m_nFocusState < 1 || m_nFocusState > 3) return;
    const int index = m_nFocusState - 1;
    WritePoint(index, KxPoint(x, y));
    // With state 1 the click fills row 0, the focus goes to kPoint2X and the state becomes 2. The
    // state is set explicitly so that the next click does not depend on the focus message.
    if (index < 2) {
        GotoCtrl(kPointFields[index + 1][0]);
        m_nFocusState = index + 2;
    } else {
        GotoCtrl(kSolutionBox);
        m_nFocusState = 0;
    }
    Update();
}

// ---- Solutions and rectangle --------------------------------------------------------------------------------------

void KxAdjustRectDialog::Update()
{
    // Ignores change messages that the dialog causes itself while it writes its fields or is being
    // set up.
    if (!m_bReady) return;
    // The fields are read once and the same points go to all steps. The order matters: the list
    // must be filled before BuildRectangle reads its selection, the residuals need the new fit,
    // and OK depends on the new rectangle.
    const std::array<KxPoint, 3> points = ReadPoints();
    FillSolutions(points);
    BuildRectangle(points);
    ShowResiduals(points);
    EnableOK();
    NotifyChanged(0, nullptr);
}

void KxAdjustRectDialog::FillSolutions(const std::array<KxPoint, 3>& points)
{
    using namespace kxadjustrectdialog;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSolutionBox);
    if (!box) return;
    // Saves the selection before the list is emptied. A list of one entry is the prompt, whose
    // index 0 is no choice: a remembered solution 4 survives the time in which a point is
    // incomplete.
    if (box->GetCount() > 1 && box->GetCurSel() >= 0) m_nSolution = box->GetCurSel();
    box->ResetContent();
    if (!AllSet(points)) {
        box->AddString(Text(kPromptText));
        box->SetCurSel(0);
        return;
    }
    // The labels are made anew on each update because they depend on the points.
    for (const QString& label : KxAdjustRect::SolutionLabels(Text(kSolutionTexts), points))
        box->AddString(label);
    box->SetCurSel(m_nSolution);
}

void KxAdjustRectDialog::FreeRectangle()
{
    KxDrawBase::FreeElement(m_pRect);
    // Cleared so that a later call, such as the one from the destructor, does not free the same
    // element again.
    m_pRect = nullptr;
}

void KxAdjustRectDialog::BuildRectangle(const std::array<KxPoint, 3>& points)
{
    // m_result and m_pRect are either both set or both empty when this method returns. Draw relies
    // on it when it reads the residuals of the result after testing only the rectangle.
    m_result.reset();
    FreeRectangle();
    if (!kxadjustrectdialog::AllSet(points)) return;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kSolutionBox);
    // The list decides once it holds real solutions; with only the prompt in it, or without the
    // box, the remembered number is used.
    const int solution = box && box->GetCount() > 1 ? box->GetCurSel() : m_nSolution;
    m_result = KxAdjustRect::Compute(solution, points, Feedback());
    if (!m_result) return;
    m_pRect = KxAdjustRect::CreateElement(*m_result);
    if (!m_pRect) {
        // A fit without an element is dropped, which keeps the pair consistent and leaves OK
        // disabled.
        m_result.reset();
        return;
    }
    SetAttributesTo(m_pRect, nullptr);
    KxDrawBase::SetLineFactor(m_pRect, GetDouble(m_strFactor));
}

QString KxAdjustRectDialog::ResidualText(double value) const
{
    using namespace kxadjustrectdialog;
    return Fixed(value, m_bPlanCor ? kPlanDecimals : kWorldDecimals);
}

void KxAdjustRectDialog::ShowResiduals(const std::array<KxPoint, 3>& points)
{
    using kxadjustrectdialog::kResidualFields;
    if (!m_result) return;
    for (std::size_t i = 0; i < 3; ++i) {
        const KxPoint& point = points[i];
        KxPoint residual = KxAdjustRect::Residual(*m_result, point);
        // In world coordinates point and corner are converted separately and then subtracted.
        // Converting the plan difference itself would treat it as a position on the sheet. A point
        // at 5000.2500 and its corner at 5000.2400 give 0.0100.
        if (!m_bPlanCor && m_pSheet) {
            const KxPoint& corner = m_result->corners[std::size_t(KxAdjustRect::NearestCorner(*m_result, point))];
            const KxPoint worldPoint = m_pSheet->PlanToUtm(point.x, point.y);
            const KxPoint worldCorner = m_pSheet->PlanToUtm(corner.x, corner.y);
            residual = KxPoint(worldPoint.x - worldCorner.x, worldPoint.y - worldCorner.y);
        }
        SetDlgItemText(int(kResidualFields[i][0]), ResidualText(residual.x));
        SetDlgItemText(int(kResidualFields[i][1]), ResidualText(residual.y));
    }
}

void KxAdjustRectDialog::EnableOK()
{
    // The rectangle is the only condition, so this has to run after BuildRectangle.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_pRect ? 1 : 0);
}

// ---- Line type and factor -----------------------------------------------------------------------------------------

void KxAdjustRectDialog::OnFactorChanged()
{
    if (!m_bReady) return;
    // Kept even without a rectangle; the next BuildRectangle applies it.
    m_strFactor = GetDlgItemText(kFactorField);
    if (!m_pRect) return;
    // The factor does not enter the fit, so the existing element is changed and redrawn without
    // calculating the rectangle again.
    KxDrawBase::SetLineFactor(m_pRect, GetDouble(m_strFactor));
    NotifyChanged(0, nullptr);
}

void KxAdjustRectDialog::OnStyleButton()
{
    OnStyle();
    // The style dialog may have changed the line type, on which the state of the factor field
    // depends.
    UpdateFactorField();
}

void KxAdjustRectDialog::UpdateFactorField()
{
    // The factor can be edited only with a line type whose name is not "1"; without a line type
    // the field is disabled too.
    const bool dashed = m_pLineType && m_pLineType->GetName() != QStringLiteral("1");
    if (kxw::Wnd* field = GetDlgItem(kFactorField)) field->EnableWindow(dashed ? 1 : 0);
}

void KxAdjustRectDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxadjustrectdialog;
    if (key == kLineTypeKey && source.m_pSrcLineType) {
        m_pLineType = source.m_pSrcLineType;
        UpdateFactorField();
    }
    // Compared as numbers, not as text: a source factor of 1.0 leaves a typed "1.00" untouched,
    // while 1.25 replaces it with "1.250".
    if (key == kFactorKey && std::fabs(source.m_dSrcLineFactor - GetDouble(m_strFactor)) > kSameFactor) {
        m_strFactor = QString::asprintf("%.3f", source.m_dSrcLineFactor);
        // The change message is held off because the Update below covers the new factor as well.
        const bool ready = m_bReady;
        m_bReady = false;
        SetDlgItemText(kFactorField, m_strFactor);
        m_bReady = ready;
    }
    // Rebuilds the rectangle so that it takes over the new line type or factor; other keys are
    // left to whoever handles them.
    if (key == kLineTypeKey || key == kFactorKey) Update();
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxAdjustRectDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                              const QRegion* clip)
{
    if (dc && m_pRect) {
        // Attributes are set again on each drawing, so that the preview follows pen and layer
        // changes made since the rectangle was built.
        SetAttributesTo(m_pRect, nullptr);
        DrawElement(m_pRect, dc, view, origin, colour, clip);
        for (const KxLine& residual : m_result->residuals)
            if (residual.Valid()) DrawResidual(dc, view, origin, residual, colour);
    }
    // Outside the test for a rectangle, so that the first and second point are already visible
    // while the third is missing.
    if (dc) DrawPoints(dc, view, origin, colour);
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxAdjustRectDialog::DrawResidual(kxw::DC* dc, const double view[5], const QPoint& origin, const KxLine& line,
                                      std::uint32_t colour)
{
    using namespace kxadjustrectdialog;
    const QPoint from = GetDrawPoint(line.Start(), view) - origin;
    const QPoint to = GetDrawPoint(line.End(), view) - origin;
    const QPen old = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    dc->MoveTo(from);
    dc->LineTo(to);
    dc->SelectPen(old);
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    // This also keeps a line of length zero from reaching the divisions below.
    if (length < kArrowLeast) return;
    const double ux = dx / length;
    const double uy = dy / length;
    // Centre of the arrowhead's base, set back from the tip along the line. For a line from (0, 0)
    // to (100, 0) it is (85, 0); the two other corners lie 4.5 to either side at right angles and
    // round to (85, 5) and (85, -5).
    const double bx = to.x() - ux * kArrowLength;
    const double by = to.y() - uy * kArrowLength;
    QPolygon head;
    head << to << QPoint(int(std::lround(bx - uy * kArrowHalfWidth)), int(std::lround(by + ux * kArrowHalfWidth)))
         << QPoint(int(std::lround(bx + uy * kArrowHalfWidth)), int(std::lround(by - ux * kArrowHalfWidth)));
    SetDcColor(dc, colour);
    dc->Polygon(head);
    RestoreDcColor(dc);
}

void KxAdjustRectDialog::DrawPoints(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour)
{
    using namespace kxadjustrectdialog;
    const std::array<KxPoint, 3> points = ReadPoints();
    QFont font(QStringLiteral("Arial"));
    // Multiplied before the integer division so that no fraction is lost early: 24 * 96 / 72 gives
    // 32 pixels at 96 dpi. The lower bound keeps the pixel size valid for Qt.
    font.setPixelSize(std::max(1, kNumberPoints * kxw::ScreenInfo::Current().LogicalDpiY() / 72));
    font.setWeight(QFont::Medium);
    const QFont oldFont = dc->SelectFont(font);
    // With the bottom edge of the text at the point, the number stands above it instead of
    // covering it.
    const unsigned oldAlign = dc->SetTextAlign(kxw::TA_BOTTOM);
    const int oldMode = dc->SetBkMode(kxw::TRANSPARENT);
    const QColor oldText = dc->SetTextColor(kxw::ColorFromRef(colour));
    SetDcColor(dc, colour);
    for (std::size_t i = 0; i < 3; ++i) {
        // Points still incomplete are left out; the others keep their own number.
        if (!points[i].Valid()) continue;
        const QPoint at = GetDrawPoint(points[i], view) - origin;
        dc->Ellipse(QRect(QPoint(at.x() - 2, at.y() - 2), QPoint(at.x() + 3, at.y() + 3)));
        dc->ExtTextOut(at.x(), at.y(), 0, QRect(), QString::number(i + 1));
    }
    // Puts back the colour, text settings and font changed above, since the same device context is
    // used for further drawing after this.
    RestoreDcColor(dc);
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
    dc->SetTextAlign(oldAlign);
    dc->SelectFont(oldFont);
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxAdjustRectDialog::OnOK()
{
    if (!m_pSheet || !UpdateData(true)) return;
    const std::array<KxPoint, 3> points = ReadPoints();
    // Built again from the fields as they are now, so that the committed rectangle matches the
    // numbers shown. If it fails or the layer check refuses, the dialog stays open and still owns
    // the rectangle.
    BuildRectangle(points);
    ShowResiduals(points);
    if (!m_pRect || !CheckLayerIsOn()) return;
    SetAttributesTo(m_pRect, nullptr);
    // Returns the previous lock state, which is put back after the edit; the edit must stay
    // between the two calls.
    const int lock = m_pSheet->LockEdit(0);
    m_pSheet->ClearSelection();
    // Inserts the rectangle behind the last element and replaces nothing, hence the null in
    // between.
    m_pSheet->EditReplace(m_pSheet->GetLastElement(), nullptr, m_pRect, 1);
    m_pSheet->LockEdit(lock);
    // The element now belongs to the sheet. Without this the destructor, or an update on the way
    // out, would free an element that the drawing uses.
    m_pRect = nullptr;
    m_result.reset();
    EndTask();
    // The current choice is fetched before the settings are saved, so that the next task starts
    // with it; the prompt's index is again not taken for a choice.
    if (const auto* box = GetDlgItemAs<kxw::ComboBox>(kSolutionBox); box && box->GetCount() > 1)
        m_nSolution = box->GetCurSel();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
