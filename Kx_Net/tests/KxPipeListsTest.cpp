// The pipe comparison's lists over its standard site against numpy (data/pipecomp/pipe-lists.py): for masks 3, 4
// and 7, one list per point and one per epoch, every field of every row - the coordinates, the changes since the
// first and the previous observation as lengths or velocities, their horizontal and spatial distances, the empty
// fields of a point's first epoch - and no row or list more than the reference has.

#include "KxPipeCompFixture.h"
#include "KxTestEnv.h"
#include "deformation/KxCompareLists.h"
#include "pipecomp/KxPipeComparison.h"
#include "tests/KxRecordingReports.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kxpipeliststest
{
using kxpipecompfixture::Survey;

/// "pt MASK DIM UNIT TEMPLATE POINT ROW FIELD" or "ep MASK DIM UNIT TEMPLATE EPOCH POINT FIELD" -> value ("-" empty).
using ListValues = std::map<QString, QString>;

ListValues ReadReference()
{
    ListValues values;
    QFile file(kxtest::DataPath(QStringLiteral("pipecomp/pipe-lists.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(u' ');
        if (words.size() == 9) values[words.mid(0, 8).join(u' ')] = words[8];
    }
    return values;
}

/// The values of the recorded lists in the reference's keys, for the lists of the configuration.
ListValues Recorded(const QStringList& log, const QString& configuration)
{
    ListValues values;
    QString list, point;
    int row = -1;
    std::map<QString, int> listsOf;
    bool perEpoch = false;
    for (const QString& line : log) {
        if (line.startsWith(QStringLiteral("Load "))) {
            list = line.section(u' ', 1, 1);
            perEpoch = list.endsWith(u'P');
            row = -1;
            ++listsOf[list];
            continue;
        }
        if (line.startsWith(QStringLiteral("Output")) || list == QStringLiteral("Geo.CompareMulti1")) continue;
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (key == QStringLiteral("$NAME")) {
            point = value.trimmed();
            if (perEpoch) ++row;
            continue;
        }
        if (key == QStringLiteral("$BASE") && !perEpoch) ++row;
        if (key.startsWith(u'$')) continue;
        const QString where = perEpoch ? QStringLiteral("%1 %2").arg(listsOf[list] - 1).arg(point)
                                       : QStringLiteral("%1 %2").arg(point).arg(row);
        values[configuration + u' ' + (perEpoch ? QStringLiteral("ep ") : QStringLiteral("pt ")) + list + u' ' +
               where + u' ' + key] = value.isEmpty() ? QStringLiteral("-") : value;
    }
    return values;
}

/// The reference's values of one configuration, "pt"/"ep" moved behind the configuration as Recorded keys them.
ListValues ReferenceOf(const ListValues& reference, const QString& kind, const QString& configuration)
{
    ListValues values;
    const QString prefix = kind + u' ' + configuration + u' ';
    for (const auto& [key, value] : reference)
        if (key.startsWith(prefix)) values[configuration + u' ' + kind + u' ' + key.mid(prefix.size())] = value;
    return values;
}

void ExpectSameValues(const ListValues& expected, const ListValues& actual)
{
    ASSERT_FALSE(expected.empty());
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        if (found == actual.end()) {
            ADD_FAILURE() << "missing " << key.toStdString();
            continue;
        }
        if (value == QStringLiteral("-")) {
            EXPECT_EQ(found->second, value) << key.toStdString();
            continue;
        }
        // The lists round to 6 decimals (coordinates 7); numpy's text may round the last place the other way.
        EXPECT_NEAR(found->second.toDouble(), value.toDouble(), 1.01e-6) << key.toStdString();
    }
    for (const auto& [key, value] : actual)
        EXPECT_TRUE(expected.count(key)) << "more than the reference: " << key.toStdString() << '=' << value.toStdString();
}
} // namespace kxpipeliststest

using namespace kxpipeliststest;

TEST(KxPipeLists, PerPointAndPerEpochListsEqualTheNumpyReference)
{
    const ListValues reference = ReadReference();
    struct Case
    {
        int mask, dimension, unit;
        const char* unitText;
        const char* headUnit;
    } const cases[] = {
        {3, 1, 0, "mm/y", "Millimeters / Years"},
        {4, 0, 1, "cm", "Centimeters"},
        {7, 1, 0, "mm/y", "Millimeters / Years"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        auto epochs = Survey();
        // Q1 is first observed in the second epoch, at the place of a 41st point.
        for (int e = 1; e < 3; ++e) {
            const std::array<double, 3> at = kxpipecompfixture::SurveyPoint(41, e);
            epochs[static_cast<std::size_t>(e)]->Add(QStringLiteral("Q1"), at[0], at[1], at[2]);
        }
        KxRecordingFeedback feedback;
        KxPipeComparison comparison({&epochs[1]->base, &epochs[0]->base, &epochs[2]->base}, feedback);
        ASSERT_EQ(comparison.TakeEpochs({{true, QStringLiteral("01.07.2020"), QStringLiteral("12:00")},
                                         {true, QStringLiteral("01.01.2020"), QString()},
                                         {true, QStringLiteral("01.01.2021"), QString()}}),
                  1);
        comparison.SetIncludeAll(true);
        ASSERT_EQ(comparison.BuildPointTable(c.mask), 1);
        // The reference lists the rows of P1..P12 and Q1.
        std::vector<std::int64_t> rows;
        for (std::int64_t r = 0; r < comparison.Points().GetRowCount(); ++r)
            if (comparison.Points().GetRowName(r).trimmed().mid(1).toInt() <= 12) rows.push_back(r);
        const QString configuration = QStringLiteral("%1 %2 %3").arg(c.mask).arg(c.dimension).arg(c.unit);
        for (int grouping = 0; grouping < 2; ++grouping) {
            KxRecordingReports reports;
            KxCompareLists lists(KxCompareLists::Variant::kPipeComparison, comparison.Points(), reports,
                                 {c.dimension, c.unit, 6}, rows);
            ASSERT_EQ(lists.WriteLists(c.mask, QStringLiteral("Rohre"), grouping, nullptr, 90, 10), 1);
            EXPECT_EQ(reports.log.mid(0, 4), (QStringList{QStringLiteral("Load Geo.CompareMulti1 1"),
                                                          QStringLiteral("$TITLE=Rohre"),
                                                          QStringLiteral("$UNIT=") + QString::fromLatin1(c.headUnit),
                                                          QStringLiteral("Output 1")}));
            EXPECT_TRUE(reports.log.contains(QStringLiteral("$UNIT=") + QString::fromLatin1(c.unitText)));
            ExpectSameValues(ReferenceOf(reference, grouping ? QStringLiteral("ep") : QStringLiteral("pt"), configuration),
                             Recorded(reports.log, configuration));
        }
    }
}
