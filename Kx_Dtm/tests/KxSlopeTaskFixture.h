#pragma once
// The fixture of the slope task dialog tests (pit, deposit, terrace, slope section): a project with the plane terrain
// z = 100 + 0.05 y on a 5 m grid over 0..100 as its triangulated model, the window hosting the task and the
// recording feedback the task is handed.

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxWinApp.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

class KxSlopeTaskFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        constexpr int kSide = 21;
        for (int i = 0; i < kSide * kSide; ++i)
            Add(QStringLiteral("G%1").arg(i + 1), 5.0 * (i % kSide), 5.0 * (i / kSide), 100.0 + 0.25 * (i / kSide));
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        ASSERT_NE(dtm, nullptr);
        std::vector<std::int64_t> all(kSide * kSide);
        for (std::size_t k = 0; k < all.size(); ++k)
            all[k] = std::int64_t(k);
        KxRecordingFeedback silent;
        ASSERT_EQ(dtm->Triangulate(all.data(), std::int64_t(all.size()), 0, silent), 1);
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QDir::setCurrent(previousFolder);
    }
    std::int64_t Add(const QString& name, double x, double y, double z, std::uint32_t validity = 7)
    {
        const std::u16string text = name.rightJustified(16, u' ').toStdU16String();
        return project->GetPointArray()->AddPoint(text.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }
    std::int64_t P(const char* name) const { return project->GetPointIndex(QString::fromUtf8(name), nullptr); }
    /// A task of the class over the project's model, reporting to the recording feedback.
    template <class D> D* Start()
    {
        host.ended = false;
        auto* dialog = new D(&host, project.base(), *dtm);
        dialog->SetFeedback(&feedback);
        host.task = dialog;
        return dialog;
    }
    /// Lets the host take the task's end.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    KxDtmTaskHost host;
    KxTestProject project;
    KxDtmFacade* dtm = nullptr;
    KxRecordingFeedback feedback;
};
