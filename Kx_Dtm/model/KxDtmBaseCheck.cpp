// KxDtmBase::Check: the structural check of the line table, listing its defects in the suite's texts.

#include "model/KxDtmBase.h"

#include "utilities/KxArrays.h"

#include <cmath>
#include <set>

namespace kxdtmbasecheck
{
const QString kModule = QStringLiteral("DtmBase");
constexpr std::int64_t kLongCheckRows = 300000;
constexpr qsizetype kMostDefects = 100;
} // namespace kxdtmbasecheck

QString KxDtmBase::TrimmedName(std::int64_t pointNumber) const
{
    char16_t name[17] = {};
    GetPointName(pointNumber - 1, name);
    return QString::fromUtf16(name).trimmed();
}

std::int64_t KxDtmBase::FindCrossing(std::int64_t r, double tolerance) const
{
    const std::int64_t* row = Row(r);
    const KxPoint a = GetPoint(row[0] - 1);
    const KxPoint b = GetPoint(row[1] - 1);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    for (std::int64_t s = r + 1; s < m_nLineCount; ++s) {
        const std::int64_t* other = Row(s);
        const KxPoint c = GetPoint(other[0] - 1);
        if (c.x > b.x)
            break;
        const KxPoint d = GetPoint(other[1] - 1);
        if (std::max(c.y, d.y) < std::min(a.y, b.y) || std::min(c.y, d.y) > std::max(a.y, b.y))
            continue;
        if (other[0] == row[0] || other[0] == row[1] || other[1] == row[0] || other[1] == row[1])
            continue;
        const double denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
        if (!(std::fabs(denominator) > 1e-6))
            continue;
        const double along = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denominator;
        const double across = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / denominator;
        const double otherLength = std::hypot(d.x - c.x, d.y - c.y);
        const double onThis = along * length;
        const double onOther = across * otherLength;
        if (onThis > tolerance && onThis < length - tolerance && onOther > tolerance && onOther < otherLength - tolerance)
            return s;
    }
    return -1;
}

void KxDtmBase::CheckBorderRings(QStringList& found)
{
    std::vector<char> visited(static_cast<std::size_t>(m_nLineCount), 0);
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        if (visited[static_cast<std::size_t>(r)] || !(Row(r)[4] & kOuterBorder))
            continue;
        KxIntArray ring;
        const int closed = GetBorder(&ring, -(r + 1), 0, 1, 0);
        const std::int64_t n = ring.GetSize();
        if (!closed || n < 4) {
            if (n > 1)
                found << QStringLiteral("Außengrenze %1, %2 ... %3 nicht geschlossen.")
                             .arg(TrimmedName(ring[0]), TrimmedName(ring[1]), TrimmedName(ring[n - 1]));
            return;
        }
        std::set<std::int64_t> met;
        for (std::int64_t k = 1; k < n; ++k) {
            if (met.insert(ring[k]).second)
                continue;
            found << QStringLiteral("Außengrenze %1, %2 ... %3 berührt sich im Punkt %4.")
                         .arg(TrimmedName(ring[0]), TrimmedName(ring[1]), TrimmedName(ring[n - 1]),
                              TrimmedName(ring[k]));
            break;
        }
        for (std::int64_t k = 0; k + 1 < n; ++k) {
            const std::int64_t line = GetLineIndex(ring[k], ring[k + 1]);
            if (line > 0)
                visited[static_cast<std::size_t>(line - 1)] = 1;
        }
    }
}

void KxDtmBase::CheckHoleRings(QStringList& found)
{
    std::vector<char> visited(static_cast<std::size_t>(m_nLineCount), 0);
    for (std::int64_t r = 0; r < m_nLineCount && found.size() <= kxdtmbasecheck::kMostDefects; ++r) {
        if (visited[static_cast<std::size_t>(r)] || !(Row(r)[4] & kHoleBorder))
            continue;
        KxIntArray ring;
        const int closed = GetBorder(&ring, r + 1, 0, 1, 0);
        const std::int64_t n = ring.GetSize();
        visited[static_cast<std::size_t>(r)] = 1;
        for (std::int64_t k = 0; k + 1 < n; ++k) {
            const std::int64_t line = GetLineIndex(ring[k], ring[k + 1]);
            if (line > 0)
                visited[static_cast<std::size_t>(line - 1)] = 1;
        }
        if (n < 2)
            continue;
        const QString names = QStringLiteral("%1, %2 ... %3").arg(TrimmedName(ring[0]), TrimmedName(ring[1]),
                                                                   TrimmedName(ring[n - 1]));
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
        QStringList border;
        CheckBorderRings(border);
        if (!border.isEmpty())
            found << border.join(u'\n');
    }
    // Triangles: sides missing, all border, all hole.
    for (std::int64_t r = 0; !stopped && r < m_nLineCount && found.size() <= kMostDefects; ++r) {
        const std::int64_t* row = Row(r);
        for (int column = 2; column < 4; ++column) {
            const std::int64_t p = row[0];
            const std::int64_t q = row[1];
            const std::int64_t t = row[column];
            if (t <= q)
                continue;
            const std::int64_t sides[3] = {GetLineIndex(p, q), GetLineIndex(p, t), GetLineIndex(q, t)};
            const QString names = QStringLiteral("%1 - %2 - %3").arg(TrimmedName(p), TrimmedName(q), TrimmedName(t));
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
