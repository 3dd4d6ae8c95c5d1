#pragma once
// KxLineSetTaskTest: the fixture of the line-set task tests: an installation with a main window (so that the
// message boxes reach the modal driver), the drawing resources, a host window for the task's end messages, and the
// task opened by its class name through the project's dialog family, owned by the test.

#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "testsupport/KxTaskEndHost.h"
#include "api/KxTaskCall.h"
#include "api/ui/KxTaskDialog.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>
#include <memory>

class KxLineSetTaskTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        task.reset();
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    /// The task of the family name on the project, null when the family refuses it.
    template <class Dialog>
    Dialog* Open(const QString& name, KxCoorBase& project)
    {
        KxTaskCall call;
        call.function = name;
        call.project = &project;
        call.view = &host;
        task.reset(KxProjectDialogFamily::Instance().RunTask(call));
        EXPECT_TRUE(call.available);
        return dynamic_cast<Dialog*>(task.get());
    }
    void Ok() { task->SendMessage(kxm::WM_COMMAND, IDOK, 0); }
    bool Ended() const { return host.ended > 0; }
    static QStringList LineNames(KxCoorBase& project)
    {
        QStringList names;
        for (std::int64_t k = 0; k < project.GetLineCount(); ++k) names << project.GetLine(k)->GetName(0);
        return names;
    }

    KxTaskEndHost host;
    std::unique_ptr<KxTaskDialog> task;
    kxw::test::ModalDriver modal;
};
