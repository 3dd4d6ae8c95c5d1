// The difference model of a cut-and-fill run in the running program: after "Ja" to the question it is a new project
// of the program named "Volumenmodell", whose terrain model over the height differences is valid, shows its signed
// gradient and is marked modified, while the surveyed project keeps its points.

#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"
#include "project/ui/KxCoorDoc.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace kxdtmdifferenceprojecttest
{
using ortelatest::TempDataHome;
using ortelatest::TestOrtela;

TEST(KxDtmDifferenceProject, YesToTheQuestionMakesTheVolumeModelANewProjectOfTheProgram)
{
    TempDataHome data;
    TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({}));
    KxCoorBase* survey = dynamic_cast<KxCoorBase*>(KxProject::MakeEmptyProject());
    ASSERT_NE(survey, nullptr);
    for (int i = 0; i < 16; ++i) {
        const double x = 10.0 * (i % 4) + 0.37 * ((i * 7) % 5), y = 10.0 * (i / 4) + 0.29 * ((i * 3) % 7);
        survey->GetPointArray()->AddPoint(QString::number(i + 1).toStdU16String().c_str(), 0x7, x, y, 5.0 + 0.1 * x,
                                          nullptr, nullptr, -1, nullptr, 1);
    }
    survey->LockView(0);
    auto* dtm = dynamic_cast<KxDtmFacade*>(survey->GetDtm(1));
    ASSERT_NE(dtm, nullptr);
    std::vector<std::int64_t> all(16);
    std::iota(all.begin(), all.end(), 0);
    KxRecordingFeedback feedback;
    ASSERT_EQ(dtm->Triangulate(all.data(), 16, 0, feedback), 1);
    const int documents = app.GetCoorDocCount();

    KxDtmVolumeOptions choice;
    choice.volumes.earlierHeight = 6.5;
    feedback.AnswerNext(1); // "Ja"
    ASSERT_EQ(dtm->BuildDifferenceModel(nullptr, choice, feedback, app.GetReports(1)), 1);
    ASSERT_EQ(app.GetCoorDocCount(), documents + 1);
    KxCoorBase* model = app.GetCoorDoc(documents)->GetBase();
    ASSERT_NE(model, survey);
    EXPECT_TRUE(model->GetName(0).startsWith(QStringLiteral("Volumenmodell"))) << model->GetName(0).toStdString();
    EXPECT_EQ(survey->GetPointCount(), 16);
    ASSERT_GT(model->GetPointCount(), 16) << "the survey's points and the new ones on the zero line";
    for (std::int64_t k = 0; k < model->GetPointCount(); ++k) {
        const KxPoint3D p = model->GetPoint3D(k);
        EXPECT_NEAR(p.z, 0.1 * p.x - 1.5, 1e-9) << "the survey less the plane at " << p.x << " " << p.y;
    }
    auto* difference = dynamic_cast<KxDtmFacade*>(model->GetDtm(0));
    ASSERT_NE(difference, nullptr);
    EXPECT_TRUE(difference->IsValid());
    EXPECT_EQ(difference->GetViewSettings().gradientTableMode, 1);
    EXPECT_EQ(model->GetShowOfItem(10), 1) << "the gradient is shown";
    EXPECT_NE(model->GetModified(nullptr, 0), 0);
}
} // namespace kxdtmdifferenceprojecttest
