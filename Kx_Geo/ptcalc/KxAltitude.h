#pragma once
// KxAltitude: the height of one point from height differences to reference points of known height (metres). A
// forward row runs from the reference point to the point (H = H(reference) + dH), a backward row the other way
// (H = H(reference) - dH); the height is the weighted mean (weights 1/sigma²), and each row is judged by its
// deviation from it in its own sigmas.

#include <QList>
#include <QString>

class KxAltitude
{
public:
    struct Row
    {
        double referenceHeight = 0; ///< metres
        double heightDiff = 0;      ///< as entered (metres)
        bool forward = true;        ///< reference point to point
        double sigma = 0.01;        ///< standard deviation of the height difference (metres)
    };
    struct RowResult
    {
        double height = 0;    ///< the height this row gives (metres)
        double deviation = 0; ///< mean height minus this row's height (metres)
        QString remark;       ///< "?" beyond 3 sigma, "??" beyond 5, "???" beyond 10, else empty
    };

    /// The height this row gives.
    static double RowHeight(const Row& row);
    /// "?", "??", "???" or empty for a deviation (metres) of a row with this sigma.
    static QString Remark(double deviation, double sigma);
    /// 0 without rows; else 1 with the weighted mean `height`, `meanSigma` (the standard deviation of the mean
    /// from the scatter) and one result per row.
    static int Compute(const QList<Row>& rows, double& height, double& meanSigma, QList<RowResult>& results);
};
