// The best-fit line and circle dialogs around their computation: the window resizes with the list taking the extra
// height and the rows below it moving down, keeps its size in WIDTH and HEIGHT of its section, and the reduction box
// is offered only where the project's reference system can reduce, preset from it, and handed to the computation; the
// line's direction is shown in the user's angle unit.

#include "axistasks/ui/KxAxisCircleDialog.h"
#include "axistasks/ui/KxAxisLineDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/ui/KxCoreApp.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace kxaxisbestfitdialoglayouttest
{
using B = KxAxisBestFitDialog;

/// One of the two dialogs: its section and how it is made.
struct Task
{
    const char* section;
    std::function<std::unique_ptr<B>(KxCoorBase*, kxw::Wnd*)> make;
};

// The order matters: the direction test opens the first entry and reads a text that belongs to the
// line dialog.
const Task kTasks[] = {
    {"KxAxisLineDialog", [](KxCoorBase* p, kxw::Wnd* w) { return std::make_unique<KxAxisLineDialog>(p, w); }},
    {"KxAxisCircleDialog", [](KxCoorBase* p, kxw::Wnd* w) { return std::make_unique<KxAxisCircleDialog>(p, w); }},
};

class KxAxisBestFitDialogLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // Six points on a circle of radius 15 about (200, 300), from 0 to 5.5 rad. The last stays
        // short of a full turn (6.28), so no two coincide, and the uneven spread still gives a
        // best-fit line a direction.
        int mode = 0;
        for (int i = 0; i < 6; ++i) {
            const double a = 1.1 * i;
            project->AddTaskPoint(QStringLiteral("K%1").arg(i),
                                  KxPoint3D(200.0 + 15.0 * std::sin(a), 300.0 + 15.0 * std::cos(a), 0.0), 3u,
                                  tag_OBJINFO(), &mode, feedback);
        }
        // The preset is static and outlives the fixture, so its value is kept here and given back
        // in TearDown.
        preset = KxDatum::PresetReduction();
    }
    void TearDown() override
    {
        KxDatum::SetPresetReduction(preset);
        // mainWindow is declared after app and is therefore destroyed first; without this the
        // application would still point to it.
        app.SetMainWnd(nullptr);
        // Runs what the closed dialogs left in the event queue while the fixture's members still
        // exist.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The dialog works on the fixture's project and feedback, so the caller has to destroy it
    // before the test ends.
    std::unique_ptr<B> Open(const Task& task)
    {
        std::unique_ptr<B> d = task.make(project.base(), &view);
        d->SetFeedback(feedback);
        d->SetReports(nullptr);
        return d;
    }
    static QRect Geometry(B& d, int id) { return d.GetDlgItem(id)->GetWidget()->geometry(); }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxTestProject project;
    int preset = 0;
};
} // namespace kxaxisbestfitdialoglayouttest

using namespace kxaxisbestfitdialoglayouttest;

TEST_F(KxAxisBestFitDialogLayoutTest, TheListTakesTheExtraHeightAndTheSizeIsKept)
{
    for (const Task& task : kTasks) {
        // The stored size is cleared before the dialog opens, so the initial size measured below
        // does not come from an earlier run.
        KxStoredSettings settings{QString::fromLatin1(task.section), {}, {{"WIDTH", 0}, {"HEIGHT", 0}}};
        settings.Reset();
        std::unique_ptr<B> d = Open(task);
        kxw::test::UiProbe ui(d.get());
        QCoreApplication::processEvents();
        QWidget* window = d->GetWidget();
        const QSize initial = window->size();
        // The rectangles are copies taken before the resize; every later check is a difference
        // from them.
        const QRect list = Geometry(*d, B::kList), ok = Geometry(*d, IDOK), reduction = Geometry(*d, B::kReduction);
        const QRect name = Geometry(*d, B::kNameLabel), nameField = Geometry(*d, B::kName);
        // The two amounts differ, so a row that moved by the width's 100 instead of the height's
        // 80 would be noticed.
        window->resize(initial.width() + 100, initial.height() + 80);
        QCoreApplication::processEvents();
        EXPECT_EQ(Geometry(*d, B::kList).height(), list.height() + 80) << task.section;
        EXPECT_EQ(Geometry(*d, B::kList).width(), list.width() + 100) << task.section;
        EXPECT_EQ(Geometry(*d, IDOK).top(), ok.top() + 80) << task.section;
        EXPECT_EQ(Geometry(*d, B::kReduction).top(), reduction.top() + 80) << task.section;
        EXPECT_EQ(Geometry(*d, B::kNameLabel).top(), name.top() + 80) << "the labels move with their fields";
        // Compares the distance between label and field, not their positions: the pair may shift
        // sideways in the wider window, but not drift apart.
        EXPECT_EQ(Geometry(*d, B::kName).left() - Geometry(*d, B::kNameLabel).left(), nameField.left() - name.left())
            << "the label keeps to its field";

        // Far below any usable size, so the window's own minimum has to stop it. The bounds leave
        // some room: an initial width of 500 would need at least 450.
        window->resize(10, 10);
        QCoreApplication::processEvents();
        EXPECT_GE(window->width(), initial.width() * 9 / 10) << "not below the smallest window";
        EXPECT_GT(window->height(), initial.height() / 2) << task.section;

        // A third size, different from the initial one and from the minimum, so the stored values
        // cannot pass by being a default.
        window->resize(initial.width() + 40, initial.height() + 30);
        QCoreApplication::processEvents();
        const QSize kept = d->GetDialogSizeForSave();
        d->OnCancel();
        EXPECT_EQ(settings.StoredFlag(QStringLiteral("WIDTH")), kept.width()) << task.section;
        EXPECT_EQ(settings.StoredFlag(QStringLiteral("HEIGHT")), kept.height()) << task.section;
        // The first dialog is gone before the second opens, which leaves the settings as the
        // source of the size.
        d.reset();
        QCoreApplication::processEvents();

        std::unique_ptr<B> again = Open(task);
        EXPECT_EQ(again->GetDialogSizeForSave(), kept) << "the next run opens in the kept size";
        again->OnCancel();
        again.reset();
        // Comes after the second dialog's cancel, because cancelling writes the size as well.
        settings.Restore();
    }
}

TEST_F(KxAxisBestFitDialogLayoutTest, ReductionIsOfferedOnlyWhereTheReferenceSystemCanReduce)
{
    struct Case
    {
        bool datum;
        int preset;
        bool enabled;
        // The first case has the preset on but no reference system: the box must be disabled and
        // also unchecked, so the preset alone never switches the reduction on.
        int checked;
    } const cases[] = {{false, 1, false, 0}, {true, 0, true, 0}, {true, 1, true, 1}};
    for (const Task& task : kTasks) {
        for (const Case& c : cases) {
            // Each case gets its own project, because a reference system defined in a shared one
            // would still be there for the next case.
            KxTestProject local;
            int mode = 0;
            // The eastings suit the definition below: 32650000 lies 150 km east of its false
            // easting of 32500000.
            for (int i = 0; i < 4; ++i)
                local->AddTaskPoint(
                    QStringLiteral("P%1").arg(i),
                    KxPoint3D(32650000.0 + 10.0 * std::sin(1.5 * i), 5500000.0 + 10.0 * std::cos(1.5 * i), 0.0), 3u,
                    tag_OBJINFO(), &mode, feedback);
            if (c.datum)
                ASSERT_EQ(local->GetOrMakeDatum()->SetDefinition(
                              QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                             "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                              QString()),
                          1);
            // Has to precede the making of the dialog, whose box takes its first state from the
            // preset.
            KxDatum::SetPresetReduction(c.preset);
            // Made directly, since Open would use the fixture's project instead of the local one.
            std::unique_ptr<B> d = task.make(local.base(), &view);
            d->SetFeedback(feedback);
            d->SetReports(nullptr);
            kxw::test::UiProbe ui(d.get());
            EXPECT_EQ(ui.enabled(B::kReduction), c.enabled) << task.section << " " << c.datum << c.preset;
            EXPECT_EQ(ui.check(B::kReduction), c.checked) << task.section << " " << c.datum << c.preset;
            ui.click(B::kCompute);
            ASSERT_TRUE(d->Computation().HasResult())
                << task.section << " " << c.datum << c.preset << feedback.Messages().join(u'|').toStdString();
            EXPECT_EQ(d->Computation().Reduces(), c.checked == 1) << "the computation reduces as the box says";
            // The click turns the box on in one enabled case (0 to 1) and off in the other (1 to
            // 0); both directions must drop the result.
            if (c.enabled) {
                ui.click(B::kReduction);
                EXPECT_FALSE(d->Computation().HasResult()) << "a change of the reduction drops the result";
            }
            d->OnCancel();
            // Destroyed here, so that the events it leaves are handled while the local project
            // still exists.
            d.reset();
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(KxAxisBestFitDialogLayoutTest, TheLinesDirectionIsShownInTheUsersAngleUnit)
{
    constexpr unsigned kDegreeFormat = 46;
    struct Case
    {
        int unit;
        const char* sign;
    } const cases[] = {{2, " gon"}, {1, "\u00b0"}};
    for (const Case& c : cases) {
        // The unit is set before the dialog opens and computes, so the direction text is built
        // with it.
        app.SetSetting(c.unit, KxCoreApp::kAngle);
        app.SetSetting(3, kDegreeFormat);
        std::unique_ptr<B> d = Open(kTasks[0]);
        kxw::test::UiProbe ui(d.get());
        ui.click(B::kCompute);
        ASSERT_TRUE(d->Computation().HasResult());
        const QString shown = ui.text(KxAxisLineDialog::kDirection);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("RiWi = "))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.sign))) << shown.toStdString();
        // Checks both ways: "gon" must appear for unit 2 and must be absent for unit 1.
        EXPECT_EQ(shown.contains(QStringLiteral("gon")), c.unit == 2) << shown.toStdString();
        d->OnCancel();
        d.reset();
        QCoreApplication::processEvents();
    }
    // The loop ends with degrees, so the unit is put back to gon.
    app.SetSetting(2, KxCoreApp::kAngle);
}
