// KxLineCheck: spikes, repeated segments and self-intersections of a line, and its stations.

#include "elements/KxLineCheck.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxlinecheck
{
// Examines a chain of vertices for three kinds of fault and sums the lengths along it. Check runs
// the finders one after another and turns each non-empty Finding into a question; the first
// declined one ends the run and hands its rows to the caller. The finders share the pair
// predicates, which take segment numbers starting at 1, so segment k reads vertices k - 1 and k.
// The checks and Stations only read the vertices given to the constructor.
constexpr unsigned kWarningPicture = 1085;
constexpr std::int64_t kYes = 1;

/// The plan box of a segment, its arc included.
struct SegmentBox
{
    double west = 0.0;
    double east = 0.0;
    double south = 0.0;
    double north = 0.0;
    int segment = 0;
};

bool SamePoint(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    // Height counts as well: two points at the same plan position with heights 0 and 1 are
    // different.
    return std::abs(a.x - b.x) <= KxLineCheck::kEqual && std::abs(a.y - b.y) <= KxLineCheck::kEqual &&
           std::abs(a.z - b.z) <= KxLineCheck::kEqual;
}

bool Opposite(double b1, double b2)
{
    // Running an arc backwards flips the sign of its bulge, so 0.5 and -0.5 cancel out; two
    // straight segments pass with 0 + 0.
    return std::abs(b1 + b2) < KxLineCheck::kBulge;
}

/// The box of the chord widened by the arc's rise; for an arc of more than a half circle the circle's box.
SegmentBox BoxOf(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, int segment)
{
    SegmentBox box{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), segment};
    const double bulge = std::abs(a.bulge);
    if (bulge == 0.0) return box;
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    // The rise of the arc above its chord: bulge 1 over a chord of 10 gives 5, the radius of the
    // half circle.
    double reach = bulge * chord / 2.0;
    // The diameter plus the chord, measured from the end points, covers the whole circle with room
    // to spare: bulge 2 over a chord of 4 gives 5 + 4 = 9. A box that is too large costs only an
    // extra Crosses call, whereas one that is too small would hide a crossing.
    if (bulge > 1.0) reach = chord * (1.0 + bulge * bulge) / (4.0 * bulge) * 2.0 + chord;
    box.west -= reach;
    box.east += reach;
    box.south -= reach;
    box.north += reach;
    return box;
}

void Remember(std::vector<int>& rows, int row)
{
    rows.push_back(row);
}

void Tidy(std::vector<int>& rows)
{
    // std::unique drops only neighbouring duplicates, so the rows have to be sorted first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}
} // namespace kxlinecheck

using namespace kxlinecheck;

KxLineCheck::KxLineCheck(std::vector<tagPOLYVERTEX> vertices) : m_vertices(std::move(vertices)) {}

QString KxLineCheck::SpikesQuestion()
{
    return QStringLiteral("Die Polylinie führt in %Id Segmenten zu einem Punkt und sofort wieder zurück.\n\n"
                          "Wollen Sie dies akzeptieren?|&Ja|&Nein");
}

QString KxLineCheck::RepeatedQuestion()
{
    return QStringLiteral(
        "In dieser Linie sind %Id Segmente mehrfach definiert.\n\nWollen Sie dies akzeptieren?|&Ja|&Nein");
}

QString KxLineCheck::CrossingsQuestion()
{
    return QStringLiteral("Die Linie schneidet sich %Id mal selbst.\n\nWollen Sie dies akzeptieren?|&Ja|&Nein");
}

// ---- Segments ---------------------------------------------------------------------------------------------------

// Segment k (1 .. n - 1) runs from vertex k - 1 to vertex k with the bulge of vertex k - 1.

bool KxLineCheck::SameSegment(int i, int j) const
{
    const tagPOLYVERTEX& a0 = m_vertices[std::size_t(i - 1)];
    const tagPOLYVERTEX& b0 = m_vertices[std::size_t(j - 1)];
    // Only the bulges of the start vertices are compared; the bulge of an end vertex belongs to
    // the next segment.
    return SamePoint(a0, b0) && SamePoint(m_vertices[std::size_t(i)], m_vertices[std::size_t(j)]) &&
           std::abs(a0.bulge - b0.bulge) < kBulge;
}

bool KxLineCheck::ReversedSegment(int i, int j) const
{
    const tagPOLYVERTEX& a0 = m_vertices[std::size_t(i - 1)];
    const tagPOLYVERTEX& b0 = m_vertices[std::size_t(j - 1)];
    // Start is matched with end and end with start, and the arc has to bend the other way because
    // it is travelled in reverse.
    return SamePoint(a0, m_vertices[std::size_t(j)]) && SamePoint(m_vertices[std::size_t(i)], b0) &&
           Opposite(a0.bulge, b0.bulge);
}

bool KxLineCheck::SharesEndPoint(int i, int j) const
{
    // Compares all four pairs of end points. In a closed line the first and last segments meet at
    // the closing point, and this test keeps that from counting as a crossing.
    for (int a : {i - 1, i})
        for (int b : {j - 1, j})
            if (SamePoint(m_vertices[std::size_t(a)], m_vertices[std::size_t(b)])) return true;
    return false;
}

bool KxLineCheck::Crosses(int i, int j) const
{
    const std::vector<tagPOLYVERTEX> first{m_vertices[std::size_t(i - 1)], m_vertices[std::size_t(i)]};
    const std::vector<tagPOLYVERTEX> second{m_vertices[std::size_t(j - 1)], m_vertices[std::size_t(j)]};
    std::vector<KxPoint> points;
    // Each segment is passed as a line of two vertices, and only the number of intersections
    // matters; the points are discarded.
    return KxDrawBase::CalcIntersection(first, second, points, 0, 0, nullptr, nullptr, 0.0, nullptr, nullptr) > 0;
}

// ---- Checks -------------------------------------------------------------------------------------------------------

KxLineCheck::Finding KxLineCheck::FindSpikes() const
{
    Finding found;
    const int n = int(m_vertices.size());
    // Needs three vertices, so shorter lines have no spike. For A, B, A the loop runs once with k
    // = 1, and row 1, the tip, is remembered.
    for (int k = 1; k + 1 < n; ++k) {
        const tagPOLYVERTEX& start = m_vertices[std::size_t(k - 1)];
        if (!SamePoint(start, m_vertices[std::size_t(k + 1)])) continue;
        if (!Opposite(start.bulge, m_vertices[std::size_t(k)].bulge)) continue;
        ++found.count;
        Remember(found.rows, k);
    }
    Tidy(found.rows);
    return found;
}

KxLineCheck::Finding KxLineCheck::FindRepeatedSegments() const
{
    // equal or reversed segments have their western end points within the tolerance of each other
    struct Key
    {
        double west;
        int segment;
    };
    std::vector<Key> keys;
    for (int k = 1; k < int(m_vertices.size()); ++k)
        keys.push_back({std::min(m_vertices[std::size_t(k - 1)].x, m_vertices[std::size_t(k)].x), k});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.west < b.west; });
    Finding found;
    for (std::size_t a = 0; a < keys.size(); ++a) {
        // The keys are sorted by west, so the first one more than kEqual away ends the search for
        // this segment; later ones lie at least as far off.
        for (std::size_t b = a + 1; b < keys.size() && keys[b].west - keys[a].west <= kEqual; ++b) {
            const int i = std::min(keys[a].segment, keys[b].segment);
            const int j = std::max(keys[a].segment, keys[b].segment);
            // Sweep order is not line order, hence the min and max above. Neighbouring segments
            // are skipped here, since one that runs straight back is found by FindSpikes.
            if (j - i < 2 || !(SameSegment(i, j) || ReversedSegment(i, j))) continue;
            // Pairs are counted, not segments: three coinciding segments that are not neighbours
            // give 3, while Tidy leaves each row in the list once.
            ++found.count;
            Remember(found.rows, i);
            Remember(found.rows, j);
        }
    }
    Tidy(found.rows);
    return found;
}

KxLineCheck::Finding KxLineCheck::FindSelfIntersections() const
{
    std::vector<SegmentBox> boxes;
    for (int k = 1; k < int(m_vertices.size()); ++k)
        boxes.push_back(BoxOf(m_vertices[std::size_t(k - 1)], m_vertices[std::size_t(k)], k));
    std::sort(boxes.begin(), boxes.end(), [](const SegmentBox& a, const SegmentBox& b) { return a.west < b.west; });
    Finding found;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        const SegmentBox& box = boxes[a];
        // Later boxes start no further west than this one, so they can overlap it only while their
        // west edge is not beyond its east edge.
        for (std::size_t b = a + 1; b < boxes.size() && boxes[b].west <= box.east; ++b) {
            const SegmentBox& other = boxes[b];
            if (other.south > box.north || other.north < box.south) continue;
            const int i = std::min(box.segment, other.segment);
            const int j = std::max(box.segment, other.segment);
            // The cheap tests come first, so the intersection is computed only for pairs whose
            // boxes meet and that share no end point.
            if (j - i < 2 || SharesEndPoint(i, j) || !Crosses(i, j)) continue;
            ++found.count;
            Remember(found.rows, i);
            Remember(found.rows, j);
        }
    }
    Tidy(found.rows);
    return found;
}

KxLineCheck::Outcome KxLineCheck::Check(KxFeedback& feedback, unsigned helpId) const
{
    Outcome outcome;
    const auto ask = [&](const Finding& found, const QString& question) {
        // Without a fault no question appears, and the next check follows as if the user had
        // agreed.
        if (found.count == 0) return true;
        const std::int64_t answer =
            feedback.Ask(QStringLiteral("DrawEdit"), helpId, kWarningPicture, 0, question, std::int64_t(found.count));
        if (answer == kYes) return true;
        outcome.declined = true;
        outcome.marked = found.rows;
        outcome.faults = found.count;
        return false;
    };
    // Each finder runs only after the previous kind was absent or accepted, so a refusal also
    // saves the remaining searches.
    if (!ask(FindSpikes(), SpikesQuestion())) return outcome;
    if (!ask(FindRepeatedSegments(), RepeatedQuestion())) return outcome;
    // The result can be ignored because no check follows; a refusal is already recorded in
    // outcome.
    ask(FindSelfIntersections(), CrossingsQuestion());
    return outcome;
}

// ---- Stations -------------------------------------------------------------------------------------------------

double KxLineCheck::SegmentLength(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    const double bulge = std::abs(a.bulge);
    // A straight segment has angle 0, and the formula below would divide 0 by 0.
    if (bulge < 1e-12 || chord == 0.0) return chord;
    // central angle 4 atan(bulge); radius chord / (2 sin(angle / 2))
    const double angle = 4.0 * std::atan(bulge);
    // Bulge 1 over a chord of 10 gives the angle pi and the length 10 * pi / 2, about 15.71.
    return chord * angle / (2.0 * std::sin(angle / 2.0));
}

std::vector<double> KxLineCheck::Stations() const
{
    // One entry per vertex, so an empty line gives an empty list; segments of length 3 and 4 give
    // 0, 3, 7.
    std::vector<double> stations(m_vertices.size(), 0.0);
    for (std::size_t k = 1; k < m_vertices.size(); ++k)
        stations[k] = stations[k - 1] + SegmentLength(m_vertices[k - 1], m_vertices[k]);
    return stations;
}
