// Hyperlink marks of a project view: a point or line whose attributes hold a link gets a mark while the layer table
// shows hyperlinks and the attributes may hold them; the marks of the whole picture are kept, and a double click on
// one opens the viewer on its owner's attribute text (nothing skipped) instead of editing; beside a mark, or with
// the marks hidden, the double click edits as before.

#include "KxCoorDisplayTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"
#include "engine/ui/KxViewHyperlinksDialog.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "project/ui/KxCoorTaskStarter.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace kxcoorviewhyperlinktest
{
using kxcoordisplaytest::KxTestProject;

/// Services of a program whose active frame is a project window, where the project views' options live.
class KxProjectFrameServices : public KxCoreServices
{
public:
    int GetActiveFrameType() override { return 1; }
};

/// Counts the point edits the view starts.
class KxCountingStarter : public KxCoorTaskStarter
{
public:
    KxCountingStarter() { m_previous = Install(this); }
    ~KxCountingStarter() override { Install(m_previous); }
    KxCountingStarter(const KxCountingStarter&) = delete;
    KxCountingStarter& operator=(const KxCountingStarter&) = delete;
    int EditPoint(KxCoorView&, int, double, double, int, const QPoint*) override { return ++edits; }
    int EditPolyline(KxCoorView&, int, double, double, int) override { return 0; }
    int EditAxis(KxCoorView&, int) override { return 0; }
    int DivideLine(KxCoorView&) override { return 0; }
    int JoinLine(KxCoorView&) override { return 0; }
    int edits = 0;

private:
    KxCoorTaskStarter* m_previous = nullptr;
};

class KxCoorViewHyperlinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = KxCoreServices::Install(&services);
        services.SetSetting(1, 56);
        services.SetSetting(10, KxViewHyperlinksDialog::kMaxAttributesSetting);
        layers = services.GetLayers();
        ASSERT_NE(layers, nullptr);
        layers->SetViewHyperlink(1);
        project.AddPoints({{"1", 100.0, 200.0, 50.0, "A"}, {"2", 160.0, 230.0, 51.0, "A"}});
        tag_OBJINFO info;
        info.pObjType = kxcoordisplaytest::AppType(QStringLiteral("A"));
        info.attributes = QStringLiteral("Stein|Fotos/Haus.PNG");
        project.GetPointArray()->SetPointCode(project.PointIndex("1"), &info);
        // Symbols large enough for their marks.
        project.SetSizeOfItem(0, 40.0);
        ASSERT_TRUE(view.CreateView(nullptr, 0, &project));
        view.GetWidget()->resize(300, 200);
        view.OnSize(300, 200);
        view.RefreshView(7, 0, nullptr);
        view.Render();
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        layers->SetViewHyperlink(0);
        KxCoreServices::Install(previous);
    }
    void DoubleClick(const QPoint& client)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            QMouseEvent event(type, QPointF(client), view.GetWidget()->mapToGlobal(QPointF(client)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view.GetWidget(), &event);
        }
    }
    /// The client point of the first mark.
    QPoint Mark() const
    {
        double x = 0.0, y = 0.0, z = 0.0;
        view.GetHyperlinkMarks()->GetPoint(0, &x, &y, &z);
        return view.UtmToClient(x, y);
    }

    KxProjectFrameServices services;
    KxCoreServices* previous = nullptr;
    KxLayers* layers = nullptr;
    KxTestProject project;
    KxMainView view;
    kxw::test::ModalDriver modal;
};

// One mark, for the point with the link, beside it; the whole picture drawn again keeps one.
TEST_F(KxCoorViewHyperlinkTest, PointWithALinkGetsOneMarkBesideIt)
{
    ASSERT_NE(view.GetHyperlinkMarks(), nullptr);
    ASSERT_EQ(view.GetHyperlinkMarks()->GetCount(), 1);
    tag_OBJINFO info;
    view.GetHyperlinkMarks()->GetInfo(0, &info);
    EXPECT_EQ(info.attributes, QStringLiteral("Stein|Fotos/Haus.PNG"));
    const QPoint point = view.UtmToClient(100.0, 200.0);
    const QPoint mark = Mark();
    EXPECT_LT(mark.x(), point.x()) << "north-west of the point";
    EXPECT_LT(mark.y(), point.y()) << "north-west of the point";
    EXPECT_LT((mark - point).manhattanLength(), 80);
    view.RefreshView(7, 0, nullptr);
    view.Render();
    EXPECT_EQ(view.GetHyperlinkMarks()->GetCount(), 1);
}

// On the mark the viewer opens on the whole attribute text, and OK ends the double click there; a point without a
// mark is edited; with the marks switched off the mark's place opens nothing.
TEST_F(KxCoorViewHyperlinkTest, DoubleClickOnAMarkOpensTheViewerInsteadOfEditing)
{
    KxCountingStarter starter;
    QStringList links;
    modal.onModal(KxViewHyperlinksDialog::kTemplateId, [&links](kxw::test::UiProbe& probe) {
        if (auto* dialog = dynamic_cast<KxViewHyperlinksDialog*>(probe.dialog())) links = dialog->GetLinks();
        probe.click(IDOK);
    });
    DoubleClick(Mark());
    EXPECT_EQ(links, (QStringList{QStringLiteral("Fotos/Haus.PNG")})) << "nothing of the text skipped but non-links";
    EXPECT_EQ(starter.edits, 0);

    DoubleClick(view.UtmToClient(160.0, 230.0));
    EXPECT_EQ(starter.edits, 1) << "the other point has no mark";
    layers->SetViewHyperlink(0);
    DoubleClick(Mark());
    EXPECT_EQ(starter.edits, 1) << "hidden marks open nothing (an unscripted viewer would fail the test)";
}
// A line with a link gets its mark too, and the mark opens the viewer on the line's attributes.
TEST_F(KxCoorViewHyperlinkTest, LineWithALinkGetsAMarkThatOpensItsLinks)
{
    KxCoorLine* line = project.AddLine("L1", "A", {project.PointIndex("1"), project.PointIndex("2")});
    line->GetCode()->attributes = QStringLiteral("Leitung|Plaene/Schacht.pdf");
    view.RefreshView(7, 0, nullptr);
    view.Render();
    ASSERT_EQ(view.GetHyperlinkMarks()->GetCount(), 2);
    std::int64_t lineMark = -1;
    for (std::int64_t i = 0; i < 2; ++i) {
        tag_OBJINFO info;
        view.GetHyperlinkMarks()->GetInfo(i, &info);
        if (info.attributes.contains(QStringLiteral("Schacht"))) lineMark = i;
    }
    ASSERT_GE(lineMark, 0);
    double x = 0.0, y = 0.0, z = 0.0;
    view.GetHyperlinkMarks()->GetPoint(lineMark, &x, &y, &z);
    QStringList links;
    modal.onModal(KxViewHyperlinksDialog::kTemplateId, [&links](kxw::test::UiProbe& probe) {
        if (auto* dialog = dynamic_cast<KxViewHyperlinksDialog*>(probe.dialog())) links = dialog->GetLinks();
        probe.click(IDOK);
    });
    DoubleClick(view.UtmToClient(x, y));
    EXPECT_EQ(links, (QStringList{QStringLiteral("Plaene/Schacht.pdf")}));
}
} // namespace kxcoorviewhyperlinktest
