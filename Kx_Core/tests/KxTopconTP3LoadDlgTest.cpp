// "Topcon3D Projekt laden" run by the TP3 file's open on a project of the kit's double: the page "Punkte" alone for
// points, "Punkte" and "Linien" for lines, the layers with their counts ticked when visible, and a tick taken away
// leaving its layer out of the load.

#include "tp3/ui/KxTopconTP3LoadDlg.h"

#include "KxDataFoldersFixture.h"
#include "testsupport/KxTopconProjectDouble.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPropertySheet.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "tp3/KxTopcon.h"
#include "tp3/KxTopconTP3File.h"
#include "tp3/ui/KxTopconTP3LoadPage.h"

#include <gtest/gtest.h>

#include <array>

namespace kxtopcontp3loaddlgtest
{
using kxw::test::UiProbe;
using D = KxTopconTP3LoadDlg;
using Double = KxTopconProjectDouble;

// Open asks through the dialog feedback which layers to load, and the modal driver plays the user
// in the dialog that this brings up. The project maker and the files of the double are static, so
// SetUp fills them and TearDown clears them for the next test.
class KxTopconTP3LoadDlgTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxTopcon::SetProjectMaker([] { return std::make_unique<Double>(); });
        path = temp.filePath(QStringLiteral("BAUSTELLE.TP3"));
        Double::Data data;
        // The three layers cover the cases of the list: visible with a point, invisible and empty,
        // and visible with a point and a line.
        data.layers.push_back({QStringLiteral("Boden"), true, 0, {}, {}});
        data.layers.back().points = {{1.0, 2.0, 3.0, QStringLiteral("B1"), QString(), 0x01}};
        data.layers.push_back({QStringLiteral("Leer"), false, 0, {}, {}});
        data.layers.push_back({QStringLiteral("Kanal"), true, 0, {}, {}});
        data.layers.back().points = {{5.0, 6.0, 7.0, QStringLiteral("K1"), QString(), 0x01}};
        data.layers.back().polylines = {{{{0, 0, 1, 0}, {10, 0, 1, 0}}, false}};
        ASSERT_TRUE(Double::Put(path, data));
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog did not appear, which would otherwise
        // skip the checks inside the script without a failure.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxTopcon::SetProjectMaker(nullptr);
        Double::Files().clear();
        KxDataFoldersFixture::TearDown();
    }

    QString path;
    KxObjectTypes types;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

// Gives null when the page is of another class, so callers assert the list before they use it.
KxListCtrl* PageList(UiProbe& d, int page)
{
    KxPropertySheet* sheet = static_cast<KxTopconTP3LoadDlg*>(d.dialog())->GetSheet();
    auto* shown = dynamic_cast<KxTopconTP3LoadPage*>(sheet->GetPage(page));
    return shown ? shown->GetList() : nullptr;
}

TEST_F(KxTopconTP3LoadDlgTest, PointsShowOnePageWithTheLayersTickedWhenVisible)
{
    modal.onModal(D::kTemplateId, [this](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Topcon3D Projekt laden"));
        EXPECT_EQ(d.text(D::kPath), path);
        KxPropertySheet* sheet = static_cast<KxTopconTP3LoadDlg*>(d.dialog())->GetSheet();
        // A file opened for points has no page for lines, although the project holds a polyline.
        ASSERT_EQ(sheet->GetPageCount(), 1);
        KxListCtrl* list = PageList(d, 0);
        ASSERT_NE(list, nullptr);
        // The empty and invisible layer is listed too; it just starts without a tick.
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("Leer"));
        EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("0"));
        EXPECT_EQ(list->GetCheck(0), 1);
        EXPECT_EQ(list->GetCheck(1), 0);
        // the user takes "Kanal" away
        list->SetCheck(2, 0);
        // SetCheck changes the list alone. The page learns of the change from this message, which
        // carries row 2 as 2 * 100.
        sheet->GetPage(0)->SendMessage(kxm::ListCheck, kxw::WPARAM(2 * 100), list->GetSafeHwnd().toLParam());
        d.click(IDOK);
    });
    KxTopconTP3File file(KxTopconTP3File::kPointType, &types);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    // 16 characters of name and one more place that stays zero.
    std::array<char16_t, 17> name{};
    ASSERT_EQ(file.Read(name.data(), nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(QString::fromUtf16(name.data(), 16).trimmed(), QStringLiteral("B1"));
    // B1 is the one point left: Leer holds none and Kanal has lost its tick, so the second record
    // is already past the end.
    EXPECT_LT(file.Read(name.data(), nullptr, 2, nullptr, nullptr, nullptr, nullptr, nullptr), 0) << "K1 left out";
}

TEST_F(KxTopconTP3LoadDlgTest, LinesShowBothPagesAndCancelLoadsNothing)
{
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        KxPropertySheet* sheet = static_cast<KxTopconTP3LoadDlg*>(d.dialog())->GetSheet();
        ASSERT_EQ(sheet->GetPageCount(), 2);
        // The page of the lines is made active before its list is read.
        sheet->SetActivePage(1);
        KxListCtrl* lines = PageList(d, 1);
        ASSERT_NE(lines, nullptr);
        // This page counts polylines where the other counts points: Kanal has one of them.
        EXPECT_EQ(lines->GetItemText(2, 1), QStringLiteral("1"));
        d.click(IDCANCEL);
    });
    KxTopconTP3File file(KxTopconTP3File::kLineType, &types);
    file.SetFeedback(&feedback);
    // Cancel in the dialog makes Open itself fail, so a caller has no empty file to deal with.
    EXPECT_EQ(file.Open(path, 1), 0);
}
} // namespace kxtopcontp3loaddlgtest
