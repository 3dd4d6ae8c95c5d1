// The dialog of the device formats without an option sheet and the Leica option sheet, driven offscreen: the
// proposed Z-file and input list, the write mode that follows the radio buttons, the refusal of a Z-file that is
// one of the inputs, the three-digit codes of CADdy kept over a restart; the sheet's OK checks, row availability
// and the whole load through each of them.
#include "KxRawTestSupport.h"

#include "KxTestEnv.h"

#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/ui/KxRawFormatDialog.h"
#include "rawconv/ui/KxRawGeodiDialog.h"
#include "rawconv/ui/KxRawLeicaDialog.h"
#include "rawconv/ui/KxRawPrepareDialog.h"
#include "rawconv/ui/KxRawZeissDialog.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxNivType.h"
#include "rawfile/ui/KxNivFileDialog.h"
#include "rawfile/ui/KxNivPrepareDialog.h"
#include "rawfile/ui/KxRawFileDialog.h"
#include "rawfile/KxRawTexts.h"
#include "rawfile/KxRawType.h"
#include "rawfile/KxZFileChoice.h"
#include "rawfile/KxZFileChoiceDecision.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int kRawFormatZFile = 6383, kRawFormatOverwrite = 6384, kRawFormatAppend = 6385, kRawFormatReport = 6386,
              kRawFormatCode3 = 6391;

class KxRawFormatDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        files = QStringList{kxrawtest::WriteText(data, QStringLiteral("A.MES"), {QStringLiteral("10 S1")}),
                            kxrawtest::WriteText(data, QStringLiteral("B.MES"), {QStringLiteral("10 S2")}),
                            kxrawtest::WriteText(data, QStringLiteral("C.MES"), {QStringLiteral("10 S3")})};
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    QTemporaryDir data;
    kxw::Wnd mainWindow;
    KxWinApp app;
    kxtest::DataFolders folders;
    QStringList files;
};

TEST_F(KxRawFormatDialogTest, ProposesTheZFileBesideTheFirstInputAndOverwrites)
{
    kxw::test::ModalDriver modal;
    modal.onModal(6400, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Lade Sonderformat Minka"));
        EXPECT_EQ(d.text(6381), files[0] + QStringLiteral(", B.MES, C.MES"));
        EXPECT_EQ(d.text(kRawFormatZFile), data.filePath(QStringLiteral("A.Z")));
        EXPECT_FALSE(d.enabled(kRawFormatOverwrite)) << "no Z-file yet";
        EXPECT_FALSE(d.enabled(kRawFormatAppend));
        EXPECT_EQ(d.check(kRawFormatReport), 0);
        d.click(kRawFormatReport);
        d.click(IDOK);
    });
    KxRawFormatDialog dialog(15, files, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const KxRawReformatTarget target = dialog.GetTarget();
    EXPECT_EQ(target.zFile, data.filePath(QStringLiteral("A.Z")));
    EXPECT_EQ(target.writeMode, 4);
    EXPECT_EQ(target.report, 1);
}

TEST_F(KxRawFormatDialogTest, AppendingToAnExistingZFileGivesMode5)
{
    const QString existing = kxrawtest::WriteText(data, QStringLiteral("OLD.Z"), {QStringLiteral("! alt")});
    kxw::test::ModalDriver modal;
    modal.onModal(6402, [&](kxw::test::UiProbe& d) {
        d.type(kRawFormatZFile, existing);
        EXPECT_TRUE(d.enabled(kRawFormatAppend));
        EXPECT_EQ(d.check(kRawFormatOverwrite), 1);
        d.click(kRawFormatAppend);
        d.click(IDOK);
    });
    KxRawFormatDialog dialog(19, files, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    QString zFile;
    EXPECT_EQ(dialog.GetZFile(zFile), 5);
    EXPECT_EQ(zFile, existing);
}

TEST_F(KxRawFormatDialogTest, ZFileNamedLikeAnInputIsRefusedAndTheDialogStaysOpen)
{
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("hat denselben Namen wie eine der gegebenen Messwertdateien"), 1);
    modal.onModal(6380, [this](kxw::test::UiProbe& d) {
        d.type(kRawFormatZFile, files[1].toLower());
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), kRawFormatZFile);
        d.type(kRawFormatZFile, data.filePath(QStringLiteral("NEU.Z")));
        d.click(IDOK);
    });
    KxRawFormatDialog dialog(12, files, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(modal.boxes().size(), 1);
    QString zFile;
    dialog.GetZFile(zFile);
    EXPECT_EQ(zFile, data.filePath(QStringLiteral("NEU.Z")));
}

TEST_F(KxRawFormatDialogTest, CaddyKeepsItsThreeDigitCodesOverARestart)
{
    kxw::test::ModalDriver modal;
    modal.onModal(6390, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(kRawFormatCode3), 0);
        d.click(kRawFormatCode3);
        d.click(IDOK);
    });
    {
        KxFormatCaddyDialog dialog(files, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.IsCode3());
    }
    kxw::test::ModalDriver again;
    again.onModal(6390, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(kRawFormatCode3), 1);
        d.close();
    });
    KxFormatCaddyDialog dialog(files, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace

namespace
{
// The whole road of a load from the user interface: the format dialog answers the sheet of the conversion.
TEST_F(KxRawFormatDialogTest, LoadingDb80FilesShowsItsFormatDialogAndReadsTheZFileWritten)
{
    const QString source = data.filePath(QStringLiteral("STATION.DB"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/fixed/STATION.DB")), source));
    const QString zFile = data.filePath(QStringLiteral("LOADED.Z"));
    kxw::test::ModalDriver modal;
    modal.onModal(6380, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(6381), source);
        d.type(kRawFormatZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const KxRawType types;
    // The expected file was written without the comment header.
    const int comment = KxCoreServices::Get().GetSetting(27);
    KxCoreServices::Get().SetSetting(0, 27);
    const int prepared = KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(12) + 1, {source}, 0, {}});
    KxCoreServices::Get().SetSetting(comment, 27);

    ASSERT_EQ(prepared, 1);

    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/fixed/STATION-DB.Z"))));
}
} // namespace

namespace
{
constexpr int kTachyInput = 5711, kTachyType = 5712, kTachyZFile = 5714, kTachyOverwrite = 5715,
              kTachyAppend = 5716, kTachyOptionFirst = 5717, kTachyReport = 5721;
constexpr int kTachyNameWhere = 5721, kTachyNameCondition = 5722, kTachyHeightWhere = 5723,
              kTachyHeightCondition = 5724, kTachyNumberWhere = 5643;

/// The rows of the GSI fixture: station and target by word 11, standard heights 88 and 87.
void FillLeicaRows(KxRawLeicaDialog& sheet, kxw::test::UiProbe& d)
{
    d.select(kxw::PropertySheet::TabControlId, 1);
    kxw::test::UiProbe station(&sheet.m_page2);
    station.type(kTachyNameWhere, QStringLiteral("11.08-23"));
    station.type(kTachyNameCondition, QStringLiteral("[84.01-02]='84'"));
    station.type(kTachyHeightWhere, QStringLiteral("88.07-23"));
    d.select(kxw::PropertySheet::TabControlId, 2);
    kxw::test::UiProbe target(&sheet.m_page3);
    target.type(kTachyNameWhere, QStringLiteral("11.08-23"));
    target.type(kTachyNameCondition, QStringLiteral("[21.01-02]='21'"));
    target.type(kTachyHeightWhere, QStringLiteral("87.07-23"));
}

// The whole road through the Leica sheet: GSI-8 chosen, the file is GSI-16; the rows typed give the fixture's
// Z-file, and the next sheet shows them again.
TEST_F(KxRawFormatDialogTest, LeicaSheetRowsConvertTheGsiFileAndAreKept)
{
    const QString source = data.filePath(QStringLiteral("STATION.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/STATION.GSI")), source));
    const QString zFile = data.filePath(QStringLiteral("LEICA.Z"));
    const KxRawType types;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawLeicaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Leica Import"));
        kxw::test::UiProbe files(&sheet->m_page1);
        EXPECT_EQ(files.text(kTachyInput), source);
        EXPECT_EQ(files.text(kTachyType), types.GetDescription(types.GetIndex(3)));
        EXPECT_EQ(files.text(kTachyZFile), data.filePath(QStringLiteral("STATION.Z")));
        EXPECT_EQ(files.check(kTachyReport), 1);
        EXPECT_TRUE(files.visible(kTachyOptionFirst + 1)) << "the code block option has a caption";
        EXPECT_FALSE(files.visible(kTachyOptionFirst + 2)) << "an option without a caption stays hidden";
        files.type(kTachyZFile, zFile);
        FillLeicaRows(*sheet, d);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const int comment = KxCoreServices::Get().GetSetting(27);
    KxCoreServices::Get().SetSetting(0, 27);
    const int prepared = KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(4) + 1, {source}, 0, {}});
    KxCoreServices::Get().SetSetting(comment, 27);

    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/gsi/STATION.Z"))));

    KxRawLeicaDialog again({source}, QString(), 3, nullptr);
    kxw::test::ModalDriver second;
    second.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe station(&again.m_page2);
        EXPECT_EQ(station.text(kTachyNameWhere), QStringLiteral("11.08-23"));
        EXPECT_EQ(station.text(kTachyNameCondition), QStringLiteral("[84.01-02]='84'"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    const KxRawLeicaOptions options = again.GetWordCodes();
    EXPECT_NEAR(options.wordCodes[8], 88.0723, 1e-9);
    EXPECT_DOUBLE_EQ(options.wordCodes[31], 21.0723) << "the measurement words are the sheet's";
}

TEST_F(KxRawFormatDialogTest, TheLeicaImportAsksBeforeItOverwritesTheZFileBesideTheGsiFile)
{
    const QString source = data.filePath(QStringLiteral("STATION.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/STATION.GSI")), source));
    const QString zFile = kxrawtest::WriteText(data, QStringLiteral("STATION.Z"), {QStringLiteral("! alt")});
    const QByteArray before = kxrawtest::Bytes(zFile);
    const KxRawType types;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawLeicaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe files(&sheet->m_page1);
        EXPECT_EQ(files.text(kTachyZFile), zFile) << "the proposed Z-file is the existing one";
        FillLeicaRows(*sheet, d);
        d.click(IDOK);
    });
    // "&Abbrechen", the third button.
    modal.onBoxContaining(QStringLiteral("gibt es schon"), -3);
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    EXPECT_NE(KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(4) + 1, {source}, 0, {}}), 1);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Ausgabedatei %1 gibt es schon.").arg(zFile));
    EXPECT_EQ(kxrawtest::Bytes(zFile), before);
}

// A fresh sheet shows the rows of the usual code-block layout and, confirmed as it opens, converts a GSI-16 file
// in that layout into its stations and observations.
TEST_F(KxRawFormatDialogTest, FreshLeicaSheetShowsTheDefaultRowsAndReadsTheirFile)
{
    const QString source = data.filePath(QStringLiteral("DEFAULTS.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/DEFAULTS.GSI")), source));
    const QString zFile = data.filePath(QStringLiteral("DEFAULTS.Z"));
    const KxRawType types;
    KxRawLeicaOptions shown;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawLeicaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe station(&sheet->m_page2);
        EXPECT_EQ(station.text(kTachyNameWhere), QStringLiteral("42.08-23"));
        EXPECT_EQ(station.text(kTachyNameCondition), QStringLiteral("[41.08-23] = 10"));
        EXPECT_EQ(station.text(kTachyHeightWhere), QStringLiteral("88.07-23"));
        EXPECT_EQ(sheet->m_page2.whereCaption, QStringLiteral("Wo im Wort?"));
        d.select(kxw::PropertySheet::TabControlId, 2);
        kxw::test::UiProbe target(&sheet->m_page3);
        EXPECT_EQ(target.text(kTachyNameWhere), QStringLiteral("11.08-23"));
        EXPECT_EQ(target.text(kTachyHeightWhere), QStringLiteral("87.07-23"));
        shown = sheet->GetWordCodes();
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const int comment = KxCoreServices::Get().GetSetting(27);
    KxCoreServices::Get().SetSetting(0, 27);
    const int prepared = KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(3) + 1, {source}, 0, {}});
    KxCoreServices::Get().SetSetting(comment, 27);

    ASSERT_EQ(prepared, 1);
    const KxRawLeicaOptions defaults = KxRawLeicaOptions::Defaults(3);
    for (size_t slot = 0; slot < defaults.wordCodes.size(); ++slot) {
        EXPECT_NEAR(shown.wordCodes[slot], defaults.wordCodes[slot], 1e-9) << slot;
        EXPECT_EQ(shown.conditions[slot], defaults.conditions[slot]) << slot;
    }
    EXPECT_NEAR(shown.wordCodes[7], 42.0823, 1e-9);
    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/gsi/DEFAULTS.Z"))));
}

// A row that is no word position, or a condition that is no term, keeps the sheet open with its message.
TEST_F(KxRawFormatDialogTest, LeicaSheetOkRefusesRowsThatAreNoWordPositions)
{
    struct Case
    {
        const char* where;
        const char* condition;
        unsigned box;
    };
    const Case cases[] = {{"42.0823", "[41.08-23] = 10", 5811}, {"42.08-23", "41 = 10", 5806},
                          {"42.08-23", "[41.08-30] = 10", 5811}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where + std::string(" ") + c.condition);
        KxRawLeicaDialog sheet(files, QString(), 3, nullptr);
        kxw::test::ModalDriver modal;
        modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            d.select(kxw::PropertySheet::TabControlId, 1);
            kxw::test::UiProbe station(&sheet.m_page2);
            station.type(kTachyNameWhere, QString::fromLatin1(c.where));
            station.type(kTachyNameCondition, QString::fromLatin1(c.condition));
            d.click(IDOK);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes()[0].format, kxraw::Text(c.box));
    }
}

// OK: the names first (station before target, whatever else is missing), then the rows whose condition has no
// where text, each to be ignored or to keep the sheet open; a Z-file that is an input in other letter case.
TEST_F(KxRawFormatDialogTest, LeicaSheetOkRefusesMissingNamesAndAsksAboutLoneConditions)
{
    struct Case
    {
        const char* what;
        const char* station;
        const char* target;
        const char* heightCondition;
        bool inputAsZFile;
        std::int64_t answer;
        unsigned box; ///< the string of the one box; 0 none
        int result;
    };
    const Case cases[] = {
        {"no station name", "", "", "x", false, 1, 5750, IDCANCEL},
        {"no target name", "11.08-15", "", "x", false, 1, 5751, IDCANCEL},
        {"a lone condition cancelled", "11.08-15", "11.08-15", "[84.01-02]='84'", false, 2, 5752, IDCANCEL},
        {"a lone condition ignored", "11.08-15", "11.08-15", "[84.01-02]='84'", false, 1, 5752, IDOK},
        {"the Z-file is an input", "11.08-15", "11.08-15", "", true, 1, 5711, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxRawLeicaDialog sheet(files, QString(), 4, nullptr);
        kxw::test::ModalDriver modal;
        modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, c.answer);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            if (c.inputAsZFile)
                kxw::test::UiProbe(&sheet.m_page1).type(kTachyZFile, files[1].toUpper());
            d.select(kxw::PropertySheet::TabControlId, 1);
            kxw::test::UiProbe station(&sheet.m_page2);
            station.type(kTachyNameWhere, QString::fromLatin1(c.station));
            station.type(kTachyHeightWhere, QString());
            station.type(kTachyHeightCondition, QString::fromLatin1(c.heightCondition));
            d.select(kxw::PropertySheet::TabControlId, 2);
            kxw::test::UiProbe(&sheet.m_page3).type(kTachyNameWhere, QString::fromLatin1(c.target));
            d.click(IDOK);
            if (c.result == IDCANCEL)
                d.click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), c.result);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes()[0].format.section(u'|', 0, 0), kxraw::Text(c.box).section(u'|', 0, 0));
    }
}

// Row availability: a row switched off has both fields disabled, an empty condition caption every condition
// field; the radio buttons follow the Z-file named.
TEST_F(KxRawFormatDialogTest, TachySheetRowsAndWriteModeFollowTheirSettings)
{
    const QString existing = kxrawtest::WriteText(data, QStringLiteral("OLD.Z"), {QStringLiteral("! old")});
    KxRawLeicaDialog sheet(files, QString(), 4, nullptr);
    sheet.m_page2.SetOptionFlags({1, 1, 0});
    sheet.m_page3.conditionCaption.clear();
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe filePage(&sheet.m_page1);
        EXPECT_FALSE(filePage.enabled(kTachyOverwrite)) << "no Z-file yet";
        filePage.type(kTachyZFile, existing);
        EXPECT_TRUE(filePage.enabled(kTachyAppend));
        filePage.click(kTachyAppend);
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe station(&sheet.m_page2);
        EXPECT_TRUE(station.enabled(kTachyHeightWhere));
        EXPECT_FALSE(station.enabled(kTachyNumberWhere));
        EXPECT_FALSE(station.enabled(kTachyNumberWhere + 1));
        station.type(kTachyNameWhere, QStringLiteral("11.08-15"));
        d.select(kxw::PropertySheet::TabControlId, 2);
        kxw::test::UiProbe target(&sheet.m_page3);
        EXPECT_TRUE(target.enabled(kTachyNameWhere));
        EXPECT_FALSE(target.enabled(kTachyNameCondition));
        target.type(kTachyNameWhere, QStringLiteral("11.08-15"));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    QString zFile;
    EXPECT_EQ(sheet.GetZFile(zFile), 5);
    EXPECT_EQ(zFile, existing);
}
} // namespace

namespace
{
// Each option sheet on the road of a load: the rows typed and an option switched give the fixture's Z-file.
TEST_F(KxRawFormatDialogTest, GeodimeterTopconAndZeissSheetsConvertTheirFixtures)
{
    struct Typed
    {
        int page; ///< 1 station, 2 target
        int whereId;
        const char* where;
        int conditionId;
        const char* condition;
    };
    struct Case
    {
        const char* what;
        unsigned chosenType;
        const char* fixture;
        const char* expected;
        std::vector<Typed> rows;
        int clickOption; ///< the format option clicked, -1 none
    };
    const Case cases[] = {
        {"Geodimeter, the faces not kept", 2, "rawconv/geodi/STATIONS.JOB", "rawconv/geodi/STATIONS.Z",
         {{1, kTachyNameWhere, "2", 0, nullptr}, {1, kTachyHeightWhere, "3", 0, nullptr},
          {2, kTachyNameWhere, "5", 0, nullptr}, {2, kTachyHeightWhere, "6", 0, nullptr}},
         0},
        {"Zeiss REC 500", 8, "rawconv/zeiss/REC500.DAT", "rawconv/zeiss/REC500.Z",
         {{1, kTachyNameWhere, "10-20", kTachyNameCondition, "[9]='S'"},
          {2, kTachyNameWhere, "10-20", kTachyNameCondition, "[9]='P'"}},
         -1},
        {"Topcon FC6/GTS7: the file page alone", 17, "rawconv/topcon/RESECTION.GT7", "rawconv/topcon/RESECTION.Z",
         {}, -1},
        {"Topcon RAW chosen as FC2", 7, "rawconv/topcon/OFFSETS.RAW", "rawconv/topcon/OFFSETS.Z", {}, -1},
    };
    const KxRawType types;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = data.filePath(QFileInfo(QString::fromLatin1(c.fixture)).fileName());
        QFile::remove(source);
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QString::fromLatin1(c.fixture)), source));
        const QString zFile = data.filePath(QStringLiteral("SHEET.Z"));
        QFile::remove(zFile);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxRawTachyDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            kxw::test::UiProbe filePage(&sheet->m_page1);
            filePage.type(kTachyZFile, zFile);
            if (c.clickOption >= 0)
                filePage.click(kTachyOptionFirst + c.clickOption);
            for (const Typed& row : c.rows) {
                d.select(kxw::PropertySheet::TabControlId, row.page);
                kxw::test::UiProbe page(row.page == 1 ? static_cast<kxw::Wnd*>(&sheet->m_page2) : &sheet->m_page3);
                page.type(row.whereId, QString::fromLatin1(row.where));
                if (row.condition)
                    page.type(row.conditionId, QString::fromLatin1(row.condition));
            }
            d.click(IDOK);
        });
        KxDialogFeedback feedback;
        KxRawFile file(feedback);
        const int comment = KxCoreServices::Get().GetSetting(27);
        KxCoreServices::Get().SetSetting(0, 27);
        const int prepared =
            KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(c.chosenType) + 1, {source}, 0, {}});
        KxCoreServices::Get().SetSetting(comment, 27);

        ASSERT_EQ(prepared, 1);
        EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QString::fromLatin1(c.expected))))
            << kxrawtest::Lines(zFile).join(u'\n').toStdString();
    }
}
} // namespace

namespace
{
// The raw file dialog: its title and the preselected raw type from the core setting (a type not offered gives
// the standard Z-file), the point-code controls below the file dialog's, which keep their distance to the
// bottom edge, and a device file chosen in it loaded through its format dialog.
TEST_F(KxRawFormatDialogTest, RawFileDialogPreselectsTheDefaultTypeAndLoadsThroughTheSheet)
{
    const int defaultType = KxCoreServices::Get().GetSetting(24);
    const struct
    {
        int setting;
        const char* shown;
    } cases[] = {{16, "Trimble (*.DC)"}, {21, "Standard (*.Z)"}, {25, "Standard (*.Z)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        KxCoreServices::Get().SetSetting(c.setting, 24);
        kxw::test::ModalDriver modal;
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Rohmessdaten laden"));
            EXPECT_EQ(d.text(1160), QString::fromLatin1(c.shown));
            EXPECT_FALSE(d.enabled(KxRawFileDialog::kPkuCheck)) << "no point-code conversion available";
            EXPECT_TRUE(d.enabled(KxRawFileDialog::kPkuButton));
            d.click(IDCANCEL);
        });
        KxRawFileDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    KxCoreServices::Get().SetSetting(defaultType, 24);

    // The dialog opens in the working folder.
    const QString source = QDir(folders.work).absoluteFilePath(QStringLiteral("STATION.DB"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/fixed/STATION.DB")), source));
    const QString zFile = data.filePath(QStringLiteral("CHOSEN.Z"));
    const KxRawType types;
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::Wnd* field = d.ctrl(KxRawFileDialog::kPkuFile);
        ASSERT_NE(field, nullptr);
        const QRect before = d.window()->ScreenToClient(field->GetWindowRect());
        const int bottom = d.window()->GetClientRect().bottom() - before.bottom();
        const int right = d.window()->GetClientRect().right() - before.right();
        const QRect window = d.window()->GetWindowRect();
        d.window()->MoveWindow(window.left(), window.top(), window.width() + 80, window.height() + 60);
        const QRect after = d.window()->ScreenToClient(field->GetWindowRect());
        EXPECT_EQ(d.window()->GetClientRect().bottom() - after.bottom(), bottom);
        EXPECT_EQ(d.window()->GetClientRect().right() - after.right(), right);
        d.select(1160, types.GetIndex(12));
        auto* list = dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(1154));
        ASSERT_NE(list, nullptr);
        list->SelectNames({QStringLiteral("STATION.DB")});
        d.click(IDOK);
    });
    modal.onModal(6380, [&](kxw::test::UiProbe& d) {
        d.type(kRawFormatZFile, zFile);
        d.click(IDOK);
    });
    KxRawFile file(KxFeedback::Default());
    const int comment = KxCoreServices::Get().GetSetting(27);
    KxCoreServices::Get().SetSetting(0, 27);
    const int prepared = KxRawPrepareDialog::Prepare(file, nullptr);
    KxCoreServices::Get().SetSetting(comment, 27);

    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/fixed/STATION-DB.Z"))));
}
} // namespace

namespace
{
// The levelling file dialog: its title, the default levelling type preselected, no entry for all files, the
// point-code controls of its own ids; a native levelling file chosen in it is ready to read, a device file of
// another format is refused with one box.
TEST_F(KxRawFormatDialogTest, LevellingFileDialogLoadsANativeFileAndRefusesDeviceTypes)
{
    // The dialog opens in the working folder.
    const QString native = QDir(folders.work).absoluteFilePath(QStringLiteral("LEVEL.Z"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("nivfile/written.z")), native));
    const KxNivType types;
    const struct
    {
        const char* what;
        int position; ///< 0 the default
        const char* name;
        int result;
        int boxes;
    } cases[] = {{"the native file at the default position", 0, "LEVEL.Z", 1, 0},
                 {"a Geodimeter file", 2, "LEVEL.JOB", 0, 1}};
    ASSERT_TRUE(QFile::copy(native, QDir(folders.work).absoluteFilePath(QStringLiteral("LEVEL.JOB"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kxw::test::ModalDriver modal;
        modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Nivellement laden"));
            const QStringList rows = d.comboItems(1160);
            EXPECT_EQ(rows.size(), types.GetTypeCount()) << "no entry for all files";
            EXPECT_EQ(d.comboSel(1160), types.GetDefaultIndex());
            EXPECT_TRUE(d.has(KxNivFileDialog::kPkuFile));
            EXPECT_FALSE(d.enabled(KxNivFileDialog::kPkuCheck));
            if (c.position > 0)
                d.select(1160, c.position - 1);
            dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(1154))->SelectNames({QString::fromLatin1(c.name)});
            d.click(IDOK);
        });
        KxNivFile file(KxFeedback::Default());
        KxCoreServices::Get().SetSetting(1, 25);
        EXPECT_EQ(KxNivPrepareDialog::Prepare(file, nullptr), c.result);
        EXPECT_EQ(modal.boxes().size(), c.boxes);
        if (c.result) {
            EXPECT_EQ(file.GetFileName(), native);
        }
    }
}
} // namespace

namespace
{
// The choice of a load asked as a decision is answered by the raw or the levelling file dialog in files-only mode.
TEST_F(KxRawFormatDialogTest, LoadChoicesAreAnsweredByTheRawAndTheLevellingFileDialog)
{
    const QString native = QDir(folders.work).absoluteFilePath(QStringLiteral("LEVEL.Z"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("nivfile/written.z")), native));
    for (bool levelling : {false, true}) {
        SCOPED_TRACE(levelling);
        kxw::test::ModalDriver modal;
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), levelling ? QStringLiteral("Nivellement laden") : QStringLiteral("Rohmessdaten laden"));
            d.select(1160, 0);
            dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(1154))->SelectNames({QStringLiteral("LEVEL.Z")});
            d.click(IDOK);
        });
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
        KxDialogFeedback feedback;
        KxZFileChoiceDecision chosen(levelling);
        ASSERT_TRUE(feedback.Decide(chosen));
        EXPECT_EQ(chosen.choice.typePosition, 1);
        EXPECT_EQ(chosen.choice.paths, QStringList{native});
        KxZFileChoiceDecision cancelled(levelling);
        EXPECT_FALSE(feedback.Decide(cancelled));
        EXPECT_TRUE(cancelled.choice.paths.isEmpty());
    }
}
} // namespace

namespace
{
// View on the file page (its button or F3) shows the first input file read-only in the text window, Edit (F4)
// opens it for editing.
TEST_F(KxRawFormatDialogTest, TachySheetViewShowsTheFirstInputFile)
{
    KxRawLeicaDialog sheet(files, QString(), 4, nullptr);
    QStringList shown;
    QStringList captions;
    kxw::test::ModalDriver modal;
    modal.onModal(
        KxTextView::kTemplateId,
        [&](kxw::test::UiProbe& d) {
            shown << d.text(KxTextView::kEditId).trimmed();
            captions << d.caption();
            d.close();
        },
        3);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).click(5622);
        d.pressKey(Qt::Key_F3);
        d.pressKey(Qt::Key_F4);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(shown, QStringList(3, QStringLiteral("10 S1")));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("View - ") + files[0], QStringLiteral("View - ") + files[0],
                                     QStringLiteral("Edit - ") + files[0]}));
}
} // namespace

namespace
{
// A row that has no stored key keeps the text the device sheet gave it before the sheet ran.
TEST_F(KxRawFormatDialogTest, TachySheetRowWithoutStoredKeyKeepsItsPreset)
{
    // The Geodimeter sheet has no presets of its own.
    KxRawGeodiDialog sheet(files, QString(), nullptr);
    sheet.m_page3.where[0] = QStringLiteral("11.0716");
    sheet.m_page3.condition[0] = QStringLiteral("[9]='P'");
    QString where;
    QString condition;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 2);
        kxw::test::UiProbe target(&sheet.m_page3);
        where = target.text(kTachyNameWhere);
        condition = target.text(kTachyNameCondition);
        d.click(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(where, QStringLiteral("11.0716"));
    EXPECT_EQ(condition, QStringLiteral("[9]='P'"));
    EXPECT_EQ(sheet.GetSlotTexts().where[11], QStringLiteral("11.0716"));
}
} // namespace

namespace
{
// The room of the point-code controls is not kept with the dialog's size: from one opening to the next the raw
// file dialog changes its height exactly as the plain file dialog does.
template <class Dialog>
std::vector<int> RawFileDialogHeights(const std::function<std::unique_ptr<Dialog>()>& make)
{
    std::vector<int> heights;
    for (int opening = 0; opening < 3; ++opening) {
        kxw::test::ModalDriver modal;
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            heights.push_back(d.window()->GetWindowRect().height());
            d.click(IDCANCEL);
        });
        make()->DoModal();
    }
    return heights;
}

TEST_F(KxRawFormatDialogTest, RawFileDialogDoesNotGrowFromOneOpeningToTheNext)
{
    const std::vector<int> raw = RawFileDialogHeights<KxRawFileDialog>([] { return std::make_unique<KxRawFileDialog>(); });
    const std::vector<int> plain = RawFileDialogHeights<KxFileDialog>(
        [] { return std::make_unique<KxFileDialog>(1, QString(), QString(), 0, QStringLiteral("A|*.A|")); });
    ASSERT_EQ(raw.size(), 3u);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(raw[1] - raw[0], plain[1] - plain[0]);
    EXPECT_EQ(raw[2] - raw[0], plain[2] - plain[0]);
}
} // namespace

namespace
{
// A fresh Geodimeter sheet: the labels of its rows, the measurements fixed, no line link while lines are not
// linked, and a control direction of label 7 (the direction itself) not read.
TEST_F(KxRawFormatDialogTest, GeodimeterLabelTableOfAFreshSheet)
{
    KxRawGeodiDialog sheet(files, QString(), nullptr);
    sheet.LoadParameters();
    std::array<int, 39> expected;
    expected.fill(-1);
    const std::pair<int, int> set[] = {{0, 50},  {1, 53},  {2, 51},  {3, 52},  {4, 74},  {5, 56},  {7, 2},
                                       {8, 3},   {9, 55},  {11, 5},  {12, 6},  {14, 91}, {15, 92}, {16, 93},
                                       {17, 94}, {21, 4},  {30, 9},  {31, 7},  {32, 8},  {33, 11}, {34, 10},
                                       {35, 24}, {36, 25}, {37, 17}, {38, 18}};
    for (const auto& [entry, label] : set)
        expected[std::size_t(entry)] = label;
    EXPECT_EQ(sheet.GetLabelCodes().labels, expected);

    for (const KxSheetRowKeys::Field& field : sheet.Fields())
        if (field.slot == 18 || field.slot == 6)
            *field.where = field.slot == 18 ? QStringLiteral("7=*") : QStringLiteral("81=*");
    sheet.m_pageLines.m_nMethod = 0;
    const KxRawGeodiOptions options = sheet.GetLabelCodes();
    EXPECT_EQ(options.labels[18], -1);
    EXPECT_EQ(options.labels[6], -1);
    sheet.m_pageLines.m_nMethod = 2;
    EXPECT_EQ(sheet.GetLabelCodes().labels[6], 81);
}
} // namespace
