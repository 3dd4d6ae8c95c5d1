// The hyperlink viewer's list in group view: pictures under "Bilder ", the other links under " Sonstige Hyperlinks",
// the headers painted between the rows and passed over by the keys, which move the preview along.

#include "app/KxCoreServices.h"
#include "engine/ui/KxPictureCtrl.h"
#include "engine/ui/KxViewHyperlinksDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingDC.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace
{
class KxViewHyperlinksGroups : public ::testing::Test
{
protected:
    void SetUp() override { KxCoreServices::Get().SetSetting(10, KxViewHyperlinksDialog::kMaxAttributesSetting); }
    void TearDown() override { KxCoreServices::Get().SetSetting(saved, KxViewHyperlinksDialog::kMaxAttributesSetting); }

    /// The group of the header row above a row (its top minus half a row), -1 when that row is no header.
    static int HeaderAbove(KxListCtrl* list, int row)
    {
        QRect rect;
        EXPECT_TRUE(list->GetItemRect(row, &rect, kxw::LVIR_BOUNDS));
        kxw::LVHITTESTINFO info;
        info.pt = QPoint(rect.left() + 10, rect.top() - rect.height() / 2);
        list->HitTest(&info);
        return (info.flags & kxw::LVHT_EX_GROUP_HEADER) ? info.iGroup : -1;
    }

    int saved = KxCoreServices::Get().GetSetting(KxViewHyperlinksDialog::kMaxAttributesSetting);
};

TEST_F(KxViewHyperlinksGroups, PicturesAndOtherLinksStandUnderTheirHeaders)
{
    KxViewHyperlinksDialog dialog(nullptr, QStringLiteral("bild.jpg|notiz.txt>plan.png"), 0);
    dialog.SetLinkFolder(QDir::tempPath());
    ASSERT_TRUE(dialog.Create(KxViewHyperlinksDialog::kTemplateId, nullptr));
    KxListCtrl* list = dialog.GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(dialog.GetLinks(), (QStringList{"bild.jpg", "plan.png", "notiz.txt"}));
    EXPECT_TRUE(list->IsGroupViewEnabled());
    EXPECT_EQ(list->GetGroupCount(), 2);
    EXPECT_EQ(list->GetItemGroupId(0), KxViewHyperlinksDialog::kPictureGroup);
    EXPECT_EQ(list->GetItemGroupId(1), KxViewHyperlinksDialog::kPictureGroup);
    EXPECT_EQ(list->GetItemGroupId(2), KxViewHyperlinksDialog::kOtherGroup);
    EXPECT_EQ(HeaderAbove(list, 0), KxViewHyperlinksDialog::kPictureGroup);
    EXPECT_EQ(HeaderAbove(list, 1), -1);
    EXPECT_EQ(HeaderAbove(list, 2), KxViewHyperlinksDialog::kOtherGroup);

    kxw::RecordingDC dc;
    list->PaintRows(dc);
    QStringList texts;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
        texts << op.text;
    const qsizetype pictures = texts.indexOf(QStringLiteral("Bilder ")), others = texts.indexOf(QStringLiteral(" Sonstige Hyperlinks"));
    ASSERT_GE(pictures, 0) << texts.join(u',').toStdString();
    ASSERT_GE(others, 0) << texts.join(u',').toStdString();
    EXPECT_LT(pictures, texts.indexOf(QStringLiteral("plan.png")));
    EXPECT_LT(texts.indexOf(QStringLiteral("plan.png")), others);
    EXPECT_LT(others, texts.indexOf(QStringLiteral("notiz.txt")));

    // Down from the last picture goes over the header to the text file, and the preview follows.
    list->SetCurSel(1);
    list->SendMessage(kxm::WM_KEYDOWN, kxm::VK_DOWN, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(list->GetCurSel(), 2);
    ASSERT_NE(dialog.GetPreview(), nullptr);
    EXPECT_EQ(dialog.GetPreview()->GetPicture(), QDir(QDir::tempPath()).filePath(QStringLiteral("notiz.txt")));
    dialog.DestroyWindow();
}

TEST_F(KxViewHyperlinksGroups, WithoutPicturesThereIsNoPictureHeader)
{
    KxViewHyperlinksDialog dialog(nullptr, QStringLiteral("notiz.txt"), 0);
    ASSERT_TRUE(dialog.Create(KxViewHyperlinksDialog::kTemplateId, nullptr));
    ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
    EXPECT_EQ(HeaderAbove(dialog.GetList(), 0), KxViewHyperlinksDialog::kOtherGroup);
    dialog.DestroyWindow();
}
} // namespace
