// The station orientation dialog as the user sizes it: the list takes the growth, the buttons keep to the right and
// bottom edges.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "traverse/ui/KxOrientDialog.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxorientsizetest
{
TEST(KxOrientDialogSize, ListGrowsAndButtonsKeepToTheEdges)
{
    KxGeoRegisterResources();
    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    host.Create(new QWidget);
    app.SetMainWnd(&host);
    KxCoorBase project;
    kxpointdialogtest::AddPoint(project, "S", 0, 0, 0, 3);
    auto* dialog = dynamic_cast<KxOrientDialog*>(
        kxtraversetest::StartTask(project, host, "RunOrientDialog", 0, project.GetPointIndex(QStringLiteral("S"), nullptr)));
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(kxm::SW_SHOW);
    auto rect = [&](unsigned id) { return dialog->GetDlgItem(int(id))->GetWindowRect(); };
    const QRect list = rect(KxOrientDialog::kList), close = rect(IDCANCEL), report = rect(KxOrientDialog::kReport);
    const QRect calculate = rect(KxOrientDialog::kCalculate), frame = dialog->GetWindowRect();
    dialog->MoveWindow(QRect(frame.topLeft(), frame.size() + QSize(200, 150)), true);
    QCoreApplication::processEvents();
    EXPECT_NEAR(rect(KxOrientDialog::kList).width() - list.width(), 200, 2);
    EXPECT_NEAR(rect(KxOrientDialog::kList).height() - list.height(), 150, 2);
    for (const auto& [id, before] : {std::pair{unsigned(IDCANCEL), close}, std::pair{unsigned(KxOrientDialog::kReport), report}}) {
        EXPECT_NEAR(rect(id).left() - before.left(), 200, 2) << id;
        EXPECT_NEAR(rect(id).top() - before.top(), 150, 2) << id;
    }
    EXPECT_NEAR(rect(KxOrientDialog::kCalculate).left() - calculate.left(), 200, 2);
    EXPECT_EQ(rect(KxOrientDialog::kCalculate).top(), calculate.top()) << "the top row stays";
    // Back to the size it had, which the dialog keeps in the settings for the next start.
    dialog->MoveWindow(frame, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(rect(KxOrientDialog::kList).size(), list.size());
    kxpointdialogtest::EndDialog(host);
    app.SetMainWnd(nullptr);
}
} // namespace kxorientsizetest
