// KxLineDirectory: the working copies of the line directory, its row texts, actions, lists and commit.

#include "polytasks/KxLineDirectory.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFileName.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace kxlinedirectory
{
// Lets the user edit, list and measure project lines on copies before anything is written back.
// The constructor copies the lines under their project index, and the row actions change or erase
// those copies. Commit then writes the differences in one undo group, with a missing copy meaning
// that the project line is deleted. The copies' keys are project indices, so they hold only as
// long as the project's line table does not change before Commit.
constexpr int kNameLength = 16;

QString Cell(const QString& text)
{
    // An empty cell is shown as one blank; ApplyEdit trims the cells, so the blank becomes empty
    // text again.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString Dist(double value)
{
    return KxStdFile::FormatDist(value, 1, u'.', 0);
}

QString Number(double value)
{
    return QString::number(value, 'f', 6);
}

QString CodeOf(const tag_OBJINFO& info)
{
    // A line may have no object type; code and meaning are then empty.
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

QString MeaningOf(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetDescription() : QString();
}

/// 1 when the closed line runs clockwise (by the area of its expanded vertices).
bool IsClockwise(KxCoorLine& line)
{
    std::vector<tagPOLYVERTEX> vertices;
    // An open line or one with fewer than three expanded vertices has no sense of rotation and
    // counts as not clockwise.
    if (!line.IsClosed() || !line.GetPolyVertices(vertices, nullptr, 0) || vertices.size() < 3) return false;
    KxPolyVertexArray list;
    for (tagPOLYVERTEX& vertex : vertices)
        list.Add(&vertex);
    int clockwise = 0;
    KxDrawBase::CalcArea(list, nullptr, nullptr, &clockwise);
    return clockwise != 0;
}

/// The next name of a rename run: the name right-aligned in a 16-character field counted up, without outer
/// blanks.
QString NextName(const QString& name)
{
    // A name is cut to its last 16 characters and padded on the left: "L12" becomes 13 blanks and
    // "L12". The blanks give the counter room to grow to the left, for instance when a number
    // gains a digit.
    QString field = name.right(kNameLength).rightJustified(kNameLength, u' ');
    IncrementName(field.data(), kNameLength);
    return field.trimmed();
}
} // namespace kxlinedirectory

KxLineDirectory::KxLineDirectory(KxCoorBase& project) : m_project(project), m_pDatum(project.GetDatum())
{
    const KxCoorLine* active = project.GetActiveLine();
    int attributes = 0;
    for (std::int64_t k = 0; k < project.GetLineCount(); ++k) {
        KxCoorLine* line = project.GetLine(k);
        if (!line) continue;
        // The copies belong to this object; the project's own lines stay untouched while the
        // dialog edits.
        std::unique_ptr<KxCoorLine> copy(line->CopyLine(0, 0, 1));
        if (!copy) continue;
        // The selection mark is set explicitly on the copy, so that the rows start with the marks
        // of the project.
        copy->Select(line->IsSelected());
        attributes = std::max(attributes, KxObjectType::GetMaxUsedAttribs(line->GetCode()->attributes));
        // The active line is recognised by its address in the project, so the comparison needs the
        // original and not the copy.
        if (line == active) m_current = k;
        m_copies.emplace(k, std::move(copy));
    }
    if (KxObjectTypes* types = m_project.Services().GetObjectTypes())
        attributes = std::max(attributes, types->GetMaxAttCount());
    m_attributeColumns = attributes;
    m_reduce = CanReduce() && KxDatum::PresetReduction();
    // Must come last, since it counts over the finished copies.
    CountRedundant();
}

KxLineDirectory::~KxLineDirectory() = default;

std::vector<std::int64_t> KxLineDirectory::Indices() const
{
    std::vector<std::int64_t> indices;
    indices.reserve(m_copies.size());
    for (const auto& entry : m_copies)
        indices.push_back(entry.first);
    return indices;
}

KxCoorLine* KxLineDirectory::Copy(std::int64_t index) const
{
    const auto it = m_copies.find(index);
    // Null means that the line was deleted in the directory or that the index is unknown; callers
    // skip such rows.
    return it == m_copies.end() ? nullptr : it->second.get();
}

QString KxLineDirectory::Titles(const QString& fixed) const
{
    QString titles = fixed;
    for (int k = 1; k <= m_attributeColumns; ++k)
        titles += QStringLiteral("|   %1   ").arg(k);
    return titles;
}

QString KxLineDirectory::EditTitles(const QString& fixed) const
{
    QString titles = fixed;
    for (int k = 1; k <= m_attributeColumns; ++k)
        titles += QStringLiteral("|Attribut %1").arg(k);
    return titles;
}

int KxLineDirectory::CanReduce() const
{
    KxDatum* datum = m_project.GetDatum();
    return datum && datum->CanReduce() ? 1 : 0;
}

void KxLineDirectory::SetReduction(bool on)
{
    // The datum is fetched again because it may have changed since the constructor ran.
    m_pDatum = m_project.GetDatum();
    // Switching on has no effect when the datum cannot reduce.
    m_reduce = on && CanReduce();
}

bool KxLineDirectory::Lengths(KxCoorLine& line, double lengths[2], bool* is3D, bool reduced) const
{
    int full3D = 0;
    lengths[0] = lengths[1] = 0.0;
    // On failure is3D is left unwritten, so callers give it a value beforehand.
    if (!line.CalculateLength(lengths, &full3D, 0, 0, 0.0)) return false;
    if (reduced && m_reduce && m_pDatum) {
        double station[2] = {};
        int stationed3D = 0;
        // When the station calculation fails, the lengths from coordinates remain in place and the
        // method still succeeds.
        if (line.CalculateLengthStation(lengths[0], station, &stationed3D, m_pDatum, -1, 0)) {
            lengths[0] = station[0];
            // The reduced 3D length is taken over only when the whole line has a 3D length;
            // otherwise the value from CalculateLength stays.
            if (full3D) lengths[1] = station[1];
        }
    }
    *is3D = full3D != 0;
    return true;
}

double KxLineDirectory::Area(KxCoorLine& line, bool reduced) const
{
    // A negative value marks "no area"; Cells, Measure and Totals::Add test for it.
    if (!line.IsClosed()) return -1.0;
    KxSilentFeedback silent;
    double result[3] = {};
    const double area = line.CalculateArea(result, nullptr, -1, nullptr, silent);
    if (!reduced || !m_reduce || !m_pDatum) return area;
    return m_pDatum->ReduceArea(result, area, result[2], 2, line.GetMeanElevation(), nullptr);
}

QStringList KxLineDirectory::Cells(std::int64_t index) const
{
    using namespace kxlinedirectory;
    KxCoorLine* line = Copy(index);
    if (!line) return {};
    const tag_OBJINFO& info = *line->GetCode();
    QStringList cells;
    // The order of these cells must match the fixed columns that ApplyEdit reads by number: eleven
    // fixed cells, then the attributes.
    cells << Cell(line->GetName(0)) << Cell(CodeOf(info)) << Cell(MeaningOf(info))
          << QString::number(line->GetVertexCount()) << QString::number(line->GetArcCount());
    // A line without vertices has no first point, and its cell stays blank.
    const std::int64_t first = line->GetVertexCount() > 0 ? line->GetIndexOfVertex(0) : -1;
    cells << Cell(first >= 0 ? m_project.GetPointName(first, 0).trimmed() : QString());
    const bool closed = line->IsClosed() != 0;
    cells << Cell(closed ? QStringLiteral("x") : QString())
          << Cell(closed && IsClockwise(*line) ? QStringLiteral("x") : QString());
    double lengths[2] = {};
    bool is3D = false;
    const bool measured = Lengths(*line, lengths, &is3D, true);
    cells << Cell(measured ? Dist(lengths[0]) : QString()) << Cell(measured && is3D ? Dist(lengths[1]) : QString());
    const double area = Area(*line, true);
    cells << Cell(area >= 0.0 ? Dist(std::fabs(area)) : QString());
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(info.attributes, attributes);
    // Every row gets the same number of attribute cells; missing attributes are filled with
    // blanks. With 4 columns and 2 attributes the last two are blank.
    for (int k = 0; k < m_attributeColumns; ++k)
        cells << Cell(k < int(attributes.size()) ? attributes[size_t(k)] : QString());
    return cells;
}

double KxLineDirectory::Length2D(std::int64_t index) const
{
    KxCoorLine* line = Copy(index);
    double lengths[2] = {};
    bool is3D = false;
    return line && Lengths(*line, lengths, &is3D, true) ? lengths[0] : 0.0;
}

QString KxLineDirectory::TotalText(const std::vector<Row>& rows, int* count) const
{
    int n = 0;
    double sum = 0.0;
    for (const Row& row : rows) {
        // Checked rows whose copy was deleted count neither in the number nor in the sum.
        if (!row.checked || !Copy(row.index)) continue;
        ++n;
        sum += Length2D(row.index);
    }
    if (count) *count = n;
    if (n == 0) return QStringLiteral("Es sind keine Linien ausgewählt.");
    return QStringLiteral("2D Gesamtlänge (%1): %2 m.").arg(n).arg(kxlinedirectory::Dist(sum));
}

bool KxLineDirectory::ApplyEdit(std::int64_t index, const QStringList& cells, bool* changed)
{
    *changed = false;
    KxCoorLine* line = Copy(index);
    if (!line || cells.size() < kFixedColumns) return false;
    const QString name = cells[kNameColumn].trimmed();
    if (name != line->GetName(0)) {
        line->SetName(name);
        *changed = true;
    }
    const QString code = cells[kCodeColumn].trimmed();
    // The comparison ignores case, so retyping a code in other letters does not count as a change.
    if (code.compare(kxlinedirectory::CodeOf(*line->GetCode()).trimmed(), Qt::CaseInsensitive) != 0) {
        KxObjectTypes* types = m_project.Services().GetObjectTypes();
        KxObjectType* object = types ? types->GetObjectType(code, 0, 1) : nullptr;
        // The type must have an index in the project as well as exist in the catalogue, because
        // the line stores both the pointer and the index.
        const std::int64_t type = object ? m_project.GetObjTypeIndex(object, 1) : -1;
        if (type < 0) return false;
        tag_OBJINFO info = *line->GetCode();
        info.pObjType = object;
        line->SetCode(&info);
        line->SetObjType(int(type));
        *changed = true;
    }
    std::vector<QString> parts;
    for (qsizetype k = kFixedColumns; k < cells.size(); ++k)
        parts.push_back(cells[k].trimmed());
    std::vector<QString> rest;
    KxObjectType::AttributesToStrings(line->GetCode()->attributes, rest);
    // Attributes beyond the table's columns are appended unchanged; with 3 cells and 5 attributes
    // on the line, the fourth and fifth survive the edit.
    for (size_t k = parts.size(); k < rest.size(); ++k)
        parts.push_back(rest[k]);
    // Read again after the code change, so that the new object type is kept when the attributes
    // are written.
    tag_OBJINFO edited = *line->GetCode();
    edited.attributes = KxObjectType::StringsToAttributes(parts);
    if (KxObjectTypes::CompareObjInfo(edited, *line->GetCode()) != 0) {
        line->SetCode(&edited);
        *changed = true;
    }
    // An edited line gets selected; one left as it was keeps its mark.
    if (*changed) line->Select(1);
    return true;
}

std::int64_t KxLineDirectory::Delete(const std::vector<Row>& rows)
{
    std::int64_t deleted = 0;
    for (const Row& row : rows) {
        // Just the copy goes here. The project line is deleted in WriteCopies, which finds no copy
        // under its index.
        if (!row.checked || !m_copies.erase(row.index)) continue;
        ++deleted;
        if (m_current == row.index) m_current = -1;
    }
    // The count depends on the copies present, so it is renewed after the deletion.
    CountRedundant();
    return deleted;
}

std::int64_t KxLineDirectory::Rename(const QString& start, const std::vector<Row>& rows)
{
    QString name = start.trimmed().left(kxlinedirectory::kNameLength);
    // The name is captured by reference and counted up inside the lambda. ChangeChecked calls it
    // only for checked rows that have a copy, so other rows use up no name.
    return ChangeChecked(rows, [&name](KxCoorLine& line) {
        line.SetName(name);
        name = kxlinedirectory::NextName(name);
        return true;
    });
}

std::int64_t KxLineDirectory::Reverse(const std::vector<Row>& rows)
{
    return ChangeChecked(rows, [](KxCoorLine& line) {
        line.Reverse();
        return true;
    });
}

std::int64_t KxLineDirectory::Close(const std::vector<Row>& rows)
{
    return ChangeChecked(rows, [](KxCoorLine& line) {
        // Two vertices cannot enclose anything, and a closed line would get its first point twice;
        // neither counts as changed.
        if (line.IsClosed() || line.GetVertexCount() <= 2)
            return false;
        // Closing means ending on the same project point as the start, so no new point is made.
        line.AddPoint(line.GetIndexOfVertex(0));
        line.EndLine(nullptr, 1, nullptr);
        return true;
    });
}

std::int64_t KxLineDirectory::ChooseForClipboard(const std::vector<Row>& rows)
{
    // Each call replaces the earlier choice. Indices are kept rather than lines, because Commit
    // still replaces or deletes lines before it copies them.
    m_clipboard.clear();
    for (const Row& row : rows)
        if (row.checked && Copy(row.index)) m_clipboard.push_back(row.index);
    return std::int64_t(m_clipboard.size());
}

std::int64_t KxLineDirectory::RemoveArcs(const std::vector<Row>& rows)
{
    // Lines without arcs report 0 removed and do not count as changed.
    return ChangeChecked(rows, [](KxCoorLine& line) { return line.RemoveArcs() > 0; });
}

std::int64_t KxLineDirectory::ChangeChecked(const std::vector<Row>& rows,
                                            const std::function<bool(KxCoorLine&)>& change)
{
    std::int64_t changed = 0;
    for (const Row& row : rows) {
        KxCoorLine* line = row.checked ? Copy(row.index) : nullptr;
        // Returns how many lines the action really changed, not how many rows were checked.
        if (line && change(*line))
            ++changed;
    }
    return changed;
}

void KxLineDirectory::CountRedundant()
{
    // Above the limit nothing is counted and the value stays at 1, so callers see "not zero"
    // without waiting for the comparison of many lines.
    m_redundant = 1;
    if (std::int64_t(m_copies.size()) > kRedundancyLimit) return;
    std::vector<KxCoorLine*> lines;
    for (const auto& entry : m_copies)
        lines.push_back(entry.second.get());
    m_redundant = m_project.CountRedundantLines(&lines, 0);
}

std::int64_t KxLineDirectory::SelectRedundant(int sameCode, KxFeedback* progress)
{
    std::vector<KxCoorLine*> lines;
    for (const auto& entry : m_copies) {
        // Old marks are cleared first, so that the selection afterwards shows the result of this
        // search alone.
        entry.second->Select(0);
        lines.push_back(entry.second.get());
    }
    return m_project.SelectRedundantLines(1, sameCode, progress, &lines);
}

std::vector<bool> KxLineDirectory::SelectByPoints(int all, const std::vector<Row>& rows)
{
    std::vector<bool> selected;
    selected.reserve(rows.size());
    for (const Row& row : rows) {
        KxCoorLine* line = Copy(row.index);
        if (!line) {
            // A row without a copy keeps its mark, so the result has one entry per row in the same
            // order.
            selected.push_back(row.checked);
            continue;
        }
        // This adds to the marks: a checked row stays selected even if its points do not qualify.
        line->Select(line->HasSelectedPoints(all) ? 1 : row.checked ? 1 : 0);
        selected.push_back(line->IsSelected() != 0);
    }
    return selected;
}

void KxLineDirectory::MarksIntoLine(const std::vector<Row>& rows)
{
    // The project's selection is cleared first, because lines that have no row here would
    // otherwise keep their mark and be counted in List.
    m_project.ClearLineSel();
    for (const Row& row : rows) {
        KxCoorLine* copy = Copy(row.index);
        if (!copy) continue;
        copy->Select(row.checked ? 1 : 0);
        if (KxCoorLine* line = m_project.GetLine(row.index)) line->Select(row.checked ? 1 : 0);
    }
}

KxLineDirectory::Measures KxLineDirectory::Measure(KxCoorLine& line) const
{
    Measures m;
    // Measured twice, first straight from the coordinates and then with the reduction. With the
    // reduction off, both sets hold the same lengths.
    m.valid = Lengths(line, m.coor, &m.is3D, false);
    if (!m.valid) return m;
    Lengths(line, m.reduced, &m.is3D, true);
    m.area = Area(line, false);
    if (m.area >= 0.0) m.areaReduced = std::fabs(Area(line, true));
    return m;
}

void KxLineDirectory::Totals::Add(const Measures& m)
{
    if (!m.valid) return;
    // The sums come in pairs, coordinates before reduced: 0 and 1 are 2D lengths, 2 and 3 are 3D
    // lengths, 4 and 5 are areas. List reads them by these positions.
    sums[0] += m.coor[0];
    sums[1] += m.reduced[0];
    if (m.is3D) {
        // The flags separate "no line had this value" from a sum of zero; List then prints an
        // empty field. A 3D total covers just the lines with a 3D length and can be smaller than
        // the 2D total.
        any3D = true;
        sums[2] += m.coor[1];
        sums[3] += m.reduced[1];
    }
    if (m.area < 0.0) return;
    anyClosed = true;
    sums[4] += std::fabs(m.area);
    sums[5] += m.areaReduced;
}

void KxLineDirectory::ListRow(KxCoorLine& line, const Measures& m, KxReports& reports) const
{
    using namespace kxlinedirectory;
    const tag_OBJINFO& info = *line.GetCode();
    // The sign of the measured area decides here, so the closed mark and the two area fields
    // agree.
    const bool closed = m.area >= 0.0;
    reports.SetListValue(QStringLiteral("$LNAME"), line.GetName(0));
    reports.SetListValue(QStringLiteral("$LAYER"), MeaningOf(info));
    reports.SetListValue(QStringLiteral("PCOUNT"), line.GetVertexCount());
    reports.SetListValue(QStringLiteral("RCOUNT"), line.GetArcCount());
    reports.SetListValue(QStringLiteral("LEN2D"), Number(m.reduced[0]));
    reports.SetListValue(QStringLiteral("LEN2DCOOR"), Number(m.coor[0]));
    // An empty text instead of 0 shows that the line has no complete 3D length.
    reports.SetListValue(QStringLiteral("LEN3D"), m.is3D ? Number(m.reduced[1]) : QString());
    reports.SetListValue(QStringLiteral("LEN3DCOOR"), m.is3D ? Number(m.coor[1]) : QString());
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(info.attributes, attributes);
    for (size_t k = 0; k < attributes.size(); ++k)
        reports.SetListValue(QStringLiteral("$INFO%1").arg(k + 1), attributes[k]);
    reports.SetListValue(QStringLiteral("$CLOSED"), closed ? QStringLiteral("x") : QString());
    reports.SetListValue(QStringLiteral("AREA"), closed ? Number(m.areaReduced) : QString());
    reports.SetListValue(QStringLiteral("AREACOOR"), closed ? Number(std::fabs(m.area)) : QString());
}

int KxLineDirectory::List(bool detailed, const std::vector<Row>& rows, KxReports& reports)
{
    using namespace kxlinedirectory;
    MarksIntoLine(rows);
    // Relies on the marks just transferred; without a selected project line nothing is printed,
    // not even the header.
    if (m_project.GetSelLineCount() == 0) return 0;
    if (!m_headerWritten) {
        if (reports.LoadTemplate(QStringLiteral("CoorLine.List1"), 1) != 1) return 0;
        reports.SetListValue(QStringLiteral("$REDUCE"),
                             m_reduce ? QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")
                                      : QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)"));
        reports.OutputList(1);
        // Set only after the output, so a failed template load is tried again at the next call.
        // Later lists of the same directory continue without a new header.
        m_headerWritten = true;
    }
    if (!detailed && reports.LoadTemplate(QStringLiteral("CoorLine.List5"), 0) != 1) return 0;
    Totals totals;
    std::int64_t count = 0;
    for (const Row& row : rows) {
        KxCoorLine* line = Copy(row.index);
        if (!line || !line->IsSelected()) continue;
        ++count;
        const Measures m = Measure(*line);
        totals.Add(m);
        // In the detailed form the line prints itself, while the short form fills one row of the
        // template loaded above. The totals are gathered the same way for both.
        if (detailed) line->List(&reports, m_pDatum, m_reduce ? 1 : 0);
        else if (m.valid) ListRow(*line, m, reports);
    }
    if (detailed && reports.LoadTemplate(QStringLiteral("CoorLine.List4b"), 0) != 1) return 1;
    const double* sums = totals.sums;
    reports.SetListValue(QStringLiteral("LCOUNT"), count);
    reports.SetListValue(QStringLiteral("SUM2D"), Number(sums[1]));
    reports.SetListValue(QStringLiteral("SUM2DCOOR"), Number(sums[0]));
    reports.SetListValue(QStringLiteral("SUM3D"), totals.any3D ? Number(sums[3]) : QString());
    reports.SetListValue(QStringLiteral("SUM3DCOOR"), totals.any3D ? Number(sums[2]) : QString());
    reports.SetListValue(QStringLiteral("SUMAREA"), totals.anyClosed ? Number(sums[5]) : QString());
    reports.SetListValue(QStringLiteral("SUMAREACOOR"), totals.anyClosed ? Number(sums[4]) : QString());
    return reports.OutputList(1) ? 1 : 0;
}

std::int64_t KxLineDirectory::PendingChanges() const
{
    // Two lines chosen for the clipboard, one deleted and three changed give 6. Deleted lines
    // count because their copy is missing.
    std::int64_t pending = std::int64_t(m_clipboard.size());
    for (std::int64_t k = 0; k < m_project.GetLineCount(); ++k) {
        KxCoorLine* copy = Copy(k);
        if (!copy || !KxCoorLine::IsEqual(copy, m_project.GetLine(k))) ++pending;
    }
    return pending;
}

int KxLineDirectory::Commit(const std::vector<Row>& rows, KxReports* reports)
{
    const bool listing = reports && reports->LoadTemplate(QStringLiteral("CoorLine.List6"), 1) == 1;
    // Must run before WriteCopies, which moves the copies out of the map.
    MarksIntoLine(rows);
    KxCoorUndo* undo = m_project.GetUndo();
    // Returns 0 before any line is written, so the copies are still there and the commit can be
    // repeated.
    if (undo && !undo->StartGroup(0, 0)) return 0;
    // The former lock state is kept and restored on the normal path as well as after an exception.
    const int locked = m_project.LockEdit(0);
    bool renamesListed = false;
    try {
        renamesListed = WriteCopies(listing ? reports : nullptr);
    } catch (const std::exception&) {
        // Nothing of a failed run stays in the project: the lines written so far are taken back with the group.
        if (undo && undo->CloseGroup()) m_project.Undo();
        m_project.LockEdit(locked);
        // Part of the copies has already been moved out, so the rest is no use for another commit
        // and is dropped.
        m_copies.clear();
        m_clipboard.clear();
        return -1;
    }
    m_project.LockEdit(locked);
    // The group is closed before the clipboard is filled, so copying lies outside the undo step.
    if (undo) undo->CloseGroup();
    if (listing) reports->OutputList(renamesListed ? 1 : 0);
    std::vector<std::pair<int, const void*>> items;
    for (const std::int64_t index : m_clipboard)
        if (const KxCoorLine* line = m_project.GetLine(index)) items.emplace_back(1, line);
    if (!items.empty()) m_project.CopyPtrsToClipboard(items);
    m_clipboard.clear();
    return 1;
}

bool KxLineDirectory::WriteCopies(KxReports* reports)
{
    bool renamesListed = false;
    std::vector<std::int64_t> deleted;
    const std::int64_t count = m_project.GetLineCount();
    for (std::int64_t k = 0; k < count; ++k) {
        auto it = m_copies.find(k);
        if (it == m_copies.end()) {
            // Deletions are collected and done after the loop; deleting at once would shift the
            // following lines away from the keys of their copies.
            deleted.push_back(k);
            continue;
        }
        std::unique_ptr<KxCoorLine> copy = std::move(it->second);
        m_copies.erase(it);
        KxCoorLine* line = m_project.GetLine(k);
        // Unchanged lines are skipped, so they cause no replacement and no undo record.
        if (!line || KxCoorLine::IsEqual(copy.get(), line)) continue;
        // Names and meaning are read before the replacement, which hands over the copy and deletes
        // or stores the old line.
        const QString oldName = line->GetName(0);
        const QString newName = copy->GetName(0);
        const QString meaning = kxlinedirectory::MeaningOf(*copy->GetCode());
        // The table takes the copy; the line taken out goes to the undo record (or back to us without one).
        delete m_project.ReplaceLine(k, copy.release(), -1, 1);
        if (!reports || oldName == newName) continue;
        reports->SetListValue(QStringLiteral("$OLD"), oldName);
        reports->SetListValue(QStringLiteral("$NEW"), newName);
        reports->SetListValue(QStringLiteral("$LAYER"), meaning);
        renamesListed = true;
    }
    // From the highest index down, so the indices still to be deleted stay right.
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) {
        m_project.DeleteLine(*it, 1);
        std::vector<std::int64_t> kept;
        for (const std::int64_t index : m_clipboard) {
            if (index == *it) continue;
            kept.push_back(index > *it ? index - 1 : index);
        }
        m_clipboard.swap(kept);
    }
    m_copies.clear();
    return renamesListed;
}

std::vector<KxLineDirectory::Row> KxLineDirectory::FreeToDelete(const std::vector<Row>& rows,
                                                                 std::vector<KxPointUsers::Use>* uses) const
{
    std::vector<std::int64_t> candidates;
    for (const Row& row : rows)
        if (row.checked && m_copies.count(row.index)) candidates.push_back(row.index);
    std::vector<KxPointUsers::Use> found = KxPointUsers(m_project).LineUsers(candidates);
    // The answer keeps all rows in their order and just takes the check mark from lines still in
    // use, so it can be passed on to Delete.
    std::vector<Row> free = rows;
    for (Row& row : free) {
        if (!row.checked) continue;
        const auto use = std::find_if(found.begin(), found.end(),
                                      [&row](const KxPointUsers::Use& u) { return u.index == row.index; });
        // A line for which no entry was found is treated as in use and loses its mark.
        row.checked = use != found.end() && use->users == KxPointUsers::kNoUser;
    }
    // Moved only after the loop above has finished searching the list.
    if (uses) *uses = std::move(found);
    return free;
}
