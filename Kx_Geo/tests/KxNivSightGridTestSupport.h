#pragma once
// Helpers of the levelling sight editor tests: the suite's core application over data folders with a main window
// (message boxes reach the modal driver), sights and lines, a staff table with one two-scale staff, and the grid of
// the open editor.

#include "KxTestEnv.h"

#include "app/ui/KxCoreApp.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivSightRules.h"
#include "niv/ui/KxNivSightGrid.h"
#include "points/ui/KxPtListCtrl.h"
#include "staves/KxStaves.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <initializer_list>
#include <memory>

namespace kxnivsightgridtest
{
/// A sight of kind 25, 26 or 27 on `name` ("0": a change point) with the distance and reading given.
inline NIVSIGHT Sight(int kind, const char* name, double distance, double reading, double reading2 = 0)
{
    NIVSIGHT s;
    s.kind = kind;
    s.name = KxNivSightRules::NameField(QString::fromLatin1(name));
    s.axis = QString(16, u' ');
    s.distance = distance;
    s.reading = reading;
    s.reading2 = reading2;
    s.twoScale = reading2 != 0 ? 1 : 0;
    return s;
}

/// A line "L1" of one section holding the sights.
inline std::unique_ptr<KxNivLine> Line(std::initializer_list<NIVSIGHT> sights)
{
    auto line = std::make_unique<KxNivLine>(QStringLiteral("L1"), 1);
    std::int64_t i = 0;
    for (const NIVSIGHT& s : sights)
        line->InsertSight(i++, s, 0);
    return line;
}

/// The grid of the open editor.
inline KxPtListCtrl& Grid(kxw::test::UiProbe& d)
{
    return *dynamic_cast<KxNivSightGrid*>(d.dialog())->GetGrid();
}

/// The cells of a row of the open editor's grid.
inline QString Cell(kxw::test::UiProbe& d, int row, int column)
{
    return Grid(d).GetItemText(row, column);
}

class KxNivEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    /// A staff table (not loaded from files) holding staff 1: two scales, factor 1, staff constant 3.0155 m, test
    /// value 0.2 mm; linked to the line.
    void LinkStaves(KxNivLine& line)
    {
        staves = std::make_unique<KxStaves>(feedback, 0);
        auto* staff = new KxStaff;
        staff->SetNumber(1);
        staff->SetScales(2);
        staff->SetFactor(1.0);
        staff->SetConstCheck(0.2);
        staff->SetDivision(1, {{3.0155, 0.0}, {6.0155, 0.0}}, feedback);
        staff->SetDivision(0, {{0.0, 0.0}, {3.0, 0.0}}, feedback);
        ASSERT_TRUE(staves->AddStaff(staff));
        line.SetStaves(staves.get(), nullptr);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxtest::DataFolders folders;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxStaves> staves;
};
} // namespace kxnivsightgridtest
