// The sheet-cut lists of the plan section task against hand calculations: a table line of 40 x 30 cm at 1 : 500
// is 200 m x 150 m, an old-layout line keeps its metres and has no scale, the fixed layout offers only lines of the
// plan's scale number and rotation, corner lists with their names, the unnamed points before the first name, the
// five-point error (10851), files without entries (10863), the rectangle of two, three and four corners, and the
// proposed scale (sqrt(2 * 500 * 300) = 547.7 raised to the standard number 750).

#include "plangen/KxSheetCutList.h"
#include "plangen/ui/KxPlanRectDialog.h"

#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kxsheetcutlisttest
{
// Writes small list files into a temporary folder, loads them through KxSheetCutList and compares
// the resulting cuts with rectangles worked out by hand. The tests share no state, because gtest
// builds a fresh fixture for each one. Within a test the feedback keeps collecting, so message
// counts rise from one load to the next.
class SheetCutList : public ::testing::Test
{
protected:
    // Returns the full path to hand to Load. The check is EXPECT because ASSERT needs a void
    // function. The local QFile closes on return, which flushes the text before anything reads it.
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Takes the rotation in gon and the rest in metres. A failed ASSERT leaves only this helper,
    // so the calling test carries on with its next line.
    static void ExpectRect(const KxSheetCutList::Cut& cut, double x, double y, double w, double h, double r)
    {
        KxRectEntry::Rect rect;
        ASSERT_TRUE(KxSheetCutList::RectOf(cut, rect)) << cut.name.toStdString();
        EXPECT_NEAR(rect.x, x, 1e-6);
        EXPECT_NEAR(rect.y, y, 1e-6);
        EXPECT_NEAR(rect.width, w, 1e-6);
        EXPECT_NEAR(rect.height, h, 1e-6);
        EXPECT_NEAR(rect.rotation, r, 1e-6);
    }

    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
};

TEST_F(SheetCutList, TableLinesGiveTheirRectanglesInMetres)
{
    // The first line has 13 fields: name, scale number, x, y, rotation, then width and height in
    // centimetres on paper, so 40 cm * 500 / 100 = 200 m. The second has 10 and no scale number:
    // x, y, rotation, width and height follow the name directly, already in metres. The line
    // starting with an exclamation mark gives no cut.
    const QString path = Write(QStringLiteral("cuts.pa"),
                               "! Kopf\r\nBlatt 1|500|1000.000|2000.000|0.0000|40.000|30.000|0.000|0.000|0.000|0.000|0|0\r\n"
                               "Alt|10|20|50|30|40|0|0|0|0\r\n");
    std::vector<KxSheetCutList::Cut> cuts;
    ASSERT_EQ(KxSheetCutList::Load(path, {}, cuts, m_feedback), KxSheetCutList::Outcome::kLoaded);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(KxSheetCutList::EntryText(cuts[0]), QStringLiteral("Blatt 1 (1 : 500)"));
    EXPECT_EQ(cuts[0].scaleNumber, 500.0);
    ExpectRect(cuts[0], 1000, 2000, 200, 150, 0);
    EXPECT_EQ(KxSheetCutList::EntryText(cuts[1]), QStringLiteral("Alt")) << "an old-layout line has no scale";
    ExpectRect(cuts[1], 10, 20, 30, 40, 50);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(SheetCutList, AFixedLayoutOffersOnlyLinesOfThePlansScaleAndRotation)
{
    // B drops out by its scale number and C by its rotation of 10 gon. D differs by 0.0005 in
    // scale and 0.00005 gon in rotation, so it still counts as equal. The upper-case extension is
    // read as a table too.
    const QString path = Write(QStringLiteral("cuts.PA"), "A|500|0|0|0|40|30|0|0|0|0|0|0\r\n"
                                                          "B|1000|0|0|0|40|30|0|0|0|0|0|0\r\n"
                                                          "C|500|0|0|10.0000|40|30|0|0|0|0|0|0\r\n"
                                                          "D|500.0005|0|0|0.00005|40|30|0|0|0|0|0|0\r\n");
    std::vector<KxSheetCutList::Cut> cuts;
    ASSERT_EQ(KxSheetCutList::Load(path, {false, 500.0, 0.0}, cuts, m_feedback), KxSheetCutList::Outcome::kLoaded);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].name, QStringLiteral("A"));
    EXPECT_EQ(cuts[1].name, QStringLiteral("D")) << "within 0.001 and 1e-4 gon";
    // With true in first place the same scale and rotation no longer filter. Load replaces the
    // contents of cuts, so the two from before do not add up to six.
    ASSERT_EQ(KxSheetCutList::Load(path, {true, 500.0, 0.0}, cuts, m_feedback), KxSheetCutList::Outcome::kLoaded);
    EXPECT_EQ(cuts.size(), 4u);
}

TEST_F(SheetCutList, CornerListsWithNamesAndTheirErrors)
{
    std::vector<KxSheetCutList::Cut> cuts;
    // Also covers repeated blanks between coordinates, an exclamation mark line and an empty line
    // between entries, and text after the closing bracket, which does not become part of the name.
    const QString good = Write(QStringLiteral("ecken.txt"), "0 0\r\n9 9\r\n[A]\r\n0 0\r\n100 0\r\n100 50\r\n0   50\r\n"
                                                           "!\r\n\r\n[B] zwei Ecken\r\n10 20\r\n4 25\r\n");
    ASSERT_EQ(KxSheetCutList::Load(good, {}, cuts, m_feedback), KxSheetCutList::Outcome::kLoaded);
    ASSERT_EQ(cuts.size(), 2u) << "the points before the first name are dropped";
    EXPECT_EQ(KxSheetCutList::EntryText(cuts[0]), QStringLiteral("A"));
    ExpectRect(cuts[0], 0, 0, 100, 50, 0);
    EXPECT_EQ(cuts[1].name, QStringLiteral("B"));
    // Two corners are opposite ones in any order: x runs from 4 to 10 and y from 20 to 25.
    ExpectRect(cuts[1], 4, 20, 6, 5, 0);

    const QString unnamed = Write(QStringLiteral("ohne.txt"), "1 1\r\n3 2\r\n");
    ASSERT_EQ(KxSheetCutList::Load(unnamed, {}, cuts, m_feedback), KxSheetCutList::Outcome::kLoaded);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].name, QStringLiteral("Unbenannt"));

    const QString five = Write(QStringLiteral("fuenf.txt"), "[A]\r\n0 0\r\n1 0\r\n1 1\r\n0 1\r\n0 2\r\n");
    EXPECT_EQ(KxSheetCutList::Load(five, {}, cuts, m_feedback), KxSheetCutList::Outcome::kFailed);
    // The cut left over from the previous load is gone as well.
    EXPECT_TRUE(cuts.empty()) << "a file with errors loads nothing";
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_EQ(m_feedback.Messages()[0], QStringLiteral("Es wurden zwar 1 Ausschnitte von Datei ") + five +
                                            QStringLiteral(" geladen, aber das Dateiformat ist offenbar fehlerhaft. "
                                                           "Bitte informieren Sie sich in der ORTELA-Hilfe, wie die "
                                                           "Datei aufzustellen ist."));
    // Index 0 is this message because the loads before it in this test reported nothing.
    EXPECT_EQ(m_feedback.Questions()[0].question.module, QStringLiteral("RectDlg"));

    const QString empty = Write(QStringLiteral("leer.pa"), "! nichts\r\n");
    EXPECT_EQ(KxSheetCutList::Load(empty, {}, cuts, m_feedback), KxSheetCutList::Outcome::kChooseAgain);
    ASSERT_EQ(m_feedback.Messages().size(), 2);
    EXPECT_EQ(m_feedback.Messages()[1], QStringLiteral("Die Datei ") + empty +
                                            QStringLiteral(" enthält keine gültigen Einträge.\n\nWählen Sie eine "
                                                           "andere Datei."));
    EXPECT_EQ(KxSheetCutList::Load(m_dir.filePath(QStringLiteral("fehlt.pa")), {}, cuts, m_feedback),
              KxSheetCutList::Outcome::kNotOpened);
    EXPECT_EQ(m_feedback.Messages().size(), 2) << "a missing file is not reported here";
}

TEST_F(SheetCutList, RectanglesOfTwoThreeAndFourCorners)
{
    // Three corners along 50 gon: in the turned frame (0, 0), (14.142, 0) and (14.142, 14.142).
    const double s = std::sqrt(200.0);
    // The first edge gives the rotation, here 45 degrees or 50 gon, and its length sqrt(200) is
    // the width.
    ExpectRect({QStringLiteral("T"), -1, {{0, 0}, {10, 10}, {0, 20}}}, 0, 0, s, s, 50);
    // A quadrilateral whose bounding box in the frame of its first edge reaches behind corner 0.
    ExpectRect({QStringLiteral("Q"), -1, {{0, 0}, {10, 0}, {10, 5}, {-2, 5}}}, -2, 0, 12, 5, 0);
    ExpectRect({QStringLiteral("Z"), -1, {{5, 7}, {1, 2}}}, 1, 2, 4, 5, 0);
    KxRectEntry::Rect rect;
    EXPECT_FALSE(KxSheetCutList::RectOf({QStringLiteral("E"), -1, {{0, 0}}}, rect));
    // The first two corners lie only 0.0005 m apart, too close to give a direction, although the
    // third is far away.
    EXPECT_FALSE(KxSheetCutList::RectOf({QStringLiteral("N"), -1, {{0, 0}, {0.0005, 0}, {1, 1}}}, rect));
}

TEST(PlanRectProposal, ProposeScaleFactorRaisesToTheNextStandardNumber)
{
    EXPECT_NEAR(1.0 / KxPlanRectDialog::ProposeScaleFactor(KxRect(0, 0, 500, 300)), 750.0, 1e-9);
    // The box is 1000 x 500, and sqrt(2 * 1000 * 500) is exactly 1000: a value that is already a
    // standard number stays.
    EXPECT_NEAR(1.0 / KxPlanRectDialog::ProposeScaleFactor(KxRect(100, 100, 1100, 600)), 1000.0, 1e-9);
}
} // namespace kxsheetcutlisttest
