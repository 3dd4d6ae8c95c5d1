// The mean of equally named points and its dialog: a far member stays apart, the second pass averages the positions
// of groups beyond the height tolerance, both passes are one undo step, too fine tolerances run nothing, and a run
// that merges nothing says so. Expected means are the plain averages of the members, worked by hand.

#include "KxListFileTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "ptselect/KxMeanCoor.h"
#include "ptselect/ui/KxMeanCoorDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxStrings.h"

#include <gtest/gtest.h>

namespace kxequalnamemeantest
{
struct Spec
{
    const char* name;
    double x, y, z;
};

/// "name x y z" of every point in store order, millimetres.
QStringList Points(KxCoorBase& project)
{
    QStringList rows;
    KxPointArray* store = project.GetPointArray();
    tagPTITEM point;
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        store->GetPoint(i, &point);
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(QString::fromUtf16(point.name).trimmed())
                    .arg(point.x, 0, 'f', 3)
                    .arg(point.y, 0, 'f', 3)
                    .arg(point.z, 0, 'f', 3);
    }
    return rows;
}

class Fixture : public KxListFileTest
{
protected:
    void Build(const std::vector<Spec>& specs)
    {
        feedback.SetDefaultAnswer(1);
        project.GetUndo()->SetProjectFeedback(&feedback);
        KxPointArray* store = project.GetPointArray();
        for (const Spec& s : specs) {
            char16_t name[17] = {};
            StrEntry(name, KxPointArray::kNameLength, QString::fromLatin1(s.name), 0, 0, 1, 0);
            store->AddPoint(name, 7, s.x, s.y, s.z, nullptr, nullptr, -1, nullptr, 1);
        }
        project.LockView(0);
    }
    KxCoorBase project;
    KxRecordingFeedback feedback;
};
} // namespace kxequalnamemeantest

using KxEqualNameMeanTest = kxequalnamemeantest::Fixture;
using kxequalnamemeantest::Points;

// Three points "P": two 0.01 m apart merge into their mean, the third 0.05 m off stays; "Q" alone is untouched. One
// undo gives all three back.
TEST_F(KxEqualNameMeanTest, AFarMemberStaysApartAndOneUndoTakesTheMergeBack)
{
    Build({{"P", 100.00, 200.00, 10.00},
           {"Q", 50.0, 50.0, 5.0},
           {"P", 100.01, 200.00, 10.02},
           {"P", 100.05, 200.00, 10.01}});
    const QStringList before = Points(project);
    KxMeanCoor mean(project, nullptr, feedback);
    KxMeanCoor::Options options;
    options.list = 0;
    ASSERT_EQ(mean.Run(options, 0.001, 0.001), KxMeanCoor::Result::Merged);
    QStringList after = Points(project);
    after.sort();
    EXPECT_EQ(after,
              (QStringList{QStringLiteral("P 100.005 200.000 10.010"), QStringLiteral("P 100.050 200.000 10.010"),
                           QStringLiteral("Q 50.000 50.000 5.000")}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_GT(project.Undo(), 0);
    EXPECT_EQ(Points(project), before);
}

// 0.01 m apart in position, 0.10 m in height: the first pass leaves them; the second gives both the mean position and
// keeps their heights, and both passes go back with one undo. Without the second pass nothing is done and said so.
TEST_F(KxEqualNameMeanTest, TheSecondPassAveragesPositionsAndKeepsHeights)
{
    Build({{"H", 10.00, 20.00, 1.00}, {"H", 10.01, 20.00, 1.10}});
    const QStringList before = Points(project);
    KxMeanCoor::Options options;
    options.list = 0;
    KxMeanCoor mean(project, nullptr, feedback);
    ASSERT_EQ(mean.Run(options, 0.001, 0.001), KxMeanCoor::Result::Nothing);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("nicht ausgeführt")));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorEdit"));
    EXPECT_EQ(Points(project), before);

    options.positionsAnyway = 1;
    ASSERT_EQ(mean.Run(options, 0.001, 0.001), KxMeanCoor::Result::Merged);
    EXPECT_EQ(Points(project),
              (QStringList{QStringLiteral("H 10.005 20.000 1.000"), QStringLiteral("H 10.005 20.000 1.100")}));
    EXPECT_GT(project.Undo(), 0);
    EXPECT_EQ(Points(project), before);
}

// The run is skipped only when both tolerances are finer than the application's; a position tolerance of 0 with a
// usable height tolerance still runs.
TEST_F(KxEqualNameMeanTest, OnlyTwoTooFineTolerancesSkipTheRun)
{
    struct Case
    {
        double position;
        double height;
        KxMeanCoor::Result result;
    };
    const Case cases[] = {
        {0.0005, 0.0005, KxMeanCoor::Result::TooFine},
        {0.0, 0.04, KxMeanCoor::Result::Merged},
        {0.02, 0.0005, KxMeanCoor::Result::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        KxCoorBase fresh;
        KxRecordingFeedback quiet;
        quiet.SetDefaultAnswer(1);
        fresh.GetUndo()->SetProjectFeedback(&quiet);
        // Two points "S" at one position, 0.01 m apart in height.
        for (const double z : {1.0, 1.01}) {
            char16_t name[17] = {};
            StrEntry(name, KxPointArray::kNameLength, QStringLiteral("S"), 0, 0, 1, 0);
            fresh.GetPointArray()->AddPoint(name, 7, 10.0, 20.0, z, nullptr, nullptr, -1, nullptr, 1);
        }
        fresh.LockView(0);
        KxMeanCoor mean(fresh, nullptr, quiet);
        KxMeanCoor::Options options;
        options.positionTolerance = c.position;
        options.heightTolerance = c.height;
        options.list = 0;
        EXPECT_EQ(mean.Run(options, 0.001, 0.001), c.result);
        EXPECT_EQ(quiet.Questions().size(), c.result == KxMeanCoor::Result::Nothing ? 1 : 0);
    }
}

// The dialog takes its tolerances from its fields and ends with OK after a merge; when nothing merges the message is
// shown and the dialog closes as cancelled.
TEST_F(KxEqualNameMeanTest, DialogMergesWithItsTolerancesOrSaysNothingWasDone)
{
    Build({{"P", 100.00, 200.00, 10.00}, {"P", 100.01, 200.00, 10.02}, {"P", 100.05, 200.00, 10.01}});
    using D = KxMeanCoorDialog;
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kPositionTolerance), QStringLiteral("0.02"));
        EXPECT_EQ(d.text(D::kHeightTolerance), QStringLiteral("0.04"));
        EXPECT_EQ(d.check(D::kPositionsAnyway), 0);
        d.type(D::kPositionTolerance, QStringLiteral("0,005"));
        if (d.check(D::kList)) d.click(D::kList);
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), 1);
    {
        D tight(project);
        EXPECT_EQ(tight.DoModal(), IDCANCEL) << "0.005 m keeps the pair 0.01 m apart";
    }
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("CoorEdit"));

    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kPositionTolerance), QStringLiteral("0.02")) << "not kept without a merge";
        if (d.check(D::kList)) d.click(D::kList);
        d.click(IDOK);
    });
    D standard(project);
    EXPECT_EQ(standard.DoModal(), IDOK);
    std::int64_t range[2] = {0, 0};
    project.GetPointIndex(QStringLiteral("P"), range);
    EXPECT_EQ(range[1] - range[0] + 1, 2) << "two of three merged";
}

// With the protocol, the names still held more than once are listed after the merge, each point of such a name once:
// the far "P" and the merged one, never the single "Q".
TEST_F(KxEqualNameMeanTest, TheProtocolListsTheNamesLeftMoreThanOnce)
{
    UseTemplates(QStringLiteral("ptselect/merge_templates.gon"));
    Build({{"P", 100.00, 200.00, 10.00},
           {"Q", 50.0, 50.0, 5.0},
           {"P", 100.01, 200.00, 10.02},
           {"P", 100.05, 200.00, 10.01}});
    KxMeanCoor mean(project, app.GetReports(1), feedback);
    KxMeanCoor::Options options;
    ASSERT_EQ(mean.Run(options, 0.001, 0.001), KxMeanCoor::Result::Merged);
    const QString text = ListText();
    const qsizetype heading = text.indexOf(QStringLiteral("Nach der Mittelung mehrfach vorhandene Punktnamen"));
    ASSERT_GE(heading, 0) << text.toStdString();
    QStringList rest;
    for (const QString& line : text.mid(heading).split(u'\n'))
        if (line.trimmed().startsWith(QStringLiteral("P ")) || line.trimmed().startsWith(QStringLiteral("Q ")))
            rest << line.simplified();
    EXPECT_EQ(rest,
              (QStringList{QStringLiteral("P 100.005 200.000 10.010"), QStringLiteral("P 100.050 200.000 10.010")}))
        << text.toStdString();
}
