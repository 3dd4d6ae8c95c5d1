// The names used twice in the alignment collection, counted as the list changes: after every insertion, removal,
// replacement, rename, deletion, undo and redo the check answers exactly as a count over the whole list does (every
// alignment whose name a later one has, in list order), on random sequences of changes over small name pools.

#include "axis/KxAxesFacade.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace kxaxesfacadenamestest
{
// The geometry is identical for all of them, so two alignments here differ in nothing but their
// names.
std::unique_ptr<KxAxis> Straight(const QString& name)
{
    return std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 10.0)}, 0.0);
}

/// The names listed by a count over the whole list: an alignment whose name a later one has, trimmed.
QStringList ListedByFullCount(const KxAxesFacade& axes)
{
    // Counts each name first, then walks the list again and takes the current alignment off its
    // name's count; what is left is the number of later ones. For N0, N1, N0 the counts start at 2
    // and 1: index 0 leaves 1 and is listed, index 1 and index 2 leave 0, so the result is N0
    // alone.
    QHash<QString, int> later;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i)
        ++later[axes.GetName(i)];
    QStringList listed;
    // The untrimmed name is the key and trimming touches the listed text alone, so " A" and "A"
    // count as two different names.
    for (std::int64_t i = 0; i < axes.GetCount(); ++i)
        if (--later[axes.GetName(i)] > 0) listed << axes.GetName(i).trimmed();
    return listed;
}

/// The check's answer with and without the report, compared with the full count.
void ExpectSameAsFullCount(const KxAxesFacade& axes, const QString& step)
{
    const QStringList listed = ListedByFullCount(axes);
    KxRecordingFeedback quiet;
    // With 0 the check gives its answer without putting a question, which the empty recording
    // confirms.
    EXPECT_EQ(axes.CheckNames(0, quiet), !listed.isEmpty()) << step.toStdString();
    EXPECT_TRUE(quiet.Questions().isEmpty()) << step.toStdString();
    KxRecordingFeedback told;
    EXPECT_EQ(axes.CheckNames(1, told), !listed.isEmpty()) << step.toStdString();
    // Without repeated names there must be no question, and the return keeps the front() calls
    // below away from an empty list.
    if (listed.isEmpty()) {
        EXPECT_TRUE(told.Questions().isEmpty()) << step.toStdString();
        return;
    }
    // A failing ASSERT leaves this helper but not the calling test, so the random sequence goes on
    // and reports later steps too.
    ASSERT_EQ(told.Questions().size(), 1) << step.toStdString();
    EXPECT_EQ(told.Questions().front().question.textId, 18409u);
    const QString expected =
        QStringLiteral("Es wurden gleiche Achsnamen %1 gefunden.").arg(listed.join(QStringLiteral(", ")));
    // Compares the opening of the message up to the list of names; the text after it is not
    // examined here.
    EXPECT_TRUE(told.Messages().front().startsWith(expected))
        << step.toStdString() << ": " << told.Messages().front().toStdString();
}

KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}
} // namespace kxaxesfacadenamestest

TEST(KxAxesFacadeNames, RandomChangesUndoAndRedoAnswerAsTheFullCount)
{
    using namespace kxaxesfacadenamestest;
    struct Case
    {
        unsigned seed;
        int pool; // names to draw from: few names make many repeats
        int steps;
    };
    // With two names any three alignments must share one, while forty names leave stretches
    // without repeats, so both answers of the check come up. The fixed seeds make a failing
    // sequence repeatable with the same standard library.
    const Case cases[] = {{11u, 2, 300}, {12u, 5, 300}, {13u, 40, 300}};
    for (const Case& c : cases) {
        KxTestProject project;
        KxRecordingFeedback undoAnswers;
        undoAnswers.SetDefaultAnswer(1);
        project.SetUndoFeedback(&undoAnswers);
        KxAxesFacade& axes = *AxesOf(project);
        KxRecordingFeedback feedback;
        std::mt19937 random(c.seed);
        // Gives 0 to n - 1. The distribution needs n of at least 1, which is why the empty list is
        // handled before an index is drawn.
        const auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const auto name = [&] { return QStringLiteral("N%1").arg(draw(c.pool)); };
        for (int step = 0; step < c.steps; ++step) {
            const std::int64_t count = axes.GetCount();
            // An empty list has nothing to replace, rename or delete, so the step becomes an add.
            // Otherwise 0 to 7 come up, and 7 is the default branch.
            const int operation = count == 0 ? 0 : draw(8);
            const std::int64_t index = count == 0 ? 0 : draw(int(count));
            QString what;
            // One group around the whole operation makes a step the unit that a later undo takes
            // back.
            project->StartUndoGroup(1, 0);
            switch (operation) {
            case 0:
                what = QStringLiteral("add");
                axes.AddAxis(Straight(name()), 1);
                break;
            case 1:
                what = QStringLiteral("insert");
                // The long form of ReplaceAxis covers three steps: old index -1 with a new
                // alignment inserts, an old index with a new alignment replaces, and an old index
                // with null removes.
                axes.ReplaceAxis(-1, Straight(name()), index, 1, nullptr, nullptr, feedback);
                break;
            case 2:
                what = QStringLiteral("replace");
                axes.ReplaceAxis(index, Straight(name()), -1, 1, nullptr, nullptr, feedback);
                break;
            case 3:
                what = QStringLiteral("remove");
                axes.ReplaceAxis(index, nullptr, -1, 1, nullptr, nullptr, feedback);
                break;
            case 4:
                what = QStringLiteral("rename");
                axes.RenameAxis(axes.GetAxis(index), name(), 0, 1, feedback);
                break;
            case 5:
                what = QStringLiteral("delete");
                axes.DeleteAxis(index, 1, 0);
                break;
            case 6:
                what = QStringLiteral("replace in place");
                axes.ReplaceAxis(index, Straight(name()), 1);
                break;
            default:
                what = QStringLiteral("add without undo");
                axes.AddAxis(Straight(name()), 0);
                break;
            }
            project->CloseUndoGroup();
            ExpectSameAsFullCount(axes, QStringLiteral("seed %1 step %2 %3").arg(c.seed).arg(step).arg(what));
            // About one step in four is undone and half of those are redone, so roughly one in
            // eight stays undone and the next change starts from there. The comparison reads the
            // list as it then stands and needs no knowledge of what the undo took back.
            if (draw(4) != 0) continue;
            project.Undo();
            ExpectSameAsFullCount(axes, QStringLiteral("seed %1 step %2 undo").arg(c.seed).arg(step));
            if (draw(2) != 0) continue;
            project.Redo();
            ExpectSameAsFullCount(axes, QStringLiteral("seed %1 step %2 redo").arg(c.seed).arg(step));
        }
        axes.DeleteContents();
        ExpectSameAsFullCount(axes, QStringLiteral("seed %1 emptied").arg(c.seed));
        // States the answer outright, where the comparison before it would also accept a list that
        // still holds repeated names.
        EXPECT_FALSE(axes.CheckNames(0, feedback));
    }
}

TEST(KxAxesFacadeNames, ANameSetWithoutTheCollectionCountsAfterRecounting)
{
    using namespace kxaxesfacadenamestest;
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Straight(QStringLiteral("A")), 0);
    axes.AddAxis(Straight(QStringLiteral("B")), 0);
    KxRecordingFeedback feedback;
    // Shows that A and B start without a clash, so the later true can come from the changed name
    // alone.
    ASSERT_FALSE(axes.CheckNames(0, feedback));
    // Setting the name on the alignment bypasses the collection, which has to be told through
    // RecountNames before its check is asked again.
    axes.GetAxis(std::int64_t{1})->SetName(QStringLiteral("A"));
    axes.RecountNames();
    EXPECT_TRUE(axes.CheckNames(0, feedback));
    ExpectSameAsFullCount(axes, QStringLiteral("recounted"));
}

TEST(KxAxesFacadeNames, ARenameHereOnlyToANameInUseIsToldThroughTheCallersFeedback)
{
    using namespace kxaxesfacadenamestest;
    KxTestProject project;
    KxAxesFacade& axes = *AxesOf(project);
    axes.AddAxis(Straight(QStringLiteral("A")), 0);
    axes.AddAxis(Straight(QStringLiteral("B")), 0);
    KxRecordingFeedback feedback;
    // Renames B to the free name C first. The feedback keeps what it recorded, so the single
    // question counted below belongs to the second rename.
    ASSERT_EQ(axes.RenameAxis(axes.GetAxis(std::int64_t{1}), QStringLiteral("C"), 0, 1, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "a free name";
    // The result is 1 here as well: a name in use is reported but does not stop the rename.
    ASSERT_EQ(axes.RenameAxis(axes.GetAxis(std::int64_t{1}), QStringLiteral("A"), 0, 1, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 18409u);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Es wurden gleiche Achsnamen A gefunden.")));
}
