// The list report of the reference-system table against a recording report object: the order of the templates and
// their list flags, the fields of a system into WGS 84 and inverse (the inverse of a pure shift is the negated
// shift; WGS 84 itself inverts to zeros and factor 1), the standard number, and the stop at a missing template.

#include "refsys/KxRefSysReport.h"

#include "app/KxReports.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{
/// Records templates, fields and outputs; a template named `missing` does not load.
class RefSysReportRecorder : public KxReports
{
public:
    // The load is recorded before the answer is chosen, so a failed attempt appears among the
    // events too.
    int LoadTemplate(const QString& name, int openFiles) override
    {
        events.append(QStringLiteral("load %1 %2").arg(name).arg(openFiles));
        return name == missing ? 0 : 1;
    }
    // Fields are appended in the order they arrive, on which EntryOf relies to cut out one
    // system's entry.
    void SetListValue(const QString& name, const QString& text) override { fields.append(name + u'=' + text); }
    void SetListValue(const QString& name, double value) override
    {
        // Six fixed decimals make the expected texts exact, as in "XSHIFT=100.000000". A negative
        // zero keeps its sign and becomes "-0.000000".
        fields.append(name + u'=' + QString::number(value, 'f', 6));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        // Whole numbers get no decimals, as in "REFNO=8". The bare "REFNO=" expected for the
        // temporary system can only come through the text overload.
        fields.append(name + u'=' + QString::number(value));
    }
    int OutputList(int output) override
    {
        events.append(QStringLiteral("output %1").arg(output));
        return 1;
    }
    /// The fields of the entry whose $NAME is `name` (up to the next $NAME).
    QStringList EntryOf(const QString& name) const
    {
        // Compares the whole string, so a name that merely begins with the wanted one does not
        // match.
        const qsizetype at = fields.indexOf(QStringLiteral("$NAME=") + name);
        if (at < 0) return {};
        QStringList entry;
        // The test i == at keeps the entry's own $NAME from ending the loop at once. The last
        // entry ends with the list.
        for (qsizetype i = at; i < fields.size() && (i == at || !fields[i].startsWith(QStringLiteral("$NAME="))); ++i)
            entry.append(fields[i]);
        return entry;
    }
    // Empty unless a test sets it, so each named template loads.
    QString missing;
    QStringList events;
    QStringList fields;
};

class KxRefSysReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.Load();
        // The three shifts differ in size and not all in sign, so exchanged axes or a lost sign
        // show in the fields. Without rotations and scale the inverse is exact.
        const double shifts[3] = {100.0, -50.0, 25.0};
        const double none[3] = {0.0, 0.0, 0.0};
        ASSERT_NE(table.AddSystem(QStringLiteral("Verschoben"), QStringLiteral("1"), shifts, none, 0.0, nullptr, false),
                  nullptr);
    }
    // Stands before the table, which holds its address: members are built in this order and
    // destroyed in reverse, so the feedback outlives the table.
    KxRecordingFeedback feedback;
    KxRefSystems table{&feedback};
    RefSysReportRecorder reports;
};
} // namespace

TEST_F(KxRefSysReportTest, TheHeadTheEllipsoidsAndOneEntryPerSystemFollowInThatOrder)
{
    ASSERT_EQ(KxRefSysReport::Write(table, false, &reports, feedback), 1);
    // The number after a template name is the openFiles argument: 1 for the first two templates, 0
    // for the list of systems. Each load is followed by its output before the next template is
    // loaded.
    EXPECT_EQ(reports.events, (QStringList{QStringLiteral("load RefSys.List1 1"), QStringLiteral("output 1"),
                                           QStringLiteral("load RefSys.List3 1"), QStringLiteral("output 1"),
                                           QStringLiteral("load RefSys.List4 0"), QStringLiteral("output 1")}));
    // The count also shows that the ellipsoid list sends no $NAME field, since any would be added
    // to the 44.
    EXPECT_EQ(reports.fields.filter(QStringLiteral("$NAME=")).size(), 44) << "43 standard systems and the temporary one";
    const QStringList wgs = reports.EntryOf(QStringLiteral("World Geodetic System 1984"));
    EXPECT_TRUE(wgs.contains(QStringLiteral("REFNO=8")));
    const QStringList moved = reports.EntryOf(QStringLiteral("Verschoben"));
    for (const char* field : {"XSHIFT=100.000000", "YSHIFT=-50.000000", "ZSHIFT=25.000000", "PPM=0.000000",
                              "FACTOR=1.000000", "REFNO="})
        EXPECT_TRUE(moved.contains(QString::fromUtf8(field))) << field;
}

TEST_F(KxRefSysReportTest, TheInverseDirectionNegatesAShiftAndLeavesWgs84AtZero)
{
    ASSERT_EQ(KxRefSysReport::Write(table, true, &reports, feedback), 1);
    // The inverse direction has its own head template. value(0) gives an empty string when nothing
    // was recorded, so the check fails without an index out of range.
    EXPECT_EQ(reports.events.value(0), QStringLiteral("load RefSys.List2 1"));
    const QStringList moved = reports.EntryOf(QStringLiteral("Verschoben"));
    for (const char* field : {"XSHIFT=-100.000000", "YSHIFT=50.000000", "ZSHIFT=-25.000000"})
        EXPECT_TRUE(moved.contains(QString::fromUtf8(field))) << field;
    const QStringList wgs = reports.EntryOf(QStringLiteral("World Geodetic System 1984"));
    // Negating a zero may leave a minus sign, so "=-0.000000" is accepted beside "=0.000000".
    for (const char* field : {"XSHIFT=0.000000", "XANGLE=0.000000", "ZANGLE=0.000000", "FACTOR=1.000000"})
        EXPECT_TRUE(wgs.contains(QString::fromUtf8(field)) ||
                    wgs.contains(QString::fromUtf8(field).replace(u'=', QStringLiteral("=-"))))
            << field;
}

TEST_F(KxRefSysReportTest, AMissingTemplateStopsTheReport)
{
    KxReports* none = nullptr;
    // Without a report object there is nothing to write to, and the result is 0 as for a missing
    // template.
    EXPECT_EQ(KxRefSysReport::Write(table, false, none, feedback), 0);
    // The last template is missing, so head and ellipsoids are already written when the report
    // stops; the fields of the systems must not have been sent by then.
    reports.missing = QStringLiteral("RefSys.List4");
    EXPECT_EQ(KxRefSysReport::Write(table, false, &reports, feedback), 0);
    EXPECT_TRUE(reports.fields.filter(QStringLiteral("$NAME=")).isEmpty());
    EXPECT_EQ(reports.events.count(QStringLiteral("output 1")), 2) << "nothing is written after the missing one";
}
