// Loading an RW5 field book as raw measurements: the RW5 sheet with the file's attribute keys, the line page and
// the conversion of the confirmed sheet into the Z-file that is loaded, with the line link method the sheet sets.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/ui/KxRawRW5Dialog.h"
#include "rawfile/KxRawType.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QWidget>

namespace
{
// Loads RW5 files through real dialogs, with a modal driver typing and clicking in place of the
// user. Prepare opens the sheet, the handler fills in the Z-file and closes it, and the test then
// looks at the file name, the written records and the link method in the shared object types. This
// needs an application with installed data folders and a main window, which SetUp provides. The
// last test builds the sheet directly and never shows it.
class KxRawRW5DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        // The temporary folders are removed with the fixture, so the process must not be left
        // standing in one of them.
        QDir::setCurrent(previousFolder);
    }

    // Read when the fixture is constructed, before SetUp installs anything.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    QTemporaryDir data;
    kxw::Wnd mainWindow;
    KxWinApp app;
    kxtest::DataFolders folders;
};

TEST_F(KxRawRW5DialogTest, LoadingAFieldBookShowsTheRW5SheetAndReadsTheZFileWritten)
{
    constexpr int kZFileEdit = 5714;
    const QString source = data.filePath(QStringLiteral("STATIONS.RW5"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/rw5/STATIONS.RW5")), source));
    // The case with lines comes first, so the second one also shows that a method 3 left by an
    // earlier sheet is replaced by 0.
    const struct
    {
        bool loadLines;
        int method;
    } cases[] = {{true, 3}, {false, 0}};
    for (const auto& c : cases) {
        const QString zFile = data.filePath(c.loadLines ? QStringLiteral("LINES.Z") : QStringLiteral("PLAIN.Z"));
        kxw::test::ModalDriver modal;
        bool shown = false;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxRawRW5Dialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            // Set only after the type check. A failed ASSERT_NE leaves just the handler, so this
            // flag is what tells the test that the right sheet appeared.
            shown = true;
            EXPECT_EQ(d.caption(), QStringLiteral("RW5 Import"));
            kxw::test::UiProbe(&sheet->m_page1).type(kZFileEdit, zFile);
            sheet->SetActivePage(2);
            kxw::test::UiProbe lines(&sheet->m_pageLineWords);
            // The box may start in either state, and a click toggles it; clicking only on a
            // difference ends in the wanted state both times.
            if (lines.check(KxRW5LoadDlgPage1::kLoadLinesId) != (c.loadLines ? 1 : 0))
                lines.click(KxRW5LoadDlgPage1::kLoadLinesId);
            // Lines built from the observations need no control words of their own.
            EXPECT_EQ(lines.enabled(KxRW5LoadDlgPage1::kLineCodeId), !c.loadLines);
            d.click(IDOK);
        });
        KxDialogFeedback feedback;
        KxRawFile file(feedback);
        const KxRawType types;
        EXPECT_EQ(KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(24) + 1, {source}, 0, {}}), 1)
            << c.method;
        EXPECT_TRUE(shown);
        EXPECT_EQ(file.GetFileName(), zFile);
        EXPECT_GE(kxrawtest::Lines(zFile).filter(QStringLiteral("TREE"), Qt::CaseInsensitive).size(), 3) << c.method;
        // Read from the shared services after the sheet has closed, so the method must have
        // outlived the dialog.
        const KxObjectTypes* objectTypes = KxCoreServices::Get().GetObjectTypes();
        ASSERT_NE(objectTypes, nullptr);
        EXPECT_EQ(objectTypes->GetLinkMethod(nullptr, nullptr, nullptr), c.method);
    }
}

TEST_F(KxRawRW5DialogTest, AnAttributeNumberOutsideThePointAttributesKeepsTheSheetOpen)
{
    constexpr int kZFileEdit = 5714;
    const QString source = data.filePath(QStringLiteral("STATIONS.RW5"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/rw5/STATIONS.RW5")), source));
    const QString zFile = data.filePath(QStringLiteral("BAD.Z"));
    kxw::test::ModalDriver modal;
    bool stayedOpen = false;
    // Both handlers are set up before Prepare, because the sheet and its message box run inside
    // that call.
    modal.onBoxContaining(QStringLiteral("liegt der Attributindex außerhalb des erlaubten Bereichs"), IDOK);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawRW5Dialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe(&sheet->m_page1).type(kZFileEdit, zFile);
        // A stored number ticks the key's row.
        sheet->SetActivePage(1);
        sheet->m_pageKeys.SetStoredList(QStringLiteral("AT|SPECIES|999"));
        // The stored numbers are applied while the rows are filled, so the list has to be filled
        // again after it was set.
        sheet->m_pageKeys.FillList(sheet->GetOptions().keys, 0);
        d.click(IDOK);
        // Taken before the cancel below, which closes the sheet in any case. The widget is tested
        // first because a closed sheet may have none.
        stayedOpen = d.window()->GetWidget() && d.window()->GetWidget()->isVisible();
        d.click(IDCANCEL);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    // The 0 follows from the cancel and would not prove the refusal by itself; the one message box
    // and the sheet still being visible after OK do that.
    EXPECT_EQ(KxRawPrepare(feedback, nullptr).Prepare(file, {KxRawType().GetIndex(24) + 1, {source}, 0, {}}), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(QFile::exists(zFile));
}

TEST_F(KxRawRW5DialogTest, TheSheetOffersTheAttributeKeysOfEveryFile)
{
    const QString source = data.filePath(QStringLiteral("STATIONS.RW5"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/rw5/STATIONS.RW5")), source));
    // The second file does not exist. It must neither stop the sheet nor take away the keys found
    // in the first.
    KxRawRW5Dialog sheet({source, data.filePath(QStringLiteral("NONE.RW5"))}, QStringLiteral("RW5 Format"), nullptr);
    sheet.m_pageKeys.SetStoredList(QStringLiteral("AT|SPECIES|4"));
    KxTachyPage3AttList::NameSet keys;
    sheet.m_pageKeys.FillList(sheet.GetOptions().keys, 0);
    // Only ticked keys are read back, with their number added: AT|SPECIES| becomes AT|SPECIES|4,
    // while DT|DATE| has no stored number and is left out although it is offered.
    sheet.m_pageKeys.ReadList(keys);
    EXPECT_EQ(keys, (KxTachyPage3AttList::NameSet{QStringLiteral("AT|SPECIES|4")}))
        << "the stored number of a key of the file ticks it";
    EXPECT_EQ(sheet.GetOptions().keys,
              (KxRW5Records::KeySet{QStringLiteral("AT|SPECIES|"), QStringLiteral("DT|DATE|")}));
}
} // namespace
