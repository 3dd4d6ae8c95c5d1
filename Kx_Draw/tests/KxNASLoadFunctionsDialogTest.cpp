// "Zusätzliche Funktionen" of the NAS import's line page: the first completion of a function list from no stored
// style, a weight of "0.25 mm" kept as text in the settings and as its index 3 in the list, the reset from the
// class rows, the origins mode, and the settings keys of values with "=", "[", "]" and line breaks.

#include "imex/ui/KxNASLoadFunctionsDialog.h"

#include "KxDrawRegisterResources.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>

namespace
{
class KxNASLoadFunctionsDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
    }
    /// Completes the list without showing the dialog, as the page does.
    static void Complete(QStringList& values, int mode, KxListCtrl* classes = nullptr)
    {
        KxNASLoadFunctionsDialog dialog(classes, values, mode);
        dialog.LoadValueSettings();
        dialog.StoreValueSettings();
    }
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(KxNASLoadFunctionsDialogTest, AWeightChosenIsKeptAsTextAndHandedOnAsIndex)
{
    QStringList values{QStringLiteral("AX_Gebaeude_2000"), QStringLiteral("AX_Gebaeude_3000")};
    Complete(values, 0);
    EXPECT_EQ(values, (QStringList{QStringLiteral("1|AX_Gebaeude_2000|0|1|1|0|SOLID|1.0|0.0"),
                                   QStringLiteral("1|AX_Gebaeude_3000|0|1|1|0|SOLID|1.0|0.0")}))
        << "first use: the default style, the weight 0.13 mm as 1";
    {
        KxNASLoadFunctionsDialog dialog(nullptr, values, 0);
        modal.onModal(KxNASLoadFunctionsDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            KxListCtrl* list = dialog.GetList();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 2);
            EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("0.13 mm")) << "the index shown as its text";
            list->SetItemText(0, 3, QStringLiteral("0.25 mm"));
            list->SetCheck(1, 0);
            EXPECT_EQ(ui.dialog()->GetWindowText(), QString::fromUtf8("Zusätzliche Funktionen"));
            ui.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetSettings(), (std::vector<QString>{QStringLiteral("1|0|1|0.25 mm|0|SOLID|1.0|0.0"),
                                                              QStringLiteral("0|0|1|0.13 mm|0|SOLID|1.0|0.0")}));
    }
    EXPECT_EQ(values, (QStringList{QStringLiteral("1|AX_Gebaeude_2000|0|1|3|0|SOLID|1.0|0.0"),
                                   QStringLiteral("0|AX_Gebaeude_3000|0|1|1|0|SOLID|1.0|0.0")}));
    // The next import: bare values take the stored styles.
    QStringList next{QStringLiteral("AX_Gebaeude_2000")};
    Complete(next, 0);
    EXPECT_EQ(next, QStringList{QStringLiteral("1|AX_Gebaeude_2000|0|1|3|0|SOLID|1.0|0.0")});
}

TEST_F(KxNASLoadFunctionsDialogTest, OriginsHaveFourFields)
{
    QStringList origins{QStringLiteral("1000"), QStringLiteral("2000")};
    Complete(origins, 1);
    EXPECT_EQ(origins, (QStringList{QStringLiteral("1|1000|0|1|1"), QStringLiteral("1|2000|0|1|1")}));
}

TEST(KxNASLoadFunctionsDialogKeyTest, SettingsKeysEscapeWhatTheSettingsFileReads)
{
    const struct
    {
        const char* value;
        const char* key;
    } cases[] = {
        {"AX_Gebaeude_2000", "AX_Gebaeude_2000"},
        {"a=b", "a%3Db"},
        {"[x]", "%5Bx%5D"},
        {"a\r\nb", "a%0D%0Ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxNASLoadFunctionsDialog::SettingsKey(QString::fromUtf8(c.value)), QString::fromUtf8(c.key))
            << c.value;
}
