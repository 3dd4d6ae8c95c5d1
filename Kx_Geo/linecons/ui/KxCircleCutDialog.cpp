// KxCircleCutDialog: the intersection of a line and a circle as a task of the project.

#include "linecons/ui/KxCircleCutDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "linecons/KxCutBaseResults.h"
#include "linecons/ui/KxCircleDefDialog.h"
#include "linecons/ui/KxLineDefDialog.h"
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
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

namespace kxcirclecutdialog
{
/// Parallels typed beyond this (m) are ignored until corrected.
constexpr double kEditLimit = 300.0;
// This is 200/pi and turns radians into gon: pi becomes 200, a full circle 400, which is the
// period used for the angle in WriteReport.
constexpr double kRho = 63.66197723;

double Tolerance()
{
    return KxCoreServices::Get().GetTolerance(2, 0);
}

double WithSignOf(double value, double sign)
{
    // Only the magnitude of the value counts: 4.2 with the sign of -0.5 gives -4.2, and so does
    // -4.2. A sign argument of 0 gives a positive result.
    return sign < 0.0 ? -std::abs(value) : std::abs(value);
}
} // namespace kxcirclecutdialog

KXW_REGISTER_RESOURCES(KxCircleCutDialog)
{
    using D = KxCircleCutDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                D::DefinitionsTemplate(D::kTemplate, u"Schnitt von Linien und Kreisen", D::kLine, u"&Linie...",
                                       D::kCircle, u"&Kreis..."));
}

KXW_MAP(KxCircleCutDialog, KxCutBaseDialog)
    .on(kxm::TaskEnded, &KxCircleCutDialog::OnEndTaskDialog)
    .onControl(kxm::BN_CLICKED, KxCircleCutDialog::kLine, &KxCircleCutDialog::OpenLineDefinition)
    .onControl(kxm::BN_CLICKED, KxCircleCutDialog::kCircle, &KxCircleCutDialog::OpenCircleDefinition);

KxCircleCutDialog::KxCircleCutDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxCutBaseDialog(kTemplate, parent)
{
    AttachProject(base);
    // The active line, if there is one, becomes the first source line, so that the user may only
    // have to define the circle. OnInitDialog builds the working line from it.
    m_source = ActiveLine(&m_lineIndex);
    Create(kTemplate, parent);
}

KxCircleCutDialog::~KxCircleCutDialog() = default;

bool KxCircleCutDialog::OnInitDialog()
{
    InitBeforeDefinitions(kLine, kCircle);
    BuildWorkingLine();
    // Raised after the fields are set up, because OnParallelChanged ignores changes until then.
    m_bInitialised = true;
    InitDraw(0);
    return false;
}

double KxCircleCutDialog::TypedParallel(unsigned id) const
{
    // Read from the field at each call; no converted number is kept that could fall behind the
    // text.
    return GetDouble(GetDlgItemText(int(id)).trimmed(), 0, 0, 1);
}

void KxCircleCutDialog::BuildWorkingLine()
{
    // m_source is the line as defined, m_working its parallel that is cut with the circle. Whoever
    // changes the source or the first parallel has to call this. The reset comes first, so that no
    // old parallel survives when there is no source.
    m_working.reset();
    m_parallelText[0] = GetDlgItemText(kParallel1);
    if (!m_source) return;
    double d = TypedParallel(kParallel1);
    // The last argument gives the direction: 1 turns a typed distance into one in the coordinate
    // plane, 0 in CatchPoint goes the other way.
    if (m_bReduce) d = m_pReduction->ReduceAcross(*m_source, d, 1);
    // Without a distance the source is copied as it is. Otherwise the result may be empty, which
    // the users of m_working have to test.
    m_working =
        d == 0.0 ? std::optional<KxLineDefLine>(*m_source) : m_source->Parallel(d, kxcirclecutdialog::Tolerance());
}

void KxCircleCutDialog::OpenLineDefinition()
{
    const std::optional<QPoint> at = PlaceForSubDialog(kLine);
    if (!at) return;
    // 1 stands for the line, 2 for the circle, 0 for none. OnEndTaskDialog uses it to choose what
    // to fetch, and Draw leaves out the figure that is being defined.
    m_nDefining = 1;
    SetSubDialog(std::make_unique<KxLineDefDialog>(GetParent(), this, *at, m_pBase, m_source.get(), m_lineIndex, 0,
                                                   m_endPoint, true, m_pReduction, m_bReduce != 0,
                                                   TypedParallel(kParallel1)));
}

void KxCircleCutDialog::OpenCircleDefinition()
{
    const std::optional<QPoint> at = PlaceForSubDialog(kCircle);
    if (!at) return;
    m_nDefining = 2;
    SetSubDialog(std::make_unique<KxCircleDefDialog>(GetParent(), this, m_pBase, *at, false, false, 0, false,
                                                     m_pReduction, m_bReduce != 0));
}

bool KxCircleCutDialog::TakeLine()
{
    auto* sub = dynamic_cast<KxLineDefDialog*>(GetSubDialog());
    if (!sub) return false;
    // Parallel, line and indices are fetched before RetireSubDialog; the pointer must not be used
    // after it.
    const double parallel = sub->GetParallel();
    std::int64_t index = -1, end = -1;
    std::unique_ptr<KxLineDefLine> line = sub->TakeLine(&index, &end);
    RetireSubDialog();
    // Ending without a line keeps the previous source and its parallel.
    if (!line) return false;
    m_source = std::move(line);
    m_lineIndex = index;
    m_endPoint = end;
    // Lowered while the text is set, so that OnParallelChanged does not react to it. The working
    // line is then built once, from the new source and the new text together.
    m_bInitialised = false;
    m_parallelText[0] = KxStdFile::FormatDist(parallel, 1, u'.', 0);
    SetDlgItemText(kParallel1, m_parallelText[0]);
    m_bInitialised = true;
    BuildWorkingLine();
    return true;
}

bool KxCircleCutDialog::TakeCircle()
{
    auto* sub = dynamic_cast<KxCircleDefDialog*>(GetSubDialog());
    if (!sub) return false;
    double x = 0.0, y = 0.0;
    const int state = sub->GetCircle(&x, &y, nullptr);
    // State 0 means that no circle was defined; the previous one stays and the caller learns that
    // nothing was taken.
    if (state != 0) m_circle = {state, x, y, sub->GetRadius(), sub->GetReductionHeight()};
    RetireSubDialog();
    return state != 0;
}

kxw::LRESULT KxCircleCutDialog::OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM)
{
    if (!GetSubDialog()) return 0;
    // Remembered, because the member is cleared before a follow-up dialog may set it again.
    // Clearing it after that would leave the new definition unmarked.
    const int defining = m_nDefining;
    const bool taken = defining == 1 ? TakeLine() : TakeCircle();
    m_nDefining = 0;
    SetFocus();
    // The old results go even when the definition ended without a new figure.
    ClearResults();
    m_cuts.clear();
    if (taken) {
        Enable(kDefinition, false);
        // The sub-dialog worked with the reduction as it was set, so the choice is locked once a
        // figure has been taken.
        Enable(kReduce, false);
        // The figure still missing is asked for at once: after the line the circle, after the
        // circle the line. When both exist, no dialog follows and the computation is offered.
        if (defining == 1 && m_circle.state == 0)
            OpenCircleDefinition();
        else if (defining == 2 && !m_working)
            OpenLineDefinition();
        if (m_working && m_circle.state) ShowComputeState(false);
    }
    if (KxProject* project = GetProject()) project->LockEdit(1);
    return FinishSubDialogEnd();
}

void KxCircleCutDialog::OnOK()
{
    if (!MayCompute()) return;
    // Built again from the current text, because OnParallelChanged skips values beyond its limit
    // and m_working may then belong to an earlier text.
    BuildWorkingLine();
    KxCutCircle cut(*m_pReduction, Feedback());
    const std::vector<KxCutCircle::Cut> cuts =
        cut.Compute(m_working, m_circle, TypedParallel(kParallel2), m_bReduce != 0);
    if (cuts.empty()) {
        // The computation names the figure that prevented a result, 1 the line or 2 the circle,
        // and its definition is opened again.
        if (cut.FailedFigure() == 1) OpenLineDefinition();
        if (cut.FailedFigure() == 2) OpenCircleDefinition();
        return;
    }
    // Cut i belongs to result i, since the positions are passed on in the same order. Draw and
    // WriteReport rely on this and compare the two counts first.
    m_cuts = cuts;
    std::vector<KxPoint> positions;
    for (const KxCutCircle::Cut& c : cuts)
        positions.emplace_back(c.x, c.y);
    FillResults(positions);
    ShowComputeState(true);
    if (kxw::Wnd* close = GetDlgItem(IDCANCEL)) GotoDlgCtrl(close);
    OnFocus();
    NotifyChanged(0, nullptr);
}

void KxCircleCutDialog::OnParallelChanged()
{
    if (!m_bInitialised) return;
    // One parallel beyond the limit stops the whole update, and line and results stay as they are.
    // While 3000 is being typed, 300 is still accepted and 3000 is not.
    for (const unsigned id : {unsigned(kParallel1), unsigned(kParallel2)})
        if (std::abs(TypedParallel(id)) > kxcirclecutdialog::kEditLimit) return;
    if (m_source) BuildWorkingLine();
    // The results belong to the former parallels and would no longer fit the figures drawn.
    ClearResults();
    m_cuts.clear();
    if (m_working && m_circle.state) {
        ShowComputeState(false);
        GotoCtrl(IDOK, kStore, 0, 0);
    }
    SetHotPlace(0.0, 0.0, 0);
    NotifyChanged(0, nullptr);
}

int KxCircleCutDialog::CatchLine(std::int64_t index)
{
    // An open sub-dialog gets the pick first. Without one a line has no meaning here.
    if (KxTaskDialog* sub = GetSubDialog()) return sub->CatchLine(index);
    return 0;
}

int KxCircleCutDialog::CatchPoint(std::int64_t index)
{
    if (KxTaskDialog* sub = GetSubDialog()) return sub->CatchPoint(index);
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D at = project->GetPoint3D(index);
    if (HasFocus(kParallel1)) {
        if (!m_source) return 0;
        // The parallel is laid through the picked point: its offset from the source line is the
        // distance. No foot on the line means no offset, and the pick is refused.
        const std::optional<KxLineDefLine::Foot> foot = m_source->Refer(at.x, at.y);
        if (!foot) return 0;
        // Reduced opposite to BuildWorkingLine, so that the shown distance leads back to the
        // picked point when the line is built.
        const double offset = m_bReduce ? m_pReduction->ReduceAcross(*m_source, foot->offset, 0) : foot->offset;
        SetDlgItemText(kParallel1, KxStdFile::FormatDist(offset, 1, u'.', 0));
        return 1;
    }
    if (HasFocus(kParallel2)) {
        if (m_circle.state == 0) return 0;
        // Positive outside the circle, negative inside. With radius 10 around (0, 0) the point (9,
        // 12) is 15 away and gives +5, the point (3, 4) is 5 away and gives -5.
        double parallel = std::hypot(at.x - m_circle.x, at.y - m_circle.y) - std::abs(m_circle.radius);
        if (m_bReduce) {
            const double where[3] = {m_circle.x, m_circle.y, m_circle.reductionHeight};
            // Only the length is reduced; the sign, which tells inside from outside, is put back
            // afterwards.
            parallel =
                kxcirclecutdialog::WithSignOf(m_pReduction->ReduceDist(where, std::abs(parallel), 0.0, 0), parallel);
        }
        SetDlgItemText(kParallel2, KxStdFile::FormatDist(parallel, 1, u'.', 0));
        return 1;
    }
    return 0;
}

void KxCircleCutDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double size)
{
    if (!dc) return;
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    const auto drawLine = [&](const KxLineDefLine& line) {
        const auto& vertices = line.Vertices();
        dc->MoveTo(GetDrawPoint(vertices.front().x, vertices.front().y, pixelX, orgX, pixelY, orgY));
        for (std::size_t i = 1; i < vertices.size(); ++i)
            dc->LineTo(GetDrawPoint(vertices[i].x, vertices[i].y, pixelX, orgX, pixelY, orgY));
        if (line.IsClosed())
            dc->LineTo(GetDrawPoint(vertices.front().x, vertices.front().y, pixelX, orgX, pixelY, orgY));
    };
    if (m_source && m_working && m_nDefining != 1) {
        // The source is added as a dotted line only when the parallel is off by more than a
        // millimetre and the line has no index.
        if (std::abs(TypedParallel(kParallel1)) > 0.001 && m_lineIndex < 0) {
            const QPen previous = dc->SelectPen(dotted);
            drawLine(*m_source);
            dc->SelectPen(previous);
        }
        drawLine(*m_working);
    }
    if (m_circle.state && m_nDefining != 2) {
        const KxPoint centre(m_circle.x, m_circle.y);
        const double typed = TypedParallel(kParallel2);
        if (std::abs(typed) > 0.001) {
            const QPen previous = dc->SelectPen(dotted);
            DrawCircle(dc, pixelX, orgX, pixelY, orgY, centre, m_circle.radius);
            dc->SelectPen(previous);
        }
        KxCutCircle cut(*m_pReduction, Feedback());
        // The typed parallel is converted to the plane first, because the circle is drawn in
        // coordinates.
        const double p = cut.ParallelInPlane(m_circle, typed, m_bReduce != 0);
        // A parallel that uses up the radius leaves nothing to draw: radius 10 with -4 gives a
        // circle of 6, with -12 none.
        if (m_circle.radius + p > 0.0) DrawCircle(dc, pixelX, orgX, pixelY, orgY, centre, m_circle.radius + p);
    }
    // While a figure is being defined, the sub-dialog draws on top and the results are left out.
    if (KxTaskDialog* sub = GetSubDialog()) {
        sub->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (ResultCount() == 0 || !m_working || m_cuts.size() != ResultCount()) return;
    const KxLineDefLine& working = *m_working;
    DrawResults(dc, pixelX, orgX, pixelY, orgY, colour, size, [&]() {
        const double length = working.Length();
        // Distances to the two ends are labelled only on a straight line of two points without a
        // parallel, where they refer to the defined line itself.
        const bool labels = working.Vertices().size() == 2 && std::abs(TypedParallel(kParallel1)) < 0.001;
        for (const KxCutCircle::Cut& c : m_cuts) {
            // A cut may lie beyond the ends of an open line. On a length of 50, station -3 is
            // joined to the start and 54 to the end, while 20 needs no extension. A closed line
            // has no ends.
            if (!working.IsClosed() && c.lineStation < 0.0)
                DrawExtension(dc, pixelX, orgX, pixelY, orgY, working, true, c.x, c.y);
            if (!working.IsClosed() && c.lineStation > length)
                DrawExtension(dc, pixelX, orgX, pixelY, orgY, working, false, c.x, c.y);
            if (!labels) continue;
            DrawDistanceLabel(dc, pixelX, orgX, pixelY, orgY, working, true, c.x, c.y);
            DrawDistanceLabel(dc, pixelX, orgX, pixelY, orgY, working, false, c.x, c.y);
        }
    });
}

void KxCircleCutDialog::StorePoints()
{
    if (!m_working || !m_circle.state || ResultCount() == 0) return;
    // The cuts are dropped only when at least one point was stored. Otherwise they stay matched to
    // the results, so that another attempt is possible.
    if (StoreResults(1e100, IDOK) > 0) m_cuts.clear();
}

void KxCircleCutDialog::WriteReport()
{
    using namespace kxcirclecutdialog;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    KxProject* project = GetProject();
    if (!reports || !project || !m_source || ResultCount() == 0 || m_cuts.size() != ResultCount()) return;
    reports->CloseAllTmpLists(0);
    reports->OpenTmpList(1, 0);
    if (!reports->LoadTemplate(QStringLiteral("Geo.IntersectCircle"), 1)) return;
    const bool reduce = m_bReduce != 0;
    reports->SetListValue(QStringLiteral("$REDUCE"),
                          reduce ? QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")
                                 : QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)"));
    const double a = TypedParallel(kParallel1);
    const double b = TypedParallel(kParallel2);
    KxCutCircle cut(*m_pReduction, Feedback());
    const double r = m_circle.radius;
    // Most quantities appear twice: the names ending in COOR are values in the coordinate plane,
    // the others belong to the horizon of the observation. Without a reduction both are the same.
    const double pc = cut.ParallelInPlane(m_circle, b, reduce);
    const double where[3] = {m_circle.x, m_circle.y, m_circle.reductionHeight};
    const double ro = reduce ? m_pReduction->ReduceDist(where, r, 0.0, 0) : r;
    const double distCoor = reduce ? m_pReduction->ReduceAcross(*m_source, a, 1) : a;
    const auto dist = [](double value) { return KxStdFile::FormatDist(value, 0, u'.', 0); };
    for (std::size_t i = 0; i < ResultCount(); ++i) {
        QString name;
        double x = 0.0, y = 0.0;
        tag_OBJINFO info;
        // A result that yields no point gets no block in the report, and neither does one without
        // segment data below. The index still runs along, so it keeps matching m_cuts.
        if (GetResultPoint(i, name, x, y, info, nullptr) != 1) continue;
        const std::optional<KxCutBaseResults::Segment> segment =
            KxCutBaseResults::SegmentData(*project, *m_source, x, y, reduce, *m_pReduction);
        if (!segment) continue;
        const double s = m_cuts[i].circleStation;
        // As in CatchPoint, the length is reduced without its sign, which here tells the direction
        // along the circle.
        const double so = reduce ? WithSignOf(m_pReduction->ReduceDist(where, std::abs(s), 0.0, 0), s) : s;
        // Arc divided by radius, in gon: a station of 15.708 on a radius of 10 gives 1.5708, that
        // is 100. A radius of 0 gives 0 and avoids the division.
        const double tangent = (b + r) != 0.0 ? s / (b + r) * kRho : 0.0;
        double angle = tangent - segment->bearing;
        // The difference can leave the circle: 100 minus a bearing of 350 is -250, the same
        // direction as 150.
        AdaptCyclically(0.0, &angle, 400.0, 1e20);
        const bool e = segment->hasE;
        reports->SetListValue(QStringLiteral("$NAMEA"), segment->nameA);
        reports->SetListValue(QStringLiteral("$NAMEE"), segment->nameE);
        reports->SetListValue(QStringLiteral("EASTA"),
                              KxPointArray::FormatX(segment->pointA.x, segment->validityA, 0, u'.', 0));
        reports->SetListValue(QStringLiteral("NORTHA"),
                              KxPointArray::FormatY(segment->pointA.y, segment->validityA, 0, u'.', 0));
        // Without an end point the lengths along the line stay blank, so they can't be mistaken
        // for a length of 0.
        reports->SetListValue(QStringLiteral("LENGTH"), e ? dist(segment->length) : QString());
        reports->SetListValue(QStringLiteral("LENGTHCOOR"), e ? dist(segment->lengthCoor) : QString());
        reports->SetListValue(QStringLiteral("AZIMUTH"), segment->bearing);
        reports->SetListValue(QStringLiteral("DIST"), a);
        reports->SetListValue(QStringLiteral("DISTEDIT"), a);
        reports->SetListValue(QStringLiteral("DISTCOOR"), e ? dist(distCoor) : QString());
        reports->SetListValue(QStringLiteral("EASTC"), m_circle.x);
        reports->SetListValue(QStringLiteral("NORTHC"), m_circle.y);
        reports->SetListValue(QStringLiteral("RADIUS"), ro);
        reports->SetListValue(QStringLiteral("RADIUSCOOR"), r);
        reports->SetListValue(QStringLiteral("PARALL"), b);
        reports->SetListValue(QStringLiteral("PARALLEDIT"), b);
        reports->SetListValue(QStringLiteral("PARALLCOOR"), pc);
        reports->SetListValue(QStringLiteral("$NAME"), name.trimmed());
        reports->SetListValue(QStringLiteral("LENA"), e ? dist(segment->along) : QString());
        reports->SetListValue(QStringLiteral("LENACOOR"), e ? dist(segment->alongCoor) : QString());
        // The distance to the end is what remains of the segment after the distance from its
        // start.
        reports->SetListValue(QStringLiteral("LENE"), e ? dist(segment->length - segment->along) : QString());
        reports->SetListValue(QStringLiteral("LENECOOR"),
                              e ? dist(segment->lengthCoor - segment->alongCoor) : QString());
        // The station runs on the parallel circle; this scales it to the defined one. With 12 on
        // the parallel, radius 10 and parallel 2, the arc is 12 * 10 / 12 = 10.
        reports->SetListValue(QStringLiteral("LENARC"), (ro + b) != 0.0 ? so * ro / (ro + b) : 0.0);
        reports->SetListValue(QStringLiteral("LENARCCOOR"), (r + pc) != 0.0 ? r * s / (r + pc) : 0.0);
        reports->SetListValue(QStringLiteral("TANGENT"), tangent);
        reports->SetListValue(QStringLiteral("ANGLE"), angle);
        reports->SetListValue(QStringLiteral("EAST"), x);
        reports->SetListValue(QStringLiteral("NORTH"), y);
        const KxObjectType* type = info.pObjType;
        // A point without an object type leaves the three texts empty.
        reports->SetListValue(QStringLiteral("$INFO"), type ? type->GetCode() : QString());
        reports->SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
        reports->SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    }
    reports->OutputList(1);
}
