#pragma once
// The sample job's true values (data/samples/README.md) that several tests check, and the reading of the list
// file's rows that show them.

#include "KxTestEnv.h"
#include "app/KxReports.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kxsamplejobtruth
{
/// Copies the committed job into the folder; the names of the files that could not be copied (all of them, or a
/// note, when the job is not found).
inline QStringList SampleJobCopyInto(const QString& folder)
{
    const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
    const QStringList names = sample.entryList(QDir::Files);
    if (names.isEmpty()) return {sample.path() + QStringLiteral(" holds no job")};
    QStringList failed;
    for (const QString& name : names)
        if (!QFile::copy(sample.filePath(name), QDir(folder).filePath(name))) failed.append(name);
    return failed;
}

/// The list file as the commands left it (closed first, so that all is written).
inline QString SampleJobListFile(KxReports& reports)
{
    reports.CloseFiles();
    QFile file(reports.GetListName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// A point of the job with its true coordinates (m).
struct SampleJobPoint
{
    const char* name;
    double east, north, height;
};
/// The traverse's new points.
inline const SampleJobPoint kSampleJobTraversePoints[] = {
    {"201", 385305.000, 5712507.500, 115.008},
    {"202", 385410.000, 5712505.500, 116.149},
    {"203", 385518.000, 5712495.500, 117.267},
};
/// The plan network's new points.
inline const SampleJobPoint kSampleJobNetworkPoints[] = {
    {"301", 385260.000, 5712300.000, 113.060},
    {"302", 385420.000, 5712280.000, 114.680},
    {"303", 385580.000, 5712310.000, 116.650},
    {"304", 385430.000, 5712400.000, 115.630},
};

/// The figures with decimals of the list line that starts with the word (after blanks and a row mark "T").
inline QStringList SampleJobListRow(const QString& list, const QString& word, int skip = 0)
{
    static const QRegularExpression figure(QStringLiteral("-?[0-9]+\\.[0-9]+"));
    QStringList figures;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        QString text = line.trimmed();
        if (text.startsWith(QStringLiteral("T "))) text = text.mid(2).trimmed();
        if (!text.startsWith(word) || skip-- > 0) continue;
        for (auto match = figure.globalMatch(line); match.hasNext();)
            figures.append(match.next().captured());
        break;
    }
    return figures;
}

/// The end of an element: station (m), east, north (m), bearing (gon).
struct SampleJobElementEnd
{
    double station;
    double east;
    double north;
    double bearing;
};

/// The ends of the element rows of the alignment in the list's element table, read from the columns under their
/// titles; empty when the table is missing.
inline std::vector<SampleJobElementEnd> SampleJobElementEnds(const QString& list, const QString& axis)
{
    const QStringList lines = list.split(QLatin1Char('\n'));
    qsizetype first = -1;
    for (qsizetype i = 0; i + 1 < lines.size() && first < 0; ++i)
        if (lines[i].contains(QStringLiteral("Achselemente der Achse ") + axis + QLatin1Char(' '))) first = i + 1;
    if (first < 0) return {};
    const QString& titles = lines[first];
    // The figure that stands under the title: the word of the line that reaches into the title's span.
    auto column = [&titles](const QString& line, const QString& title) {
        const qsizetype from = titles.indexOf(title);
        qsizetype at = std::min(from + title.size(), line.size()) - 1;
        while (at >= from && line[at] == QLatin1Char(' '))
            --at;
        if (at < from) return 1e100;
        qsizetype start = at, end = at;
        while (start > 0 && line[start - 1] != QLatin1Char(' '))
            --start;
        while (end + 1 < line.size() && line[end + 1] != QLatin1Char(' '))
            ++end;
        return line.mid(start, end - start + 1).toDouble();
    };
    std::vector<SampleJobElementEnd> ends;
    for (qsizetype i = first + 1; i < lines.size() && !lines[i].trimmed().startsWith(QStringLiteral("Ende")); ++i)
        ends.push_back({column(lines[i], QStringLiteral("Station Ende")),
                        column(lines[i], QStringLiteral("Rechts Ende")), column(lines[i], QStringLiteral("Hoch Ende")),
                        column(lines[i], QStringLiteral("Richtung Ende"))});
    return ends;
}

/// The ends of each element of the job's alignments (data/samples/alignments.py).
struct SampleJobAlignment
{
    const char* axis;
    std::vector<SampleJobElementEnd> ends;
};
inline const SampleJobAlignment kSampleJobAlignments[] = {
    {"A1",
     {{60.0, 385279.7337, 5712505.6465, 94.0000000},
      {105.0, 385324.5884, 5712509.2086, 96.8647890},
      {165.0, 385384.5490, 5712508.5639, 104.5042262},
      {210.0, 385429.3168, 5712504.0381, 107.3690152},
      {340.0, 385558.4468, 5712489.0239, 107.3690152}}},
    {"A2", {{110.0, 385555.0, 5712379.0, 200.0}, {150.0, 385536.6121, 5712345.3412, 263.6619772}}},
};

/// The list's element tables of both alignments show the true ends: stations to 0.5 mm, positions to the mm,
/// bearings to 1e-6 gon.
inline void SampleJobExpectAlignmentEnds(const QString& list)
{
    for (const SampleJobAlignment& alignment : kSampleJobAlignments) {
        const std::vector<SampleJobElementEnd> listed = SampleJobElementEnds(list, QString::fromLatin1(alignment.axis));
        ASSERT_EQ(listed.size(), alignment.ends.size()) << alignment.axis << "\n" << list.toStdString();
        for (std::size_t i = 0; i < listed.size(); ++i) {
            SCOPED_TRACE(testing::Message() << alignment.axis << " element " << i + 1);
            EXPECT_NEAR(listed[i].station, alignment.ends[i].station, 0.0005);
            EXPECT_NEAR(listed[i].east, alignment.ends[i].east, 0.001);
            EXPECT_NEAR(listed[i].north, alignment.ends[i].north, 0.001);
            EXPECT_NEAR(listed[i].bearing, alignment.ends[i].bearing, 1e-6);
        }
    }
}
} // namespace kxsamplejobtruth
