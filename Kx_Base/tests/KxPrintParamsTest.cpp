// Print parameters: defaults, settings of the general and stored setups, header files searched
// project -> user -> regional, header placeholders, selection and print range, and the job summary.

#include "files/KxPersistence.h"
#include "framework/CPrintParams.h"
#include "KxPrintTestHelpers.h"
#include "KxSettingsFileHelpers.h"
#include "testsupport/KxManualClock.h"
#include "utilities/KxTime.h"

#include <QFileInfo>

namespace
{
// Three different texts, so that a loaded header reveals the folder it came from.
const QByteArray kProjectHeader = "Projektkopf\r\nZeile zwei\r\n";
const QByteArray kUserHeader = "Benutzerkopf Seite:###\r\n";
const QByteArray kRegionalHeader = "Regional\r\n";

QString Line(const QString& text, int index)
{
    // value() returns an empty string for an index past the end, so a missing line fails a
    // comparison instead of stopping the run.
    return text.split(QStringLiteral("\r\n")).value(index);
}

// Key names of a section in the order the file holds them.
QStringList KeysOf(const QByteArray& file, const QByteArray& section)
{
    QStringList keys;
    bool inSection = false;
    // A byte order mark in front of the first line would hide its opening bracket, and the section
    // would be missed.
    const QByteArray bom = "\xEF\xBB\xBF";
    for (const QByteArray& raw : file.split('\n')) {
        const QByteArray line = raw.startsWith(bom) ? raw.mid(3).trimmed() : raw.trimmed();
        if (line.startsWith('['))
            inSection = line == "[" + section + "]";
        else if (inSection && line.contains('='))
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    }
    return keys;
}
} // namespace

// Adds the user's settings file to the fixture. Tests either write it before LoadINI, to see what
// is read, or inspect it after SaveINI.
class KxPrintParamsTest : public kxtest::PrintParamsFixture
{
protected:
    QString UserIni() { return root + QStringLiteral("usr/KxUser.INI"); }
    void WriteUserIni(const QByteArray& content) { kxtest::WriteFile(UserIni(), "\xEF\xBB\xBF" + content); }
};

// ---- Defaults and settings ------------------------------------------------------------------------

TEST_F(KxPrintParamsTest, FreshObjectWithoutHeaderFilesHasTheDefaultHeaders)
{
    CPrintParams params;
    // With no settings and no header files present, the values below are the built-in ones.
    params.LoadINI(0);
    EXPECT_EQ(params.m_strSection, QStringLiteral("PrintDialog"));
    EXPECT_EQ(params.m_nTop, 20);
    EXPECT_EQ(params.m_nBottom, 10);
    EXPECT_EQ(params.m_nLeft, 22);
    EXPECT_EQ(params.m_nRight, 12);
    EXPECT_EQ(params.m_strFont1, QStringLiteral("Courier New"));
    EXPECT_EQ(params.m_nFontSize2, 9);
    EXPECT_EQ(params.m_bBold2, 1);
    EXPECT_EQ(params.m_bEqualTop, 1);
    EXPECT_EQ(params.m_nTopLines[0], 5);
    EXPECT_EQ(params.m_nTopLines[1], 3);
    // All lines have the same width: 32 + 43 + 9 characters in the first line, 7 + 46 + 8 + 11 + 7
    // + 5 in the third, both 84.
    EXPECT_EQ(params.m_nTopWidth[1], 84);
    // With switches of 0 or 1 the sum is 4 only if both headers and both frames are on.
    EXPECT_EQ(params.m_bHead[0] + params.m_bHead[1] + params.m_bFrame[0] + params.m_bFrame[1], 4);

    const QString following = params.m_strTop[1];
    EXPECT_EQ(following.count(QStringLiteral("\r\n")), 3);
    EXPECT_EQ(Line(following, 0), QString(32, u'$') + QString(43, u' ') + QStringLiteral("Seite:###"));
    EXPECT_EQ(Line(following, 2), QStringLiteral("Datei: ") + QString(46, u'*') + QStringLiteral(" Datum: ")
                                      + QString(11, u'*') + QStringLiteral(" Zeit: ") + QString(5, u'*'));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Line(following, i).size(), 84) << i;
    // The first-page header is two lines of its own followed by the complete header of the
    // following pages, 2 + 3 = 5 lines.
    const QString first = params.m_strTop[0];
    EXPECT_EQ(first.count(QStringLiteral("\r\n")), 5);
    EXPECT_EQ(Line(first, 1), QString(84, u'-'));
    EXPECT_TRUE(first.endsWith(following));
}

TEST_F(KxPrintParamsTest, SettingsLoadFromTheSetupsSectionAndFontSizesAreCut)
{
    WriteUserIni("[PrintDialog]\r\nTOP=35\r\nFONTSIZE1=40\r\nFONTSIZE2=33\r\nPNAME=Allgemein\r\n"
                 "[PrintDialog3]\r\nTOP=5\r\nFONTSIZE2=12\r\nPNAME=Fake Simplex 300\r\nEQUALTOP=0\r\n");
    // Sizes above 32 are cut to 32. Setup 9 has no section, so the general one is read, yet
    // GetMyPrint still reports 9. Setup 3 has no FONTSIZE1 and gets the default 9, not the general
    // section's value: a stored setup does not inherit from the general one.
    const struct
    {
        int setup;
        const char* section;
        int top;
        int fontSize1;
        int fontSize2;
        const char* printer;
    } cases[] = {
        {0, "PrintDialog", 35, 32, 32, ""},           // the general setup does not read PNAME
        {9, "PrintDialog", 35, 32, 32, ""},           // no stored setup 9
        {3, "PrintDialog3", 5, 9, 12, "Fake Simplex 300"},
    };
    for (const auto& c : cases) {
        // A new object for each case, because a key missing from the file would keep the value of
        // the case before.
        CPrintParams params;
        params.LoadINI(c.setup);
        EXPECT_EQ(params.GetMyPrint(), c.setup);
        EXPECT_EQ(params.m_strSection, QString::fromUtf8(c.section)) << c.setup;
        EXPECT_EQ(params.m_nTop, c.top) << c.setup;
        EXPECT_EQ(params.m_nFontSize1, c.fontSize1) << c.setup;
        EXPECT_EQ(params.m_nFontSize2, c.fontSize2) << c.setup;
        EXPECT_EQ(params.m_strPrinter, QString::fromUtf8(c.printer)) << c.setup;
    }
}

TEST_F(KxPrintParamsTest, GeneralSetupTakesTheGeneralPrinterName)
{
    CPrintParams params;
    // The name is set before loading, since LoadINI(0) copies it into m_strPrinter.
    params.m_strGeneralPrinter = QStringLiteral("Fake A4 600");
    params.LoadINI(0);
    EXPECT_EQ(params.m_strPrinter, QStringLiteral("Fake A4 600"));
}

TEST_F(KxPrintParamsTest, SaveWritesTheKeysInBindingOrderThenThePrinter)
{
    CPrintParams params;
    params.LoadINI(2);
    params.m_nTop = 31;
    params.m_strPrinter = QStringLiteral("Fake Simplex 300");
    EXPECT_EQ(params.SaveINI(), 1);
    // The configuration name is written by a separate static call after SaveINI, which is why
    // CFGNAME stands last in the section.
    EXPECT_EQ(CPrintParams::SaveCfgName(QStringLiteral("Plotter groß"), 2), 1);
    const QStringList expected = {
        "TOP",      "BOTTOM",    "LEFT",      "RIGHT",   "DUPLEX",    "DUPNEED",   "COLORED",  "INDEX",
        "BLOCK",    "LEFTRI",    "FONTNAME1", "FONTSIZE1", "BOLDFONT1", "ASTEXT1", "ASVIEW1",  "FONTNAME2",
        "FONTSIZE2", "BOLDFONT2", "ASVIEW2",  "EQUALTOP", "FRAME1",    "HEAD1",     "FRAME2",   "HEAD2",
        "COPIES",   "ORIENT",    "LASTHEADFILE", "PNAME", "CFGNAME"};
    // The order matters here, not just the set of keys. A newly bound key has to be added to the
    // list at the place where it is written.
    EXPECT_EQ(KeysOf(kxtest::ReadAll(UserIni()), "PrintDialog2"), expected);

    CPrintParams again;
    again.LoadINI(2);
    EXPECT_EQ(again.m_nTop, 31);
    EXPECT_EQ(again.m_strPrinter, QStringLiteral("Fake Simplex 300"));
    EXPECT_EQ(CPrintParams::LoadCfgName(2), QStringLiteral("Plotter groß"));
    // Without a stored name a default is made from the setup number.
    EXPECT_EQ(CPrintParams::LoadCfgName(5), QStringLiteral("Konfiguration 5"));
}

TEST_F(KxPrintParamsTest, StaysBoundAfterSavingSoASecondSaveWritesTheNewValues)
{
    CPrintParams params;
    params.LoadINI(0);
    params.m_nLeft = 17;
    params.SaveINI();
    params.m_nLeft = 18;
    // There is no LoadINI between the two saves. If saving ended the binding, the file would keep
    // 17.
    params.SaveINI();
    CPrintParams again;
    again.LoadINI(0);
    EXPECT_EQ(again.m_nLeft, 18);
}

TEST_F(KxPrintParamsTest, CancelledEditsAreDiscardedByLoadingAgain)
{
    CPrintParams params;
    params.LoadINI(0);
    params.m_nRight = 44;
    // The file has no RIGHT key at this point, so loading again finds nothing to put in place of
    // 44. Dropping an edit by reloading works only for keys the file contains, as the second half
    // shows.
    params.ReleaseINI();
    params.LoadINI(0);
    EXPECT_EQ(params.m_nRight, 44) << "a key missing from the file keeps the value";
    WriteUserIni("[PrintDialog]\r\nRIGHT=7\r\n");
    params.m_nRight = 44;
    params.LoadINI(0);
    EXPECT_EQ(params.m_nRight, 7);
}

// ---- Header files ---------------------------------------------------------------------------------

TEST_F(KxPrintParamsTest, HeaderFileNamesOfTheThreeFoldersAndStoredSetups)
{
    CPrintParams params;
    params.LoadINI(0);
    // The first argument picks the folder: 2 project, 1 user, 0 regional. The second is the header
    // slot, and its file names run the other way round from what one may expect: slot 1 is
    // PRINT.HDR, slot 0 is PRINT1.HDR.
    EXPECT_EQ(params.GetTopFileName(2, 1), folders.settings + QStringLiteral("PRINT.HDR"));
    EXPECT_EQ(params.GetTopFileName(1, 0), root + QStringLiteral("usr/PRINT1.HDR"));
    EXPECT_EQ(params.GetTopFileName(0, 1), folders.reg + QStringLiteral("PRINT.HDR"));
    params.LoadINI(3);
    // A stored setup puts MY and its number in front of the same names.
    EXPECT_EQ(params.GetTopFileName(1, 1), root + QStringLiteral("usr/MY3PRINT.HDR"));
    // A folder number outside 0 to 2 also leads to the regional folder.
    EXPECT_EQ(params.GetTopFileName(7, 0), folders.reg + QStringLiteral("MY3PRINT1.HDR"));
}

TEST_F(KxPrintParamsTest, HeaderFilesAreSearchedProjectThenUserThenRegional)
{
    const QString user = root + QStringLiteral("usr/");
    // The cases drop the folder with the highest rank one after the other, so the next one in line
    // has to win.
    const struct
    {
        bool project, user, regional;
        QByteArray expected;
    } cases[] = {
        {true, true, true, kProjectHeader},
        {false, true, true, kUserHeader},
        {false, false, true, kRegionalHeader},
    };
    for (const auto& c : cases) {
        // Files left over from the case before would otherwise be found first.
        for (const QString& folder : {folders.settings, user, folders.reg})
            QFile::remove(folder + QStringLiteral("PRINT.HDR"));
        if (c.project)
            kxtest::WriteFile(folders.settings + QStringLiteral("PRINT.HDR"), kProjectHeader);
        if (c.user)
            kxtest::WriteFile(user + QStringLiteral("PRINT.HDR"), kUserHeader);
        if (c.regional)
            kxtest::WriteFile(folders.reg + QStringLiteral("PRINT.HDR"), kRegionalHeader);
        CPrintParams params;
        params.LoadINI(0);
        EXPECT_EQ(params.m_strTop[1], QString::fromUtf8(c.expected));
        EXPECT_EQ(params.m_nTopLines[1], c.expected.count("\r\n"));
        EXPECT_EQ(params.m_nTopPrinted[1], c.expected.count("\r\n"));
        // Slot 0 reads PRINT1.HDR, which does not exist here; the two slots are searched
        // independently.
        EXPECT_EQ(params.m_nTopLines[0], 5) << "the first-page header keeps its default";
    }
}

TEST_F(KxPrintParamsTest, EmptyHeaderFileMakesTheHeaderZeroLinesUnlessALaterFolderHasText)
{
    // An existing but empty file is not the same as a missing one: it gives a header of zero lines
    // instead of the default header.
    kxtest::WriteFile(folders.settings + QStringLiteral("PRINT.HDR"), "");
    CPrintParams params;
    params.LoadINI(0);
    EXPECT_EQ(params.m_nTopLines[1], 0);
    EXPECT_EQ(params.m_nTopWidth[1], 0);

    // The empty project file is still there. The search goes on past it, and the text in the
    // regional folder is taken.
    kxtest::WriteFile(folders.reg + QStringLiteral("PRINT.HDR"), "Kopf\r\n");
    params.LoadINI(0);
    EXPECT_EQ(params.m_strTop[1], QStringLiteral("Kopf\r\n"));
    EXPECT_EQ(params.m_nTopLines[1], 1);
    EXPECT_EQ(params.m_nTopWidth[1], 4);
}

TEST_F(KxPrintParamsTest, HeaderFileReadsUpToCtrlZAndMeasuresTheLongestLine)
{
    const QString path = root + QStringLiteral("kopf.hdr");
    // The literal is split because a hex escape takes in every hex digit that follows, and the d
    // and a of "danach" would become part of it.
    kxtest::WriteFile(path, "eins\r\nzweite Zeile\r\ndrei\x1A" "danach\r\n");
    CPrintParams params;
    std::int64_t lines = -1;
    std::int64_t width = -1;
    // Reading stops at the Ctrl+Z. The cut line "drei" still gets a line end, which makes 3 lines,
    // and the longest, "zweite Zeile", has 12 characters.
    EXPECT_EQ(params.LoadTopFile(path, lines, width), QStringLiteral("eins\r\nzweite Zeile\r\ndrei\r\n"));
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(width, 12);
    // For a missing file both counters are set to 0; the values of the call before do not remain.
    EXPECT_EQ(params.LoadTopFile(root + QStringLiteral("fehlt.hdr"), lines, width), QString());
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(width, 0);
}

TEST_F(KxPrintParamsTest, SavingWritesUserFilesAndRegionalOnesOnlyWhereMissing)
{
    // One regional file exists and the other does not, so a single save shows both outcomes:
    // PRINT.HDR stays as it was and PRINT1.HDR is created.
    kxtest::WriteFile(folders.reg + QStringLiteral("PRINT.HDR"), kRegionalHeader);
    CPrintParams params;
    params.LoadINI(0);
    params.m_strTop[1] = QStringLiteral("Neu Seite:###\r\n");
    params.m_strTop[0] = QStringLiteral("Titel\r\n");
    EXPECT_EQ(params.SaveHeaders(), 1);
    // Only the end of the file is compared, 15 bytes here, so that bytes in front of the text do
    // not matter.
    EXPECT_EQ(kxtest::ReadAll(root + QStringLiteral("usr/PRINT.HDR")).right(15), QByteArray("Neu Seite:###\r\n"));
    EXPECT_EQ(kxtest::ReadAll(root + QStringLiteral("usr/PRINT1.HDR")).right(7), QByteArray("Titel\r\n"));
    EXPECT_EQ(kxtest::ReadAll(folders.reg + QStringLiteral("PRINT.HDR")), kRegionalHeader);
    EXPECT_TRUE(kxtest::ReadAll(folders.reg + QStringLiteral("PRINT1.HDR")).endsWith("Titel\r\n"));
    EXPECT_FALSE(QFileInfo::exists(folders.settings + QStringLiteral("PRINT.HDR")));

    CPrintParams stored;
    stored.LoadINI(3);
    // SaveINI writes the header files as well, under the names of the stored setup.
    stored.SaveINI();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("usr/MY3PRINT.HDR")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("usr/MY3PRINT1.HDR")));

    // The regional file still holds its old text, so reading the new one proves that the user
    // folder is searched first.
    CPrintParams reread;
    reread.LoadINI(0);
    EXPECT_EQ(reread.m_strTop[1], QStringLiteral("Neu Seite:###\r\n"));
}

TEST_F(KxPrintParamsTest, HeaderFileThatCannotBeWrittenIsSkippedSilently)
{
    CPrintParams params;
    // The folder does not exist, so the file cannot be created. The result 0 is the only sign of
    // that.
    EXPECT_EQ(params.SaveTopFile(root + QStringLiteral("fehlt/PRINT.HDR"), QStringLiteral("x\r\n")), 0);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

// ---- Placeholders ---------------------------------------------------------------------------------

TEST_F(KxPrintParamsTest, SeekKeyWordFindsTheRunAfterTheKeyword)
{
    // The position is where the run starts, counted from 0: 6 for "Seite:###". Blanks between
    // keyword and run are skipped, and # and * may be mixed, so the second case gives 6 + 3 = 9
    // and a run of 3. Any other character in between means no run. Of two keywords the first one
    // counts.
    const struct
    {
        const char* line;
        std::int64_t position;
        std::int64_t run;
    } cases[] = {
        {"Seite:###", 6, 3},      {"Seite:   *#*x", 9, 3}, {"Seite: x###", -1, 0},
        {"Seite:", -1, 0},        {"Keine Seite", -1, 0},  {"A Seite:# Seite:##", 8, 1},
    };
    for (const auto& c : cases) {
        // Preset to -1 to show that the length is written in every case, with 0 when nothing is
        // found.
        std::int64_t run = -1;
        EXPECT_EQ(CPrintParams::SeekKeyWord(QString::fromUtf8(c.line), QStringLiteral("Seite:"), run), c.position)
            << c.line;
        EXPECT_EQ(run, c.run) << c.line;
    }
}

TEST_F(KxPrintParamsTest, PageNumberIsWrittenRightAlignedIntoTheRun)
{
    // The printed number is the page index plus the first page number: 11 + 1 = 12, 4 + 100 = 104.
    // A run of # is filled with blanks on the left, a run of * with zeros. The length of the line
    // does not change.
    const struct
    {
        const char* line;
        std::int64_t pageIndex;
        std::int64_t firstPage;
        const char* expected;
    } cases[] = {
        {"Seite:###", 11, 1, "Seite: 12"},
        {"Seite:***", 11, 1, "Seite:012"},
        {"Seite: ##", 0, 1, "Seite:  1"},
        {"Blatt Seite:####", 4, 100, "Blatt Seite: 104"},
    };
    for (const auto& c : cases) {
        CPrintParams params;
        params.m_nFirstPage = c.firstPage;
        QString line = QString::fromUtf8(c.line);
        // The second argument is the length the line may have, the last one the width at which
        // long paths wrap.
        params.UpdateKeywords(line, line.size(), c.pageIndex, QString(), 84);
        EXPECT_EQ(line, QString::fromUtf8(c.expected)) << c.line;
    }
}

TEST_F(KxPrintParamsTest, DateAndTimeFillTheirRunsLeftAligned)
{
    // A fixed clock, because UpdateKeywords is given no time and has to read the current one
    // itself.
    kxw::ManualClock clock(1'000'000, QDateTime(QDate(2026, 3, 5), QTime(14, 7, 30)));
    KxTime now;
    now.SetTime(clock.SecondsSinceEpoch());
    // The expected texts come from the same formatting calls, so the test checks the filling of
    // the runs and not the format.
    const QString date = now.FormatDate();
    const QString time = now.FormatTime().trimmed();
    CPrintParams params;
    QString line = QStringLiteral("Datum: ") + QString(20, u'*') + QStringLiteral("|Zeit: ###");
    params.UpdateKeywords(line, line.size(), 0, QString(), 84);
    // The date is padded with blanks up to 20 characters, while the time is cut to the 3 its run
    // offers.
    EXPECT_EQ(line, QStringLiteral("Datum: ") + date.leftJustified(20) + QStringLiteral("|Zeit: ")
                        + time.left(3));
    EXPECT_TRUE(time.startsWith(QStringLiteral("14"))) << time.toStdString();
}

TEST_F(KxPrintParamsTest, FileNameRunsTakeTheNameOrThePathShortenedToTheRun)
{
    const QString doc = QStringLiteral("/daten/projekt/plan.txt");
    // A run of # takes the bare file name, a run of * the whole path. The path has 23 characters
    // in a run of 25, which leaves two blanks. A document without a name is shown as "Unbenannt".
    const struct
    {
        const char* line;
        QString docName;
        QString expected;
    } cases[] = {
        {"Datei: ###########", doc, QStringLiteral("Datei: plan.txt   ")},
        {"Datei: *************************", doc, QStringLiteral("Datei: /daten/projekt/plan.txt  ")},
        {"Datei: ##########", QString(), QStringLiteral("Datei: Unbenannt ")},
    };
    for (const auto& c : cases) {
        CPrintParams params;
        QString line = QString::fromUtf8(c.line);
        params.UpdateKeywords(line, line.size(), 0, c.docName, 84);
        EXPECT_EQ(line, c.expected) << c.line;
    }
    CPrintParams params;
    QString line = QStringLiteral("Datei: ########");
    params.UpdateKeywords(line, line.size(), 0, QStringLiteral("/daten/ein_sehr_langer_dateiname.txt"), 84);
    // The 7 characters in front and the run of 8 give 15: the name must not push the rest of the
    // line to the right.
    EXPECT_EQ(line.size(), 15) << "a long name is shortened to the run";
}

TEST_F(KxPrintParamsTest, SingleStarTakesTheFullPathAndWrapsTheLine)
{
    CPrintParams params;
    QString line = QStringLiteral("Datei: *");
    const QString path = QStringLiteral("/abc/def/ghi.txt");  // 16 characters
    // A single star is no run to fit into: the path is inserted in full and the line may grow. At
    // a width of 20, 13 characters fit behind "Datei: ", and the rest goes to a new line indented
    // by 7.
    params.UpdateKeywords(line, line.size(), 0, path, 20);
    EXPECT_EQ(line, QStringLiteral("Datei: /abc/def/ghi.") + QStringLiteral("\r\n") + QString(7, u' ')
                        + QStringLiteral("txt"));

    // A star followed by # has the same effect, and the # disappears with it.
    QString longLine = QStringLiteral("Datei: *#");
    const QString longPath = QStringLiteral("/a/") + QString(40, u'x');
    params.UpdateKeywords(longLine, longLine.size(), 0, longPath, 20);
    // 50 characters: 20, then 13 more behind each indentation of 7.
    const QStringList parts = longLine.split(QStringLiteral("\r\n"));
    ASSERT_EQ(parts.size(), 4);
    // The last part is 7 blanks and the 4 characters left over, since 43 - 3 × 13 = 4.
    const qsizetype sizes[] = {20, 20, 20, 11};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parts[i].size(), sizes[i]) << i;
    EXPECT_EQ(parts[3].left(7), QString(7, u' '));
    // With line ends and blanks removed the whole path must be back, so nothing is lost or doubled
    // at a break.
    EXPECT_EQ(parts.join(QString()).remove(u' '), QStringLiteral("Datei:") + longPath);
}

TEST_F(KxPrintParamsTest, DollarRunTakesTheOwnerNameAndTheLineIsCutFirst)
{
    CPrintParams params;
    QString line = QString(32, u'$') + QStringLiteral(" Seite:###");
    params.UpdateKeywords(line, line.size(), 1, QString(), 84);
    // The owner name has 17 characters and is padded by 15 to fill the run of 32, so the text
    // behind it keeps its column. Page index 1 prints as 2.
    EXPECT_EQ(line, QStringLiteral("Vermessung Muster") + QString(15, u' ') + QStringLiteral(" Seite:  2"));

    QString shortRun = QStringLiteral("x$$$$y");
    params.UpdateKeywords(shortRun, shortRun.size(), 0, QString(), 84);
    // A run shorter than the name takes its first characters, here four.
    EXPECT_EQ(shortRun, QStringLiteral("xVermy"));

    QString cut = QStringLiteral("Kopf Seite:### Rest");
    // The line is cut to 4 characters before any keyword is looked for, so the page number behind
    // the cut is gone.
    params.UpdateKeywords(cut, 4, 0, QString(), 84);
    EXPECT_EQ(cut, QStringLiteral("Kopf"));
}

// ---- Selection and print range -----------------------------------------------------------------

TEST_F(KxPrintParamsTest, SelectionFlagsChooseTheSelectionTypeAndThePrintRange)
{
    // A type of 0 prints the whole document, 0 to 100. Marked lines, 0x10, also cover the whole
    // document unless they are limited to the selection, which narrows the range to 10 to 20.
    // Types 1 and 2 use the selected range directly.
    const struct
    {
        unsigned offered;
        unsigned type;        // 0: keep what SetSelFlags chose
        int onlyInSelection;
        unsigned expectedType;
        std::int64_t start, end;
    } cases[] = {
        {0, 0, 0, 0, 0, 100},
        {0x12, 0, 0, 2, 10, 20},      // a text selection wins over marked lines
        {0x10, 0, 0, 0x10, 0, 100},
        {0x11, 0x10, 1, 0x10, 10, 20},
        {0x11, 1, 1, 1, 10, 20},
    };
    for (const auto& c : cases) {
        CPrintParams params;
        params.m_nDocLines = 100;
        // SetSelFlags already chooses a type from what is offered; SetSelType below replaces that
        // choice.
        params.SetSelFlags(c.offered);
        EXPECT_EQ(params.GetSelStart(), 0);
        params.SetSelLines(10, 20);
        if (c.type)
            params.SetSelType(c.type, c.onlyInSelection);
        EXPECT_EQ(params.GetSelType(), c.expectedType) << c.offered;
        // The limit belongs to marked lines: in the last case 1 is passed along with type 1, and
        // the answer is still 0.
        EXPECT_EQ(params.OnlySelText(), (c.type & 0x10) ? c.onlyInSelection : 0) << c.offered;
        // The range is worked out here from type, selection and document length, so those have to
        // be set first.
        params.UpdateStartEnd();
        EXPECT_EQ(params.m_nStartLine, c.start) << c.offered;
        EXPECT_EQ(params.m_nEndLine, c.end) << c.offered;
    }
}

TEST_F(KxPrintParamsTest, OnlyInSelectionEndsAtTheDocumentEnd)
{
    CPrintParams params;
    params.m_nDocLines = 50;
    params.SetSelType(0x10, 1);
    // The selection reaches past the 50 lines of the document, and the range is cut to its end.
    params.SetSelLines(40, 70);
    params.UpdateStartEnd();
    EXPECT_EQ(params.m_nStartLine, 40);
    EXPECT_EQ(params.m_nEndLine, 50);
    std::int64_t first = 0;
    std::int64_t last = 0;
    // The line mark is kept apart from the selection and comes back as it was set.
    params.SetLineMark(3, 9);
    params.GetLineMark(first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 9);
}
