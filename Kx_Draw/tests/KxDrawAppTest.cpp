// The drawing application without windows: templates and their document strings, the recent-file list, the ProVI
// exit code, the answers without projects, the empty project for imports, and overlays of closed projects.

#include "project/ui/KxDrawApp.h"

#include "KxProjectTestSupport.h"
#include "framework/KxDocManager.h"
#include "framework/KxDocView.h"
#include "geometry/KxRect.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorDocTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// A view that records the hints it was told.
class KxHintRecordingView : public KxDocView
{
public:
    void OnUpdate(KxDocView* sender, long hint, void*) override { hints.push_back({sender, hint}); }
    std::vector<std::pair<KxDocView*, long>> hints;
};
} // namespace

TEST(KxDrawAppTest, TemplatesCarryTheirDocumentStringsAndRegisterOnce)
{
    KxProjectTestApp app;
    KxCoorDocTemplate* coor = app.AddCoorTemplate(1);
    KxMultiDocTemplate* draw = app.AddDrawTemplate(1);
    ASSERT_NE(app.GetDocManager(), nullptr);
    EXPECT_EQ(app.AddCoorTemplate(1), coor);
    EXPECT_EQ(app.GetDocManager()->GetTemplateCount(), 2);
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::windowTitle), QStringLiteral("ORTELA"));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::docName), QStringLiteral("Projekt"));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::filterName), QStringLiteral("KX Projekt Datei (*.KX;*.KXZ;*.KXM)"));
    EXPECT_EQ(coor->GetExtensions(), (QStringList{QStringLiteral(".KX"), QStringLiteral(".KXZ"), QStringLiteral(".KXM")}));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::regFileTypeId), QStringLiteral("KX.ORTELA.Project"));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::regFileTypeName), QStringLiteral("ORTELA Projekt"));
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::windowTitle), QStringLiteral("Planfenster"));
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::docName), QString());
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::filterName), QStringLiteral("M-Datei (*.M;*.MF;*.MFZ)"));
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::regFileTypeId), QStringLiteral("KX.ORTELA.Plan"));
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::regFileTypeName), QStringLiteral("ORTELA Plan"));
}

TEST(KxDrawAppTest, OnlyProjectFilesEnterTheRecentFileList)
{
    KxProjectTestApp app;
    for (const char* path : {"/p/a.kx", "/p/b.KXZ", "/p/c.KXM", "/p/d.MF", "/p/e.KX", "/p/a.kx"})
        app.AddToRecentFileList(QString::fromLatin1(path));
    EXPECT_EQ(app.GetRecentFiles(), (QStringList{QStringLiteral("/p/a.kx"), QStringLiteral("/p/e.KX")}));
}

TEST(KxDrawAppTest, ExitCodeTellsProViWhatWasSaved)
{
    struct Case
    {
        std::vector<unsigned> saves;
        int expected;
    };
    const Case cases[] = {
        {{}, 7},          // nothing saved: the framework's code
        {{2}, 10},        // a terrain model saved
        {{0}, 10},        // a save without changed kinds
        {{4, 1}, 11},     // points and lines among the saved kinds
        {{3}, 11},
    };
    for (const Case& c : cases) {
        KxProjectTestApp app;
        for (unsigned kinds : c.saves)
            app.SetProVISaved(kinds);
        EXPECT_EQ(app.ExitInstance(7), c.expected);
    }
}

TEST(KxDrawAppTest, WithoutProjectsTheQuestionsAnswerNone)
{
    KxProjectTestApp app;
    EXPECT_EQ(app.GetCoorDocCount(), 0);  // before the template exists
    EXPECT_EQ(app.GetCoorDoc(0), nullptr);
    app.AddCoorTemplate(1);
    EXPECT_EQ(app.GetCoorDocIndex(), -1);
    EXPECT_EQ(app.GetActiveFrameType(), -1);
    QString message;
    EXPECT_EQ(app.CheckPrecision(3, &message), 1);
    EXPECT_EQ(app.GetCoorFrame(), nullptr);
    EXPECT_EQ(app.GetCoorModifiedCount(), 0);
}

TEST(KxDrawAppTest, EmptyProjectForAnImportIsMadeAtTheEnd)
{
    KxProjectTestApp app;
    app.AddCoorTemplate(1);
    QTemporaryDir folder;
    ASSERT_NE(app.OpenDocumentFile(CopyProjectA(folder.path())), nullptr);
    EXPECT_EQ(app.CreateEmptyCoorDoc(), 1);  // no active project: a new one at position 1
    ASSERT_EQ(app.GetCoorDocCount(), 2);
    EXPECT_EQ(app.GetCoorDoc(1)->IsEmpty(), 1);
    EXPECT_EQ(app.GetCoorDoc(1)->GetTitle(), QStringLiteral("Projekt"));
}

TEST(KxDrawAppTest, OverlaysOfClosedProjectsAreSkipped)
{
    KxProjectTestApp app;
    app.AddCoorTemplate(1);
    KxCoorDoc* shown = app.StartCoorView();
    KxCoorDoc* behind = app.StartCoorView();
    ASSERT_NE(behind, nullptr);
    shown->AddOverlay(behind, 1);
    shown->AddOverlay(nullptr, 0);
    EXPECT_EQ(shown->GetOverlayCount(), 1);
    EXPECT_EQ(shown->GetOverlay(0), behind);
    EXPECT_EQ(shown->IsOverlay(behind), 1);
    app.GetCoorTemplate()->CloseDocument(behind);
    EXPECT_EQ(shown->GetOverlayCount(), 1);
    EXPECT_EQ(shown->GetOverlay(0), nullptr);
    KxRect box;
    box.SetRectEmpty();
    EXPECT_EQ(shown->GetOverlayMinMaxBox(box), 0);
}

TEST(KxDrawAppTest, ProjectViewsAreToldEveryDocumentUpdate)
{
    KxProjectTestApp app;
    app.AddCoorTemplate(1);
    KxCoorDoc* doc = app.StartCoorView();
    ASSERT_NE(doc, nullptr);
    KxHintRecordingView main;
    auto list = std::make_unique<KxHintRecordingView>();
    doc->AddView(&main);
    doc->AddView(list.get());
    app.UpdateAllDocuments();
    doc->GetBase()->RefreshView(4);  // the database's refresh reaches the views through the document
    doc->UpdateAllViews(&main, 2, nullptr);
    EXPECT_EQ(main.hints, (std::vector<std::pair<KxDocView*, long>>{{nullptr, 6}, {nullptr, 4}}));
    EXPECT_EQ(list->hints, (std::vector<std::pair<KxDocView*, long>>{{nullptr, 6}, {nullptr, 4}, {&main, 2}}));
    list.reset();  // a view that goes leaves its document
    EXPECT_EQ(doc->GetViews(), std::vector<KxDocView*>{&main});
    doc->RemoveView(&main);
    EXPECT_TRUE(doc->GetViews().empty());
}
