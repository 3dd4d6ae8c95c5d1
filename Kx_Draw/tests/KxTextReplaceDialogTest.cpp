// The text search and replace task over several plans: it is started only on a plan with texts, lists the plans
// with texts and marks those with a selected text, offers the four tasks in the order replace, edit, write,
// rounding with the task as item data and the labels of the chosen task; find next shows the found text with its
// part selected, replace once and replace all change only the pending texts (the plans stay as they were), and OK
// writes them into every ticked plan under one shared undo id. OK with nothing pending says so and stays open. The
// preview draws the pending texts in the task colour and the found text in magenta; the buttons and the hint follow
// the state of the search; the end of the search is reported once, with a beep and "Ende der Suche", and the next
// find starts again at the first ticked plan.
//
// Oracle (python3): the replace-all total is sum(t.count("X") for t in texts) over the ticked plans' texts:
//   sum(t.count("X") for t in ["aXbXc", "X2", "ohne", "XbX"]) == 5.

#include "selection/ui/KxTextReplaceDialog.h"

#include "framework/ui/KxEditBox.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxSheetView.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "selection/KxMultiPlanUndo.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include <QWidget>
#include <cstring>

namespace kxtextreplacedialogtest
{
using D = KxTextReplaceDialog;

/// A text element at (x, 1) with the text, on the sheet's view layer, appended without undo.
tagDRAWDESC* AddText(KxDrawSheet* sheet, double x, const QString& text)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = 1.0;
    d[KxDrawDesc::kTextHeight] = 0.25;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    std::memcpy(target, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    target[text.size()] = 0;
    e->nInfo = 11;
    e->pLayer = kxviewtest::ViewLayer(sheet);
    sheet->AddElement(e, 0);
    return e;
}

/// The texts of the sheet's text elements in drawing order.
QStringList Texts(KxDrawSheet* sheet)
{
    QStringList texts;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        double* d = nullptr;
        texts << QString::fromUtf16(KxDrawBase::GetPointersOfElement(e, &d));
    }
    return texts;
}

/// Services whose active frame is a plan window.
class PlanWindowServices : public KxCoreServices
{
public:
    int GetActiveFrameType() override { return 2; }
};

KxStoredSettings ReplaceSettings()
{
    return KxStoredSettings(
        QStringLiteral("KxTextReplaceDialog"), {{"FINDALL", ""}, {"REPLALL", ""}, {"WRITALL", ""}},
        {{"TASK", 0}, {"CASE", 0}, {"JOKER", 0}, {"ASCII", 0}, {"DIGIT1", 5}, {"DIGIT2", 3}, {"ROUND", 0}});
}

class KxTextReplaceDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        noText = AddSheet(QStringLiteral("C"));
        AddText(a, 5.0, QStringLiteral("X2"));
        selectedText = AddText(a, 1.0, QStringLiteral("aXbXc"));
        AddText(b, 2.0, QStringLiteral("ohne"));
        AddText(b, 3.0, QStringLiteral("XbX"));
        kxviewtest::RedLine(noText, {{0.0, 0.0}, {2.0, 0.0}});
        // The drawing frame's sheet list gives the order of the plans.
        ASSERT_TRUE(listParent.Create(new QWidget));
        ASSERT_TRUE(sheetList.CreateView(&listParent, 1));
        doc.AddView(&sheetList);
        sheetList.OnInitialUpdate();
    }
    void TearDown() override
    {
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KxDrawSheet* s : {a, b, noText})
            s->ClearSelection();
        doc.RemoveView(&sheetList);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    /// The task on A with B ticked as well, searching "X" for "Y".
    D& Open()
    {
        OpenView(a);
        task = D::Start(&view, a, feedback);
        D& t = *task;
        if (!t.GetSafeHwnd()) return t;
        t.GetPlanList()->SetCheck(t.GetPlanIndex(b), 1);
        t.SetDlgItemText(int(D::kSearchBox), QStringLiteral("X"));
        t.SetDlgItemText(int(D::kReplaceBox), QStringLiteral("Y"));
        return t;
    }

    KxStoredSettings settings = ReplaceSettings();
    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* noText = nullptr;
    tagDRAWDESC* selectedText = nullptr;
    kxw::Wnd listParent;
    KxSheetView sheetList;
    KxRecordingFeedback feedback;
    std::unique_ptr<D> task;
};

TEST_F(KxTextReplaceDialogTest, StartsOnlyOnAPlanWithTextsAndListsAndMarksThePlansWithTexts)
{
    a->SelectElement(selectedText);
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    EXPECT_EQ(D::Start(&view, noText, feedback), nullptr);
    EXPECT_EQ(D::Start(&view, nullptr, feedback), nullptr);
    EXPECT_EQ(t.GetTaskID(), D::kTaskId);
    EXPECT_EQ(t.GetWindowText(), QStringLiteral("Textelemente bearbeiten"));
    ASSERT_EQ(t.GetPlanCount(), 2);
    EXPECT_EQ(t.GetPlanAt(0), a);
    EXPECT_EQ(t.GetPlanAt(1), b);
    KxListCtrl& list = *t.GetPlanList();
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("+"));
    EXPECT_EQ(list.GetItemText(1, 1), QString());
    EXPECT_EQ(t.GetDlgItemText(int(D::kStatus)), QStringLiteral("2 Textelemente im Plan (0 geändert)"));
}

TEST_F(KxTextReplaceDialogTest, TheTasksAreListedReplaceEditWriteRoundingAndGiveTheirLabels)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    auto* tasks = t.GetDlgItemAs<kxw::ComboBox>(D::kTaskList);
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->GetCount(), 4);
    struct Row
    {
        const char16_t* name;
        int task;
        const char16_t* search;
        const char16_t* replace;
    };
    const Row rows[] = {{u"Suche und Ersetze", 0, u"&Suche", u"&Ersetze"},
                        {u"Suche und Bearbeite", 1, u"&Suche", u" "},
                        {u"Suche und Schreibe", 3, u"&Suche", u"&Schreibe"},
                        {u"Zahlen runden", 2, u"&Bisher", u"&Künftig"}};
    for (int index = 0; index < 4; ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(index);
        EXPECT_EQ(tasks->GetItemData(index), row.task);
        tasks->SetCurSel(index);
        t.OnSelectTask();
        EXPECT_EQ(t.GetTask(), row.task);
        EXPECT_EQ(t.GetDlgItemText(int(D::kSearchLabel)), QString::fromUtf16(row.search));
        EXPECT_EQ(t.GetDlgItemText(int(D::kReplaceLabel)), QString::fromUtf16(row.replace));
        EXPECT_EQ(t.GetDlgItem(int(D::kWriteBox))->IsWindowVisible(), row.task == 3);
        EXPECT_EQ(t.GetDlgItem(int(D::kOldDigits))->IsWindowVisible(), row.task == 2);
    }
}

TEST_F(KxTextReplaceDialogTest, FindAndReplaceChangeOnlyPendingTextsAndOkWritesBothPlansUnderOneId)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    t.OnFindNext();
    EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), QStringLiteral("aXbXc"));
    EXPECT_EQ(t.Engine().GetFoundPos(), 1);
    t.OnReplace();
    EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), QStringLiteral("aYbXc"));
    EXPECT_EQ(t.GetDlgItemText(int(D::kStatus)), QStringLiteral("2 Textelemente im Plan (1 geändert)"));
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("X2"), QStringLiteral("aXbXc")}));

    // The remaining four matches of A and B (five in all before the single replace).
    EXPECT_EQ(t.Engine().ReplaceAll(), 4);
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("ohne"), QStringLiteral("XbX")}));

    t.OnOK();
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("Y2"), QStringLiteral("aYbYc")}));
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("ohne"), QStringLiteral("YbY")}));
    const std::uint64_t id = KxMultiPlanUndo::GetUndoRecordID(a, 1);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(b, 1), id);
    EXPECT_EQ(Texts(noText), QStringList());
}

TEST_F(KxTextReplaceDialogTest, ThePreviewDrawsThePendingTextsAndTheFoundOneInMagenta)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    const double viewParams[5] = {0.0, 0.0, 100.0, -100.0, 0.0};
    const QColor taskColour(0, 255, 0);
    // The drawn texts with their colours.
    const auto drawn = [&] {
        kxw::RecordingDC dc;
        dc.SetTextColor(taskColour);
        t.Draw(&dc, viewParams, QPoint(0, 0), 0x00FF00u, nullptr);
        QList<std::pair<QString, QColor>> texts;
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
            texts.append({op.text, op.color});
        EXPECT_EQ(dc.GetTextColor(), taskColour);
        return texts;
    };
    using Texts_ = QList<std::pair<QString, QColor>>;
    const QColor magenta(255, 0, 255);
    const QColor red(255, 0, 0);
    EXPECT_EQ(drawn(), Texts_{});

    t.OnFindNext();
    EXPECT_EQ(drawn(), (Texts_{{QStringLiteral("aXbXc"), magenta}}));
    // The pending text in the task colour, the next match (the second X of the same text) over it in magenta.
    t.OnReplace();
    EXPECT_EQ(drawn(), (Texts_{{QStringLiteral("aYbXc"), taskColour}, {QStringLiteral("aYbXc"), magenta}}));
    t.OnFindNext();
    EXPECT_EQ(drawn(), (Texts_{{QStringLiteral("aYbXc"), taskColour}, {QStringLiteral("X2"), magenta}}));

    // A magenta selection colour (the colours of the view settings belong to a plan window): the found text is red.
    PlanWindowServices services;
    KxCoreServices* previous = KxCoreServices::Install(&services);
    KxLayers* layers = a->GetLayers();
    ASSERT_NE(layers, nullptr);
    const std::uint32_t selection = layers->GetSelColor();
    layers->SetSelColor(D::kFoundColour);
    EXPECT_EQ(layers->GetSelColor(), D::kFoundColour);
    EXPECT_EQ(drawn(), (Texts_{{QStringLiteral("aYbXc"), taskColour}, {QStringLiteral("X2"), red}}));
    layers->SetSelColor(selection);
    KxCoreServices::Install(previous);

    // Only selected: the pending text of an unselected element is not drawn; the plan stays as it was.
    t.CheckDlgButton(int(KxDrawMultiDialog::kOnlySelected), 1);
    EXPECT_EQ(drawn(), (Texts_{{QStringLiteral("X2"), magenta}}));
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("X2"), QStringLiteral("aXbXc")}));
}

TEST_F(KxTextReplaceDialogTest, TheButtonsAndTheHintFollowTheSearch)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    const auto enabled = [&t](unsigned id) {
        QAction* button = t.GetToolButton(id);
        EXPECT_NE(button, nullptr) << id;
        return button && button->isEnabled();
    };
    const auto hint = [&t] { return t.GetDlgItemText(int(D::kHint)); };
    t.OnSearchChanged();
    EXPECT_TRUE(enabled(D::kFindNextButton));
    EXPECT_FALSE(enabled(D::kReplaceButton));
    EXPECT_FALSE(enabled(D::kReplaceAllButton));
    EXPECT_EQ(hint(), QStringLiteral("Weitersuchen mit F3"));

    t.OnFindNext();
    EXPECT_TRUE(enabled(D::kReplaceButton));
    EXPECT_TRUE(enabled(D::kReplaceAllButton));
    EXPECT_EQ(hint(), QString());

    t.SetDlgItemText(int(D::kSearchBox), QString());
    t.OnSearchChanged();
    EXPECT_FALSE(enabled(D::kFindNextButton));
    EXPECT_FALSE(enabled(D::kReplaceButton));
    EXPECT_EQ(hint(), QStringLiteral("Suchkriterien eingeben"));

    // Rounding needs no search text.
    auto* tasks = t.GetDlgItemAs<kxw::ComboBox>(D::kTaskList);
    tasks->SetCurSel(3);
    t.OnSelectTask();
    ASSERT_EQ(t.GetTask(), 2);
    EXPECT_TRUE(enabled(D::kFindNextButton));
    EXPECT_EQ(hint(), QStringLiteral("Weitersuchen mit F3"));
}

TEST_F(KxTextReplaceDialogTest, TheToolBarsCarryTheThreeButtonsWithTheirTipsAndSendTheirCommands)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    QAction* find = t.GetToolButton(D::kFindNextButton);
    QAction* once = t.GetToolButton(D::kReplaceButton);
    QAction* all = t.GetToolButton(D::kReplaceAllButton);
    ASSERT_TRUE(find && once && all);
    EXPECT_EQ(find->toolTip(), QStringLiteral("Weitersuchen (F3)"));
    EXPECT_EQ(once->toolTip(), QStringLiteral("Ersetzt ein Mal"));
    EXPECT_EQ(all->toolTip(), QStringLiteral("Alle ersetzen (in allen ausgewählten Plänen)"));
    for (QAction* button : {find, once, all})
        EXPECT_FALSE(button->icon().isNull());
    // Two bars in place of the statics 12722 and 12723: find next alone, the two replace buttons one under the other.
    EXPECT_EQ(t.GetDlgItem(int(D::kFindBar)), nullptr);
    EXPECT_EQ(t.GetDlgItem(int(D::kReplaceBar)), nullptr);
    const QList<QToolBar*> bars = t.GetWidget()->findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QToolBar* bar : bars) {
        const bool replaces = bar->actions().contains(once);
        EXPECT_EQ(bar->actions().size(), replaces ? 2 : 1);
        EXPECT_EQ(bar->actions().contains(all), replaces);
        EXPECT_EQ(bar->actions().contains(find), !replaces);
        if (replaces) EXPECT_EQ(bar->orientation(), Qt::Vertical);
        // The bar is as large as its buttons: none goes into an overflow menu.
        EXPECT_GE(bar->height(), bar->sizeHint().height());
        EXPECT_GE(bar->width(), bar->sizeHint().width());
    }

    // A press on a button does its command.
    t.OnSearchChanged();
    find->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), QStringLiteral("aXbXc"));
    ASSERT_TRUE(once->isEnabled());
    once->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), QStringLiteral("aYbXc"));
}

TEST_F(KxTextReplaceDialogTest, OkWithNothingPendingSaysSoAndStays)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    t.OnFindNext();
    t.OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("DrawMult"));
    EXPECT_TRUE(t.GetSafeHwnd());
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("X2"), QStringLiteral("aXbXc")}));
}
// F3 finds the next match as the button does; the search and replace boxes remember their inputs, the one in use
// first, which is what OK keeps in FINDALL and REPLALL.
TEST_F(KxTextReplaceDialogTest, F3FindsTheNextMatchAndTheBoxesRememberTheirInputs)
{
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    kxw::Msg f3;
    f3.message = kxm::WM_KEYDOWN;
    f3.wParam = kxm::VK_F3;
    EXPECT_TRUE(t.PreTranslateMessage(f3));
    EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), QStringLiteral("aXbXc"));
    EXPECT_EQ(t.Engine().GetFoundPos(), 1);
    // The second F3 goes on to the next match, as the button's find next does.
    EXPECT_TRUE(t.PreTranslateMessage(f3));
    EXPECT_NE(std::make_pair(t.GetDlgItemText(int(D::kTextView)), t.Engine().GetFoundPos()),
              std::make_pair(QStringLiteral("aXbXc"), std::int64_t(1)));
    auto* search = dynamic_cast<KxEditBox*>(t.GetDlgItem(int(D::kSearchBox)));
    auto* replace = dynamic_cast<KxEditBox*>(t.GetDlgItem(int(D::kReplaceBox)));
    ASSERT_NE(search, nullptr);
    ASSERT_NE(replace, nullptr);
    EXPECT_TRUE(search->GetAllLabels().startsWith(QStringLiteral("X") + QChar(KxEditBox::kLabelEnd)));
    EXPECT_TRUE(replace->GetAllLabels().startsWith(QStringLiteral("Y") + QChar(KxEditBox::kLabelEnd)));
}

TEST_F(KxTextReplaceDialogTest, TheEndOfTheSearchIsReportedOnceAndTheNextFindStartsAgain)
{
    kxw::RecordingBeep beep;
    D& t = Open();
    ASSERT_TRUE(t.GetSafeHwnd());
    // One match per text in task 0: aXbXc and X2 on A, XbX on B.
    for (const QString& text : {QStringLiteral("aXbXc"), QStringLiteral("X2"), QStringLiteral("XbX")}) {
        t.OnFindNext();
        EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), text);
    }
    EXPECT_EQ(beep.Count(), 0);

    t.OnFindNext();
    EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), QString());
    EXPECT_EQ(t.GetDlgItemText(int(D::kHint)), QStringLiteral("Ende der Suche"));
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    EXPECT_TRUE(t.GetToolButton(D::kFindNextButton)->isEnabled());
    EXPECT_FALSE(t.GetToolButton(D::kReplaceButton)->isEnabled());
    EXPECT_FALSE(t.GetToolButton(D::kReplaceAllButton)->isEnabled());

    t.OnFindNext();
    EXPECT_EQ(t.GetDlgItemText(int(D::kTextView)), QStringLiteral("aXbXc"));
    EXPECT_EQ(t.GetDlgItemText(int(D::kHint)), QString());
    EXPECT_EQ(beep.Count(), 1);
}
} // namespace kxtextreplacedialogtest
