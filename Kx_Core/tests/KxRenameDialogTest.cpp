// The point renaming table in its dialog: the table loads from the object types' PKU file in both line layouts (a
// narrow line's names, a wide line's names with its code and attributes), "&Speichern..." writes every row in the
// wide layout, OK takes edited rows over into the table in use (asking whether to save them, "Nein" keeping the
// file), "Abbrechen" leaves the table as it was loaded.

#include "objects/ui/KxRenameDialog.h"

#include "KxDataFoldersFixture.h"
#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxrenamedialogtest
{
using kxw::test::UiProbe;
using D = KxRenameDialog;
/// The name field of the suite's file dialog.
constexpr int kFileName = 1156;

// Each test scripts the dialogs it expects on modal first and then calls InitPkuConvert(1,
// feedback), which loads the file named in SetUp and opens the table. The outcome is read in two
// places that may differ: Convert shows the table in use, the PKU file shows what was saved.
class KxRenameDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        types = KxCoreServices::Get().GetObjectTypes();
        ASSERT_NE(types, nullptr);
        path = work + QStringLiteral("FELD.PKU");
        // A comment, a narrow line (20 characters: names in 0-7 and 8-15) and a wide line with the plain information.
        Write(path, {QStringLiteral("! Umbenennung"), QStringLiteral("1***    51***       "),
                     QStringLiteral("9??             X?              |BAUM|5|rot")});
        types->SetPkuFileName(path);
    }
    void TearDown() override
    {
        // A script nobody used means that an expected dialog or box never came up, which the
        // expectations inside that script could not report.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // The object types belong to the core services, not to the fixture, so the path is cleared
        // and the table initialised again; otherwise the rules of one test would reach the next.
        types->SetPkuFileName(QString());
        types->InitPkuConvert();
        app.SetMainWnd(nullptr);
    }
    // Every line ends in CR LF, the last one too. A failed ASSERT leaves only this helper, so the
    // caller goes on after it.
    static void Write(const QString& file, const QStringList& lines)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    // Gives one string per row with its five cells joined by bars. Empty cells keep their bars: a
    // narrow line reads "1***|51***|||".
    static QStringList Rows(UiProbe& d)
    {
        KxListCtrl& list = *static_cast<D*>(d.dialog())->GetList();
        QStringList rows;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 5; ++column)
                cells << list.GetItemText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }
    // Runs one name through the table in use. The name is set right-justified into a field of 16
    // characters ("1234" after 12 blanks), converted in place and returned without the blanks.
    QString Convert(const QString& name)
    {
        char16_t field[16];
        const QString justified = name.rightJustified(16);
        // Exactly 16 characters are copied and no terminator, which is why the field is read back
        // with its length.
        std::copy(justified.utf16(), justified.utf16() + 16, field);
        types->ConvertPointAndInfo(field, nullptr, 1);
        return QString::fromUtf16(field, 16).trimmed();
    }

    KxObjectTypes* types = nullptr;
    QString path;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxRenameDialogTest, LoadsNarrowAndWideLinesAndSavesWide)
{
    const QString saved = work + QStringLiteral("NEU.PKU");
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Punkte umbenennen"));
        EXPECT_EQ(Rows(d), (QStringList{QStringLiteral("1***|51***|||"), QStringLiteral("9??|X?|BAUM|5|rot")}));
        // The file dialog opens inside the click on kSave, so its script has to be in place before
        // that click.
        modal.onModal(KxFileDialog::kTemplateId, [&](UiProbe& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("PKU-Datei speichern"));
            f.type(kFileName, saved);
            f.click(IDOK);
        });
        d.click(D::kSave);
        d.click(IDOK);
    });
    EXPECT_EQ(types->InitPkuConvert(1, feedback), 1);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "saved: nothing to ask";
    // Saving under another name also makes that file the current PKU file.
    EXPECT_EQ(types->GetPkuFileName(), saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The CR LF after the last row leaves an empty string when the text is split.
    lines.removeAll(QString());
    // Both names are written right-justified in 16 columns each: 12 blanks and "1***", then 11
    // blanks and "51***". A row without code and attributes ends after the second name.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("            1***           51***"),
                                  QStringLiteral("             9??              X?|BAUM|5|rot")}));
    // The rule "1***" to "51***" carries over the three characters under the asterisks: 1234 gives
    // 51234.
    EXPECT_EQ(Convert(QStringLiteral("1234")), QStringLiteral("51234"));
}

TEST_F(KxRenameDialogTest, OkTakesEditedRowsCancelKeepsTheLoadedTable)
{
    const auto editFirstRow = [](UiProbe& d) {
        KxListCtrl& list = *static_cast<D*>(d.dialog())->GetList();
        list.SetItemText(0, 1, QStringLiteral("7***"));
        // The cell is set directly in the list control, so the script itself tells the dialog that
        // the list has changed.
        d.dialog()->SendMessage(kxm::ListChanged, 0, 0);
    };
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        editFirstRow(d);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(types->InitPkuConvert(1, feedback), 0);
    EXPECT_EQ(Convert(QStringLiteral("1234")), QStringLiteral("51234")) << "cancelled: the table as loaded";

    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        editFirstRow(d);
        d.click(IDOK);
    });
    // The edited row was not saved through kSave this time, so OK leads to a question, unlike in
    // the test above.
    modal.onBoxContaining(QStringLiteral("Die Tabelle wurde verändert."), -2);
    EXPECT_EQ(types->InitPkuConvert(1, feedback), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Convert(QStringLiteral("1234")), QStringLiteral("7234")) << "the edited row is in use";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("51***"))) << "\"Nein\": the file stays";
}
} // namespace kxrenamedialogtest
