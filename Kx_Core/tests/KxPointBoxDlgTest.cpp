// The project-area dialog: the area from the typed extent and centre, the smallest extent, the settings
// kept only when the area was not given, refused input, and that Cancel does not close it.

#include "KxDataFoldersFixture.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPointBoxDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace
{
// Drives the modal project-area dialog through scripted input and compares the rectangle it hands
// back, the fields it shows and the settings it leaves. A test queues a script on a ModalDriver,
// then Area() runs the dialog; the script acts while DoModal is still waiting, so it has to be
// queued before that call. The last test reaches the same dialog through
// KxPointArray::CheckAfterLoad instead. The fixture supplies the app whose settings Stored() reads
// back.
constexpr unsigned kBox = KxPointBoxDialog::kTemplateId;

class KxPointBoxDlgTest : public KxDataFoldersFixture
{
protected:
    // Reads the text kept under the dialog's own section. A key that was not saved must come back
    // empty, which is how AGivenAreaIsShownAndNotKept tells that nothing was written.
    QString Stored(const QString& key)
    {
        QString value;
        app.GetPersist()->LoadKey(1, QStringLiteral("PointBoxDialog"), key, &value);
        return value;
    }
    /// Runs the dialog on the given area (its script set before); the area it holds afterwards.
    static KxRect Area(const KxRect& given, std::int64_t heightPoints)
    {
        KxPointBoxDialog dialog(&given, heightPoints);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        KxRect area;
        dialog.GetRect(&area);
        return area;
    }
    // Overwrites all four fields, so nothing the dialog offered is left in the result. The texts
    // go in unparsed, so that a case such as "50,5" exercises the dialog's own number reading.
    static void Type(kxw::test::UiProbe& d, const char* width, const char* height, const char* x, const char* y)
    {
        d.type(5413, QString::fromUtf8(width));
        d.type(5414, QString::fromUtf8(height));
        d.type(5411, QString::fromUtf8(x));
        d.type(5412, QString::fromUtf8(y));
    }
};
} // namespace

TEST_F(KxPointBoxDlgTest, TheTypedExtentAroundTheCentreBecomesTheArea)
{
    // Widths below the smallest extent of 10 m become 10 m; commas count as decimal separator.
    struct Case
    {
        const char* width;
        const char* height;
        double expectedWidth;
        // Width and height are limited separately: in the second case width 3 is raised to 10
        // while height 50.5 stays.
        double expectedHeight;
    } const cases[] = {{"200", "100", 200, 100}, {"3", "50,5", 10, 50.5}, {"-40", "0", 10, 10}};
    for (const Case& c : cases) {
        kxw::test::ModalDriver modal;
        modal.onModal(kBox, [&](kxw::test::UiProbe& d) {
            Type(d, c.width, c.height, "1000", "2000.5");
            d.click(IDOK);
        });
        // The given 1 m square has no influence, as each field is typed over. The first case
        // yields x from 900 to 1100 and y from 1950.5 to 2050.5.
        const KxRect area = Area(KxRect(0, 0, 1, 1), 0);
        EXPECT_NEAR(area.Width(), c.expectedWidth, 1e-9) << c.width;
        EXPECT_NEAR(area.Height(), c.expectedHeight, 1e-9) << c.height;
        EXPECT_NEAR(area.Center().x, 1000, 1e-9);
        EXPECT_NEAR(area.Center().y, 2000.5, 1e-9);
    }
}

TEST_F(KxPointBoxDlgTest, WithoutPointsTheLastEntriesAreOfferedAndKept)
{
    kxw::test::ModalDriver modal;
    modal.onModal(kBox, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(5413), QStringLiteral("800.0"));
        EXPECT_EQ(d.text(5414), QStringLiteral("600.0"));
        EXPECT_EQ(d.text(5411), QStringLiteral("3512060"));
        EXPECT_EQ(d.text(5412), QStringLiteral("5805930"));
        Type(d, "300", "400", "500000", "6000000");
        d.click(IDOK);
    });
    Area(KxRect(), 0);
    EXPECT_EQ(Stored(QStringLiteral("WIDTH")), QStringLiteral("300"));
    EXPECT_EQ(Stored(QStringLiteral("YMID")), QStringLiteral("6000000"));

    // The second run must offer the texts just as they were typed: "300", not "300.0".
    modal.onModal(kBox, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(5413), QStringLiteral("300"));
        EXPECT_EQ(d.text(5412), QStringLiteral("6000000"));
        d.click(IDOK);
    });
    // OK without typing builds the area from the kept entries: left is 500000 - 300 / 2 = 499850
    // and top is 6000000 + 400 / 2 = 6000200, so top is the larger y.
    const KxRect area = Area(KxRect(), 0);
    EXPECT_NEAR(area.left, 500000 - 150, 1e-9);
    EXPECT_NEAR(area.top, 6000000 + 200, 1e-9);
}

TEST_F(KxPointBoxDlgTest, AGivenAreaIsShownAndNotKept)
{
    kxw::test::ModalDriver modal;
    modal.onModal(kBox, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(5413), QStringLiteral("50.0"));
        EXPECT_EQ(d.text(5414), QStringLiteral("100.0"));
        EXPECT_EQ(d.text(5411), QStringLiteral("1025.0"));
        EXPECT_EQ(d.text(5412), QStringLiteral("2050.0"));
        d.type(5413, QStringLiteral("70"));
        d.click(IDOK);
    });
    // Only the width was typed, and it grows about the centre: 1025 - 35 = 990 and 1025 + 35 =
    // 1060, while y keeps 2000 to 2100.
    const KxRect area = Area(KxRect(1000, 2000, 1050, 2100), 2);
    EXPECT_TRUE(area.IsEqual(KxRect(990, 2000, 1060, 2100)));
    EXPECT_TRUE(Stored(QStringLiteral("WIDTH")).isEmpty());
}

TEST_F(KxPointBoxDlgTest, CancelAndBadNumbersKeepTheDialogOpen)
{
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("'zwölf' ist keine gültige Zahl."), 1);
    modal.onModal(kBox, [](kxw::test::UiProbe& d) {
        d.close();
        ASSERT_TRUE(d.window()->IsWindowVisible());
        d.type(5414, QStringLiteral("zwölf"));
        d.click(IDOK);
        // A refused number must leave the dialog open with the focus on the offending field, so
        // the entry can be corrected and OK pressed again.
        ASSERT_TRUE(d.window()->IsWindowVisible());
        EXPECT_EQ(d.focusId(), 5414);
        d.type(5414, QStringLiteral("12"));
        d.click(IDOK);
    });
    const KxRect area = Area(KxRect(0, 0, 100, 100), 1);
    EXPECT_NEAR(area.Height(), 12, 1e-9);
    EXPECT_NEAR(area.Width(), 100, 1e-9) << "the area is unchanged until OK";
    // The one box is the message about the number; the close attempt must not bring up another.
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxPointBoxDlgTest, HeightPointsBesideFewLocatedPointsGoIntoTheAreaGiven)
{
    // One located point and three height points: the area is asked for. Area 200 m x 100 m about
    // (5000, 7000): W = 200, H = 100, spacing sqrt(200 * 100 * 0.5 / 3) = 57.7, nx = ny = 2, dx = 100,
    // dy = 50; the first height point goes to (left - dx / 2, bottom - dy / 2) = (4850, 6925).
    KxPointArray store(1000, 0);
    store.AddPoint(u"L1", 3, 1000.0, 2000.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
    for (const char16_t* name : {u"H1", u"H2", u"H3"})
        store.AddPoint(name, 4, 0.0, 0.0, 50.0, nullptr, nullptr, -1, nullptr, 0);
    kxw::test::ModalDriver modal;
    modal.onModal(kBox, [](kxw::test::UiProbe& d) {
        Type(d, "200", "100", "5000", "7000");
        d.click(IDOK);
    });
    EXPECT_EQ(store.CheckAfterLoad(0, 0, nullptr, 0, KxFeedback::Default(), 0, 1), 4);
    double x = 0, y = 0, z = 0;
    // The name is looked up with leading blanks although it was added without them. The 4 returned
    // is the type the point was added with.
    EXPECT_EQ(store.GetPoint(store.GetIndex(u"              H1"), &x, &y, &z), 4u);
    EXPECT_NEAR(x, 4850, 1e-9);
    EXPECT_NEAR(y, 6925, 1e-9);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{kBox});
}
