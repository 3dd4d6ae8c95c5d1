#pragma once
// Readers of the oracle fixtures in data/obsmodel: lines of numbers split into fields by '|'.

#include "KxTestEnv.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace kxobsmodeltest {
inline QList<double> Numbers(const QString& text)
{
    QList<double> numbers;
    for (const QString& field : text.split(u' ', Qt::SkipEmptyParts))
        numbers.append(field.toDouble());
    return numbers;
}

/// The lines of data/obsmodel/`file` that begin with `prefix` (the prefix cut off), split at '|'; comment
/// lines ("#") are skipped.
inline QList<QStringList> FixtureLines(const QString& file, const QString& prefix)
{
    QFile in(kxtest::DataPath(QStringLiteral("obsmodel/") + file));
    QList<QStringList> lines;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (!line.startsWith(u'#') && line.startsWith(prefix))
            lines.append(line.mid(prefix.size()).split(u'|'));
    }
    return lines;
}
} // namespace kxobsmodeltest
