// Report templates: the chain of "ORTELA.TPL" files (headers, aliases, numbering, visibility, what is
// kept on saving) and the lists they produce (numbers with units, text runs, flexible fields, tables,
// formulas, nesting, environment fields), written by KxReports into the list file.

#include "KxReportsTesting.h"

#include "app/KxReports.h"
#include "app/KxTplData.h"
#include "app/KxTplSection.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

namespace
{
using kxtest::ReportsFixture;

// One header of each form: with a title, without "=", with empty brackets, with nothing after "=",
// and with a blank before "=", which gives no title. The order counts as well: the chain test
// expects number 1 for "Project.Open" and 2 for "Other".
const QString kStandardReportsTemplate = QStringLiteral(
    "! Standard-Vorlage\n"
    "[Project.Open]=Projekt öffnen \n"
    "A  Projekt <<<<<<<<<<<<<<<<<<<< <$NAME>\n"
    "[Other]\n"
    " Standard Other\n"
    "[]\n"
    " ohne Namen\n"
    "[Titled]=\n"
    "[Blank] =Titel\n");

// Tests put template files into the folders of the fixture, let a KxReports read them, and then
// look either at the sections in its KxTplData or at the files it wrote.
class KxReportsTemplateTest : public ReportsFixture
{
protected:
    /// The section of the name in the scope (-1: the visible one), or null.
    static KxTplSection* Section(KxTplData& data, const QString& name, int scope)
    {
        KxDataSet* set = data.GetDataSet(name, scope);
        return set ? static_cast<KxTplSection*>(set->GetData()) : nullptr;
    }
    /// The list file written by the report writer under the name "ORTELA".
    QStringList ListLines() const { return Lines(Work(QStringLiteral("ORTELA.LST"))); }
    QStringList ErrorLines() const { return Lines(Work(QStringLiteral("ORTELA.ERR"))); }
    /// The first line of the error file that begins with the prefix of a note.
    QString FirstNote() const
    {
        // Reads the file as it is on disk, so the tests call CloseFiles before they ask for a
        // note.
        const QStringList lines = ErrorLines();
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("Hinweis in ")))
                return line;
        // The callers test the result with startsWith, so the empty string makes them fail when no
        // note was written.
        return QString();
    }
};

TEST_F(KxReportsTemplateTest, HeaderLinesGiveNameAndAlias)
{
    WriteStandard(kStandardReportsTemplate);
    KxReports reports;
    KxTplData* data = reports.GetTplData();
    ASSERT_NE(data, nullptr);
    const struct
    {
        const char* name;
        const char* alias;
    } cases[] = {{"Project.Open", "Projekt öffnen"}, {"Other", ""}, {"Titled", ""}, {"Blank", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(data->FindSection(QString::fromUtf8(c.name)), nullptr);
        EXPECT_EQ(data->GetSectionAlias(QString::fromUtf8(c.name)), QString::fromUtf8(c.alias));
    }
    EXPECT_EQ(reports.GetTplAlias(QStringLiteral("Project.Open")), QStringLiteral("Projekt öffnen"));
    // The lines after empty brackets belong to no section.
    EXPECT_EQ(data->FindSection(QStringLiteral("Other"))->GetLines(), QStringList{QStringLiteral(" Standard Other")});
    // The index of a comment is the scope of its file: 0 is the standard template, 1 the file in
    // folders.dat, 2 the one in folders.reg and 3 the one in the work folder.
    EXPECT_EQ(data->GetComment(0), QStringLiteral("! Standard-Vorlage"));
}

TEST_F(KxReportsTemplateTest, ChainNumbersSectionsAndShowsTheHighestScope)
{
    WriteStandard(kStandardReportsTemplate);
    Write(folders.dat + QStringLiteral("ORTELA.TPL"), QStringLiteral("[Project.Open]\n global\n"));
    Write(folders.reg + QStringLiteral("ORTELA.TPL"),
          QStringLiteral("! regional\n[User.First]\n eins\n[User.Second]\n zwei\n"));
    // The project file has three kinds of section: one that replaces a standard section, one that
    // no earlier file has, and one that replaces a regional section.
    Write(Work(QStringLiteral("ORTELA.TPL")),
          QStringLiteral("[Project.Open]\n lokal\n[Unknown.Section]\n fremd\n[User.First]\n lokal eins\n"));
    KxReports reports;
    KxTplData& data = *reports.GetTplData();

    // "Project.Open" stands in scopes 0, 1 and 3; without a scope the lookup gives the one from
    // scope 3.
    EXPECT_EQ(data.FindSection(QStringLiteral("Project.Open"))->GetLines(), QStringList{QStringLiteral(" lokal")});
    // A name found only in the project file is not visible. "User.First" is missing from the
    // standard too, but the regional file makes it known.
    EXPECT_EQ(data.GetDataSet(QStringLiteral("Unknown.Section"), -1), nullptr);
    // A section that replaces another takes over its number: "Project.Open" is 1 in scope 0 and in
    // scope 3. Names that first appear in the regional file count from 99999, so "User.Second"
    // gets 100000, and the project's "User.First" is again 99999.
    const struct
    {
        const char* name;
        int scope;
        std::int64_t number;
    } numbers[] = {{"Project.Open", 0, 1}, {"Other", 0, 2}, {"Project.Open", 3, 1},
                   {"User.First", 2, 99999}, {"User.Second", 2, 100000}, {"User.First", 3, 99999}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.name);
        KxTplSection* section = Section(data, QString::fromUtf8(n.name), n.scope);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetNumber(), n.number);
    }
    // Sections of one name: the lower scope first.
    KxDataSet* global = data.GetDataSet(QStringLiteral("Project.Open"), 1);
    KxDataSet* local = data.GetDataSet(QStringLiteral("Project.Open"), 3);
    EXPECT_LT(data.CompareDataSet(global, local, 1), 0);
    EXPECT_GT(data.CompareDataSet(local, global, 1), 0);
    // Comments: a file without one takes that of the nearest earlier file.
    EXPECT_EQ(data.GetComment(1), QStringLiteral("! Standard-Vorlage"));
    EXPECT_EQ(data.GetComment(2), QStringLiteral("! regional"));
    EXPECT_EQ(data.GetComment(3), QStringLiteral("! regional"));
}

TEST_F(KxReportsTemplateTest, FileOfCommentsOnlyHasNoSection)
{
    WriteStandard(kStandardReportsTemplate);
    Write(folders.dat + QStringLiteral("ORTELA.TPL"), QStringLiteral("! erste Zeile\n\n! dritte Zeile\n"));
    KxReports reports;
    KxTplData& data = *reports.GetTplData();
    int counts[5] = {};
    data.GetCount(0, counts);
    EXPECT_EQ(counts[1], 0);
    // The lines of a comment are joined by the character 0x7F, and the blank line between them
    // leaves two in a row. In such a literal the escape must not be followed by a hexadecimal
    // digit, which would be read as part of it.
    EXPECT_EQ(data.GetComment(1), QStringLiteral("! erste Zeile\x7F\x7F! dritte Zeile"));
}

TEST_F(KxReportsTemplateTest, SavingAProjectFileKeepsSectionsTheStandardDoesNotKnow)
{
    WriteStandard(kStandardReportsTemplate);
    const QString local = Work(QStringLiteral("ORTELA.TPL"));
    Write(local, QStringLiteral("[Project.Open]=Mein Titel\nA  lokal <$NAME>\n\n[Unknown.Section]\n fremd\n"
                                "[]\n leer\n"));
    KxReports reports;
    KxTplData& data = *reports.GetTplData();
    KxTplSection* section = data.FindSection(QStringLiteral("Project.Open"));
    ASSERT_NE(section, nullptr);
    // The new line goes behind the blank line that ends the section in the file, so the saved file
    // shows the blank line before " neu".
    section->AddLine(QStringLiteral(" neu"));
    // The line was added to the section itself, so the data is marked as modified by hand before
    // saving.
    data.SetModified(1);
    ASSERT_EQ(data.SaveData(), 1);
    // The file is written in a new order: first the comment, taken from the standard because the
    // project file has none, then the unknown and the nameless section with their lines, and last
    // the section the standard knows.
    const QStringList expected = {QStringLiteral("! Standard-Vorlage"), QStringLiteral("[Unknown.Section]"),
                                  QStringLiteral(" fremd"), QStringLiteral("[]"), QStringLiteral(" leer"),
                                  QStringLiteral("[Project.Open]=Mein Titel"), QStringLiteral("A  lokal <$NAME>"),
                                  QString(), QStringLiteral(" neu")};
    EXPECT_EQ(Lines(local), expected);
    // Saving writes the project file only and creates none in the other folder of the chain.
    EXPECT_FALSE(QFile::exists(folders.dat + QStringLiteral("ORTELA.TPL")));
}

TEST_F(KxReportsTemplateTest, ATextHoldingALoneCarriageReturnIsNotSavedAsStructure)
{
    // In a template file of LF lines a lone CR is text; the CR LF file written ended the line at it, so a section
    // name read back as two lines (a section and a stray line) and a line's tail beginning with "[" as a section.
    // The save is refused with its message and the file stays as it was.
    const QByteArray cases[] = {
        "[User.A\rB]\n eins\n",
        "[User.A]=Titel\rzwei\n eins\n",
        "[User.A]\n eins\r[User.B]\n",
        "! Kopf\n! mehr\r[User.C]\n[User.A]\n eins\n",
    };
    WriteStandard(kStandardReportsTemplate);
    const QString local = Work(QStringLiteral("ORTELA.TPL"));
    for (const QByteArray& bytes : cases) {
        {
            // The bytes are written without text mode, so each CR and LF arrives as given;
            // Truncate removes the previous case. The block closes the file before the report
            // writer reads it.
            QFile file(local);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        // Declared outside the block of the report writer, so it outlives the writer and the data
        // that hold its address.
        KxRecordingFeedback feedback;
        QStringList before;
        {
            KxReports reports;
            reports.SetFeedback(&feedback);
            KxTplData& data = *reports.GetTplData();
            data.SetFeedback(&feedback);
            // The iterator runs over the visible sections (-1) and ends the loop with null. The
            // names are noted before the save, to be compared with those of a fresh read.
            for (KxDataIterator it(&data, -1); KxDataSet* set = it.GetNextDataSet();)
                before << set->GetName();
            // No section was edited; the mark makes the save worth attempting, so that the 0 comes
            // from the refusal.
            data.SetModified(1);
            EXPECT_EQ(data.SaveData(), 0) << bytes.toHex().constData();
        }
        EXPECT_EQ(Read(local), bytes);
        // One refused save gives exactly one message. The ASSERT also guards the access to the
        // first message below.
        ASSERT_EQ(feedback.Questions().size(), 1) << bytes.toHex().constData();
        // Every case uses names beginning with "User.", so this one check shows that the message
        // names a section.
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("User."))) << qPrintable(feedback.Messages()[0]);
        // A second writer reads the file from disk again and must find the same sections in the
        // same order.
        KxReports again;
        QStringList after;
        for (KxDataIterator it(again.GetTplData(), -1); KxDataSet* set = it.GetNextDataSet();)
            after << set->GetName();
        EXPECT_EQ(after, before);
    }
}

TEST_F(KxReportsTemplateTest, MissingStandardTemplateIsReportedOnce)
{
    kxw::test::ModalDriver modal;
    // This test writes no standard template, so the first request for the template data brings up
    // the box. Its answer has to be scripted before that request.
    modal.onBoxId(5267, 1);
    KxReports reports;
    reports.SetFeedback(&KxFeedback::Default());
    // Even without the standard file there is a data object, only without the section asked for
    // below.
    ASSERT_NE(reports.GetTplData(), nullptr);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.contains(QStringLiteral("ORTELA.GER")));
    modal.onBoxId(5268, 1);
    EXPECT_EQ(reports.LoadTemplate(QStringLiteral("Project.Open"), 0), 0);
    // Two boxes in all: the load reports the missing section, and the missing file is not reported
    // a second time.
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxReportsTemplateTest, QuestionsOfTheTemplatesGoToTheWritersFeedback)
{
    // Nothing is scripted here; the driver is only asked at the end whether any box appeared on
    // the screen instead of going to the feedback.
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxReports reports;
    reports.SetFeedback(&feedback);
    ASSERT_NE(reports.GetTplData(), nullptr);
    EXPECT_EQ(reports.LoadTemplate(QStringLiteral("Project.Open"), 0), 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 5267u);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("ORTELA.GER")));
    EXPECT_EQ(feedback.Questions()[1].question.textId, 5268u);
    EXPECT_TRUE(feedback.Messages()[1].contains(QStringLiteral("Project.Open")));
    for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
        EXPECT_EQ(asked.question.picture, 1090u);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxReportsTemplateTest, GoldenListFile)
{
    // The values go into the runs of a line in the order of the fields behind it. The "T" line is
    // repeated for each row, and a factor applies before formatting: 1.2345 in <DIST*1000> is
    // shown as 1234.50.
    WriteStandard(QStringLiteral("[Test.Points]=Punktliste\n"
                                 "A  Koordinatenliste <<<<<<<<<<<<<<<<<<<< <$TITLE>\n"
                                 "\n"
                                 "   Punkt                Rechts         Hoch\n"
                                 "T  >>>>>>>>>>>>  ########.###  ########.###<$NAME><EAST><NORTH>\n"
                                 "!  Summe\n"
                                 "   Anzahl: ####  Strecke: #####.## m<COUNT><DIST*1000>\n"));
    KxReports reports;
    reports.SetAppName(QStringLiteral("ORTELA"));
    struct Row
    {
        const char* name;
        double east, north;
    };
    // Runs one list from loading to output. Setting $NAME again begins the next table row, so the
    // three fields of a row must be set together. A failed ASSERT leaves only the lambda.
    const auto list = [&](const QString& title, std::initializer_list<Row> rows, double distance) {
        ASSERT_EQ(reports.LoadTemplate(QStringLiteral("Test.Points"), 1), 1);
        reports.SetListValue(QStringLiteral("$TITLE"), title);
        for (const Row& row : rows) {
            reports.SetListValue(QStringLiteral("$NAME"), QString::fromUtf8(row.name));
            reports.SetListValue(QStringLiteral("EAST"), row.east);
            reports.SetListValue(QStringLiteral("NORTH"), row.north);
        }
        reports.SetListValue(QStringLiteral("COUNT"), static_cast<std::int64_t>(rows.size()));
        reports.SetListValue(QStringLiteral("DIST"), distance);
        ASSERT_EQ(reports.OutputList(1), 1);
    };
    // The last row overfills its runs on purpose: a name of 16 characters in a run of 12, and 14
    // digits before the point where there is room for 8.
    list(QStringLiteral("Baustelle Nord"),
         {{"1001", 1234.5678, 5678.1}, {"P2", -12.3456, 250.0}, {"Grenzpunkt-12345", 12345678901234.0, 100.0}}, 1.2345);
    // The second list goes into the same open list file, so the fixture holds both lists, one
    // after the other.
    list(QStringLiteral("Baustelle Süd"), {{"7", 10.0, 20.0}}, 0.5);
    // The file must be closed before it is read, so that everything written is on disk.
    reports.CloseFiles();
    EXPECT_EQ(Read(Work(QStringLiteral("ORTELA.LST"))), Fixture(QStringLiteral("points.lst")));
}

TEST(KxReportsFormatNumber, UnitsDecimalCommaAndOverflow)
{
    // Expected texts: 100 gon = 90 degrees, -120 gon = -108 degrees + 360 = 252, 50.5 gon = 45.45 degrees
    // = 45 degrees 27 minutes, 10 m = 32.8084 ft, 1.5 m = 4 ft 11.06 in; 1 DIN rounding.
    const struct
    {
        // The run decides the unit and the form: a degree sign inside it turns gon into degrees, a
        // foot mark turns metres into feet, a comma is kept as decimal sign and asterisks fill
        // with leading zeros. A number too wide for its run gives question marks around the
        // unchanged point.
        const char16_t* run;
        double value;
        const char16_t* expected;
    } cases[] = {
        {u"###\u00B0####", 100.0, u" 90\u00B00000"},
        {u"###\u00B0####", -120.0, u"252\u00B00000"},
        {u"###\u00B0##'", 50.5, u" 45\u00B027'"},
        {u"###'##", 10.0, u" 32'81"},
        {u"####,##", 3.14159, u"   3,14"},
        {u"##.#", 12345.0, u"??.?"},
        {u"*****", 42.0, u"00042"},
    };
    for (const auto& c : cases) {
        QString line = QString::fromUtf16(c.run);
        SCOPED_TRACE(line.toStdString());
        // The run is overwritten in place, from position 0 over the whole line, and keeps its
        // length.
        KxTplData::FormatNumber(c.value, line, 0, line.size(), 1);
        EXPECT_EQ(line, QString::fromUtf16(c.expected));
    }
}

TEST(KxReportsFormatNumber, FlexibleFieldWrapsAtTheLineLength)
{
    const QString text(70, u'x');
    const QString blanks(10, u' ');
    // Text that starts in column 10 of a line of 40 has room for 30 characters, so 70 are split
    // into 30, 30 and 10. Each further line is indented by 10 blanks to stay under the first.
    EXPECT_EQ(KxTplData::WrapFlexible(text, 10, 40),
              QString(30, u'x') + QStringLiteral("\r\n") + blanks + QString(30, u'x') + QStringLiteral("\r\n") + blanks
                  + QString(10, u'x'));
    // From column 30 only 10 characters fit and the path has 12. The break comes after the last
    // slash that still fits, so the first line holds the 8 characters "Weg/zum/" and not a full
    // 10.
    EXPECT_EQ(KxTplData::WrapFlexible(QStringLiteral("Weg/zum/Ziel"), 30, 40),
              QStringLiteral("Weg/zum/\r\n") + QString(30, u' ') + QStringLiteral("Ziel"));
    // Text that fits is returned without a line break or indentation.
    EXPECT_EQ(KxTplData::WrapFlexible(QStringLiteral("kurz"), 10, 40), QStringLiteral("kurz"));
}

// Gives each list test a report writer over one standard file, with a small section for each
// behaviour. The tests follow one order: load a section, set its values, output, close the files,
// read them.
class KxReportsListTest : public KxReportsTemplateTest
{
protected:
    void SetUp() override
    {
        KxReportsTemplateTest::SetUp();
        // The first column of a template line controls the line and is not printed: " |<<<<<<|"
        // begins with the bar in the list, and the "T" of a table line does not appear.
        WriteStandard(QStringLiteral(
            "[Runs]\n"
            " |<<<<<<|>>>>>>|<$LEFT><$RIGHT>\n"
            " ###.####\u00B0|<ANGLE>\n"
            "[Values]\n"
            " #####|#####|#####|#####|<DIST*1000><X/0><Y><Z>\n"
            "[Table]\n"
            "T ####.###  ####.###<EAST><NORTH>\n"
            " Summe ####<SUM>\n"
            "[Formula]\n"
            " ####.##  ####.##<X>{<A>/<B>}\n"
            "[Bad]\n"
            " ####.##{<A>+*<B>}\n"
            "[Outer]\n"
            " Aussen ####<Y>\n"
            "[Inner]\n"
            " Innen ####<X>\n"
            "[Environment]\n"
            " Rechner <<<<<<<<<<<< <$$COMPUTERNAME>\n"
            " Pfad <<<<<<<<<<<< <$$HOME>\n"
            "[NoPlace]\n"
            " kein Platz<N>\n"));
        reports = std::make_unique<KxReports>();
        reports->SetFeedback(&KxFeedback::Default()); // its questions are the scripted boxes
        reports->SetAppName(QStringLiteral("ORTELA"));
    }
    void TearDown() override
    {
        // The report writer goes first, while the fixture it works in still exists.
        reports.reset();
        KxReportsTemplateTest::TearDown();
    }

    std::unique_ptr<KxReports> reports;
};

TEST_F(KxReportsListTest, TextRunsCutAndAngleOutsideItsRunStaysInGon)
{
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Runs"), 1), 1);
    // A run of "<" keeps the beginning of a text that is too long and a run of ">" its end: six of
    // the ten letters remain, "ABCDEF" and "EFGHIJ".
    reports->SetListValue(QStringLiteral("$LEFT"), QStringLiteral("ABCDEFGHIJ"));
    reports->SetListValue(QStringLiteral("$RIGHT"), QStringLiteral("ABCDEFGHIJ"));
    // Here the degree sign stands behind the run "###.####" and not inside it, so it is plain text
    // and 100 is not converted to 90.
    reports->SetListValue(QStringLiteral("ANGLE"), 100.0);
    ASSERT_EQ(reports->OutputList(1), 1);
    reports->CloseFiles();
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("|ABCDEF|EFGHIJ|"), QString::fromUtf8("100.0000°|")}));
}

TEST_F(KxReportsListTest, FactorsDivisionByZeroAndTextsInNumberFields)
{
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Values"), 1), 1);
    // The four fields show 1.23 * 1000 = 1230, a division by zero printed as 0, a text that is no
    // number set right-justified as it is, and "12.6 m" read as 12.6 and rounded to 13 because its
    // run has no decimals.
    reports->SetListValue(QStringLiteral("DIST"), 1.23);
    reports->SetListValue(QStringLiteral("X"), 5.0);
    reports->SetListValue(QStringLiteral("Y"), QStringLiteral("(12)"));
    reports->SetListValue(QStringLiteral("Z"), QStringLiteral("12.6 m"));
    ASSERT_EQ(reports->OutputList(1), 1);
    reports->CloseFiles();
    EXPECT_EQ(ListLines(), QStringList{QStringLiteral(" 1230|    0| (12)|   13|")});
}

TEST_F(KxReportsListTest, TableRowsRepeatAndPlainFieldsWarnOncePerOutput)
{
    kxw::test::ModalDriver modal;
    modal.onBoxId(5271, 1, 2);
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Table"), 1), 1);
    reports->SetListValue(QStringLiteral("EAST"), 1.0);
    reports->SetListValue(QStringLiteral("NORTH"), 2.0);
    // A second value for a field of the "T" line begins a new row instead of replacing the first
    // value.
    reports->SetListValue(QStringLiteral("EAST"), 3.0);
    reports->SetListValue(QStringLiteral("NORTH"), 4.0);
    // "SUM" stands in a plain line, which does not repeat. The second value brings up the warning
    // and is dropped, so the list shows 7 and not 8.
    reports->SetListValue(QStringLiteral("SUM"), 7.0);
    reports->SetListValue(QStringLiteral("SUM"), 8.0);
    EXPECT_EQ(modal.boxes().size(), 1);
    ASSERT_EQ(reports->OutputList(1), 1);
    // A row with only the second field set fills nothing: the first field ends the line.
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Table"), 1), 1);
    reports->SetListValue(QStringLiteral("SUM"), 8.0);
    reports->SetListValue(QStringLiteral("SUM"), 9.0);
    // After the warning a further value in the same output replaces the old one without another
    // box: 8 is set, 9 warns and 10 is printed. The warning is counted anew for each output, which
    // gives the second box.
    reports->SetListValue(QStringLiteral("SUM"), 10.0);
    EXPECT_EQ(modal.boxes().size(), 2);
    reports->SetListValue(QStringLiteral("NORTH"), 5.0);
    // The box for a field without a value comes from OutputList, so it is scripted just before
    // that call.
    modal.onBoxId(5270, 1);
    ASSERT_EQ(reports->OutputList(1), 1);
    reports->CloseFiles();
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("    1.000     2.000"), QStringLiteral("    3.000     4.000"),
                                        QStringLiteral("Summe    7"), QStringLiteral(" ####.###  ####.###"),
                                        QStringLiteral("Summe   10")}));
    // Two warnings for "SUM" and one box for the missing field; the ASSERT guards the index 2
    // below.
    ASSERT_EQ(modal.boxes().size(), 3);
    EXPECT_TRUE(modal.boxes()[2].text.contains(QStringLiteral("<EAST>")));
}

TEST_F(KxReportsListTest, FormulasNeedAllOperandsAndReportFaultsOnce)
{
    kxw::test::ModalDriver modal;
    modal.onBoxId(5270, 1);
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Formula"), 1), 1);
    // "B" stays unset, so the formula has no result: its run is left out while <X> in the same
    // line is still printed.
    reports->SetListValue(QStringLiteral("X"), 1.0);
    reports->SetListValue(QStringLiteral("A"), 1.5);
    ASSERT_EQ(reports->OutputList(1), 1);
    // Operands far below a millionth keep their value: 1e-6 / 4e-7 = 2.5.
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Formula"), 1), 1);
    reports->SetListValue(QStringLiteral("X"), 2.0);
    reports->SetListValue(QStringLiteral("A"), 1e-6);
    reports->SetListValue(QStringLiteral("B"), 4e-7);
    ASSERT_EQ(reports->OutputList(1), 1);
    reports->CloseFiles();
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("   1.00"), QStringLiteral("   2.00     2.50")}));
    EXPECT_TRUE(ErrorLines().isEmpty());

    QString reported;
    OnReportBox(modal, reported);
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Bad"), 1), 1);
    reports->SetListValue(QStringLiteral("A"), 1.0);
    reports->SetListValue(QStringLiteral("B"), 2.0);
    // Both operands are set, so the fault lies in the formula "<A>+*<B>" itself. The box only
    // points to the error file; the note there names the section.
    ASSERT_EQ(reports->OutputList(1), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(reported,
              QStringLiteral("Bei der Ausgabe der TPL-Datei wurden Warnungen in der ERR-Datei aufgezeichnet."));
    reports->CloseFiles();
    EXPECT_TRUE(FirstNote().startsWith(QStringLiteral("Hinweis in Reports : In der TPL-Datei")));
    EXPECT_TRUE(ErrorLines().join(u' ').contains(QStringLiteral("[Bad]")));
}

TEST_F(KxReportsListTest, NestedTemplateFollowsTheOuterOne)
{
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Outer"), 1), 1);
    // Loading a second template before the first is put out nests it in the first. A value goes to
    // the template that has its field: <X> to "Inner", <Y> to "Outer".
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Inner"), 0), 1);
    reports->SetListValue(QStringLiteral("X"), 1.0);
    EXPECT_EQ(reports->GotListValues(1), 1);
    EXPECT_EQ(reports->GotListValues(0), 0);
    // The call returns 1 but writes nothing, because the outer template has no value yet. Both
    // templates and the value of <X> are kept, so after <Y> is set the next output writes the two,
    // the outer one first.
    ASSERT_EQ(reports->OutputList(1), 1);
    reports->CloseFiles();
    EXPECT_TRUE(ListLines().isEmpty());
    reports->SetListValue(QStringLiteral("Y"), 2.0);
    ASSERT_EQ(reports->OutputList(1), 1);
    reports->CloseFiles();
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("Aussen    2"), QStringLiteral("Innen    1")}));
}

TEST_F(KxReportsListTest, EnvironmentFieldsShowOnlyReleasedVariables)
{
    // The environment belongs to the whole process, so the old value is kept and put back once the
    // list has been put out.
    const QByteArray oldComputer = qgetenv("COMPUTERNAME");
    qputenv("COMPUTERNAME", "VERMESSUNG1");
    kxw::test::ModalDriver modal;
    modal.onBoxId(5270, 1);
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("Environment"), 1), 1);
    ASSERT_EQ(reports->OutputList(1), 1);
    qputenv("COMPUTERNAME", oldComputer);
    reports->CloseFiles();
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("Rechner VERMESSUNG1"), QStringLiteral("Pfad <<<<<<<<<<<<")}));
    // The single box is for <$$HOME>, which is not released: its run stays in the list as it
    // stands in the template. The computer name is filled in without a question.
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.endsWith(QStringLiteral("<$$HOME>")));
}

TEST_F(KxReportsListTest, FieldWithoutPlaceholderIsNotedOnce)
{
    kxw::test::ModalDriver modal;
    QString reported;
    OnReportBox(modal, reported);
    ASSERT_EQ(reports->LoadTemplate(QStringLiteral("NoPlace"), 1), 1);
    reports->SetListValue(QStringLiteral("N"), 1.0);
    ASSERT_EQ(reports->OutputList(1), 1);
    reports->CloseFiles();
    // The line is printed without the value. The missing run does not stop the output; it is noted
    // in the error file, and a box points to that note.
    EXPECT_EQ(ListLines(), QStringList{QStringLiteral("kein Platz")});
    EXPECT_TRUE(FirstNote().startsWith(QStringLiteral("Hinweis in Reports : Kein Platzhalter")));
}
} // namespace
