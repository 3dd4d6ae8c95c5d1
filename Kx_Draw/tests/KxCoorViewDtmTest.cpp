// The project view hands the terrain model its layers: the colour gradient (item 10) or else the slope shading
// (item 11) below everything in the full pass, the model lines (item 8) and the contour lines (item 9, full pass
// only) with the sizes of their items, an active model line again in the activated pass; and the project hands
// the model the view settings it read from the project file, when the model is made and when they are read.

#include "KxCoorDisplayTestSupport.h"
#include "api/KxDtm.h"
#include "files/KxFile.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using kxcoordisplaytest::KxTestProject;

namespace
{
/// A valid model that records what the view asks of it.
class RecordingViewDtm : public KxDtm
{
public:
    // The list is borrowed and must outlive the model; the fixture therefore declares it before
    // the project that owns the model, as members are destroyed in reverse order.
    explicit RecordingViewDtm(QStringList* calls) : m_calls(calls) {}
    int IsValid() const override { return 1; }
    // QString::arg writes the numbers in its short form, so a size of 9.0 is recorded as 9 and a
    // call reads like "lines -1 9".
    int DrawLines(const View&, std::int64_t active, double numberSize) override
    {
        *m_calls << QStringLiteral("lines %1 %2").arg(active).arg(numberSize);
        return 1;
    }
    int DrawContourLines(const View&, double density) override
    {
        *m_calls << QStringLiteral("contours %1").arg(density);
        return 1;
    }
    int DrawColorGradient(const View&, double density) override
    {
        *m_calls << QStringLiteral("gradient %1").arg(density);
        return 1;
    }
    int DrawSlopeShading(const View&, double exaggeration) override
    {
        *m_calls << QStringLiteral("slopes %1").arg(exaggeration);
        return 1;
    }
    // Joining key and text with an equals sign gives back the line of the settings file without
    // its line end, which is what the settings test compares.
    void SetViewParams(const QString& key, const QString& text) override { *m_calls << key + u'=' + text; }
    int AskViewColors(KxFeedback&) override
    {
        *m_calls << QStringLiteral("ask lines");
        return 1;
    }
    // The density works both ways: the value handed in is recorded, then 2.5 is handed back for
    // the view to keep as the item's size.
    int AskContourColors(double& density, KxFeedback&) override
    {
        *m_calls << QStringLiteral("ask contours %1").arg(density);
        density = 2.5;
        return 1;
    }
    int AskSlopeColors(KxFeedback&) override
    {
        *m_calls << QStringLiteral("ask slopes");
        return 0;
    }

private:
    QStringList* m_calls;
};

class DtmViewProject : public KxTestProject
{
public:
    using KxCoorBase::LoadViewParameters;
};

struct DtmViewCase
{
    const char* what;
    std::vector<unsigned> shown;
    QStringList calls;
};

class KxCoorViewDtmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints({{"1", 0, 0, 1e100, ""}, {"2", 100, 0, 1e100, ""}, {"3", 50, 80, 1e100, ""}});
        project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<RecordingViewDtm>(&calls));
        // Every layer starts hidden, and its size is one more than its item (8 gives 9, 11 gives
        // 12), so the number in a recorded call tells which item's size was passed.
        for (unsigned item : {8u, 9u, 10u, 11u}) {
            project.SetShowOfItem(item, 0);
            project.SetSizeOfItem(item, 1.0 + item);
        }
        view = std::make_unique<KxMainView>();
        ASSERT_TRUE(view->CreateView(nullptr, 0, &project));
        view->GetWidget()->resize(200, 150);
        view->OnSize(200, 150);
    }
    QStringList Rendered()
    {
        // Cleared first, so that the list holds just the calls of this refresh and rendering.
        calls.clear();
        view->RefreshView(7, 0, nullptr);
        view->Render();
        return calls;
    }

    QStringList calls;
    DtmViewProject project;
    std::unique_ptr<KxMainView> view;
};
} // namespace

TEST_F(KxCoorViewDtmTest, EachShownLayerIsDrawnWithItsSizeInItsPass)
{
    // In the full pass the lines are drawn with -1 for the active line; the calls are compared in
    // order, so the gradient has to come before the lines.
    const DtmViewCase cases[] = {
        {"nothing shown", {}, {}},
        {"lines and contours", {8, 9}, {QStringLiteral("lines -1 9"), QStringLiteral("contours 10")}},
        {"gradient before the lines", {8, 10}, {QStringLiteral("gradient 11"), QStringLiteral("lines -1 9")}},
        {"gradient alone", {10}, {QStringLiteral("gradient 11")}},
        {"slopes alone", {11}, {QStringLiteral("slopes 12")}},
    };
    for (const DtmViewCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All four items are set in each turn, as the shown flags of the case before would
        // otherwise remain.
        for (unsigned item : {8u, 9u, 10u, 11u})
            project.SetShowOfItem(item, std::find(c.shown.begin(), c.shown.end(), item) != c.shown.end() ? 1 : 0);
        EXPECT_EQ(Rendered(), c.calls);
    }
}

TEST_F(KxCoorViewDtmTest, AnActiveModelLineIsDrawnAgainInTheActivatedPass)
{
    project.SetShowOfItem(8, 1);
    // The full pass still gets -1; the activated pass adds a second call with the index 4. The
    // recording model does not look the index up, so no such line has to exist.
    project.SetActive(4, KxCoorBase::kActiveDtmLine);
    EXPECT_EQ(Rendered(), QStringList({QStringLiteral("lines -1 9"), QStringLiteral("lines 4 9")}));
    project.SetActive(1, KxCoorBase::kActivePoint);
    EXPECT_EQ(Rendered(), QStringList{QStringLiteral("lines -1 9")}) << "another kind is active";
}

TEST(KxCoorViewDtmSettingsTest, TheViewSettingsReadReachTheModelWhenItIsMadeAndWhenTheyAreRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("params.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("DTMCONTOURVIEW=1.0|2\r\nDTMLINEVIEW=7|0\r\n");
    }
    // Static, because a lambda without captures can name it only then; the maker is set for the
    // class and not for one project, and is taken out at the end.
    static QStringList calls;
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, [](KxProject&) -> std::unique_ptr<KxCoorFacade> {
        return std::make_unique<RecordingViewDtm>(&calls);
    });
    DtmViewProject project;
    KxFile before;
    ASSERT_TRUE(before.Open(path, 1));
    // With no model made yet the project has to keep what it reads; GetDtm(1) then makes the model
    // and hands it both settings in file order.
    ASSERT_EQ(project.LoadViewParameters(before), 1);
    EXPECT_TRUE(calls.isEmpty()) << "no model yet";
    ASSERT_NE(project.GetDtm(1), nullptr);
    EXPECT_EQ(calls, QStringList({QStringLiteral("DTMCONTOURVIEW=1.0|2"), QStringLiteral("DTMLINEVIEW=7|0")}));

    calls.clear();
    KxFile again;
    ASSERT_TRUE(again.Open(path, 1));
    ASSERT_EQ(project.LoadViewParameters(again), 1);
    EXPECT_EQ(calls, QStringList({QStringLiteral("DTMCONTOURVIEW=1.0|2"), QStringLiteral("DTMLINEVIEW=7|0")}));
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, nullptr);
}

TEST_F(KxCoorViewDtmTest, TheColourButtonOpensTheDialogOfTheChosenLayerAndKeepsItsDensity)
{
    KxRecordingFeedback feedback;
    const struct
    {
        int item;
        const char* call;
    } cases[] = {{8, "ask lines"}, {9, "ask contours 10"}, {11, "ask slopes"}, {12, nullptr}};
    // Item 9 asks with 10, the size from SetUp; for item 12 the model is not asked at all, so its
    // null entry stands for an empty list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        calls.clear();
        view->SetItemForView(c.item);
        view->SetColor(feedback);
        EXPECT_EQ(calls, c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList());
    }
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(9), 2.5) << "the contours' density is the dialog's";
}
