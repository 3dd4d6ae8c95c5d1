/*
 * Turns two named project points and their typed new coordinates into a plane similarity. Compute
 * finds both points, asks about an odd scale and then about a poor spread, and only after that
 * hands two temporary pairs to the Helmert fit, so a declined question leaves the transformation
 * as it was. ProposedDistance uses the same lookup and distance but asks nothing.
 */
#include "ctrltrans/KxTwoPointFit.h"

#include "ctrltrans/KxCtrlTexts.h"
#include "api/KxGeometry.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <string>

namespace kxtwopointfit
{
// An empty name, also one of blanks only, gives -1 without a lookup, and the callers treat it like
// an unknown name.
std::int64_t IndexOf(KxPointArray& points, const QString& name)
{
    const std::u16string text = name.trimmed().toStdU16String();
    return text.empty() ? -1 : points.GetIndex(text.c_str());
}

double DistanceOf(KxPointArray& points, std::int64_t a, std::int64_t b)
{
    return points.GetTransPoint(nullptr, a).DistTo(points.GetTransPoint(nullptr, b));
}

bool Confirmed(std::int64_t answer)
{
    return answer == 1;
}
} // namespace kxtwopointfit

bool KxTwoPointFit::Compute(KxPointArray& points, const KxTwoPointInput& input, bool checkExtent,
                            KxTransformation& transformation, KxCtrlFitRecord& record, KxFeedback& feedback)
{
    using namespace kxtwopointfit;
    const std::int64_t first = IndexOf(points, input.name1), second = IndexOf(points, input.name2);
    if (first < 0 || second < 0)
        return false;
    const double e = std::hypot(input.east2 - input.east1, input.north2 - input.north1);
    const double f = DistanceOf(points, first, second);
    // New distance over old: 100.02 to 100 gives 1.0002 and asks, 100.005 gives 1.00005 and does
    // not. Two points at one position give 0, which also asks.
    const double ratio = f > 0 ? e / f : 0.0;
    if ((std::fabs(ratio) < 0.9999 || std::fabs(ratio) > 1.0001) &&
        !Confirmed(feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::TwoPointScale(), ratio)))
        return false;
    KxRect extent;
    // GetMinMaxBox has to run before Diagonale, as it fills the extent. With e = 100 a diagonal of
    // 300 passes and 301 asks.
    if (checkExtent && points.GetMinMaxBox(&extent, 0) && extent.Diagonale() > 3.0 * e &&
        !Confirmed(feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::PoorDistribution())))
        return false;
    KxPointArray given(1000, 0);
    const std::u16string name1 = input.name1.trimmed().toStdU16String();
    const std::u16string name2 = input.name2.trimmed().toStdU16String();
    // Entry k of both lists forms a pair, so the Add calls must keep the same order. The pairs
    // below hold bare pointers to these locals and must not outlive them.
    KxIntArray sourceIndices, targetIndices;
    sourceIndices.Add(first);
    sourceIndices.Add(second);
    targetIndices.Add(given.AddPoint(name1.c_str(), 3, input.east1, input.north1, 0, nullptr, nullptr, -1, nullptr, 1));
    targetIndices.Add(given.AddPoint(name2.c_str(), 3, input.east2, input.north2, 0, nullptr, nullptr, -1, nullptr, 1));
    const KxCtrlPairs pairs{&points, &given, &sourceIndices, &targetIndices};
    return KxGeometry::CalcHelmertParams(pairs, {1.0, 1.0}, 0.0, transformation, record) == 1;
}

QString KxTwoPointFit::ProposedDistance(KxPointArray& points, const QString& name1, const QString& name2,
                                        int distanceDecimals)
{
    using namespace kxtwopointfit;
    const std::int64_t first = IndexOf(points, name1), second = IndexOf(points, name2);
    if (first < 0 || second < 0)
        return QString();
    const double d = DistanceOf(points, first, second);
    return FormatDouble(d, distanceDecimals);
}
