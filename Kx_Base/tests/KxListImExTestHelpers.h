#pragma once
// Shared pieces of the import and export tests: a list whose import and export commands the tests run,
// with fixed column prompts, on the list fixture, and a temporary folder for the files and the settings.

#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "KxAppWithWindow.h"
#include "KxListTestHelpers.h"
#include "KxTestInstallation.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    /// Scripts the suite's file dialog as the import or export dialog captioned `caption` opens it: into
    /// the fixture's folder, the file `name` selected and typed, OK.
    void ChooseFile(kxw::test::ModalDriver& modal, const QString& name, const QString& caption)
    {
        constexpr int kNameBox = 1156;
        constexpr int kFileList = 1154;
        modal.onModal(KxFileDialog::kTemplateId, [this, name, caption](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.window()->GetWindowText(), caption);
            d.type(kNameBox, folder.path());
            d.click(IDOK); // shows the folder
            if (auto* files = dynamic_cast<KxFileDlgList*>(d.ctrl(kFileList)))
                files->SelectNames({name});
            d.type(kNameBox, name);
            d.click(IDOK);
        });
    }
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
