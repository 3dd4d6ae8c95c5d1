#pragma once
// The fixture of the plan frame tasks' tests: a site plan of 100 x 50 cm at 1:500 (world = plan cm x 5 m) shown in
// the plan view, a folder for the files a test writes, and the task of a frame command started through the sheet
// task table as the plan window starts it.

#include "KxDrawViewTestSupport.h"
#include "engine/ui/KxSheetTasks.h"
#include "files/ui/KxFileDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace kxframetasktest
{
class FrameTaskFixture : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        plan = AddSheet(QStringLiteral("Lageplan"));
        OpenView(plan);
    }
    void TearDown() override
    {
        EndTask();
        KxPlanViewTest::TearDown();
    }
    /// The running task freed and the events it left handled.
    void EndTask()
    {
        view.m_pTaskDialog.reset();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The task of the command D::kTaskId on the plan, kept by the view as its running task.
    template <class D> D* StartTaskOf()
    {
        KxSheetTaskCall call;
        call.view = &view;
        call.sheet = plan;
        call.feedback = &feedback;
        std::unique_ptr<KxDrawDialogLink> task = KxSheetTasks::Start(D::kTaskId, call);
        auto* raw = dynamic_cast<D*>(task.get());
        EXPECT_NE(raw, nullptr);
        view.m_pTaskDialog = std::move(task);
        Settle();
        return raw;
    }
    template <class D> static void Ok(D* t)
    {
        t->OnOK();
        QCoreApplication::processEvents();
    }
    /// Opens the save dialog of the command and expects its note (the control of the id) to show its wrapped text
    /// whole, in the window as it opens and 200 pixels wider.
    void ExpectWholeNote(unsigned command, int id)
    {
        std::vector<int> needed, shown;
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            kxw::Wnd* note = ui.dialog()->GetDlgItem(id);
            ASSERT_NE(note, nullptr);
            const QWidget* line = note->GetWidget();
            for (int wider : {0, 200}) {
                QWidget* window = ui.dialog()->GetWidget();
                window->resize(window->width() + wider, window->height());
                QCoreApplication::processEvents();
                const QRect text = QFontMetrics(line->font())
                                       .boundingRect(QRect(0, 0, line->width(), 10000), Qt::TextWordWrap,
                                                     note->GetWindowText());
                needed.push_back(text.height());
                shown.push_back(line->height());
            }
            ui.dialog()->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(doc.OnCmdMsg(command, kxw::CN_COMMAND));
        ASSERT_EQ(needed.size(), 2u);
        for (std::size_t i = 0; i < needed.size(); ++i) EXPECT_LE(needed[i], shown[i]) << "window " << i;
    }
    QString WriteFile(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    KxDrawSheet* plan = nullptr;
    KxRecordingFeedback feedback;
    QTemporaryDir dir;
    kxw::test::ModalDriver modal;
};
} // namespace kxframetasktest
