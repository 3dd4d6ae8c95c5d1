/*
 * Converts targets between KxObsTarget and a text row of cells separated by '|', and stores edited
 * rows into a station. Format and Parse address the cells by number, as do Next and SwitchKind, so
 * a change to the cell order must be made in all four. Parse derives the flags from the cells that
 * are filled, and HasValues and StoreTargets judge a row by those flags.
 */
#include "obstasks/ui/KxObsTargetRow.h"

#include "controls/ui/KxHexEdit.h"
#include "files/KxFileName.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
constexpr int kTargetNameLength = 16;
/// Values at or below this are taken as not observed (a distance, a zenith angle).
constexpr double kObsValueMin = 0.001;

QString CellAngle(double gon)
{
    return KxHexEdit::GonToUser(gon, -1, 0);
}

/// The cell without blanks and angle separators only.
QString CompressedCell(const QString& cell)
{
    QString text = cell;
    KxHexEdit::CompressText(text);
    return text.trimmed();
}

double CellNumber(const QString& cell)
{
    return GetDouble(cell);
}

// An empty cell gives 0 just as a typed 0 does, so Parse tests the cell text where the difference
// matters.
double CellGon(const QString& cell)
{
    return cell.isEmpty() ? 0 : KxHexEdit::UserToGon(cell);
}

void MessageAbout(KxFeedback& feedback, unsigned textId, const QString& name)
{
    feedback.Ask(QStringLiteral("ObsDlgs"), 21110, 1085, 0, textId, name.trimmed());
}
} // namespace

QStringList KxObsTargetRow::Cells(const QString& row, int count)
{
    QStringList cells = row.split(u'|');
    for (QString& cell : cells)
        cell = CompressedCell(cell);
    // Short rows are padded so that callers can index up to count - 1; longer rows keep their
    // extra cells, which Parse needs for the attribute values.
    while (cells.size() < count)
        cells.append(QString());
    return cells;
}

QString KxObsTargetRow::Format(const KxObsTarget& t, int attributeColumns)
{
    QStringList cells(kFixedCells + attributeColumns);
    const bool first = t.Has(kxObsDistance) || t.Has(kxObsZenith);
    cells[0] = t.name.left(kTargetNameLength).trimmed();
    if (first) cells[1] = KxStdFile::FormatDist(t.e, 0, u'.', 0);
    if (t.Has(kxObsDirection)) cells[2] = CellAngle(t.hz);
    if (t.Has(kxObsHeight))
        cells[3] = KxStdFile::FormatDeltaH(t.dH, 0, u'.', 0);
    else if (t.Has(kxObsZenith))
        cells[3] = CellAngle(t.dH);
    if (t.Has(kxObsZenith)) cells[4] = QStringLiteral("Z");
    if (first) cells[5] = KxStdFile::FormatDist(t.sigmaE, -1, u'.', 0);
    if (t.Has(kxObsDirection)) cells[6] = KxStdFile::FormatAngle(t.sigmaHz, -1, u'.', 0);
    if (t.Has(kxObsHeight))
        cells[7] = KxStdFile::FormatDeltaH(t.sigmaDH, -1, u'.', 0);
    else if (t.Has(kxObsZenith))
        cells[7] = KxStdFile::FormatAngle(t.sigmaDH, -1, u'.', 0);
    if (t.Has(kxObsHeights)) {
        cells[8] = FormatDouble(t.ih, 3);
        cells[9] = FormatDouble(t.th, 3);
    }
    // The code comes first, then the attributes: "12|x" with two attribute columns fills cells 10
    // to 12 with "12", "x" and nothing, since value() returns an empty string past the end.
    const QStringList info = t.objInfo.split(u'|');
    cells[10] = info.value(0).trimmed();
    for (int a = 0; a < attributeColumns; ++a)
        cells[kFixedCells + a] = info.value(a + 1).trimmed();
    return cells.join(u'|');
}

KxObsTarget KxObsTargetRow::Parse(const QString& row, const KxObsData* data)
{
    const QStringList cells = Cells(row, kFixedCells);
    KxObsTarget t;
    t.e = CellNumber(cells[1]);
    const bool zenith = !cells[4].isEmpty();
    // With "8.5" in cell 1 and "1.2" in cell 3 the row has a distance and a height difference. A
    // "Z" in cell 4 makes the same cell 3 an angle, and cell 1 then sets no flag. A height
    // difference without a distance is accepted too.
    if (t.e > kObsValueMin && !zenith) {
        t.flags = kxObsDistance;
        t.dH = CellNumber(cells[3]);
        if (!cells[3].isEmpty()) t.flags |= kxObsHeight;
    } else if (zenith) {
        t.dH = CellGon(cells[3]);
        t.flags = t.dH > kObsValueMin ? uint32_t{kxObsZenith} : 0u;
    } else {
        t.dH = CellNumber(cells[3]);
        t.flags = cells[3].isEmpty() ? 0u : uint32_t{kxObsHeight};
    }
    t.hz = CellGon(cells[2]);
    if (!cells[2].isEmpty()) t.flags |= kxObsDirection;
    t.name = cells[0].left(kTargetNameLength);
    // A row without a name counts as having no observations, whatever its value cells hold.
    if (t.name.isEmpty()) t.flags = 0;
    t.sigmaE = CellNumber(cells[5]);
    t.sigmaHz = CellGon(cells[6]);
    // Needs the flags set above, which decide whether cell 7 is read as an angle or as a plain
    // number.
    t.sigmaDH = t.Has(kxObsZenith) ? CellGon(cells[7]) : CellNumber(cells[7]);
    if ((t.flags & kxObsValueFlags) && data) {
        data->SetDefaultSigmas(t);
        t.flags |= kxObsSigmas;
    }
    t.ih = CellNumber(cells[8]);
    t.th = CellNumber(cells[9]);
    if (!cells[8].isEmpty() && !cells[9].isEmpty()) t.flags |= kxObsHeights;
    // Inner empty cells keep their separator so that later attributes stay in their column, while
    // trailing separators are cut: "12", "", "y", "" becomes "12||y".
    QString info;
    for (qsizetype c = 10; c < cells.size(); ++c)
        info += cells[c] + u'|';
    while (info.endsWith(u'|'))
        info.chop(1);
    t.objInfo = info;
    t.pointIndex = -1;
    return t;
}

bool KxObsTargetRow::HasValues(const QString& row)
{
    return (Parse(row, nullptr).flags & kxObsValueFlags) != 0;
}

bool KxObsTargetRow::IsEmpty(const QString& row)
{
    const QStringList cells = Cells(row, 0);
    return std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) { return cell.isEmpty(); });
}

QString KxObsTargetRow::Next(const QString& row, int attributeColumns)
{
    QStringList cells = Cells(row, kFixedCells + attributeColumns);
    QString name = cells[0];
    if (!name.isEmpty()) IncrementName(name);
    cells[0] = name.left(kTargetNameLength);
    // Cell 4 is emptied too, so the next row starts out as a height difference.
    for (int c = 1; c <= 7; ++c)
        cells[c].clear();
    return cells.join(u'|');
}

QString KxObsTargetRow::SwitchKind(const QString& row, bool zenith)
{
    QStringList cells = row.split(u'|');
    while (cells.size() < kFixedCells)
        cells.append(QString());
    const bool wasZenith = !CompressedCell(cells[4]).isEmpty();
    // A height difference must not be read as an angle or the reverse, so both cells go when the
    // kind changes; setting the same kind again keeps them.
    if (wasZenith != zenith) {
        cells[3].clear();
        cells[7].clear();
    }
    cells[4] = zenith ? QStringLiteral("Z") : QString();
    return cells.join(u'|');
}

qsizetype KxObsTargetRow::StoreTargets(KxObsStationRecord& station, const QStringList& rows, bool check,
                                       const KxObsData* data, KxFeedback& feedback)
{
    // The old targets go first, so a stopped store leaves just the rows accepted before the stop.
    // The returned index counts empty rows too: with check, the rows "", "A|5" and "B" store A and
    // return 2, because B has no values.
    station.targets.clear();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (IsEmpty(rows[r]))
            continue;
        const KxObsTarget t = Parse(rows[r], data);
        if (check) {
            if (!KxPointArray::CheckName(t.name, 1, feedback))
                return r;
            if (KxPointArray::CompareName(t.name, station.name) == 0) {
                MessageAbout(feedback, 21119, t.name);
                return r;
            }
            if ((t.flags & kxObsValueFlags) == 0) {
                MessageAbout(feedback, 21121, t.name);
                return r;
            }
        }
        station.targets.append(t);
    }
    return -1;
}
