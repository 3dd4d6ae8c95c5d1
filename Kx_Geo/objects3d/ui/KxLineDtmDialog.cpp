// KxLineDtmDialog: spatial lines piercing the terrain model, the hits stored as points and listed.

#include "objects3d/ui/KxLineDtmDialog.h"

#include "api/KxDtm.h"
#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects3d/ui/KxO3DPick.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QFont>
#include <QPen>

#include <cmath>

namespace
{
// Cuts spatial lines with the terrain model and keeps for each listed line a record of parallel
// arrays: distance, code and name per hit. The base class sets the order: MakeRecords sizes the
// records, ComputeRow fills them for ticked lines, FillResults shows one of them in the second
// list, and ReadNames and ReadTicks copy the user's edits back. Storing, reporting and drawing
// then work from the records, not from the second list's texts. A row of the first list indexes
// m_records, and the key of an item in the second list is its hit index.
constexpr unsigned kLineDtmFirstTitles = 24710;
constexpr unsigned kLineDtmSecondTitles = 24711;
constexpr unsigned kLineDtmPrompts = 24712;
constexpr int kLineDtmNameLength = 16;
constexpr std::uint32_t kLineDtmFull = 7;

const kxw::ResourceRegistry::StringEntry kLineDtmStrings[] = {
    {kLineDtmFirstTitles, "Raumgerade               |Anzahl "},
    {kLineDtmSecondTitles, "Schnittpunkte"},
    {kLineDtmPrompts, "Name des Schnittpunktes"},
};

using LineDtmBase = KxO3DDtmCutDialog;
// What the base class needs to know about lines: the object type to list, the two settings
// sections, the list titles and prompts, the least size and the resizing bands. The values are
// matched by position, so their order must follow the fields of Kind.
const KxO3DDtmCutDialog::Kind kLineDtmKind{KxObject3D::kLine,
                                           "LineCutDialog",
                                           "KxLineDtmDialog",
                                           kLineDtmFirstTitles,
                                           kLineDtmSecondTitles,
                                           kLineDtmPrompts,
                                           1,
                                           24714,
                                           {270, 147},
                                           {2, 0, 0, 0},
                                           {{0, LineDtmBase::kFirstList, 2},
                                            {0, LineDtmBase::kSecondList, 0},
                                            {1, LineDtmBase::kInvisible, 2},
                                            {1, LineDtmBase::kCompute, 0},
                                            {2, LineDtmBase::kShiftLabel, 2},
                                            {2, LineDtmBase::kShift, 0},
                                            {2, LineDtmBase::kResult, 0},
                                            {3, LineDtmBase::kObjectType, 0},
                                            {3, LineDtmBase::kTypePreview, 2},
                                            {3, LineDtmBase::kToProject, 0},
                                            {0, 0, 0}}};

// The tens digit of a code is the take flag and the units digit the kind: 12 is a taken hit in a
// hole, 2 the same hit left out.
bool LineDtmTaken(std::int64_t code)
{
    return code > 9;
}
} // namespace

KXW_REGISTER_RESOURCES(KxLineDtmDialog)
{
    using D = KxLineDtmDialog;
    kxw::Dlg d(D::kTemplate, u"Raumgeraden mit DGM schneiden");
    d.font(u"Microsoft Sans Serif", 8).size(276, 138).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // Both lists are placeholders that reserve an id and a place; the base class creates the real
    // list controls on them in OnInitDialog.
    d.placeholder(D::kFirstList, kxw::Kind::ListView).at(7, 7, 150, 81);
    d.placeholder(D::kSecondList, kxw::Kind::ListView).at(161, 7, 108, 81);
    d.check(D::kInvisible, u"&Auch unsichtbare DGM-Bereiche einbeziehen").at(7, 94, 190, 10);
    d.button(D::kCompute, u"&Berechnen").at(209, 92, 60, 14);
    d.label(D::kShiftLabel, u"&Höhenverschiebung des DGM (m)").at(7, 110, 126, 8);
    d.edit(D::kShift).at(136, 108, 50, 12);
    d.button(D::kResult, u"&Ergebnis...").at(209, 107, 60, 14);
    d.button(D::kObjectType, u"&Punktart...").at(7, 122, 60, 14);
    d.label(D::kTypePreview, u"").at(70, 125, 134, 8);
    d.defButton(D::kToProject, u"&Zum Projekt").at(209, 122, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddStrings(module, kLineDtmStrings);
}

KxLineDtmDialog::KxLineDtmDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, KxDtm* dtm)
    : KxO3DDtmCutDialog(kTemplate, kLineDtmKind, objects, parent, base, dtm)
{
    SetReports(m_objects.GetServices().GetReports(1));
    // Created here and not in the base constructor: the dialog's start-up calls MakeRecords, and a
    // virtual call reaches this class only once the base part is built.
    Create(kTemplate, parent);
    m_nWanted = kWantObject3D;
}

KxLineDtmDialog::~KxLineDtmDialog() = default;

void KxLineDtmDialog::MakeRecords(int rows)
{
    m_records.clear();
    m_records.resize(std::size_t(rows));
}

int KxLineDtmDialog::ResultCount(int row) const
{
    return int(m_records[std::size_t(row)].distances.GetSize());
}

// Returns the stored count if the line already has hits, so computing again after a change of
// ticks keeps the user's names and left-out hits. ForgetRecords has to empty the record before a
// new shift or option can take effect. A missing line or model gives the present count, which is 0
// for an empty record.
int KxLineDtmDialog::ComputeRow(int row)
{
    Record& record = m_records[std::size_t(row)];
    const KxObject3D* line = ObjectOfRow(row);
    if (record.distances.GetSize() > 0 || !line || !m_pDtm) return ResultCount(row);
    // Base point (east, north, height) in 0 to 2, bearing and zenith angle of the axis in 3 and 4.
    double base[5];
    line->GetBaseParameters(base);
    m_pDtm->IntersectLine(base[0], base[1], base[2], base[3], base[4], record.distances, record.codes, m_shift,
                          m_nInvisible);
    // Keeps the names as long as the distances, since later loops index both with the same hit.
    // Three hits of line L1 all start with the name L1.
    while (record.names.size() < record.distances.GetSize())
        record.names << line->GetName().left(kLineDtmNameLength);
    return ResultCount(row);
}

// Expects an emptied list, which RefillSecond provides. The hit index goes in as the key, so the
// readers below find the right hit without relying on the item's position.
void KxLineDtmDialog::FillResults(int row)
{
    const Record& record = m_records[std::size_t(row)];
    for (std::int64_t hit = 0; hit < record.distances.GetSize(); ++hit)
        m_pSecond->InsertItem(int(hit), record.names[int(hit)], std::uint64_t(hit),
                              LineDtmTaken(record.codes[hit]) ? 1 : 0);
}

// Copies the names by key and skips keys outside the record. The full trimmed text is kept here;
// StoreResults cuts it to 16 characters.
void KxLineDtmDialog::ReadNames(int row)
{
    Record& record = m_records[std::size_t(row)];
    for (int item = 0; item < m_pSecond->GetItemCount(); ++item) {
        const auto hit = int(m_pSecond->GetKey(item));
        if (hit >= 0 && hit < record.names.size()) record.names[hit] = m_pSecond->GetItemText(item, 0).trimmed();
    }
}

void KxLineDtmDialog::ReadTicks(int row)
{
    Record& record = m_records[std::size_t(row)];
    for (int item = 0; item < m_pSecond->GetItemCount(); ++item) {
        const auto hit = std::int64_t(m_pSecond->GetKey(item));
        if (hit < 0 || hit >= record.codes.GetSize()) continue;
        // Replaces the tens digit and keeps the kind: unticking a hit with code 12 gives 0 + 2 =
        // 2, ticking it again gives 10 + 2 = 12.
        record.codes[hit] = 10 * (m_pSecond->GetCheck(item) ? 1 : 0) + record.codes[hit] % 10;
    }
}

// Empties the records but restores their number, because the rows of the first list stay and still
// index the vector.
void KxLineDtmDialog::ForgetRecords()
{
    const std::size_t rows = m_records.size();
    m_records.clear();
    m_records.resize(rows);
}

// The line runs along its local z axis from the base point, so the distance is the local height
// and a negative one lies behind the base point. The row must be a valid one of the first list.
void KxLineDtmDialog::HitPoint(int row, std::int64_t hit, double xyz[3]) const
{
    ObjectOfRow(row)->LocalToGlobal(0.0, 0.0, m_records[std::size_t(row)].distances[hit], &xyz[0], &xyz[1], &xyz[2]);
}

// Collects and checks all taken hits of the ticked lines first and changes the project afterwards.
// False makes OnToProject leave the dialog open.
bool KxLineDtmDialog::StoreResults()
{
    KxProject* project = GetProject();
    if (!project) return false;
    std::vector<KxProject::TaskPoint> points;
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row) {
        if (!m_pFirst->GetCheck(row)) continue;
        const Record& record = m_records[std::size_t(row)];
        for (std::int64_t hit = 0; hit < record.distances.GetSize(); ++hit) {
            if (!LineDtmTaken(record.codes[hit])) continue;
            // A name the point store refuses stops the store before anything changes; its line and hit show.
            const QString name = record.names[int(hit)].left(kLineDtmNameLength);
            if (!KxPointArray::CheckName(name, 1, *m_pFeedback)) {
                // Selecting the line first refills the second list if another line was current, so
                // the refused hit can then be found there by its key.
                MakeCurrent(row, false);
                if (const int item = m_pSecond->SeekIndexOfKey(std::uint64_t(hit)); item >= 0)
                    m_pSecond->SetCurSel(item);
                return false;
            }
            double xyz[3];
            HitPoint(row, hit, xyz);
            // Each point takes the address of m_info, a member that outlives the AddTaskPoints
            // call, so all points share the chosen type.
            points.push_back({name, KxPoint3D(xyz[0], xyz[1], xyz[2]), kLineDtmFull, &m_info});
        }
    }
    // Having nothing to store counts as success: OnToProject goes on and ends the task, and the
    // project is not touched.
    if (points.empty()) return true;
    int mode = 0;
    project->LockEdit(0);
    project->StartUndoGroup(std::int64_t(points.size()), 0);
    project->AddTaskPoints(points, &mode, *m_pFeedback);
    project->CloseUndoGroup();
    return true;
}

void KxLineDtmDialog::WriteResults(KxReports& reports)
{
    if (!WriteHeader(reports, "Dtm.IntersectLine1")) return;
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row) {
        if (!m_pFirst->GetCheck(row)) continue;
        // The line template is loaded anew for each ticked line; if that fails, the remaining
        // lines are left out of the report.
        if (reports.LoadTemplate(QStringLiteral("Dtm.IntersectLine2"), 0) != 1) return;
        WriteLine(reports, row);
    }
}

// Needs the concrete line class for the end point and the length, and returns without output if
// the object is of another class.
void KxLineDtmDialog::WriteLine(KxReports& reports, int row)
{
    const auto* line = dynamic_cast<const KxO3Dline*>(ObjectOfRow(row));
    const Record& record = m_records[std::size_t(row)];
    if (!line) return;
    const QString code = KxObjectTypes::CodeFromObjInfo(m_info);
    const QString text = m_info.pObjType ? m_info.pObjType->GetDescription() : QString();
    const QString layer = m_info.pObjType ? m_info.pObjType->GetLayerName() : QString();
    bool first = true;
    for (std::int64_t hit = 0; hit < record.distances.GetSize(); ++hit) {
        if (!LineDtmTaken(record.codes[hit])) continue;
        // The line's own values are set once, together with its first taken hit. With no taken
        // hit, first stays true and the list is not put out.
        if (first) {
            double base[5], end[3];
            line->GetBaseParameters(base);
            line->GetEndPoint(end);
            reports.SetListValue(QStringLiteral("$LNAME"), line->GetName());
            const std::pair<const char*, double> values[] = {
                {"EASTL", base[0]}, {"NORTHL", base[1]}, {"HEIGHTL", base[2]},
                {"EASTE", end[0]},  {"NORTHE", end[1]},  {"HEIGHTE", end[2]},
                {"ANGLE", base[3]}, {"ZENITH", base[4]}, {"LENGTH", line->GetLength()}};
            for (const auto& [name, value] : values)
                reports.SetListValue(QString::fromLatin1(name), value);
            first = false;
        }
        double xyz[3];
        HitPoint(row, hit, xyz);
        const int kind = int(record.codes[hit] % 10);
        reports.SetListValue(QStringLiteral("$NAME"), record.names[int(hit)]);
        reports.SetListValue(QStringLiteral("EAST"), xyz[0]);
        reports.SetListValue(QStringLiteral("NORTH"), xyz[1]);
        reports.SetListValue(QStringLiteral("HEIGHT"), xyz[2]);
        reports.SetListValue(QStringLiteral("$INFO"), code);
        reports.SetListValue(QStringLiteral("$TEXT"), text);
        reports.SetListValue(QStringLiteral("$LAYER"), layer);
        // $NOTE stays empty for a visible hit, while $NOTEA names the part in any case. Code 10
        // gives kind 0, hence an empty $NOTE and "Sichtbarer Bereich" in $NOTEA; code 11 gives
        // "Außerhalb Außengrenze" in both.
        reports.SetListValue(QStringLiteral("$NOTE"), kind != 0 ? Part(kHiddenParts, kind) : QString());
        reports.SetListValue(QStringLiteral("$NOTEA"), Part(kHiddenParts, kind));
    }
    if (!first) reports.OutputList(1);
}

void KxLineDtmDialog::DrawResults(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, double size)
{
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Medium);
    // Eight points at 96 dpi, scaled and rounded: size 1 gives int(10.67 + 0.5) = 11 pixels. At
    // size 0.1 the height is 1, and the names are left out below because they need at least 2. The
    // font itself gets at least 1, since Qt does not accept a pixel size of 0.
    const int height = int(8.0 * 96.0 / 72.0 * size + 0.5);
    font.setPixelSize(std::max(1, height));
    const QFont previousFont = dc.SelectFont(font);
    const int currentLine = m_pFirst->GetCurSel();
    const int currentItem = m_pSecond ? m_pSecond->GetCurSel() : -1;
    // With no current item the hit is -1, which equals no index, so no hit is drawn in the active
    // colour.
    const std::int64_t currentHit = m_pSecond && currentItem >= 0 && currentItem < m_pSecond->GetItemCount()
                                        ? std::int64_t(m_pSecond->GetKey(currentItem))
                                        : -1;
    for (int row = 0; row < m_pFirst->GetItemCount(); ++row) {
        if (!m_pFirst->GetCheck(row)) continue;
        const Record& record = m_records[std::size_t(row)];
        for (std::int64_t hit = 0; hit < record.distances.GetSize(); ++hit) {
            if (!LineDtmTaken(record.codes[hit])) continue;
            const bool current = row == currentLine && hit == currentHit;
            const QColor colour = kxw::ColorFromRef(current ? ActiveColour() : SelectedColour());
            const QPen previous = dc.SelectPen(QPen(colour, 1));
            double xyz[3];
            HitPoint(row, hit, xyz);
            const QPoint at = GetDrawPoint(xyz[0], xyz[1], pixelX, orgX, pixelY, orgY);
            // The dot is 5 pixels wide and centred on the hit, whatever the scale of the drawing.
            dc.Ellipse(QRect(at.x() - 2, at.y() - 2, 5, 5));
            if (height >= 2) {
                dc.SetTextColor(colour);
                dc.ExtTextOut(at.x() + 4, at.y() + 2, 0, QRect(), record.names[int(hit)]);
            }
            dc.SelectPen(previous);
        }
    }
    dc.SelectFont(previousFont);
}

// Picks in two steps: the nearest line becomes current through CatchObj3D, then the nearest hit on
// that line is selected. Flags other than 1 return 0; otherwise the result is 1 even if nothing
// was near. If Ctrl toggled the line's tick, the results are no longer current and the second step
// is skipped.
int KxLineDtmDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    if (!m_pFirst) return 1;
    const std::int64_t nearest = kxo3dpick::Nearest(m_objects, x, y, tolerance, KxObject3D::kLine);
    if (nearest < 0) return 1;
    CatchObj3D(nearest);
    const int row = ComputedRow();
    if (row < 0 || !m_pSecond) return 1;
    const Record& record = m_records[std::size_t(row)];
    std::int64_t best = -1;
    // Starting from the tolerance means a hit must lie closer than that; of two equally near hits
    // the first one stays. The distance is taken in plan, so heights play no part.
    double bestDistance = tolerance;
    for (std::int64_t hit = 0; hit < record.distances.GetSize(); ++hit) {
        double xyz[3];
        HitPoint(row, hit, xyz);
        const double distance = std::hypot(xyz[0] - x, xyz[1] - y);
        if (distance < bestDistance) {
            best = hit;
            bestDistance = distance;
        }
    }
    if (best >= 0) {
        const int item = m_pSecond->SeekIndexOfKey(std::uint64_t(best));
        if (item >= 0) m_pSecond->SetCurSel(item);
        Redraw();
    }
    return 1;
}
