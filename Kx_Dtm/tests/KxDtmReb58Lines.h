#pragma once
// The text lines of an REB fixture in tests/data/reb58/ (Latin-1, CR LF line ends).

#include "KxTestEnv.h"

#include <QFile>
#include <QStringList>

inline QStringList KxDtmReb58FixtureLines(const char* name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/reb58/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}
