/*
 * Builds the legend dialog, runs it modally and turns the ticked kinds into page sheets. The row
 * number in the check list, the column in the visibility table and the kind number of KxPlanLegend
 * are one and the same value, which ties the parts together. Highlighting a row leads to
 * ShowOptions, which shows that row's fields, while the ticks decide what OK draws. Typed numbers
 * stay text in the members and are converted in OnOK and DrawTicked. The list has to exist before
 * ShowOptions runs, because the highlighted row is read from it.
 */
#include "plangen/ui/KxLegendDialog.h"

#include "api/KxDtm.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "data/KxOverFrameLink.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxDocPlanPages.h"
#include "plangen/KxPlanLegend.h"
#include "plangen/ui/KxShadingPage.h"
#include "plangen/ui/KxStepsPage.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QColor>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>

namespace kxlegenddialog
{
const QString kSection = QStringLiteral("PlanLegendDialog");
/// The module of the dialog's messages.
const QString kModule = QStringLiteral("FrameDlg");
// The position of a text is its kind number: the row index is used directly as the kind, so a text
// moved here would show and draw another kind's legend. The bar separates the rows and must not
// occur inside a text.
const QString kKinds = QStringLiteral("Punktliste mit Lagekoordinaten|Punktliste mit Koordinaten in Lage und Höhe|"
                                      "Symbole, Linienarten und Flächenmuster|Farben der Höhenstufen|"
                                      "Farben der Neigungsschatten");
const QString kTooSmall = QStringLiteral("Die Texthöhe ist zu klein für die Erstellung einer Legende.");
/// The smallest text height (cm) a legend is made with.
constexpr double kSmallestText = 0.01;
/// Slope shading by the user's classes: the classes fix the legend's steps.
constexpr int kShadingByClasses = 1;

/// Which controls each kind shows: the control, then 1 (shown) or 0 (hidden) for the kinds 0 to 4.
struct Visibility
{
    int id;
    // The length follows kKinds while the masks below are written with five entries, so another
    // number of kinds does not compile until the masks are adapted.
    std::array<int, KxPlanLegend::kKinds> kinds;
};
// The positions stand for point list, point list with heights, object types, height steps and
// slope classes. kHeights, for example, has its single 1 at position 1, so the height decimals
// appear only for the list with heights.
constexpr std::array<int, 5> kPoints = {1, 1, 0, 0, 0};
constexpr std::array<int, 5> kHeights = {0, 1, 0, 0, 0};
constexpr std::array<int, 5> kTypes = {0, 0, 1, 0, 0};
constexpr std::array<int, 5> kRows = {0, 0, 1, 1, 1};
constexpr std::array<int, 5> kSteps = {0, 0, 0, 1, 0};
constexpr std::array<int, 5> kSlopes = {0, 0, 0, 0, 1};
constexpr std::array<int, 5> kAll = {1, 1, 1, 1, 1};
// Controls of different kinds share places in the template: the selection check box, the first
// symbol radio button and both info texts all start at 145, 7. A control missing here keeps its
// template visibility and could cover another kind's fields. The layer button is not listed and
// therefore stays shown for every kind.
constexpr Visibility kVisibility[] = {
    {12561, kPoints},  {12562, kPoints}, {12563, kPoints}, {12564, kPoints}, {12565, kHeights}, {12566, kHeights},
    {12567, kHeights}, {12568, kTypes},  {12569, kTypes},  {12570, kTypes},  {12572, kTypes},   {12573, kRows},
    {12574, kRows},    {12575, kSteps},  {12576, kSteps},  {12577, kSteps},  {12578, kSteps},   {12580, kSteps},
    {12581, kSteps},   {12582, kSteps},  {12579, kSlopes}, {12583, kSlopes}, {12584, kSlopes},  {12585, kSlopes},
    {12586, kSlopes},  {12587, kSlopes}, {12509, kAll},    {12571, kAll},
};
static_assert(std::size(kVisibility) == 28, "the table of the option controls has 28 rows");

// Cuts off decimals instead of rounding, so 2.9 becomes 2. The result is not limited here; the
// callers clamp it.
int Number(const QString& text)
{
    return int(GetDouble(text));
}
} // namespace kxlegenddialog

KXW_REGISTER_RESOURCES(KxLegendDialog)
{
    using namespace kxw::tpl;
    using D = KxLegendDialog;
    kxw::Dlg d(D::kTemplateId, u"Legende");
    d.font(u"Microsoft Sans Serif", 8).size(300, 210);
    // Only holds the place: OnInitDialog creates the real list control under the same id.
    d.placeholder(D::kList, Kind::ListView).at(7, 7, 130, 170);
    // The options of the point lists.
    d.check(D::kSelectedOnly, u"Nur selektierte Punkte ausgegeben", TabStop).at(145, 7, 150, 10);
    d.label(12562, u"Nachkommastellen Lage").at(145, 23, 95, 8);
    d.edit(D::kEastDecimals, QString(), TabStop).at(245, 21, 30, 12).spin(D::kEastDecimalsSpin).at(275, 21, 10, 12);
    d.label(12565, u"Nachkommastellen Höhe").at(145, 39, 95, 8);
    d.edit(D::kHeightDecimals, QString(), TabStop).at(245, 37, 30, 12).spin(D::kHeightDecimalsSpin).at(275, 37, 10, 12);
    // The options of the object types.
    d.radio(D::kSymbolAsDefined, u"&Symbolgröße wie definiert", Group | TabStop).at(145, 7, 150, 10);
    d.radio(D::kSymbolFixed, u"&Fest einstellen mit (mm)").at(145, 21, 95, 10);
    d.edit(D::kSymbolSize, QString(), TabStop).at(245, 20, 40, 12);
    d.check(D::kOnObjectLayer, u"&Layer von Objektart", TabStop).at(145, 37, 150, 10);
    // The row spacing of the object types and the terrain legends.
    d.label(12573, u"&Zeilenabstand (vertikal, mm)").at(145, 55, 95, 8);
    d.edit(D::kRowSpacing, QString(), TabStop).at(245, 53, 40, 12);
    // The height steps.
    d.label(D::kStepsText, u"").at(145, 7, 150, 40);
    d.label(12576, u"Anzahl Stufen pro Zeile").at(145, 71, 95, 8);
    d.edit(D::kStepsPerRow, QString(), TabStop).at(245, 69, 30, 12).spin(D::kStepsPerRowSpin).at(275, 69, 10, 12);
    d.label(12580, u"Nachkommastellen").at(145, 87, 95, 8);
    d.edit(D::kStepDecimals, QString(), TabStop).at(245, 85, 30, 12).spin(D::kStepDecimalsSpin).at(275, 85, 10, 12);
    // The slope classes.
    d.label(D::kSlopeText, u"").at(145, 7, 150, 40);
    d.label(12586, u"Abstufung der Neigungswinkel").at(145, 71, 95, 8);
    d.edit(D::kAngleStep, QString(), TabStop).at(245, 69, 40, 12);
    d.label(12583, u"Nachkommastellen").at(145, 87, 95, 8);
    d.edit(D::kSlopeDecimals, QString(), TabStop).at(245, 85, 30, 12).spin(D::kSlopeDecimalsSpin).at(275, 85, 10, 12);
    // Every legend.
    d.label(12509, u"Schriftgröße (mm)").at(145, 123, 95, 8);
    d.edit(D::kTextSize, QString(), TabStop).at(245, 121, 40, 12);
    d.button(D::kLayerButton, u"&Layer...", TabStop).at(145, 139, 60, 14);
    // The dialog paints the layer preview into the hidden frame's rectangle.
    d.picture(D::kLayerPreview, kxw::ws::SsBlackFrame, Hidden).at(210, 139, 85, 14);
    d.defButton(IDOK, u"OK", Group).at(170, 189, 60, 14).button(IDCANCEL, u"Abbrechen").at(235, 189, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The project view's "Legende..." runs the dialog modally; no task dialog stays behind.
    KxProjectDialogFamily::Register(QStringLiteral("KxLegendDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Without a project the command does nothing.
        if (call.project) KxLegendDialog::DrawLegend(*call.project, static_cast<kxw::Wnd*>(call.view));
        return nullptr;
    });
}

KXW_MAP(KxLegendDialog, KxDialog)
    .on(kxm::ListClick, &KxLegendDialog::OnListClick)
    .on(kxm::ListCheck, &KxLegendDialog::OnListCheck)
    .onControl(kxm::BN_CLICKED, KxLegendDialog::kSymbolAsDefined, &KxLegendDialog::OnSymbolMode)
    .onControl(kxm::BN_CLICKED, KxLegendDialog::kSymbolFixed, &KxLegendDialog::OnSymbolMode)
    .onControl(kxm::BN_CLICKED, KxLegendDialog::kLayerButton, &KxLegendDialog::OnLayer);

// Works on references to the project and the document, so both must outlive the dialog. The layers
// may be missing; the background then stays at its white preset and the layer functions do
// nothing. The angle field is set to gon here, before any text is exchanged with it.
KxLegendDialog::KxLegendDialog(KxCoorBase& project, KxDrawDoc& doc, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project), m_doc(doc), m_pLayers(KxCoreServices::Get().GetLayers()),
      m_pAngle(std::make_unique<KxHexEdit>())
{
    m_pAngle->SetMode(KxHexEdit::kGon);
    if (m_pLayers) m_background = m_pLayers->GetBkColor();
}

KxLegendDialog::~KxLegendDialog()
{
    // Empties the list while the dialog object is still complete; the control itself goes
    // afterwards with the members.
    if (m_pList) m_pList->DeleteAllItems();
}

int KxLegendDialog::DrawLegend(KxCoorBase& project, kxw::Wnd* view)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawDoc* doc = app ? app->GetDrawDoc(1) : nullptr;
    // Without a drawing document there is nowhere to put pages, so the caller gets the same result
    // as after Cancel and no task is started.
    if (!doc) return IDCANCEL;
    KxOverFrameLink* frame = KxOverFrameLink::Get();
    // Start and close of the task enclose the modal run. A return added between them would leave
    // the task running.
    if (frame) frame->StartTask(kTaskId);
    KxLegendDialog dialog(project, *doc, view);
    const int result = int(dialog.DoModal());
    if (frame) frame->CloseTask(kTaskId);
    // A document was obtained above, so app cannot be null here.
    if (result == IDOK)
        if (KxDrawFrame* drawFrame = app->GetDrawFrame(0)) drawFrame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    return result;
}

bool KxLegendDialog::OnInitDialog()
{
    using namespace kxlegenddialog;
    // The client size before any change has two uses: it is the preset for the stored size and the
    // lower limit when the size is applied.
    const QRect window = GetClientRect();
    m_width = window.width();
    m_height = window.height();
    // This option is not among the stored settings; it is preset anew from whether the project has
    // selected points.
    m_selectedOnly = m_project.GetSelPointCount() > 0 ? 1 : 0;
    // SaveINI in OnOK names no members, so the pairs of key and address given here serve for
    // saving too. A new setting needs its line before the closing call with the section.
    LoadINI(QStringLiteral("FRACT1"), &m_eastDecimals);
    LoadINI(QStringLiteral("FRACT2"), &m_heightDecimals);
    LoadINI(QStringLiteral("SYMFIX"), &m_symbolFixed);
    LoadINI(QStringLiteral("SYMSIZE"), &m_symbolSize);
    LoadINI(QStringLiteral("LAYOBJ"), &m_onObjectLayer);
    LoadINI(QStringLiteral("LINEGAP"), &m_rowSpacing);
    LoadINI(QStringLiteral("PERLINE"), &m_stepsPerRow);
    LoadINI(QStringLiteral("FRACT3"), &m_stepDecimals);
    LoadINI(QStringLiteral("ANGLE"), &m_angleStep);
    LoadINI(QStringLiteral("FRACT4"), &m_slopeDecimals);
    LoadINI(QStringLiteral("TEXSIZE"), &m_textSize);
    LoadINI(QStringLiteral("LAYER"), &m_layer);
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, kSection);
    // Has to follow the reading of the section, since m_layer holds the stored name only then. If
    // the layer is found, its own name is taken over; otherwise the text stays as it was.
    if (m_pLayers)
        if (KxLayer* layer = m_pLayers->GetLayer(m_layer, 0)) m_layer = layer->GetName();

    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    const int below = AddResizingBand(0);
    for (unsigned id : {unsigned(IDOK), unsigned(IDCANCEL)})
        AddResizingCtrl(below, id, 0);

    KxDialog::OnInitDialog();
    // A stored size can enlarge the window but not shrink it below its initial size: with an
    // initial width of 600, a stored 500 gives 600 and a stored 900 gives 900.
    SetSize(std::max(m_width, window.width()), std::max(m_height, window.height()));

    auto created = std::make_unique<KxListCtrl>();
    // If creation fails, m_pList stays null. SelectedKind then returns -1, ShowOptions hides the
    // option fields and OnOK returns without drawing.
    if (created->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(created);
        m_pList->SetTitle(QStringLiteral("Auswahl"), 1.0);
        m_pList->SetListMode(1, 1);
        const QStringList kinds = kKinds.split(u'|');
        for (int i = 0; i < kinds.size(); ++i)
            m_pList->InsertItem(i, kinds[i], std::uint64_t(i), 0);
        m_pList->SetCurSel(0);
    }
    for (const auto& [spinId, low, high] :
         {std::array<int, 3>{kEastDecimalsSpin, 0, 6}, std::array<int, 3>{kHeightDecimalsSpin, 0, 6},
          std::array<int, 3>{kStepsPerRowSpin, 1, 999}})
        if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(spinId))) spin->SetRange(low, high);
    // The frame of the layer preview is hidden, so the dialog's own widget has to paint it and
    // take its clicks. Both callbacks capture this; the filter is a member, so it does not outlive
    // the dialog.
    m_pPreviewEvents = std::make_unique<KxPaintClickFilter>(
        [this](QWidget* widget) {
            QPainter painter(widget);
            PaintPreview(painter);
        },
        [this](const QPoint& at, bool) { OnPreviewClick(at); });
    GetWidget()->installEventFilter(m_pPreviewEvents.get());
    ShowOptions();
    return true;
}

void KxLegendDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kSelectedOnly, m_selectedOnly);
    // Numbers are exchanged as plain text, so a half-typed value passes here and is judged only
    // when OK evaluates it.
    kxw::DDX_Text(dx, kEastDecimals, m_eastDecimals);
    kxw::DDX_Text(dx, kHeightDecimals, m_heightDecimals);
    // The member receives the position of the pressed button in its group: 0 for the defined
    // symbol size, 1 for the fixed one. The two buttons must stay adjacent and in this order in
    // the template.
    kxw::DDX_Radio(dx, kSymbolAsDefined, m_symbolFixed);
    kxw::DDX_Text(dx, kSymbolSize, m_symbolSize);
    kxw::DDX_Check(dx, kOnObjectLayer, m_onObjectLayer);
    kxw::DDX_Text(dx, kRowSpacing, m_rowSpacing);
    kxw::DDX_Text(dx, kStepsPerRow, m_stepsPerRow);
    kxw::DDX_Text(dx, kStepDecimals, m_stepDecimals);
    kxw::DDX_Text(dx, kSlopeDecimals, m_slopeDecimals);
    // This overload takes the angle control itself, because DrawTicked later asks that control for
    // the angle instead of converting the text.
    DDX_Text(dx, kAngleStep, *m_pAngle, m_angleStep);
    kxw::DDX_Text(dx, kTextSize, m_textSize);
}

// Returns -1 when there is no list; callers must check the range before using the value as an
// index.
int KxLegendDialog::SelectedKind() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

// Called at start and after each click or tick. It first sets the visibility of the table's
// controls, then which of them can be used, and finally refreshes the info text of the two terrain
// kinds.
void KxLegendDialog::ShowOptions()
{
    using namespace kxlegenddialog;
    const int kind = SelectedKind();
    for (const Visibility& row : kVisibility) {
        // With no valid kind every control of the table is hidden, the text size included; the
        // range test also protects the array access.
        const bool shown = kind >= 0 && kind < KxPlanLegend::kKinds && row.kinds[size_t(kind)] == 1;
        // The angle field is reached through its own object rather than by id, here and when it is
        // enabled below.
        kxw::Wnd* control = row.id == kAngleStep ? static_cast<kxw::Wnd*>(m_pAngle.get()) : GetDlgItem(row.id);
        if (!control) continue;
        if (row.id == kAngleStep)
            m_pAngle->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
        else
            control->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    if (kxw::Wnd* only = GetDlgItem(kSelectedOnly)) only->EnableWindow(m_project.GetSelPointCount() > 0);
    OnSymbolMode();
    // The model is only asked for when the project reports a valid one; a null pointer below
    // therefore means that there is no usable terrain model.
    KxDtm* dtm = m_project.IsValidDtm() ? m_project.GetDtm(0) : nullptr;
    if (kind == KxPlanLegend::kHeightSteps) SetDlgItemText(kStepsText, KxStepsPage::FormatInfo(m_project, true));
    if (kind == KxPlanLegend::kSlopeClasses) {
        SetDlgItemText(kSlopeText, KxShadingPage::FormatInfo(m_project, true));
        // Shading by the user's classes fixes the steps; without a model there is nothing to set.
        const bool free = dtm && dtm->GetViewShadingMode() != kShadingByClasses;
        for (int id : {12583, int(kSlopeDecimals), int(kSlopeDecimalsSpin), 12586})
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(free);
        m_pAngle->EnableWindow(free);
    }
}

void KxLegendDialog::OnSymbolMode()
{
    // For the other kinds the symbol controls are hidden, and m_symbolFixed keeps its value. The
    // button state is read directly so that the size field reacts at once, without a full data
    // exchange.
    if (SelectedKind() != KxPlanLegend::kObjectTypes) return;
    m_symbolFixed = IsDlgButtonChecked(kSymbolFixed) ? 1 : 0;
    if (kxw::Wnd* size = GetDlgItem(kSymbolSize)) size->EnableWindow(m_symbolFixed == 1);
}

void KxLegendDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    ShowOptions();
}

void KxLegendDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // Ticking a row also highlights it, so the fields beside the list belong to the kind just
    // ticked. Rows outside the list are ignored.
    if (m_pList && check.row >= 0 && check.row < m_pList->GetItemCount()) m_pList->SetCurSel(check.row);
    ShowOptions();
}

void KxLegendDialog::OnLayer()
{
    if (!m_pLayers) return;
    // The layer name is passed by address and may come back changed; the repaint then shows the
    // new name and colour.
    m_pLayers->UpdateLayer(&m_layer, 1, KxFeedback::Default());
    Invalidate();
}

void KxLegendDialog::PaintPreview(QPainter& painter) const
{
    const QRect box = GetRectOf(kLayerPreview);
    if (box.isEmpty()) return;
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255. Passing the value to
    // QColor directly would swap red and blue.
    const auto colour = [](std::uint32_t bgr) {
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    };
    // A name without a layer is still written, in black.
    const KxLayer* layer = m_pLayers ? m_pLayers->GetLayer(m_layer, 0) : nullptr;
    painter.save();
    painter.fillRect(box, colour(m_background));
    painter.setPen(layer ? colour(layer->GetColor()) : QColor(Qt::black));
    painter.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, m_layer);
    painter.setPen(QColor(Qt::gray));
    // With a one pixel pen drawRect reaches one pixel beyond width and height, so the rectangle is
    // reduced to keep the border inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.restore();
}

void KxLegendDialog::OnPreviewClick(const QPoint& at)
{
    if (GetRectOf(kLayerPreview).contains(at)) OnLayer();
}

// Expects h in centimetres and the members already filled from the fields. It goes through the
// kinds in list order and adds up the pages each one reports, so 0 means that no kind made any.
int KxLegendDialog::DrawTicked(double h)
{
    using namespace kxlegenddialog;
    KxDocPlanPages pages(m_doc);
    KxPlanLegend legend(m_project, pages, m_layer);
    legend.SetSelectedOnly(m_selectedOnly != 0);
    // Converts millimetres to centimetres: a row spacing of 8.0 becomes 0.8.
    const double rows = GetDouble(m_rowSpacing) * 0.1;
    int made = 0;
    for (int kind = 0; kind < KxPlanLegend::kKinds; ++kind) {
        if (!m_pList->GetCheck(kind)) continue;
        if (kind == KxPlanLegend::kPointList || kind == KxPlanLegend::kPointListWithHeights) {
            // The limited values are written back to the members, so that OnOK can show and store
            // what was really drawn; an entry of 6 for the position becomes 4.
            const int east = std::clamp(Number(m_eastDecimals), 0, 4);
            const int heights = std::clamp(Number(m_heightDecimals), 0, 5);
            m_eastDecimals = QString::number(east);
            m_heightDecimals = QString::number(heights);
            made += legend.DrawPointList(h, east, heights, kind == KxPlanLegend::kPointListWithHeights);
        } else if (kind == KxPlanLegend::kObjectTypes) {
            made += legend.DrawObjectTypes(h, rows, m_symbolFixed == 1, GetDouble(m_symbolSize) * 0.1,
                                           m_onObjectLayer != 0);
        } else if (kind == KxPlanLegend::kHeightSteps) {
            // Limited for this call only, the typed text stays as it is. At least one step per row
            // is passed on, even for an entry of 0.
            made += legend.DrawHeightSteps(h, rows, std::max(Number(m_stepsPerRow), 1),
                                           std::clamp(Number(m_stepDecimals), 0, 4));
        } else {
            made += legend.DrawSlopeClasses(h, rows, m_pAngle->GetAngle(2), std::clamp(Number(m_slopeDecimals), 0, 5));
        }
    }
    return made;
}

void KxLegendDialog::OnOK()
{
    using namespace kxlegenddialog;
    // Without the list no ticks can be read, and fields that cannot be taken over keep the dialog
    // open.
    if (!m_pList || !UpdateData(true)) return;
    // Sizes on the page sheets are centimetres.
    const double h = GetDouble(m_textSize) * 0.1;
    // The negated comparison also rejects a height that is not a number. The preset 1.8 mm gives
    // 0.18 and passes, while 0.05 mm gives 0.005 and is refused with the focus on the field.
    if (!(h >= kSmallestText)) {
        if (kxw::Wnd* field = GetDlgItem(kTextSize)) field->SetFocus();
        QueryBox(kModule, 0, 1090, 0, kTooSmall);
        return;
    }
    int ticked = 0;
    for (int kind = 0; kind < KxPlanLegend::kKinds; ++kind)
        ticked += m_pList->GetCheck(kind) ? 1 : 0;
    if (!ticked) {
        const int kind = SelectedKind();
        // The highlighted kind is ticked, or the first one if none is highlighted. Nothing is
        // drawn yet: the user sees the tick and has to press OK again.
        m_pList->SetCheck(kind >= 0 && kind < KxPlanLegend::kKinds ? kind : 0, 1);
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // Must be taken before drawing: sheet indices start at 0, so the old count is the index of the
    // first new page. With 3 sheets present, the new ones begin at index 3.
    const int sheets = m_doc.GetSheetCount();
    m_pages = DrawTicked(h);
    if (m_pages <= 0) {
        NothingDone(kModule);
        return;
    }
    // Brings the decimals limited by DrawTicked back into the fields before the settings are
    // stored.
    UpdateData(false);
    m_doc.SetSheetSelection(0, 0, 1);
    m_doc.SetSheetIndex(sheets, 1, nullptr, 1);
    const QRect window = GetClientRect();
    // The size is read while the window still exists and before SaveINI, which would otherwise
    // store the size from the start of the dialog. The base class call comes last because it ends
    // the dialog.
    m_width = window.width();
    m_height = window.height();
    SaveINI(1);
    KxDialog::OnOK();
}
