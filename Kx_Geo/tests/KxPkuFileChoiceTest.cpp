// "&PKU..." of the raw and the levelling file dialog opens the point renaming table, whose "&Lade PKU..." chooses the
// table's file: the table loads from it, the field shows it and the switch is offered and set; a cancelled choice
// changes nothing.
#include "KxRawSheetTestSupport.h"

#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "rawfile/ui/KxNivFileDialog.h"
#include "rawfile/ui/KxRawFileDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <functional>

namespace kxpkufilechoicetest
{
constexpr int kFileList = 1154;
/// The point renaming table's dialog and its "&Lade PKU...".
constexpr int kRenameTable = 7020;
constexpr int kLoadTable = 7021;

class KxPkuFileChoiceTest : public KxRawSheetTest
{
protected:
    // The object types are reached through the global KxCoreServices, so a table name set by one
    // test would still be in force in the next. It is emptied before the base fixture takes its
    // own setup down.
    void TearDown() override
    {
        if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
            types->SetPkuFileName(QString());
        KxRawSheetTest::TearDown();
    }
    // Writes a table of a single record into the work folder and returns its path. The QFile
    // closes when the function returns, so the record is on disk before a dialog loads it. The
    // name is appended directly, so folders.work has to end with a separator.
    QString WriteTable()
    {
        const QString path = folders.work + QStringLiteral("FELD.PKU");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1***    A***        \r\n");
        return path;
    }
};

// One file dialog under test. Its point-code controls have consecutive ids: check is the switch,
// check + 1 the button and check + 2 the field with the file name.
struct DialogCase
{
    const char* what;
    int check;
    std::function<int()> run;
};

const DialogCase kCases[] = {
    {"raw", KxRawFileDialog::kPkuCheck, [] { return int(KxRawFileDialog().DoModal()); }},
    {"levelling", KxNivFileDialog::kPkuCheck, [] { return int(KxNivFileDialog().DoModal()); }},
};

TEST_F(KxPkuFileChoiceTest, TheChosenTableLoadsAndIsOfferedForConversion)
{
    const QString table = WriteTable();
    for (const DialogCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // NONE.PKU is never written, so the switch starts disabled. This also undoes the previous
        // round, which leaves FELD.PKU in use.
        KxCoreServices::Get().GetObjectTypes()->SetPkuFileName(folders.work + QStringLiteral("NONE.PKU"));
        // The start values are the opposite of what is expected, so a handler that never ran fails
        // the test.
        bool offeredBefore = true, offeredAfter = false;
        int checked = 0;
        QString shown;
        kxw::test::ModalDriver modal;
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            offeredBefore = d.enabled(c.check);
            // The click returns after the nested dialogs have closed, so the lines below it read
            // the state after the choice.
            d.click(c.check + 1);
            offeredAfter = d.enabled(c.check);
            checked = d.check(c.check);
            shown = d.text(c.check + 2);
            d.click(IDCANCEL);
        });
        modal.onModal(kRenameTable, [](kxw::test::UiProbe& d) {
            d.click(kLoadTable);
            d.click(IDOK);
        });
        // The file dialog's template is registered twice: the handler above serves the outer
        // dialog, this one the choice opened from the renaming table.
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* list = dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(kFileList));
            ASSERT_NE(list, nullptr);
            list->SelectNames({QStringLiteral("FELD.PKU")});
            d.click(IDOK);
        });
        EXPECT_EQ(c.run(), IDCANCEL);
        EXPECT_FALSE(offeredBefore) << "no table before the choice";
        EXPECT_TRUE(offeredAfter);
        EXPECT_EQ(checked, 1);
        EXPECT_EQ(shown, table);
        // Converting a name that starts with the record's 1 shows that the table was really loaded
        // and not just its path shown.
        char16_t name[16] = u"1234";
        EXPECT_EQ(KxCoreServices::Get().GetObjectTypes()->ConvertPointAndInfo(name, nullptr, 1), 1)
            << "the table is in use";
    }
}

TEST_F(KxPkuFileChoiceTest, ACancelledChoiceKeepsTheTableInUse)
{
    const QString table = WriteTable();
    KxCoreServices::Get().GetObjectTypes()->SetPkuFileName(table);
    QString shown;
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Opens the renaming table, whose handler opens the inner file choice; both are cancelled
        // before the field is read.
        d.click(KxRawFileDialog::kPkuButton);
        shown = d.text(KxRawFileDialog::kPkuFile);
        d.click(IDCANCEL);
    });
    modal.onModal(kRenameTable, [](kxw::test::UiProbe& d) {
        d.click(kLoadTable);
        d.click(IDCANCEL);
    });
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(KxRawFileDialog().DoModal(), IDCANCEL);
    EXPECT_EQ(shown, table);
    EXPECT_EQ(KxCoreServices::Get().GetObjectTypes()->GetPkuFileName(), table);
}
} // namespace kxpkufilechoicetest
