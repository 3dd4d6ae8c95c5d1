/*
 * Lets the user define a rotated height grid, previews it over the model and runs the computation
 * a derived class supplies in MakeGrid. The seven grid values travel from m_grid through m_texts
 * into the fields when the dialog opens, and back the same way on OK. In between, Draw reads
 * origin, size and rotation straight from the fields, but takes the spacings from m_grid, where
 * OnSpacingChanged puts them. OnOK leads through reading, refusal check, PrepareGrid and RunGrid,
 * and a failure at any of these keeps the dialog open with nothing saved. While the computation
 * runs, the same button serves to abort it.
 */
#include "display/ui/KxGridDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmGridProposal.h"

#include <cmath>

namespace kxgriddialog
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;
/// The fields in the order of the grid's seven values.
constexpr int kFields[7] = {KxGridDialog::kEast,     KxGridDialog::kNorth,    KxGridDialog::kWidth,
                            KxGridDialog::kHeight,   KxGridDialog::kSpacingX, KxGridDialog::kSpacingY,
                            KxGridDialog::kRotation};
/// Gon to radians, as the preview turns the grid.
constexpr double kGonPerRadian = 63.66197723;
/// The validity of a full position.
constexpr unsigned kFullPosition = 3;
/// "OK" while the grid is computed.
const char16_t* const kAbortLabel = u"&Abbrechen";
const char16_t* const kNotANumber = u"Bitte geben Sie im Feld \"%s\" eine Zahl ein.";
// The index is shared: kFields, kFieldNames, m_texts and the grid's values all use the same order,
// and Draw addresses spacings and rotation by the fixed positions 4, 5 and 6. A change of order
// has to be made in all of them.
const char16_t* const kFieldNames[7] = {u"Rechtswert", u"Hochwert",       u"Breite",       u"Höhe",
                                        u"Gitterbreite", u"Gitterhöhe", u"Drehung"};
/// The smoothing values that leave the plane triangles unchanged.
constexpr double kNoSmoothing[4] = {1.0, 0.0, 0.0, 0.0};

/// The text as a number; false when it is none.
bool ParseGridValue(const QString& text, double* value)
{
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}
} // namespace kxgriddialog

void KxGridDialog::AddGridControls(kxw::Dlg& d)
{
    using namespace kxw::tpl;
    using D = KxGridDialog;
    d.label(-1, u"&Rechtswert").at(7, 9, 70, 8).edit(D::kEast, QString(), TabStop).at(80, 7, 80, 12);
    d.label(-1, u"&Hochwert").at(170, 9, 50, 8).edit(D::kNorth, QString(), TabStop).at(222, 7, 80, 12);
    d.label(-1, u"&Drehung").at(7, 27, 70, 8).edit(D::kRotation, QString(), TabStop).at(80, 25, 80, 12);
    d.label(-1, u"&Breite und Höhe (m)").at(7, 45, 70, 8).edit(D::kWidth, QString(), TabStop).at(80, 43, 80, 12);
    d.edit(D::kHeight, QString(), TabStop).at(170, 43, 80, 12);
    d.label(-1, u"&Gitterbreite und -höhe (m)").at(7, 63, 70, 16);
    d.edit(D::kSpacingX, QString(), TabStop).at(80, 61, 80, 12).edit(D::kSpacingY, QString(), TabStop).at(170, 61, 80, 12);
    d.check(D::kInside, u"&Nur innerhalb der DGM-Außengrenze interpolieren", TabStop).at(7, 83, 220, 10);
    d.check(D::kSmooth, u"&Geglättet", TabStop).at(7, 99, 70, 10);
    d.button(D::kSmoothing, u"DGM glätten...", TabStop).at(80, 97, 80, 14);
    // The bar lies at y 163 to 173, below the start of the derived task's own controls, which have
    // to leave this strip free.
    d.progress(D::kProgress).at(7, 163, 200, 10);
}

KxGridDialog::KxGridDialog(unsigned templateId, int isDxf, kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(templateId, parent), m_dtm(dtm), m_isDxf(isDxf)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    const KxDtmGridSurface plain;
    // The values start as the defaults of a fresh surface. std::copy checks no bounds, so the
    // surface's form and m_smoothing must have the same length; RunGrid copies the other way.
    std::copy(std::begin(plain.form), std::end(plain.form), m_smoothing.begin());
}

KxGridDialog::~KxGridDialog() = default;

bool KxGridDialog::OnInitDialog()
{
    // The two check boxes are not among the loaded settings: each opening starts with the border
    // limit on where there is a border, and with smoothing off.
    m_inside = m_dtm.HasBorder() ? 1 : 0;
    m_smooth = 0;
    LoadINI(QStringLiteral("SHIFT"), &m_shift);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(QStringLiteral("INFOX"), &m_infoText);
    LoadINI(1, QStringLiteral("DtmGridDialog"));
    if (!m_infoText.isEmpty())
        if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
            types->ObjInfoFromString(m_infoText, &m_info, 0, 0);
    // The proposal has to be in m_texts before the base class initialises the dialog, as
    // DoDataExchange carries the texts into the fields.
    ProposeGrid();
    KxTaskDialog::OnInitDialog();
    m_preview = std::make_unique<KxObjectTypePreview>(*this);
    if (kxw::Wnd* inside = GetDlgItem(kInside)) inside->EnableWindow(m_dtm.HasBorder() != 0);
    // The box stays disabled until OnSmoothing has brought confirmed values.
    if (kxw::Wnd* smooth = GetDlgItem(kSmooth)) smooth->EnableWindow(false);
    // Set only now, so change messages from filling the fields do not start the preview early.
    m_previewActive = true;
    InitDraw(0);
    return true;
}

void KxGridDialog::ProposeGrid()
{
    KxRect extent;
    KxDtmBase* model = m_dtm.GetDtmBase();
    // Without a model or an extent the texts stay empty, and OK then asks for the first number.
    if (!model || !model->GetExtent(0, &extent)) return;
    m_grid = KxDtmGridProposal::Propose(extent);
    const double* v = m_grid.values;
    m_texts[0] = KxPointArray::FormatX(v[0], kxgriddialog::kFullPosition, 0, u'.', 0);
    m_texts[1] = KxPointArray::FormatY(v[1], kxgriddialog::kFullPosition, 0, u'.', 0);
    m_texts[2] = QString::number(v[2], 'f', 3);
    m_texts[3] = QString::number(v[3], 'f', 3);
    // The text decides in the end, because ReadGrid parses it again: a proposed spacing of 2.54
    // shows as 2.5 and is computed as 2.5.
    m_texts[4] = QString::number(v[4], 'f', 1);
    m_texts[5] = QString::number(v[5], 'f', 1);
    m_texts[6] = QStringLiteral("0.0000");
}

void KxGridDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    for (int k = 0; k < 7; ++k)
        kxw::DDX_Text(dx, kxgriddialog::kFields[k], m_texts[k]);
    kxw::DDX_Check(dx, kInside, m_inside);
    kxw::DDX_Check(dx, kSmooth, m_smooth);
}

bool KxGridDialog::ReadGrid()
{
    using namespace kxgriddialog;
    // Stops at the first field without a number. The values before it are already in m_grid by
    // then, so the grid is complete only when this returns true.
    for (int k = 0; k < 7; ++k)
        if (!ReadNumber(m_texts[k], QString::fromUtf16(kFieldNames[k]), kFields[k], &m_grid.values[k])) return false;
    return true;
}

bool KxGridDialog::ReadNumber(const QString& text, const QString& field, int control, double* value)
{
    using namespace kxgriddialog;
    if (ParseGridValue(text, value)) return true;
    QueryBox(kModule, 0, kPicture, 0, QString::fromUtf16(kNotANumber), field);
    GotoDlgCtrl(GetDlgItem(control));
    return false;
}

void KxGridDialog::OnGridChanged(unsigned)
{
    // Nothing is stored here, since Draw reads these fields itself.
    if (m_previewActive) InitDraw(0);
}

void KxGridDialog::OnSpacingChanged(unsigned)
{
    if (!m_previewActive) return;
    // Draw takes the spacings from m_grid, so they must be stored before InitDraw. Half-typed text
    // that is no number leaves the previous spacing in force.
    kxgriddialog::ParseGridValue(GetDlgItemText(kSpacingX), &m_grid.values[4]);
    kxgriddialog::ParseGridValue(GetDlgItemText(kSpacingY), &m_grid.values[5]);
    InitDraw(0);
}

void KxGridDialog::OnSmoothing()
{
    KxProject* project = m_dtm.GetProject();
    kxw::Wnd* button = GetDlgItem(kSmoothing);
    if (!project || !button) return;
    const QPoint at(button->GetWindowRect().left() + 2, GetWindowRect().top() + 15);
    // The sheet works on a copy, so leaving it unconfirmed keeps the earlier values.
    std::array<double, 8> values = m_smoothing;
    KxDialogFeedback feedback(this);
    if (!project->GetDtmFormParams(values.data(), &at, feedback)) return;
    m_smoothing = values;
    m_smooth = 1;
    if (kxw::Wnd* smooth = GetDlgItem(kSmooth)) smooth->EnableWindow(true);
    // The control has to be checked as well as the member, because the next UpdateData(true)
    // overwrites m_smooth from the control.
    SetCheckOf(kSmooth, 1);
}

void KxGridDialog::SetOrigin(double x, double y, unsigned validity)
{
    // Only the controls change; m_texts and m_grid follow when OK reads the fields.
    SetDlgItemText(kEast, KxPointArray::FormatX(x, validity, 0, u'.', 0));
    SetDlgItemText(kNorth, KxPointArray::FormatY(y, validity, 0, u'.', 0));
}

int KxGridDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    if (flags != 1 || IsProcessRunning()) return 0;
    SetOrigin(x, y, kxgriddialog::kFullPosition);
    return 1;
}

int KxGridDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    // The index must lie within the project's points. During a run picks are ignored, so the shown
    // origin stays the one being computed.
    if (!project || index < 0 || index >= project->GetPointCount() || IsProcessRunning()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    SetOrigin(p.x, p.y, project->GetPointValidity(index));
    return 1;
}

int KxGridDialog::ShowProcess(double percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

void KxGridDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true) || !ReadGrid()) return;
    // Refusal returns the number of the message to show, or 0 for an acceptable grid.
    if (const unsigned refusal = KxDtmGridProposal::Refusal(m_grid)) {
        QueryBox(kxgriddialog::kModule, 0, kxgriddialog::kPicture, 0, refusal);
        return;
    }
    if (!PrepareGrid() || !RunGrid()) return;
    // INFOX is bound to m_infoText, so the point type has to be turned into text before SaveINI.
    m_infoText = KxObjectTypes::ObjInfoToString(m_info);
    EndTask();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

int KxGridDialog::RunGrid()
{
    const QString okLabel = GetDlgItemText(IDOK);
    SetDlgItemText(IDOK, QString::fromUtf16(kxgriddialog::kAbortLabel));
    StartProcess(QString(), 0);
    KxDtmGridSurface surface;
    std::copy(m_smoothing.begin(), m_smoothing.end(), surface.form);
    // Replaces only the first four of the eight values; the other four stay as they are in
    // m_smoothing.
    if (!m_smooth) std::copy(std::begin(kxgriddialog::kNoSmoothing), std::end(kxgriddialog::kNoSmoothing), surface.form);
    KxDialogFeedback feedback(this);
    const int made = MakeGrid(surface, feedback);
    // Process and label are reset whatever MakeGrid returned, so that after a failure the button
    // starts a new run instead of asking about an abort.
    EndProcess(0);
    SetDlgItemText(IDOK, okLabel);
    return made;
}

void KxGridDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double)
{
    const double* v = m_grid.values;
    // Written as a negated comparison so that a NaN spacing is turned away too.
    if (!dc || !(v[4] >= KxDtmGridProposal::kMinSpacing) || !(v[5] >= KxDtmGridProposal::kMinSpacing)) return;
    // Works on a copy, so drawing never changes m_grid; a field without a number keeps the value
    // last read.
    double values[7];
    std::copy(v, v + 7, values);
    for (const int k : {0, 1, 2, 3, 6})
        kxgriddialog::ParseGridValue(GetDlgItemText(kxgriddialog::kFields[k]), &values[k]);
    // 100 gon gives 1.5708 rad, a quarter turn: the width axis then points along (0, -1) and the
    // height axis along (1, 0), which is clockwise.
    const double r = values[6] / kxgriddialog::kGonPerRadian;
    // The width axis along (cos r, -sin r), the height axis along (sin r, cos r).
    const double wx = std::cos(r), wy = -std::sin(r), hx = std::sin(r), hy = std::cos(r);
    const std::int64_t nw = KxDtmGridProposal::Steps(values[2], values[4]);
    const std::int64_t nh = KxDtmGridProposal::Steps(values[3], values[5]);
    // Beyond what a screen can show the preview keeps to the outline.
    constexpr std::int64_t kMostLines = 20000;
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    auto line = [&](double ax, double ay, double bx, double by) {
        dc->MoveTo(GetDrawPoint(ax, ay, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(bx, by, pixelX, orgX, pixelY, orgY));
    };
    const double x0 = values[0], y0 = values[1];
    const double width = values[2], height = values[3];
    const KxPoint corners[4] = {{x0, y0},
                                {x0 + width * wx, y0 + width * wy},
                                {x0 + width * wx + height * hx, y0 + width * wy + height * hy},
                                {x0 + height * hx, y0 + height * hy}};
    for (int k = 0; k < 4; ++k)
        line(corners[k].x, corners[k].y, corners[(k + 1) % 4].x, corners[(k + 1) % 4].y);
    if (nw + nh <= kMostLines) {
        const double dx = values[4], dy = values[5];
        // The lines run over whole steps, not over the typed size, so that they end on grid nodes.
        // With 10 steps of 2.5 the run is 25, and the loop from 0 to 10 draws 11 lines.
        const double runW = static_cast<double>(nw) * dx, runH = static_cast<double>(nh) * dy;
        for (std::int64_t k = 0; k <= nw; ++k) {
            const double sx = x0 + static_cast<double>(k) * dx * wx, sy = y0 + static_cast<double>(k) * dx * wy;
            line(sx, sy, sx + runH * hx, sy + runH * hy);
        }
        for (std::int64_t k = 0; k <= nh; ++k) {
            const double sx = x0 + static_cast<double>(k) * dy * hx, sy = y0 + static_cast<double>(k) * dy * hy;
            line(sx, sy, sx + runW * wx, sy + runW * wy);
        }
    }
    dc->SelectPen(previous);
}

// The range entries cover every id between their ends, so east and north, width to rotation, and
// the two spacings must keep consecutive ids.
KXW_MAP(KxGridDialog, KxTaskDialog)
    .onCommand(KxGridDialog::kSmoothing, &KxGridDialog::OnSmoothing)
    .onControlRange(kxm::EN_CHANGE, KxGridDialog::kEast, KxGridDialog::kNorth, &KxGridDialog::OnGridChanged)
    .onControlRange(kxm::EN_CHANGE, KxGridDialog::kWidth, KxGridDialog::kRotation, &KxGridDialog::OnGridChanged)
    .onControlRange(kxm::EN_CHANGE, KxGridDialog::kSpacingX, KxGridDialog::kSpacingY, &KxGridDialog::OnSpacingChanged);
