// KxCoreApp: the settings sheet shown at the user's request (the precision page of a project window,
// the table read again after OK, a changed rounding mode) and the offered point formats that the
// file-type registry's order makes of the user's CCHECK. The notes of computations go to the error file.

#include "app/ui/KxCoreApp.h"

#include "app/KxReports.h"
#include "KxRecordingApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "app/KxTplData.h"
#include "settings/ui/KxSettingsDialog.h"
#include "stdfile/KxStdType.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// A core application whose active window kind the test sets (1 project, 2 drawing, -1 none).
class FrameApp : public KxCoreApp
{
public:
    int frameType = -1;
    int GetActiveFrameType() override { return frameType; }
};

class KxCoreAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + u'/';
        // The template store keeps the user's copy of the standard template in the cache folder.
        oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", (root + QStringLiteral("cache")).toLocal8Bit());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, root);
        ASSERT_FALSE(folders.work.isEmpty());
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        qputenv("XDG_CACHE_HOME", oldCache);
        app.SetMainWnd(nullptr);
    }
    QString UserFile() const { return root + QStringLiteral("usr/KxUser.INI"); }
    static KxSettingsDialog* Sheet(test::UiProbe& d) { return static_cast<KxSettingsDialog*>(d.dialog()); }

    QTemporaryDir temp;
    QString root;
    QByteArray oldCache;
    FrameApp app;
    Wnd mainWindow;
    kxtest::DataFolders folders;
    test::ModalDriver modal;
};
} // namespace

// ---- settings sheet -------------------------------------------------------------------------------------

TEST_F(KxCoreAppTest, AcceptedSheetTakesThePrecisionChoiceAndReadsTheTableAgain)
{
    app.frameType = 1;
    app.SetPrecision(1);
    app.SetSetting(1, KxCoreApp::kNoCase);  // in memory only: the files hold no NOCASE
    modal.onBoxId(5125, -2);                // the local laboratory template stays
    modal.onModal(KxPropertySheet::DefaultTemplateId, [](test::UiProbe& d) {
        KxSettingsDialog* sheet = Sheet(d);
        EXPECT_EQ(sheet->GetPageCount(), 11);
        sheet->SetActivePage(&sheet->m_page12);
        test::UiProbe page(&sheet->m_page12);
        EXPECT_EQ(page.comboSel(KxSetDlg12::kLevelListId), 1);  // preset with the current level
        page.select(KxSetDlg12::kLevelListId, 0);
        d.click(IDOK);
    });
    app.ShowSetDialog(0);
    EXPECT_EQ(app.GetPrecision(), 0);
    EXPECT_EQ(app.GetSetting(KxCoreApp::kNoCase), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxCoreAppTest, WithoutAProjectWindowThereIsNoPrecisionPageAndCancelKeepsTheTable)
{
    struct Case
    {
        int frameType;
        int button;
        int noCaseAfter;
    };
    const Case cases[] = {
        {-1, IDOK, 0},      // the table is read from the files again
        {2, IDOK, 0},       // a drawing window: no precision page either
        {-1, IDCANCEL, 1},  // the value set in memory survives
    };
    for (const Case& c : cases) {
        app.frameType = c.frameType;
        app.SetPrecision(1);
        app.SetSetting(1, KxCoreApp::kNoCase);
        modal.onModal(KxPropertySheet::DefaultTemplateId, [&c](test::UiProbe& d) {
            EXPECT_EQ(Sheet(d)->GetPageCount(), 10) << c.frameType;
            EXPECT_EQ(Sheet(d)->GetActivePage(), &Sheet(d)->m_page10);
            d.click(c.button);
        });
        app.ShowSetDialog(10);
        EXPECT_EQ(app.GetPrecision(), 1) << c.frameType;
        EXPECT_EQ(app.GetSetting(KxCoreApp::kNoCase), c.noCaseAfter) << c.frameType << " " << c.button;
    }
}

TEST_F(KxCoreAppTest, AChangedRoundingDiscardsTheTemporaryListsAndTheTemplateStore)
{
    kxtest::WriteFile(folders.settings + QStringLiteral("CONFIG.INI"),
                      "[BaseProjectSettings]\r\nLSTINIT=0\r\nERRINIT=0\r\n");
    kxtest::WriteFile(folders.program + QStringLiteral("ORTELA.GON"), "[Test.Line]\r\n Zeile\r\n");
    const QString tmpList = folders.work + QStringLiteral("!L1!.TMP");
    // Unchanged first: the store built under "Geodätisch" (2) stays; then "EDV" (0) is chosen.
    for (const bool changeRounding : {false, true}) {
        KxReports* reports = app.GetReports(1);
        reports->SetAppName(QStringLiteral("ORTELA"));
        ASSERT_NE(reports->GetTplData(), nullptr);
        EXPECT_EQ(reports->GetTplData()->GetRoundMode(), 2);
        ASSERT_EQ(reports->OpenTmpList(1, 0), 1);
        ASSERT_EQ(reports->WriteText(QStringLiteral("Zeile"), 0), 1);
        modal.onModal(KxPropertySheet::DefaultTemplateId, [changeRounding](test::UiProbe& d) {
            KxSettingsDialog* sheet = Sheet(d);
            if (changeRounding) {
                sheet->SetActivePage(&sheet->m_page1);
                test::UiProbe page(&sheet->m_page1);
                page.click(50211);
            }
            d.click(IDOK);
        });
        app.ShowSetDialog(0);
        EXPECT_EQ(QFile::exists(tmpList), !changeRounding) << changeRounding;
        EXPECT_EQ(reports->GetTplData()->GetRoundMode(), changeRounding ? 0 : 2);
        reports->CloseAllTmpLists(0);
    }
    EXPECT_EQ(app.GetSetting(KxCoreApp::kRound), 0);
}

// ---- offered point formats --------------------------------------------------------------------------------

TEST_F(KxCoreAppTest, OfferedPointFormatsFollowCCheckInTheOrderOfTheRegistry)
{
    // CCHECK has one character per type number: type 10 (third in the list: 0, 42, 10, 11, ...) is not
    // offered; every type beyond the text is.
    kxtest::WriteFile(UserFile(), "[BaseSettings]\r\nCCHECK=XXXXXXXXXX-\r\n");
    QString mask;
    EXPECT_EQ(app.GetSetting(KxCoreApp::kOfferedMask, mask), 0);
    EXPECT_EQ(mask, QStringLiteral("XX-") + QString(KxStdType::kBuiltInPoints - 3, u'X'));
    KxStdType* types = app.GetStdType();
    EXPECT_EQ(types->GetTypeCount(KxStdType::kPoints, 0), KxStdType::kBuiltInPoints - 1);
    EXPECT_EQ(types->GetType(2, KxStdType::kPoints, 0), 11u);
    EXPECT_EQ(types->GetType(2, KxStdType::kPoints, 1), 10u);  // all formats: the mask does not count
}

TEST(KxCoreAppNotes, NotesOfComputationsAreWrittenAsNotesOfTheirModule)
{
    KxRecordingApp app;
    ASSERT_EQ(app.reports, nullptr);

    KxFeedback::Default().Note(QStringLiteral("Dtm"), QStringLiteral("Dreieck 5 übersprungen (100% flach)"));
    ASSERT_NE(app.reports, nullptr) << "the first note makes the report writer";
    KxServices::Get().WriteNote(QStringLiteral("Geo"), QStringLiteral("Punkt %s fehlt"));

    EXPECT_EQ(app.Log(), (QStringList{QStringLiteral("Error 1 Dtm: Dreieck 5 übersprungen (100% flach)"),
                                      QStringLiteral("Error 1 Geo: Punkt %s fehlt")}))
        << "type 1 (Hinweis), the text as it is";
}
