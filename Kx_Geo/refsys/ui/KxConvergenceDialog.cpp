// KxConvergenceDialog: the meridian convergence at typed and clicked positions, its figure and its report.

#include "refsys/ui/KxConvergenceDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxConvergenceFigure.h"
#include "tachy/ui/KxSketchCtrl.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QPalette>

namespace kxconvergencedialog
{
/// The choices of the unit list and the axis names of the figure.
const QStringList kUnits = {QStringLiteral("Altgrad"), QStringLiteral("Gon")};
const QString kAxisEast = QStringLiteral("Rechts");
const QString kAxisNorth = QStringLiteral("Hoch");
/// The item kind of an active point in KxProject::GetActiveItem.
constexpr unsigned kActivePoint = 0;
} // namespace kxconvergencedialog

KXW_REGISTER_RESOURCES(KxConvergenceDialog)
{
    using D = KxConvergenceDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Meridian-Konvergenz");
    d.font(u"Microsoft Sans Serif", 8).size(260, 172);
    d.label(D::kDescription, u"").at(7, 7, 246, 34);
    // This hidden picture only marks the place and size of the figure; OnInitDialog puts the
    // drawing control in its stead.
    d.picture(D::kFigure, kxw::ws::SsBlackFrame, Hidden).at(7, 44, 110, 100);
    d.label(-1, u"Blau = Koordinatengitter").at(124, 44, 130, 8);
    d.label(-1, u"Rot = Meridian").at(124, 54, 130, 8);
    d.label(-1, u"&Rechtswert").at(124, 70, 44, 8);
    d.edit(D::kEast).at(170, 68, 83, 12);
    d.label(D::kLongitude, u"").at(170, 82, 83, 8);
    d.label(-1, u"&Hochwert").at(124, 96, 44, 8);
    d.edit(D::kNorth).at(170, 94, 83, 12);
    d.label(D::kLatitude, u"").at(170, 108, 83, 8);
    d.button(D::kCalculate, u"&Berechnen").at(124, 122, 60, 14);
    d.dropList(D::kUnit).at(190, 123, 63, 60);
    d.label(D::kResult, u"").at(124, 140, 129, 8);
    d.check(D::kReport, u"&Protokoll erstellen").at(7, 154, 110, 10);
    d.defButton(IDOK, u"OK").at(203, 152, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// A new unit runs the same handler as the button, so it also computes while the button is
// disabled. The change handlers react to texts set by the program as well as to typing.
KXW_MAP(KxConvergenceDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxConvergenceDialog::kCalculate, &KxConvergenceDialog::OnCalculate)
    .onControl(kxm::CBN_SELCHANGE, KxConvergenceDialog::kUnit, &KxConvergenceDialog::OnCalculate)
    .onControl(kxm::EN_CHANGE, KxConvergenceDialog::kEast, &KxConvergenceDialog::OnChangeCoords)
    .onControl(kxm::EN_CHANGE, KxConvergenceDialog::kNorth, &KxConvergenceDialog::OnChangeCoords);

KxConvergenceDialog::KxConvergenceDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kTemplate, parent), m_task(nullptr, nullptr)
{
    // The base is set before GetProject is asked, which is why the task starts with null pointers
    // in the initialiser list and is replaced here.
    m_pBase = base;
    m_datum = GetProject() ? GetProject()->GetDatum() : nullptr;
    m_task = KxConvergenceTask(GetProject(), m_datum);
    // The feedback is set after the assignment above, which would otherwise overwrite it.
    m_task.SetFeedback(&Feedback());
    m_nWanted = kWantPoint;
    // The window is created last, because OnInitDialog already works with the datum.
    Create(kTemplate, parent);
}

KxConvergenceDialog::~KxConvergenceDialog() = default;

void KxConvergenceDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    // The task holds its own pointer to the feedback, so it has to be told of each change too.
    m_task.SetFeedback(&Feedback());
}

bool KxConvergenceDialog::OnInitDialog()
{
    // The defaults come before the LoadINI calls, which receive the addresses of these members;
    // set later, they would overwrite the stored settings.
    m_convergence = 0.0;
    m_report = 1;
    m_unit = 0;
    LoadINI(QStringLiteral("UNIT"), &m_unit);
    LoadINI(QStringLiteral("LIST"), &m_report);
    LoadINI(1, QStringLiteral("ConvergenceDialog"));
    // The callback tests m_figure because it can only ask the control for its size once the
    // pointer is set. The scale becomes dots per inch: 1.5 gives 144.
    m_figure = std::make_unique<KxSketchCtrl>([this](QPainter& painter, double scale) {
        if (m_figure) PaintFigure(painter, QRect(QPoint(0, 0), m_figure->GetClientRect().size()), int(96 * scale));
    });
    ReplaceControl(kFigure, m_figure.get(), kxw::ws::Child | kxw::ws::Visible);
    KxTaskDialog::OnInitDialog();
    if (m_datum) {
        QStringList lines;
        for (unsigned kind = 1; kind <= 4; ++kind)
            lines << m_datum->GetInfo(kind);
        SetDlgItemText(kDescription, lines.join(u'\n'));
    }
    if (auto* units = GetDlgItemAs<kxw::ComboBox>(kUnit)) {
        for (const QString& unit : kxconvergencedialog::kUnits)
            units->AddString(unit);
        // A stored value other than 1 selects degrees, so an unknown setting cannot leave the list
        // without a selection.
        units->SetCurSel(m_unit == 1 ? 1 : 0);
    }
    KxProject* project = GetProject();
    unsigned kind = 0;
    std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    // When the active item is no point, the first project point is offered. In an empty project
    // the index stays -1 and ShowPosition leaves the fields blank. The position is only shown
    // here; it is computed and collected once the user asks for it.
    if (active < 0 || kind != kxconvergencedialog::kActivePoint)
        active = project && project->GetPointCount() > 0 ? 0 : -1;
    ShowPosition(active);
    return true;
}

void KxConvergenceDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // Only the result and the report tick are exchanged here; the coordinates and the unit are
    // read straight from their controls.
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kResult, m_resultText);
    kxw::DDX_Check(dx, kReport, m_report);
}

void KxConvergenceDialog::ShowPosition(std::int64_t index)
{
    KxProject* project = GetProject();
    if (index < 0 || !project) return;
    const KxPoint3D p = project->GetPoint3D(index);
    // The edit notifications of these texts forget the caught point; it is set afterwards.
    SetDlgItemText(kEast, FormatDouble(p.x, 3));
    SetDlgItemText(kNorth, FormatDouble(p.y, 3));
    // With the index set last, a following OnCalculate collects the position as this project point
    // and not as a typed one.
    m_caughtPoint = index;
}

bool KxConvergenceDialog::TakeCoordinates()
{
    QString east, north;
    // The call serves as a check only: the texts taken are dropped and OnCalculate converts the
    // ones it read itself. The northing is checked only after the easting has passed.
    return KxNumberField::Take(*this, kEast, east, Feedback(), 0, kTemplate) &&
           KxNumberField::Take(*this, kNorth, north, Feedback(), 0, kTemplate);
}

void KxConvergenceDialog::OnCalculate()
{
    const QString eastText = GetDlgItemText(kEast), northText = GetDlgItemText(kNorth);
    // A blank field ends the calculation before the check, so a half-filled dialog causes no
    // complaint when the unit is changed.
    if (eastText.trimmed().isEmpty() || northText.trimmed().isEmpty() || !TakeCoordinates()) return;
    const auto* units = GetDlgItemAs<kxw::ComboBox>(kUnit);
    m_unit = units && units->GetCurSel() == 1 ? 1 : 0;
    const double east = GetDouble(eastText), north = GetDouble(northText);
    KxConvergenceTask::Result result;
    if (!m_task.Compute(east, north, m_unit, result)) return;
    m_convergence = result.convergence;
    // Gon is written as a plain number with five decimals, degrees through the angle format.
    // Longitude and latitude use the angle format for either unit.
    m_resultText = m_unit == 1 ? FormatDouble(m_convergence, 5) : KxHexEdit::FormatAngle(m_convergence, 6, 0, 1);
    SetDlgItemText(kResult, m_resultText);
    SetDlgItemText(kLongitude, KxHexEdit::FormatAngle(result.longitude, 8, 0, 1));
    SetDlgItemText(kLatitude, KxHexEdit::FormatAngle(result.latitude, 8, 0, 1));
    // The focus moves to OK before the button is disabled; otherwise it would stay on a disabled
    // control and the keyboard would have no effect.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
    if (kxw::Wnd* calculate = GetDlgItem(kCalculate)) calculate->EnableWindow(false);
    // Each successful calculation hands its position over, one started by a change of unit
    // included. The index is -1 unless the coordinates still are those of a caught point.
    m_task.Collect(m_caughtPoint, east, north);
    RedrawFigure();
}

void KxConvergenceDialog::OnChangeCoords()
{
    // ShowPosition comes through here too when it fills the fields, so the index is dropped first
    // and set again by it afterwards.
    m_caughtPoint = -1;
    for (const unsigned id : {unsigned(kLongitude), unsigned(kLatitude), unsigned(kResult)})
        SetDlgItemText(int(id), QString());
    if (kxw::Wnd* calculate = GetDlgItem(kCalculate)) calculate->EnableWindow(true);
    // PaintFigure draws from the convergence and the result text, so both are reset before the
    // figure is redrawn.
    m_convergence = 0.0;
    m_resultText.clear();
    RedrawFigure();
}

int KxConvergenceDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    // The upper limit is checked here because ShowPosition itself rejects negative indices only.
    // The return value 1 says that the point was taken, not that a convergence could be computed
    // for it.
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    ShowPosition(index);
    OnCalculate();
    return 1;
}

void KxConvergenceDialog::RedrawFigure()
{
    if (!m_figure) return;
    m_figure->Invalidate();
    // UpdateWindow paints the invalidated figure at once instead of leaving it to the next paint
    // message.
    m_figure->UpdateWindow();
}

void KxConvergenceDialog::PaintFigure(QPainter& painter, const QRect& frame, int dpi) const
{
    kxw::DC dc(&painter);
    const QPoint centre = KxConvergenceFigure::Centre(frame);
    // These edges lie one past the frame's last pixel, unlike QRect::right() and bottom(). With
    // top 0 and height 100 the bottom is 100, and the axis is drawn in row 99.
    const int right = frame.left() + frame.width(), bottom = frame.top() + frame.height();
    dc.SelectPen(QPen(QColor(0, 0, 255), 1));
    dc.MoveTo(centre.x(), frame.top() + KxConvergenceFigure::kTopMargin);
    dc.LineTo(centre.x(), bottom - 1);
    dc.MoveTo(frame.left(), bottom - 1);
    dc.LineTo(right, bottom - 1);
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    // Eight points become pixels, and the 36, half of 72, rounds to the nearest: 96 dpi gives 804
    // / 72 = 11, 144 dpi gives 16. The lower limit of 1 matters only at very low resolutions, as
    // Qt needs a pixel size above 0.
    font.setPixelSize(std::max(1, (8 * dpi + 36) / 72));
    font.setWeight(QFont::Normal);
    dc.SelectFont(font);
    dc.SetTextColor(QColor(0, 0, 255));
    dc.SetBkColor(QPalette().color(QPalette::Button));
    dc.ExtTextOut(centre.x() + 15, bottom - 20, 0, QRect(), kxconvergencedialog::kAxisEast);
    dc.ExtTextOut(centre.x() - 10, frame.top() + 3, 0, QRect(), kxconvergencedialog::kAxisNorth);
    // The meridian is painted after the grid lines and so lies over them. An empty list of points
    // leaves the red line out, and front() is not touched.
    const std::vector<QPoint> meridian = KxConvergenceFigure::Meridian(frame, m_convergence);
    if (!meridian.empty()) {
        dc.SelectPen(QPen(QColor(255, 0, 0), 1));
        dc.MoveTo(meridian.front());
        for (std::size_t i = 1; i < meridian.size(); ++i)
            dc.LineTo(meridian[i]);
    }
    const QPoint at = KxConvergenceFigure::ResultPosition(frame, m_convergence);
    dc.SetTextColor(QColor(128, 0, 0));
    dc.ExtTextOut(at.x(), at.y(), 0, QRect(), m_resultText);
}

void KxConvergenceDialog::OnOK()
{
    // This brings the report tick into m_report; if the exchange fails, the dialog stays open and
    // nothing is written.
    if (!UpdateData(true)) return;
    // The unit is fetched by hand, as DoDataExchange leaves it out, and before SaveINI, so that
    // the last choice is the one kept.
    if (const auto* units = GetDlgItemAs<kxw::ComboBox>(kUnit)) m_unit = units->GetCurSel() == 1 ? 1 : 0;
    // The report needs the tick and at least one computed position. Without a report service it is
    // skipped, and the dialog still closes normally.
    if (m_report && !m_task.Positions().empty())
        if (KxReports* reports = KxCoreServices::Get().GetReports(1)) m_task.WriteReport(*reports);
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}
