#pragma once
// The expected values of the 3D object tests: tests/data/objects3d/oracle.out, printed by oracle.py (numpy and
// scipy) beside it. A line holds labels, each followed by a value or a braced list of values.

#include "KxTestEnv.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace kxo3dtest
{
/// The numbers after the occurrence (from 0) of `label` (a braced list or one number) in the file of the test
/// data; empty when missing.
inline std::vector<double> Oracle(const QString& label, int occurrence = 0,
                                  const QString& file = QStringLiteral("objects3d/oracle.out"))
{
    QFile in(kxtest::DataPath(file));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(label + u' ');
        if (at < 0 || line.startsWith(QStringLiteral("//")) || occurrence-- > 0) continue;
        QString rest = line.mid(at + label.size() + 1).trimmed();
        QString values;
        if (rest.startsWith(u'{'))
            values = rest.mid(1, rest.indexOf(u'}') - 1);
        else
            values = rest.section(u' ', 0, 0);
        std::vector<double> numbers;
        for (const QString& value : values.split(u',', Qt::SkipEmptyParts)) numbers.push_back(value.trimmed().toDouble());
        return numbers;
    }
    return {};
}

/// The braced lists of the lines that start with "{", in order (the ellipse cases).
inline std::vector<std::vector<double>> OracleRows()
{
    std::vector<std::vector<double>> rows;
    QFile in(kxtest::DataPath(QStringLiteral("objects3d/oracle.out")));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n')) {
        if (!line.startsWith(u'{')) continue;
        std::vector<double> row;
        for (const QString& value : line.mid(1, line.indexOf(u'}') - 1).split(u',')) row.push_back(value.toDouble());
        rows.push_back(row);
    }
    return rows;
}
} // namespace kxo3dtest
