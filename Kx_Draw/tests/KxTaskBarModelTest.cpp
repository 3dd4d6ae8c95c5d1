// The task bar's lists: entry texts from the menus, the running task and the history, favourites kept in the
// user's settings (a title with a bar comes back whole), removing, renaming and stepping through the history.

#include "project/KxTaskBarModel.h"
#include "files/KxPersistence.h"
#include "tests/KxDataFoldersFixture.h"

#include <gtest/gtest.h>

namespace
{
/// Entry texts of a few commands of the project menu; 40000 is in no menu.
QString TaskBarTestText(unsigned id, int)
{
    // Stands in for the menu lookup. An empty result tells the model that the command is in no
    // menu, and the second argument has no effect here.
    if (id == 34329) return QStringLiteral("Berechnen / Polarpunkte");
    if (id == 34343) return QStringLiteral("Berechnen / Polygonzug / In Lage");
    if (id == 34000) return QStringLiteral("Bearbeiten / Auswahl / Im Polygon");
    return QString();
}

// Titles of the bar on show in display order, so the tests check the sorting together with the
// content.
QStringList TaskBarTitles(const KxTaskBarModel& model)
{
    QStringList titles;
    for (const KxTaskBarModel::Entry& entry : model.Shown().entries)
        titles << entry.title;
    return titles;
}

// The model gets its texts from the function above and needs no real menu. Each test that looks at
// entries loads a list first, if only an empty one.
class KxTaskBarModelTest : public KxDataFoldersFixture
{
protected:
    KxTaskBarModel model{TaskBarTestText};
};
} // namespace

TEST_F(KxTaskBarModelTest, MenuTextsAreCleanedOfAccessKeysDotsAndShortcuts)
{
    // Three things go: the ampersand wherever it stands, the closing dots, and everything from the
    // tab on. "&Suche...\tStrg+F" needs all three to become "Suche".
    EXPECT_EQ(KxTaskBarModel::CleanMenuText(QStringLiteral("&Polarpunkte...")), QStringLiteral("Polarpunkte"));
    EXPECT_EQ(KxTaskBarModel::CleanMenuText(QStringLiteral("Be&rechnen")), QStringLiteral("Berechnen"));
    EXPECT_EQ(KxTaskBarModel::CleanMenuText(QStringLiteral("&Suche...\tStrg+F")), QStringLiteral("Suche"));
    EXPECT_EQ(KxTaskBarModel::CleanMenuText(QStringLiteral("Auf&heben\tStrg+Groß+A")), QStringLiteral("Aufheben"));
}

TEST_F(KxTaskBarModelTest, RunningTaskIsChosenAndGoesOnceToTheHistory)
{
    model.LoadList(0, {});
    model.StartTask(34329);
    EXPECT_EQ(model.GetRunningTask(), 34329u);
    EXPECT_EQ(model.GetCurrentCmd(), 34329u);
    EXPECT_EQ(TaskBarTitles(model), (QStringList{"Berechnen / Polarpunkte", "HTML Hilfe"}));
    // The running task cannot be added to the favourites at this point. The other tests close a
    // task before they add it.
    EXPECT_FALSE(model.CanAdd());
    // The same command is started and closed twice, yet the history must hold it once.
    model.CloseTask(34329);
    model.StartTask(34329);
    model.CloseTask(34329);
    EXPECT_EQ(model.Shown().history, std::vector<unsigned>{34329});
    EXPECT_EQ(model.GetRunningTask(), 0u);
    // While locked nothing is recorded.
    model.LockTaskBar(1);
    model.StartTask(34343);
    EXPECT_EQ(model.GetRunningTask(), 0u);
}

TEST_F(KxTaskBarModelTest, CommandMissingFromTheMenusChoosesTheLastEntry)
{
    model.LoadList(0, {});
    model.SelectTask(34000);
    // The entry chosen before is 34000 at index 0. The unknown command must not leave that choice
    // standing, but moves it to index 1, the help entry.
    model.SelectTask(40000);
    EXPECT_EQ(TaskBarTitles(model).size(), 2);
    EXPECT_EQ(model.Shown().sel, 1);
    EXPECT_EQ(model.GetCurrentCmd(), KxTaskBarModel::kHelpCommand);
}

TEST_F(KxTaskBarModelTest, HistoryStepsStopAtItsEnds)
{
    model.LoadList(0, {});
    // Fills the history with 34329, 34343 and 34000 at positions 0 to 2 and leaves the position on
    // the last one.
    for (unsigned id : {34329u, 34343u, 34000u}) {
        model.StartTask(id);
        model.CloseTask(id);
    }
    EXPECT_FALSE(model.CanFore());
    // A step past the end is ignored and the position stays at 2. Two steps back then reach
    // position 0, where CanBack turns false.
    model.OnTaskFore();
    EXPECT_EQ(model.Shown().pos, 2);
    model.OnTaskBack();
    model.OnTaskBack();
    EXPECT_EQ(model.GetCurrentCmd(), 34329u);
    EXPECT_FALSE(model.CanBack());
    model.OnTaskFore();
    EXPECT_EQ(model.GetCurrentCmd(), 34343u);
}

TEST_F(KxTaskBarModelTest, FavouritesAreSavedAndReloadedWithTitlesThatHoldABar)
{
    model.Load(*app.GetPersist());
    model.StartTask(34329);
    model.CloseTask(34329);
    // OnTaskAdd and Rename act on the current entry, which after closing is still the task just
    // run. Each favourite is therefore added right after its task.
    model.OnTaskAdd();
    model.Rename(QStringLiteral("Polar | Stationen"));
    model.StartTask(34343);
    model.CloseTask(34343);
    model.OnTaskAdd();
    model.OnTaskAdd(); // already a favourite
    model.SwitchTaskBar(1);
    model.OnTaskAdd(); // "HTML Hilfe" is never a favourite
    ASSERT_EQ(model.Save(*app.GetPersist()), 1);

    // A second model reads the same store, so what it shows can only come from the saved settings.
    // It has no history, and its choice falls on the help entry.
    KxTaskBarModel reloaded(TaskBarTestText);
    reloaded.Load(*app.GetPersist());
    EXPECT_EQ(TaskBarTitles(reloaded),
              (QStringList{"Berechnen / Polygonzug / In Lage", "HTML Hilfe", "Polar | Stationen"}));
    // A stored line is command, number and title, parted by bars. Only the first two bars part
    // fields, so "34329|0|Polar | Stationen" gives back its whole title.
    EXPECT_EQ(reloaded.SaveList(0),
              (std::vector<QString>{"34343|0|Berechnen / Polygonzug / In Lage", "34329|0|Polar | Stationen"}));
    EXPECT_TRUE(reloaded.At(1).favourites.empty());
    EXPECT_EQ(reloaded.GetCurrentCmd(), KxTaskBarModel::kHelpCommand);
}

TEST_F(KxTaskBarModelTest, LineWithoutTitleEndsTheLoading)
{
    // The second line has an empty title and ends the reading, so the valid third line is dropped
    // as well. The 7 of the first line is kept and written back as it was.
    model.LoadList(0, {"34329|7|Polar", "34343|0|", "34000|0|Polygon"});
    EXPECT_EQ(TaskBarTitles(model), (QStringList{"HTML Hilfe", "Polar"}));
    EXPECT_EQ(model.SaveList(0), std::vector<QString>{"34329|7|Polar"});
}

TEST_F(KxTaskBarModelTest, RemovingTheLastFavouriteChoosesTheEntryBeforeAndLeavesTheHistory)
{
    model.LoadList(0, {"34000|0|Zzz Polygon"});
    model.StartTask(34000);
    model.CloseTask(34000);
    model.StartTask(34329);
    model.CloseTask(34329);
    // The favourite sorts last, at index 2, right behind the help entry at index 1. This makes the
    // choice after the removal worth checking.
    model.SelectTask(34000);
    ASSERT_EQ(model.Shown().sel, 2);
    ASSERT_TRUE(model.CanRemove());
    model.OnTaskDelete();
    EXPECT_EQ(TaskBarTitles(model), (QStringList{"Berechnen / Polarpunkte", "HTML Hilfe"}));
    // The removed command also leaves the history, where 34329 stays. The choice must not land on
    // the help entry although that stood directly before the removed one.
    EXPECT_EQ(model.Shown().history, std::vector<unsigned>{34329});
    EXPECT_TRUE(model.Shown().favourites.empty());
    EXPECT_NE(model.GetCurrentCmd(), KxTaskBarModel::kHelpCommand);
}
