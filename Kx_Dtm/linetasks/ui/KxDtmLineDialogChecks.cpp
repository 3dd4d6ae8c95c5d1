// KxDtmLineDialog: the checks of the collected line and of the model point list, and the plane geometry the slope
// constructions take from the collected line.

#include "linetasks/ui/KxDtmLineDialog.h"

#include "dtm/KxDtmCore.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxdtmlinechecks
{
constexpr unsigned kQuestion = 1080;
constexpr unsigned kWarning = 1090;
constexpr unsigned kNotClosed = 16273;
constexpr unsigned kCrossings = 16247;
constexpr unsigned kCrossingLine = 16248;
constexpr unsigned kTurnedBack = 16249;
constexpr unsigned kTurnedBackLine = 16250;
constexpr unsigned kDoubled = 16251;
constexpr unsigned kDoubledLine = 16252;
/// Plan offset and height difference below which an inner vertex lies on the line of its neighbours (m).
constexpr double kStraight = 0.0001;
} // namespace kxdtmlinechecks

KXW_REGISTER_RESOURCES(KxDtmLineDialogChecks)
{
    using namespace kxdtmlinechecks;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The parts after each bar are the button labels. Both closure checks go on only with answer 1
    // and treat every other answer as a refusal.
    r.AddString(module, int(kNotClosed),
                QString::fromUtf8("Die Begrenzungslinie ist nicht geschlossen. Soll sie automatisch auf den "
                                  "Anfangspunkt geführt werden?|&Ja|&Abbrechen"));
    // ReportLegs fills all three headings with the same arguments in the same order: total count,
    // listing limit, joined lines. A changed text must keep that order.
    r.AddString(module, int(kCrossings),
                QString::fromUtf8("Die Punktfolge schneidet sich %Id mal selbst (bis zu %d Schnitte sind "
                                  "angegeben).\n%s\n"));
    // Takes four names, two per leg, because a crossing is reported with legsPerLine 2; the other
    // two line texts take two names.
    r.AddString(module, int(kCrossingLine), QStringLiteral("%s -> %s mit %s -> %s\n"));
    r.AddString(module, int(kTurnedBack),
                QString::fromUtf8("Die Punktfolge führt in %Id Segmenten zu einem Punkt und sofort wieder zurück "
                                  "(bis zu %d Segmente sind angegeben).\n%s\n"));
    r.AddString(module, int(kTurnedBackLine), QStringLiteral("%s -> %s\n"));
    r.AddString(module, int(kDoubled),
                QString::fromUtf8("In dieser Punktfolge sind %Id Segmente mehrfach definiert (bis zu %d Segmente "
                                  "sind angegeben).\n%s\n"));
    r.AddString(module, int(kDoubledLine), QStringLiteral("%s -> %s\n"));
}

QString KxDtmLineDialog::ModelPointName(std::int64_t modelNumber) const
{
    // Model numbers count from 1 while GetRealIndex takes a position from 0, so number 5 looks up
    // position 4. Zero or less stands for no point and gives an empty name.
    if (!m_pModel || !m_pPoints || modelNumber <= 0) return {};
    return m_pPoints->GetName(m_pModel->GetRealIndex(modelNumber - 1)).trimmed();
}

// Tests the rows of the list, whereas CheckClosure tests the converted model list. Closing here
// therefore adds a visible row that repeats the first vertex.
int KxDtmLineDialog::CheckLineClosure()
{
    const std::vector<std::int64_t> line = LineVertices();
    if (line.size() <= 2) return 0;
    if (line.front() == line.back()) return 1;
    if (Ask(kxdtmlinechecks::kQuestion, Text(kxdtmlinechecks::kNotClosed)) != 1) return 0;
    InsertRow(EntryRow(), RowTextOf(line.front()), line.front());
    SelectRow(EntryRow());
    RefreshButtons();
    ListToLine(0);
    // The vertices are read again because the list has just changed. More than three are required
    // since the smallest closed ring, A B C A, has four entries.
    return LineVertices().size() > 3 ? 1 : 0;
}

// Closes the ring in m_DtmLine alone; the rows of the dialog stay as they are. Two or fewer points
// cannot enclose an area and fail without a question.
int KxDtmLineDialog::CheckClosure()
{
    if (m_DtmLine.size() <= 2) return 0;
    if (m_DtmLine.front() == m_DtmLine.back()) return 1;
    if (Ask(kxdtmlinechecks::kQuestion, Text(kxdtmlinechecks::kNotClosed)) != 1) return 0;
    m_DtmLine.push_back(m_DtmLine.front());
    return 1;
}

// Looks for legs that turn straight back, then doubled legs, then crossings, and stops at the
// first kind found, so the user gets one report at a time. An empty list or a missing model also
// counts as failed.
int KxDtmLineDialog::CheckPointSequence()
{
    using namespace kxdtmlinechecks;
    if (!m_pModel || m_DtmLine.empty()) return 0;
    const std::int64_t* points = m_DtmLine.data();
    const auto count = std::int64_t(m_DtmLine.size());
    std::vector<std::int64_t> findings;
    if (KxDtmCore::CheckLineReverseLegs(points, count, &findings)) {
        ReportLegs(kTurnedBack, kTurnedBackLine, std::int64_t(findings.size()), findings, 1);
        return 0;
    }
    findings.clear();
    if (KxDtmCore::CheckLineDoubledLegs(points, count, &findings)) {
        // One line per pair: the leg that repeats an earlier one.
        std::vector<std::int64_t> firsts;
        // Findings come in pairs, so {7, 2, 9, 4} is reduced to {7, 9} and reported as two doubled
        // legs instead of four.
        for (std::size_t k = 0; k + 1 < findings.size(); k += 2) firsts.push_back(findings[k]);
        ReportLegs(kDoubled, kDoubledLine, std::int64_t(firsts.size()), firsts, 1);
        return 0;
    }
    findings.clear();
    // Here the filled vector decides, not the return value. Each crossing puts two legs into it,
    // hence the halved count and the two legs per line.
    m_pModel->CheckLineCross(points, count, &findings);
    if (!findings.empty()) {
        ReportLegs(kCrossings, kCrossingLine, std::int64_t(findings.size() / 2), findings, 2);
        return 0;
    }
    return 1;
}

// A leg is given by the index of its start point in m_DtmLine and ends at the next index. The
// heading states the full count, while names and marked rows cover only the first kListedFindings
// entries.
void KxDtmLineDialog::ReportLegs(unsigned headingId, unsigned lineId, std::int64_t count,
                                 const std::vector<std::int64_t>& legs, int legsPerLine)
{
    const auto size = std::int64_t(m_DtmLine.size());
    const auto legEnds = [&](std::int64_t leg, QStringList& names, std::vector<std::int64_t>& marked) {
        for (const std::int64_t at : {leg, leg + 1}) {
            // An index beyond either end becomes number 0, which yields an empty name and marks no
            // row.
            const std::int64_t number = at >= 0 && at < size ? m_DtmLine[std::size_t(at)] : 0;
            names << ModelPointName(number);
            // MarkRows is given point indices of the project, so the model number is translated
            // back first.
            if (number > 0) marked.push_back(m_pModel->GetRealIndex(number - 1));
        }
    };
    QString lines;
    std::vector<std::int64_t> marked;
    const std::size_t listed = std::min<std::size_t>(legs.size() / std::size_t(legsPerLine), kListedFindings);
    for (std::size_t k = 0; k < listed; ++k) {
        QStringList names;
        // With two legs per line, line k = 1 uses legs[2] and legs[3] and collects four names;
        // with one leg per line it uses legs[1] and collects two.
        for (int leg = 0; leg < legsPerLine; ++leg) legEnds(legs[k * std::size_t(legsPerLine) + std::size_t(leg)], names, marked);
        lines += legsPerLine == 2 ? kxw::Format(Text(lineId), names[0], names[1], names[2], names[3])
                                  : kxw::Format(Text(lineId), names[0], names[1]);
    }
    Ask(kxdtmlinechecks::kWarning, kxw::Format(Text(headingId), count, int(kListedFindings), lines));
    MarkRows(marked);
    NotifyChanged(0, nullptr);
}

// Answers 1 at the first leg that is not yet an edge of the triangulation. Repeated neighbours are
// skipped because they form no leg, and an empty list gives 0.
int KxDtmLineDialog::HasNewModelEdges()
{
    if (!m_pModel) return 0;
    for (std::size_t k = 1; k < m_DtmLine.size(); ++k)
        if (m_DtmLine[k - 1] != m_DtmLine[k] && m_pModel->GetLineIndex(m_DtmLine[k - 1], m_DtmLine[k]) <= 0) return 1;
    return 0;
}

// Splits the ring into a fan of triangles around its first vertex and adds their signed areas.
// Works on the rows of the list, not on m_DtmLine, and returns 0.0 for two or fewer vertices, so
// 0.0 means no orientation.
double KxDtmLineDialog::GetRingOrientation()
{
    const std::vector<std::int64_t> line = LineVertices();
    if (line.size() <= 2 || !m_pPoints) return 0.0;
    std::vector<KxPoint> plan(line.size());
    for (std::size_t k = 0; k < line.size(); ++k) {
        double z = 0.0;
        m_pPoints->GetPoint(line[k], &plan[k], &z);
    }
    double sum = 0.0;
    const double x0 = plan[0].x, y0 = plan[0].y;
    for (std::size_t i = 2; i < plan.size(); ++i) {
        const KxPoint& p = plan[i - 1];
        const KxPoint& q = plan[i];
        // For the counter-clockwise unit square (0,0), (1,0), (1,1), (0,1) the two terms are -0.5
        // each, so the sum is -1, minus the area. A repeated start vertex at the end adds 0, so
        // open and closed lists give the same result.
        sum += 0.5 * (x0 * (q.y - p.y) + p.x * (y0 - q.y) + q.x * (p.y - y0));
    }
    // Each term is minus twice the area of a counter-clockwise triangle: positive when the ring runs clockwise.
    return sum;
}

// Marks the vertices first and compacts afterwards, so each one is judged against its original
// neighbours. The first and last vertex are always kept. The four side arrays move along with
// points and may be shorter than it; the new vertex count is returned.
std::int64_t KxDtmLineDialog::RemoveStraightVertices(std::vector<std::int64_t>& points, std::vector<double>& cut,
                                                     std::vector<double>& fill, std::vector<QString>& cutText,
                                                     std::vector<QString>& fillText)
{
    const std::size_t n = points.size();
    if (n < 3 || !m_pPoints) return std::int64_t(n);
    std::vector<KxPoint> plan(n);
    std::vector<double> height(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) m_pPoints->GetPoint(points[k], &plan[k], &height[k]);
    std::vector<bool> keep(n, true);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const KxPoint& a = plan[k - 1];
        const KxPoint& b = plan[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Neighbours at the same plan position give no direction and would cause a division by
        // zero, so the vertex between them stays.
        if (length <= 0.0) continue;
        const double along = ((plan[k].x - a.x) * dx + (plan[k].y - a.y) * dy) / length;
        const double offset = ((plan[k].x - a.x) * dy - (plan[k].y - a.y) * dx) / length;
        // Between (0,0) at height 10 and (10,0) at height 20, a vertex at (4,0) has along = 4 and
        // an expected height of 14.
        const double z = height[k - 1] + (height[k + 1] - height[k - 1]) * along / length;
        // Both conditions must hold: a vertex that is straight in plan but breaks the slope, such
        // as height 14.5 where 14 is expected, has to remain.
        if (std::fabs(offset) < kxdtmlinechecks::kStraight && std::fabs(height[k] - z) < kxdtmlinechecks::kStraight)
            keep[k] = false;
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (!keep[k]) continue;
        // kept never runs ahead of k, so moving entries forward within the same vector overwrites
        // nothing that is still to be read.
        points[kept] = points[k];
        if (k < cut.size()) cut[kept] = cut[k];
        if (k < fill.size()) fill[kept] = fill[k];
        if (k < cutText.size()) cutText[kept] = cutText[k];
        if (k < fillText.size()) fillText[kept] = fillText[k];
        ++kept;
    }
    points.resize(kept);
    if (cut.size() > kept) cut.resize(kept);
    if (fill.size() > kept) fill.resize(kept);
    if (cutText.size() > kept) cutText.resize(kept);
    if (fillText.size() > kept) fillText.resize(kept);
    return std::int64_t(kept);
}
