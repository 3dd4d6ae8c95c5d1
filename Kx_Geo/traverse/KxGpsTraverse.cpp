#include "traverse/KxGpsTraverse.h"

#include "platform/KxFormat.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxTraverseTexts.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxgpstrav
{
bool HasPlane(int given)
{
    return (given & kTravGivenPlane) == kTravGivenPlane;
}

bool HasHeight(int given)
{
    return (given & kTravGivenHeight) != 0;
}

bool HasSize(const KxTraversePoints& p, const QList<double>& dE, const QList<double>& dN, const QList<double>& dH)
{
    const qsizetype n = p.Count();
    const qsizetype legs = n - 1;
    return n >= 2 && p.given.size() == n && p.east.size() == n && p.north.size() == n && p.height.size() == n &&
           dE.size() >= legs && dN.size() >= legs && dH.size() >= legs;
}

void Warn(KxFeedback& feedback, unsigned id, double value, const KxTraversePoints& points)
{
    feedback.Note(kxtraverse::TraverseModule(),
                  kxw::Format(kxptcalc::Text(id), value, points.names.first(), points.names.last()));
}
} // namespace kxgpstrav

unsigned GpsTraverseMask(int kind)
{
    switch (kind) {
    case 1: return kGpsHeights;
    case 2: return kGpsPositions;
    case 3: return kGpsPositions | kGpsHeights;
    default: return 0;
    }
}

int CalcGpsTraverse(KxTraversePoints& points, const QList<double>& dE, const QList<double>& dN,
                    const QList<double>& dH, unsigned mask, KxFeedback& feedback, double misclosures[7],
                    KxGpsTraverseFit* fitOut)
{
    using kxgpstrav::HasHeight;
    using kxgpstrav::HasPlane;
    if (!kxgpstrav::HasSize(points, dE, dN, dH))
        return -1;
    const qsizetype n = points.Count();
    const qsizetype last = n - 1;
    const bool positions = (mask & kGpsPositions) != 0;
    const bool heights = (mask & kGpsHeights) != 0;
    if (positions && !HasPlane(points.given[0]) && !HasPlane(points.given[last]))
        return -1;
    if (heights && !HasHeight(points.given[0]) && !HasHeight(points.given[last]))
        return -1;

    double sumE = 0, sumN = 0, sumH = 0, horizontal = 0;
    for (qsizetype i = 0; i < last; ++i) {
        sumE += dE[i];
        sumN += dN[i];
        sumH += dH[i];
        horizontal += std::hypot(dE[i], dN[i]);
    }
    const bool firstPlane = HasPlane(points.given[0]), lastPlane = HasPlane(points.given[last]);
    const bool firstHeight = HasHeight(points.given[0]), lastHeight = HasHeight(points.given[last]);
    const double e0 = firstPlane ? points.east[0] : points.east[last] - sumE;
    const double n0 = firstPlane ? points.north[0] : points.north[last] - sumN;
    const double h0 = firstHeight ? points.height[0] : points.height[last] - sumH;

    int result = 0;
    double fE = 0, fN = 0, fs = 0, fL = 0, fQ = 0, fh = 0, chordE = 0, chordN = 0, chord = 0;
    KxGpsTraverseFit fit;
    const bool planeClosure = positions && firstPlane && lastPlane;
    if (planeClosure) {
        fE = points.east[last] - (e0 + sumE);
        fN = points.north[last] - (n0 + sumN);
        fs = std::hypot(fE, fN);
        chordE = points.east[last] - e0;
        chordN = points.north[last] - n0;
        chord = std::hypot(chordE, chordN);
        const double limit = 0.2 * horizontal / 1000;
        if (fs > limit) {
            kxgpstrav::Warn(feedback, 24005, fs, points);
            if (fs > 10 * limit)
                result = 1;
        }
        if (chord > 0.1) {
            fL = (chordE * fE + chordN * fN) / chord;
            fQ = (chordN * fE - chordE * fN) / chord;
            const double w = sumE * sumE + sumN * sumN;
            fit.a = (chordN * sumN + chordE * sumE) / w;
            fit.b = (chordE * sumN - chordN * sumE) / w;
            fit.fitted = true;
        }
    }
    const bool heightClosure = heights && firstHeight && lastHeight;
    if (heightClosure) {
        fh = points.height[last] - (h0 + sumH);
        const double limit = 0.3 * horizontal / 1000;
        if (std::fabs(fh) > limit) {
            kxgpstrav::Warn(feedback, 24006, fh, points);
            if (std::fabs(fh) > 10 * limit)
                result = 2;
        }
    }

    double cumE = 0, cumN = 0, e = e0, no = n0, h = h0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0) {
            const double l = std::hypot(dE[i - 1], dN[i - 1]);
            const double share = horizontal > 0 ? l / horizontal : 0;
            cumE += dE[i - 1];
            cumN += dN[i - 1];
            if (fit.fitted) {
                e = e0 + fit.a * cumE + fit.b * cumN;
                no = n0 - fit.b * cumE + fit.a * cumN;
            } else {
                e += dE[i - 1] + fE * share;
                no += dN[i - 1] + fN * share;
            }
            h += dH[i - 1] + fh * share;
        }
        if (positions) {
            points.east[i] = e;
            points.north[i] = no;
            points.given[i] |= kTravGivenPlane;
        }
        if (heights) {
            points.height[i] = h;
            points.given[i] |= kTravGivenHeight;
        }
    }

    misclosures[kGpsEast] = fE;
    misclosures[kGpsNorth] = fN;
    misclosures[kGpsLinear] = fs;
    misclosures[kGpsHeight] = fh;
    misclosures[kGpsLongitudinal] = fL;
    misclosures[kGpsLateral] = fQ;
    misclosures[kGpsHeightAgain] = fh;
    if (fitOut)
        *fitOut = fit;
    return result;
}
