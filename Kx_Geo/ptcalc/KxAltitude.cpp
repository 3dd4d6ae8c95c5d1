/*
 * Averages the heights that several observations give for one point in a KxObsSet, then grades
 * each row by its deviation from that mean.
 */
#include "ptcalc/KxAltitude.h"

#include "obs/KxObsSet.h"

#include <cmath>

double KxAltitude::RowHeight(const Row& row)
{
    // With reference height 100 and difference 2.5, forward gives 102.5 and backward 97.5.
    return row.forward ? row.referenceHeight + row.heightDiff : row.referenceHeight - row.heightDiff;
}

QString KxAltitude::Remark(double deviation, double sigma)
{
    const double off = std::fabs(deviation);
    // Largest limit first; 0.04 off at sigma 0.01 earns "?".
    if (off > 10 * sigma) return QStringLiteral("???");
    if (off > 5 * sigma) return QStringLiteral("??");
    if (off > 3 * sigma) return QStringLiteral("?");
    return QString();
}

int KxAltitude::Compute(const QList<Row>& rows, double& height, double& meanSigma, QList<RowResult>& results)
{
    results.clear();
    // Without rows, height and meanSigma stay untouched.
    if (rows.isEmpty()) return 0;
    KxObsSet heights;
    for (const Row& row : rows)
        heights.Add(RowHeight(row), row.sigma);
    height = heights.GetMean();
    meanSigma = heights.GetMeanSigma();
    for (const Row& row : rows) {
        const double rowHeight = RowHeight(row);
        results.append({rowHeight, height - rowHeight, Remark(height - rowHeight, row.sigma)});
    }
    return 1;
}
