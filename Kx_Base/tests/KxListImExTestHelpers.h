#pragma once
// Shared pieces of the import and export tests: a list whose import and export commands the tests run,
// with fixed column prompts, on the list fixture, and a temporary folder for the files and the settings.

#include "KxAppWithWindow.h"
#include "KxListTestHelpers.h"
#include "KxTestInstallation.h"

#include <QTemporaryDir>

namespace kxtest
{
/// A list whose import and export commands the tests can run; prompts "Punkt|Code|Höhe".
class ImExList : public TestList
{
public:
    using KxListCore::OnEditExport;
    using KxListCore::OnEditImport;
    QString GetQuestText(int) override { return QStringLiteral("Punkt|Code|Höhe"); }
};

class ImExFixture : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        InstallUnder(app.app, folder.filePath(QStringLiteral("inst/")));
        MakeList(imex, nullptr, kSecondPlaceholder);
        imex.SetOwner(&owner);
    }
    /// Makes the list's columns and rows (key 100 + row) and allows import and export.
    void Prepare(const QString& titles, const QStringList& rows, char16_t separator = u';')
    {
        imex.SetTitle(titles, 1);
        for (const QString& row : rows)
            imex.InsertItem(imex.GetItemCount(), row, std::uint64_t(100 + imex.GetItemCount()));
        imex.AllowFileImEx(QStringLiteral("Test"), separator, 3);
        owner.log.clear();
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    /// The texts of every row, top to bottom, columns joined by "|".
    QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < imex.GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < imex.GetColumnCount(); ++column)
                cells << imex.GetItemText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }

    QTemporaryDir folder;
    AppWithWindow app; ///< messages are shown; the dialogs' settings go to the folder's installation
    ImExList imex;
};
} // namespace kxtest
