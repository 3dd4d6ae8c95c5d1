// The matrix file: the 4-point plan network of data/adjust/matrix-plan.txt (one point with weighted easting and
// northing, two direction sets) and the spatial network of matrix-spatial.txt (slope distances with their scale,
// zenith angles) written after their first run and parsed back against numpy's A, weights, misclosures,
// N = A'PA, n = A'Pl, Q = N^-1 and x = Q n (make-matrix-fixtures.py) within the printed decimals; the
// fixed layouts of the list of unknowns, the column titles and the spreadsheet conversion; the choices that leave
// parts out; the expected size asked before writing, and the temporary file renamed only after a complete write.

#include "KxNetTestNetworks.h"
#include "KxTestEnv.h"
#include "adjust/KxNetMatrixFormat.h"
#include "adjust/KxNetMatrixWriter.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <map>
#include <vector>

namespace kxnetmatrixtest
{
using Matrix = std::vector<std::vector<double>>;

/// numpy's equations of the first step.
struct Equations
{
    Matrix a, n, q;
    // The vectors w and l run parallel to the rows of a, rhs and x to the unknowns. The right-hand
    // side is called rhs because n already holds the normal matrix.
    std::vector<double> w, l, rhs, x;
    std::vector<std::int64_t> records; ///< the table record of each row
};

// Each line is a key, a second word that is not read, then the numbers. Rows are appended in the
// order of the file, so "w 3 0.25" adds 0.25 to w whatever the 3 says. A file that cannot be
// opened gives empty equations, which SetUp catches by its check on a.
Equations ReadEquations(const QString& name)
{
    Equations eq;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/") + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return eq;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // Fewer than three words means no number, so past this line values has at least one
        // element and values[0] exists.
        if (p.size() < 3) continue;
        std::vector<double> values;
        for (int i = 2; i < p.size(); ++i)
            values.push_back(p[i].toDouble());
        const QString& key = p[0];
        // The keys differ by case: N is a row of the normal matrix, n one element of the
        // right-hand side.
        if (key == u"A")
            eq.a.push_back(values);
        else if (key == u"N")
            eq.n.push_back(values);
        else if (key == u"Q")
            eq.q.push_back(values);
        else if (key == u"w")
            eq.w.push_back(values[0]);
        else if (key == u"l")
            eq.l.push_back(values[0]);
        else if (key == u"n")
            eq.rhs.push_back(values[0]);
        else if (key == u"x")
            eq.x.push_back(values[0]);
        else if (key == u"R")
            eq.records.push_back(static_cast<std::int64_t>(values[0]));
    }
    return eq;
}

/// The printed number and half a unit of its last decimal.
struct Printed
{
    double value = 0;
    double half = 0;
    bool blank = true;
};

// Cuts a fixed-width column out of the line. A blank field, or the lone point that stands for an
// empty element, keeps value 0 and half 0, so a comparison with that tolerance passes only where
// numpy has exactly 0.
Printed ReadField(const QString& line, qsizetype start, qsizetype width)
{
    const QString text = line.mid(start, width).trimmed();
    Printed p;
    if (text.isEmpty() || text == u".") return p;
    p.blank = false;
    p.value = text.toDouble();
    const qsizetype point = text.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    // For "1.2346" there are 4 decimals and half becomes 0.00005, the most that correct rounding
    // can move a value. The 1e-12 absorbs binary rounding when the difference lies right at that
    // limit.
    p.half = 0.5 * std::pow(10.0, -static_cast<double>(decimals)) + 1e-12;
    return p;
}

/// The lines of the file.
QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Empty lines stay in the list. Section needs them to find the end of a block, and the tests
    // count them before a heading.
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

/// The lines after the heading line up to the next empty line after the first block (the heading's section start).
QStringList Section(const QStringList& lines, const QString& heading)
{
    QStringList out;
    // The whole line must equal the heading, stars included. A missing heading gives an empty
    // list, so callers check the size before they index into it.
    qsizetype i = lines.indexOf(heading);
    if (i < 0) return out;
    i += 2; // the empty line of the section start
    for (; i < lines.size() && !lines[i].isEmpty(); ++i)
        out << lines[i];
    return out;
}

class KxNetMatrixOutputTest : public ::testing::Test
{
protected:
    /// The fixture of data/adjust adjusted once.
    virtual QString FixtureName() const { return QStringLiteral("matrix-plan.txt"); }

    // The order matters: the network is read first, the adjustment is built from its input, the
    // additional unknowns are set, and then it runs. The equations of the same fixture name are
    // loaded last, so that both sides describe one network.
    void SetUp() override
    {
        net = kxnettest::ReadOracleNetwork(FixtureName());
        adjustment = std::make_unique<KxNetAdjustment>(net.input);
        // The stored setting is one higher than the third argument: 1 switches the kind on with 0,
        // 3 switches it on with 2, and 0 passes false with -1.
        for (const auto& [kind, value] : net.settings)
            adjustment->Unknowns().SetAdditionalUnknown(net.input, value > 0, static_cast<int>(value) - 1, kind);
        KxNetAdjustment::RunOptions options;
        // One run and no more, because numpy's equations belong to the first step. A second run
        // would linearise at the coordinates the first one moved.
        ASSERT_EQ(adjustment->Adjust(options, runFeedback), 1)
            << runFeedback.Messages().join(u';').toStdString() << runFeedback.Notes().join(u';').toStdString();
        eq = ReadEquations(FixtureName());
        ASSERT_FALSE(eq.a.empty());
        // The tests use one index for a and records, so the two must have the same length.
        ASSERT_EQ(eq.records.size(), eq.a.size());
        ASSERT_EQ(static_cast<std::int64_t>(eq.n.size()), net.u);
        path = folder.filePath(QStringLiteral("Matrix.TXT"));
    }

    /// Every part as number tables.
    static MATOUTPARAMS AllNumbers()
    {
        // yes1, which governs the list of unknowns, keeps its default here. Tests that want the
        // file without that list clear it themselves.
        MATOUTPARAMS p;
        p.yes2 = p.yes3 = p.yes4 = p.yes5 = p.yes6 = p.yes7 = p.yes8 = 1;
        p.val = 1;
        // A number field is as wide as its decimals plus 4 places, so 9 decimals give columns of
        // 13 characters. Tests that read by position derive their offsets from these values.
        p.deci = 9;
        p.nyes = p.nval = p.qyes = p.qval = 1;
        p.ndec = 7;
        p.nrdec = 9;
        p.qdec = 9;
        p.qrdec = 9;
        return p;
    }

    // Returns the writer's result: 1 when done, 0 when the file could not be written, -1 when the
    // user stopped or declined. The separator is set to a point so that ReadField can parse the
    // numbers on a machine with any locale.
    int Write(const MATOUTPARAMS& params)
    {
        KxNetMatrixWriter writer(*adjustment, params);
        writer.SetDecimalSeparator(u'.');
        return writer.Write(path, feedback);
    }

    // Declared ahead of the adjustment, so that the adjustment is destroyed first, while the input
    // it was built from still exists.
    kxnettest::OracleNetwork net;
    std::unique_ptr<KxNetAdjustment> adjustment;
    // Kept apart from feedback, so that messages of the run in SetUp do not enter the counts of
    // questions and notes that the tests make for the writer.
    KxRecordingFeedback runFeedback;
    KxRecordingFeedback feedback;
    Equations eq;
    QTemporaryDir folder;
    QString path;
};

TEST_F(KxNetMatrixOutputTest, ListsTheTenUnknownsOfTheFourPointPlanNetwork)
{
    // Default parameters already write the list of unknowns. Four points with two coordinates make
    // numbers 1 to 8, and the two direction sets add an orientation each, 9 and 10.
    ASSERT_EQ(Write(MATOUTPARAMS{}), 1);
    const QStringList lines = ReadLines(path);
    const QStringList list =
        Section(lines, QStringLiteral("* LIST OF UNKNOWNS ***************************************************"));
    const QStringList expected = {"  .No.--Meaning-------------------------------------------------------",
                                  "  0001  Point A               : Easting",
                                  "  0002  Point A               : Northing",
                                  "  0003  Point B               : Easting",
                                  "  0004  Point B               : Northing",
                                  "  0005  Point C               : Easting",
                                  "  0006  Point C               : Northing",
                                  "  0007  Point D               : Easting",
                                  "  0008  Point D               : Northing",
                                  "  0009  Orientation to A",
                                  "  0010  Orientation to C"};
    EXPECT_EQ(list, expected);
    // Four empty lines before a heading.
    const qsizetype heading =
        lines.indexOf(QStringLiteral("* LIST OF UNKNOWNS ***************************************************"));
    ASSERT_EQ(heading, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i].isEmpty());
}

class KxNetMatrixOracleTest : public KxNetMatrixOutputTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // SetUp calls this virtual method for both the network and numpy's equations, so the parameter
    // swaps the two together.
    QString FixtureName() const override { return QString::fromLatin1(GetParam()); }
};

TEST_P(KxNetMatrixOracleTest, DesignMatrixRowsParseBackToNumpy)
{
    const MATOUTPARAMS params = AllNumbers();
    ASSERT_EQ(Write(params), 1);
    const QStringList lines = ReadLines(path);
    // Without a match value(0) is an empty string, and indexOf then finds an empty line. The file
    // begins with empty lines, so that would be index 0, which the next check rejects just like
    // -1.
    const qsizetype header = lines.indexOf(lines.filter(QStringLiteral("  No   From point to point (name)")).value(0));
    ASSERT_GT(header, 0);
    // The title of the last column must carry the number of unknowns: " Unknown _010" for ten of
    // them, 13 characters and so exactly one column at 9 decimals.
    EXPECT_TRUE(lines[header].endsWith(QStringLiteral(" Unknown _%1").arg(net.u, 3, 10, QChar(u'0'))));
    // The rows by their points and type (the engine's order of the kinds may differ from numpy's).
    std::map<QString, QString> rows;
    for (qsizetype i = header + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        rows[lines[i].mid(5, 51)] = lines[i];
    // Two rows with the same points and type would overwrite each other in the map, so equal
    // counts also show that the keys are unique.
    ASSERT_EQ(rows.size(), eq.a.size());
    const KxNetInput& input = net.input;
    // Point indices count from 1, the names from 0. A name is padded to 16 characters plus a
    // blank, so two names and the type text fill the 51 characters of the key.
    auto name = [&input](std::int64_t index) {
        return input.names[static_cast<std::size_t>(index - 1)].leftJustified(16) + u' ';
    };
    const qsizetype width = params.deci + 4;
    // The coefficients begin after 98 characters: the row number (5), points and type (51), a
    // field of 12 and three fields of 10. Those three start at 68, 78 and 88; the first is the
    // reduced observation, the third the weight. Coefficient k is at 98 + 13k.
    const qsizetype matrix = 5 + 51 + 12 + 30;
    for (std::size_t r = 0; r < eq.a.size(); ++r) {
        // The record is a 0-based index into the observation table. For a control record the
        // second index is not a point but the component, hence the different text in the key
        // below.
        const KxNetObs& o = input.obs[static_cast<std::size_t>(eq.records[r])];
        const QString key = name(o.from) +
                            (o.type == kxNetFixed ? KxNetMatrixFormat::MarkText(o.to) + u' ' : name(o.to)) +
                            KxNetMatrixFormat::TypeText(o.type) + u' ';
        ASSERT_TRUE(rows.count(key)) << key.toStdString();
        const QString& line = rows[key];
        const Printed reduced = ReadField(line, 68, 10);
        EXPECT_NEAR(reduced.value, eq.l[r], reduced.half) << r;
        const Printed weight = ReadField(line, 88, 10);
        EXPECT_NEAR(weight.value, eq.w[r], weight.half) << r;
        // Blank and printed fields are held to different limits. A printed value may be off by
        // half its last decimal, while a blank one allows no difference, so even a tiny non-zero
        // coefficient must not be left out.
        for (std::size_t k = 0; k < eq.a[r].size(); ++k) {
            const Printed a = ReadField(line, matrix + static_cast<qsizetype>(k) * width, width);
            // A blank field is a coefficient of 0; a row's unknown shows its coefficient even when that is 0 (the
            // height of a direction in a spatial network).
            EXPECT_NEAR(a.blank ? 0.0 : a.value, eq.a[r][k], a.blank ? 0.0 : a.half) << r << ' ' << k;
        }
    }
}

// Both matrices share one layout, so one loop checks N with n and Q with x; only heading, decimals
// and expected values change. The full square is compared, not just one triangle.
TEST_P(KxNetMatrixOracleTest, NormalEquationsAndInverseParseBackToNumpy)
{
    const MATOUTPARAMS params = AllNumbers();
    ASSERT_EQ(Write(params), 1);
    const QStringList lines = ReadLines(path);
    struct Part
    {
        const char* heading;
        const Matrix& matrix;
        const std::vector<double>& right;
        qsizetype decimals;
        qsizetype rightDecimals;
    };
    const Part parts[] = {{"* NORMAL EQUATIONS ***************************************************", eq.n, eq.rhs,
                           params.ndec, params.nrdec},
                          {"* INVERTED NORMAL EQUATIONS ******************************************", eq.q, eq.x,
                           params.qdec, params.qrdec}};
    const auto u = static_cast<qsizetype>(eq.n.size());
    for (const Part& part : parts) {
        const QStringList rows = Section(lines, QString::fromLatin1(part.heading));
        // One title line, then one line per unknown.
        ASSERT_EQ(rows.size(), u + 1) << part.heading;
        EXPECT_TRUE(rows[0].startsWith(QStringLiteral("        ")));
        EXPECT_TRUE(rows[0].endsWith(QStringLiteral("_%1 |").arg(u, 3, 10, QChar(u'0'))));
        const qsizetype width = part.decimals + 4;
        for (qsizetype i = 0; i < u; ++i) {
            const QString& line = rows[i + 1];
            EXPECT_EQ(line.left(8), QStringLiteral("  U_%1 ").arg(i + 1, 3, 10, QChar(u'0')));
            for (qsizetype j = 0; j < u; ++j) {
                const Printed v = ReadField(line, 8 + j * width, width);
                EXPECT_NEAR(v.value, part.matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], v.half)
                    << part.heading << ' ' << i << ' ' << j;
            }
            // With ten unknowns and 7 decimals the columns are 11 wide, so the bar starts at 8 +
            // 110 = 118 and the right-hand side at 120, 13 characters wide at 9 decimals.
            const qsizetype bar = 8 + u * width;
            EXPECT_EQ(line.mid(bar, 2), QStringLiteral(" |"));
            const Printed right = ReadField(line, bar + 2, part.rightDecimals + 4);
            EXPECT_NEAR(right.value, part.right[static_cast<std::size_t>(i)], right.half) << part.heading << ' ' << i;
        }
    }
}

// Both parameterised tests run for the plan and for the spatial network, four tests in all.
INSTANTIATE_TEST_SUITE_P(Networks, KxNetMatrixOracleTest, ::testing::Values("matrix-plan.txt", "matrix-spatial.txt"));

TEST_F(KxNetMatrixOutputTest, ControlRecordsNameTheirComponentAndObservationsTheirPoints)
{
    ASSERT_EQ(Write(AllNumbers()), 1);
    const QStringList lines = ReadLines(path);
    const qsizetype header = lines.indexOf(lines.filter(QStringLiteral("  No   From point to point (name)")).value(0));
    ASSERT_GT(header, 0);
    // These row positions follow from the order in which the engine lists the kinds for this
    // network; another order of kinds or a further observation would shift them.
    EXPECT_EQ(lines[header + 1].mid(0, 56), QStringLiteral("  01 A                       (Easting) Control coordin. "));
    EXPECT_EQ(lines[header + 3].mid(5, 51), QStringLiteral("A                B                Horiz. distance  "));
    EXPECT_EQ(lines[header + 8].mid(5, 51), QStringLiteral("A                B                Horiz. direction "));
    EXPECT_EQ(lines[header + 14].mid(5, 51), QStringLiteral("A                B                Gyro azimuth     "));
}

TEST_F(KxNetMatrixOutputTest, SpatialListNamesTheSlopeDistanceScale)
{
    // The fixture has already set up the plan network, so network and adjustment are both
    // replaced. Until the new adjustment is built the old one must not be used, and eq still holds
    // the plan network's equations, which is why this test does not touch it.
    net = kxnettest::ReadOracleNetwork(QStringLiteral("matrix-spatial.txt"));
    adjustment = std::make_unique<KxNetAdjustment>(net.input);
    for (const auto& [kind, value] : net.settings)
        adjustment->Unknowns().SetAdditionalUnknown(net.input, value > 0, static_cast<int>(value) - 1, kind);
    ASSERT_EQ(adjustment->Adjust(KxNetRunOptions{}, runFeedback), 1);
    ASSERT_EQ(Write(MATOUTPARAMS{}), 1);
    const QStringList list = Section(
        ReadLines(path), QStringLiteral("* LIST OF UNKNOWNS ***************************************************"));
    // The title line and 12 unknowns. Since the title is element 0, element 9 is unknown 9.
    ASSERT_EQ(list.size(), 13);
    EXPECT_EQ(list[9], QStringLiteral("  0009  Orientation to S1"));
    EXPECT_EQ(list[12], QStringLiteral("  0012  Scale correction of slope distances (in group 0)"));
}

TEST_F(KxNetMatrixOutputTest, SchemaMarksTheElementsOfEveryRow)
{
    MATOUTPARAMS params;
    // Choosing the normal equations without nval gives one character per element instead of
    // numbers.
    params.nyes = 1;
    ASSERT_EQ(Write(params), 1);
    const QStringList lines = ReadLines(path);
    const QStringList n =
        Section(lines, QStringLiteral("* NORMAL EQUATIONS ***************************************************"));
    ASSERT_EQ(n.size(), 11);
    // The ruler counts the unknowns: a plus at the fifth, a digit at the tenth.
    EXPECT_EQ(n[0], QStringLiteral("        ----+----1 |"));
    // The comparison works both ways: an X where numpy has 0 fails just like a missing X where
    // numpy has a value.
    for (std::size_t i = 0; i < 10; ++i)
        for (std::size_t j = 0; j < 10; ++j)
            EXPECT_EQ(n[static_cast<qsizetype>(i) + 1][8 + static_cast<qsizetype>(j)] == u'X', eq.n[i][j] != 0.0)
                << i << ' ' << j;
    // The design matrix as schema: one character per unknown, X at the row's unknowns.
    const qsizetype header =
        lines.indexOf(QStringLiteral("  From point to point (name)      Observation type ----+----1"));
    ASSERT_GT(header, 0);
    // The distance from A to B depends on the four coordinates of its ends, unknowns 1 to 4, and
    // on nothing else, hence four X and six points. The row number is not chosen here, so the line
    // starts with the point name.
    EXPECT_EQ(lines[header + 3], QStringLiteral("A                B                Horiz. distance  XXXX......"));
}

TEST_F(KxNetMatrixOutputTest, NegativeRightDecimalsWriteNoRightColumn)
{
    MATOUTPARAMS params;
    params.yes1 = params.yes8 = 0;
    params.nyes = 1;
    params.nval = 1;
    // The sign alone decides here: any bar, even in the title line, would fail the loop below.
    params.nrdec = -6;
    ASSERT_EQ(Write(params), 1);
    const QStringList n = Section(
        ReadLines(path), QStringLiteral("* NORMAL EQUATIONS ***************************************************"));
    ASSERT_EQ(n.size(), 11);
    for (const QString& line : n)
        EXPECT_FALSE(line.contains(u'|')) << line.toStdString();
}

TEST_F(KxNetMatrixOutputTest, WithoutTheDesignMatrixNoRowIsWritten)
{
    MATOUTPARAMS params;
    // These choices detail the design matrix and have no effect once yes8 is off. The list of
    // unknowns must still come out in full, the title and ten lines.
    params.yes2 = params.yes3 = params.yes4 = params.yes5 = params.yes6 = params.yes7 = 1;
    params.yes8 = 0;
    ASSERT_EQ(Write(params), 1);
    const QStringList lines = ReadLines(path);
    EXPECT_FALSE(
        lines.contains(QStringLiteral("* HOW THE DESIGN MATRIX IS BUILT *************************************")));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"Horiz."); }));
    EXPECT_EQ(
        Section(lines, QStringLiteral("* LIST OF UNKNOWNS ***************************************************")).size(),
        11);
}

TEST_F(KxNetMatrixOutputTest, ExcelModeWritesTabsAndTheDecimalComma)
{
    MATOUTPARAMS params;
    params.yes1 = params.yes8 = 0;
    params.nyes = params.nval = 1;
    params.excel = 1;
    KxNetMatrixWriter writer(*adjustment, params);
    // The comma is taken from a named locale, not from the system's, so the result is the same on
    // every machine.
    writer.SetDecimalSeparator(QLocale(QLocale::German, QLocale::Germany).decimalPoint().front());
    ASSERT_EQ(writer.Write(path, feedback), 1);
    const QStringList n = Section(
        ReadLines(path), QStringLiteral("* NORMAL EQUATIONS ***************************************************"));
    ASSERT_EQ(n.size(), 11);
    const QStringList cells = n[1].split(u'\t');
    // The label, 10 values, the bar and the right-hand side (its field begins with a blank).
    ASSERT_EQ(cells.size(), 13) << n[1].toStdString();
    EXPECT_EQ(cells[0], QStringLiteral("  U_001"));
    EXPECT_FALSE(n[1].contains(u'.'));
    for (qsizetype j = 1; j <= 10; ++j) {
        QString number = cells[j].trimmed();
        // The tolerances are half a unit of the default decimals: 4 for the matrix, 6 for the
        // right-hand side below.
        EXPECT_NEAR(number.replace(u',', u'.').toDouble(), eq.n[0][static_cast<std::size_t>(j - 1)], 0.5e-4) << j;
    }
    EXPECT_EQ(cells[11], QStringLiteral("|"));
    EXPECT_NEAR(cells[12].trimmed().replace(u',', u'.').toDouble(), eq.rhs[0], 0.5e-6);
}

TEST(KxNetMatrixFormat, ExcelConversionOfAnEquationRow)
{
    MATOUTPARAMS params;
    params.nval = 1;
    std::string line;
    const double values[] = {1.23456, -0.5};
    KxNetMatrixFormat::FormatNmatRow(1, values, 2, 123.456789, params, &line);
    // The label takes 8 places, each value 8 with 4 decimals, the bar 2 and the right-hand side 10
    // with 6 decimals.
    EXPECT_EQ(line, "  U_001   1.2346 -0.5000 |123.456789");
    KxNetMatrixFormat::ExcelFormat(line, u',');
    // In this row the first blank after a non-blank character turns into the tab, and further
    // blanks stay. The right-hand side fills its field, so there is no blank after the bar and
    // both share one cell; a shorter number would get a cell of its own.
    EXPECT_EQ(line, "  U_001\t  1,2346\t-0,5000\t|123,456789");
}

TEST(KxNetMatrixFormat, UnknownTitles)
{
    struct Case
    {
        std::int64_t decimals;
        std::int64_t number;
        const char* title;
    };
    // The title must fill decimals + 4 places and the number is not cut, so the word gives way.
    // With 4 decimals, number 1 leaves room for "Unk", 12345 for just "Un"; with 1 decimal no
    // letter is left. Numbers above 999 lose the underscore, and spare places become blanks before
    // the number.
    const Case cases[] = {{4, 1, " Unk_001"},      {4, 12, " Unk_012"},
                          {8, 12, " Unknown_012"}, {12, 1234, " Unknown    1234"},
                          {1, 5, " _005"},         {4, 12345, " Un12345"}};
    for (const Case& c : cases) {
        std::string line;
        KxNetMatrixFormat::FormatUnknownTitle(line, c.decimals, c.number);
        EXPECT_EQ(line, c.title) << c.decimals << ' ' << c.number;
        EXPECT_EQ(static_cast<std::int64_t>(line.size()), c.decimals + 4);
    }
}

TEST(KxNetMatrixFormat, NumberFieldsGiveUpDecimalsBeforeDigits)
{
    MATOUTPARAMS params;
    params.nval = 1;
    // No right-hand column, so that what follows the label is the number field alone.
    params.nrdec = -1;
    struct Case
    {
        double value;
        const char* field;
    };
    // Fields of 8 places with 4 decimals.
    const Case cases[] = {{0.00004, "  0.0000"},     {-0.00004, "  0.0000"}, {-12.34567, "-12.3457"},
                          {123456.7, "123456.7"},    {12345678, "12345678"}, {123456789, "********"},
                          {std::nan(""), "********"}};
    for (const Case& c : cases) {
        std::string line;
        KxNetMatrixFormat::FormatNmatRow(1, &c.value, 1, 0, params, &line);
        EXPECT_EQ(line.substr(8), c.field) << c.value;
    }
}

TEST(KxNetMatrixFormat, MeasuredLengthIsTheLineWidth)
{
    MATOUTPARAMS params;
    params.yes2 = params.yes4 = params.yes5 = params.yes6 = params.yes7 = 1;
    params.val = 1;
    KxNetMatrixRow row;
    row.number = 7;
    row.type = 3;
    row.unknowns = {1, 2, 499, 500};
    row.used = 4;
    std::string line;
    // With no line to write to, the call just returns the length. The empty names here must give
    // the same result as the real ones below, since names are padded to a fixed width.
    const std::int64_t measured = KxNetMatrixFormat::FormatAmatRow(row, 500, params, {}, {}, nullptr);
    EXPECT_EQ(KxNetMatrixFormat::FormatAmatRow(row, 500, params, QStringLiteral("A"), QStringLiteral("B"), &line),
              measured);
    // The width follows from all 500 unknowns, not from the four the row uses: 98 + 500 x 8 = 4098
    // with the default 4 decimals.
    EXPECT_EQ(measured, 5 + 51 + 12 + 30 + 500 * 8);
    EXPECT_GE(measured, KxNetMatrixFormat::kMaxLine);
    // A row label widens with the unknowns, every row of the matrix alike.
    EXPECT_EQ(KxNetMatrixFormat::FormatNmatRow(1, nullptr, 2000, 0, params, nullptr),
              KxNetMatrixFormat::FormatNmatRow(2000, nullptr, 2000, 0, params, nullptr));
}

TEST_F(KxNetMatrixOutputTest, ExpectedSizeIsAskedBeforeALargeFile)
{
    const MATOUTPARAMS params = AllNumbers();
    KxNetMatrixWriter writer(*adjustment, params);
    // Lowered so far that even this small network's file exceeds it and the question is asked.
    writer.SetAskAbove(100);
    feedback.AnswerNext(-2);
    // Declining returns -1, like a stop, and must happen before anything is created on disk.
    EXPECT_EQ(writer.Write(path, feedback), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(path));
    EXPECT_FALSE(QFile::exists(path));
    feedback.AnswerNext(1);
    EXPECT_EQ(writer.Write(path, feedback), 1);
    // The estimate may be too high but not too low, or a large file could pass without the
    // question.
    EXPECT_GE(writer.ExpectedSize(), QFileInfo(path).size());
}

TEST_F(KxNetMatrixOutputTest, StoppedOrFailedWriteKeepsTheOldFile)
{
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\n");
    }
    MATOUTPARAMS params = AllNumbers();
    feedback.StopAtProgress(2); // in the inverse
    // A stop during the write must leave the old content in place and remove the temporary file.
    // It is the user's own choice, so no note is made; the failure further down returns 0 and
    // leaves one note.
    EXPECT_EQ(Write(params), -1);
    EXPECT_EQ(ReadLines(path).value(0), QStringLiteral("old"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
    EXPECT_TRUE(feedback.Notes().isEmpty());

    KxRecordingFeedback failing;
    KxNetMatrixWriter writer(*adjustment, params);
    // The folder "missing" does not exist, so the file cannot be created there.
    EXPECT_EQ(writer.Write(folder.filePath(QStringLiteral("missing/Matrix.TXT")), failing), 0);
    EXPECT_EQ(failing.Notes().size(), 1);
}

TEST_F(KxNetMatrixOutputTest, TheFirstRunWritesTheFileAndAFailedWriteStopsIt)
{
    KxNetAdjustment run(net.input);
    const MATOUTPARAMS params;
    KxNetRunOptions options;
    // The options hold a pointer, so the parameters must live until the last run that uses them.
    options.matrixOutput = &params;
    options.matrixFile = path;
    ASSERT_EQ(run.Adjust(options, feedback), 1);
    EXPECT_EQ(Section(ReadLines(path),
                      QStringLiteral("* LIST OF UNKNOWNS ***************************************************"))
                  .size(),
              11);
    // A later run writes nothing.
    ASSERT_TRUE(QFile::remove(path));
    // The options still name the file and the parameters; this flag alone keeps the run from
    // writing.
    options.firstRun = false;
    ASSERT_EQ(run.Adjust(options, feedback), 1);
    EXPECT_FALSE(QFile::exists(path));
    // A first run whose file cannot be written stops before the coordinates move.
    options.firstRun = true;
    options.matrixFile = folder.filePath(QStringLiteral("missing/Matrix.TXT"));
    EXPECT_EQ(run.Adjust(options, feedback), 0);
    // The same feedback served the two successful runs, so a count of 1 also shows that they left
    // no note.
    EXPECT_EQ(feedback.Notes().size(), 1);
    EXPECT_NE(run.GetState(), KxNetAdjustment::kAdjusted);
}

TEST_F(KxNetMatrixOutputTest, NothingChosenWritesNoFile)
{
    MATOUTPARAMS params;
    params.yes1 = params.yes8 = 0;
    // Having nothing to write counts as success, so the result is 1 and not 0, although no file
    // appears.
    EXPECT_EQ(Write(params), 1);
    EXPECT_FALSE(QFile::exists(path));
}
} // namespace kxnetmatrixtest
