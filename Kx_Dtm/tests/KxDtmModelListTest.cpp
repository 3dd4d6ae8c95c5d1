// The list of a terrain model: the points in the order chosen with the height statistics of all and of the visible
// points, the lines with their kind and visibility, the triangles with their visible number; sections left out,
// a stop that writes nothing, the whole list of the program's templates against golden text (tests/data/lists/), and
// the dialog "DGM listen" that chooses them.

#include "KxDtmRegisterResources.h"
#include "app/KxReports.h"
#include "facade/KxDtmFacade.h"
#include "facade/KxDtmListDecision.h"
#include "facade/KxDtmModelList.h"
#include "facade/ui/KxListDtmDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "model/KxDtmBase.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmDisplayFixture.h"
#include "KxDtmListFileFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxdtmmodellisttest
{
/// A feedback that stops at the first progress.
struct StoppingFeedback : KxRecordingFeedback
{
    bool Progress(double) override { return false; }
};

class KxDtmModelListTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        ASSERT_TRUE(model.built);
    }

    /// The rows of the list written whose first word is in the set, blanks collapsed; the file is emptied.
    QStringList Rows(const QStringList& first)
    {
        app.GetReports(1)->CloseFiles();
        const QString path = folders.work + QStringLiteral("ORTELA.LST");
        QStringList rows;
        for (const QString& line : Read(path).split(u'\n')) {
            const QString row = line.simplified();
            if (first.contains(row.section(u' ', 0, 0))) rows << row;
        }
        QFile::remove(path);
        return rows;
    }
    int Write(const KxDtmModelList::Options& options, KxFeedback& feedback)
    {
        return KxDtmModelList::Write(*app.GetReports(1), *facade.GetDtmBase(), options, feedback);
    }
    /// The 0-based row between the model points (numbers from 1).
    std::int64_t Row(std::int64_t a, std::int64_t b) { return facade.GetDtmBase()->GetLineIndex(a, b) - 1; }

    /// 3 x 3 nodes of 10 m on the plane z = 0.5 y - 0.1 x: the heights sort in another order than the names.
    dtmdisplay::FacadeModel model{dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0),
                                  [](double x, double y) { return 0.5 * y - 0.1 * x; }};
    KxDtmFacade& facade = model.facade;
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmModelListTest, PointsComeInTheChosenOrderWithTheHeightsOfAllAndOfTheVisibleOnes)
{
    // Every line at point 3 (the highest, 10 m) hidden outside the border: it no longer counts as visible.
    for (const std::int64_t other : {2, 5, 6})
        if (Row(std::min<std::int64_t>(3, other), std::max<std::int64_t>(3, other)) >= 0)
            facade.SetLineInfo(Row(std::min<std::int64_t>(3, other), std::max<std::int64_t>(3, other)), 0x10, 0);
    KxDtmModelList::Options options;
    options.lines = false;
    options.sort = 3;
    ASSERT_EQ(Write(options, feedback), 1);
    const QStringList rows = Rows({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9"), QStringLiteral("Alle"), QStringLiteral("Sichtbare")});
    ASSERT_EQ(rows.size(), 11) << rows.join(u'\n').toStdString();
    QStringList names;
    for (int k = 0; k < 9; ++k)
        names << rows[k].section(u' ', 0, 0);
    EXPECT_EQ(names.join(u' '), QStringLiteral("7 4 1 8 5 2 9 6 3")) << "ascending heights";
    EXPECT_EQ(rows[0], QStringLiteral("7 7 20.000 0.000 -2.000")) << "name, model number, east, north, height";
    EXPECT_EQ(rows[9], QStringLiteral("Alle Punkte Höhe min -2.000 max 10.000 Mittel 4.000"));
    EXPECT_EQ(rows[10], QStringLiteral("Sichtbare Punkte Höhe min -2.000 max 9.000 Mittel 3.250"));
}

TEST_F(KxDtmModelListTest, LinesShowTheirKindWithTheOuterBorderFirstAndTheirVisibility)
{
    const std::int64_t border = Row(1, 2), hole = Row(2, 3), ridge = Row(1, 4), hidden = Row(4, 5);
    ASSERT_TRUE(border >= 0 && hole >= 0 && ridge >= 0 && hidden >= 0);
    facade.SetLineInfo(border, 8 | 2, 0);
    facade.SetLineInfo(hole, 4 | 0x20, 0);
    facade.SetLineInfo(ridge, 2, 0);
    facade.SetLineInfo(hidden, 0x10, 0);
    KxDtmModelList::Options options;
    options.points = false;
    ASSERT_EQ(Write(options, feedback), 1);
    const QStringList rows = Rows({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    const auto rowOf = [&](const QString& a, const QString& b) {
        for (const QString& row : rows)
            if (row.startsWith(a + u' ' + b + u' ')) return row;
        return QString();
    };
    const auto tail = [](const QString& row) { return row.section(u' ', 6); };
    EXPECT_EQ(tail(rowOf(QStringLiteral("1"), QStringLiteral("2"))), QStringLiteral("10 Außengrenze"));
    EXPECT_EQ(tail(rowOf(QStringLiteral("2"), QStringLiteral("3"))), QStringLiteral("36 Aussparung Innengrenze"));
    EXPECT_EQ(tail(rowOf(QStringLiteral("1"), QStringLiteral("4"))), QStringLiteral("2 Bruchkante"));
    EXPECT_EQ(tail(rowOf(QStringLiteral("4"), QStringLiteral("5"))), QStringLiteral("16 außerhalb"));
    const QStringList first = rowOf(QStringLiteral("1"), QStringLiteral("2")).split(u' ');
    ASSERT_GE(first.size(), 6);
    EXPECT_EQ(first[2], QStringLiteral("1"));
    EXPECT_EQ(first[3], QStringLiteral("2"));
    EXPECT_TRUE((first[4] == QStringLiteral("0")) != (first[5] == QStringLiteral("0")))
        << "a hull line has one triangle: " << first.join(u' ').toStdString();
}

TEST_F(KxDtmModelListTest, TrianglesAreNumberedAmongTheVisibleOnesAndHiddenOnesShowZero)
{
    // The diagonal of the cell of points 5, 6, 8, 9 hidden in a hidden area: its two triangles are hidden.
    const std::int64_t diagonal = std::max(Row(5, 9), Row(6, 8));
    ASSERT_GE(diagonal, 0);
    facade.SetLineInfo(diagonal, 0x20, 0);
    KxDtmModelList::Options options;
    options.points = false;
    options.lines = false;
    options.triangles = true;
    ASSERT_EQ(Write(options, feedback), 1);
    QStringList numbers;
    for (int k = 0; k <= 8; ++k)
        numbers << QString::number(k);
    const QStringList rows = Rows(numbers);
    ASSERT_EQ(rows.size(), 8) << rows.join(u'\n').toStdString();
    int visible = 0, hiddenRows = 0;
    for (const QString& row : rows) {
        const QStringList words = row.split(u' ');
        ASSERT_GE(words.size(), 8) << row.toStdString();
        EXPECT_TRUE(words[7] == QStringLiteral("L") || words[7] == QStringLiteral("R")) << row.toStdString();
        if (words[0] == QStringLiteral("0")) {
            EXPECT_EQ(words.value(8), QStringLiteral("unsichtbar")) << row.toStdString();
            ++hiddenRows;
        } else {
            EXPECT_EQ(words[0].toInt(), ++visible) << "numbered in the order written";
        }
    }
    EXPECT_EQ(hiddenRows, 2) << "the two triangles of the hidden cell";
}

TEST_F(KxDtmModelListTest, TheListOfPointsByHeightLinesAndTrianglesEqualsItsGoldenText)
{
    // The border along the bottom and right edges (one leg also a breakline), a hole around the top-left cell
    // with its diagonal hidden, a breakline through the middle.
    for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 6}, std::pair{6, 9}})
        facade.SetLineInfo(Row(a, b), 8, 0);
    facade.SetLineInfo(Row(2, 3), 8 | 2, 0);
    for (const auto& [a, b] : {std::pair{4, 7}, std::pair{7, 8}, std::pair{5, 8}, std::pair{4, 5}})
        facade.SetLineInfo(Row(a, b), 4, 0);
    const std::int64_t diagonal = std::max(Row(4, 8), Row(5, 7));
    ASSERT_GE(diagonal, 0);
    facade.SetLineInfo(diagonal, 0x20, 0);
    facade.SetLineInfo(Row(2, 5), 2, 0);
    KxDtmModelList::Options options;
    options.sort = 3;
    options.triangles = true;
    ASSERT_EQ(Write(options, feedback), 1);
    EXPECT_EQ(Written(QStringLiteral("model-list.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("lists/model-list.lst"))).toStdString());
}

TEST_F(KxDtmModelListTest, AStopOrNoSectionWritesNothing)
{
    StoppingFeedback stopping;
    EXPECT_EQ(Write(KxDtmModelList::Options{}, stopping), 0);
    EXPECT_TRUE(Rows({QStringLiteral("1")}).isEmpty());
    KxDtmModelList::Options none;
    none.points = none.lines = none.triangles = false;
    EXPECT_EQ(Write(none, feedback), 0);
}

TEST_F(KxDtmModelListTest, TheDialogChoosesTheSectionsAndKeepsThem)
{
    using D = KxListDtmDialog;
    kxw::test::ModalDriver modal;
    KxDialogFeedback dialogs;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("DGM listen"));
        EXPECT_EQ(d.check(D::kPoints), 1);
        EXPECT_EQ(d.check(D::kByName + 1), 1) << "east by default";
        EXPECT_EQ(d.check(D::kLines), 1);
        EXPECT_EQ(d.check(D::kTriangles), 0);
        d.click(D::kPoints);
        EXPECT_FALSE(d.enabled(D::kByName + 3)) << "no order without points";
        d.click(D::kPoints);
        EXPECT_TRUE(d.enabled(D::kByName + 3));
        d.click(D::kByName + 3);
        d.click(D::kLines);
        d.click(D::kTriangles);
        d.click(IDOK);
    });
    ASSERT_EQ(facade.List(*app.GetReports(1), dialogs), 1);
    EXPECT_EQ(Rows({QStringLiteral("7")}).size(), 2) << "point 7 first by height, and its triangle row";

    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(D::kByName + 3), 1) << "the choice is kept";
        EXPECT_EQ(d.check(D::kLines), 0);
        EXPECT_EQ(d.check(D::kTriangles), 1);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(facade.List(*app.GetReports(1), dialogs), 0);
}
} // namespace kxdtmmodellisttest
