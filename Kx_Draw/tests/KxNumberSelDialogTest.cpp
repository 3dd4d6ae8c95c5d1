// Numbering selected symbols through the task: the starter, the end-name and mask previews, counting in the sheet's
// selection order with code and attributes kept, every ticked plan counted from the start name, and the messages
// for a missing start name, an increment of 0 and an invalid mask.

#include "elements/ui/KxNumberSelDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxSheetListTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxSymbolRename.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <map>
#include <memory>
#include <vector>

namespace kxnumberseldialogtest
{
using D = KxNumberSelDialog;

// Runs the numbering task against a real view and sheets and compares the symbol texts before and
// after OnOK. AddSymbol puts selected symbols on a sheet, Open starts the task with the recording
// feedback and keeps it in `task`, and the tests then write into its controls and call OnOK.
// Results are read back with Texts and compared with Expected, which is built from SelectionOrder.
// Symbols are told apart by x alone, so each x may occur once per sheet. The task is released
// before the sheets lose their selection and the settings are restored.
class KxNumberSelDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Reset comes before any task is opened, since the mask test reads a "PP_" result without
        // typing a mask first.
        settings.Reset();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        c = AddSheet(QStringLiteral("C"));
    }
    void TearDown() override
    {
        // The task goes first, while the view, the sheets and the feedback it was started with
        // still exist.
        task.reset();
        // Handling one event can post another, so several rounds run before the selection is
        // cleared.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KxDrawSheet* s : {a, b, c})
            s->ClearSelection();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    /// A selected symbol at x with the text (name|code|attributes).
    void AddSymbol(KxDrawSheet* sheet, double x, const QString& text)
    {
        // Renamed hands back a separate element, so the plain one is freed here, while the renamed
        // one goes to the sheet and is not freed by the test. For "C||x|y" the name is C, the code
        // is empty and the attributes are x and y.
        tagDRAWDESC* plain = kxsheettest::Symbol(x, 10.0);
        tagDRAWDESC* e = KxSymbolRename::Renamed(plain, text);
        KxDrawBase::FreeElement(plain);
        e->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
        sheet->SelectElement(e);
    }
    /// The texts of all symbols of the sheet by their x (x tells them apart).
    static std::map<double, QString> Texts(KxDrawSheet* sheet)
    {
        // Two symbols with the same x would fall into one entry and hide a lost or doubled symbol.
        std::map<double, QString> texts;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawSymbol)
                texts[KxDrawDesc::Slots(e)[0]] = KxSymbolRename::NameOf(e) + KxSymbolRename::RestOf(e);
        return texts;
    }
    /// The x of the selected symbols in the order the sheet hands them out.
    static std::vector<double> SelectionOrder(KxDrawSheet* sheet)
    {
        // The tests take the counting order from here and not from the order of their AddSymbol
        // calls, which the sheet need not follow.
        std::vector<double> order;
        for (std::int64_t i = 0; i < sheet->GetSelectedCount(nullptr, 0, 0); ++i) {
            const tagDRAWDESC* e = sheet->GetSelectedElement(i);
            if (e && e->nType == kDrawSymbol) order.push_back(KxDrawDesc::Slots(e)[0]);
        }
        return order;
    }
    /// The expected texts: the i-th symbol of `order` gets names[i] before its code and attributes in `rests`.
    static std::map<double, QString> Expected(const std::vector<double>& order, const QStringList& names,
                                              const std::map<double, QString>& rests)
    {
        // `names` needs at least as many entries as `order`, and `rests` an entry for each x, as
        // at() throws on a missing key. With order 30, 10 and names P1, P2, a rest "||x|y" at 30
        // gives "P1||x|y" there.
        std::map<double, QString> texts;
        for (std::size_t i = 0; i < order.size(); ++i)
            texts[order[i]] = names[static_cast<int>(i)] + rests.at(order[i]);
        return texts;
    }
    // Starts a task on `start`, which must have a selected symbol, because Start returns null
    // without one. The view is opened on the first call only; later calls reuse it.
    D& Open(KxDrawSheet* start)
    {
        if (!opened) OpenView(start);
        opened = true;
        // Start runs before the old pointer is replaced, so a previous task would still be alive
        // during it. Loops that call Open repeatedly therefore reset `task` at the end of each
        // round.
        task = D::Start(&view, start, feedback);
        EXPECT_NE(task, nullptr);
        return *task;
    }
    // Mode 0 counts up from a start name, mode 1 applies the name mask. The handler is called
    // directly, so the switch does not depend on SetCurSel sending a notification.
    void ChooseMode(D& t, int mode)
    {
        t.GetDlgItemAs<kxw::ComboBox>(D::kModeCombo)->SetCurSel(mode);
        t.OnModeChanged();
    }

    // Also set by a test that has opened the view itself, so that Open does not open it again.
    bool opened = false;
    kxsheetlisttest::SheetList sheetList;
    KxStoredSettings settings{QStringLiteral("NumberSelDialog"), {{"MASK", "PP_<N>"}}, {{"MODE", 0}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* c = nullptr;
    // Declared last and so destroyed first, ahead of the feedback it refers to.
    std::unique_ptr<D> task;
};

TEST_F(KxNumberSelDialogTest, TheStarterNeedsSelectedSymbols)
{
    AddSymbol(a, 10.0, QStringLiteral("A"));
    AddSymbol(a, 20.0, QStringLiteral("B"));
    OpenView(c);
    opened = true;
    EXPECT_EQ(D::Start(&view, c, feedback), nullptr) << "plan C has no selected symbol";
    D& t = Open(a);
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    EXPECT_EQ(t.GetDlgItemText(D::kInfoLine), QStringLiteral("2 ausgewählte Symbole im Plan"));
    const std::vector<double> order = SelectionOrder(a);
    ASSERT_EQ(order.size(), 2u);
    // The labels name the first and last symbol in selection order, not the ones with the smallest
    // and largest x. These symbols have no code, so the whole text equals the name.
    EXPECT_EQ(t.GetDlgItemText(D::kStartLabel), QStringLiteral("&Von ") + Texts(a).at(order.front()));
    EXPECT_EQ(t.GetDlgItemText(D::kEndLabel), QStringLiteral("&Bis ") + Texts(a).at(order.back()));
    EXPECT_EQ(t.GetPlanCount(), 3) << "every plan with elements is listed";
}

TEST_F(KxNumberSelDialogTest, CountsInSelectionOrderKeepingCodeAndAttributes)
{
    AddSymbol(a, 30.0, QStringLiteral("C||x|y"));
    AddSymbol(a, 10.0, QStringLiteral("A|K1"));
    AddSymbol(a, 20.0, QStringLiteral("B"));
    // What follows the name in each text, separators included; it has to survive both rounds below
    // unchanged.
    const std::map<double, QString> rests{{10.0, "|K1"}, {20.0, ""}, {30.0, "||x|y"}};
    struct Case
    {
        const char* start;
        int step;
        QStringList names;
    };
    // With three symbols the last name is the start plus two steps: 99 + 2 * 5 = 109. The leading
    // zeros stay, so K0099 is followed by K0104 and not K104.
    const Case cases[] = {
        {"P1", 1, {"P1", "P2", "P3"}},
        {"K0099", 5, {"K0099", "K0104", "K0109"}},
    };
    for (const Case& k : cases) {
        D& t = Open(a);
        t.SetDlgItemText(D::kStartEdit, QString::fromLatin1(k.start));
        t.SetDlgItemText(D::kIncrementEdit, QString::number(k.step));
        EXPECT_EQ(t.GetDlgItemText(D::kEndEdit), k.names.back()) << "the end name before OK";
        // Read before OnOK, so the expectation rests on the order the task is about to count in.
        // The second round renames symbols that already carry P1 to P3.
        const std::vector<double> order = SelectionOrder(a);
        t.OnOK();
        EXPECT_EQ(Texts(a), Expected(order, k.names, rests)) << k.start;
        task.reset();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxNumberSelDialogTest, EveryTickedPlanCountsFromTheStartInOneUndoGroup)
{
    AddSymbol(a, 10.0, QStringLiteral("A"));
    AddSymbol(a, 20.0, QStringLiteral("B"));
    AddSymbol(b, 10.0, QStringLiteral("X|K"));
    const auto before = Texts(a);
    D& t = Open(a);
    t.GetPlanList()->SetCheck(t.GetPlanIndex(b), 1);
    // Only B was ticked by hand; the count of 2 shows that the plan the task was started on is
    // ticked from the beginning.
    ASSERT_EQ(t.GetCheckedCount(), 2);
    t.SetDlgItemText(D::kStartEdit, QStringLiteral("P1"));
    const std::vector<double> order = SelectionOrder(a);
    t.OnOK();
    EXPECT_EQ(Texts(a), Expected(order, {"P1", "P2"}, {{10.0, ""}, {20.0, ""}}));
    // B begins again at P1 and does not go on with P3 after the two symbols of A.
    EXPECT_EQ(Texts(b), (std::map<double, QString>{{10.0, "P1|K"}}));
    ASSERT_TRUE(kxsheettest::UndoStep(*a));
    EXPECT_EQ(Texts(a), before) << "one undo step takes back the plan's renaming";
}

TEST_F(KxNumberSelDialogTest, TheMaskRenamesAndShowsTheFirstResult)
{
    AddSymbol(a, 10.0, QStringLiteral("12|K"));
    AddSymbol(a, 20.0, QStringLiteral("7"));
    AddSymbol(a, 30.0, QStringLiteral("ABCDEFGHIJ"));
    D& t = Open(a);
    ChooseMode(t, 1);
    EXPECT_FALSE(t.GetDlgItem(D::kStartEdit)->IsWindowVisible());
    EXPECT_TRUE(t.GetDlgItem(D::kMaskEdit)->IsWindowVisible());
    // The mask works on the name alone, so the text is cut at the first '|': "12|K" gives "12".
    const QString first = Texts(a).at(SelectionOrder(a).front()).section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(t.GetFirstName(), first);
    EXPECT_EQ(t.GetDlgItemText(D::kEndLabel), QStringLiteral("Name: ") + first);
    EXPECT_EQ(t.GetDlgItemText(D::kMaskResult), QStringLiteral("PP_") + first);
    // Setting the text is enough to refresh the preview; OnOK is not needed for it.
    t.SetDlgItemText(D::kMaskEdit, QStringLiteral("<N>_X"));
    EXPECT_EQ(t.GetDlgItemText(D::kMaskResult), first + QStringLiteral("_X"));
    t.SetDlgItemText(D::kMaskEdit, QStringLiteral("PP_<N>"));
    t.OnOK();
    EXPECT_EQ(Texts(a), (std::map<double, QString>{{10.0, "PP_12|K"}, {20.0, "PP_7"}, {30.0, "PP_ABCDEFGHIJ"}}));
}

TEST_F(KxNumberSelDialogTest, ALongMaskResultKeepsItsLastSixteenCharacters)
{
    AddSymbol(a, 10.0, QStringLiteral("12345678"));
    D& t = Open(a);
    ChooseMode(t, 1);
    t.SetDlgItemText(D::kMaskEdit, QStringLiteral("GRENZPUNKT_<N>"));
    // The mask gives 11 + 8 = 19 characters, so the first three, "GRE", are dropped and the end of
    // the name survives.
    EXPECT_EQ(t.GetDlgItemText(D::kMaskResult), QStringLiteral("NZPUNKT_12345678"));
    t.OnOK();
    EXPECT_EQ(Texts(a), (std::map<double, QString>{{10.0, "NZPUNKT_12345678"}}));
}

TEST_F(KxNumberSelDialogTest, BadInputAsksAndChangesNothing)
{
    AddSymbol(a, 10.0, QStringLiteral("A"));
    AddSymbol(a, 20.0, QStringLiteral("B"));
    struct Case
    {
        int mode;
        const char* start;
        const char* step;
        const char* mask;
        std::int64_t answer;
        QString message;
    };
    // Each row spoils one entry and keeps the others valid, so the message can be traced to that
    // entry. The 2 in the second message is the number of selected symbols.
    const Case cases[] = {
        {0, "", "1", "PP_<N>", 1, QStringLiteral("Bitte geben Sie eine Startnummer (zum Beispiel P1) an.")},
        {0, "P1", "0", "PP_<N>", -2,
         QStringLiteral("Das Inkrement ist 0. Alle 2 Punkte erhalten somit die gleiche Nummer. Ist das Ihre Absicht?")},
        {1, "P1", "1", "PP_<N", 2,
         QStringLiteral("Die eingegebene Namensmaske ist nicht gültig (evtl. wegen fehlender '<', '>'). Bitte "
                        "korrigieren Sie Ihre Eingabe.")},
    };
    // Taken once for the whole loop, which works because no case may change a text.
    const auto before = Texts(a);
    for (const Case& k : cases) {
        D& t = Open(a);
        ChooseMode(t, k.mode);
        t.SetDlgItemText(D::kStartEdit, QString::fromLatin1(k.start));
        t.SetDlgItemText(D::kIncrementEdit, QString::fromLatin1(k.step));
        t.SetDlgItemText(D::kMaskEdit, QString::fromLatin1(k.mask));
        // The answer has to be queued before OnOK, which asks during the call.
        feedback.AnswerNext(k.answer);
        t.OnOK();
        ASSERT_FALSE(feedback.Messages().isEmpty()) << k.start;
        EXPECT_EQ(feedback.Messages().back(), k.message);
        EXPECT_EQ(Texts(a), before) << k.start;
        EXPECT_TRUE(t.GetSafeHwnd() != kxw::Handle()) << "the dialog stays open";
        task.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(KxNumberSelDialogTest, AnIncrementOfZeroConfirmedGivesEveryoneTheStartName)
{
    AddSymbol(a, 10.0, QStringLiteral("A"));
    AddSymbol(a, 20.0, QStringLiteral("B"));
    D& t = Open(a);
    t.SetDlgItemText(D::kStartEdit, QStringLiteral("P5"));
    t.SetDlgItemText(D::kIncrementEdit, QStringLiteral("0"));
    // Answer 1 accepts the question that the case above declines with -2, and the numbering goes
    // ahead with the same name for both symbols.
    feedback.AnswerNext(1);
    t.OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(Texts(a), (std::map<double, QString>{{10.0, "P5"}, {20.0, "P5"}}));
}
} // namespace kxnumberseldialogtest
