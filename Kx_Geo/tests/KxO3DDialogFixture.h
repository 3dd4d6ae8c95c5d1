#pragma once
// The frame of the offscreen tests of the 3D objects' list dialogs: a project with its container of 3D objects, a
// host window that counts the dialogs' end messages, the recording feedback and the project's edit lock.

#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

class KxO3DDialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
    }
    /// 1 while a task holds the project's edit lock.
    int ProjectLocked() const
    {
        const int locked = m_project->LockEdit(0);
        m_project->LockEdit(locked);
        return locked;
    }
    /// A click on the dialog's button.
    static void Click(kxw::Wnd& dialog, unsigned id)
    {
        dialog.SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(id, kxm::BN_CLICKED), 0);
    }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxObjects3DFacade* m_objects = nullptr;
};
