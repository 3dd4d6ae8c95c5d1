// "Verbindung zu GEOgraf" run by the order file's open on the library double: the sheet and plot box lists (the
// order's sheets when reading, "ALLES" alone and disabled when writing), the code table completed from the object
// types or loaded from its file, and the question when the table was not saved.

#include "geograf/ui/KxSelBlattDialog.h"

#include "KxDataFoldersFixture.h"
#include "testsupport/KxGGOrderDouble.h"
#include "framework/ui/KxDialogFeedback.h"
#include "geograf/KxHhkParFile.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxselblattdialogtest
{
using kxw::test::UiProbe;
using D = KxSelBlattDialog;

class KxSelBlattDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        GGFUNCTIONS::SetLoader(&loader);
        types.GetObjectType(QStringLiteral("BAUM"), 1, 1);
        types.GetObjectType(QStringLiteral("ZAUN"), 1, 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        GGFUNCTIONS::SetLoader(nullptr);
        GGFUNCTIONS::Table().Unload();
        KxDataFoldersFixture::TearDown();
    }

    std::unique_ptr<KxHhkParFile> Make(int type = KxHhkParFile::kLineType)
    {
        auto file = std::make_unique<KxHhkParFile>(type, nullptr, &types,
                                                   KxGGInstallation{QStringLiteral("/opt/gg"), {}});
        file->SetFeedback(&feedback);
        return file;
    }

    KxGGOrderLoader loader;
    KxObjectTypes types;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxSelBlattDialogTest, WritingOffersAllSheetsOnlyAndTheTableOfTheObjectTypes)
{
    // Points ("Speichern > Punkte...") and lines ("Speichern > Linien...") alike.
    for (const int type : {KxHhkParFile::kPointType, KxHhkParFile::kLineType}) {
        SCOPED_TRACE(type);
        modal.onBoxId(D::kChangedText, -2); // "&Nein": the table goes to the order unsaved
        modal.onModal(D::kTemplateId, [](UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Verbindung zu GEOgraf"));
            EXPECT_EQ(d.comboItems(D::kSheet), QStringList{QStringLiteral("ALLES")});
            EXPECT_EQ(d.comboItems(D::kPlotBox), QStringList{QStringLiteral("ALLES")});
            EXPECT_FALSE(d.enabled(D::kSheet));
            EXPECT_FALSE(d.enabled(D::kPlotBox));
            KxListCtrl* list = static_cast<KxSelBlattDialog*>(d.dialog())->GetList();
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->GetItemCount(), 2);
            QStringList codes;
            for (int row = 0; row < list->GetItemCount(); ++row)
                codes << list->GetItemText(row, 0);
            EXPECT_TRUE(codes.contains(QStringLiteral("BAUM")) && codes.contains(QStringLiteral("ZAUN")));
            d.click(IDOK);
        });
        auto file = Make(type);
        ASSERT_EQ(file->Open(temp.filePath(QStringLiteral("neu%1.par").arg(type)), 4), 1);
        EXPECT_TRUE(file->GetCodeMap().contains(QStringLiteral("BAUM")));
        EXPECT_EQ(file->GetCodeMap().value(QStringLiteral("BAUM")).count(u'|'), 5);
        file->Close();
    }
}

TEST_F(KxSelBlattDialogTest, ReadingListsTheSheetsAndALoadedTableNeedsNoQuestion)
{
    KxGGOrderDouble::Order order;
    order.sheets = {QStringLiteral("Blatt 2"), QStringLiteral("Blatt 1")};
    const QString path = temp.filePath(QStringLiteral("auftrag.par"));
    ASSERT_TRUE(KxGGOrderDouble::Put(path, order));
    const QString table = temp.filePath(QStringLiteral("codes.TAB"));
    ASSERT_TRUE(KxHhkCodeTable::Write(table,
                                      {{QStringLiteral("BAUM"), QString(), 12, 3, 7, 0, 0, 0},
                                       {QStringLiteral("ZAUN"), QString(), 0, 0, 0, 101, 2, 9}},
                                      false, KxFeedback::Silent()));
    modal.onModal(D::kTemplateId, [&table](UiProbe& d) {
        EXPECT_EQ(d.comboItems(D::kSheet).size(), 3);
        EXPECT_TRUE(d.enabled(D::kSheet));
        auto* dialog = static_cast<KxSelBlattDialog*>(d.dialog());
        EXPECT_EQ(dialog->LoadCodeTable(table), 1) << "a row for every object type";
        ASSERT_EQ(dialog->GetList()->GetItemCount(), 2);
        EXPECT_EQ(dialog->GetList()->GetItemText(0, 2), QStringLiteral("12"));
        d.select(D::kSheet, static_cast<int>(d.comboItems(D::kSheet).indexOf(QStringLiteral("Blatt 1"))));
        d.click(IDOK);
    });
    auto file = Make();
    ASSERT_EQ(file->Open(path, 1), 1);
    EXPECT_EQ(file->GetCodeMap().value(QStringLiteral("ZAUN")), QStringLiteral("0|0|0|101|2|9"));
    EXPECT_TRUE(KxGGOrderDouble::Calls().contains(QStringLiteral("sheet Blatt 1")));
    EXPECT_TRUE(modal.boxes().isEmpty());
    file->Close();
}
} // namespace kxselblattdialogtest
