// KxNivReportSheet: the list of the levelling report sheet over tests/data/niv/sheet/lines.z (two lines, N2 before N1
// in the file): the lines in file or name order, only the ticked ones, the title fields, and the distance totals
// against numpy (sheet_oracle.py, its output sheet_oracle.out), 0 when nothing is ticked; a missing title template
// writes nothing, a failing line ends the listing and the totals are still written.

#include "niv/KxNivReportSheet.h"

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace kxnivreportsheettest
{
/// Records the templates loaded, with the values set after each.
class SheetReports : public KxReports
{
public:
    struct List
    {
        QString name;
        QMap<QString, QString> values;
    };

    // A name in `missing` gives 0 and adds no entry, which is how a test plays a template that
    // cannot be loaded. Values set after such a failure would land in the template loaded before
    // it, since the setters write to the last entry.
    int LoadTemplate(const QString& name, int) override
    {
        if (missing.contains(name)) return 0;
        lists.append({name, {}});
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override
    {
        // Before the first load there is no entry to write to, so the value is dropped instead of
        // calling last() on an empty list, which Qt does not allow.
        if (!lists.isEmpty()) lists.last().values[name] = text;
    }
    void SetListValue(const QString& name, double value) override
    {
        // Two fixed decimals make a total comparable as text: 109 is recorded as "109.00".
        SetListValue(name, QString::number(value, 'f', 2));
    }
    void SetListValue(const QString& name, std::int64_t value) override { SetListValue(name, QString::number(value)); }
    int OutputList(int) override { return 1; }

    /// The names of the templates loaded, in order.
    QStringList Names() const
    {
        QStringList names;
        for (const List& l : lists)
            names << l.name;
        return names;
    }
    /// The line names of the fieldbook headers ("Niv.ListLine1"), in order.
    QStringList ListedLines() const
    {
        QStringList names;
        for (const List& l : lists)
            if (l.name == QStringLiteral("Niv.ListLine1")) names << l.values.value(QStringLiteral("$NAME"));
        return names;
    }
    // Looks for the first template of that name and gives an empty map when none was loaded, so a
    // value that was not set and a template that was not loaded both read as an empty string.
    QMap<QString, QString> Values(const char* name) const
    {
        for (const List& l : lists)
            if (l.name == QLatin1String(name)) return l.values;
        return {};
    }

    QSet<QString> missing;
    QList<List> lists;
};

class KxNivReportSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.Preload(Fixture(), 0, nullptr, nullptr, nullptr));
        ASSERT_EQ(data.GetLineCount(), 2);
        // The data is built with the shared reports; from here on it holds the recorder, the same
        // object the tests pass to Write.
        data.SetReports(&reports);
    }
    static QString Fixture() { return kxtest::DataPath(QStringLiteral("niv/sheet/lines.z")); }
    // `ticked` follows the file's order, N2 first and N1 second, whatever `order` is; 0 lists in
    // file order, 1 by name.
    static KxNivReportSheet::Options Options(std::vector<bool> ticked, int order)
    {
        KxNivReportSheet::Options options;
        options.ticked = std::move(ticked);
        options.order = order;
        return options;
    }

    KxRecordingFeedback feedback;
    KxNivData data{nullptr, feedback, KxCoreServices::Get().GetReports(1)};
    SheetReports reports;
    KxNivTitle title;
};

/// sheet_oracle.out: the totals of the lines ticked.
TEST_F(KxNivReportSheetTest, TickedLinesInTheirOrderWithTheirTotals)
{
    struct Case
    {
        std::vector<bool> ticked; ///< N2, N1 (file order)
        int order;
        QStringList listed;
        const char* total;
        const char* back;
        const char* fore;
    };
    // N1 alone has 25.00 back and 26.00 fore, 51.00 together; N2 therefore brings 30.00 and 28.00,
    // and both lines give 55.00 + 54.00 = 109.00. The sums are the same in both orders.
    const Case cases[] = {
        {{true, true}, 0, {QStringLiteral("N2"), QStringLiteral("N1")}, "109.00", "55.00", "54.00"},
        {{true, true}, 1, {QStringLiteral("N1"), QStringLiteral("N2")}, "109.00", "55.00", "54.00"},
        {{false, true}, 0, {QStringLiteral("N1")}, "51.00", "25.00", "26.00"},
        {{false, false}, 1, {}, "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        // The recorder lives through the whole loop; without the clearing the names of the earlier
        // cases would be listed again.
        reports.lists.clear();
        KxNivReportSheet::Totals totals;
        ASSERT_EQ(KxNivReportSheet::Write(data, reports, title, Options(c.ticked, c.order), &totals), 1);
        EXPECT_EQ(reports.ListedLines(), c.listed) << c.order;
        EXPECT_EQ(reports.Names().first(), QStringLiteral("Niv.ListTitle"));
        EXPECT_EQ(reports.Names().last(), QStringLiteral("Niv.ListEnd"));
        const QMap<QString, QString> end = reports.Values("Niv.ListEnd");
        EXPECT_EQ(end.value(QStringLiteral("DTOTAL")), QString::fromLatin1(c.total));
        EXPECT_EQ(end.value(QStringLiteral("DTOTALB")), QString::fromLatin1(c.back));
        EXPECT_EQ(end.value(QStringLiteral("DTOTALF")), QString::fromLatin1(c.fore));
        EXPECT_EQ(totals.lines, c.listed.size());
        // Write leaves the ticks as marks on the lines, by file position. Marks are cleared as
        // well as set: the third case must unmark N2, which the two cases before it marked.
        EXPECT_EQ(data.GetLine(0)->IsMarked(), c.ticked[0]);
        EXPECT_EQ(data.GetLine(1)->IsMarked(), c.ticked[1]);
    }
}

TEST_F(KxNivReportSheetTest, TheTitleNamesTheFileAndEveryRow)
{
    // The row's two indices become the digits of its fields: (1, 1) fills $LABEL11 and $ENTRY11,
    // (3, 6) fills $LABEL36 and $ENTRY36.
    title.GetRow(1, 1) = KxNivTitleRow{QStringLiteral("Objekt"), QString(), QStringLiteral("Baugebiet Nord")};
    title.GetRow(3, 6) = KxNivTitleRow{QStringLiteral("Wetter"), QString(), QStringLiteral("sonnig")};
    ASSERT_EQ(KxNivReportSheet::Write(data, reports, title, Options({true, true}, 0)), 1);
    const QMap<QString, QString> values = reports.Values("Niv.ListTitle");
    EXPECT_EQ(values.value(QStringLiteral("$FILE")), QStringLiteral("lines.z"));
    EXPECT_TRUE(values.value(QStringLiteral("$PATH")).endsWith(QStringLiteral("niv/sheet/lines.z")));
    EXPECT_EQ(values.value(QStringLiteral("$LABEL11")), QStringLiteral("Objekt"));
    EXPECT_EQ(values.value(QStringLiteral("$ENTRY11")), QStringLiteral("Baugebiet Nord"));
    EXPECT_EQ(values.value(QStringLiteral("$LABEL36")), QStringLiteral("Wetter"));
    EXPECT_EQ(values.value(QStringLiteral("$ENTRY36")), QStringLiteral("sonnig"));
    // Rows left empty are set as well, so the count stays at 38 although two rows have text.
    EXPECT_EQ(values.size(), 2 + 36) << "the path, the file and eighteen rows of two fields";
}

TEST_F(KxNivReportSheetTest, WithoutTheTitleTemplateNothingIsWritten)
{
    reports.missing << QStringLiteral("Niv.ListTitle");
    EXPECT_EQ(KxNivReportSheet::Write(data, reports, title, Options({true, true}, 0)), 0);
    EXPECT_TRUE(reports.lists.isEmpty());
}

TEST_F(KxNivReportSheetTest, AFailingLineEndsTheListingAndTheTotalsAreStillWritten)
{
    // The title and the end still load, so Write gives 1; both lines are ticked, yet neither is
    // counted or added to the distances.
    reports.missing << QStringLiteral("Niv.ListLine1");
    KxNivReportSheet::Totals totals;
    ASSERT_EQ(KxNivReportSheet::Write(data, reports, title, Options({true, true}, 0), &totals), 1);
    EXPECT_EQ(totals.lines, 0);
    EXPECT_EQ(reports.Values("Niv.ListEnd").value(QStringLiteral("DTOTAL")), QStringLiteral("0.00"));
}
} // namespace kxnivreportsheettest
