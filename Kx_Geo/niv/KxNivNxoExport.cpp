/*
 * Writes the sections of all levelling lines as fixed-width text records. Write walks lines and
 * sections, has Record format each one from the length and height difference the section computes,
 * and commits the file before it speaks up about too few records. Until that commit the text sits
 * in a temporary file, so an early return leaves an existing target as it was.
 */
#include "niv/KxNivNxoExport.h"

#include "niv/KxNivData.h"
#include "niv/KxNivTexts.h"
#include "utilities/KxFeedback.h"

#include <QSaveFile>
#include <cstdint>
#include <cmath>

namespace
{
constexpr int kNxoNameWidth = 11;
/// NXO-Net refuses a file of fewer records.
constexpr std::int64_t kNxoMinRecords = 8;
constexpr unsigned kNxoHelpId = 22280;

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
    // With both rule values 1 and a section of 4 km, a is 0.001 and b is 0.002, and the record
    // shows 0.0022.
    const double b = rule.perRootKm / 1000.0 * std::sqrt(km);
    QString line = QStringLiteral("75 ") + NxoName(part.GetFirstName()) + u' ' + NxoName(part.GetLastName()) + u' ' +
                   NxoNumber(part.GetHeightDifference(), 10, 4) + QString(5, u' ') + NxoNumber(km, 5, 3) +
                   QString(13, u' ') + NxoNumber(std::sqrt(a * a + b * b), 6, 4);
    return line.leftJustified(80);
}

bool KxNivNxoExport::Write(const KxNivData& data, const QString& path, const Rule& rule, KxFeedback& feedback)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    std::int64_t records = 0;
    for (std::int64_t l = 0; l < data.GetLineCount(); ++l) {
        const KxNivLine& line = *data.GetLine(l);
        for (std::int64_t p = 0; p < line.GetPartCount(); ++p, ++records)
            file.write((Record(*line.GetPart(p), rule) + QStringLiteral("\r\n")).toLatin1());
    }
    if (!file.commit()) return false;
    // Comes after the commit, so the file is already in place whatever the user answers.
    if (records < kNxoMinRecords) feedback.Ask(kxniv::DialogsModule(), kNxoHelpId, 1090, 0, 22283u, path);
    return true;
}
