// The difference model after the question of a cut-and-fill run, through the facade: which answer builds which
// model (with or without new points, none, the run stopped), the new project's name, its shown items, its signed
// gradient and its modified state; and the signed gradient itself against hand-computed levels.

#include "facade/KxDtmFacade.h"

#include "app/KxReports.h"
#include "display/KxDtmGradient.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmTargetProject.h"

#include <QString>
#include <gtest/gtest.h>

namespace kxdtmdifferencemodeltest
{
/// A survey of its own: the 4 x 4 grid of 10 m on the plane z = 5 + 0.1 x.
struct TiltedSurvey
{
    TiltedSurvey()
    {
        for (int i = 0; i < 16; ++i) {
            const std::u16string name = QString::number(i + 1).toStdU16String();
            const double x = 10.0 * (i % 4), y = 10.0 * (i / 4);
            store.AddPoint(name.c_str(), 0x87, x, y, 5.0 + 0.1 * x, nullptr, nullptr, -1, nullptr, 1);
        }
        built = facade.GetDtmBase()->TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    KxPointArray store{100, 0};
    KxDtmFacade facade{&store};
    KxRecordingFeedback feedback;
    bool built = false;
};

/// Records nothing: the lists of the run load and write.
class QuietReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    int OutputList(int) override { return 1; }
};

int DmPoints(const KxPointArray& points)
{
    int count = 0;
    for (std::int64_t k = 0; k < points.GetCount(); ++k)
        count += points.GetName(k).trimmed().startsWith(QStringLiteral("DM ")) ? 1 : 0;
    return count;
}

TEST(KxDtmDifferenceModel, TheAnswerAfterTheVolumesDecidesTheModel)
{
    struct Case
    {
        const char* what;
        bool list;
        std::vector<std::int64_t> answers;
        int models;      // new projects made
        bool newPoints;  // the model has points "DM n"
        const char* name;
    } const cases[] = {
        {"Ja", true, {1}, 1, true, "Volumenmodell"},
        {"Ohne DM-Punkte, confirmed", true, {-2, 1}, 1, false, "Volumenmodell"},
        {"Ohne DM-Punkte, declined", true, {-2, 2}, 0, false, ""},
        {"Nein", true, {-3}, 0, false, ""},
        {"Abbrechen", true, {-4}, 0, false, ""},
        {"box closed", true, {2}, 0, false, ""},
        {"no list, no question", false, {}, 1, true, "Differenzmodell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiltedSurvey later;
        ASSERT_TRUE(later.built);
        KxDtmTargetProjects targets;
        QuietReports reports;
        KxRecordingFeedback feedback;
        for (const std::int64_t answer : c.answers) feedback.AnswerNext(answer);
        KxDtmVolumeOptions choice;
        choice.volumes.earlierHeight = 6.5;
        choice.listMode = c.list ? 0 : -1;
        ASSERT_EQ(later.facade.BuildDifferenceModel(nullptr, choice, feedback, c.list ? &reports : nullptr), 1);
        ASSERT_EQ(static_cast<int>(targets.made.size()), c.models);
        EXPECT_EQ(feedback.Questions().size(), static_cast<qsizetype>(c.answers.size()));
        if (!c.models) continue;
        KxDtmTargetProject& project = *targets.made.front();
        EXPECT_EQ(project.name, QString::fromLatin1(c.name));
        ASSERT_NE(project.Dtm(), nullptr);
        EXPECT_TRUE(project.Dtm()->IsValid());
        EXPECT_EQ(DmPoints(project.points) > 0, c.newPoints);
        EXPECT_EQ(project.GetPointCount(), 16 + DmPoints(project.points));
        EXPECT_EQ(project.locked, 0) << "the view is unlocked at the end";
        EXPECT_EQ(project.modified, 1);
        EXPECT_EQ(project.GetShowOfItem(10), 1) << "the gradient";
        EXPECT_EQ(project.GetShowOfItem(3), 1) << "the points";
        EXPECT_EQ(project.GetShowOfItem(1), 0) << "no point symbols";
        EXPECT_EQ(project.Dtm()->GetViewSettings().gradientTableMode, 1) << "cut and fill: a signed table";
    }
}

TEST(KxDtmDifferenceModel, TheSignedGradientRunsFromNoColourBelowThroughTheLevelsToTheHighest)
{
    // Heights -1.5 to +1.5 m over the 30 m wide plane: the automatic step of a 3 m range is 0.2 m, its first level
    // -1.4 m.
    TiltedSurvey survey;
    for (std::int64_t k = 0; k < survey.store.GetCount(); ++k) {
        double x = 0, y = 0, z = 0;
        survey.store.GetPoint(k, &x, &y, &z);
        survey.store.ReplaceCoords(k, x, y, 0.1 * x - 1.5);
    }
    survey.facade.GetDtmBase()->InvalidateMinMaxHeight();
    survey.facade.SetColorGradient();
    const KxDtmViewSettings& view = survey.facade.GetViewSettings();
    ASSERT_EQ(view.gradientTableMode, 1);
    std::vector<double> levels{-1.5};
    for (int k = -7; k <= 7; ++k) levels.push_back(0.2 * k);
    levels.push_back(1.5);
    ASSERT_EQ(view.gradientLevels.size(), levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k) EXPECT_NEAR(view.gradientLevels[k], levels[k], 1e-9) << k;
    EXPECT_EQ(view.gradientColors.front(), -1) << "nothing below the lowest height";
    const auto base = static_cast<std::uint32_t>(0x00FFFF);
    for (std::size_t k = 1; k < levels.size(); ++k)
        EXPECT_EQ(static_cast<std::uint32_t>(view.gradientColors[k]),
                  KxDtmGradient::GetRampColor(base, view.gradientLevels.front(), view.gradientLevels.back(),
                                              view.gradientLevels[k], true))
            << k;
    EXPECT_EQ(view.gradientColor, view.gradientColors.back()) << "the highest colour becomes the base";

    // Heights on one side of 0 only: the automatic ramp.
    TiltedSurvey fill;
    fill.facade.SetColorGradient();
    EXPECT_EQ(fill.facade.GetViewSettings().gradientTableMode, 0);
    EXPECT_TRUE(fill.facade.GetViewSettings().gradientLevels.empty());
    EXPECT_GE(fill.facade.GetViewSettings().gradientStep, 0.001);
}
} // namespace kxdtmdifferencemodeltest
