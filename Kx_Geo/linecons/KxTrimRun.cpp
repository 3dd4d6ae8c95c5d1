// KxTrimRun: the trims and extensions of the list carried out in one undo group, with their report.

#include "linecons/KxTrimRun.h"

#include "app/KxReports.h"
#include "linecons/KxTrimLegs.h"
#include "linecons/KxTrimSolution.h"
#include "linecons/KxTrimTarget.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kxtrimrun
{
// Turns the chosen trims or extensions into new points and rewritten lines, all inside one undo
// group. Run sorts the solutions by line, has CollectPoints derive the cut points and check their
// names, and only then opens the group. RunLine handles one line at a time: it makes or reuses the
// points, then extends the line or splits it into kept and dropped parts. Vertices of dropped
// parts gather in m_toDelete, and DeletePoints removes those that no line uses once the lines are
// rewritten. A failing edit stops the work and the group is undone.
constexpr int kNameLength = 16;

QString TrimTitle(int mode)
{
    return mode == 0 ? QStringLiteral("Linien verlängern") : QStringLiteral("Linien stutzen");
}

QString HeightInfo(int heightMode)
{
    const QStringList parts{QStringLiteral("Schnittkante"), QStringLiteral("Linie"), QStringLiteral("Mittelhöhe")};
    // The height modes count from 1, so mode 2 gives the second text; value() returns an empty
    // string for a mode outside 1 to 3.
    return parts.value(heightMode - 1);
}

/// The name as the point store keeps it: its first 16 characters with the characters not allowed in names blanked,
/// right-aligned, "NN" for an empty one; trimmed.
QString AdaptedName(const QString& name)
{
    char16_t field[kNameLength];
    // Each place of the field is filled, with blanks after a short name, because the array starts
    // uninitialised and has no terminating zero. That is also why the length is passed explicitly
    // when the string is built.
    for (int k = 0; k < kNameLength; ++k)
        field[k] = k < name.size() ? name.at(k).unicode() : u' ';
    KxPointArray::AdaptName(field, 0);
    return QString(reinterpret_cast<const QChar*>(field), kNameLength).trimmed();
}

/// A vertex of a line being cut, with the arc that ends at it (radius 0 for a straight leg).
struct Entry
{
    std::int64_t point = -1;
    double station = 0.0;
    double x = 0.0, y = 0.0;
    double radius = 0.0; ///< signed, positive clockwise
    double cx = 0.0, cy = 0.0;
};

// Leg k - 1 ends at vertex k, so an arc is stored with its end vertex. The centre is kept as well,
// because a cut shortens an arc without moving its circle, and Write needs the centre to judge the
// remaining part.
std::vector<Entry> EntriesOf(const KxTrimSolution::Line& line)
{
    const KxTrimLegs legs(line);
    const std::vector<double> stations = legs.VertexStations();
    std::vector<Entry> entries;
    for (std::size_t k = 0; k < line.vertices.size(); ++k) {
        const KxTrimSolution::Vertex& v = line.vertices[k];
        Entry e{v.point, stations[k], v.x, v.y};
        if (k > 0 && legs.Legs()[k - 1].arc) {
            // The radius comes from the vertex and not from the leg, whose radius has lost the
            // sign that gives the direction.
            e.radius = v.radius;
            e.cx = legs.Legs()[k - 1].cx;
            e.cy = legs.Legs()[k - 1].cy;
        }
        entries.push_back(e);
    }
    return entries;
}

/// The project entries of the part: each arc, around its centre with its radius, marked short or long as the part
/// of it that remains is.
void Write(const std::vector<Entry>& part, std::vector<std::int64_t>& entries, std::vector<double>& radii)
{
    for (std::size_t k = 0; k < part.size(); ++k) {
        const Entry& e = part[k];
        // The first entry of a part has no leg before it, so a radius left on it by a cut is
        // ignored.
        if (k > 0 && e.radius != 0.0) {
            const Entry& from = part[k - 1];
            // The mark precedes the arc's end point, -2 for long and -1 for short, with one radius
            // per mark. A 300 degree arc cut after 100 degrees becomes a short part of 100 and a
            // long part of 200 degrees.
            entries.push_back(KxTrimLegs::IsLongArc(e.cx, e.cy, from.x, from.y, e.x, e.y, e.radius) ? -2 : -1);
            radii.push_back(e.radius);
        }
        entries.push_back(e.point);
    }
}
} // namespace kxtrimrun

// A point to be made at a crossing. startSide is true where the affected stretch begins at this
// point and false where it ends there; index stays -1 until MakePoint sets it. The solution is
// only pointed to and must live through the run.
struct KxTrimRun::NewPoint
{
    const KxTrimSolution* solution = nullptr;
    bool startSide = false;
    double x = 0.0;
    double y = 0.0;
    double z = KxTrimSolution::kNoValue;
    double station = 0.0;
    QString name;
    tag_OBJINFO info;
    std::int64_t index = -1;
};

KxTrimRun::KxTrimRun(KxTrimTarget& target, const Options& options, KxFeedback& feedback)
    : m_target(target), m_options(options), m_feedback(feedback)
{
    // An extension takes no vertices away, so the deletion of points is switched off for mode 0.
    if (m_options.mode == 0) m_options.remove = false;
}

QString KxTrimRun::InvalidNamesText(const QString& names, bool unique)
{
    QString text = QStringLiteral("Folgende Punktnamen sind ungültig: '%1' \n\n Ein Punktname darf nicht leer sein und "
                                  "darf auch nicht die Sonderzeichen Komma (,) Semikolon (;) Fragezeichen (?) Stern "
                                  "(*) oder senkrechter Strich (¦) entahlten.\n")
                       .arg(names);
    if (unique) text += QStringLiteral("Und die aktuellen Projekteinstellungen verlangen eindeutige Punktnamen.");
    return text;
}

QString KxTrimRun::DeletionSkippedText()
{
    return QStringLiteral("Die Protokollvorlage der gelöschten Punkte fehlt: das Protokoll wurde übersprungen und "
                          "es wurden keine Punkte gelöscht.");
}

QString KxTrimRun::FailedText()
{
    return QStringLiteral("Die Linien konnten im Projekt nicht geändert werden. Es wurde nichts geändert.");
}

// The first missing template ends the report for the rest of the run, while the line edits go on.
// m_reportMissing remembers this, so that DeletePoints does not delete points without a record.
// With no report wanted, reports is not touched and may be null.
bool KxTrimRun::LoadTemplate(KxReports* reports, const QString& name)
{
    if (!m_report) return false;
    if (reports->LoadTemplate(name, 0) == 1) return true;
    m_report = false;
    m_reportMissing = true;
    return false;
}

bool KxTrimRun::WriteHead(const QString& cutLineName, KxReports* reports)
{
    if (reports->LoadTemplate(QStringLiteral("Geo.Trim"), 0) != 1) return false;
    reports->SetListValue(QStringLiteral("$TRIM"), kxtrimrun::TrimTitle(m_options.mode));
    reports->OutputList(1);
    if (reports->LoadTemplate(QStringLiteral("Geo.Trim1"), 0) != 1) return false;
    reports->SetListValue(QStringLiteral("$CUTLINE"), cutLineName);
    reports->SetListValue(QStringLiteral("$HINFO"),
                          m_options.elevation ? kxtrimrun::HeightInfo(m_options.heightMode) : QString());
    reports->OutputList(1);
    return true;
}

void KxTrimRun::NoteBadName(const QString& name, std::int64_t row)
{
    m_badNames += name + QStringLiteral("  ");
    // Only the first row noted is kept; later bad names just extend the text.
    if (m_badRow < 0) m_badRow = row;
}

bool KxTrimRun::CheckDuplicates(const std::vector<Row>& rows)
{
    QStringList names;
    for (std::size_t a = 0; a < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b) {
            const QString name = rows[a].name.trimmed();
            if (name != rows[b].name.trimmed()) continue;
            // Each repeated name is noted once, with the row of its second occurrence: the same
            // name in rows 0, 2 and 5 notes row 2.
            if (!names.contains(name)) {
                names.push_back(name);
                NoteBadName(name, std::int64_t(b));
            }
        }
    return names.isEmpty();
}

// Makes one point for each end of a removed or added stretch. Where one solution ends at the
// crossing at which the next one on the same line starts, the two stretches merge and the shared
// crossing gets no point. With stretches from crossing 0 to 1 and from 1 to 2, only 0 and 2 yield
// points.
bool KxTrimRun::CollectPoints(const std::vector<const KxTrimSolution*>& sorted, const std::vector<Row>& rows,
                              KxObjectTypes* types, std::vector<NewPoint>& points)
{
    bool joinedBefore = false;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const KxTrimSolution& s = *sorted[i];
        const KxTrimSolution* next =
            i + 1 < sorted.size() && sorted[i + 1]->GetLine().IsEqual(s.GetLine()) ? sorted[i + 1] : nullptr;
        const bool joinsNext = next && s.GetEndSide() >= 0 && next->GetStartSide() == s.GetEndSide();
        const std::int64_t first = s.GetFirstRow();
        const auto make = [&](bool startSide, std::int64_t crossing, std::int64_t rowIndex) {
            // A row index outside the list gives an empty row instead of reading past the end.
            const Row row = rowIndex >= 0 && rowIndex < std::int64_t(rows.size()) ? rows[std::size_t(rowIndex)] : Row();
            const KxTrimSolution::Crossing& c = s.Crossings()[std::size_t(crossing)];
            NewPoint p;
            p.solution = &s;
            p.startSide = startSide;
            p.x = c.x;
            p.y = c.y;
            p.station = c.lineStation;
            p.name = row.name.trimmed();
            bool number = false;
            const double height = row.height.trimmed().toDouble(&number);
            // Text that is no number, and also "inf" or "nan", leaves z at kNoValue, so the point
            // is made without a height.
            if (number && std::isfinite(height)) p.z = height;
            p.info = s.GetCut().info;
            // The code and the attributes form one string, each followed by a bar: code A with
            // attributes x and y gives "A|x|y|", without attributes "A|". The info of the cut line
            // serves as the starting value.
            if (types)
                types->ObjInfoFromString(QStringList(row.code).join(u'|') + u'|' + row.attributes.join(u'|') +
                                             (row.attributes.isEmpty() ? QString() : QStringLiteral("|")),
                                         &p.info, 0, 1);
            const bool valid = KxPointArray::CheckName(p.name, 0, KxFeedback::Silent()) != 0;
            if (!valid || (m_options.uniqueNames && m_target.FindPoint(p.name) >= 0)) NoteBadName(p.name, rowIndex);
            points.push_back(p);
        };
        if (s.GetStartSide() >= 0 && !joinedBefore) make(true, s.GetStartSide(), first);
        // A solution's rows follow each other, the start first. With first row 4, a start and an
        // end use rows 4 and 5, while an end alone uses row 4.
        if (s.GetEndSide() >= 0 && !joinsNext) make(false, s.GetEndSide(), s.GetStartSide() >= 0 ? first + 1 : first);
        joinedBefore = joinsNext;
    }
    return m_badNames.isEmpty();
}

int KxTrimRun::Run(const std::vector<const KxTrimSolution*>& solutions, const std::vector<Row>& rows,
                   const QString& cutLineName, KxReports* reports, KxObjectTypes* types)
{
    if (solutions.empty()) return kNothing;
    m_report = m_options.list && reports;
    if (m_report && !WriteHead(cutLineName, reports)) return kNoTemplate;
    std::vector<const KxTrimSolution*> sorted = solutions;
    // Sorting by line keeps the points of a line together for the grouping below. Within a line
    // the start side gives the order along it, and a solution without a start, being negative,
    // comes first. CollectPoints needs this order to find joined neighbours, and RunLine to cut
    // from front to back.
    std::stable_sort(sorted.begin(), sorted.end(), [](const KxTrimSolution* a, const KxTrimSolution* b) {
        if (a->GetLineIndex() != b->GetLineIndex()) return a->GetLineIndex() < b->GetLineIndex();
        return a->GetStartSide() < b->GetStartSide();
    });
    if (m_options.uniqueNames) CheckDuplicates(rows);
    std::vector<NewPoint> points;
    CollectPoints(sorted, rows, types, points);
    // Both name checks have run by now, so all bad names are reported together and the project is
    // still unchanged.
    if (!m_badNames.isEmpty()) return kInvalidNames;
    if (!m_target.StartGroup()) return kNothing;
    // The returned value is put back at the end, after a possible undo, so that the undo runs
    // under the same lock setting as the edits.
    const int lock = m_target.LockEdit(0);
    bool ok = true;
    for (std::size_t first = 0; ok && first < points.size();) {
        std::vector<NewPoint*> line;
        std::size_t k = first;
        for (; k < points.size() && points[k].solution->GetLineIndex() == points[first].solution->GetLineIndex(); ++k)
            line.push_back(&points[k]);
        ok = RunLine(line, reports);
        first = k;
    }
    // Deletion waits until all lines are rewritten, since only then is it known which points are
    // still in use.
    if (ok && m_options.remove) ok = DeletePoints(reports);
    m_target.CloseGroup();
    if (!ok) m_target.UndoGroup();
    m_target.LockEdit(lock);
    return ok ? kDone : kFailed;
}

void KxTrimRun::ReportPoint(KxReports* reports, const QString& name, double x, double y, double z,
                            const tag_OBJINFO& info)
{
    if (!m_report) return;
    reports->SetListValue(QStringLiteral("$NAME"), name);
    reports->SetListValue(QStringLiteral("EAST"), x);
    reports->SetListValue(QStringLiteral("NORTH"), y);
    reports->SetListValue(QStringLiteral("$HEIGHT"),
                          z != KxTrimSolution::kNoValue ? QString::number(z, 'f', 3) : QString());
    const KxObjectType* type = info.pObjType;
    reports->SetListValue(QStringLiteral("$INFO1"), type ? type->GetCode() : QString());
    reports->SetListValue(QStringLiteral("$INFO"), type ? type->GetDescription() : QString());
    reports->SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    // The templates have places for the first eight attributes ($INFO2 to $INFO9).
    const QStringList attributes = info.attributes.split(u'|');
    // Missing attributes are written as empty text, so that no value of the previous point remains
    // in the list.
    for (int k = 0; k < 8; ++k)
        reports->SetListValue(QStringLiteral("$INFO%1").arg(k + 2), attributes.value(k));
}

std::int64_t KxTrimRun::MakePoint(NewPoint& point, int* answer, KxReports* reports)
{
    const QString name = kxtrimrun::AdaptedName(point.name);
    const bool hasHeight = point.z != KxTrimSolution::kNoValue;
    // The search radius is the diagonal of a square with the tolerance as its side: 0.010 gives
    // about 0.014.
    const std::int64_t near = m_target.NearestPoint(point.x, point.y, m_options.positionTolerance * std::sqrt(2.0));
    const double nearZ = near >= 0 ? m_target.Point(near).z : KxTrimSolution::kNoValue;
    const bool heightsDiffer =
        hasHeight && nearZ != KxTrimSolution::kNoValue && std::abs(nearZ - point.z) > m_options.heightTolerance;
    // A point nearby is reused unless both heights are known and differ by more than the
    // tolerance. With a tolerance of 0.02, heights 101.00 and 101.05 lead to a second point at the
    // same place, while a missing height on either side leads to reuse.
    if (near >= 0 && !heightsDiffer)
        point.index = near;
    else
        point.index = m_target.AddPoint(name, KxPoint3D(point.x, point.y, hasHeight ? point.z : 0.0),
                                        hasHeight ? 7u : 3u, point.info, answer, m_feedback);
    ReportPoint(reports, name, point.x, point.y, point.z, point.info);
    return point.index;
}

bool KxTrimRun::RunLine(const std::vector<NewPoint*>& points, KxReports* reports)
{
    const KxTrimSolution& first = *points.front()->solution;
    const std::int64_t index = first.GetLineIndex();
    const KxTrimSolution::Line& line = first.GetLine();
    if (LoadTemplate(reports, QStringLiteral("Geo.Trim2"))) {
        reports->SetListValue(QStringLiteral("$LINE"), line.name);
        reports->OutputList(1);
        // If this second template is missing, m_report is already off and the points below are
        // made without being reported.
        LoadTemplate(reports, QStringLiteral("Geo.Trim3"));
    }
    // The points come before the line edits because the new entries refer to them by index.
    for (NewPoint* p : points)
        if (MakePoint(*p, &m_answer, reports) < 0) return false;
    if (m_report) reports->OutputList(1);

    std::vector<kxtrimrun::Entry> remainder = kxtrimrun::EntriesOf(line);
    if (m_options.mode == 0) {
        for (const NewPoint* p : points) {
            // The radius stays 0, so the added leg is straight, even next to an arc. The old first
            // vertex carries no radius either, which keeps a leg added at the start straight too.
            const kxtrimrun::Entry added{p->index, p->station, p->x, p->y};
            if (p->startSide)
                remainder.insert(remainder.begin(), added);
            else
                remainder.push_back(added);
        }
        std::vector<std::int64_t> entries;
        std::vector<double> radii;
        kxtrimrun::Write(remainder, entries, radii);
        return m_target.ReplaceLine(index, entries, radii) != 0;
    }

    const double tolerance = m_options.positionTolerance;
    bool replaced = false;
    // The first part kept takes over the existing line, and further parts become new lines with
    // the same name and info.
    const auto keep = [&](const std::vector<kxtrimrun::Entry>& part) {
        std::vector<std::int64_t> entries;
        std::vector<double> radii;
        kxtrimrun::Write(part, entries, radii);
        if (!replaced) {
            replaced = true;
            return m_target.ReplaceLine(index, entries, radii) != 0;
        }
        return m_target.AddLine(line.name, entries, radii, line.info) >= 0;
    };
    // Collects only candidates: a cut point at the head of a dropped part may still end a kept
    // line, and DeletePoints sorts that out.
    const auto drop = [&](const std::vector<kxtrimrun::Entry>& part, std::size_t count) {
        if (!m_options.remove) return;
        for (std::size_t k = 0; k < count && k < part.size(); ++k)
            m_toDelete.push_back(part[k].point);
    };
    bool lastStart = false;
    // Each point splits what is left of the line. With vertices at stations 0, 10 and 20 and a
    // removed stretch from 4 to 15, the start point keeps 0 to 4 and leaves 4, 10, 20. The end
    // point then drops 4 and 10 and leaves 15 to 20, which is kept as a second line.
    for (const NewPoint* p : points) {
        std::vector<kxtrimrun::Entry> front, rest;
        kxtrimrun::Entry at{p->index, p->station, p->x, p->y};
        bool legFound = false;
        for (const kxtrimrun::Entry& e : remainder) {
            const bool same = std::hypot(e.x - p->x, e.y - p->y) <= tolerance;
            const bool before = !same && e.station < p->station;
            // The leg the point lies on ends at the first entry not before it: the point keeps its arc.
            if (!before && !legFound) {
                legFound = true;
                at.radius = e.radius;
                at.cx = e.cx;
                at.cy = e.cy;
            }
            // A vertex within the tolerance of the cut is replaced by the cut point on both sides,
            // which avoids a tiny leg between them.
            if (same) continue;
            (before ? front : rest).push_back(e);
        }
        front.push_back(at);
        rest.insert(rest.begin(), at);
        if (p->startSide) {
            if (!keep(front)) return false;
        } else {
            drop(front, front.size() - 1);
        }
        remainder = std::move(rest);
        lastStart = p->startSide;
    }
    // After a final start point the removed stretch runs to the end of the line, so the remainder
    // is dropped instead of kept.
    if (lastStart) {
        drop(remainder, remainder.size());
        return true;
    }
    return keep(remainder);
}

bool KxTrimRun::DeletePoints(KxReports* reports)
{
    if (m_toDelete.empty()) return true;
    // Without a template for a wanted report nothing is deleted, but the result is still a
    // success, so the trimmed lines stay. When no report was asked for, the deletion goes ahead.
    if (m_reportMissing || (m_report && !LoadTemplate(reports, QStringLiteral("Geo.Trim4")))) {
        m_deletionSkipped = true;
        m_feedback.Ask(QStringLiteral("LineDlg"), 22530, 1050, 0, DeletionSkippedText());
        return true;
    }
    // The points in use are read from the target after the edits, so vertices shared with other
    // lines and the new cut points are spared.
    std::set<std::int64_t> used;
    for (std::int64_t line = 0; line < m_target.LineCount(); ++line)
        for (const std::int64_t point : m_target.LinePoints(line))
            used.insert(point);
    std::vector<std::int64_t> indices = m_toDelete;
    // Working from the highest index down keeps the lower ones still to come valid, even if a
    // deletion shifts those above it. Sorting also brings duplicates together for unique().
    std::sort(indices.begin(), indices.end(), std::greater<>());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (const std::int64_t index : indices) {
        if (index < 0 || used.count(index)) continue;
        const KxPoint3D p = m_target.Point(index);
        // The report reads the point's name, position and info, so it has to come before the
        // deletion.
        ReportPoint(reports, m_target.PointName(index), p.x, p.y, p.z, m_target.PointInfo(index));
        if (!m_target.DeletePoint(index)) return false;
        ++m_deleted;
    }
    if (m_report) reports->OutputList(1);
    return true;
}
