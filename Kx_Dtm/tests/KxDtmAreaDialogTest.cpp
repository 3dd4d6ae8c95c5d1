// The single-area task on a project with a model of a 3 x 3 grid 10 m apart, heights 100 + 0.01 x (G1 at (0, 0),
// G3 at (20, 0), G9 at (20, 20)): a ring along the model's hull is listed without question (the points on its legs
// are taken in), one through the middle of triangles asks 16276 first - "&Abbrechen" leaves the model as it was and
// the task open, "&Einverstanden" forces the legs and computes the area. Expected values by hand: the plane rises
// 1 % in x only.

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/ui/KxDtmAreaDialog.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmareadialogtest
{
// SetUp builds a triangulated nine-point project and keeps a copy of its line table in `before`.
// Tests catch ring points by name, call OnOK directly, and compare Lines() with `before` to see
// whether the mesh was changed.
class KxDtmAreaDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        kxtest::ReproducibleListFile(app);
        // QFile::copy does not overwrite and returns false if the target exists, so this relies on
        // the new, empty installation.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        for (int k = 0; k < 9; ++k) {
            // k % 3 is the column and k / 3, an integer division, the row: k = 7 gives G8 at (10,
            // 20).
            const double x = 10.0 * (k % 3), y = 10.0 * (k / 3);
            // Names are stored right-aligned in 16 characters, so G1 gets 14 leading blanks.
            const std::u16string name = QStringLiteral("G%1").arg(k + 1).rightJustified(16, u' ').toStdU16String();
            project->GetPointArray()->AddPoint(name.c_str(), 7, x, y, 100.0 + 0.01 * x, nullptr, nullptr, -1, nullptr,
                                              1);
        }
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        ASSERT_NE(dtm, nullptr);
        // Triangulate takes point indices from 0, while the line lookup in Joined counts from 1.
        std::vector<std::int64_t> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
        // A separate recorder keeps messages of the triangulation out of `feedback`, whose entries
        // the tests count.
        KxRecordingFeedback silent;
        ASSERT_EQ(dtm->Triangulate(all.data(), 9, 0, silent), 1);
        before = Lines();
    }
    void TearDown() override
    {
        // The task works on the project and its facade, so it is deleted while both still exist.
        delete host.task;
        host.task = nullptr;
        // `host` is declared after `app` and destroyed before it, so the app must not keep its
        // address.
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The working directory belongs to the whole process; restoring it keeps a change from
        // reaching the next test.
        QDir::setCurrent(previousFolder);
    }
    KxDtmAreaDialog* Start()
    {
        auto* dialog = new KxDtmAreaDialog(&host, project.base(), *dtm);
        dialog->SetFeedback(&feedback);
        host.task = dialog;
        return dialog;
    }
    std::int64_t P(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // ASSERT leaves only this helper, not the calling test. A closed ring names its first point
    // again at the end.
    void Catch(KxDtmAreaDialog* task, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_EQ(task->CatchPoint(P(name)), 1) << name;
    }
    /// Whether the model joins the two points.
    bool Joined(const char* a, const char* b)
    {
        KxPointArray* points = project->GetPointArray();
        // The project's point index is first turned into the index within the model, then raised
        // by 1 because the model numbers its points from 1.
        return dtm->GetDtmBase()->GetLineIndex(points->DtmSubset().GetIndex(P(a)) + 1,
                                               points->DtmSubset().GetIndex(P(b)) + 1) > 0;
    }
    std::vector<std::int64_t> Lines()
    {
        std::int64_t count = 0;
        const std::int64_t* table = dtm->GetDtmBase()->GetLineTable(&count);
        // Each line takes five values in the table. The result is a copy, so it stays comparable
        // after the model changes.
        return std::vector<std::int64_t>(table, table + 5 * count);
    }
    QString ListFile()
    {
        // The files are closed first so that buffered text is on disk. If the list cannot be
        // opened the result is empty, and the contains checks fail.
        app.GetReports(1)->CloseFiles();
        QFile file(folders.work + QStringLiteral("ORTELA.LST"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxtest::DataFolders folders;
    KxDtmTaskHost host;
    KxTestProject project;
    KxDtmFacade* dtm = nullptr;
    KxRecordingFeedback feedback;
    std::vector<std::int64_t> before;
};

TEST_F(KxDtmAreaDialogTest, ARingAlongTheModelsHullIsListedWithoutQuestion)
{
    auto* task = Start();
    // Only the corners are caught: G2, G6, G8 and G4 lie on the legs between them.
    Catch(task, {"G1", "G3", "G9", "G7", "G1"});
    task->OnOK();
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    const double* result = task->GetResult();
    EXPECT_NEAR(result[0], 80.0, 1e-9);
    EXPECT_NEAR(result[1], 400.0, 1e-9);
    // The two sides along y are level, 2 * 20 m. The two along x rise 0.2 m over 20 m, which
    // lengthens each by the factor sqrt(1 + 0.01²) = sqrt(1.0001).
    EXPECT_NEAR(result[2], 40.0 + 40.0 * std::sqrt(1.0001), 1e-9);
    // The surface is one tilted plane, so the 400 m² grow by the same factor.
    EXPECT_NEAR(result[3], 400.0 * std::sqrt(1.0001), 1e-9);
    EXPECT_EQ(Lines(), before);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(host.ended);
    const QString list = ListFile();
    EXPECT_TRUE(list.contains(QString::fromUtf8("DGM-Fläche berechnen")));
    EXPECT_TRUE(list.contains(QString::fromUtf8("Fläche 2D        400.000"))) << list.toStdString();
}

TEST_F(KxDtmAreaDialogTest, ARingThroughTrianglesAsksBeforeTheMeshChanges)
{
    auto* task = Start();
    // The leg from G3 (20, 0) to G8 (10, 20) crosses the middle row at (15, 10), halfway between
    // G5 and G6. It follows no existing line, and neither does the leg back to G1.
    Catch(task, {"G1", "G3", "G8", "G1"});
    feedback.AnswerNext(-2); // "&Abbrechen"
    task->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QString::fromUtf8("Zur Berechnung der 3D-Fläche muss die Vermaschung geändert werden.\n\nHinweis: Die "
                                "Berechnung der 2D-Fläche ist eine andere Aufgabe außerhalb des DGM."));
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(host.ended);

    // The caught points survive the cancelled run, so OK is enough to try again. The mesh is still
    // unchanged, hence the same question comes a second time.
    feedback.AnswerNext(1); // "&Einverstanden"
    task->OnOK();
    EXPECT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(Joined("G3", "G8"));
    EXPECT_TRUE(Joined("G8", "G1"));
    // The triangle has a base of 20 m and a height of 20 m: 20 * 20 / 2 = 200 m².
    EXPECT_NEAR(task->GetResult()[1], 200.0, 1e-9);
    // The base of 20 m and two slanting legs of sqrt(10² + 20²), about 22.36 m each, give roughly
    // 64.72 m.
    EXPECT_NEAR(task->GetResult()[0], 20.0 + 2.0 * std::hypot(10.0, 20.0), 1e-9);
}
} // namespace kxdtmareadialogtest
