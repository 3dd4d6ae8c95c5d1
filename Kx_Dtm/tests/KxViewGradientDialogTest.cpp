// The colour-gradient dialog "DGM-Höhenstufen" offscreen: the range of a flat model, the preview's edits with the
// mouse (Ctrl+click inserts, within two pixels of a level nothing, zoom and its snap back), the refusal of too few
// classes, the density buttons, and a ".CLG" scheme saved and loaded through the file dialog; the colours of inserted
// levels and of the automatic preview against numpy's ramp (tests/data/display/ramp_colors.py) from the complement
// of the base colour to the base colour.

#include "KxDtmRegisterResources.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "display/ui/KxViewGradientDialog.h"
#include "display/ui/KxViewGradientSheet.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kxviewgradientdialogtest
{
using Probe = kxw::test::UiProbe;
using G = KxViewGradientDialog;

/// numpy's colours of the ramp from the complement of base at lo to base at hi, one per value; missing or error
/// tell why there are none.
QStringList NumpyRampOfBase(std::uint32_t base, double lo, double hi, const std::vector<double>& values,
                            QString& missing, QString& error)
{
    // The first argument packs both end colours and the range into one string. 0xFFFFFF - base
    // inverts each colour byte without a borrow, so 0x3C8AF0 starts at 0xC3750F. Seventeen
    // significant digits let a double be read back unchanged, which matters because the colours
    // are compared exactly.
    QStringList arguments{
        QStringLiteral("%1 %2 %3 %4").arg(0xFFFFFF - base).arg(base).arg(lo, 0, 'g', 17).arg(hi, 0, 'g', 17)};
    for (double v : values) arguments << QString::number(v, 'g', 17);
    return kxtest::RunPythonOracle(kxtest::DataFolder() + QStringLiteral("/display/ramp_colors.py"), arguments,
                                   missing, error);
}

// Each test registers its handlers with modal, makes a dialog, hands it data and calls DoModal,
// which returns once a handler has closed the dialog with OK. The handlers must be registered
// first, because DoModal blocks. Members are destroyed in reverse order, so the application goes
// before the temporary folder it was installed in.
class KxViewGradientDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // A fatal failure in SetUp keeps the test body from running, so no dialog is opened
        // without an installation.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
    }
    // Runs before the members are destroyed, so the temporary folder is not the current one when
    // QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // For handlers registered under KxViewGradientDialog::kTemplateId, where the window is of that
    // class: the result of the cast is dereferenced directly.
    static G& DialogOf(Probe& d) { return *dynamic_cast<G*>(d.window()); }

    // Read when the fixture is constructed, before SetUp can change the current folder.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};

TEST_F(KxViewGradientDialogTest, AFlatModelShowsATenthMillimetreOfRange)
{
    modal.onModal(G::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.text(G::kMinLabel), QStringLiteral("Min.  DGM-Höhe: 100.000"));
        EXPECT_EQ(d.text(G::kMaxLabel), QStringLiteral("Max. DGM-Höhe: 100.000"));
        // A flat model gets its upper bound raised by 0.0001, which keeps the range above zero.
        // The labels show three decimals, so both still read 100.000.
        EXPECT_DOUBLE_EQ(DialogOf(d).Classes().maxElevation, 100.0001);
        EXPECT_FALSE(d.visible(IDCANCEL));
        d.click(IDOK);
    });
    G dialog(100.0, 100.0, 1.0, nullptr, &feedback);
    // The arguments are the interval, the base colour, the mode (0 automatic page, 1 individual
    // levels), the colours, the levels and the shading. They have to be set before DoModal.
    dialog.SetGradientData(1.0, 0xFFFF00, 0, nullptr, nullptr, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(KxViewGradientDialogTest, CtrlClicksInsertLevelsAwayFromTheOthers)
{
    modal.onModal(G::kTemplateId, [](Probe& d) {
        G& dialog = DialogOf(d);
        // The data was set with mode 0; after the turn to the second page GetGradientData reports
        // mode 1.
        dialog.Sheet()->SetActivePage(1);
        // With the top entry alone OK is refused with a message and the window stays open.
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "fewer than 3 entries";
        const int x = dialog.ColumnRect().center().x();
        const int row = dialog.RowOf(105.0);
        dialog.PreviewLeftButton(QPoint(x, row), true, false);
        // Count includes the top entry, so one inserted level gives 2, and the level list handed
        // back is one shorter than Count.
        ASSERT_EQ(dialog.Classes().Count(), 2);
        const double inserted = dialog.Classes().levels[0];
        // RowOf gives a whole pixel row, so the level made by the click can be off by up to one
        // pixel, which is 1 / Scale() metres.
        EXPECT_NEAR(inserted, 105.0, 1.0 / dialog.Scale());
        dialog.PreviewLeftButton(QPoint(x, dialog.RowOf(inserted) - 1), true, false);
        EXPECT_EQ(dialog.Classes().Count(), 2) << "within 2 pixels of a level";
        // Rows grow downwards: 20 rows less is a higher elevation, so the new level sorts after
        // the first one.
        dialog.PreviewLeftButton(QPoint(x, dialog.RowOf(inserted) - 20), true, false);
        ASSERT_EQ(dialog.Classes().Count(), 3);
        EXPECT_GT(dialog.Classes().levels[1], inserted);
        // Ctrl+Shift removes the level under the cursor.
        dialog.PreviewLeftButton(QPoint(x, dialog.RowOf(inserted)), true, true);
        EXPECT_EQ(dialog.Classes().Count(), 2);
        // This brings the list back to three entries, which OK accepts, so the messages checked
        // below hold just the refusal of the first click.
        dialog.PreviewLeftButton(QPoint(x, dialog.RowOf(inserted) + 30), true, false);
        d.click(IDOK);
    });
    G dialog(100.0, 110.0, 1.0, nullptr, &feedback);
    dialog.SetGradientData(1.0, 0x00FFFF, 0, nullptr, nullptr, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("Es müssen mindestens 2 Farbfelder und 1 Trennhöhe definiert sein.")});
    int mode = 0;
    std::vector<double> levels;
    dialog.GetGradientData(nullptr, nullptr, &mode, nullptr, &levels, nullptr);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(levels.size(), 2u);
}

// Two Ctrl+clicks above the highest level of a list that reaches below the model (97 under a model of 100 to 110):
// each new level's band is coloured by numpy's ramp over the model's range widened to the list (97 to 110) in the
// middle between the level below and the new one.
TEST_F(KxViewGradientDialogTest, ALevelInsertedAboveTheHighestTakesNumpysRampOverTheWidenedRange)
{
    constexpr std::uint32_t base = 0x3C8AF0;
    std::vector<double> inserted;
    std::vector<std::int32_t> insertedColors;
    std::vector<double> middles;
    modal.onModal(G::kTemplateId, [&](Probe& d) {
        G& dialog = DialogOf(d);
        const int x = dialog.ColumnRect().center().x();
        for (double v : {107.0, 109.5}) {
            const int before = dialog.Classes().Count();
            // Count includes the top entry: with the levels 97 and 103 it is 3, so the highest
            // level sits at index 1 and the new one takes index 2.
            const double highest = dialog.Classes().levels[std::size_t(before - 2)];
            dialog.PreviewLeftButton(QPoint(x, dialog.RowOf(v)), true, false);
            ASSERT_EQ(dialog.Classes().Count(), before + 1);
            const std::size_t at = std::size_t(before - 1);
            ASSERT_GT(dialog.Classes().levels[at], highest);
            inserted.push_back(dialog.Classes().levels[at]);
            insertedColors.push_back(dialog.Classes().colors[at]);
            // For the clicks at 107 and 109.5 the middles are about 105 and 108.25. On a ramp from
            // 97 to 110 that is 0.615 and 0.865 of the way to the base colour. Over 100 to 110 the
            // first would be at 0.5, so a ramp without the widening gives another colour.
            middles.push_back((highest + inserted.back()) / 2.0);
            EXPECT_EQ(dialog.Classes().colors.back(), std::int32_t(base)) << "the top entry keeps its colour";
        }
        d.click(IDOK);
    });
    const std::vector<double> levels = {97.0, 103.0};
    const std::vector<std::int32_t> colors = {-1, 0x123456};
    G dialog(100.0, 110.0, 1.0, nullptr, &feedback);
    dialog.SetGradientData(1.0, base, 1, &colors, &levels, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_NEAR(inserted[0], 107.0, 1.0 / dialog.Scale());
    QString missing, error;
    const QStringList expected = NumpyRampOfBase(base, 97.0, 110.0, middles, missing, error);
    // The skip comes after the checks on the dialog, so those still count where the Python side is
    // not available.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(expected.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::uint32_t(insertedColors[std::size_t(i)]), expected[i].toUInt()) << inserted[std::size_t(i)];
}

// The automatic page's preview of a model from 431.27 to 517.9 with an interval of 2.5 and the density factor 2:
// the first band at the lowest elevation, then every 1.25 m below the highest, each coloured by numpy's ramp in the
// middle of the band below it, and the top in the base colour.
TEST_F(KxViewGradientDialogTest, TheAutomaticPreviewsColoursEqualNumpysRamp)
{
    constexpr std::uint32_t base = 0x1FA0C8;
    constexpr double lowest = 431.27;
    constexpr double highest = 517.9;
    std::vector<KxGradientClassList::Entry> entries;
    modal.onModal(G::kTemplateId, [&entries](Probe& d) {
        entries = DialogOf(d).PreviewEntries();
        d.click(IDOK);
    });
    G dialog(lowest, highest, 2.0, nullptr, &feedback);
    dialog.SetGradientData(2.5, base, 0, nullptr, nullptr, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // (517.9 - 431.27) / 1.25 is 69.3: 69 whole steps and the first band at the lowest elevation
    // make 70. The last level is 517.52, which leaves 0.38 m under the top.
    const std::size_t bands = std::size_t(std::floor((highest - lowest) / 1.25)) + 1; // 70 levels below the top
    ASSERT_EQ(entries.size(), bands + 1);
    std::vector<double> values{lowest};
    for (std::size_t k = 1; k < bands; ++k) {
        EXPECT_NEAR(entries[k].level, lowest + 1.25 * double(k), 1e-9) << k;
        // Half of 1.25 below a level is the middle of the band under it; for k = 1 that is 432.52
        // - 0.625 = 431.895. The first entry has no band below it, so its value is the lowest
        // elevation itself.
        values.push_back(entries[k].level - 0.625);
    }
    EXPECT_EQ(entries.front().level, lowest);
    EXPECT_EQ(entries.back().color, std::int32_t(base));
    QString missing, error;
    const QStringList expected = NumpyRampOfBase(base, lowest, highest, values, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(expected.size(), qsizetype(bands));
    for (std::size_t k = 0; k < bands; ++k)
        EXPECT_EQ(std::uint32_t(entries[k].color), expected[qsizetype(k)].toUInt()) << k;
}

TEST_F(KxViewGradientDialogTest, ZoomingOutSnapsBackAndResetsTheScroll)
{
    modal.onModal(G::kTemplateId, [](Probe& d) {
        G& dialog = DialogOf(d);
        const double fit = dialog.Scale();
        const QPoint at = dialog.ColumnRect().center();
        for (int i = 0; i < 3; ++i) dialog.PreviewWheel(at, 1, false);
        EXPECT_NEAR(dialog.Scale(), fit * 1.2 * 1.2 * 1.2, 1e-9);
        EXPECT_TRUE(dialog.Zoomed());
        EXPECT_GT(dialog.ScrollOffset(), 0);
        // Three steps in give 1.728 times the fitted scale. Three steps out come back to it only
        // up to rounding, and a fourth would go to 0.833 of it. The dialog takes the fitted scale
        // itself there, so the comparison can be exact.
        for (int i = 0; i < 4; ++i) dialog.PreviewWheel(at, -1, false);
        EXPECT_DOUBLE_EQ(dialog.Scale(), fit);
        EXPECT_EQ(dialog.ScrollOffset(), 0);
        d.click(IDOK);
    });
    const std::vector<double> levels = {100.0, 102.0, 104.0, 106.0};
    const std::vector<std::int32_t> colors = {-1, 1, 2, 3};
    G dialog(100.0, 106.0, 1.0, nullptr, &feedback);
    dialog.SetGradientData(1.0, 9, 1, &colors, &levels, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(KxViewGradientDialogTest, DenserStopsAt1500BandsWiderHalves)
{
    modal.onModal(G::kTemplateId, [](Probe& d) {
        G& dialog = DialogOf(d);
        // The density buttons sit on the sheet's page, so they are driven by a probe on the page
        // and not by the one on the dialog.
        kxw::test::UiProbe page(&dialog.Sheet()->Automatic());
        EXPECT_EQ(page.text(KxViewGradientPage1::kStepText),
                  QStringLiteral("Durch den aktuellen Dichtefaktor von 1.000 ergibt sich eine Höhenstufe von 1.000 m."));
        // Factor 2 would make steps of 0.5 m, that is 2000 bands over 1000 m and more than 1500.
        // The factor stays 1, and the message names the refused 0.5000 m.
        page.click(KxViewGradientPage1::kDenser);
        EXPECT_EQ(dialog.DensityFactor(), 1.0);
        page.click(KxViewGradientPage1::kWider);
        page.click(KxViewGradientPage1::kWider);
        // Each click halves the factor, 1 to 0.5 to 0.25, and the step is the interval divided by
        // it: 1 / 0.25 = 4 m.
        EXPECT_EQ(dialog.DensityFactor(), 0.25);
        EXPECT_EQ(page.text(KxViewGradientPage1::kStepText),
                  QStringLiteral("Durch den aktuellen Dichtefaktor von 0.250 ergibt sich eine Höhenstufe von 4.000 m."));
        d.click(IDOK);
    });
    G dialog(0.0, 1000.0, 1.0, nullptr, &feedback);
    dialog.SetGradientData(1.0, 9, 0, nullptr, nullptr, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Die Höhenstufen sind mit 0.5000m")));
}

TEST_F(KxViewGradientDialogTest, ASchemeSavedAndLoadedGivesTheClassesBack)
{
    const QString path = temp.path() + QStringLiteral("/stufen.CLG");
    for (const char* caption : {"Farbschema speichern", "Farbschema laden"}) {
        // Both file dialogs have the same template id, so the handlers are told apart by the order
        // of registration: saving first, then loading. path and caption are captured by value
        // because the handlers run after the loop has ended.
        modal.onModal(KxFileDialog::kTemplateId, [path, caption](Probe& file) {
            EXPECT_EQ(file.caption(), QString::fromUtf8(caption));
            const QFileInfo info(path);
            // The folder is typed and confirmed first and the name after it, so the dialog already
            // shows the temporary folder when the file is chosen.
            file.type(1156, info.absolutePath());
            file.click(IDOK);
            if (auto* files = dynamic_cast<KxFileDlgList*>(file.ctrl(1154))) files->SelectNames({info.fileName()});
            file.type(1156, info.fileName());
            file.click(IDOK);
        });
    }
    modal.onModal(G::kTemplateId, [](Probe& d) {
        G& dialog = DialogOf(d);
        kxw::test::UiProbe page(&dialog.Sheet()->Individual());
        page.click(KxViewGradientPage2::kSave);
        // Emptying the list between saving and loading makes sure that the classes read at the end
        // come from the file.
        page.click(KxViewGradientPage2::kClear);
        EXPECT_EQ(dialog.Classes().Count(), 1);
        page.click(KxViewGradientPage2::kLoad);
        d.click(IDOK);
    });
    const std::vector<double> levels = {100.0, 105.0, 110.0};
    const std::vector<std::int32_t> colors = {-1, 65280, 255};
    G dialog(100.0, 110.0, 2.0, nullptr, &feedback);
    dialog.SetGradientData(1.0, 9, 1, &colors, &levels, 2);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<double> outLevels;
    std::vector<std::int32_t> outColors;
    int shading = 0;
    dialog.GetGradientData(nullptr, nullptr, nullptr, &outColors, &outLevels, &shading);
    // Exact equality holds because the file keeps five decimals and these levels need none.
    EXPECT_EQ(outLevels, levels);
    EXPECT_EQ(outColors, colors);
    EXPECT_EQ(shading, 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    QFile file(path);
    // Opened without QIODevice::Text, which would turn the CR LF pairs compared below into LF.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("100.00000|-1\r\n105.00000|65280\r\n110.00000|255\r\n"));
}
} // namespace kxviewgradientdialogtest
