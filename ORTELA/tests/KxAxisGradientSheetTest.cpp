// The gradient command of the project view drawn into the program's drawing document: a new current sheet of the
// plan window named after the alignment, whose elements lie on the layers of a gradient sheet.

#include "KxDtmRegisterResources.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kxaxisgradientsheettest
{
// Builds an alignment with a height profile, runs the gradient command on it without a dialog, and
// walks through the elements of the sheet that results. The application, its main window and the
// drawing template have to stand first, because the command opens the plan window and its document
// by itself. The test then finds the sheet through the application's first document, not through
// the command's return value.
TEST(KxAxisGradientSheet, TheCommandMakesANewCurrentSheetOnTheGradientLayers)
{
    KxDtmRegisterResources();
    QTemporaryDir temp;
    KxDrawApp app;
    KxOverFrame mainFrame;
    ASSERT_TRUE(temp.isValid());
    ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    mainFrame.CreateFrame(QStringLiteral("ORTELA"));
    app.SetMainWnd(&mainFrame);
    mainFrame.CreateTaskBar(nullptr);
    mainFrame.GetMainWindow()->resize(1000, 700);
    auto* drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
    ASSERT_NE(drawTemplate, nullptr);

    KxAxesFacade axes(nullptr);
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Achse 01"));
    ASSERT_EQ(axis->AddLineOrArc(0.0, 0.0, 300.0, 0.0, 0.0, 0.0, 0), 1);
    // Each vertical element starts at the station, height and last value where the one before
    // ends, for example station 100 at 112.4. Together they cover 0 to 300, the whole length of
    // the line.
    ASSERT_EQ(axis->AddVtElement(102.4, 112.4, 0.0, 100.0, 0.0, 1.0 / 500.0), 1);
    ASSERT_EQ(axis->AddVtElement(112.4, 106.0, 100.0, 200.0, 1.0 / 500.0, 1.0 / 600.0), 1);
    ASSERT_EQ(axis->AddVtElement(106.0, 109.0, 200.0, 300.0, 1.0 / 600.0, 0.0), 1);
    // The facade takes the axis over; the local pointer is empty afterwards.
    axes.AddAxis(std::move(axis), 0);
    KxTaskCall call;
    call.function = QStringLiteral("RunShowVerticalDialog");
    // Without the task dialogs the command draws the sheet at once.
    const KxAxesFacade::DialogFamily family = KxAxesFacade::GetDialogFamily();
    // The dialog family is shared state outside this facade, so it is put back right after the
    // call. The check between is not fatal, so the restoring line is reached even when it fails.
    KxAxesFacade::SetDialogFamily(nullptr);
    EXPECT_EQ(axes.RunTask(call), nullptr);
    KxAxesFacade::SetDialogFamily(family);
    EXPECT_TRUE(call.available);

    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr) << "the plan window opened with its document";
    const int index = doc->GetSheetIndex();
    ASSERT_EQ(index, doc->GetSheetCount(-1) - 1) << "the new sheet is the current one";
    auto* sheet = dynamic_cast<KxDrawSheet*>(doc->GetSheet(index));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetName(), QStringLiteral("Achse 01"));

    std::set<QString> allowed{KxAxisSheet::InvisibleLayer()};
    for (int field = 0; field < 9; ++field)
        allowed.insert(KxAxisSheet::LayerName(field));
    std::set<QString> used;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
        const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
        EXPECT_TRUE(allowed.count(layer)) << layer.toStdString();
        used.insert(layer);
    }
    // All nine field layers are allowed, but only the first five must occur.
    for (int field = 0; field < 5; ++field)
        EXPECT_TRUE(used.count(KxAxisSheet::LayerName(field))) << KxAxisSheet::LayerName(field).toStdString();
    // The document is closed while the main window and the application still exist.
    drawTemplate->CloseDocument();
}
} // namespace kxaxisgradientsheettest
