// KxPlaneDtmDialog: planes cut with the terrain model, the cut lines stored as polylines and listed.

#include "objects3d/ui/KxPlaneDtmDialog.h"

#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3DPick.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>

#include <cmath>

namespace
{
constexpr unsigned kPlaneDtmFirstTitles = 24791;
constexpr unsigned kPlaneDtmSecondTitles = 24792;
constexpr unsigned kPlaneDtmPrompts = 24793;
constexpr unsigned kPlaneDtmOutlineParts = 24794;
constexpr int kPlaneDtmNameLength = 16;
constexpr double kPlaneDtmNearTolerance = 0.001;
// 200 / pi. Dividing an angle in gon by it gives the radians std::tan expects: 50 gon become
// 0.785.
constexpr double kPlaneDtmGonPerRadian = 63.66197723675813;

// The parts are separated by "|". FillResults joins its columns in the order of the second titles,
// so the two must be changed together. The outline text begins with "|", which leaves part 0 empty
// and makes "Außerhalb Ebene" part 1, the one WritePlane asks for.
const kxw::ResourceRegistry::StringEntry kPlaneDtmStrings[] = {
    {kPlaneDtmFirstTitles, "Ebene                 |Schnitte   "},
    {kPlaneDtmSecondTitles, "Schnittlinie       |Punktnamen        |Punkte "},
    {kPlaneDtmPrompts, "Name der Schnittlinie|Name der Schnittlinienpunkte"},
    {kPlaneDtmOutlineParts, "|Außerhalb Ebene|"},
};

using PlaneDtmBase = KxO3DDtmCutDialog;
// What the shared base dialog needs to know about planes: object kind, titles, prompts, sizes and
// layout. The entries go by position and must follow the order of Kind. Each row at the end names
// a band first, from 0 to 3 for the four band kinds listed before; both lists are in band 0.
const KxO3DDtmCutDialog::Kind kPlaneDtmKind{KxObject3D::kPlane,
                                            "PlaneDtmDialog",
                                            "KxPlaneDtmDialog",
                                            kPlaneDtmFirstTitles,
                                            kPlaneDtmSecondTitles,
                                            kPlaneDtmPrompts,
                                            2,
                                            24714,
                                            {260, 143},
                                            {2, 0, 0, 0},
                                            {{0, PlaneDtmBase::kFirstList, 0},
                                             {0, PlaneDtmBase::kSecondList, 2},
                                             {1, PlaneDtmBase::kInsideOutline, 0},
                                             {1, PlaneDtmBase::kInvisible, 0},
                                             {1, PlaneDtmBase::kCompute, 2},
                                             {2, PlaneDtmBase::kShiftLabel, 0},
                                             {2, PlaneDtmBase::kShift, 0},
                                             {2, PlaneDtmBase::kResult, 2},
                                             {3, PlaneDtmBase::kObjectType, 0},
                                             {3, PlaneDtmBase::kTypePreview, 0},
                                             {3, PlaneDtmBase::kToProject, 2}}};
} // namespace

KXW_REGISTER_RESOURCES(KxPlaneDtmDialog)
{
    using D = KxPlaneDtmDialog;
    kxw::Dlg d(D::kTemplate, u"Ebenen mit DGM schneiden");
    d.font(u"Microsoft Sans Serif", 8).size(270, 143).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // The two lists are only placeholders in the template, with their place and size. Their ids
    // are the ones used in kPlaneDtmKind, so a control removed here must go there too.
    d.placeholder(D::kFirstList, kxw::Kind::ListView).at(7, 7, 100, 77);
    d.placeholder(D::kSecondList, kxw::Kind::ListView).at(111, 7, 152, 77);
    d.check(D::kInsideOutline, u"Schnitte nur innerhalb Ebenenbegrenzung").at(7, 88, 190, 10);
    d.check(D::kInvisible, u"&Auch unsichtbare DGM-Bereiche einbeziehen").at(7, 99, 190, 10);
    d.button(D::kCompute, u"&Berechnen").at(203, 90, 60, 14);
    d.label(D::kShiftLabel, u"&Höhenverschiebung des DGM (m)").at(7, 112, 126, 8);
    d.edit(D::kShift).at(136, 110, 50, 12);
    d.button(D::kResult, u"&Ergebnis...").at(203, 108, 60, 14);
    d.button(D::kObjectType, u"&Objektart...").at(7, 125, 60, 14);
    d.label(D::kTypePreview, u"").at(70, 128, 128, 8);
    d.defButton(D::kToProject, u"&Zum Projekt").at(203, 125, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddStrings(module, kPlaneDtmStrings);
}

KxPlaneDtmDialog::KxPlaneDtmDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, KxDtm* dtm)
    : KxO3DDtmCutDialog(kTemplate, kPlaneDtmKind, objects, parent, base, dtm)
{
    // The report writer is set before the window exists. Create is called in this body and not
    // left to the base's constructor, because virtual calls reach the overrides of this class only
    // once the base is built.
    SetReports(m_objects.GetServices().GetReports(1));
    Create(kTemplate, parent);
    m_nWanted = kWantObject3D;
}

KxPlaneDtmDialog::~KxPlaneDtmDialog() = default;

void KxPlaneDtmDialog::RegisterOwnSettings()
{
    // Set before LoadINI gets the address, so that cutting only inside the plane's outline is the
    // default when "PLANE" is not in the section.
    m_nInside = 1;
    LoadINI(QStringLiteral("PLANE"), &m_nInside);
}

void KxPlaneDtmDialog::ExchangeOwn(kxw::DataExchange& dx)
{
    // ComputeRow hands this value to the terrain model. Rows that already have lines keep them, so
    // a change shows only after ForgetRecords and a new computation.
    kxw::DDX_Check(dx, int(kInsideOutline), m_nInside);
}

void KxPlaneDtmDialog::MakeRecords(int rows)
{
    // Without the clear, resize would keep the records of rows that existed before, and lines of
    // another plane could appear under the new row.
    m_records.clear();
    m_records.resize(std::size_t(rows));
}

std::int64_t KxPlaneDtmDialog::LineBegin(const Record& record, std::int64_t line)
{
    return line > 0 ? record.ends[line - 1] : 0;
}

int KxPlaneDtmDialog::ResultCount(int row) const
{
    // Counts all lines of the plane, ticked or not. The row must have a record, as the index is
    // not tested.
    return int(m_records[std::size_t(row)].ends.GetSize());
}

int KxPlaneDtmDialog::ComputeRow(int row)
{
    Record& record = m_records[std::size_t(row)];
    const auto* plane = dynamic_cast<const KxO3Dplane*>(ObjectOfRow(row));
    // A row with lines is not computed again, which preserves edited names and ticks. A new shift
    // or option therefore takes effect only after ForgetRecords. A row that gave no line is tried
    // again at each call.
    if (record.ends.GetSize() > 0 || !plane || !m_pDtm) return ResultCount(row);
    // Base point, U, V and normal, then the outline's corners as (u, v).
    double values[20], base[5], corners[9];
    plane->GetBaseParameters(base);
    std::copy(base, base + 3, values);
    plane->GetUVector(values + 3);
    plane->GetVVector(values + 6);
    plane->GetMainVector(values + 9);
    plane->GetCorners(corners);
    std::copy(corners, corners + 8, values + 12);
    m_pDtm->IntersectPlane(values, record.x, record.y, record.z, record.ends, record.take, m_shift, m_nInvisible,
                           m_nInside);
    const QString name = plane->GetName();
    // Gives each new line a name and a point pattern, so that names, patterns and ends have equal
    // length, as the other methods index them by the same line number. Lines of one plane start
    // with the same name. Four characters are held back for "-**#": with a maximum of 16, at most
    // 12 of the plane's name remain and the pattern still fits.
    while (record.names.size() < record.ends.GetSize()) {
        record.names << name.left(kPlaneDtmNameLength);
        record.patterns << name.left(KxPointArray::GetNameMaxLen() - 4) + QStringLiteral("-**#");
    }
    return ResultCount(row);
}

void KxPlaneDtmDialog::FillResults(int row)
{
    const Record& record = m_records[std::size_t(row)];
    for (std::int64_t line = 0; line < record.ends.GetSize(); ++line) {
        // The number of vertices is the distance between two ends: {4, 9} gives 4 and 5. The line
        // number becomes the item's key, by which ReadNames, ReadTicks, DrawResults and
        // CatchCoords find the line again without relying on its place in the list. Items are only
        // added here, none removed.
        const std::int64_t vertices = record.ends[line] - LineBegin(record, line);
        m_pSecond->InsertItem(
            int(line), record.names[int(line)] + u'|' + record.patterns[int(line)] + u'|' + QString::number(vertices),
            std::uint64_t(line), record.take[line] ? 1 : 0);
    }
}

void KxPlaneDtmDialog::ReadNames(int row)
{
    Record& record = m_records[std::size_t(row)];
    for (int item = 0; item < m_pSecond->GetItemCount(); ++item) {
        // The list must still show the lines of this row, since its texts go into the record by
        // key alone. Keys without a line are passed over. Blanks around typed names are dropped.
        const auto line = int(m_pSecond->GetKey(item));
        if (line < 0 || line >= record.names.size()) continue;
        record.names[line] = m_pSecond->GetItemText(item, 0).trimmed();
        record.patterns[line] = m_pSecond->GetItemText(item, 1).trimmed();
    }
}

void KxPlaneDtmDialog::ReadTicks(int row)
{
    Record& record = m_records[std::size_t(row)];
    for (int item = 0; item < m_pSecond->GetItemCount(); ++item) {
        const auto line = std::int64_t(m_pSecond->GetKey(item));
        // take decides which lines are drawn, listed and stored, so the ticks have to be read back
        // before any of these can reflect them.
        if (line >= 0 && line < record.take.GetSize()) record.take[line] = m_pSecond->GetCheck(item) ? 1 : 0;
    }
}

void KxPlaneDtmDialog::ForgetRecords()
{
    // The number of records stays, because the rows of the first list index them. Clearing first
    // is what empties them: a resize to the same size alone would change nothing.
    const std::size_t rows = m_records.size();
    m_records.clear();
    m_records.resize(rows);
}

void KxPlaneDtmDialog::AddGroup(int row, std::vector<KxO3DCutGroup>& groups) const
{
    const Record& record = m_records[std::size_t(row)];
    // The group is added even when no line is ticked; WritePlane relies on this when it takes
    // groups.front().
    KxO3DCutGroup& group = groups.emplace_back();
    for (std::int64_t line = 0; line < record.ends.GetSize(); ++line) {
        if (!record.take[line]) continue;
        KxO3DCutLine& cut = group.emplace_back();
        cut.name = record.names[int(line)];
        cut.pattern = record.patterns[int(line)];
        // Copies the line's own stretch of the shared arrays, from the end of the line before up
        // to its own end.
        for (std::int64_t k = LineBegin(record, line); k < record.ends[line]; ++k)
            cut.vertices.emplace_back(record.x[k], record.y[k], record.z[k]);
    }
}

bool KxPlaneDtmDialog::StoreResults()
{
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    if (!points) return false;
    // One group for each ticked plane, holding its ticked lines. Without a project or its points
    // nothing is stored and the answer is false; a negative answer of the store gives false as
    // well.
    std::vector<KxO3DCutGroup> groups;
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row)
        if (m_pFirst->GetCheck(row)) AddGroup(row, groups);
    KxCoreServices& services = m_objects.GetServices();
    KxO3DDtmCutStore store(*points, services.GetTolerance(0, 0), services.GetTolerance(1, 0));
    return store.Store(*project, groups, m_info, kTemplate, *m_pFeedback) >= 0;
}

void KxPlaneDtmDialog::WriteResults(KxReports& reports)
{
    if (!WriteHeader(reports, "Dtm.IntersectPlane1")) return;
    // A plane whose line template does not load ends the whole list, while a row without a plane
    // is merely passed over, since WritePlane answers true for it.
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row)
        if (m_pFirst->GetCheck(row) && !WritePlane(reports, row)) return;
}

bool KxPlaneDtmDialog::WritePlane(KxReports& reports, int row)
{
    const auto* plane = dynamic_cast<const KxO3Dplane*>(ObjectOfRow(row));
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    if (!plane || !points) return true;
    // If this template does not load, only the plane's own data are left out and its lines are
    // still listed. A failure of the line template below stops the list.
    if (reports.LoadTemplate(QStringLiteral("Dtm.IntersectPlane2"), 0) == 1) {
        double base[5], normal[3];
        plane->GetBaseParameters(base);
        plane->GetMainVector(normal);
        // The normal's angle from the vertical in gon, which equals the plane's inclination. A
        // level plane with normal (0, 0, 1) gives 0 and a slope of 0 %; normal (1, 0, 1) gives 50
        // gon and tan(0.785) * 100 = 100 %.
        const double zenith = ArcTan(std::hypot(normal[0], normal[1]), normal[2], 2, 1);
        reports.SetListValue(QStringLiteral("$NAME"), plane->GetName());
        reports.SetListValue(QStringLiteral("EAST"), base[0]);
        reports.SetListValue(QStringLiteral("NORTH"), base[1]);
        reports.SetListValue(QStringLiteral("HEIGHT"), base[2]);
        reports.SetListValue(QStringLiteral("ANGLE"), ArcTan(normal[0], normal[1], 2, 1));
        reports.SetListValue(QStringLiteral("ZENITH"), zenith);
        reports.SetListValue(QStringLiteral("SLOPE"), std::tan(zenith / kPlaneDtmGonPerRadian) * 100.0);
        reports.OutputList(1);
    }
    std::vector<KxO3DCutGroup> groups;
    AddGroup(row, groups);
    // The names the vertices would get against the points that exist now; numbering starts afresh per plane.
    KxCoreServices& services = m_objects.GetServices();
    // Built with the same tolerances as in StoreResults. Only a plan is made here; Store is not
    // called.
    KxO3DDtmCutStore store(*points, services.GetTolerance(0, 0), services.GetTolerance(1, 0));
    KxO3DDtmCutStore::Plan plan;
    store.MakePlan(groups, false, plan);
    const QString code = KxObjectTypes::CodeFromObjInfo(m_info);
    const QString text = m_info.pObjType ? m_info.pObjType->GetDescription() : QString();
    const QString layer = m_info.pObjType ? m_info.pObjType->GetLayerName() : QString();
    // groups holds just this plane, so a line's number in the group is also its number in
    // plan.vertices, and the vertices run in step. With several groups the two would drift apart.
    for (std::size_t line = 0; line < groups.front().size(); ++line) {
        if (reports.LoadTemplate(QStringLiteral("Dtm.IntersectPlane3"), 0) != 1) return false;
        const KxO3DCutLine& cut = groups.front()[line];
        reports.SetListValue(QStringLiteral("$LNAME"), cut.name);
        for (std::size_t k = 0; k < cut.vertices.size(); ++k) {
            const KxPoint3D& p = cut.vertices[k];
            reports.SetListValue(QStringLiteral("$NAME"), store.VertexName(plan, plan.vertices[line][k]));
            reports.SetListValue(QStringLiteral("EAST"), p.x);
            reports.SetListValue(QStringLiteral("NORTH"), p.y);
            reports.SetListValue(QStringLiteral("HEIGHT"), p.z);
            reports.SetListValue(QStringLiteral("$INFO"), code);
            reports.SetListValue(QStringLiteral("$TEXT"), text);
            reports.SetListValue(QStringLiteral("$LAYER"), layer);
            // Without a terrain model, or with no line within 1 mm, near is -1 and hidden stays 0,
            // so m_pDtm is not used when null. Only the states 1 and 2 yield a note; others leave
            // it empty.
            const std::int64_t near = m_pDtm ? m_pDtm->GetNearestLine(p.x, p.y, kPlaneDtmNearTolerance, 2, -1) : -1;
            const int hidden = near >= 0 ? m_pDtm->IsInvisibleLine(near) : 0;
            reports.SetListValue(QStringLiteral("$NOTED"),
                                 hidden == 1 || hidden == 2 ? Part(kHiddenParts, hidden) : QString());
            const int outline = plane->GetPosToOutline(p.x, p.y, p.z, kPlaneDtmNearTolerance);
            reports.SetListValue(QStringLiteral("$NOTEP"), outline == 1 ? Part(kPlaneDtmOutlineParts, 1) : QString());
        }
        // Once per line, after the values of all its vertices were set under the same names.
        // Inside the loop above it would put out once per vertex.
        reports.OutputList(1);
    }
    return true;
}

void KxPlaneDtmDialog::DrawResults(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, double size)
{
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Medium);
    // Computed for a fixed 96 dpi: text scale 1 gives 11 pixels, 0.1 gives 1. Below 2 the labels
    // are left out, but the font still gets at least 1.
    const int height = int(8.0 * 96.0 / 72.0 * size + 0.5);
    font.setPixelSize(std::max(1, height));
    const QFont previousFont = dc.SelectFont(font);
    const int currentPlane = m_pFirst->GetCurSel();
    const int currentItem = m_pSecond ? m_pSecond->GetCurSel() : -1;
    // The selected item is turned into a line number through its key. Without a valid selection it
    // is -1, which matches no line.
    const std::int64_t currentLine = m_pSecond && currentItem >= 0 && currentItem < m_pSecond->GetItemCount()
                                         ? std::int64_t(m_pSecond->GetKey(currentItem))
                                         : -1;
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row) {
        if (!m_pFirst->GetCheck(row)) continue;
        const Record& record = m_records[std::size_t(row)];
        for (std::int64_t line = 0; line < record.ends.GetSize(); ++line) {
            if (!record.take[line]) continue;
            // Both must match, because line numbers start at 0 in each plane; the line number
            // alone would highlight a line in several planes.
            const bool current = row == currentPlane && line == currentLine;
            const QColor colour = kxw::ColorFromRef(current ? ActiveColour() : SelectedColour());
            const QPen previous = dc.SelectPen(QPen(colour, 1));
            // The first vertex is read untested, so a line must have at least one. Its place also
            // carries the label.
            const std::int64_t first = LineBegin(record, line);
            dc.MoveTo(GetDrawPoint(record.x[first], record.y[first], pixelX, orgX, pixelY, orgY));
            for (std::int64_t k = first + 1; k < record.ends[line]; ++k)
                dc.LineTo(GetDrawPoint(record.x[k], record.y[k], pixelX, orgX, pixelY, orgY));
            if (height >= 2) {
                const QPoint at = GetDrawPoint(record.x[first], record.y[first], pixelX, orgX, pixelY, orgY);
                dc.SetTextColor(colour);
                dc.ExtTextOut(at.x() + 4, at.y() + 2, 0, QRect(), record.names[int(line)]);
            }
            dc.SelectPen(previous);
        }
    }
    dc.SelectFont(previousFont);
}

int KxPlaneDtmDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // With other flags the click is left untaken (0). From here on it counts as taken, whether or
    // not something is found.
    if (flags != 1) return 0;
    if (!m_pFirst) return 1;
    // A plane within the tolerance wins over a cut line, so the lines are searched only where no
    // plane is hit.
    const std::int64_t nearest = kxo3dpick::Nearest(m_objects, x, y, tolerance, KxObject3D::kPlane);
    if (nearest >= 0) {
        CatchObj3D(nearest);
        return 1;
    }
    // Only the lines of the computed row are searched, as the item to select is looked up in the
    // second list.
    const int row = ComputedRow();
    if (row < 0 || !m_pSecond) return 1;
    const Record& record = m_records[std::size_t(row)];
    for (std::int64_t line = 0; line < record.ends.GetSize(); ++line)
        for (std::int64_t k = LineBegin(record, line) + 1; k < record.ends[line]; ++k) {
            double fx = 0.0, fy = 0.0;
            const double ax = record.x[k - 1], ay = record.y[k - 1], bx = record.x[k], by = record.y[k];
            const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
            // Position of the perpendicular foot along the segment, 0 at its start and 1 at its
            // end. For (0, 0) to (10, 0) and a click at (4, 1) it is 40 / 100 = 0.4, the foot is
            // (4, 0) and the distance 1. Two equal vertices would divide by zero; they get -1 and
            // are skipped.
            const double along = length2 > 0.0 ? ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2 : -1.0;
            if (along < 0.0 || along > 1.0) continue;
            fx = ax + along * (bx - ax);
            fy = ay + along * (by - ay);
            // Written as a negated "less than" so that a distance that is not a number is refused
            // too.
            if (!(std::hypot(x - fx, y - fy) < tolerance)) continue;
            // The first segment within the tolerance decides, not the nearest one. Ticks are not
            // looked at, so an unticked line can be selected as well.
            const int item = m_pSecond->SeekIndexOfKey(std::uint64_t(line));
            if (item >= 0) m_pSecond->SetCurSel(item);
            Redraw();
            return 1;
        }
    return 1;
}
