// KxDtmBase::Check: the structural check of the line table, listing its defects in the suite's texts.

#include "model/KxDtmBase.h"

#include "utilities/KxArrays.h"

#include <cmath>
#include <set>

namespace kxdtmbasecheck
{
const QString kModule = QStringLiteral("DtmBase");
constexpr std::int64_t kLongCheckRows = 300000;
// The loops go on while the list has no more than this many entries, so one of them can still add
// the 101st.
constexpr qsizetype kMostDefects = 100;
} // namespace kxdtmbasecheck

// Takes a 1-based point number, while GetPointName counts from 0.
QString KxDtmBase::TrimmedName(std::int64_t pointNumber) const
{
    char16_t name[17] = {};
    GetPointName(pointNumber - 1, name);
    return QString::fromUtf16(name).trimmed();
}

// Returns the first later row that crosses row r, or -1. Looking at later rows alone finds a
// crossing pair once, from its earlier row. A meeting within the tolerance of an end of either
// line does not count.
std::int64_t KxDtmBase::FindCrossing(std::int64_t r, double tolerance) const
{
    const std::int64_t* row = Row(r);
    const KxPoint a = GetPoint(row[0] - 1);
    const KxPoint b = GetPoint(row[1] - 1);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    for (std::int64_t s = r + 1; s < m_nLineCount; ++s) {
        const std::int64_t* other = Row(s);
        const KxPoint c = GetPoint(other[0] - 1);
        // Ending here relies on rows sorted by the x of their first point, and on a first point
        // that does not lie to the right of the second. In any other order crossings would be
        // missed.
        if (c.x > b.x)
            break;
        const KxPoint d = GetPoint(other[1] - 1);
        if (std::max(c.y, d.y) < std::min(a.y, b.y) || std::min(c.y, d.y) > std::max(a.y, b.y))
            continue;
        // Lines with a common point meet there by right.
        if (other[0] == row[0] || other[0] == row[1] || other[1] == row[0] || other[1] == row[1])
            continue;
        const double denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
        if (!(std::fabs(denominator) > 1e-6))
            continue;
        const double along = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denominator;
        const double across = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / denominator;
        const double otherLength = std::hypot(d.x - c.x, d.y - c.y);
        // The parameters become distances, so that the tolerance is a length. For (0,0)-(10,0) and
        // (4,-3)-(4,3) along is 0.4 and across 0.5, which gives 4 on the first line and 3 on the
        // second.
        const double onThis = along * length;
        const double onOther = across * otherLength;
        if (onThis > tolerance && onThis < length - tolerance && onOther > tolerance && onOther < otherLength - tolerance)
            return s;
    }
    return -1;
}

// The ring needs at least two entries, which the callers test beforehand.
QString KxDtmBase::RingNames(const KxIntArray& ring) const
{
    const std::int64_t n = ring.GetSize();
    return QStringLiteral("%1, %2 ... %3").arg(TrimmedName(ring[0]), TrimmedName(ring[1]), TrimmedName(ring[n - 1]));
}

void KxDtmBase::MarkRingRows(const KxIntArray& ring, std::vector<char>& visited) const
{
    for (std::int64_t k = 0; k + 1 < ring.GetSize(); ++k) {
        // Neighbours in the ring that are not joined by a line of the table are passed over.
        const std::int64_t line = GetLineIndex(ring[k], ring[k + 1]);
        if (line > 0)
            visited[static_cast<std::size_t>(line - 1)] = 1;
    }
}

// Marks the rows not hidden whose position to this ring is -2, 0 or 2. Marks from earlier rings
// stay, since a row may belong to any one of several islands. Returns false on a stop.
bool KxDtmBase::MarkRowsInside(const KxIntArray& ring, std::vector<char>& inside, KxFeedback& feedback, double start,
                               double span) const
{
    for (std::int64_t s = 0; s < m_nLineCount; ++s) {
        const std::int64_t* row = Row(s);
        if (row[4] & kHidden)
            continue;
        const int position = GetLinePosToRing(&ring, row[0], row[1], 1e-6);
        if (position == -2 || position == 0 || position == 2)
            inside[static_cast<std::size_t>(s)] = 1;
        if (s % 1000 == 0 && !feedback.Progress(start + span * static_cast<double>(s) / m_nLineCount))
            return false;
    }
    return true;
}

// Walks the outer rings, then tests the lines against them and the rings against each other. Each
// message is appended with a line break in front. The result can be 0 with no text, for instance
// for a closed ring of fewer than three entries.
int KxDtmBase::CheckOuterBorder(QString& text, bool visibility, KxFeedback& feedback, double start, double span)
{
    int result = 1;
    // After a faulty ring the marks in inside cannot be relied on, so no line is then reported as
    // wrongly visible.
    bool ringFault = false;
    std::vector<char> visited(static_cast<std::size_t>(m_nLineCount), 0);
    std::vector<char> inside(static_cast<std::size_t>(m_nLineCount), 0);
    std::vector<KxIntArray> rings;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        if (visited[static_cast<std::size_t>(r)] || !(Row(r)[4] & kOuterBorder))
            continue;
        KxIntArray ring;
        // The negative line number asks for the outer border; CheckHoleRings passes a positive one
        // for a hole.
        const int closed = GetBorder(&ring, -(r + 1), 0, 1, 0);
        const std::int64_t n = ring.GetSize();
        if (!closed || n < 3) {
            if (n > 1 && !closed)
                text += QStringLiteral("\nAußengrenze %1 nicht geschlossen.").arg(RingNames(ring));
            result = 0;
            ringFault = true;
            break;
        }
        std::set<std::int64_t> met;
        // Entry 0 is left out, as a closed ring has its first point again at the end. Ring 1, 2,
        // 3, 1 passes, while 1, 2, 3, 2, 1 touches itself at 2.
        for (std::int64_t k = 1; k < n; ++k) {
            if (met.insert(ring[k]).second)
                continue;
            text += QStringLiteral("\nAußengrenze %1 berührt sich im Punkt %2.").arg(RingNames(ring), TrimmedName(ring[k]));
            result = 0;
            ringFault = true;
            break;
        }
        if (visibility && !MarkRowsInside(ring, inside, feedback, start, span))
            return 0;
        // Marking the rows of this ring keeps the loop from walking it again from another of its
        // lines.
        MarkRingRows(ring, visited);
        rings.push_back(std::move(ring));
    }
    for (std::int64_t s = 0; s < m_nLineCount; ++s) {
        const std::int64_t* row = Row(s);
        const QString line = QStringLiteral("%1 - %2").arg(TrimmedName(row[0]), TrimmedName(row[1]));
        if ((row[4] & kOuterBorder) && (row[4] & kOutside)) {
            text += QStringLiteral("\nLinie %1 ist unsichtbar mit Bedeutung Außengrenze.").arg(line);
            result = 0;
        }
        if (visibility && !ringFault && !(row[4] & kHidden) && !inside[static_cast<std::size_t>(s)]) {
            text += QStringLiteral("\nLinie %1 ist fälschlicherweise sichtbar (außerhalb der Außengrenze).").arg(line);
            result = 0;
        }
    }
    for (std::size_t i = 0; i < rings.size(); ++i) {
        for (std::size_t j = i + 1; j < rings.size(); ++j) {
            if (!RingsOverlap(rings[i], rings[j]))
                continue;
            text += QStringLiteral("\nAußengrenzen %1 und %2 schneiden sich.").arg(RingNames(rings[i]), RingNames(rings[j]));
            result = 0;
        }
    }
    return result;
}

// One corner of the later ring with position 2 in the earlier one is enough for true.
bool KxDtmBase::RingsOverlap(const KxIntArray& earlier, const KxIntArray& later) const
{
    for (std::int64_t k = 0; k < later.GetSize(); ++k) {
        const KxPoint p = GetPoint(later[k] - 1);
        if (GetPosToRing(earlier.GetData(), earlier.GetSize(), p.x, p.y, 0.001) == 2)
            return true;
    }
    return false;
}

// Reports at most one defect for a ring: that it is not closed or, if it is, that a line not
// marked as in a hole runs inside it.
void KxDtmBase::CheckHoleRings(QStringList& found)
{
    std::vector<char> visited(static_cast<std::size_t>(m_nLineCount), 0);
    for (std::int64_t r = 0; r < m_nLineCount && found.size() <= kxdtmbasecheck::kMostDefects; ++r) {
        if (visited[static_cast<std::size_t>(r)] || !(Row(r)[4] & kHoleBorder))
            continue;
        KxIntArray ring;
        const int closed = GetBorder(&ring, r + 1, 0, 1, 0);
        const std::int64_t n = ring.GetSize();
        // The starting row is marked by itself, so that it is done with whatever points GetBorder
        // delivers.
        visited[static_cast<std::size_t>(r)] = 1;
        MarkRingRows(ring, visited);
        if (n < 2)
            continue;
        const QString names = RingNames(ring);
        if (!closed) {
            found << QStringLiteral("Aussparungsfläche %1 nicht geschlossen.").arg(names);
            continue;
        }
        for (std::int64_t s = 0; s < m_nLineCount; ++s) {
            const std::int64_t* row = Row(s);
            if (!(row[4] & kInHole) && GetLinePosToRing(&ring, row[0], row[1], 1e-6) == 2) {
                found << QStringLiteral("Aussparungsfläche %1 beinhaltet sichtbare Linien.").arg(names);
                break;
            }
        }
    }
}

// Runs the line, border, triangle and hole checks in that order and returns 1 if none found a
// defect and no stop came. Defects of one check do not keep the next from running. defects
// receives the list, even a partial one after a stop, but is left untouched if the opening
// question is declined.
int KxDtmBase::Check(int report, double tolerance, KxFeedback& feedback, QStringList* defects)
{
    using namespace kxdtmbasecheck;
    if (m_nLineCount > kLongCheckRows) {
        KxQuestion question;
        question.module = kModule;
        question.text = QStringLiteral("Das vorliegende DGM hat mehr als 300000 Linien. Der gewünschte Vorgang könnte "
                                       "sehr lange dauern. Wollen Sie es trotzdem riskieren?|&Ja|&Lieber nicht");
        if (feedback.Ask(question) != 1)
            return 0;
    }
    QStringList found;
    bool stopped = false;
    // Lines: too short, without triangles, crossing another.
    for (std::int64_t r = 0; r < m_nLineCount && found.size() <= kMostDefects; ++r) {
        const std::int64_t* row = Row(r);
        const QString a = TrimmedName(row[0]);
        const QString b = TrimmedName(row[1]);
        const KxPoint pa = GetPoint(row[0] - 1);
        const KxPoint pb = GetPoint(row[1] - 1);
        if (std::hypot(pb.x - pa.x, pb.y - pa.y) < tolerance) {
            found << QStringLiteral("Linie %1 - %2 ist zu kurz.").arg(a, b);
            // A line that is too short or has no triangles ends this loop, while crossings are
            // collected further.
            break;
        }
        if (row[2] == 0 && row[3] == 0) {
            found << QStringLiteral("Linie %1 - %2 hat keine anliegenden Dreieckspunkte.").arg(a, b);
            break;
        }
        const std::int64_t crossing = FindCrossing(r, tolerance);
        if (crossing >= 0)
            found << QStringLiteral("Linie %1 - %2 schneidet die Linie %3 - %4.")
                         .arg(a, b, TrimmedName(Row(crossing)[0]), TrimmedName(Row(crossing)[1]));
        if (r % 100 == 0 && !feedback.Progress(20.0 * static_cast<double>(r) / m_nLineCount)) {
            stopped = true;
            break;
        }
    }
    if (!stopped && (GetContentFlags() & 1)) {
        QString border;
        // mid(1) takes off the leading line break; if there is no text, a general message stands
        // in.
        if (!CheckOuterBorder(border, true, feedback, 0.0, 100.0))
            found << (border.isEmpty() ? QStringLiteral("Außengrenze ungültig.") : border.mid(1));
    }
    // Triangles: sides missing, all border, all hole.
    for (std::int64_t r = 0; !stopped && r < m_nLineCount && found.size() <= kMostDefects; ++r) {
        const std::int64_t* row = Row(r);
        for (int column = 2; column < 4; ++column) {
            const std::int64_t p = row[0];
            const std::int64_t q = row[1];
            const std::int64_t t = row[column];
            // Triangle 4-6-11 is tested from row 4-6, where 11 is opposite. Rows 4-11 and 6-11
            // have a lower point opposite and are passed over, as is 0 for no triangle.
            if (t <= q)
                continue;
            const std::int64_t sides[3] = {GetLineIndex(p, q), GetLineIndex(p, t), GetLineIndex(q, t)};
            const QString names = QStringLiteral("%1 - %2 - %3").arg(TrimmedName(p), TrimmedName(q), TrimmedName(t));
            // A lambda, so that the info bits are looked up after the test for missing sides below
            // and not for a line number of 0.
            const auto all = [&](std::int64_t bit) {
                return (GetLineInfo(sides[0]) & bit) && (GetLineInfo(sides[1]) & bit) && (GetLineInfo(sides[2]) & bit);
            };
            if (sides[0] == 0 || sides[1] == 0 || sides[2] == 0)
                found << QStringLiteral("Die Punkte %1 bilden kein Dreieck.").arg(names);
            else if (all(kOuterBorder))
                found << QStringLiteral("Das Dreieck %1 ist eine Außengrenze.").arg(names);
            else if (all(kHoleBorder))
                found << QStringLiteral("Aussparungsfläche auf Dreieck %1 reduziert.").arg(names);
            else
                continue;
            // One defect is enough for a row; its second triangle is then not looked at.
            break;
        }
    }
    if (!stopped)
        CheckHoleRings(found);
    if (report) {
        for (const QString& defect : found)
            feedback.Note(kModule, defect);
        KxQuestion message;
        message.module = kModule;
        message.text = found.isEmpty() ? QStringLiteral("Das DGM erfüllt die vorgesehenen Prüfungskriterien.")
                                       : QStringLiteral("Das DGM enthält folgende Mängel:\n") + found.join(u'\n');
        feedback.Ask(message);
    }
    if (defects)
        *defects = found;
    return found.isEmpty() && !stopped ? 1 : 0;
}
