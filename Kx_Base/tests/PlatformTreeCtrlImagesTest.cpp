// kxw::TreeCtrl's images: the pictures of a bitmap strip become the items' images, the selected image shows
// while the item is current, the transparent colour is left out, and a missing bitmap leaves the items plain.

#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTreeCtrl.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace platform_tree_images_test
{
constexpr unsigned kStrip = 48100;
const QString kModule = QStringLiteral("TreeImagesTest");

/// Three 8 x 8 pictures side by side: red, green, blue squares on white with a white border.
QImage Strip()
{
    QImage strip(24, 8, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(i * 8 + 1, 1, 6, 6), colours[i]);
    return strip;
}

QRgb Pixel(const QIcon& icon, QIcon::Mode mode, QPoint at)
{
    return icon.pixmap(QSize(8, 8), mode).toImage().convertToFormat(QImage::Format_ARGB32).pixel(at);
}

class PlatformTreeCtrlImages : public testing::Test
{
protected:
    void SetUp() override
    {
        kxw::ResourceRegistry::Instance().Add(kModule, kxw::ResourceType::Bitmap, int(kStrip), Strip());
        ASSERT_TRUE(parent.Create());
        ASSERT_TRUE(tree.CreateCtrl(kxw::ws::Child | kxw::ws::Visible, QRect(0, 0, 200, 200), &parent, 4811));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        kxw::ResourceRegistry::Instance().RemoveModule(kModule);
    }

    kxw::Dialog parent{kxw::Dlg(4810, u"Bilder").defButton(IDOK, u"OK")};
    kxw::TreeCtrl tree;
};
} // namespace platform_tree_images_test

using platform_tree_images_test::Pixel;
using platform_tree_images_test::PlatformTreeCtrlImages;

TEST_F(PlatformTreeCtrlImages, ItemsShowTheirPicturesOfTheStrip)
{
    ASSERT_TRUE(tree.SetImageList(platform_tree_images_test::kStrip, QSize(8, 8), Qt::white));
    ASSERT_NE(tree.GetImageList(), nullptr);
    EXPECT_EQ(tree.GetImageList()->GetImageCount(), 3);
    kxw::TreeCtrl::Item root = tree.InsertItem(QStringLiteral("Wurzel"), -1, nullptr, 0, 2);
    kxw::TreeCtrl::Item child = tree.InsertItem(QStringLiteral("Kind"), 5, root, 1, -1);
    kxw::TreeCtrl::Item plain = tree.InsertItem(QStringLiteral("Ohne"), 6, root);

    EXPECT_EQ(kxw::TreeCtrl::GetItemImage(root, false), 0);
    EXPECT_EQ(kxw::TreeCtrl::GetItemImage(root, true), 2);
    EXPECT_EQ(kxw::TreeCtrl::GetItemImage(plain, false), -1);
    const QIcon rootIcon = root->icon(0);
    EXPECT_EQ(Pixel(rootIcon, QIcon::Normal, {4, 4}) & 0xFFFFFF, QRgb(0xFF0000));
    EXPECT_EQ(Pixel(rootIcon, QIcon::Selected, {4, 4}) & 0xFFFFFF, QRgb(0x0000FF));
    EXPECT_EQ(qAlpha(Pixel(rootIcon, QIcon::Normal, {0, 0})), 0) << "the white border is transparent";
    EXPECT_EQ(Pixel(child->icon(0), QIcon::Selected, {4, 4}) & 0xFFFFFF, QRgb(0x00FF00))
        << "without a selected image the image stays";
    EXPECT_TRUE(plain->icon(0).isNull());
}

TEST_F(PlatformTreeCtrlImages, AMissingBitmapLeavesTheItemsPlain)
{
    EXPECT_FALSE(tree.SetImageList(platform_tree_images_test::kStrip + 1, QSize(8, 8), Qt::white));
    EXPECT_EQ(tree.GetImageList(), nullptr);
    kxw::TreeCtrl::Item item = tree.InsertItem(QStringLiteral("Wurzel"), -1, nullptr, 0, 1);
    EXPECT_TRUE(item->icon(0).isNull());
    EXPECT_EQ(kxw::TreeCtrl::GetItemImage(item, false), 0) << "the numbers are kept for a later list";
}
