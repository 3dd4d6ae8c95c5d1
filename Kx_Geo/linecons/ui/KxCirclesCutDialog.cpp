// KxCirclesCutDialog: the intersection of two circles as a task of the project.

#include "linecons/ui/KxCirclesCutDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "linecons/ui/KxCircleDefDialog.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

namespace kxcirclescutdialog
{
/// Parallels typed beyond this (m) are ignored until corrected.
constexpr double kEditLimit = 300.0;
} // namespace kxcirclescutdialog

// The control ids and captions given here are the ones OnInitDialog passes to
// InitBeforeDefinitions and the message map routes, so a change to one of them has to be made in
// all three places.
KXW_REGISTER_RESOURCES(KxCirclesCutDialog)
{
    using D = KxCirclesCutDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                D::DefinitionsTemplate(D::kTemplate, u"Schnitt zweier Kreise", D::kCircle1, u"Kreis &1...",
                                       D::kCircle2, u"Kreis &2..."));
}

// Only the two circle buttons and the end message of the circle definition are routed here. The
// parallel fields, the reduction controls, the result list and the store button come in through
// the map of the base class.
KXW_MAP(KxCirclesCutDialog, KxCutBaseDialog)
    .on(kxm::TaskEnded, &KxCirclesCutDialog::OnEndTaskDialog)
    .onControl(kxm::BN_CLICKED, KxCirclesCutDialog::kCircle1, &KxCirclesCutDialog::OnCircle1)
    .onControl(kxm::BN_CLICKED, KxCirclesCutDialog::kCircle2, &KxCirclesCutDialog::OnCircle2);

// The project is attached before the window is created, because initialisation asks it, through
// PresetReductionBox, whether observations can be reduced.
KxCirclesCutDialog::KxCirclesCutDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxCutBaseDialog(kTemplate, parent)
{
    AttachProject(base);
    Create(kTemplate, parent);
}

KxCirclesCutDialog::~KxCirclesCutDialog() = default;

// Returns false because InitBeforeDefinitions has already put the focus on the close button.
bool KxCirclesCutDialog::OnInitDialog()
{
    InitBeforeDefinitions(kCircle1, kCircle2);
    // Set only after the fields have their first text. OnParallelChanged does nothing until then,
    // so change messages from filling the fields have no effect.
    m_bInitialised = true;
    InitDraw(0);
    return false;
}

// Reads the text of the two fields directly instead of m_parallelText, so the values are current
// while the user types and no UpdateData is needed first.
std::array<double, 2> KxCirclesCutDialog::Parallels() const
{
    return {GetDouble(GetDlgItemText(kParallel1).trimmed(), 0, 0, 1),
            GetDouble(GetDlgItemText(kParallel2).trimmed(), 0, 0, 1)};
}

// Serves the first definition as well as a later change of a circle. The old circle stays in
// m_circles until the sub-dialog ends with a result, so a cancelled change loses nothing.
void KxCirclesCutDialog::OpenCircleDefinition(int n)
{
    const std::optional<QPoint> at = PlaceForSubDialog(n == 1 ? kCircle1 : kCircle2);
    if (!at) return;
    // From here on Draw leaves this circle out, and OnEndTaskDialog knows which slot the result
    // belongs to.
    m_nDefining = n;
    // The view is the parent and this dialog the owner, so the end message arrives here. The
    // sub-dialog works with the reduction of this task through a plain pointer, which must stay
    // valid as long as the sub-dialog exists.
    SetSubDialog(std::make_unique<KxCircleDefDialog>(GetParent(), this, m_pBase, *at, false, false, n, false,
                                                     m_pReduction, m_bReduce != 0));
}

// Takes over the circle when a definition ends. After a cancel the state is 0: the circles, the
// results and the buttons then stay as they were, and only the sub-dialog is put away.
kxw::LRESULT KxCirclesCutDialog::OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM)
{
    auto* sub = dynamic_cast<KxCircleDefDialog*>(GetSubDialog());
    if (!sub) return 0;
    const int n = m_nDefining;
    double x = 0.0, y = 0.0;
    const int state = sub->GetCircle(&x, &y, nullptr);
    const bool defined = state != 0 && n > 0;
    if (defined) {
        KxCutCircles::Circle& circle = m_circles[std::size_t(n - 1)];
        circle = {state, x, y, sub->GetRadius(), sub->GetReductionHeight()};
        // The radius and the reduction height were obtained under the present reference system and
        // reduction setting. Both controls are locked so that the second circle rests on the same
        // basis as the first.
        Enable(kDefinition, false);
        Enable(kReduce, false);
    }
    // The sub-dialog's handler is still on the stack: it is deleted later.
    RetireSubDialog();
    m_nDefining = 0;
    SetFocus();
    if (defined) {
        // Leads on to whichever circle is still undefined: after circle 1 comes 2, and a user who
        // began with circle 2 is led to 1. When both exist, as after a change, nothing opens.
        if (m_circles[0].state == 0)
            OpenCircleDefinition(1);
        else if (m_circles[1].state == 0)
            OpenCircleDefinition(2);
        // The results belong to the previous circles. List and m_points are emptied together,
        // since they are matched by index.
        ClearResults();
        m_points.clear();
        if (m_circles[0].state && m_circles[1].state) ShowComputeState(false);
        if (KxProject* project = GetProject()) project->LockEdit(1);
    }
    return FinishSubDialogEnd();
}

// Computes the intersections and fills the result list. If the computation names a circle as the
// cause of its failure, the definition of that circle is opened again.
void KxCirclesCutDialog::OnOK()
{
    if (!MayCompute()) return;
    KxCutCircles cut(*m_pReduction, Feedback());
    const std::vector<KxCutCircles::Point> points = cut.Compute(m_circles, Parallels(), m_bReduce != 0);
    if (points.empty()) {
        if (cut.FailedCircle() > 0) OpenCircleDefinition(cut.FailedCircle());
        return;
    }
    // m_points keeps the order handed to FillResults, so m_points[i] describes result i.
    // WriteReport relies on this for the arc lengths.
    m_points = points;
    std::vector<KxPoint> positions;
    for (const KxCutCircles::Point& point : points)
        positions.emplace_back(point.x, point.y);
    FillResults(positions);
    ShowComputeState(true);
    // "Berechnen" has just been disabled, so the focus moves to the close button.
    if (kxw::Wnd* close = GetDlgItem(IDCANCEL)) GotoDlgCtrl(close);
    OnFocus();
    NotifyChanged(0, nullptr);
}

// Runs for typed changes and for a parallel taken from a point by CatchPoint. Both fields are
// tested against the limit: -300 still passes, while 300.5 in either one ends the handling here.
void KxCirclesCutDialog::OnParallelChanged()
{
    if (!m_bInitialised) return;
    for (const double parallel : Parallels())
        if (std::abs(parallel) > kxcirclescutdialog::kEditLimit) return;
    ClearResults();
    m_points.clear();
    if (m_circles[0].state && m_circles[1].state) {
        ShowComputeState(false);
        GotoCtrl(IDOK, kResults, kStore, 0);
    }
    SetHotPlace(0.0, 0.0, 0);
    NotifyChanged(0, nullptr);
}

// Turns a clicked project point into a parallel for the field that has the focus, provided its
// circle is defined. Returns 1 when the point was used and 0 otherwise; an open sub-dialog gets
// the point first.
int KxCirclesCutDialog::CatchPoint(std::int64_t index)
{
    if (KxTaskDialog* sub = GetSubDialog()) return sub->CatchPoint(index);
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    for (int n = 1; n <= 2; ++n) {
        const unsigned field = n == 1 ? kParallel1 : kParallel2;
        const KxCutCircles::Circle& circle = m_circles[std::size_t(n - 1)];
        if (!HasFocus(field) || circle.state == 0) continue;
        const KxPoint3D at = project->GetPoint3D(index);
        // The distance from the circle line, positive outside. With radius 10, a point 12.5 from
        // the centre gives 2.5 and a point 8 from it gives -2.
        double parallel = std::hypot(at.x - circle.x, at.y - circle.y) - std::abs(circle.radius);
        // The field holds the value as observed, so the coordinate distance is converted with 0 as
        // the last argument; Draw converts back with 1. Only the magnitude is reduced, and the
        // sign is put back afterwards.
        if (m_bReduce) {
            const double where[3] = {circle.x, circle.y, circle.reductionHeight};
            const double corrected = m_pReduction->ReduceDist(where, std::abs(parallel), 0.0, 0);
            parallel = parallel < 0.0 ? -std::abs(corrected) : std::abs(corrected);
        }
        // Fetches the text of both fields first; otherwise UpdateData(false) would overwrite what
        // was typed in the other field with an older value.
        UpdateData(true);
        m_parallelText[std::size_t(n - 1)] = KxStdFile::FormatDist(parallel, 1, u'.', 0);
        UpdateData(false);
        OnParallelChanged();
        return 1;
    }
    return 0;
}

void KxCirclesCutDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (!dc) return;
    const std::array<double, 2> parallels = Parallels();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    for (int n = 1; n <= 2; ++n) {
        const KxCutCircles::Circle& circle = m_circles[std::size_t(n - 1)];
        // The circle being defined is drawn by the sub-dialog, so its old shape is not shown
        // beside the new one.
        if (circle.state == 0 || m_nDefining == n) continue;
        const KxPoint centre(circle.x, circle.y);
        double p = parallels[std::size_t(n - 1)];
        // With a noticeable parallel the defined circle appears dotted, and the shifted one
        // follows below with the caller's pen. Without one, only the latter is drawn.
        if (std::abs(p) > 0.001) {
            const QPen previous = dc->SelectPen(dotted);
            DrawCircle(dc, pixelX, orgX, pixelY, orgY, centre, circle.radius);
            dc->SelectPen(previous);
        }
        if (m_bReduce && p != 0.0) {
            const double where[3] = {circle.x, circle.y, circle.reductionHeight};
            const double reduced = std::abs(m_pReduction->ReduceDist(where, std::abs(p), 0.0, 1));
            p = p < 0.0 ? -reduced : reduced;
        }
        // A parallel that reaches inwards past the centre leaves no circle: radius 10 with
        // parallel -12 gives -2 and nothing is drawn.
        if (circle.radius + p > 0.0) DrawCircle(dc, pixelX, orgX, pixelY, orgY, centre, circle.radius + p);
    }
    if (KxTaskDialog* sub = GetSubDialog()) {
        sub->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (ResultCount() > 0) DrawResults(dc, pixelX, orgX, pixelY, orgY, colour, size, nullptr);
}

// StoreResults calls WriteReport, which needs m_points, so they are emptied only after it returns.
// If nothing was stored they remain, along with the list.
void KxCirclesCutDialog::StorePoints()
{
    if (!m_circles[0].state || !m_circles[1].state || ResultCount() == 0) return;
    if (StoreResults(1e100, IDOK) > 0) m_points.clear();
}

void KxCirclesCutDialog::WriteReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // The sizes must agree because the loop uses one index for both the result list and m_points.
    if (!reports || ResultCount() == 0 || m_points.size() != ResultCount()) return;
    reports->CloseAllTmpLists(0);
    reports->OpenTmpList(1, 0);
    if (!reports->LoadTemplate(QStringLiteral("Geo.IntersectCircles"), 1)) return;
    const bool reduce = m_bReduce != 0;
    reports->SetListValue(QStringLiteral("$REDUCE"),
                          reduce ? QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")
                                 : QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)"));
    const std::array<double, 2> parallels = Parallels();
    KxCutCircles cut(*m_pReduction, Feedback());
    for (std::size_t i = 0; i < ResultCount(); ++i) {
        QString name;
        double x = 0.0, y = 0.0;
        tag_OBJINFO info;
        // Results that are not ticked or have no valid name are left out of the report.
        if (GetResultPoint(i, name, x, y, info, nullptr) != 1) continue;
        const KxCutCircles::Values values = cut.ValuesOf(m_circles, parallels, reduce, m_points[i]);
        for (int n = 0; n < 2; ++n) {
            // The suffix 1 or 2 separates the values of the two circles, as in EAST1 and EAST2.
            // EAST and NORTH without a suffix, set further down, are the intersection point.
            const QString k = QString::number(n + 1);
            const KxCutCircles::Circle& circle = m_circles[std::size_t(n)];
            reports->SetListValue(QStringLiteral("EAST") + k, circle.x);
            reports->SetListValue(QStringLiteral("NORTH") + k, circle.y);
            reports->SetListValue(QStringLiteral("RADIUS") + k, values.radiusObs[n]);
            reports->SetListValue(QStringLiteral("RADIUS") + k + QStringLiteral("COOR"), circle.radius);
            reports->SetListValue(QStringLiteral("PARALL") + k, parallels[std::size_t(n)]);
            reports->SetListValue(QStringLiteral("PARALL") + k + QStringLiteral("COOR"), values.parallelCoor[n]);
            reports->SetListValue(QStringLiteral("PARALL") + k + QStringLiteral("EDIT"), parallels[std::size_t(n)]);
        }
        reports->SetListValue(QStringLiteral("$NAME"), name.trimmed());
        reports->SetListValue(QStringLiteral("LENARC1"), values.arcObs[0]);
        reports->SetListValue(QStringLiteral("LENARC1COOR"), m_points[i].arc1);
        reports->SetListValue(QStringLiteral("LENARC2"), values.arcObs[1]);
        reports->SetListValue(QStringLiteral("LENARC2COOR"), m_points[i].arc2);
        reports->SetListValue(QStringLiteral("TANGENT1"), values.tangent[0]);
        reports->SetListValue(QStringLiteral("TANGENT2"), values.tangent[1]);
        reports->SetListValue(QStringLiteral("ANGLE"), values.angle);
        reports->SetListValue(QStringLiteral("EAST"), x);
        reports->SetListValue(QStringLiteral("NORTH"), y);
        // A result without an object type has a null pointer here and gets empty texts.
        const KxObjectType* type = info.pObjType;
        reports->SetListValue(QStringLiteral("$INFO"), type ? type->GetCode() : QString());
        reports->SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
        reports->SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    }
    reports->OutputList(1);
}
