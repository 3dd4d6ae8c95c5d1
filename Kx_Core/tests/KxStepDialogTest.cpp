// KxStepDialog, KxStepSheet and KxStepPage: a wizard of three pages walked forward and back with a page
// that refuses, the left pane's figures, the layout of the steps, the process protocol of a page, a
// wizard closed under a running page process, and a matrix inversion reporting to its page.

#include "wizard/ui/KxStepDialog.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingCursor.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "transform/KxTransformation.h"
#include "utilities/KxServices.h"
#include "wizard/KxProcessProtocol.h"
#include "wizard/KxStepLayout.h"
#include "wizard/ui/KxStepPage.h"
#include "wizard/ui/KxStepSheet.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kxw;

namespace
{
// The ids derive from the page's own: the edit field has id + 1 and the button id + 2. Pages used
// together must therefore have ids at least three apart; the tests use steps of ten, which gives
// page 4710 the controls 4711 and 4712.
DialogTemplate PageTemplate(unsigned id, const char16_t* caption, int height = 80)
{
    return Dlg(id, caption).font(u"Microsoft Sans Serif", 8).size(160, height)
        .label(-1, u"&Wert:").at(7, 7, 40, 8)
        .edit(int(id) + 1).at(50, 7, 80, 12)
        .button(int(id) + 2, u"&Rechnen").at(50, 30, 50, 14);
}

/// A page that accepts its value unless told to refuse, and counts its commands.
class TestPage : public KxStepPage
{
public:
    TestPage(unsigned id, const char16_t* caption, int height = 80) : KxStepPage(PageTemplate(id, caption, height)) {}
    // May be changed while the wizard is open; it is looked at each time the page is to be
    // confirmed.
    bool refuse = false;
    int computeClicks = 0;

    void OnOK() override
    {
        // The base method confirms the page and moves the wizard on. Leaving the call out is the
        // whole refusal: the page stays current and not valid.
        if (!refuse)
            KxStepPage::OnOK();
    }
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the id of the control. The click is only counted, and the
        // command still goes on to the base class.
        if (int(LoWord(wParam)) == int(GetTemplateId()) + 2)
            ++computeClicks;
        return KxStepPage::OnCommand(wParam, lParam);
    }
};

/// A page whose edit field takes the change of width in proportion and whose button keeps its size.
class BandPage : public TestPage
{
public:
    BandPage(unsigned id, const char16_t* caption) : TestPage(id, caption) {}
    bool OnInitDialog() override
    {
        // The edit field and the button get a band each, because only the field may follow the
        // width. The bands are set up before the base class initialises the page.
        const int band = AddResizingBand(2);
        AddResizingCtrl(band, GetTemplateId() + 1, 1);
        AddResizingCtrl(AddResizingBand(0), GetTemplateId() + 2, 0);
        return TestPage::OnInitDialog();
    }
    // Takes the same offsets as the template: 1 is the edit field, 2 the button.
    QRect Rect(int offset) const { return GetRectOf(int(GetTemplateId()) + offset); }
};

// Compares text, buttons and tag, because the tests that use it start the process without a text
// of their own and so expect the standard question.
bool IsWizardQuestion(const MessageBoxRecord& box)
{
    return box.text == "Soll der Prozess abgebrochen werden?" && box.labels == QStringList({"&Ja", "&Nein"}) &&
           box.tag == "StepDlg";
}

bool IsClosedWhileRunningStepDialog(const MessageBoxRecord& box)
{
    // Only the beginning is compared, as the message goes on behind it.
    return box.text.startsWith("Warnung: Ein Prozess läuft und das Fenster muss geschlossen werden.") &&
           box.tag == "StepDlg";
}

// Gives each test a main window, three ready pages and recorders for beeps, cursor and boxes. The
// wizard gets plain pointers to the pages; as they are members and the wizard is a local of the
// test, they outlive it.
class KxStepDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The template of the plain-mode dialog.
        ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                               Dlg(4790, u"Einfach").size(120, 60)
                                                   .defButton(IDOK, u"OK").at(10, 40, 50, 14)
                                                   .button(IDCANCEL, u"Abbrechen").at(65, 40, 50, 14));
        ASSERT_TRUE(temp.isValid());
        kxtest::InstallUnder(app, temp.path() + u'/');
        mainWidget = new QWidget;
        mainWidget->setGeometry(100, 100, 900, 700);
        mainWindow.Create(mainWidget);
        mainWidget->show();
        app.SetMainWnd(&mainWindow);
        // The key state is shared by the whole process. An Escape left over from another test
        // would look like a request to abort, so it is cleared here and again in TearDown.
        KeyState::Instance().Reset();
    }
    void TearDown() override
    {
        KeyState::Instance().Reset();
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    /// A wizard of the three pages with the suite's styles, created modeless.
    std::unique_ptr<KxStepDialog> MakeWizard(unsigned arrowStyle = 3, unsigned iconStyle = 1)
    {
        // Styles, title and pages are all set before the window is created, because the layout is
        // made from them.
        auto dlg = std::make_unique<KxStepDialog>(&mainWindow);
        dlg->SetArrowStyle(arrowStyle);
        dlg->SetIconStyle(iconStyle);
        dlg->SetTitle(QStringLiteral("Berechnung"));
        for (TestPage* page : {&page0, &page1, &page2})
            dlg->AddPage(page);
        // Not a fatal assertion, since those can be used only in functions that return nothing.
        // The window is modeless, so control comes straight back and the test has to destroy it
        // itself.
        EXPECT_EQ(dlg->CreateStepDlg(&mainWindow), 1);
        return dlg;
    }
    // The flags in page order: {1, 0, 0} means that only the first page has been confirmed.
    static std::vector<int> Valid(const KxStepDialog& dlg)
    {
        return {dlg.GetValid(0), dlg.GetValid(1), dlg.GetValid(2)};
    }

    FakeScreenInfo screen;
    RecordingBeep beeps;
    RecordingCursor cursor;
    KxCoreApp app;
    Wnd mainWindow;
    QWidget* mainWidget = nullptr;
    test::ModalDriver modal;
    QTemporaryDir temp;
    TestPage page0{4710, u"Daten"};
    TestPage page1{4720, u"Parameter"};
    TestPage page2{4730, u"Ergebnis"};
};
} // namespace

// ---- walking the steps --------------------------------------------------------------------------------

TEST_F(KxStepDialogTest, ForwardJumpValidatesTheCurrentPageAndStopsAtARefusingPage)
{
    auto dlg = MakeWizard();
    ASSERT_TRUE(dlg->IsInitialised());
    EXPECT_EQ(dlg->GetPageCount(), 3);
    EXPECT_EQ(dlg->GetPageIndex(), 0);
    EXPECT_EQ(dlg->GetWindowText(), "Berechnung");
    test::UiProbe ui(dlg.get());
    EXPECT_EQ(ui.text(KxStepDialog::kFirstButtonId + 1), "Parameter  >>");
    EXPECT_FALSE(ui.visible(IDCANCEL));

    page1.refuse = true;
    ui.click(KxStepDialog::kFirstButtonId + 2);  // page 0 confirms itself, page 1 refuses
    EXPECT_EQ(dlg->GetPageIndex(), 1);
    EXPECT_EQ(dlg->GetSheet()->GetActivePage(), &page1);
    // The jump stops halfway but does not undo what it has done: page 0 stays confirmed.
    EXPECT_EQ(Valid(*dlg), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(beeps.Types(), QList<unsigned>({MB_ICONEXCLAMATION}));

    // The same click now starts from page 1. It confirms that page and arrives at page 2, which is
    // not valid itself until it is confirmed.
    page1.refuse = false;
    ui.click(KxStepDialog::kFirstButtonId + 2);
    EXPECT_EQ(dlg->GetPageIndex(), 2);
    EXPECT_EQ(Valid(*dlg), (std::vector<int>{1, 1, 0}));
    // Still the one beep of the refusal: a jump that succeeds is silent.
    EXPECT_EQ(beeps.Count(), 1);

    ui.click(KxStepDialog::kFirstButtonId);  // back to the start: every page is to be confirmed again
    EXPECT_EQ(dlg->GetPageIndex(), 0);
    EXPECT_EQ(Valid(*dlg), (std::vector<int>{0, 0, 0}));
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, GotoPageCannotSkipAPageThatIsNotValid)
{
    auto dlg = MakeWizard();
    // The result 1 says that a page was shown, not that it was the one asked for.
    EXPECT_EQ(dlg->GotoPage(2), 1);  // page 0 and 1 not confirmed: the first of them is shown
    EXPECT_EQ(dlg->GetPageIndex(), 0);
    EXPECT_EQ(dlg->GotoPage(3), 0);  // beyond the last page
    EXPECT_EQ(dlg->GetPageIndex(), 0);
    // The two calls together beep once.
    EXPECT_EQ(beeps.Count(), 1);
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, GotoPageBeforeTheLayoutChangesNothing)
{
    // The window is never created here, so a page is known but nothing is laid out. The request
    // must come back with 0 and not touch controls that do not exist.
    KxStepDialog dlg(&mainWindow);
    dlg.AddPage(&page0);
    EXPECT_EQ(dlg.GotoPage(0), 0);
    EXPECT_EQ(dlg.GetValid(0), 0);
}

TEST_F(KxStepDialogTest, ConfirmingTheLastPageEndsTheWizardWithOk)
{
    // DoModal returns only when the dialog ends, so the steps are queued first and run from inside
    // it once the dialog with this template opens.
    modal.onModal(KxStepDialog::kTemplateId, [this](test::UiProbe& d) {
        auto* dlg = static_cast<KxStepDialog*>(d.dialog());
        dlg->NextPage();
        dlg->NextPage();
        EXPECT_EQ(dlg->GetPageIndex(), 2);
        EXPECT_EQ(page2.GetStepDialog(), dlg);
        // Pages 0 and 1 have been confirmed by the two calls above. On the last page there is no
        // next one, so this call confirms it and closes the dialog with IDOK.
        dlg->NextPage();
    });
    KxStepDialog dlg(&mainWindow);
    for (TestPage* page : {&page0, &page1, &page2})
        dlg.AddPage(page);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(KxStepDialogTest, ReturnOnAPageButtonIsItsCommandAndNotTheWizardsOk)
{
    auto dlg = MakeWizard();
    test::UiProbe ui(&page0);
    // 4712 is the page's button and 4711 its edit field. The same key must do two different things
    // depending on which of them has the focus.
    ui.focus(4712);
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(page0.computeClicks, 1);
    EXPECT_EQ(dlg->GetPageIndex(), 0);
    ui.focus(4711);
    ui.pressKey(Qt::Key_Return);  // Return elsewhere confirms the page
    EXPECT_EQ(dlg->GetPageIndex(), 1);
    EXPECT_EQ(dlg->GetValid(0), 1);
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, MoreThanEightPagesAreRefused)
{
    KxStepDialog dlg(&mainWindow);
    std::vector<std::unique_ptr<TestPage>> pages;
    for (int i = 0; i < 9; ++i)
        pages.push_back(std::make_unique<TestPage>(4800 + 10 * i, u"Schritt"));
    int added = 0;
    // AddPage gives 1 for a page it takes and 0 for one it refuses, so the sum counts the accepted
    // ones: 8 of 9.
    for (auto& page : pages)
        added += dlg.AddPage(page.get());
    EXPECT_EQ(added, 8);
    EXPECT_EQ(dlg.GetPageCount(), 8);
}

// ---- plain mode ---------------------------------------------------------------------------------------

TEST_F(KxStepDialogTest, PlainModeIsAPlainDialog)
{
    // Giving the dialog a template id of its own, instead of pages, selects the plain mode. It
    // must then have neither step buttons nor figures in a left pane.
    modal.onModal(4790, [](test::UiProbe& d) {
        auto* dlg = static_cast<KxStepDialog*>(d.dialog());
        EXPECT_EQ(dlg->IsStepMode(), 0);
        EXPECT_EQ(d.dialog()->GetDlgItem(KxStepDialog::kFirstButtonId), nullptr);
        EXPECT_TRUE(dlg->GetPaneFigures().empty());
        d.click(IDOK);
    });
    KxStepDialog dlg(4790, &mainWindow);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

// ---- left pane ----------------------------------------------------------------------------------------

TEST_F(KxStepDialogTest, RedArrowAtTheCurrentStepAndChecksBesideTheValidSteps)
{
    auto dlg = MakeWizard(3, 1);
    dlg->NextPage();
    dlg->NextPage();
    ASSERT_EQ(dlg->GetPageIndex(), 2);
    int triangles = 0;
    QList<int> checked;
    QStringList numbers;
    // The list mixes all kinds of figures, so each kind is collected on its own and compared after
    // the loop.
    for (const KxStepDialog::PaneFigure& f : dlg->GetPaneFigures()) {
        if (f.kind == KxStepDialog::PaneFigure::Triangle) {
            ++triangles;
            EXPECT_EQ(f.page, 2);
            EXPECT_EQ(f.color, QColor(255, 0, 0));
        }
        if (f.kind == KxStepDialog::PaneFigure::Icon) {
            checked.append(f.page);
            EXPECT_EQ(f.iconId, KxStepDialog::kCheckIcon);
            EXPECT_EQ(f.rect.size(), QSize(16, 16));
        }
        // The circles are numbered from 1, while the page index of a figure counts from 0.
        if (f.kind == KxStepDialog::PaneFigure::Circle)
            numbers.append(f.text);
    }
    EXPECT_EQ(triangles, 1);
    // The current step, page 2, has the arrow but no check, since it has not been confirmed yet.
    EXPECT_EQ(checked, QList<int>({0, 1}));
    EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, At144DpiTheIconsAreLargerAndComeFromTheSecondSize)
{
    // Has to be set before the wizard is made, as the sizes are worked out at its creation. 144 /
    // 96 = 1.5, so the icon of 16 pixels becomes 24.
    screen.SetDpi(144);
    auto dlg = MakeWizard(3, 0);
    dlg->NextPage();
    // Without this flag the test would also pass if no icon were drawn at all.
    bool found = false;
    for (const KxStepDialog::PaneFigure& f : dlg->GetPaneFigures())
        if (f.kind == KxStepDialog::PaneFigure::Icon) {
            found = true;
            EXPECT_EQ(f.iconId, KxStepDialog::kCheckIcon + 1);
            EXPECT_EQ(f.rect.width(), 24);
        }
    EXPECT_TRUE(found);
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, GreenArrowWithoutChecks)
{
    auto dlg = MakeWizard(2, 0);
    dlg->NextPage();
    for (const KxStepDialog::PaneFigure& f : dlg->GetPaneFigures()) {
        // Page 0 has been confirmed by NextPage and is valid, so a check would have its place
        // there; this style must leave it out.
        EXPECT_NE(f.kind, KxStepDialog::PaneFigure::Icon);
        if (f.kind == KxStepDialog::PaneFigure::Triangle) {
            EXPECT_EQ(f.page, 1);
            EXPECT_EQ(f.color, QColor(0, 255, 0));
        }
    }
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, WithMarkersTheLeftPaneHasNoFrameOnlyTheMarkersPlaceAndThePagesAreaIsFramed)
{
    // The markers are painted on the dialog's face: a visible marker frame would draw its black box through them.
    auto dlg = MakeWizard(3, 1);
    const auto shown = [&dlg](int id) {
        // A control that does not exist counts as not shown. isHidden looks at the widget's own
        // state only, so the answer does not depend on whether its parents are visible.
        Wnd* ctrl = dlg->GetDlgItem(id);
        return ctrl && ctrl->GetWidget() && !ctrl->GetWidget()->isHidden();
    };
    EXPECT_FALSE(shown(KxStepDialog::kMarkerAreaId));
    EXPECT_FALSE(shown(KxStepDialog::kLeftPaneId));
    EXPECT_TRUE(shown(KxStepDialog::kRightPaneId));
    // The marker area still has its place at the pane's left, from the first step button's top.
    const QRect area = dlg->ScreenToClient(dlg->GetDlgItem(KxStepDialog::kMarkerAreaId)->GetWindowRect());
    const QRect button = dlg->ScreenToClient(dlg->GetDlgItem(KxStepDialog::kFirstButtonId)->GetWindowRect());
    EXPECT_GT(area.width(), 0);
    EXPECT_LT(area.left(), button.left());
    EXPECT_LE(area.top(), button.top());
    dlg->DestroyWindow();
}

// ---- layout -------------------------------------------------------------------------------------------

TEST(KxStepLayout, TallPagesSpreadTheButtonsEvenly)
{
    // 96 dpi: 2 pt = 3 px, 3 pt = 4 px, 4 pt = 5 px, 8 pt = 11 px (MulDiv rounds half away from zero).
    struct Case
    {
        int count;
        int sheetHeight;
        int expectedGap;
    };
    // With n buttons there are n + 1 gaps, as there is one above the first and one below the last.
    // In the first case (300 + 10 - 60) / 4 gives 62 pixels, in the second (100 + 10 - 40) / 3
    // gives 23. Eight buttons need 160 pixels, more than the 110 there are, so the smallest gap
    // applies.
    const Case cases[] = {
        {3, 300, (300 + 2 * 5 - 3 * 20) / 4},  // left pane: the sheet grows by 2 * 4 pt
        {2, 100, (100 + 2 * 5 - 2 * 20) / 3},
        {8, 100, 3},                           // the buttons need more than the sheet: 2 pt apart
    };
    for (const Case& c : cases) {
        KxStepLayout::Input in;
        in.count = c.count;
        in.sheet = QSize(200, c.sheetHeight);
        in.buttonHeight = 20;
        in.charWidth = 6;
        in.longestTitle = 10;
        const KxStepLayout layout(in);
        EXPECT_EQ(layout.gap, c.expectedGap) << c.count;
        ASSERT_EQ(int(layout.buttons.size()), c.count);
        if (c.count > 1) {
            // From top to top it is one gap and one button height, so 62 + 20 = 82 pixels in the
            // first case.
            EXPECT_EQ(layout.buttons[1].top() - layout.buttons[0].top(), c.expectedGap + 20);
        }
        // Every button is as wide as the longest title: 10 characters of 6 pixels.
        EXPECT_EQ(layout.buttons[0].width(), 60);
        EXPECT_GE(layout.paneHeight, c.sheetHeight);
    }
}

TEST(KxStepLayout, FlatPaneHidesTheFramesAndPutsTheSheetBesideTheButtons)
{
    KxStepLayout::Input in;
    in.count = 2;
    in.sheet = QSize(200, 150);
    in.buttonHeight = 20;
    in.charWidth = 6;
    in.longestTitle = 10;
    in.leftPane = false;
    const KxStepLayout flat(in);
    EXPECT_TRUE(flat.leftFrame.isEmpty());
    EXPECT_TRUE(flat.rightFrame.isEmpty());
    EXPECT_EQ(flat.buttons[0].left(), 4);                       // 3 pt
    EXPECT_EQ(flat.sheetRect.left(), 2 * 4 + 60);              // beside the buttons
    // The width is made up of three margins, the buttons and the sheet: 60 + 12 + 200 = 272
    // pixels.
    EXPECT_EQ(flat.clientSize.width(), 60 + 3 * 4 + 200);

    // The same input is used again with only the pane, the marker styles and the status bar
    // changed, so that the differences come from these alone.
    in.leftPane = true;
    in.arrowStyle = 3;
    in.iconStyle = 1;
    in.statusBar = true;
    const KxStepLayout full(in);
    EXPECT_TRUE(full.leftFrame.isEmpty());                     // the marker area takes its place
    // The buttons keep their 60 pixels and the markers get the rest of the pane's width.
    EXPECT_EQ(full.markerArea.width(), full.paneWidth - 60);
    ASSERT_EQ(full.arrows.size(), 2u);
    // From left to right the order is arrow, icon, button, and none of them may overlap the next.
    EXPECT_LT(full.arrows[0].right(), full.icons[0].left());
    EXPECT_LT(full.icons[0].right(), full.buttons[0].left());
    EXPECT_FALSE(full.statusRect.isEmpty());
    EXPECT_EQ(full.clientSize.height(), full.paneHeight + 2 * 4 + full.statusHeight);
}

TEST_F(KxStepDialogTest, ReducedSheetIsNarrowerThanItsPages)
{
    auto natural = MakeWizard();
    // Measured on a wizard that is not reduced. Its pages are as wide as those made below, so the
    // two widths differ only by the reduction.
    const int naturalWidth = natural->GetSheet()->GetWindowRect().width();
    natural->DestroyWindow();
    natural.reset();

    KxStepDialog dlg(&mainWindow);
    // Has to come before the window is created; a negative number takes pixels off the width.
    dlg.ReduceSheet(-65, 0);
    TestPage a{4740, u"A"}, b{4750, u"B"};
    dlg.AddPage(&a);
    dlg.AddPage(&b);
    ASSERT_EQ(dlg.CreateStepDlg(&mainWindow), 1);
    EXPECT_EQ(dlg.GetSheet()->GetWindowRect().width(), naturalWidth - 65);
    dlg.DestroyWindow();
}

TEST_F(KxStepDialogTest, AReducedSheetCutsItsPagesAndTheirBandsFollowOnlyLaterChangesOfSize)
{
    QRect natural[2];
    // The first pass only measures where the controls lie without a reduction; the second compares
    // a reduced wizard with that.
    for (int reduced = 0; reduced < 2; ++reduced) {
        // Declared before the dialog, so that it is destroyed after it: the dialog holds only a
        // pointer to the page.
        BandPage page{4760, u"Bänder"};
        KxStepDialog dlg(&mainWindow);
        dlg.ReduceSheet(reduced ? -65 : 0, 0);
        dlg.AllowResize();
        dlg.AddPage(&page);
        ASSERT_EQ(dlg.CreateStepDlg(&mainWindow), 1);
        if (!reduced) {
            natural[0] = page.Rect(1);
            natural[1] = page.Rect(2);
            dlg.DestroyWindow();
            continue;
        }
        EXPECT_EQ(page.Rect(1), natural[0]);  // not squeezed by the 65 pixels taken off the page
        EXPECT_EQ(page.Rect(2), natural[1]);
        QWidget* widget = dlg.GetWidget();
        widget->resize(widget->width() + 40, widget->height());
        // Delivers the pending resize events, so that the rectangles read below are the new ones.
        QCoreApplication::processEvents();
        // The field has to grow, but its right edge may not move further than the window's 40
        // pixels. The button may be moved but must keep its size.
        EXPECT_GT(page.Rect(1).width(), natural[0].width());
        EXPECT_LE(page.Rect(1).right(), natural[0].right() + 40);
        EXPECT_EQ(page.Rect(2).size(), natural[1].size());
        dlg.DestroyWindow();
    }
}

// ---- process protocol ---------------------------------------------------------------------------------

TEST_F(KxStepDialogTest, AnEscapeFromBeforeTheProcessAsksNothingOneDuringItDoes)
{
    auto dlg = MakeWizard();
    KeyState::Instance().Press(kxm::VK_ESCAPE);  // closed a menu before "Start"
    KeyState::Instance().Press(kxm::VK_PAUSE);
    // Starting the process has to forget keys pressed earlier; otherwise the first report would
    // ask about an Escape that was meant for something else.
    page0.StartProcess(0u);
    EXPECT_EQ(page0.ShowProcess(10.0), 1);
    EXPECT_TRUE(modal.boxes().isEmpty());

    modal.onBoxMatching(IsWizardQuestion, 1);
    KeyState::Instance().Press(kxm::VK_ESCAPE);  // between two reports of the process
    // ShowProcess gives 1 to go on and 0 to stop. The key is no longer down when the report comes,
    // so the press itself must have been remembered.
    EXPECT_EQ(page0.ShowProcess(20.0), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    page0.EndProcess();
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, EscapeDuringAPageProcessAsksTheWizardQuestion)
{
    auto dlg = MakeWizard();
    // The result 1 means that nothing stands in the way, which holds without asking when no
    // process runs.
    EXPECT_EQ(page0.ConfirmAbort(0), 1);  // no process: nothing asked
    page0.StartProcess(0u);
    // The answers are used in the order given: first "&Nein" (-2), then "&Ja" (1).
    modal.onBoxMatching(IsWizardQuestion, -2).onBoxMatching(IsWizardQuestion, 1);
    // The key stays down, so both the next report and the ContinueProcess after it see it and ask.
    KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
    EXPECT_EQ(page0.ShowProcess(50.0), 1);   // "&Nein": the process goes on
    EXPECT_EQ(page0.ContinueProcess(), 0);   // "&Ja"
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[0].picture, 1075u);
    // The help id is the template id of the page that runs the process, not that of the wizard.
    EXPECT_EQ(modal.boxes()[0].helpId, 4710u);
    EXPECT_EQ(page0.ContinueProcess(), 0);   // stopping already: no further question
    EXPECT_EQ(modal.boxes().size(), 2);
    page0.EndProcess();
    // After the end the earlier "&Ja" no longer counts: the page may be left again, and the
    // argument 1 does not bring up a question either.
    EXPECT_EQ(page0.ConfirmAbort(1), 1);
    EXPECT_EQ(modal.boxes().size(), 2);
    dlg->DestroyWindow();
}

TEST_F(KxStepDialogTest, TheWizardsCancelDuringAPageProcessOnlyAsks)
{
    auto dlg = MakeWizard();
    // The text holds the question and its buttons, separated by '|'. The box shows only the part
    // in front of the first one, which is what the scripts below look for.
    page0.StartProcess(QStringLiteral("Ausgleichung abbrechen?|&Ja|&Nein"));
    modal.onBox(u"Ausgleichung abbrechen?", -2);
    modal.onBox(u"Ausgleichung abbrechen?", 1);
    dlg->OnCancel();
    EXPECT_TRUE(dlg->IsWindow());
    EXPECT_EQ(page0.IsProcessContinuing(), 1);
    dlg->OnCancel();
    EXPECT_TRUE(dlg->IsWindow());            // stopping, but the computation has not come back yet
    EXPECT_EQ(page0.IsProcessContinuing(), 0);
    // Continuing and running are two states. After "&Ja" the process is told to stop but counts as
    // running until EndProcess, and until then the window must stay, as the computation still uses
    // the page.
    EXPECT_EQ(dlg->HasRunningProcess(), 1);
    page0.EndProcess();
    EXPECT_EQ(dlg->HasRunningProcess(), 0);
    // Now nothing runs, so the same call closes the window without a further question.
    dlg->OnCancel();
    EXPECT_FALSE(dlg->IsWindow());
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxStepDialogTest, WizardClosedUnderARunningProcessWarnsOnceAndStopsIt)
{
    auto dlg = MakeWizard();
    // The process belongs to page 1 while page 0 is shown, so closing has to look beyond the
    // current page.
    page1.StartProcess(0u);
    modal.onBoxMatching(IsClosedWhileRunningStepDialog, 1);
    dlg->DestroyWindow();
    ASSERT_EQ(modal.boxes().size(), 1);
    // The page object outlives its window. The computation can still ask it, learns that it has to
    // stop and ends the process in the normal way, without a second warning.
    EXPECT_EQ(page1.ContinueProcess(), 0);
    page1.EndProcess();
    EXPECT_EQ(modal.boxes().size(), 1);
}

// ---- an inversion run from a page ---------------------------------------------------------------------

namespace
{
/// A rank-deficient normal-equation matrix (rank 2) in packed storage: rows (1 1 0), (1 1 0), (0 0 2).
std::vector<double> PackedRankTwo()
{
    // Only the upper triangle is stored, row by row: 1 1 0, then 1 0, then 2. A matrix of order 3
    // thus needs 3 * 4 / 2 = 6 values.
    return {1, 1, 0, 1, 0, 2};
}
} // namespace

TEST_F(KxStepDialogTest, PackedInversionShowsItsProgressOnThePageThatRunsIt)
{
    class ProgressPage : public TestPage
    {
    public:
        ProgressPage() : TestPage(4770, u"Ausgleichung") {}
        using KxStepPage::ShowProcess;
        // Notes the percentage and leaves the decision to go on to the base class. The using
        // declaration above keeps its other forms of ShowProcess visible, which this override
        // would otherwise hide.
        int ShowProcess(double percent) override
        {
            percents.push_back(percent);
            return KxStepPage::ShowProcess(percent);
        }
        std::vector<double> percents;
    } page;
    std::vector<double> byCallback = PackedRankTwo();
    // An empty callback gives the result to compare with. The returned 2 is the rank: the first
    // two rows are equal and count once.
    ASSERT_EQ(KxTransformation::InvertMatrix(byCallback.data(), 3, KxTransformation::Progress{}, 10.0, 50.0), 2);

    page.StartProcess(0u);
    std::vector<double> byPage = PackedRankTwo();
    ASSERT_EQ(KxTransformation::InvertMatrix(byPage.data(), 3, &page, 10.0, 50.0), 2);
    page.EndProcess();
    // Compared exactly, without a tolerance: reporting progress may not change a single step of
    // the calculation.
    EXPECT_EQ(byPage, byCallback);
    ASSERT_GE(page.percents.size(), 3u);
    EXPECT_TRUE(std::is_sorted(page.percents.begin(), page.percents.end()));
    EXPECT_GT(page.percents.front(), 10.0);
    // The inversion gets a share of the whole progress, a start of 10 and a span of 50, so it ends
    // at 10 + 50 = 60 and not at 100.
    EXPECT_DOUBLE_EQ(page.percents.back(), 60.0);

    std::vector<double> withoutPage = PackedRankTwo();
    // The cast picks the form that takes a page. A null page means that nobody is told and nobody
    // can stop the run.
    EXPECT_EQ(KxTransformation::InvertMatrix(withoutPage.data(), 3, static_cast<KxStepPage*>(nullptr), 0.0, 100.0), 2);
    EXPECT_EQ(withoutPage, byCallback);
}

TEST_F(KxStepDialogTest, EscapeAnsweredWithJaStopsAnInversionOnThePage)
{
    auto dlg = MakeWizard();
    page0.StartProcess(0u);
    modal.onBoxMatching(IsWizardQuestion, 1);
    KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
    std::vector<double> packed = PackedRankTwo();
    // A stopped inversion gives -1, which cannot be taken for a rank. Although Escape stays down,
    // the question comes only once.
    EXPECT_EQ(KxTransformation::InvertMatrix(packed.data(), 3, &page0, 0.0, 100.0), -1);
    EXPECT_EQ(modal.boxes().size(), 1);
    page0.EndProcess();
    dlg->DestroyWindow();
}

// ---- persistence --------------------------------------------------------------------------------------

TEST_F(KxStepDialogTest, ConfirmedPageWritesItsRegisteredValues)
{
    class ValuePage : public TestPage
    {
    public:
        ValuePage() : TestPage(4760, u"Werte")
        {
            // The first call ties a key to the variable, the second names the scope and section in
            // which the page's keys are kept.
            LoadINI(QStringLiteral("VALUE"), &value);
            LoadINI(1, QStringLiteral("StepTest"));
        }
        void DoDataExchange(DataExchange& dx) override { DDX_Text(dx, 4761, value); }
        // Differs from the typed 42, so the stored number cannot be the start value.
        int value = 3;
    };
    int stored = 0;
    {
        ValuePage values;
        KxStepDialog dlg(&mainWindow);
        dlg.AddPage(&values);
        dlg.AddPage(&page1);
        ASSERT_EQ(dlg.CreateStepDlg(&mainWindow), 1);
        test::UiProbe ui(&values);
        ui.type(4761, QStringLiteral("42"));
        // Confirming the page takes the text of the field into the variable, writes the registered
        // keys and moves the wizard on.
        values.OnOK();
        EXPECT_EQ(dlg.GetPageIndex(), 1);
        // Read while the window still exists, which shows that the value is written when the page
        // is confirmed and not when the wizard closes.
        app.GetPersist()->LoadKey(1, QStringLiteral("StepTest"), QStringLiteral("VALUE"), &stored);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(stored, 42);
}

// ---- The process protocol without an application: questions through the caller's feedback ----------------

TEST(KxProcessProtocolFeedback, TheAbortQuestionStopsOnlyWithItsFirstButton)
{
    // Only answer 1, the first button, stops the process; the second button and a closed box let
    // it go on. The stronger form differs in its picture, not in its meaning.
    const struct
    {
        int stronger;
        std::int64_t answer;
        unsigned picture;
        int continuing;
    } cases[] = {
        {0, 1, 1075u, 0},
        {1, 1, 1095u, 0},
        {0, -2, 1075u, 1},
        {1, 2, 1095u, 1},  // box closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        KxProcessProtocol process(QStringLiteral("StepDlg"), 5470, KxServices::Get().GetPersist());
        // As nothing is asked, the answer queued above is not used up and is still there for the
        // second call.
        EXPECT_EQ(process.Ask(77, c.stronger, feedback), 0) << "not started: nothing asked";
        // An empty text selects the standard question, which the last check of the loop expects.
        process.Start(QString());
        // The result says that a question was asked, not how it was answered; the answer is found
        // in IsContinuing.
        EXPECT_EQ(process.Ask(77, c.stronger, feedback), 1);
        EXPECT_EQ(process.IsContinuing(), c.continuing);
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& question = feedback.Questions()[0].question;
        EXPECT_EQ(question.module, QStringLiteral("StepDlg"));
        EXPECT_EQ(question.helpId, 77u);
        EXPECT_EQ(question.picture, c.picture);
        EXPECT_EQ(question.Formatted(), QStringLiteral("Soll der Prozess abgebrochen werden?|&Ja|&Nein"));
    }
}

TEST(KxProcessProtocolFeedback, ClosingWhileTheProcessContinuesWarnsOnceAndStopsIt)
{
    KxRecordingFeedback feedback;
    KxProcessProtocol process(QStringLiteral("FormView"), 5470, KxServices::Get().GetPersist());
    process.WarnClosed(12, feedback);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "nothing runs";

    process.Start(QStringLiteral("Abbrechen?|&Ja|&Nein"));
    // The first call warns and stops the process. The second finds nothing that continues and
    // stays silent, so closing in several steps does not repeat the warning.
    process.WarnClosed(12, feedback);
    process.WarnClosed(12, feedback);
    EXPECT_EQ(process.IsContinuing(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1075u);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Warnung: Ein Prozess läuft")));
}

TEST_F(KxStepDialogTest, APageLargerThanTheFramesTemplateWidensTheWindow)
{
    // 160 x 300 dialog units: higher than the frame's own template of 300 x 180.
    TestPage tall{4740, u"Hoch", 300};
    KxStepDialog dlg(&mainWindow);
    dlg.SetTitle(QStringLiteral("Berechnung"));
    // The low page comes first and is the one shown, so the window has to be sized for the largest
    // of its pages and not for the current one.
    dlg.AddPage(&page0);
    dlg.AddPage(&tall);
    ASSERT_EQ(dlg.CreateStepDlg(&mainWindow), 1);
    const QRect client = dlg.GetClientRect();
    const QRect sheet = dlg.ScreenToClient(dlg.GetSheet()->GetWindowRect());
    // Both rectangles are in client coordinates. The whole sheet has to lie inside, since a part
    // reaching beyond the edge would be cut off.
    EXPECT_TRUE(client.contains(sheet)) << "client " << client.width() << " x " << client.height()
                                        << ", the sheet reaches " << sheet.right() << ", " << sheet.bottom();
}
