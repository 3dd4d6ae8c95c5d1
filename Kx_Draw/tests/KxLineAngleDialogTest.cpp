// The polyline angle task on a plan view: a row per inner vertex with the point name found there, ticked unless an
// arc meets it; OK writes arc and text of every ticked vertex as one undo step ("Kleiner Winkel" of a right corner
// in gon: 100.0000); with nothing ticked OK leaves the dialog open and writes nothing.

#include "measure/ui/KxLineAngleDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "engine/ui/KxImportPropertiesDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>

namespace kxlineangledialogtest
{
using D = KxLineAngleDialog;

// Drives the angle dialog for a polyline against a real sheet and plan view, and judges it by what
// ends up in the sheet, the undo list and the stored settings. SetUp draws a four-vertex line and
// a named point symbol; Start then opens the dialog on that line and hands it to the fixture. The
// tests set controls through Choose or directly, end with OnOK or OnCancel, and read the result
// back with SheetTexts or StoredFlag. The stored settings are shared between dialog starts, so
// they are reset before a dialog opens and restored once it has closed.
class KxLineAngleDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the sheet and view helpers used below belong to
        // it; the settings are reset before a test can call Start, since the dialog takes its
        // initial values from them.
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        // Four vertices give two inner ones, (20, 10) and (20, 20), which become rows 0 and 1 of
        // the dialog's list; the end vertices have no angle.
        line = kxviewtest::RedLine(sheet, {{10, 10}, {20, 10}, {20, 20}, {30, 20}});
        // A point symbol named "P7" at the corner (20, 10).
        const std::u16string name = u"P7";
        // "P7" has two UTF-16 units: room for three is requested, one more for a terminator, while
        // the copy below moves only the four bytes of the name itself.
        tagDRAWDESC* point = KxDrawBase::AllocElement(kDrawSymbol, std::int64_t(name.size()) + 1);
        double* d = KxDrawDesc::Slots(point);
        d[0] = 20.0;
        d[1] = 10.0;
        d[3] = 1.0;
        std::memcpy(KxDrawBase::GetPointersOfElement(point, nullptr), name.c_str(), 2 * name.size());
        point->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(point, 0);
    }
    void TearDown() override
    {
        // Cancelling comes before restoring the settings because closing the dialog stores its
        // window size, which would otherwise overwrite the restored values. A test that has
        // already released its dialog leaves the pointer null, so nothing is cancelled twice.
        if (task) task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        settings.Restore();
        // Members are destroyed in reverse order, the main window before the application object,
        // so the pointer to it is withdrawn here while both still exist.
        app.SetMainWnd(nullptr);
        KxPlanViewTest::TearDown();
    }
    D* Start()
    {
        // The factory returns the base type, so ownership moves through the downcast into the
        // fixture; a null result stays null and is caught by the caller's assertion. The new
        // dialog is created before the old one is released, which is why tests that start twice
        // reset the task first.
        std::unique_ptr<KxDrawDialog> started = D::Start(&view, sheet, line);
        task.reset(dynamic_cast<D*>(started.release()));
        return task.get();
    }
    void Choose(unsigned box, int index)
    {
        // Selecting an entry changes only the control; ReadOptions then takes the state of the
        // controls over into the options that GetOptions reports.
        task->GetDlgItemAs<kxw::ComboBox>(int(box))->SetCurSel(index);
        task->ReadOptions();
    }
    QStringList SheetTexts() const
    {
        // Follows the sheet's element chain and collects every text element in it, including those
        // a test placed itself, not just the ones written by the dialog.
        QStringList texts;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts << KxTextElement::ValuesOf(e).text;
        return texts;
    }

    // The first group holds text values, the second integers. Tests rely on several of them:
    // DECIMAL 4 gives "100.0000" and the spin position 4, and WIDTH and HEIGHT 0 let the window
    // open at its template size.
    KxStoredSettings settings{
        QStringLiteral("LineAngleDialog"),
        {{QStringLiteral("RADIUS"), QStringLiteral("10")},
         {QStringLiteral("TEXTSIZE"), QStringLiteral("2.0")},
         {QStringLiteral("FACTOR"), QStringLiteral("1.2")},
         {QStringLiteral("STYLE"), QString()}},
        {{QStringLiteral("TYPE"), 0},
         {QStringLiteral("UNIT"), 0},
         {QStringLiteral("DECIMAL"), 4},
         {QStringLiteral("TRANSPAR"), 0},
         {QStringLiteral("WIDTH"), 0},
         {QStringLiteral("HEIGHT"), 0},
         {QStringLiteral("PEN"), 0x20000000},
         {QStringLiteral("PLANCOR"), 0}}};
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* line = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxLineAngleDialogTest, TickedCornersGetArcAndTextInOneUndoStep)
{
    ASSERT_NE(Start(), nullptr);
    // Without a line no dialog is created, and this call bypasses the fixture's Start, so the
    // dialog opened just before stays in place.
    EXPECT_EQ(D::Start(&view, sheet, nullptr), nullptr);
    KxListCtrl* list = task->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("P7"));
    EXPECT_EQ(list->GetCheck(0), 1);
    EXPECT_EQ(list->GetCheck(1), 1);
    Choose(D::kKindBox, 1);
    Choose(D::kUnitBox, 0);
    EXPECT_EQ(task->GetOptions().kind, 1);
    // Both counts are taken before OK, so the line and the point symbol of SetUp drop out of the
    // comparison: two corners with two elements each add 4, yet the undo list grows by just 1.
    const std::int64_t elements = sheet->GetElementCount(nullptr, 1);
    const std::int64_t events = sheet->GetUndoEventCount();
    task->OnOK();
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), elements + 4) << "an arc and a text per corner";
    EXPECT_EQ(sheet->GetUndoEventCount(), events + 1);
    // Both corners turn by a right angle (one to the left, one to the right): the small angle is 100 gon each.
    EXPECT_EQ(SheetTexts(), QStringList({"100.0000", "100.0000"}));
}

TEST_F(KxLineAngleDialogTest, NothingTickedKeepsTheDialogOpenAndWritesNothing)
{
    ASSERT_NE(Start(), nullptr);
    // The host counts how often the task reports its end, which tells a refused OK (still 0) from
    // the later cancel (1).
    KxTaskEndHost owner;
    owner.Create(new QWidget);
    task->SetOwnerWnd(&owner);
    task->GetList()->SetCheck(0, 0);
    task->GetList()->SetCheck(1, 0);
    const std::int64_t elements = sheet->GetElementCount(nullptr, 1);
    task->OnOK();
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), elements);
    EXPECT_EQ(owner.ended, 0) << "the task goes on";
    task->OnCancel();
    EXPECT_EQ(owner.ended, 1);
    // The host is local to this test and is gone before TearDown runs, so the dialog that points
    // to it must be released here.
    task.reset();
}

TEST_F(KxLineAngleDialogTest, TheUpDownControlStepsTheDecimalsWithinZeroToSix)
{
    ASSERT_NE(Start(), nullptr);
    auto* spin = task->GetDlgItemAs<kxw::SpinCtrl>(int(D::kDecimalsSpin));
    ASSERT_NE(spin, nullptr);
    int lower = 0, upper = 0;
    spin->GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 6);
    // The position comes from the stored DECIMAL value, so this also shows that the settings reach
    // the control.
    EXPECT_EQ(spin->GetPos(), 4);
    spin->UserStep(1);
    EXPECT_EQ(task->GetDlgItemText(int(D::kDecimalsField)), QStringLiteral("5"));
    // Starting at 5, three steps would lead to 8; the range stops them at 6.
    for (int i = 0; i < 3; ++i)
        spin->UserStep(1);
    EXPECT_EQ(task->GetDlgItemText(int(D::kDecimalsField)), QStringLiteral("6")) << "no more than 6";
    Choose(D::kKindBox, 1);
    Choose(D::kUnitBox, 0);
    // OK both writes the texts with the six decimals reached by stepping and stores that number
    // for the next start.
    task->OnOK();
    EXPECT_EQ(SheetTexts(), QStringList({"100.000000", "100.000000"}));
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("DECIMAL")), 6);
}

TEST_F(KxLineAngleDialogTest, TheListStretchesWithTheWindowWhoseSizeIsKeptForTheNextStart)
{
    ASSERT_NE(Start(), nullptr);
    QWidget* window = task->GetWidget();
    ASSERT_NE(window, nullptr);
    // Geometry is relative to the parent widget, so the values before and after the resize can be
    // compared directly wherever the window lies on the screen.
    const auto rect = [this](int id) { return task->GetDlgItem(id)->GetWidget()->geometry(); };
    const QSize before = window->size();
    const QRect list = rect(D::kList), radius = rect(D::kRadiusField), decimals = rect(D::kDecimalsField),
                ok = rect(IDOK);
    // MapDialogRect turns the template's dialog units into pixels, so the expected size follows
    // the font in use instead of being a fixed pixel count.
    EXPECT_EQ(list.size(), task->MapDialogRect(QRect(7, 7, 186, 86)).size()) << "the template's list at the start";
    EXPECT_EQ(ok.size(), task->MapDialogRect(QRect(149, 212, 44, 14)).size());
    window->resize(before + QSize(70, 50));
    // The new layout arrives through the event queue; the assertion that follows makes sure the
    // window really took the size before single controls are measured.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(window->size(), before + QSize(70, 50));
    EXPECT_EQ(rect(D::kList).top(), list.top());
    // The list takes up the whole 50 pixels of extra height, so the controls below it keep their
    // height and move down by the same 50.
    EXPECT_EQ(rect(D::kList).height(), list.height() + 50);
    EXPECT_NEAR(rect(D::kList).width(), list.width() + 70, 2);
    EXPECT_EQ(rect(D::kRadiusField).top(), radius.top() + 50);
    EXPECT_NEAR(rect(D::kRadiusField).width(), radius.width() + 70, 2) << "the inputs stretch in width";
    EXPECT_EQ(rect(D::kDecimalsField).size(), decimals.size()) << "the decimals keep their size";
    EXPECT_EQ(rect(IDOK).top(), ok.top() + 50);
    EXPECT_EQ(rect(IDOK).size(), ok.size());
    // The client size has to be read while the window exists; the stored values are checked only
    // after the dialog has been closed and released.
    const QSize client = task->GetClientRect().size();
    task->OnCancel();
    task.reset();
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("WIDTH")), client.width());
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("HEIGHT")), client.height());

    ASSERT_NE(Start(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(task->GetClientRect().size(), client);
}

TEST_F(KxLineAngleDialogTest, TheStoredUnitFollowsTheProgramsAngleSystem)
{
    KxCoreServices& core = KxCoreServices::Get();
    // Restores both program settings in its destructor, so they come back even when an assertion
    // leaves the test early. SetSetting takes the value first and the index second.
    struct Kept
    {
        int system, degrees;
        ~Kept()
        {
            KxCoreServices::Get().SetSetting(system, 45);
            KxCoreServices::Get().SetSetting(degrees, 46);
        }
    } kept{core.GetSetting(45), core.GetSetting(46)};
    struct Case
    {
        int system, degrees, stored, shown;
    };
    // 45: 2 gon, else degrees in the format 46; units "(gon)|gon|Altgrad, dezimal|Altgrad, Min|Altgrad, Min, Sek".
    for (const Case& c : {Case{2, 0, 3, 0}, Case{2, 0, 1, 1}, Case{0, 1, 0, 2}, Case{0, 2, 1, 3}, Case{0, 0, 4, 4}}) {
        core.SetSetting(c.system, 45);
        core.SetSetting(c.degrees, 46);
        // The unit must be in the stored settings before Start, because the dialog reads it while
        // opening; each case therefore needs a dialog of its own.
        KxStoredSettings unit(QStringLiteral("LineAngleDialog"), {}, {{QStringLiteral("UNIT"), c.stored}});
        unit.Reset();
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(task->GetDlgItemAs<kxw::ComboBox>(int(D::kUnitBox))->GetCurSel(), c.shown)
            << c.system << " " << c.degrees << " " << c.stored;
        task->OnCancel();
        task.reset();
    }
}

TEST_F(KxLineAngleDialogTest, TheLayerBarTakesTextHeightAndRoundingOverFromAPickedText)
{
    tagDRAWDESC* text = kxviewtest::ViewText(sheet, 40.0, 30.0, 5.0, QStringLiteral("12.34"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(Start(), nullptr);
    Choose(D::kKindBox, 1);
    Choose(D::kUnitBox, 0);

    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    KxImportPropertiesDialog* child = task->GetImportDialog();
    ASSERT_NE(child, nullptr) << "the layer bar's take-over";
    // The click goes to the angle dialog, not to its child; that the child then holds the picked
    // text shows that the parent passes picks on while the child is open.
    task->CatchCoords(40.0, 30.0, 0.05, 1, nullptr, 0.0, text);
    ASSERT_EQ(child->GetPicked(), text);
    // Rows are looked up by key because their position in the list is not fixed; a key without a
    // row gives a negative index, which must not reach SetCheck.
    for (std::uint64_t key : {100u, 105u}) {
        const int row = child->GetList()->SeekIndexOfKey(key);
        ASSERT_GE(row, 0) << key;
        child->GetList()->SetCheck(row, 1);
    }
    child->OnOK();
    // The queue runs before the parent is asked for its child, so that the closing of the child is
    // complete by then.
    QCoreApplication::processEvents();
    EXPECT_EQ(task->GetImportDialog(), nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kTextField), QStringLiteral("5.000"));
    EXPECT_EQ(task->GetDlgItemText(D::kDecimalsField), QStringLiteral("2")) << "the picked text's two decimals";
    EXPECT_EQ(task->GetOptions().decimals, 2);
    EXPECT_DOUBLE_EQ(task->GetOptions().textMm, 5.0);
    task->OnOK();
    // The picked "12.34" is a text of the sheet as well, so the test looks for the new entry
    // instead of comparing the whole list; "100.00" carries the two decimals taken over.
    EXPECT_TRUE(SheetTexts().contains(QStringLiteral("100.00"))) << SheetTexts().join(u' ').toStdString();
}
} // namespace kxlineangledialogtest
