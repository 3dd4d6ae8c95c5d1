// The selection of points by a logical term over their properties: the selections of a fixture project against
// an independent python3 evaluation (data/ptselect/expected.txt, written by reference.py there from points.txt and
// terms.txt), the compiled chains against the term evaluator, the term of the condition table, the stored forms
// of the definition, and the point filter files.

#include "KxCoorTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptselect/KxPointFilterFile.h"
#include "ptselect/KxPointPropertySelection.h"
#include "ptselect/KxPointPropertyTerm.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxLogiTermPointSel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kxpointpropertyseltest
{
using Row = KxPointPropertyRow;

// Each data line needs seven fields between semicolons: name, three coordinates, validity, code
// and attributes. A shorter line would make f[6] read past the end of the list. The number of data
// lines before a point is its index, and the expected selections count by it.
std::vector<kxcoortest::PointSpec> FixturePoints()
{
    std::vector<kxcoortest::PointSpec> points;
    QFile file(kxtest::DataPath(QStringLiteral("ptselect/points.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList f = line.split(u';');
        points.push_back({f[0], f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toUInt(), f[5], f[6]});
    }
    return points;
}

struct Expected
{
    QString term;
    std::vector<std::int64_t> indices;
};

std::vector<Expected> ExpectedSelections()
{
    std::vector<Expected> cases;
    QFile file(kxtest::DataPath(QStringLiteral("ptselect/expected.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        // Only the line break is cut, so a term keeps its outer blanks. The last line of the file
        // needs a line break too, or it would lose its final character.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        Expected e{line.section(u'\t', 0, 0), {}};
        // A term that selects nothing has an empty list. Without SkipEmptyParts the split would
        // yield one empty string, which converts to 0, and the first point would wrongly be
        // expected.
        for (const QString& index : line.section(u'\t', 1, 1).split(u',', Qt::SkipEmptyParts))
            e.indices.push_back(index.toLongLong());
        cases.push_back(e);
    }
    return cases;
}

std::vector<std::int64_t> Selected(KxCoorBase& project)
{
    std::vector<std::int64_t> selected;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        if (project.IsSelPoint(i)) selected.push_back(i);
    return selected;
}

class KxPointPropertySelTest : public ::testing::Test
{
protected:
    void SetUp() override { kxcoortest::AddPoints(project, FixturePoints()); }

    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxPointPropertySelTest, SelectionsEqualTheIndependentEvaluation)
{
    const std::vector<Expected> cases = ExpectedSelections();
    // A file that is missing or cut short would otherwise leave the loop with little or nothing to
    // test.
    ASSERT_GE(cases.size(), 30u);
    for (const Expected& e : cases) {
        // Apply returns the number of marks it changed. This equals the number of passing points
        // only when none is marked beforehand.
        project.ClearPointSel();
        const std::int64_t changed = KxPointPropertySelection::Apply(project, e.term, 1, 0, 8, feedback);
        EXPECT_EQ(changed, static_cast<std::int64_t>(e.indices.size())) << e.term.toStdString();
        EXPECT_EQ(Selected(project), e.indices) << e.term.toStdString();
    }
}

TEST_F(KxPointPropertySelTest, TheEvaluatorOnTheFieldTextsAgreesWithTheReference)
{
    // The general path alone: the texts of every point handed to the evaluator.
    for (const Expected& e : ExpectedSelections()) {
        KxLogiTermPointSel term(0, 8);
        ASSERT_TRUE(term.SetTerm(e.term, 0)) << e.term.toStdString();
        std::vector<std::int64_t> passing;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
            const std::vector<QString> texts = KxPointPropertyTerm::FieldTexts(*project.GetPointArray(), i, 8);
            if (term.CalculateResult(&texts)) passing.push_back(i);
        }
        EXPECT_EQ(passing, e.indices) << e.term.toStdString();
    }
}

TEST_F(KxPointPropertySelTest, FieldTextsLeaveInvalidCoordinatesEmpty)
{
    // "a7" holds only a height, "X2" nothing; "13" shows its values with six decimals.
    const KxPointArray& store = *project.GetPointArray();
    // The last subscript picks the field: 1 is a position value, 3 the height, 5 the validity, 6
    // and 7 the first two attributes. a7 has validity 4, so its height is written out while its
    // position text stays empty, which keeps an invalid coordinate distinct from a true 0.
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 8, 8)[1], QString());
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 8, 8)[3], QStringLiteral("260.000000"));
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 8, 8)[5], QStringLiteral("4"));
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 10, 8)[3], QString());
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 10, 8)[5], QStringLiteral("0"));
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 6, 8)[1], QStringLiteral("1000.000000"));
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 0, 8)[6], QStringLiteral("Eiche"));
    EXPECT_EQ(KxPointPropertyTerm::FieldTexts(store, 0, 8)[7], QStringLiteral("0.4"));
}

TEST_F(KxPointPropertySelTest, CompiledChainsDecideAsTheEvaluator)
{
    // Random chains of the forms the condition table writes, all compiled, against the evaluator on the texts.
    const QStringList conditions = {
        "[EA] > 1000",        "[EA] = 1000",    "[EA] <= 1010",   "[NO] >= 2010", "[NO] # 2000",     "[HE] > 250,5",
        "[HE] <= 99.9999996", "[HE] < -1",      "[HE] = 100",     "[VA] = 7",     "[VA] # 3",        "[VA] >= 4",
        "[CO] = \"BAUM\"",    "[CO] = \"b*\"",  "[CO] # \"G?B\"", "[CO] = ''",    "[CO] = \"\"",     "[CO] < \"C\"",
        "[PN] = '1001'",      "[PN] >= \"12\"", "[PN] = \"a?\"",  "[PN] # 'A7'",  "[PN] < \"X\"",    "[A1] = \"EICHE\"",
        "[A1] = 'Eiche'",     "[A2] > \"0.5\"", "[A2] = \"1,2\"", "[A3] = \"\"",  "[PN] = \" 12 \"", "[EA] > -5"};
    // The fixed seed and plain remainders give the same 300 terms on every run, so a failing term
    // can be reproduced. The standard fixes the output of mt19937, but not that of the
    // distribution classes.
    std::mt19937 random(7);
    const KxPointArray& store = *project.GetPointArray();
    for (int trial = 0; trial < 300; ++trial) {
        QString term = conditions.at(static_cast<int>(random() % conditions.size()));
        const int more = static_cast<int>(random() % 3);
        // One connective is drawn for the whole chain of one to three conditions. A term that
        // mixes & and | is not compiled, as the next test shows, and would fail the IsCompiled
        // check.
        const QString connective = random() % 2 ? QStringLiteral(" | ") : QStringLiteral(" & ");
        for (int k = 0; k < more; ++k)
            term += connective + conditions.at(static_cast<int>(random() % conditions.size()));
        KxPointPropertyTerm compiled(0, 8);
        ASSERT_TRUE(compiled.SetTerm(term, feedback)) << term.toStdString();
        // Without this check, a term that fell back to the evaluator would be compared with the
        // evaluator itself and prove nothing about the chains.
        EXPECT_TRUE(compiled.IsCompiled()) << term.toStdString();
        KxLogiTermPointSel general(0, 8);
        ASSERT_TRUE(general.SetTerm(term, 0));
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
            const std::vector<QString> texts = KxPointPropertyTerm::FieldTexts(store, i, 8);
            EXPECT_EQ(compiled.Passes(store, i), general.CalculateResult(&texts))
                << term.toStdString() << " point " << i;
        }
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxPointPropertySelTest, TermsOutsideTheChainsRunOnTheTexts)
{
    // Each term leaves the chain form in its own way: by parentheses, by negation, by arithmetic,
    // and by mixing & with |. SetTerm still accepts them; only the compiled form is not available.
    for (const char* term :
         {"([HE] > 101) & [VA] = 7", "![VA] = 7", "[HE] + 1 > 101", "[CO] = 'A' & [VA] = 7 | [HE] > 1"}) {
        KxPointPropertyTerm compiled(0, 8);
        ASSERT_TRUE(compiled.SetTerm(QString::fromUtf8(term), feedback)) << term;
        EXPECT_FALSE(compiled.IsCompiled()) << term;
    }
}

TEST_F(KxPointPropertySelTest, DeselectingTakesOnlyPassingPointsAndAnUnchangedSelectionSaysSo)
{
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        project.SetPointSel(i, 1);
    // The third argument 0 takes marks away. As every point is marked, the result 3 counts the
    // points with code GEB; the same call repeated below finds them unmarked and returns 0 with a
    // message.
    EXPECT_EQ(KxPointPropertySelection::Apply(project, QStringLiteral("[CO] = \"GEB\""), 0, 0, 8, feedback), 3);
    EXPECT_EQ(project.GetSelPointCount(), project.GetPointCount() - 3);
    EXPECT_FALSE(project.IsSelPoint(2));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    EXPECT_EQ(KxPointPropertySelection::Apply(project, QStringLiteral("[CO] = \"GEB\""), 0, 0, 8, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorEdit"));
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Punktauswahl wurde nicht verändert.")));
}

TEST_F(KxPointPropertySelTest, ARefusedTermShowsTheEvaluatorsMessageAndChangesNothing)
{
    // The result -1 stands for a term that cannot be used, 0 for a usable term that changed
    // nothing. The message's module differs too: Terms here, CoorEdit for the unchanged selection.
    EXPECT_EQ(KxPointPropertySelection::Apply(project, QStringLiteral("[XY] = 1"), 1, 0, 8, feedback), -1);
    EXPECT_EQ(project.GetSelPointCount(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Terms"));
}

TEST(KxPointPropertySelection, ProjectWithoutPointsSaysTheSelectionIsUnchanged)
{
    KxCoorBase empty;
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxPointPropertySelection::Apply(empty, QStringLiteral("[HE] > 1"), 1, 0, 8, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u);
}

TEST(KxPointPropertySelection, TheTableTermQuotesTextsAndStripsNumbers)
{
    struct Case
    {
        std::vector<Row> rows;
        int orJoined;
        bool lineBreaks;
        QString term;
    };
    // Text values get double quotes unless they carry single ones; numeric values lose quotes and
    // outer blanks but keep the decimal comma. A value not written in double quotes is followed by
    // a blank, which is why two blanks stand before the | after 7. A row without field and
    // operator is skipped, and so is a numeric row without a value, whereas an empty text value is
    // a real condition and becomes a pair of quotes.
    const std::vector<Case> cases = {
        {{{"Punktname [PN]", "=", "10*"}}, 0, false, "[PN] = \"10*\""},
        {{{"Punktname [PN]", "=", "'a7'"}}, 0, false, "[PN] = 'a7' "},
        {{{"Höhe [HE]", ">", " 250,5 "}}, 0, false, "[HE] > 250,5 "},
        {{{"Höhe [HE]", ">", "\"250\""}}, 0, false, "[HE] > 250 "},
        {{{"Code [CO]", "=", ""}}, 0, false, "[CO] = \"\""},
        {{{"Wertigkeit [VA]", "#", "7"}, {"", "", ""}, {"Attribut2 [A2]", "=", "x"}},
         1,
         false,
         "[VA] # 7  | [A2] = \"x\""},
        {{{"Rechtswert [EA]", "<", "5"}, {"Hochwert [NO]", ">", ""}, {"Hochwert [NO]", ">=", "1"}},
         0,
         true,
         "[EA] < 5  & \r\n[NO] >= 1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxPointPropertySelection::BuildTableTerm(c.rows, c.orJoined, c.lineBreaks, 8), c.term)
            << c.term.toStdString();
}

TEST(KxPointPropertySelection, TheStoredDefinitionComesBack)
{
    const std::vector<Row> rows = {{"Punktname [PN]", "=", "1*"}, {"Code [CO]", "#", ""}, {"Höhe [HE]", "", "3"}};
    const QString setting = KxPointPropertySelection::TableSetting(rows, 8);
    // Field, operator and value are each closed by a bar. The third row has no operator and is
    // dropped. The empty value of [CO] shows as two bars in a row, which keeps the groups of three
    // intact for reading back.
    EXPECT_EQ(setting, QStringLiteral("Punktname [PN]|=|1*|Code [CO]|#||"));
    EXPECT_EQ(KxPointPropertySelection::RowsFromSetting(setting), (std::vector<Row>{rows[0], rows[1]}));

    const QString text = QStringLiteral("[HE] > 1 &\r\n[CO] = 'A'");
    // The two characters of a line break are stored as the single character 0x7f and turned back
    // on reading. In the literal the escape ends at the bracket; a hex digit directly after it
    // would be taken as part of the number.
    EXPECT_EQ(KxPointPropertySelection::TextSetting(text), QStringLiteral("[HE] > 1 &\x7f[CO] = 'A'"));
    EXPECT_EQ(KxPointPropertySelection::TextFromSetting(KxPointPropertySelection::TextSetting(text)), text);
    EXPECT_EQ(KxPointPropertySelection::BuildTextTerm(text), QStringLiteral("[HE] > 1 & [CO] = 'A'"));
}

TEST(KxPointPropertySelection, ANumericFieldNeedsANumber)
{
    KxRecordingFeedback feedback;
    // Quotes are ignored and the decimal comma is accepted, so '12,5' counts as a number. abc
    // passes because [PN] is a text field, to which the check does not apply.
    EXPECT_EQ(KxPointPropertySelection::CheckNumber({"Höhe [HE]", ">", "'12,5'"}, 8, feedback), 1);
    EXPECT_EQ(KxPointPropertySelection::CheckNumber({"Punktname [PN]", ">", "abc"}, 8, feedback), 1);
    EXPECT_EQ(KxPointPropertySelection::CheckNumber({"Höhe [HE]", ">", "hoch"}, 8, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Der Filter für Höhe [HE] muss eine Zahl sein.\n\nBitte ändern Sie die Eingabe."));
}

// ---- Point filter files -----------------------------------------------------------------------------------------

class KxPointFilterFileTest : public ::testing::Test
{
protected:
    // Every call overwrites the same test.FLT. Without the Text flag the line ends reach the disk
    // exactly as given, and the file is closed when it goes out of scope, before the caller loads
    // it.
    QString Write(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("test.FLT"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

TEST_F(KxPointFilterFileTest, ATableAndATextComeBackFromTheirFiles)
{
    KxPointFilter table;
    table.concatenate = 1;
    table.rows = {{"Punktname [PN]", "=", "1*"},
                  {"Code [CO]", "#", ""},
                  {"Höhe [HE]", "<=", "'250,5'"},
                  {"Attribut8 [A8]", ">=", "Äpfel"},
                  {"Höhe [HE]", "", "1"}};
    const QString path = dir.filePath(QStringLiteral("PKTFILTER.FLT"));
    ASSERT_EQ(KxPointFilterFile::Save(path, table, 8, KxCoreServices::Get(), feedback), 1);
    KxPointFilter loaded;
    ASSERT_EQ(KxPointFilterFile::Load(path, 8, loaded, feedback), 1);
    // A definition of 0 stands for the table, 1 for the text. The fifth row has no operator, so
    // only the first four come back.
    EXPECT_EQ(loaded.definition, 0);
    EXPECT_EQ(loaded.concatenate, 1);
    EXPECT_EQ(loaded.rows, (std::vector<Row>{table.rows[0], table.rows[1], table.rows[2], table.rows[3]}));

    KxPointFilter text;
    text.definition = 1;
    text.text = QStringLiteral("([HE] > 1) &\r\n[CO] = \"Ü*\"\r\n");
    ASSERT_EQ(KxPointFilterFile::Save(path, text, 8, KxCoreServices::Get(), feedback), 1);
    // The variable still holds the four rows of the first load, so the empty rows below show that
    // a successful load clears them.
    ASSERT_EQ(KxPointFilterFile::Load(path, 8, loaded, feedback), 1);
    EXPECT_EQ(loaded.definition, 1);
    EXPECT_EQ(loaded.text, text.text) << "including the empty last line";
    EXPECT_TRUE(loaded.rows.empty());
}

TEST_F(KxPointFilterFileTest, TheFileHoldsTheCommentBlockAndOneLinePerCondition)
{
    KxPointFilter table;
    table.rows = {{"Punktname [PN]", "=", "1*"}, {"Wertigkeit [VA]", "#", "7"}};
    // Builds the lines without writing a file; the path only appears in the comment block. A
    // condition is stored with the bracketed key alone, and loading puts the full field name back,
    // as the next test shows.
    const QStringList lines = KxPointFilterFile::FilterLines(QStringLiteral("/tmp/A.FLT"), table, 8);
    EXPECT_EQ(lines, (QStringList{"! Logischer Term für Punktauswahl nach Eigenschaften.",
                                  "! Gespeichert auf Datei /tmp/A.FLT",
                                  "! Der Punktfilter kann entweder in einer Tabelle oder als Text definiert",
                                  "! werden (Erläuterung in der HTML-Hilfe).", "!" + QString(85, u'-'), "TAB=[PN]|=|1*",
                                  "TAB=[VA]|#|7", "CON=0"}));
}

TEST_F(KxPointFilterFileTest, TableAndTermLinesEndInTextModeWithTheRowsKept)
{
    // Keys are read without regard to case, and blank lines and lines starting with ! are passed
    // over. Only the first = separates key and value, so [VA] = 7 keeps its own. The presence of
    // TERM lines sets definition to 1 although a TAB line was read as well.
    const QString path = Write("! comment\r\n\r\ntab=[HE]|>|5\r\nTERM=[HE] > 5 &\r\nTerm=[VA] = 7\r\ncon=1\r\n");
    KxPointFilter loaded;
    ASSERT_EQ(KxPointFilterFile::Load(path, 8, loaded, feedback), 1);
    EXPECT_EQ(loaded.definition, 1);
    EXPECT_EQ(loaded.concatenate, 1);
    EXPECT_EQ(loaded.text, QStringLiteral("[HE] > 5 &\r\n[VA] = 7"));
    EXPECT_EQ(loaded.rows, (std::vector<Row>{{"Höhe [HE]", ">", "5"}}));
}

TEST_F(KxPointFilterFileTest, AMalformedFileStopsWithFileLineAndReason)
{
    struct Case
    {
        QByteArray content;
        int line;
        QString reason;
    };
    const QByteArray deep = "TERM=" + QByteArray(33, '(') + "[HE]>1" + QByteArray(33, ')') + "\n";
    QByteArray manyRows = "! rows\n";
    // The comparison with <= writes kMaxRows + 1 rows. With the comment line before them, the
    // first row too many stands on line kMaxRows + 2.
    for (int k = 0; k <= KxPointFilterFile::kMaxRows; ++k)
        manyRows += "TAB=[HE]|>|1\n";
    QByteArray longTerm;
    for (int k = 0; k < 9; ++k)
        longTerm += "TERM=" + QByteArray(1000, ' ') + "\n";
    const std::vector<Case> cases = {
        {"TAB=[HE]|>|1\nFOO=1\n", 2, "Unbekannter Eintrag \"FOO\""},
        {"TAB=[HE]|>\n", 1, "nicht aus Feld, Operator und Wert"},
        {"TAB=[HE]|>|1|2\n", 1, "nicht aus Feld, Operator und Wert"},
        {"TAB=[ZZ]|>|1\n", 1, "Unbekanntes Feld \"[ZZ]\""},
        {"TAB=[A9]|>|1\n", 1, "Unbekanntes Feld \"[A9]\""},
        {"TAB=[HE]|=>|1\n", 1, "Unbekannter Operator"},
        {"CON=2\n", 1, "0 (UND) oder 1 (ODER)"},
        {"! x\nTERM=" + QByteArray(2001, 'a') + "\n", 2, "länger als 2000 Zeichen"},
        {"TERM=[PN] = 'a\x01'\n", 1, "Steuerzeichen"},
        {deep, 1, "tiefer als 32 Ebenen"},
        {manyRows, KxPointFilterFile::kMaxRows + 2, "Mehr als 200 Bedingungen"},
        {longTerm, 8, "Der Term ist länger als 8000 Zeichen"},
        {"no key at all\n", 1, "Unbekannter Eintrag"},
    };
    for (const Case& c : cases) {
        const QString path = Write(c.content);
        KxPointFilter filter;
        // This row occurs in none of the contents, so it shows that a failed load leaves the
        // filter alone even when earlier lines were good, as in the first case.
        filter.rows = {{"Höhe [HE]", "=", "7"}};
        KxPointFilterFile::Error error;
        EXPECT_EQ(KxPointFilterFile::Load(path, 8, filter, feedback, &error), 0) << c.reason.toStdString();
        EXPECT_EQ(error.file, path);
        EXPECT_EQ(error.line, c.line) << c.reason.toStdString();
        EXPECT_TRUE(error.reason.contains(c.reason)) << error.reason.toStdString();
        EXPECT_EQ(filter.rows, (std::vector<Row>{{"Höhe [HE]", "=", "7"}})) << "the filter stays as it was";
        ASSERT_FALSE(feedback.Messages().isEmpty());
        // The feedback collects over all cases, so back() is the message of the current one. The
        // count after the loop demands exactly one message per case.
        EXPECT_TRUE(feedback.Messages().back().contains(path));
        EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("Zeile %1").arg(c.line)));
    }
    EXPECT_EQ(feedback.Questions().size(), static_cast<qsizetype>(cases.size()));
}

TEST_F(KxPointFilterFileTest, AFileThatCannotBeOpenedChangesNothing)
{
    KxPointFilter filter;
    filter.text = QStringLiteral("x");
    // A file that cannot be opened gives 0 as a malformed one does, but without a message.
    EXPECT_EQ(KxPointFilterFile::Load(dir.filePath(QStringLiteral("missing.FLT")), 8, filter, feedback), 0);
    EXPECT_EQ(filter.text, QStringLiteral("x"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxpointpropertyseltest
