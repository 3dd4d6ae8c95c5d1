#pragma once
// Reading the traverse fixtures written by data/traverse/make-traverse-fixtures.py: one case per line, its parts
// separated by " | ", comment lines starting with "#".

#include "KxTestEnv.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace kxtravtest
{
/// The numbers of a blank-separated part.
inline QList<double> Numbers(const QString& text)
{
    QList<double> values;
    for (const QString& s : text.split(u' ', Qt::SkipEmptyParts))
        values.append(s.toDouble());
    return values;
}

/// The cases of a fixture below tests/data, each as its parts; empty when the file cannot be read.
inline QList<QStringList> LoadCases(const QString& name)
{
    QList<QStringList> cases;
    QFile file(kxtest::DataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return cases;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            cases.append(line.split(QStringLiteral(" | ")));
    }
    return cases;
}
} // namespace kxtravtest
