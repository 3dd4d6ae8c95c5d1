// The point options offscreen on the site-plan fixture project (types A and C visible, B hidden): the four list
// layouts with their rows and keys, the selection fall-back, a size switched off kept negated and restored, the
// list file of a layout written on OK and read back at the next opening, the reset question, the layer preview
// with its press, and the layout of a resized dialog with its stored size.

#include "KxPlanDialogProbes.h"
#include "KxPlanTestSupport.h"

#include "app/ui/KxCoreApp.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxPlanPointsDlg.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxNumbers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <iterator>

namespace kxplanpointsdlgtest
{
using namespace kxplantest;

// Runs the point options dialog on a temporary installation and checks its lists, its stored
// values and its layout. SetFlags picks one of four list layouts, and Run then builds a fresh
// dialog on the fixture's rows and settings and plays a script on it. Nothing of one dialog object
// reaches the next, so what a second Run shows has come through the point rows, the settings, the
// stored keys or a layout's list file. A script has to end the dialog: OK writes back, while
// Cancel leaves the stored state alone.
class KxPlanPointsDlgTest : public KxPlanFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test works without its
        // folder.
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The path of a QTemporaryDir has no slash at its end, so one is added. The list files of
        // the layouts are later expected under the work folder returned here.
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        KxPlanFixture::SetUp();
        // Fills the rows with the sizes the project gives. Tests repeat this same call to throw
        // away sizes that an OK has written into the rows.
        KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
    }
    /// Runs the dialog with the script; its result.
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanPointsDlg&)>& script)
    {
        // The dialog works on the fixture's own point rows, so sizes confirmed with OK can be read
        // from them after Run. The flags in the settings have to be set before this point.
        KxPlanPointsDlg dialog(geometry.scale, &project, pointRows, attributeNames, settings, nullptr, nullptr,
                               feedback);
        kxw::test::ModalDriver modal;
        // The script also gets the dialog object, since the lists, the layout number and the
        // parameters are asked from it and not from the probe.
        modal.onModal(KxPlanPointsDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        return dialog.DoModal();
    }
    static QStringList Keys(KxListCtrl& list)
    {
        QStringList keys;
        for (int row = 0; row < list.GetItemCount(); ++row)
            keys << QString::number(list.GetKey(row));
        return keys;
    }
    /// Stores the layer of all points and makes `chosen` the answer to each layer choice, counted in `choices`.
    void ChooseLayers(KxLayer* stored, KxLayer* chosen)
    {
        // SaveKey takes the value by address, so the name needs a variable of its own.
        QString name = stored->GetName();
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanPointsDialog"), QStringLiteral("LAYER"), &name);
        kxplantest::AnswerLayerChoices(feedback, chosen, choices);
    }
    // Sets the flags of the points theme alone. The pair selects the layout: (1, 1) gives 1, (1,
    // 0) gives 2, (0, 0) gives 3 and (0, 1) gives 4.
    void SetFlags(int distinguish, int useMask)
    {
        settings.distinguish[KxPlanSettings::Points] = distinguish;
        settings.useMask[KxPlanSettings::Points] = useMask;
    }

    // Declared first and so destroyed last: the folder is removed after the application object
    // that was installed on it is gone.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    KxPlanSettings settings;
    // Counts the layer choices answered since it was last set to 0; a test with several runs has
    // to reset it itself.
    int choices = 0;
};
} // namespace kxplanpointsdlgtest

using kxplanpointsdlgtest::KxPlanPointsDlgTest;

TEST_F(KxPlanPointsDlgTest, DistinguishAndMaskListFourRowsPerShownType)
{
    SetFlags(1, 1);
    const std::uint64_t a = std::uint64_t(Row(kxplantest::kTypeA));
    const std::uint64_t b = std::uint64_t(Row(kxplantest::kTypeB));
    const std::uint64_t c = std::uint64_t(Row(kxplantest::kTypeC));
    // The rows are expected in the order of the type table, so the test first makes sure that A, B
    // and C stand in it in that order.
    ASSERT_LT(a, b);
    ASSERT_LT(b, c);
    // All points: three types, S P H C each, keys 4 x type + element.
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
        KxListCtrl& list = *dialog.GetPointList();
        ASSERT_EQ(list.GetItemCount(), 12);
        EXPECT_EQ(dialog.Layout(), 1);
        for (int row = 0; row < 12; ++row) {
            EXPECT_EQ(list.GetItemText(row, 0), QString(QChar(u"SPHC"[row % 4])));
            // Four rows in a row belong to one type. Row 6, for example, gives 6 / 4 = 1, type B,
            // and 6 % 4 = 2, the H row, so its key is b * 4 + 2.
            const std::uint64_t type = std::vector<std::uint64_t>{a, b, c}[size_t(row / 4)];
            EXPECT_EQ(list.GetKey(row), type * 4 + std::uint64_t(row % 4));
        }
        // The layers come through the point masks.
        EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("P_PLG_") + kxplantest::kTypeA);
        EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("S_PLG_") + kxplantest::kTypeA);
        // Visible points: the hidden type B drops out, C keeps its keys.
        ui.click(KxPlanPointsDlg::kVisibleRadio);
        ASSERT_EQ(list.GetItemCount(), 8);
        // Row 4 now belongs to type C. The key depends on the type's place in the table and not on
        // the row, so it stays valid when other types drop out of the list.
        EXPECT_EQ(list.GetKey(4), c * 4);
        EXPECT_EQ(list.GetKey(7), c * 4 + 3);
        ui.click(IDCANCEL);
    });
}

TEST_F(KxPlanPointsDlgTest, TheLayoutsFollowTheFlags)
{
    // The rows follow from the flags: three types with four elements make 12, three types without
    // masks 3, all points together 1, and all points with masks 4. With masks an element has a row
    // of its own and four columns are enough; without them one row covers all elements and needs
    // six.
    const struct
    {
        int distinguish;
        int useMask;
        int layout;
        int rows;
        int columns;
    } cases[] = {{1, 1, 1, 12, 4}, {1, 0, 2, 3, 6}, {0, 0, 3, 1, 6}, {0, 1, 4, 4, 4}};
    for (const auto& c : cases) {
        SetFlags(c.distinguish, c.useMask);
        Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
            EXPECT_EQ(dialog.Layout(), c.layout);
            EXPECT_EQ(dialog.GetPointList()->GetItemCount(), c.rows) << c.layout;
            EXPECT_EQ(dialog.GetPointList()->GetColumnCount(), c.columns) << c.layout;
            // A single layer can be chosen only while the types are not distinguished; the use of
            // masks makes no difference to the button.
            EXPECT_EQ(ui.enabled(KxPlanPointsDlg::kLayerButton), c.distinguish == 0) << c.layout;
            // The mask list keeps its four rows in all layouts and is merely disabled when masks
            // are not used.
            EXPECT_EQ(dialog.GetMaskList()->GetItemCount(), 4);
            EXPECT_EQ(dialog.GetMaskList()->IsWindowEnabled(), c.useMask != 0) << c.layout;
            ui.click(IDCANCEL);
        });
    }
    // Without distinction the one row names the layer of all points and the default label sizes.
    SetFlags(0, 0);
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
        EXPECT_EQ(dialog.GetPointList()->GetItemText(0, 1), dialog.Params().layer);
        EXPECT_FALSE(dialog.Params().layer.isEmpty());
        EXPECT_EQ(dialog.GetPointList()->GetItemText(0, 3), QStringLiteral("1.8"));
        ui.click(IDCANCEL);
    });
}

TEST_F(KxPlanPointsDlgTest, ASelectionWithoutItsPointsFallsBackToAll)
{
    // The fixture hides type B alone. Once it is visible too, no hidden type is left, and the
    // dialog no longer offers the visible points as a choice of their own.
    project.SetObjTypeVisibility(Row(kxplantest::kTypeB), 1);
    // A stored selection of 1 means the visible points. It is saved before the dialog opens, so
    // the dialog meets a choice it cannot offer.
    int visible = 1;
    app.GetPersist()->SaveKey(1, QStringLiteral("PlanPointsDialog"), QStringLiteral("SELECTION"), &visible);
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg&) {
        // The disabled choice must not stay selected, so the dialog falls back to all points
        // although 1 is stored.
        EXPECT_EQ(ui.check(KxPlanPointsDlg::kAllRadio), 1);
        EXPECT_FALSE(ui.enabled(KxPlanPointsDlg::kVisibleRadio));
        EXPECT_EQ(ui.text(KxPlanPointsDlg::kAllRadio), QStringLiteral("Alle Punkte (5)"));
        EXPECT_EQ(ui.text(KxPlanPointsDlg::kSelectedRadio), QStringLiteral("Selektierte Punkte (2)"));
        ui.click(IDCANCEL);
    });
}

TEST_F(KxPlanPointsDlgTest, AnUncheckedHeightRowIsStoredNegatedAndRestored)
{
    SetFlags(1, 1);
    const std::size_t a = std::size_t(Row(kxplantest::kTypeA));
    const double height = pointRows[a].heightSize;
    // A size of zero would look the same with either sign, so the test needs a real height.
    ASSERT_GT(height, 0.01);
    // In this layout the key is four times the type plus the element, and 2 is the height.
    // Searching by key keeps the test independent of the row's position.
    auto heightRow = [&](KxListCtrl& list) { return list.SeekIndexOfKey(std::uint64_t(a) * 4 + 2); };
    EXPECT_EQ(Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
                  KxListCtrl& list = *dialog.GetPointList();
                  EXPECT_EQ(list.GetCheck(heightRow(list)), 0); // heights are not written by default
                  ui.click(KxPlanPointsDlg::kHeightsCheck);     // every H row follows the switch
                  EXPECT_EQ(list.GetCheck(heightRow(list)), 1);
                  EXPECT_TRUE(ui.enabled(KxPlanPointsDlg::kDecimalsEdit));
                  // Switches off the height of type A alone while the switch for all heights stays
                  // on.
                  list.SetCheck(heightRow(list), 0);
                  ui.click(IDOK);
              }),
              IDOK);
    // The sign carries the check mark and the amount keeps the size, so a later opening can
    // restore it. Type C was left checked and stays positive.
    EXPECT_DOUBLE_EQ(pointRows[a].heightSize, -height);
    const std::size_t c = std::size_t(Row(kxplantest::kTypeC));
    EXPECT_GT(pointRows[c].heightSize, 0.0);
    QString stored;
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanPointsDialog"), QStringLiteral("DRAWELEV"), &stored);
    EXPECT_EQ(stored.trimmed(), QStringLiteral("1"));

    // The switch for heights is on from the stored key this time, so it is the negative size that
    // leaves this row unchecked. The list shows the size without its sign.
    EXPECT_EQ(Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
                  KxListCtrl& list = *dialog.GetPointList();
                  const int row = heightRow(list);
                  EXPECT_EQ(list.GetCheck(row), 0);
                  EXPECT_EQ(GetDouble(list.GetItemText(row, 3)), std::round(height * 10.0) / 10.0);
                  list.SetCheck(row, 1);
                  ui.click(IDOK);
              }),
              IDOK);
    // Checking the row again takes the size from the list text, which has one decimal. A height of
    // 2.54, for instance, would be kept as -2.54 by the first OK and come back as 2.5 from the
    // second.
    EXPECT_NEAR(pointRows[a].heightSize, std::round(height * 10.0) / 10.0, 1e-12);
}

TEST_F(KxPlanPointsDlgTest, TheListFileOfTheLayoutIsWrittenAndReadBack)
{
    SetFlags(1, 0);
    const std::size_t a = std::size_t(Row(kxplantest::kTypeA));
    // The number in the file name is the layout, and the flags (1, 0) set above give layout 2.
    const QString file = KxPlanPointsDlg::ListFileName(2);
    EXPECT_TRUE(file.endsWith(QStringLiteral("/PlanPointsDialog-2.LDX")));
    EXPECT_TRUE(file.startsWith(folders.work)) << file.toStdString();
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
        KxListCtrl& list = *dialog.GetPointList();
        // Without masks a type has one row and its key is the plain type index, not four times it.
        // Column 3 holds the size of the name.
        list.SetItemText(list.SeekIndexOfKey(a), 3, QStringLiteral("4.5"));
        ui.click(IDOK);
    });
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_DOUBLE_EQ(pointRows[a].nameSize, 4.5);
    // The project's sizes come back, but the next opening in this layout shows the file's values.
    KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
    // Confirms that the project's own size differs from 4.5, otherwise the next opening would
    // prove nothing about the file.
    ASSERT_NE(pointRows[a].nameSize, 4.5);
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
        KxListCtrl& list = *dialog.GetPointList();
        EXPECT_EQ(list.GetItemText(list.SeekIndexOfKey(a), 3), QStringLiteral("4.5"));
        ui.click(IDCANCEL);
    });
    // Another layout has a list file of its own.
    EXPECT_FALSE(QFile::exists(KxPlanPointsDlg::ListFileName(1)));
}

TEST_F(KxPlanPointsDlgTest, NoSwitchOnDisablesOkAndCancelStoresNothing)
{
    SetFlags(1, 1);
    EXPECT_EQ(Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg&) {
                  // Symbols and names are the two switches that are on at first. With both clicked
                  // off nothing would be drawn, so OK is disabled until the codes are switched on.
                  ui.click(KxPlanPointsDlg::kSymbolsCheck);
                  ui.click(KxPlanPointsDlg::kNamesCheck);
                  EXPECT_FALSE(ui.enabled(IDOK));
                  // The length limit applies to names and goes off together with their switch.
                  EXPECT_FALSE(ui.enabled(KxPlanPointsDlg::kMaxLenEdit));
                  ui.click(KxPlanPointsDlg::kCodesCheck);
                  EXPECT_TRUE(ui.enabled(IDOK));
                  // A change made just before Cancel, so that the settings checked below have
                  // something they could wrongly have taken over.
                  ui.click(KxPlanPointsDlg::kDistinguishCheck);
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(settings.distinguish[KxPlanSettings::Points], 1);
    EXPECT_FALSE(QFile::exists(KxPlanPointsDlg::ListFileName(1)));
    // The start value is neither switch state. After Cancel the key may be missing or hold an
    // earlier value; only a "0" would show that the switch turned off here had been stored.
    QString stored = QStringLiteral("unset");
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanPointsDialog"), QStringLiteral("DRAWSYMB"), &stored);
    EXPECT_NE(stored.trimmed(), QStringLiteral("0"));
}

TEST_F(KxPlanPointsDlgTest, ResetAsksAndTakesTheProjectSizesBack)
{
    SetFlags(1, 0);
    const std::size_t a = std::size_t(Row(kxplantest::kTypeA));
    // Remembers the project's size before the list is edited, as the value the reset has to bring
    // back.
    const double name = pointRows[a].nameSize;
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
        KxListCtrl& list = *dialog.GetPointList();
        list.SetItemText(list.SeekIndexOfKey(a), 3, QStringLiteral("7.0"));
        ui.click(KxPlanPointsDlg::kResetButton); // the box closed: nothing happens
        EXPECT_EQ(list.GetItemText(list.SeekIndexOfKey(a), 3), QStringLiteral("7.0"));
        // Prepares the answer that confirms the next question. The click before it had none, which
        // counts as closing the box.
        feedback.AnswerNext(1);
        ui.click(KxPlanPointsDlg::kResetButton);
        // The list shows sizes with one decimal, so the project's size is rounded the same way
        // before comparing.
        EXPECT_EQ(GetDouble(list.GetItemText(list.SeekIndexOfKey(a), 3)), std::round(name * 10.0) / 10.0);
        ui.click(IDCANCEL);
    });
    // Both clicks must have asked, the refused one included. The number is asserted because the
    // first entry is read next.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("PlanDlg"));
    EXPECT_TRUE(feedback.Questions()[0].question.text.startsWith(
        QString::fromUtf8("Möchten Sie die Größen für Symbole, Punktnamen, Höhen und Codes wirklich")));
}

TEST_F(KxPlanPointsDlgTest, ARunTakesTheStoredListWithoutAWindow)
{
    SetFlags(1, 0);
    const std::size_t a = std::size_t(Row(kxplantest::kTypeA));
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
        KxListCtrl& list = *dialog.GetPointList();
        list.SetItemText(list.SeekIndexOfKey(a), 3, QStringLiteral("4.5"));
        // Switches the codes on, which are off by default, so that the value found in the
        // parameters below must come from the stored keys.
        ui.click(KxPlanPointsDlg::kCodesCheck);
        ui.click(IDOK);
    });
    // Puts the project's sizes back into the rows, so the 4.5 expected after ApplyStored can only
    // have been read from the list file.
    KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
    ASSERT_NE(pointRows[a].nameSize, 4.5);
    const QString file = KxPlanPointsDlg::ListFileName(2);
    const QDateTime written = QFileInfo(file).lastModified();
    // ApplyStored needs no dialog object. It writes the sizes of the file into the rows passed to
    // it and returns the stored switches as parameters.
    const KxPlanPointsParams params =
        KxPlanPointsDlg::ApplyStored(geometry.scale, &project, pointRows, attributeNames, settings, nullptr);
    EXPECT_DOUBLE_EQ(pointRows[a].nameSize, 4.5);
    EXPECT_EQ(params.drawCode, 1);
    // Applying the stored list only reads it. A new QFileInfo is made here because an existing one
    // may answer from its cache and miss a rewrite.
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
}

TEST_F(KxPlanPointsDlgTest, FitsASmallScreenWithEveryControlInsideAndApart)
{
    // A large dialog font (8 x 16 base units): the whole dialog still fits a 1000-pixel screen, and no control,
    // the button row included, is cut by the dialog's edge or covers another one.
    kxw::DialogUnits::Scoped units{8, 16};
    // The labels are listed along with the controls they belong to, since a text cut off or
    // covered would be just as unreadable.
    const int ids[] = {KxPlanPointsDlg::kPointList,
                       KxPlanPointsDlg::kAllRadio,
                       KxPlanPointsDlg::kVisibleRadio,
                       KxPlanPointsDlg::kSelectedRadio,
                       KxPlanPointsDlg::kSymbolsCheck,
                       KxPlanPointsDlg::kSymbolSizeButton,
                       KxPlanPointsDlg::kNamesCheck,
                       KxPlanPointsDlg::kMaxLenLabel,
                       KxPlanPointsDlg::kMaxLenEdit,
                       KxPlanPointsDlg::kMaxLenSpin,
                       KxPlanPointsDlg::kHeightsCheck,
                       KxPlanPointsDlg::kSignCheck,
                       KxPlanPointsDlg::kDecimalsLabel,
                       KxPlanPointsDlg::kDecimalsEdit,
                       KxPlanPointsDlg::kDecimalsSpin,
                       KxPlanPointsDlg::kCodesCheck,
                       KxPlanPointsDlg::kDistinguishCheck,
                       KxPlanPointsDlg::kUseMaskCheck,
                       KxPlanPointsDlg::kMaskList,
                       KxPlanPointsDlg::kLayerButton,
                       KxPlanPointsDlg::kPreview,
                       KxPlanPointsDlg::kResetButton,
                       KxPlanPointsDlg::kOptionsButton,
                       IDOK,
                       IDCANCEL};
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg&) {
        const QRect client = ui.window()->GetClientRect();
        EXPECT_LT(ui.window()->GetWindowRect().height(), 1000);
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            const QRect place = ui.rect(ids[i]);
            // A null rectangle intersects nothing, so a control without a place would otherwise
            // pass the overlap check below.
            ASSERT_FALSE(place.isEmpty()) << ids[i];
            EXPECT_TRUE(client.contains(place)) << ids[i];
            // Comparing with the earlier controls alone meets each pair once: 25 controls make 300
            // pairs.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(place.intersects(ui.rect(ids[j]))) << ids[i] << " covers " << ids[j];
        }
        ui.click(IDCANCEL);
    });
}

TEST_F(KxPlanPointsDlgTest, ThePreviewShowsTheLayerOfAllPointsAndAPressIntoItChoosesAnother)
{
    KxLayer* stored = kxplantest::DrawingLayer(QStringLiteral("PUNKTE"));
    KxLayer* chosen = kxplantest::DrawingLayer(QStringLiteral("GEWAEHLT"));
    ASSERT_NE(stored, chosen);
    // Stored once for both cases. The runs end with Cancel, so a layer chosen in the first case is
    // not stored and the second one starts from "PUNKTE" again.
    ChooseLayers(stored, chosen);
    const struct
    {
        int distinguish;
        bool shown;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SetFlags(c.distinguish, 0);
        // The press of the case before has been counted, so the counter starts again for each
        // dialog.
        choices = 0;
        Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg& dialog) {
            EXPECT_EQ(kxplantest::ShowsMoreThanTheButtonFace(ui, KxPlanPointsDlg::kPreview), c.shown) << c.distinguish;
            // The same press is made in both cases: it opens a choice while the preview shows a
            // layer and does nothing while it is blank.
            kxplantest::PressInto(ui, KxPlanPointsDlg::kPreview);
            EXPECT_EQ(choices, c.shown ? 1 : 0) << c.distinguish;
            // With the preview shown the press has replaced the stored layer by the chosen one;
            // with it blank the stored one must still be there.
            const QString layer = c.shown ? chosen->GetName() : stored->GetName();
            EXPECT_EQ(dialog.Params().layer, layer) << c.distinguish;
            if (c.shown) EXPECT_EQ(dialog.GetPointList()->GetItemText(0, 1), layer) << "the list names it at once";
            // Distinguishing object types blanks the preview; its button no longer chooses.
            ui.click(KxPlanPointsDlg::kDistinguishCheck);
            // The click above reversed the flag, so the preview has to change in either direction:
            // it goes blank in the first case and appears in the second.
            EXPECT_EQ(kxplantest::ShowsMoreThanTheButtonFace(ui, KxPlanPointsDlg::kPreview), !c.shown);
            ui.click(IDCANCEL);
        });
    }
}

TEST_F(KxPlanPointsDlgTest, AWiderAndTallerDialogGrowsTheListsKeepsTheButtonsApartAndIsStoredOnOk)
{
    // Layout 4, in which both the layer button and the mask list are enabled.
    SetFlags(0, 1);
    const int dx = 240;
    const int dy = 120;
    QSize size;
    EXPECT_EQ(Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg&) {
                  // All places are taken before the dialog grows, as the later checks are
                  // differences against them.
                  const QRect list = ui.rect(KxPlanPointsDlg::kPointList);
                  const QRect masks = ui.rect(KxPlanPointsDlg::kMaskList);
                  const QRect ok = ui.rect(IDOK);
                  const QRect options = ui.rect(KxPlanPointsDlg::kOptionsButton);
                  const QRect names = ui.rect(KxPlanPointsDlg::kNamesCheck);
                  const int right = ui.window()->GetClientRect().right();
                  kxplantest::Enlarge(ui, dx, dy);
                  // The point list takes the whole growth in both directions. The mask list below
                  // gets wider only, which keeps the two from competing for the added height.
                  EXPECT_EQ(ui.rect(KxPlanPointsDlg::kPointList).size(), list.size() + QSize(dx, dy));
                  EXPECT_EQ(ui.rect(KxPlanPointsDlg::kMaskList).width(), masks.width() + dx);
                  EXPECT_EQ(ui.rect(KxPlanPointsDlg::kMaskList).height(), masks.height());
                  EXPECT_EQ(ui.rect(KxPlanPointsDlg::kPreview).right(), ui.rect(KxPlanPointsDlg::kMaskList).right());
                  // The buttons keep their sizes: OK stays as far from the right edge, Optionen at the left.
                  EXPECT_EQ(ui.rect(IDOK).size(), ok.size());
                  // Measured as a distance from the client's edge, so the check holds wherever the
                  // wider dialog has put the button.
                  EXPECT_EQ(ui.window()->GetClientRect().right() - ui.rect(IDOK).right(), right - ok.right());
                  // Moved down by the added height and not sideways, unlike OK, which follows the
                  // right edge.
                  EXPECT_EQ(ui.rect(KxPlanPointsDlg::kOptionsButton), options.translated(0, dy));
                  EXPECT_EQ(ui.rect(KxPlanPointsDlg::kNamesCheck), names.translated(0, dy));
                  kxplantest::ExpectInsideAndApart(ui, {KxPlanPointsDlg::kPointList,
                                                        KxPlanPointsDlg::kAllRadio,
                                                        KxPlanPointsDlg::kVisibleRadio,
                                                        KxPlanPointsDlg::kSelectedRadio,
                                                        KxPlanPointsDlg::kSymbolsCheck,
                                                        KxPlanPointsDlg::kSymbolSizeButton,
                                                        KxPlanPointsDlg::kNamesCheck,
                                                        KxPlanPointsDlg::kMaxLenEdit,
                                                        KxPlanPointsDlg::kMaxLenSpin,
                                                        KxPlanPointsDlg::kHeightsCheck,
                                                        KxPlanPointsDlg::kSignCheck,
                                                        KxPlanPointsDlg::kDecimalsEdit,
                                                        KxPlanPointsDlg::kCodesCheck,
                                                        KxPlanPointsDlg::kDistinguishCheck,
                                                        KxPlanPointsDlg::kUseMaskCheck,
                                                        KxPlanPointsDlg::kMaskList,
                                                        KxPlanPointsDlg::kLayerButton,
                                                        KxPlanPointsDlg::kPreview,
                                                        KxPlanPointsDlg::kResetButton,
                                                        KxPlanPointsDlg::kOptionsButton,
                                                        IDOK,
                                                        IDCANCEL});
                  // Read while the dialog is still open, because this is the size that OK is
                  // expected to store.
                  size = ui.window()->GetWidget()->size();
                  ui.click(IDOK);
              }),
              IDOK);
    long width = 0;
    long height = 0;
    // The size is kept under a section of its own, apart from the switches and the layer of
    // "PlanPointsDialog".
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanPointsDlgSize"), QStringLiteral("WIDTH"), &width);
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanPointsDlgSize"), QStringLiteral("HEIGHT"), &height);
    EXPECT_EQ(QSize(int(width), int(height)), size);
    // The next opening takes the stored size.
    Run([&](kxw::test::UiProbe& ui, KxPlanPointsDlg&) {
        // This is a new dialog object that nobody has enlarged, so its size can only come from the
        // stored keys.
        EXPECT_EQ(ui.window()->GetWidget()->size(), size);
        ui.click(IDCANCEL);
    });
}
