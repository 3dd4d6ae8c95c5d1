// The stored-transformation record (PARAM.DAT). The fixture
// param-helmert.dat is written field by field from the record layout: a Helmert record and a scaling
// record with three residual points.

#include "KxTestEnv.h"
#include "app/ui/KxCoreApp.h"
#include "files/KxFile.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using T = KxTransformation;

QString FixtureTransformationFile()
{
    return kxtest::DataPath(QStringLiteral("param-helmert.dat"));
}

// The file is opened without the Text flag, so the carriage returns before the line feeds reach
// the byte comparison unchanged.
QByteArray ReadAllTransformationFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// No type is set here, yet the stored record reads back as type 2: it follows from the parameters.
// A test that needs another type calls SetType afterwards.
void SetHelmertTransformationFile(KxTransformation& t)
{
    const double p[12] = {1234.5, -250.125, 0, 0.99, 0.01, -0.01, 0.99, 1, 0, 0, 0, 0};
    t.SetParams(p, 12);
    t.SetName(QStringLiteral("Helmert Test"));
}

// The transformation is a shift by (100, 200) with three residual points. SetCollocation has to
// come before GetCollocation, which gives null for a transformation without residuals. The ASSERT
// needs a void function.
void SetResiduals(KxTransformation& t)
{
    const double p[12] = {100, 200, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0};
    t.SetParams(p, 12);
    t.SetName(QStringLiteral("Residuen"));
    ASSERT_EQ(t.SetCollocation(3, 2, 1), 1);
    KxCollocation* c = t.GetCollocation();
    // A row holds x, y and the two values of a point. SetCtrlValue takes the value first, then the
    // point, then which of its values is meant, so -0.003 goes to point 0, value 1.
    const double points[3][4] = {
        {5000000, 500000, 0.012, -0.003}, {5000100, 500000, -0.004, 0}, {5000000, 500100.5, 0, 0.015}};
    for (int i = 0; i < 3; ++i) {
        c->SetCtrlPoint(KxPoint(points[i][0], points[i][1]), i);
        c->SetCtrlValue(points[i][2], i, 0);
        c->SetCtrlValue(points[i][3], i, 1);
    }
}

// A test gets an application with a main window, as a refused Save can open a message box, and a
// folder of its own. Most tests write a file and read the same path back, so it must be closed
// before it is opened again.
class KxTransformationFileTest : public ::testing::Test
{
protected:
    KxTransformationFileTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    QString OutPath() const { return dir.path() + "/PARAM.DAT"; }
    KxCoreApp app;
    kxw::Wnd mainWindow;
    QTemporaryDir dir;
};
} // namespace

TEST_F(KxTransformationFileTest, RecordsAreWrittenByteExactly)
{
    KxTransformation helmert, residuals;
    SetHelmertTransformationFile(helmert);
    SetResiduals(residuals);
    KxFile file;
    ASSERT_EQ(file.Open(OutPath(), 4, 13, 26), 1);
    EXPECT_EQ(helmert.Save(file, KxFeedback::Default()), 1);
    // The second record goes into the same open file directly behind the first, so the comparison
    // covers the join between them too.
    EXPECT_EQ(residuals.Save(file, KxFeedback::Default()), 1);
    ASSERT_EQ(file.Close(0), 1);
    EXPECT_EQ(ReadAllTransformationFile(OutPath()), ReadAllTransformationFile(FixtureTransformationFile()));
}

TEST_F(KxTransformationFileTest, RecordsAreReadBackWithTheirLineNumbers)
{
    KxFile file;
    ASSERT_EQ(file.Open(FixtureTransformationFile(), 0, 13, 26), 1);
    std::int64_t line = 1;
    KxTransformation first;
    ASSERT_EQ(first.Load(file, &line), 1);
    EXPECT_EQ(line, 5);
    EXPECT_EQ(first.GetName(), QStringLiteral("Helmert Test"));
    EXPECT_EQ(first.GetType(), 2u);
    EXPECT_EQ(first.GetCollocation(), nullptr);
    KxTransformation expected;
    SetHelmertTransformationFile(expected);
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(first.GetParam(i), expected.GetParam(i)) << i;

    // Four parameter lines, the header and three points: the next record starts at line 5 + 8 = 13.
    KxTransformation second;
    ASSERT_EQ(second.Load(file, &line), 1);
    EXPECT_EQ(line, 13);
    EXPECT_EQ(second.GetType(), 9u) << "the type as read";
    const KxCollocation* c = second.GetCollocation();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetMethod(), 1);
    ASSERT_EQ(c->GetCtrlCount(), 3);
    EXPECT_DOUBLE_EQ(c->GetCtrlPoint(2).y, 500100.5);
    EXPECT_DOUBLE_EQ(c->GetCtrlValue(0, 1), -0.003);
    EXPECT_DOUBLE_EQ(c->GetCtrlValue(2, 1), 0.015);

    KxTransformation none;
    // Behind the last record Load returns 0 and sets the line to -1, so a caller reading in a loop
    // can stop on either.
    EXPECT_EQ(none.Load(file, &line), 0);
    EXPECT_EQ(line, -1);
}

TEST_F(KxTransformationFileTest, AResidualCountBeyondTheFilesRowsReadsTheRowsThereAndLeavesTheRestAtZero)
{
    // The fixture's second record with a header that announces 999,999 residual points; three rows follow.
    QByteArray content = ReadAllTransformationFile(FixtureTransformationFile());
    // The count stands right-aligned in six columns, so 999999 is the largest it can announce, and
    // it takes the place of five blanks and the 3 without changing the line's length.
    const QByteArray header = " 1     3\r\n";
    // The header is checked first because replace does nothing when the text is missing, and the
    // test would then read the unchanged count.
    ASSERT_TRUE(content.contains(header));
    content.replace(header, " 1999999\r\n");
    QFile out(OutPath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    KxFile file;
    ASSERT_EQ(file.Open(OutPath(), 0, 13, 26), 1);
    // Load starts at the line it is given, so the second record can be read without loading the
    // first.
    std::int64_t line = 5;
    KxTransformation read;
    ASSERT_EQ(read.Load(file, &line), 1);
    EXPECT_EQ(line, 5 + 4 + 1 + 999999) << "the rows are counted as the header says";
    const KxCollocation* c = read.GetCollocation();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->GetCtrlCount(), 999999);
    EXPECT_DOUBLE_EQ(c->GetCtrlPoint(2).y, 500100.5);
    EXPECT_DOUBLE_EQ(c->GetCtrlValue(2, 1), 0.015);
    // Indexes 3 and 4 are the first without a row in the file, and 999998 is the last one
    // announced.
    for (const std::int64_t i : {std::int64_t{3}, std::int64_t{4}, std::int64_t{999998}}) {
        EXPECT_DOUBLE_EQ(c->GetCtrlPoint(i).x, 0.0) << i;
        EXPECT_DOUBLE_EQ(c->GetCtrlValue(i, 0), 0.0) << i;
        EXPECT_DOUBLE_EQ(c->GetCtrlValue(i, 1), 0.0) << i;
    }
}

TEST_F(KxTransformationFileTest, AValueThatDoesNotFitItsFieldIsRefusedAndNothingIsWritten)
{
    // a11 = 1e17 cannot be held by "##.#############" even without decimals and separator.
    KxTransformation t;
    // Written out, 1e17 has 18 digits, two more than the 16 characters of the field.
    const double p[12] = {0, 0, 0, 1e17, 0, 0, 1, 1, 0, 0, 0, 0};
    t.SetParams(p, 12);
    t.SetName(QStringLiteral("Zu groß"));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("passt nicht in sein Feld"), 1);
    KxFile file;
    ASSERT_EQ(file.Open(OutPath(), 4, 13, 26), 1);
    EXPECT_EQ(t.Save(file, KxFeedback::Default()), 0);
    // The title alone would fit, so the whole record has to be checked before its first line goes
    // out.
    EXPECT_EQ(file.WrittenLines(), 0);
    file.Close(1);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("Trans"));
}

TEST_F(KxTransformationFileTest, TitleWithALineBreakInsideReadsAsOneLineAndWritesBackTheSameRecord)
{
    // The file's lines end with line feeds (its first line decides); the carriage return inside the title stays in
    // the line read.
    QFile input(OutPath());
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write("Vorher\n"
                "Nord\rSued\n"
                " 2     1234.5000 0.9900000000000 0.0100000000000 0.0000000000000\n"
                " 0     -250.1250-0.0100000000000 0.9900000000000 0.0000000000000\n"
                " 0        0.0000 0.0000000000000 0.0000000000000 1.0000000000000\n");
    input.close();
    KxFile file;
    ASSERT_EQ(file.Open(OutPath(), 0, 13, 26), 1);
    std::int64_t line = 2;
    KxTransformation read;
    ASSERT_EQ(read.Load(file, &line), 1);
    file.Close(1);
    // The carriage return has become a blank. FormatRecord refuses a title with a carriage return
    // in it, so otherwise the record could be read but not written back.
    EXPECT_EQ(read.GetName(), QStringLiteral("Nord Sued"));
    QStringList lines;
    ASSERT_EQ(read.FormatRecord(&lines, KxFeedback::Silent()), 1);
    ASSERT_EQ(lines.size(), 4);
    KxFile out;
    ASSERT_EQ(out.Open(OutPath(), 4, 13, 26), 1);
    for (const QString& text : lines)
        ASSERT_EQ(out.Write(text), 1);
    out.Close(1);
    ASSERT_EQ(file.Open(OutPath(), 0, 13, 26), 1);
    line = 1;
    KxTransformation again;
    ASSERT_EQ(again.Load(file, &line), 1);
    EXPECT_EQ(line, 5);
    EXPECT_EQ(again.GetName(), read.GetName());
    EXPECT_EQ(again.GetType(), 2u);
}

TEST_F(KxTransformationFileTest, RecordTheLayoutCannotHoldIsRefused)
{
    // The type has two columns, and with residuals the plus sign takes one of them: 100 does not
    // fit at all and 12 not beside the sign, while 9 gives "+9" below. The literal "\x1a" "B" is
    // split because B is a hexadecimal digit and would otherwise be read as part of the escape.
    const struct
    {
        const char* what;
        QString name;
        unsigned type;
        bool residuals;
    } cases[] = {
        {"a line feed in the title", QStringLiteral("A\nB"), 2, false},
        {"a carriage return in the title", QStringLiteral("A\rB"), 2, false},
        {"an end-of-file character in the title", QStringLiteral("A\x1a" "B"), 2, false},
        {"a negative type", QStringLiteral("A"), static_cast<unsigned>(-5), false},
        {"a type of three digits", QStringLiteral("A"), 100, false},
        {"a type of two digits beside the residuals' sign", QStringLiteral("A"), 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxTransformation t;
        if (c.residuals)
            SetResiduals(t);
        else
            SetHelmertTransformationFile(t);
        t.SetName(c.name);
        t.SetType(c.type);
        KxRecordingFeedback feedback;
        QStringList lines;
        EXPECT_EQ(t.FormatRecord(&lines, feedback), 0);
        // A refusal hands out no partial record and is reported once, whichever part of the record
        // caused it.
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_EQ(feedback.Messages().size(), 1);
    }
    KxTransformation fits;
    SetResiduals(fits);
    fits.SetType(9);
    QStringList lines;
    ASSERT_EQ(fits.FormatRecord(&lines, KxFeedback::Silent()), 1);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("+9"))) << lines[1].toStdString();
}

TEST_F(KxTransformationFileTest, APreparedLeastSquaresCollocationStillSavesItsResiduals)
{
    KxTransformation t;
    SetResiduals(t);
    // This replaces the three points of SetResiduals with two under another method. The pointer c
    // is taken only afterwards, so that it refers to the new collocation.
    ASSERT_EQ(t.SetCollocation(2, 2, 4), 1);
    KxCollocation* c = t.GetCollocation();
    c->SetCtrlPoint(KxPoint(0, 0), 0);
    c->SetCtrlPoint(KxPoint(50, 0), 1);
    c->SetCtrlValue(0.01, 0, 0);
    c->SetCtrlValue(0.03, 1, 0);
    // Preparing must leave the control values as they were set, because the record has to bring
    // back 0.01 and 0.03 and not something derived from them.
    ASSERT_EQ(c->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    KxFile out;
    ASSERT_EQ(out.Open(OutPath(), 4, 13, 26), 1);
    ASSERT_EQ(t.Save(out, KxFeedback::Default()), 1);
    ASSERT_EQ(out.Close(0), 1);

    KxFile in;
    ASSERT_EQ(in.Open(OutPath(), 0, 13, 26), 1);
    std::int64_t line = 1;
    KxTransformation back;
    ASSERT_EQ(back.Load(in, &line), 1);
    ASSERT_NE(back.GetCollocation(), nullptr);
    EXPECT_DOUBLE_EQ(back.GetCollocation()->GetCtrlValue(0, 0), 0.01);
    EXPECT_DOUBLE_EQ(back.GetCollocation()->GetCtrlValue(1, 0), 0.03);
    // The collocation read back needs its own preparation before GetValue. The point (10, 0) lies
    // between the control points at 0 and 50, so the comparison covers an interpolated value and
    // not just a stored one.
    ASSERT_EQ(back.GetCollocation()->PrepareInterpolation(-1, KxFeedback::Default()), 1);
    EXPECT_NEAR(back.GetCollocation()->GetValue(KxPoint(10, 0), 0), c->GetValue(KxPoint(10, 0), 0), 1e-12);
}
