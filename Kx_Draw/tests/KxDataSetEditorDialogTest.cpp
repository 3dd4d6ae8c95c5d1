// The line-type and the symbol editor offscreen, side by side: what their shared base builds for both, the
// tooltips of the tool bars worded alike, the list's selection that shows an entry and the entry's elements on the
// sheet, shifted to where the editor puts the entry's origin (line types (0.1, 0.3), symbols (1, 1)).

#include "engine/ui/KxLineDialog.h"
#include "engine/ui/KxSymbolDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QFile>

#include <functional>
#include <memory>

namespace kxdataseteditortest
{
/// One editor: how it is made, its ids, the entry of its local file and that entry's first point as the file gives
/// it and as the sheet shows it.
struct EditorCase
{
    const char* name;
    // Builds a fresh dialog on each call, handed out through the shared base. A case therefore
    // holds no window, and the test makes each one only after SetUp has put the stores in place.
    std::function<std::unique_ptr<KxDataSetEditorDialog>(KxFeedback*)> make;
    unsigned templateId;
    int list;
    // Tool id and expected tooltip. The text is UTF-8 and has to go through QString::fromUtf8
    // before it is compared.
    std::vector<std::pair<unsigned, const char*>> tooltips;
    QString entry;
    // The entry's first point in the file plus the editor's origin: x of "Ring" is -0.4 + 1.0 =
    // 0.6, x of "Zaun" 0.0 + 0.1 = 0.1. These must change together with the contents SetUp writes.
    double sheetX;
    double sheetY;
};

std::vector<EditorCase> EditorCases()
{
    using L = KxLineDialog;
    using S = KxSymbolDialog;
    return {
        {"line types",
         [](KxFeedback* feedback) { return std::make_unique<KxLineDialog>(nullptr, feedback); },
         L::kTemplateId,
         L::kList,
         {{L::kInsertLine, "Linie einfügen"},
          {L::kInsertSymbol, "Symbol einfügen"},
          {L::kInsertText, "Text einfügen"},
          {L::kUndo, "Rückgängig machen"},
          {L::kRedo, "Wiederherstellen"},
          {L::kRename, "Umbenennen"},
          {L::kNew, "Neues Linienmuster"},
          {L::kDelete, "Linienart löschen"}},
         QStringLiteral("Zaun"),
         0.0 + 0.1,
         0.0 + 0.3},
        {"symbols",
         [](KxFeedback* feedback) { return std::make_unique<KxSymbolDialog>(nullptr, feedback); },
         S::kTemplateId,
         S::kList,
         {{S::kInsertLine, "Linie einfügen"},
          {S::kInsertSymbol, "Symbol einfügen"},
          {S::kInsertText, "Text einfügen"},
          {S::kUndo, "Rückgängig machen"},
          {S::kRedo, "Wiederherstellen"},
          {S::kRename, "Umbenennen"},
          {S::kNew, "Neues Symbol"},
          {S::kDelete, "Symbol löschen"}},
         QStringLiteral("Ring"),
         -0.4 + 1.0,
         -0.4 + 1.0},
    };
}

class KxDataSetEditorDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // This temporary store serves only to give the file's path; the one the editors work with
        // is made below, once the content is on disk.
        Write(KxLineTypes(1).GetFileName(3),
              "[Zaun]\r\nPERIOD=1.500\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n"
              "[Graben]\r\nPERIOD=1.000\r\np  0   0.00000   0.00000\r\np  1   0.30000   0.00000\r\n");
        Write(KxSymbols(1).GetFileName(3), "[Ring]\r\np  0  -0.40000  -0.40000\r\np  1   0.40000   0.40000\r\n"
                                           "[Kreuz]\r\np  0  -0.50000   0.00000\r\np  1   0.50000   0.00000\r\n");
        KxCoreServices::Get().SetLineTypes(std::make_unique<KxLineTypes>(1));
        KxCoreServices::Get().SetSymbols(new KxSymbols(1));
    }
    // A failed open is a fatal failure that leaves only this function, so SetUp runs on, but gtest
    // then skips the test body. The file is closed when its QFile goes out of scope, before a
    // store is made.
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Belongs to the fixture and so outlives the dialogs, which get its address and last for one
    // pass of the loop.
    KxRecordingFeedback feedback;
};
} // namespace kxdataseteditortest

using kxdataseteditortest::KxDataSetEditorDialogTest;

TEST_F(KxDataSetEditorDialogTest, BothEditorsWordTheirToolBarsAndShowTheSelectedEntryShiftedOnTheSheet)
{
    for (const kxdataseteditortest::EditorCase& c : kxdataseteditortest::EditorCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KxDataSetEditorDialog> dialog = c.make(&feedback);
        kxw::test::ModalDriver modal;
        // Only registers the script under the dialog's template id; it runs while DoModal below is
        // busy. It captures the dialog and the case by reference, and both live until the end of
        // the pass.
        modal.onModal(c.templateId, [&](kxw::test::UiProbe& d) {
            for (const auto& [id, text] : c.tooltips) {
                const QAction* button = dialog->ToolButton(id);
                ASSERT_NE(button, nullptr) << id;
                EXPECT_EQ(button->toolTip(), QString::fromUtf8(text)) << id;
            }
            // Looked up by name, so the order of the list does not matter; a missing entry gives
            // -1 and stops at the next check.
            const int index = int(d.comboItems(c.list).indexOf(c.entry));
            ASSERT_GE(index, 0);
            d.select(c.list, index);
            ASSERT_NE(dialog->CurrentEntry(), nullptr);
            EXPECT_EQ(dialog->CurrentEntry()->GetName(), c.entry);
            tagDRAWDESC* shown = dialog->GetControl()->GetSheet()->GetElements();
            ASSERT_NE(shown, nullptr);
            // Slots 0 and 1 hold x and y of the first point; the tolerance takes up the rounding
            // of sums such as -0.4 + 1.0.
            EXPECT_NEAR(KxDrawDesc::Slots(shown)[0], c.sheetX, 1e-12);
            EXPECT_NEAR(KxDrawDesc::Slots(shown)[1], c.sheetY, 1e-12);
            // Ends the modal loop, and DoModal returns this id.
            d.click(IDCANCEL);
        });
        EXPECT_EQ(dialog->DoModal(), IDCANCEL);
        // Had the dialog not come up under its template id, none of the script's checks would have
        // run; the script left over makes that a failure.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
}
