// The reduction of staff readings: a table of cases on three calibrated staves against the numpy reference
// (data/staves/make-reduction-cases.py: numpy.interp over the calibrated marks), the standard staff, the temperature
// limits and marks that coincide.

#include "staves/KxStaves.h"

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "platform/KxTrace.h"

#include <QFile>
#include <QTextStream>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
/// Records the error-file messages as "<type> <module>: <text>".
class ErrorRecorder : public KxReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        log << QStringLiteral("%1 %2: %3").arg(type).arg(sender, text);
        return 1;
    }
    QStringList log;
};

class TraceRecorder : public kxw::TraceSink
{
public:
    bool IsTraceOn() const override { return true; }
    void WriteTrace(const QString& text) override { lines << text; }
    QStringList lines;
};

std::array<double, 9> Fields(const STAFFREDUCTION& r)
{
    return {r.OBSL, r.OBSR, r.CORL, r.CORR, r.LENL, r.LENR, r.LENO, r.TEMP, r.LEN};
}

struct ReductionCase
{
    QString name;
    NIVREADING reading;
    int result = 0;
    std::array<double, 9> expected{};
};

std::vector<ReductionCase> ReadReductionCases()
{
    std::vector<ReductionCase> cases;
    QFile file(kxtest::DataPath(QStringLiteral("staves/reduce/reduction-cases.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        ReductionCase c;
        c.name = f[0];
        c.reading = NIVREADING{f[1].toInt(), f[4].toInt(), f[2].toDouble(), f[3].toDouble(), f[5].toDouble()};
        c.result = f[7].toInt();
        for (int i = 0; i < 9; ++i)
            c.expected[std::size_t(i)] = f[8 + i].toDouble();
        cases.push_back(c);
    }
    return cases;
}

const char* const kFieldNames[] = {"OBSL", "OBSR", "CORL", "CORR", "LENL", "LENR", "LENO", "TEMP", "LEN"};

/// A one-scale staff of factor 1 with marks 0 and 3 (corrections 0 and 3.0) and the coefficient.
void MakeLinearStaff(KxStaff& staff, double coefficient)
{
    KxRecordingFeedback silent;
    staff.SetNumber(4);
    staff.SetTempCoeff(coefficient);
    staff.SetDivision(1, {{0.0, 0.0}, {3.0, 3.0}}, silent);
}
} // namespace

class KxStaffReduction : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        for (const char* name : {"STAVES.DAT", "NL0001.DAT", "NL0002.DAT", "NL0003.DAT"})
            ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("staves/reduce/") + QString::fromLatin1(name)),
                                    folders.dat + QString::fromLatin1(name)));
    }
};

TEST_F(KxStaffReduction, CasesMatchTheNumpyReference)
{
    KxStaves table(feedback, 1);
    ErrorRecorder errors;
    table.SetReports(&errors);
    ASSERT_TRUE(table.HasStaff(3));
    const std::vector<ReductionCase> cases = ReadReductionCases();
    ASSERT_EQ(cases.size(), 14u);
    for (const ReductionCase& c : cases) {
        STAFFREDUCTION result;
        EXPECT_EQ(table.ReduceReading(c.reading, result), c.result) << c.name.toStdString();
        const std::array<double, 9> got = Fields(result);
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-9) << c.name.toStdString() << ' ' << kFieldNames[i];
    }
    EXPECT_TRUE(errors.log.isEmpty()) << errors.log.join(u'\n').toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxStaffReduction, StandardStaffPassesReadingsThrough)
{
    KxStaves table(feedback, 1);
    TraceRecorder trace;
    kxw::ScopedTraceSink sink(&trace);
    STAFFREDUCTION two;
    // An undefined number reduces with the standard staff.
    EXPECT_EQ(table.ReduceReading(NIVREADING{77, 1, 1.23456, 1.23470, 35.0}, two), 2);
    EXPECT_EQ(two.LENL, 1.23456);
    EXPECT_EQ(two.LENR, 1.23470);
    EXPECT_NEAR(two.LENO, 1.23463, 1e-15);
    EXPECT_EQ(two.LEN, two.LENO);
    EXPECT_EQ(two.TEMP, 0.0);
    EXPECT_EQ(two.CORL, 0.0);
    STAFFREDUCTION one;
    EXPECT_EQ(table.ReduceReading(NIVREADING{0, 0, -1.5, 0, -999}, one), 1);
    EXPECT_EQ(one.LEN, -1.5);
    ASSERT_EQ(trace.lines.size(), 4);
    EXPECT_EQ(trace.lines[0], QStringLiteral("Staff.ReduceReading: STAFF_OBSL=1.2345600, STAFF_OBSR=1.2347000, "
                                             "STAFF_CORL=0.0000000, STAFF_CORR=0.0000000"));
    EXPECT_EQ(trace.lines[1], QStringLiteral("Staff.ReduceReading: STAFF_LENL=1.2345600, STAFF_LENR=1.2347000, "
                                             "STAFF_LENO=1.2346300, STAFF_TEMP=0.0000000, STAFF_LEN=1.2346300"));
}

TEST(KxStaffReduce, TemperatureLimits)
{
    KxStaff staff;
    MakeLinearStaff(staff, 0.01);
    const struct
    {
        double temperature;
        double correction;
        const char* error;
    } cases[] = {
        {30.0, 0.01 * 0.001 * 10 * 1.500015, nullptr},
        {-999.0, 0, nullptr},
        {-998.4, 0, "-998.4"},
        {61.0, 0, "61.0"},
        {-50.5, 0, "-50.5"},
        {60.0, 0.01 * 0.001 * 40 * 1.500015, nullptr},
        {-50.0, 0.01 * 0.001 * -70 * 1.500015, nullptr},
    };
    for (const auto& c : cases) {
        ErrorRecorder errors;
        STAFFREDUCTION result;
        EXPECT_EQ(staff.Reduce(NIVREADING{4, 0, 1.5, 0, c.temperature}, result, errors), 1);
        EXPECT_NEAR(result.TEMP, c.correction, 1e-15) << c.temperature;
        EXPECT_NEAR(result.LEN, 1.500015 + c.correction, 1e-12) << c.temperature;
        if (!c.error) {
            EXPECT_TRUE(errors.log.isEmpty()) << c.temperature;
            continue;
        }
        ASSERT_EQ(errors.log.size(), 1) << c.temperature;
        EXPECT_EQ(errors.log[0], QStringLiteral("2 Staff: Die Temperaturangabe %1 °C ist unplausibel und wird daher "
                                                "nicht zur thermischen Korrektur verwendet.")
                                     .arg(QString::fromLatin1(c.error)));
    }
}

TEST(KxStaffReduce, CoincidingMarksInterpolateWithoutDividingByZero)
{
    const struct
    {
        KxStaffDivision division;
        double reading;
        double correction;
    } cases[] = {
        // A single mark: its correction everywhere, also on the mark itself.
        {{{2.0, 5.0}}, 2.0, 5.0},
        {{{2.0, 5.0}}, 1.0, 5.0},
        // Two equal marks: the interval after them holds a reading on them.
        {{{0.0, 0.0}, {1.0, 2.0}, {1.0, 4.0}, {3.0, 6.0}}, 2.0, 5.0},
        {{{1.0, 2.0}, {1.0, 4.0}}, 1.0, 2.0},
        {{}, 1.0, 0.0},
    };
    for (const auto& c : cases) {
        const double got = KxStaff::Interpolate(c.reading, c.division);
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_DOUBLE_EQ(got, c.correction) << c.reading;
    }
}

TEST(KxStaffReduce, ZeroFactorKeepsEveryFieldFinite)
{
    KxStaff staff;
    MakeLinearStaff(staff, 0.0);
    staff.SetFactor(0.0);
    ErrorRecorder errors;
    STAFFREDUCTION result;
    EXPECT_EQ(staff.Reduce(NIVREADING{4, 1, 1.5, 1.5, -999}, result, errors), 2);
    for (double field : Fields(result))
        EXPECT_TRUE(std::isfinite(field));
    EXPECT_NEAR(result.LEN, 1.5e-5, 1e-15); // only the calibration correction is left
}
