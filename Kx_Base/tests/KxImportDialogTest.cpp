// The text import on an editor view, opened through the view's command: the dialog names the caret's place, takes
// the file from its box, leaves the file's end-of-file characters out when asked to (else question 1908 decides)
// and inserts it before the caret column as one undo step; OK waits for a file that exists.
#include "KxEditViewHostTest.h"
#include "KxTestInstallation.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxImportDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>

using namespace kxw;

namespace
{
class ImportDialogTest : public kxtest::EditViewHostTest
{
protected:
    void Install() override { kxtest::InstallUnder(app, temp.path() + QLatin1Char('/')); }
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = temp.path() + QStringLiteral("/import.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};
} // namespace

TEST_F(ImportDialogTest, AFileEndingInEofCharactersIsInsertedWithoutThemBeforeTheCaretColumn)
{
    struct Case
    {
        const char* what;
        int removeEof;
        const char* answer; ///< the button answered to question 1908, null: none asked
        std::u16string after;
    };
    const std::u16string before = u"AB\r\nCD\r\n";
    const Case cases[] = {
        {"removed", 1, nullptr, u"12345678AB\r\nCD\r\n"},
        {"asked and kept", 0, "&Belassen", u"12345678\x1a\x1a"
                                           u"AB\r\nCD\r\n"},
    };
    for (const Case& c : cases) {
        const QString path = WriteFile("12345678\x1a\x1a");
        document.base.InitEdit();
        Open(before);
        view->GotoLineCol(0, 0, 1, 0);
        test::ModalDriver modal;
        modal.onModal(KxImportDialog::kTemplateId, [&c, &path](test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Datei-Import"));
            EXPECT_EQ(d.text(KxImportDialog::kInfoId), QStringLiteral("Einfügestelle: Zeile 1 vor Spalte 1"));
            d.type(KxImportDialog::kFileNameId, path + QStringLiteral(".missing"));
            EXPECT_FALSE(d.enabled(IDOK)) << "no such file";
            d.type(KxImportDialog::kFileNameId, path);
            EXPECT_TRUE(d.enabled(IDOK));
            if (d.check(KxImportDialog::kRemoveEofId) != c.removeEof) d.click(KxImportDialog::kRemoveEofId);
            d.click(IDOK);
        });
        if (c.answer) modal.onBoxContaining(QStringLiteral("wurden 2 EOF-Zeichen (ASCII 26) gefunden"), -2);
        view->Keys().OnFileImport();
        EXPECT_EQ(Text(), c.after) << c.what;
        EXPECT_EQ(modal.boxes().size(), c.answer ? 1 : 0) << c.what;
        int64 column = 0;
        EXPECT_GE(document.base.UndoEdit(&column), 0) << c.what;
        EXPECT_EQ(Text(), before) << c.what;
    }
}
