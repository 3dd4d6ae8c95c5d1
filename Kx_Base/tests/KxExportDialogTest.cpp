// The editor's export dialog: the choices a text offers (whole file, marked area, marked lines), the forced binary
// and cut options, the overwrite/append state for the named file, and the request that OK hands the export.

#include "KxEditDialogsTestHelpers.h"
#include "editor/ui/KxExportDialog.h"
#include "utilities/KxFeedback.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>
#include <optional>

using namespace kxw;

namespace
{
// Drives the export dialog with a scripted user and checks the request it hands to the export
// callback. Export registers the script under the dialog's template id and runs the dialog. The
// script then checks the controls, types a target and presses OK, and the callback keeps the
// request for the test to compare. Selection and line marks belong to the inherited editor and
// have to be set before Export, because the choices offered depend on them. The cancel test builds
// the dialog itself, since it needs a pointer to it while the export runs.
class KxExportDialogTest : public kxtest::EditDialogsFixture
{
protected:
    /// Runs the dialog with the script; the request the export received, if it ran.
    std::optional<KxExportDialog::Request> Export(const std::function<void(test::UiProbe&)>& script)
    {
        // Stays empty when the callback is never reached, so the tests assert it before reading a
        // field.
        std::optional<KxExportDialog::Request> received;
        modal.onModal(KxExportDialog::kTemplateId, script);
        // The callback copies the request, because it is returned after the dialog has closed. It
        // writes no file.
        KxExportDialog::Run(editor, &main, [&received](const KxExportDialog::Request& request, KxFeedback& progress) {
            received = request;
            EXPECT_TRUE(progress.Progress(50.0));
            return std::int64_t(1);
        });
        return received;
    }
    QString Target() const { return temp.path() + QStringLiteral("/Export.TXT"); }
    test::ModalDriver modal;
};
} // namespace

// With the whole file as the one choice, binary is ticked and locked, which leads to flags 0 and
// withLineEnds 1.
TEST_F(KxExportDialogTest, TextWithoutSelectionOrMarksOffersOnlyTheWholeFileInBinary)
{
    const auto request = Export([this](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Datei-Export"));
        EXPECT_EQ(d.check(KxExportDialog::kWholeId), 1);
        EXPECT_TRUE(d.enabled(KxExportDialog::kWholeId));
        EXPECT_FALSE(d.enabled(KxExportDialog::kAreaId));
        EXPECT_FALSE(d.enabled(KxExportDialog::kLinesId));
        EXPECT_EQ(d.check(KxExportDialog::kBinaryId), 1);
        EXPECT_FALSE(d.enabled(KxExportDialog::kBinaryId));
        EXPECT_FALSE(d.enabled(KxExportDialog::kCutId));
        EXPECT_EQ(d.text(KxExportDialog::kFileNameId), KxExportDialog::DefaultFileName());
        d.type(KxExportDialog::kFileNameId, Target());
        // A file that does not exist: neither overwrite nor append to choose, the export creates it.
        EXPECT_FALSE(d.enabled(KxExportDialog::kOverwriteId));
        EXPECT_FALSE(d.enabled(KxExportDialog::kAppendId));
        d.click(IDOK);
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->flags, 0u);
    EXPECT_EQ(request->path, Target());
    EXPECT_EQ(request->withLineEnds, 1);
    EXPECT_EQ(request->deleteAfter, 0);
    QString history;
    // Starts at -1, so a load that leaves the variable alone cannot pass for the stored 0.
    int selType = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("ImExDialog"), QStringLiteral("FILENAME"), &history);
    app.GetPersist()->LoadKey(1, QStringLiteral("ImExDialog"), QStringLiteral("SELTYPE"), &selType);
    // The name list starts with the newest target, closed by character 0x7F. Including that
    // character rules out a longer name with the same beginning.
    EXPECT_TRUE(history.startsWith(Target() + QChar(0x7F)));
    EXPECT_EQ(selType, 0);
}

TEST_F(KxExportDialogTest, MarkedLinesAreChosenWhenTheStoredChoiceIsTheWholeFile)
{
    editor.GetBase()->Marks().SetLineMark(0, 1);
    editor.GetBase()->Marks().SetLineMark(2, 1);
    const auto request = Export([this](test::UiProbe& d) {
        EXPECT_EQ(d.check(KxExportDialog::kLinesId), 1);
        EXPECT_EQ(d.text(KxExportDialog::kLinesId), QStringLiteral("Markierte &Zeilen (2)"));
        EXPECT_FALSE(d.enabled(KxExportDialog::kAreaId));
        EXPECT_EQ(d.check(KxExportDialog::kBinaryId), 0); // forced off for marked lines
        EXPECT_FALSE(d.enabled(KxExportDialog::kBinaryId));
        d.type(KxExportDialog::kFileNameId, Target());
        d.click(IDOK);
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->flags, 16u);
    EXPECT_EQ(request->withLineEnds, 0);
}

TEST_F(KxExportDialogTest, ColumnBlockExportsWithoutBinaryOutputAndCanBeCut)
{
    editor.SetSel(0, 6, 2, 13, 2, 1); // a column block, lines 1 to 3, width 7
    const auto request = Export([this](test::UiProbe& d) {
        EXPECT_EQ(d.check(KxExportDialog::kAreaId), 1);
        EXPECT_EQ(d.text(KxExportDialog::kAreaId), QStringLiteral("&Markierte Spalte (Zeile 1 - 3: Breite 7)"));
        EXPECT_EQ(d.check(KxExportDialog::kBinaryId), 0);
        EXPECT_FALSE(d.enabled(KxExportDialog::kBinaryId));
        EXPECT_TRUE(d.enabled(KxExportDialog::kCutId));
        d.click(KxExportDialog::kCutId);
        d.type(KxExportDialog::kFileNameId, Target());
        d.click(IDOK);
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->flags, 3u);
    EXPECT_EQ(request->withLineEnds, 0);
    EXPECT_EQ(request->deleteAfter, 1);
}

TEST_F(KxExportDialogTest, LineBlockLeavesBinaryToTheUserAndAnExistingFileOffersOverwrite)
{
    // The file must exist before its name is typed, otherwise overwrite and append stay disabled.
    kxtest::WriteFile(Target(), "alt\r\n");
    editor.SetSel(1, 0, 2, 4, 1, 1);
    const auto request = Export([this](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxExportDialog::kAreaId), QStringLiteral("&Markierter Block (Zeile 2 - 3)"));
        EXPECT_TRUE(d.enabled(KxExportDialog::kBinaryId));
        d.click(KxExportDialog::kBinaryId); // off
        d.type(KxExportDialog::kFileNameId, Target());
        EXPECT_TRUE(d.enabled(KxExportDialog::kOverwriteId));
        EXPECT_EQ(d.check(KxExportDialog::kAppendId), 1); // the proposed mode is append
        d.click(KxExportDialog::kOverwriteId);
        d.click(IDOK);
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->flags, 3u);
    EXPECT_EQ(request->withLineEnds, 0);
    EXPECT_EQ(request->openMode, KxExportDialog::kCreate);
}

TEST_F(KxExportDialogTest, OkDuringTheExportAsksWhetherToCancelItAndYesStopsIt)
{
    // The callback captures this pointer by reference, so it may be filled in after construction,
    // but it must be set before DoModal.
    KxExportDialog* running = nullptr;
    bool goesOn = true;
    KxExportDialog dialog(&editor, &main, [&](const KxExportDialog::Request&, KxFeedback& progress) {
        EXPECT_EQ(running->GetDlgItem(IDOK)->GetWindowText(), QStringLiteral("&Abbrechen"));
        // Calling OnOK inside the callback re-enters the dialog while the export is running. The
        // scripted answer 1 confirms the question, and the next Progress call then returns false.
        running->OnOK(); // the user presses the button again
        goesOn = progress.Progress(10.0);
        return std::int64_t(0);
    });
    running = &dialog;
    modal.onBox(u"Soll der Daten-Export abgebrochen werden?", 1);
    modal.onModal(KxExportDialog::kTemplateId, [this](test::UiProbe& d) {
        d.type(KxExportDialog::kFileNameId, Target());
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(goesOn);
    ASSERT_EQ(modal.boxes().size(), 1);
}
