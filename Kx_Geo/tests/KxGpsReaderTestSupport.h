#pragma once
// What the tests of the GNSS baseline readers share: fixture paths, a table filled by one reader over one or more
// files (as the conversion runs it), a temporary copy of a text, and the 8-file a fixture converts into, without
// the line that names the time it was written.

#include "KxTestEnv.h"
#include "gps/KxGPSfile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgpsreadertest
{
/// WGS 84 geocentric positions (m) from PROJ and GeographicLib (tests/data/gpsformats/README.md).
struct Geocentric
{
    double x, y, z;
};
/// 47°30'12.34567" N, 8°30'12.34567" E, 512.345 m.
constexpr Geocentric kRef1{4269477.432903, 638338.930788, 4680133.086044};

inline QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("gpsformats/") + QString::fromLatin1(name));
}

/// Runs the reader over the files as the conversion's file loop does (rows then carry their file number).
inline bool ReadInto(KxGPSfile& table, const KxGPSfile::Reader& reader, const QStringList& files,
                     const KxGpsFormatOptions& options = {})
{
    bool ok = true;
    for (qsizetype j = 0; j < files.size() && ok; ++j) {
        const std::int64_t first = table.GetCount();
        ok = reader(table, files[j], options);
        for (std::int64_t i = first; i < table.GetCount(); ++i)
            table.GetRowPtr(i).file = static_cast<std::uint64_t>(j);
    }
    return ok;
}

/// Writes the bytes into a file of the folder; its path.
inline QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
}

inline void ExpectPosition(const KxGpsBaselineRow& row, const Geocentric& expected, double tolerance = 1e-4)
{
    EXPECT_NEAR(row.ref[0], expected.x, tolerance) << row.refName.toStdString();
    EXPECT_NEAR(row.ref[1], expected.y, tolerance) << row.refName.toStdString();
    EXPECT_NEAR(row.ref[2], expected.z, tolerance) << row.refName.toStdString();
}

inline void ExpectVector(const KxGpsBaselineRow& row, double dx, double dy, double dz, double tolerance = 1e-9)
{
    EXPECT_NEAR(row.d[0], dx, tolerance) << row.roverName.toStdString();
    EXPECT_NEAR(row.d[1], dy, tolerance) << row.roverName.toStdString();
    EXPECT_NEAR(row.d[2], dz, tolerance) << row.roverName.toStdString();
}

inline void ExpectSigmas(const KxGpsBaselineRow& row, double sx, double sy, double sz, double tolerance = 1e-9)
{
    EXPECT_NEAR(row.s[0], sx, tolerance) << row.roverName.toStdString();
    EXPECT_NEAR(row.s[1], sy, tolerance) << row.roverName.toStdString();
    EXPECT_NEAR(row.s[2], sz, tolerance) << row.roverName.toStdString();
}

/// The KxTime day number of a date and time (1.1.1950 00:00 is 1.0).
inline double Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return static_cast<double>(KxTime::DayNumber(year, month, day)) +
           (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

/// The messages (the text before the buttons) of the questions, by their string.
inline qsizetype CountAsked(const KxRecordingFeedback& feedback, unsigned textId)
{
    qsizetype n = 0;
    for (const auto& asked : feedback.Questions())
        n += asked.question.textId == textId ? 1 : 0;
    return n;
}

/// The notes that contain the text.
inline qsizetype CountNotes(const KxRecordingFeedback& feedback, const QString& text)
{
    qsizetype n = 0;
    for (const QString& note : feedback.Notes())
        n += note.contains(text) ? 1 : 0;
    return n;
}
} // namespace kxgpsreadertest
