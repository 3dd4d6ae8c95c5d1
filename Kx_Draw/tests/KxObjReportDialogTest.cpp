// The report list of the object types as the user meets it: only "Alle Objektarten" without points, the stored
// ticks, the description of the current report, the ticked reports written in one go with their ticks kept, the
// standard message and an open dialog when nothing was written, and Cancel keeping the stored ticks.

#include "KxObjTypeReportFixture.h"

#include "KxDrawRegisterResources.h"
#include "list/ui/KxListCtrl.h"
#include "objtypes/ui/KxObjReportDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxobjreportdialogtest
{
using kxobjtypetest::KxObjTypeProjectTest;

class KxObjReportDialogTest : public KxObjTypeProjectTest
{
protected:
    void SetUp() override
    {
        KxObjTypeProjectTest::SetUp();
        KxDrawRegisterResources();
    }
    /// Runs the dialog; `act` works on its list while it is open and ends it.
    std::int64_t Run(const std::function<void(KxObjReportDialog&, kxw::test::UiProbe&)>& act)
    {
        KxObjReportDialog dialog(&project, nullptr);
        modal.onModal(KxObjReportDialog::kTemplateId, [&](kxw::test::UiProbe& ui) { act(dialog, ui); });
        return dialog.DoModal();
    }
    static QStringList Ticks(KxListCtrl& list)
    {
        QStringList ticks;
        for (int row = 0; row < list.GetItemCount(); ++row)
            ticks << QString::number(list.GetCheck(row));
        return ticks;
    }
    /// The ticks the dialog shows when it opens.
    QStringList StoredTicks()
    {
        QStringList ticks;
        Run([&](KxObjReportDialog& dialog, kxw::test::UiProbe& ui) {
            ticks = Ticks(*dialog.GetListCtrl());
            ui.close();
        });
        return ticks;
    }
    kxw::test::ModalDriver modal;
};

TEST_F(KxObjReportDialogTest, WithoutPointsOnlyAllObjectTypesIsOffered)
{
    Run([](KxObjReportDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl* list = dialog.GetListCtrl();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Alle Objektarten"));
        ui.close();
    });
}

TEST_F(KxObjReportDialogTest, TheTickedReportIsWrittenAndItsTickKept)
{
    BuildPoints();
    Run([](KxObjReportDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl* list = dialog.GetListCtrl();
        ASSERT_EQ(list->GetItemCount(), 4);
        EXPECT_EQ(Ticks(*list), (QStringList{"0", "1", "0", "0"})) << "the default ticks";
        ui.kickIdle();
        EXPECT_EQ(ui.text(KxObjReportDialog::kDescriptionId),
                  QStringLiteral("Erstellt eine Liste aller Objektarten mit Attributen"));
        list->SetCurSel(3);
        ui.kickIdle();
        EXPECT_EQ(ui.text(KxObjReportDialog::kDescriptionId),
                  QStringLiteral("Listet alle Punkte des Projekts mit undefinierten Attributen"));
        list->SetCheck(1, 0);
        list->SetCheck(3, 1);
        ui.click(IDOK);
    });
    EXPECT_EQ(ListText().toStdString(), Golden(QStringLiteral("UndefinedAttribs.txt")).toStdString());
    EXPECT_EQ(StoredTicks(), (QStringList{"0", "0", "0", "1"}));
}

TEST_F(KxObjReportDialogTest, NothingWrittenKeepsTheDialogOpenAndCancelKeepsTheTicks)
{
    BuildPoints();
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), IDOK);
    const std::int64_t result = Run([](KxObjReportDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl* list = dialog.GetListCtrl();
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 0);
        ui.click(IDOK);
        EXPECT_TRUE(ui.visible(IDOK)) << "the dialog stays open";
        EXPECT_EQ(list->GetCurSel(), 0);
        list->SetCheck(2, 1);
        ui.close();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string());
    EXPECT_EQ(StoredTicks(), (QStringList{"0", "1", "0", "0"}));
}
} // namespace kxobjreportdialogtest
