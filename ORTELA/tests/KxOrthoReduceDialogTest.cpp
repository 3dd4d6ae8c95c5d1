// The normal-height reduction's parameters on a real project: without a reference system k1 is 0 and an attribute
// that no object type carries is refused; at latitude 45 (UTM zone 32, on its central meridian) k1 is -0.000832,
// each gravity kind lists its own attributes and shows its own formula, the points' means are the substitute
// values, and OK lists the reduction of the stations with height differences.

#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace orthoreducedialogtest
{
constexpr double kNorthing45 = 4982950; // UTM, GRS80: latitude 45 on the central meridian

// The base class supplies the application, the project, the facade and the modal driver that the
// tests use. This class adds a station that can be reduced and a recorder for the dialog's
// questions. Each test gets a new fixture object, so the recorder starts empty and its counts can
// be compared with exact numbers.
class KxOrthoReduceDialogTest : public kxobstasktest::ObsTaskTest
{
protected:
    /// Station S with a height difference of 10 m to A.
    void AddRisingStation()
    {
        // The sight gets its height difference by hand: the flag is set together with dH and its
        // standard deviation, because the reduction lists stations with height differences.
        KxObsTarget up = kxobstasktest::Sight("A", 100, 0);
        up.flags |= kxObsHeight;
        up.dH = 10;
        up.sigmaDH = 0.001;
        KxRecordingFeedback added;
        geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), {up}}, true, added);
    }
    // The tests below expect 0 from this call after a cancelled dialog and 1 after a reduction
    // that was carried out.
    int Run() { return ObsTaskTest::Run("ReduceOrthometric"); }

    KxRecordingFeedback told;
};

// The test has three stages that build on each other: a project without a reference system, the
// same project with a datum and two points, and a second dialog object that reads what the OK of
// the second stage kept.
TEST_F(KxOrthoReduceDialogTest, ParametersFollowTheSystemAndTheGravityKind)
{
    AddRisingStation();

    modal.onModal(KxOrthoReduceDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxOrthoReduceDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        // The recorder has to be in place before the first OK, so that the refusal is recorded and
        // can be identified by its text id.
        dialog->SetFeedback(told);
        EXPECT_EQ(d.caption(), QStringLiteral("Normalhöhen-Reduktion"));
        EXPECT_EQ(d.text(KxOrthoReduceDialog::kK1), QStringLiteral("0.0")) << "no reference system";
        // k2 to k4 are those the last OK kept (the user's settings outlive a run), k1 is never kept.
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(told.Questions()[0].question.textId, 21192u) << "no object type carries a gravity attribute";
        // The refused OK leaves the dialog open, so the cancel is what ends it and makes Run give
        // 0.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(app.Reports().templates.isEmpty());

    KxObjectType* tree = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
    ASSERT_NE(tree, nullptr);
    // There is one attribute for each gravity kind. Each list below must then hold exactly one
    // entry, and a list that ignored the chosen kind would show two.
    tree->AddAttribute(QStringLiteral("BOUGUER"), 4);
    tree->AddAttribute(QStringLiteral("SCHWERE"), 9);
    auto datum = std::make_unique<KxDatum>();
    ASSERT_EQ(datum->SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                  "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                                  "0.000|6371000|0.13|"),
                                   QString()),
              1);
    project.SetDatum(std::move(datum));
    // The heights 100 and 110 give the mean 105.0 and the anomalies 20 and 30 give 25.0, the two
    // substitute values checked below. The two points differ in both values, so a mean taken from
    // a single point would be noticed.
    const struct
    {
        const char* name;
        double north, z;
        const char* anomaly;
    } points[] = {{"S", kNorthing45, 100, "20"}, {"A", kNorthing45 + 100, 110, "30"}};
    for (const auto& p : points)
        ASSERT_GE(kxobstasktest::AddTypedPoint(project, p.name, KxPoint3D(32500000, p.north, p.z), tree,
                                               QStringLiteral("BOUGUER"), QString::fromLatin1(p.anomaly)),
                  0);
    modal.onModal(KxOrthoReduceDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxOrthoReduceDialog::kK1), QStringLiteral("-0.000832"));
        auto* attributes = dynamic_cast<kxw::ComboBox*>(d.dialog()->GetDlgItem(KxOrthoReduceDialog::kAttribute));
        ASSERT_NE(attributes, nullptr);
        ASSERT_EQ(attributes->GetCount(), 1);
        EXPECT_EQ(attributes->GetLBText(0), QStringLiteral("BOUGUER"));
        EXPECT_TRUE(d.visible(KxOrthoReduceDialog::kK3));
        EXPECT_EQ(d.text(KxOrthoReduceDialog::kMeanHeight), QStringLiteral("105.0"));
        EXPECT_EQ(d.text(KxOrthoReduceDialog::kMeanGravity), QStringLiteral("25.0"));
        EXPECT_EQ(d.text(KxOrthoReduceDialog::kMeanLabel), QStringLiteral("Mittlere Schwereanomalie (mgal)"));

        // Choosing the other kind refills the same combo box, so the pointer fetched above is used
        // again for the new list.
        d.select(KxOrthoReduceDialog::kGravityType, 1);
        ASSERT_EQ(attributes->GetCount(), 1);
        EXPECT_EQ(attributes->GetLBText(0), QStringLiteral("SCHWERE"));
        for (unsigned id : {unsigned(KxOrthoReduceDialog::kK3), unsigned(KxOrthoReduceDialog::kK4),
                            unsigned(KxOrthoReduceDialog::kMinusLabel), unsigned(KxOrthoReduceDialog::kCloseLabel)})
            EXPECT_FALSE(d.visible(int(id))) << id;
        EXPECT_EQ(d.text(KxOrthoReduceDialog::kTermLabel), QStringLiteral("* dH * FAm"));
        // The points carry values for BOUGUER and none for SCHWERE, so there is nothing to average
        // and the field stays empty instead of showing 0.
        EXPECT_TRUE(d.text(KxOrthoReduceDialog::kMeanGravity).isEmpty()) << "no point has a gravity value";

        // The kind goes back to 0 before OK, so that the reduction uses the attribute for which
        // the points have values.
        d.select(KxOrthoReduceDialog::kGravityType, 0);
        d.type(KxOrthoReduceDialog::kK2, QStringLiteral("0.002"));
        d.click(IDOK);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Obs.ReduceOrtho1")));
    EXPECT_TRUE(app.Reports().templates.contains(QStringLiteral("Obs.ReduceOrtho2a"))) << "Bouguer anomalies";

    // This dialog is constructed but never shown. GetParameters still fills in the kept settings
    // although it returns -1, since the attribute's index is found during OK. The coefficients
    // count from 0, so k2 is coeff[1].
    KxOrthoReduceDialog again(project, *geo->GetObsData(0), false, false, nullptr);
    KxObsOrtho::Params params;
    EXPECT_EQ(again.GetParameters(params), -1) << "no attribute found before OK";
    EXPECT_DOUBLE_EQ(params.coeff[1], 0.002) << "k2 kept from the last OK";
    EXPECT_EQ(params.attributeName, QStringLiteral("BOUGUER"));
    EXPECT_EQ(params.method, 0);
}

// The project has no gravity attribute either, so OK has two reasons to refuse. The single
// recorded message shows that the number check comes first.
TEST_F(KxOrthoReduceDialogTest, LettersInACoefficientAreRefusedBeforeAnythingElse)
{
    AddRisingStation();
    // The checks inside the handler run only if the dialog opens. This flag makes the test fail if
    // it never does.
    bool shown = false;
    modal.onModal(KxOrthoReduceDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        shown = true;
        auto* dialog = dynamic_cast<KxOrthoReduceDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(told);
        // The fifth character is the letter l in place of the digit 1.
        d.type(KxOrthoReduceDialog::kK2, QStringLiteral("0.00l12"));
        d.click(IDOK);
        EXPECT_EQ(told.Messages(), QStringList{kxw::DataExchange::MsgNumber()}) << "not the missing attribute";
        EXPECT_EQ(d.focusId(), int(KxOrthoReduceDialog::kK2));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(app.Reports().templates.isEmpty());
}
} // namespace orthoreducedialogtest
