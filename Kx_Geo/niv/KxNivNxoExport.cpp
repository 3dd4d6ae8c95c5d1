#include "niv/KxNivNxoExport.h"

#include "niv/KxNivData.h"

#include <QSaveFile>
#include <cmath>

namespace
{
constexpr int kNxoNameWidth = 11;

/// A name right-aligned in its field, its last characters when it is longer.
QString NxoName(const QString& name)
{
    return name.right(kNxoNameWidth).rightJustified(kNxoNameWidth);
}

QString NxoNumber(double value, int width, int decimals)
{
    return QString::number(value, 'f', decimals).rightJustified(width);
}
} // namespace

QString KxNivNxoExport::Record(const KxNivPart& part, const Rule& rule)
{
    const double metres = part.GetDistanceSum();
    const double km = metres / 1000.0;
    const double a = rule.constant / 1000.0;
    const double b = rule.perRootKm / 1000.0 * std::sqrt(km);
    QString line = QStringLiteral("75 ") + NxoName(part.GetFirstName()) + u' ' + NxoName(part.GetLastName()) + u' ' +
                   NxoNumber(part.GetHeightDifference(), 10, 4) + QString(5, u' ') + NxoNumber(km, 5, 3) +
                   QString(13, u' ') + NxoNumber(std::sqrt(a * a + b * b), 6, 4);
    return line.leftJustified(80);
}

bool KxNivNxoExport::Write(const KxNivData& data, const QString& path, const Rule& rule)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    for (std::int64_t l = 0; l < data.GetLineCount(); ++l) {
        const KxNivLine& line = *data.GetLine(l);
        for (std::int64_t p = 0; p < line.GetPartCount(); ++p)
            file.write((Record(*line.GetPart(p), rule) + u'\n').toLatin1());
    }
    return file.commit();
}
