#pragma once
// Runs an outside program that serves as an oracle (PROJ's cs2cs and cct, GeographicLib's CartConvert) with the
// lines as its input and reads the numbers of each output line.
//
//     const auto rows = kxoracle::RunProcessOracle(QStringLiteral("cs2cs"), arguments, {QStringLiteral("9 48 0")});

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace kxoracle
{
/// The numbers of every output line; empty when the program cannot be started.
inline std::vector<std::vector<double>> RunProcessOracle(const QString& program, const QStringList& arguments,
                                                         const QStringList& lines)
{
    std::vector<std::vector<double>> rows;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) return rows;
    process.write((lines.join(u'\n') + u'\n').toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    const QStringList output = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : output) {
        std::vector<double> values;
        for (const QString& part : line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            values.push_back(part.toDouble());
        rows.push_back(values);
    }
    return rows;
}
} // namespace kxoracle
