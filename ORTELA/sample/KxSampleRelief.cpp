// KxSampleRelief: the shaded relief under the site plan (see the header).
#include "KxSampleRelief.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
/// Brightness of the ground at a position: the cosine between its normal and the light from the north-west, 45
/// degrees up, spread over the light half of the grey scale so that the plan's lines stay readable on it.
int SampleReliefGrey(KxSampleRelief::Height height, double x, double y)
{
    constexpr double step = 0.5;
    // The gradient is steepened tenfold: the village's slope of about 1 % would not show otherwise.
    constexpr double exaggeration = 10.0;
    const double gx = exaggeration * (height(x + step, y) - height(x - step, y)) / (2.0 * step);
    const double gy = exaggeration * (height(x, y + step) - height(x, y - step)) / (2.0 * step);
    const double up = std::numbers::sqrt2 / 2.0;
    const double light[3] = {-0.5, 0.5, up};
    const double shade = (-gx * light[0] - gy * light[1] + light[2]) / std::sqrt(gx * gx + gy * gy + 1.0);
    return std::clamp(int(std::lround(128.0 + 127.0 * std::max(0.0, shade))), 0, 255);
}

bool SampleReliefWorldFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    // A, D, B, E, and the centre of the upper-left pixel.
    out << QString::number(KxSampleRelief::kPixel, 'f', 10) << "\r\n"
        << QString::number(0.0, 'f', 10) << "\r\n"
        << QString::number(0.0, 'f', 10) << "\r\n"
        << QString::number(-KxSampleRelief::kPixel, 'f', 10) << "\r\n"
        << QString::number(KxSampleRelief::kWest + KxSampleRelief::kPixel / 2.0, 'f', 10) << "\r\n"
        << QString::number(KxSampleRelief::kNorth - KxSampleRelief::kPixel / 2.0, 'f', 10) << "\r\n";
    return out.status() == QTextStream::Ok;
}
} // namespace

QString KxSampleRelief::Write(const QString& folder, Height height)
{
    QImage image(kWidth, kHeight, QImage::Format_Grayscale8);
    for (int row = 0; row < kHeight; ++row) {
        uchar* line = image.scanLine(row);
        const double y = kNorth - (row + 0.5) * kPixel;
        for (int column = 0; column < kWidth; ++column)
            line[column] = uchar(SampleReliefGrey(height, kWest + (column + 0.5) * kPixel, y));
    }
    const QString path = QDir(folder).filePath(QStringLiteral("Relief.png"));
    if (!image.save(path, "PNG")) return QString();
    if (!SampleReliefWorldFile(QDir(folder).filePath(QStringLiteral("Relief.pgw")))) return QString();
    // The plan names the picture relative to its own folder, which it finds from the full path.
    return QDir(folder).absoluteFilePath(QStringLiteral("Relief.png"));
}
