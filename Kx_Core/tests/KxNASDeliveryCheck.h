#pragma once
// What the tests of the building-survey delivery file share: the clock they write it with and the expected file
// nas/GB_4711-2021.xml, which nas/make_nas_delivery.py writes from the writer's element tables for the tests'
// survey (not from our writer).

#include "KxTestEnv.h"
#include "nas/KxNASWrite.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace kxtest
{
/// 4 March 2021, 06:06:07 at UTC+1 (the comment's local time; the timestamps read 05:06:07Z), version 9.1, built
/// 1 December 2020.
inline KxNASWriteStamp NASDeliveryStamp()
{
    return {QDateTime(QDate(2021, 3, 4), QTime(6, 6, 7), QTimeZone(3600)), QStringLiteral("9.1"), QDate(2020, 12, 1)};
}

inline QByteArray NASDeliveryBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Fails the test unless `path` holds the bytes of the expected delivery file; names the first line that differs.
inline void ExpectNASDeliveryFile(const QString& path)
{
    const QByteArray expected = NASDeliveryBytes(DataPath(QStringLiteral("nas/GB_4711-2021.xml")));
    const QByteArray written = NASDeliveryBytes(path);
    ASSERT_FALSE(expected.isEmpty());
    if (written == expected) return;
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = written.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray a = want.value(i), b = got.value(i);
        if (a == b) continue;
        ADD_FAILURE() << "line " << i + 1 << ": expected \"" << a.toStdString() << "\", written \"" << b.toStdString()
                      << "\"";
        return;
    }
    ADD_FAILURE() << "the files differ";
}
} // namespace kxtest
