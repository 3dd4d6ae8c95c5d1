// "Profil > Sp&eichern..." on a profile layout sheet: the save dialog "Profil-Layout speichern" with its line about
// what is kept, the layout file written to the chosen path, the sheet no longer modified, "PROFILE" hidden while
// saving and every layer's visibility restored after; Cancel writes nothing and leaves the sheet modified.

#include "KxFrameTaskTestSupport.h"

#include "api/KxProfParam.h"
#include "document/KxDrawDoc.h"
#include "files/ui/KxFileDialog.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxSaveLayoutDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QWidget>
#include <QFile>
#include <QString>

#include <vector>

namespace kxsavelayoutdialogtest
{
// The tests send the save command to the document, which works on its current sheet, so
// LayoutSheet has to run first. The dialog is answered by a script registered before the command
// is sent.
class KxSaveLayoutDialogTest : public kxframetasktest::FrameTaskFixture
{
protected:
    /// A profile layout sheet with one addition on "LEGENDE" and one element on "PROFILE" (hidden), current.
    KxDrawSheet* LayoutSheet()
    {
        KxDrawSheet* sheet = AddSheet(QStringLiteral("Profil-Layout"), kSheetProfileLayout);
        sheet->SetLayer(QStringLiteral("LEGENDE"), 0);
        sheet->AddText(2.0, 3.0, 0.25, QStringLiteral("Legende"));
        // SetLayer applies to the texts added after it, so the order of these calls decides which
        // text lies on which layer.
        sheet->SetLayer(QStringLiteral("PROFILE"), 0);
        sheet->AddText(1.0, 1.0, 0.25, QStringLiteral("aus den Parametern"));
        sheet->Close();
        // The raw pointer is handed to the sheet by SetProfileLayout below and is not deleted in
        // this helper.
        auto* layout = new KxProfParam;
        for (int pass = 0; pass < 2; ++pass) {
            layout->PrepareParams(1, 0, 0);
            layout->PrepareHorizonParams(1, 0, 0);
            layout->PrepareAxisParams(1, 0, 0);
        }
        sheet->SetProfileLayout(layout, nullptr, nullptr, 3, 1);
        view.SetSheet(sheet);
        return sheet;
    }
    // Gives null if the sheet has no layers or the name is unknown (a negative index), so callers
    // must check the result before using it.
    KxLayer* Layer(KxDrawSheet* sheet, const char* name)
    {
        KxLayers* layers = sheet->GetLayers();
        const int index = layers ? layers->GetLayerIndex(QString::fromLatin1(name), 0) : -1;
        return index >= 0 ? layers->GetLayer(index, 0) : nullptr;
    }
};
} // namespace kxsavelayoutdialogtest

using namespace kxsavelayoutdialogtest;

TEST_F(KxSaveLayoutDialogTest, SavingWritesTheChosenFileWithProfileHiddenMeanwhile)
{
    KxDrawSheet* sheet = LayoutSheet();
    ASSERT_EQ(doc.GetSheet(-1), sheet);
    KxLayer* profile = Layer(sheet, "PROFILE");
    KxLayer* legend = Layer(sheet, "LEGENDE");
    ASSERT_TRUE(profile && legend);
    // Both layers start opposite to the state expected during saving: PROFILE shown, LEGENDE
    // hidden. This way the switch and the return to the old state can both be seen.
    profile->SetVisible(1);
    legend->SetVisible(0);
    const QString path = dir.filePath(QStringLiteral("MEIN.PRM"));
    QString info, title;
    // -1 is neither shown nor hidden, so the checks fail if the script never got to read the
    // layers.
    int profileVisible = -1, legendVisible = -1;
    // The visibility is read while the dialog is open; once the command has returned, the old
    // state is back.
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        auto* dialog = dynamic_cast<KxSaveLayoutDialog*>(ui.dialog());
        ASSERT_NE(dialog, nullptr);
        info = dialog->GetDlgItemText(KxSaveLayoutDialog::kInfoId);
        title = dialog->GetWindowText();
        profileVisible = profile->GetVisible();
        legendVisible = legend->GetVisible();
        // The result fields are filled directly instead of choosing a file: the path closed by a
        // zero character, and a count of one.
        dialog->m_Selection = path + QChar(0);
        dialog->m_nSelected = 1;
        dialog->EndDialog(IDOK);
    });
    kxw::TestCmdUI ui;
    // This first message only asks whether the command is available; the second, with CN_COMMAND,
    // runs it.
    ASSERT_TRUE(doc.OnCmdMsg(KxDrawDoc::kCmdSaveLayout, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled) << "\"Profil > Speichern...\" is enabled on a layout sheet";
    EXPECT_TRUE(doc.OnCmdMsg(KxDrawDoc::kCmdSaveLayout, kxw::CN_COMMAND));
    EXPECT_EQ(title, QStringLiteral("Profil-Layout speichern"));
    EXPECT_EQ(info, QStringLiteral("Es werden nur die momentan sichtbaren Elemente (die nicht auf dem Layer PROFILE "
                                   "liegen) gespeichert."));
    EXPECT_EQ(profileVisible, 0) << "hidden while saving";
    EXPECT_EQ(legendVisible, 1) << "every other layer shown while saving";
    EXPECT_EQ(profile->GetVisible(), 1) << "restored";
    EXPECT_EQ(legend->GetVisible(), 0) << "restored";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The search is case-sensitive, so the layer name "LEGENDE" cannot stand in for the text
    // "Legende". The text is in the file although its layer was hidden before the command, since
    // all layers but PROFILE are shown for the save.
    EXPECT_TRUE(written.contains("Legende"));
    EXPECT_FALSE(written.contains("aus den Parametern"));
    EXPECT_EQ(sheet->GetModified(), 0) << "saved";
}

TEST_F(KxSaveLayoutDialogTest, CancelWritesNothingAndTheSheetStaysModified)
{
    KxDrawSheet* sheet = LayoutSheet();
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) { ui.dialog()->EndDialog(IDCANCEL); });
    EXPECT_TRUE(doc.OnCmdMsg(KxDrawDoc::kCmdSaveLayout, kxw::CN_COMMAND));
    // Building the sheet has already marked it as modified, and a cancelled save must leave that
    // mark in place.
    EXPECT_EQ(sheet->GetModified(), 1);
    // The whole folder is checked, so a file written under any name would be found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(KxSaveLayoutDialogTest, TheLineAboutWhatIsKeptShowsWholeAlsoInAWiderWindow)
{
    // The returned sheet is not needed; the call matters because it makes a layout sheet current
    // for the command.
    LayoutSheet();
    ExpectWholeNote(KxDrawDoc::kCmdSaveLayout, KxSaveLayoutDialog::kInfoId);
}
