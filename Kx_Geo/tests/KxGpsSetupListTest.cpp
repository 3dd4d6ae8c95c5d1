// The set-up list of the GNSS baselines taken into the network: written through the program's standard templates
// from the records of two stations in an ETRS89/UTM 32 project, against golden text computed in numpy
// (tests/data/gps/setup_list.py from the cs2cs coordinates of g2_wgsnet_points.txt); and what is written when
// the template or the rows are missing.

#include "gps/KxGpsSetupList.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "api/KxDatum.h"
#include "gps/KxGpsData.h"

#include <gtest/gtest.h>

namespace kxgpssetuplisttest
{
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kRuleText = QStringLiteral("1.000 mm konstant");
const QString kAddText =
    QStringLiteral("The std.dev. is calculated as the sqrt of the sum of squares of the components");

/// ETRS89/UTM 32 east, north, height and geocentric X, Y, Z (cs2cs -f %.5f EPSG:25832 EPSG:4936).
struct SetupPoint
{
    const char* name;
    std::int64_t net;
    double e, n, h, x, y, z;
};
const SetupPoint kSetupPoints[] = {
    {"A", 2, 500000.000, 5700000.000, 100.000, 3933923.17110, 623072.21973, 4965057.76637},
    {"B", 0, 502345.678, 5701234.567, 120.500, 3932614.31223, 625240.82906, 4965843.04979},
    {"C", 1, 504100.250, 5698800.125, 95.250, 3934204.90765, 627269.92508, 4964304.88386},
};

/// The baseline from point i to point j: the geocentric difference plus an offset (m).
KxGpsTarget SetupTarget(int i, int j, const std::array<double, 3>& offset)
{
    const SetupPoint& a = kSetupPoints[i];
    const SetupPoint& b = kSetupPoints[j];
    KxGpsTarget t;
    t.name = QString::fromLatin1(b.name);
    t.flags = kxGpsVector | kxGpsSigmas;
    t.d[0] = b.x - a.x + offset[0];
    t.d[1] = b.y - a.y + offset[1];
    t.d[2] = b.z - a.z + offset[2];
    t.s[0] = t.s[1] = t.s[2] = 0.004;
    return t;
}

/// Stations A (baselines to C and B) and C (to B) over the points A, B, C; B and C numbered before A.
struct SetupProject
{
    SetupProject() : data(&points)
    {
        datum.SetDefinition(kUtm32, QString());
        for (const SetupPoint& p : kSetupPoints)
            points.m_points.append({QString::fromLatin1(p.name), p.net, 32e6 + p.e, p.n, p.h});
        points.datum = &datum;
        KxGpsStation a(&points, {QStringLiteral("A"), {}, 0, 0, 0, 0});
        a.InsertTarget(0, SetupTarget(0, 2, {0.012, 0.016, -0.015}));
        a.InsertTarget(1, SetupTarget(0, 1, {0.006, -0.008, 0.007}));
        KxGpsStation c(&points, {QStringLiteral("C"), {}, 0, 0, 0, 0});
        c.InsertTarget(0, SetupTarget(2, 1, {0.03, -0.04, 0.2}));
        data.AddStation(a);
        data.AddStation(c);
    }
    KxDatum datum;
    KxObsTestPoints points{{}};
    KxGpsData data;
};

class KxGpsSetupListTest : public KxObsListFiles
{
protected:
    static std::string SetupGolden()
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("gps/setup_list.txt")))).toStdString();
    }
};

TEST_F(KxGpsSetupListTest, ListEqualsTheNumpyGoldenAndReportsTheFarOffBaseline)
{
    SetupProject project;
    std::vector<KxNetObs> table;
    QList<KxGpsSetupRow> rows;
    KxRecordingFeedback feedback;
    const double rule[6] = {1, 0, 0, 0, 0, 0}; // 1 mm constant: each component 0.001 m
    ASSERT_EQ(project.data.LoadNetObs(table, rule, 1, &rows, feedback), 9);
    ASSERT_EQ(rows.size(), 3);
    ASSERT_TRUE(KxGpsSetupList::Write(Reports(), rows, kRuleText, kAddText));
    EXPECT_EQ(ListText().toStdString(), SetupGolden());
    // 0.206 m is more than 100 times the 0.00173 m of the baseline C -> B; the others are not reported.
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("von Punkt C nach B weicht um 0.206 m")));
}

/// Records what the list writer is asked to do.
class SetupRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        lines.append(QStringLiteral("LOAD ") + name);
        return available ? 1 : 0;
    }
    void SetListValue(const QString& name, const QString& text) override { lines.append(name + u'=' + text); }
    void SetListValue(const QString& name, double value) override
    {
        lines.append(name + u'=' + QString::number(value));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        lines.append(name + u'=' + QString::number(value));
    }
    int OutputList(int) override
    {
        lines.append(QStringLiteral("OUTPUT"));
        return 1;
    }
    QStringList lines;
    bool available = true;
};

TEST(KxGpsSetupList, WritesNothingWithoutTemplateOrRows)
{
    KxGpsSetupRow row;
    row.name1 = QStringLiteral("A");
    row.name2 = QStringLiteral("B");
    struct Case
    {
        const char* what;
        bool available;
        QList<KxGpsSetupRow> rows;
        QStringList expected;
    };
    const Case cases[] = {
        {"no template", false, {row}, {QStringLiteral("LOAD Network.SetupB")}},
        {"no rows", true, {}, {}},
    };
    for (const Case& c : cases) {
        SetupRecorder reports;
        reports.available = c.available;
        EXPECT_FALSE(KxGpsSetupList::Write(reports, c.rows, kRuleText, kAddText)) << c.what;
        EXPECT_EQ(reports.lines, c.expected) << c.what;
    }
}

TEST(KxGpsSetupList, EveryRowSetsAllItsFieldsAfterTheRuleTexts)
{
    KxGpsSetupRow row;
    row.name1 = QStringLiteral("A");
    row.name2 = QStringLiteral("B");
    row.warn = QStringLiteral("?");
    SetupRecorder reports;
    ASSERT_TRUE(KxGpsSetupList::Write(reports, {row, row}, kRuleText, kAddText));
    ASSERT_GE(reports.lines.size(), 4);
    EXPECT_EQ(reports.lines[1], QStringLiteral("$SIGMA=") + kRuleText);
    EXPECT_EQ(reports.lines[2], QStringLiteral("$SIGADD=") + kAddText);
    EXPECT_EQ(reports.lines.back(), QStringLiteral("OUTPUT"));
    // 19 fields per row, each row starting with its names.
    EXPECT_EQ(reports.lines.size(), 1 + 2 + 2 * 19 + 1);
    EXPECT_EQ(reports.lines[3], QStringLiteral("$NAME1=A"));
    EXPECT_EQ(reports.lines[3 + 19], QStringLiteral("$NAME1=A"));
    EXPECT_EQ(reports.lines[3 + 18], QStringLiteral("$WARN=?"));
}
} // namespace kxgpssetuplisttest
