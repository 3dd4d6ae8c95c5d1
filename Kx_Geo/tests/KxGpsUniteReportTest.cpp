// The list of a uniting of GNSS stations through the program's templates: the tolerance, each reference point with
// its mean position and "Vereinigt", its baselines with the merged means and their remarks, against numpy
// (tests/data/gps/unite/oracle.py); without merging the tolerance stays empty; missing templates.

#include "gps/KxGpsUniteReport.h"
#include "KxGpsUniteFixture.h"
#include "KxObsListFiles.h"

#include <gtest/gtest.h>

namespace kxgpsunitereporttest
{
class KxGpsUniteReportTest : public KxObsListFiles
{
};

class TemplateRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        lines.append(QStringLiteral("LOAD ") + name);
        return missing.contains(name) ? 0 : 1;
    }
    void SetListValue(const QString&, const QString&) override {}
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override
    {
        lines.append(QStringLiteral("OUTPUT"));
        return 1;
    }
    QStringList lines;
    QStringList missing;
};
} // namespace kxgpsunitereporttest
using kxgpsunitereporttest::KxGpsUniteReportTest;

TEST_F(KxGpsUniteReportTest, ListsTheUnitingWithAndWithoutMerging)
{
    struct Case
    {
        double tolerance;
        const char* golden;
        const char* merged; ///< the line of the merged baseline, numpy's mean and sigmas
    };
    const Case cases[] = {
        {0.02, "unite_merged.lst",
         "A                     100.0020      200.0008      299.9992  0.00179  0.00179  0.00179  0.00310"},
        {-1, "unite_only.lst", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        KxGpsData data;
        kxgpsunitefixture::AddUniteStations(data);
        data.SortStations();
        QList<KxGpsUniteRow> rows;
        QList<KxGpsUniteHead> heads;
        ASSERT_TRUE(data.Unite(c.tolerance, false, &rows, &heads));
        ASSERT_TRUE(KxGpsUniteReport::Write(Reports(), c.tolerance, heads, rows));
        const QString list = ListText();
        EXPECT_EQ(list.toStdString(),
                  QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("gps/unite/") + QLatin1String(c.golden))))
                      .toStdString());
        EXPECT_TRUE(list.contains(QStringLiteral("X  3933923.671  Y   623072.220  Z  4965057.766  Vereinigt")));
        if (c.merged)
            EXPECT_TRUE(list.contains(QLatin1String(c.merged)));
        else
            EXPECT_FALSE(list.contains(QStringLiteral("  Mittel\n")));
        ASSERT_TRUE(QFile::remove(folders.work + QStringLiteral("ORTELA.LST")));
    }
}

TEST(KxGpsUniteReport, MissingTemplatesAndNothingUnited)
{
    struct Case
    {
        const char* missing;
        bool withHeads;
        bool written;
        QStringList lines;
    };
    const QStringList two{QStringLiteral("LOAD Gps.Unite1"), QStringLiteral("OUTPUT"),
                          QStringLiteral("LOAD Gps.Unite2")};
    const Case cases[] = {
        {"", true, true, two + QStringList{QStringLiteral("OUTPUT")}},
        {"Gps.Unite1", true, false, {QStringLiteral("LOAD Gps.Unite1")}},
        {"Gps.Unite2", true, true, two},
        {"", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        kxgpsunitereporttest::TemplateRecorder reports;
        reports.missing = QStringList{QLatin1String(c.missing)};
        QList<KxGpsUniteHead> heads;
        if (c.withHeads) heads.append({QStringLiteral("P"), std::nullopt, false});
        const QList<KxGpsUniteRow> rows{{QStringLiteral("P"), kxgpsunitefixture::Baseline("A", 1, 2, 3, 0), QString()}};
        EXPECT_EQ(KxGpsUniteReport::Write(reports, 0.02, heads, rows), c.written);
        EXPECT_EQ(reports.lines, c.lines);
    }
}
