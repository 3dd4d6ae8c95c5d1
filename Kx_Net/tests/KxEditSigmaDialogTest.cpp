// The multipliers of the a-priori standard errors: the rows a network offers (weighted control marks, kinds and
// groups, the three baseline components), what one multiplier changes (its kind and group only, in ten-thousandths,
// one undo record; near 1 nothing; 0 or less refused), the example texts by angle unit, and the modal dialog: OK
// applies the ticked rows in one undo group and writes the report (golden list worked by hand from the templates),
// nothing applied keeps it open with the notice, a refused multiplier is told after the others were applied, and
// letters in a ticked multiplier are refused before anything is applied.

#include "KxNetFacadeFixture.h"
#include "KxNetListFile.h"
#include "KxNetRegisterResources.h"
#include "api/KxTaskCall.h"
#include "facade/KxNetSigmaFactors.h"
#include "facade/ui/KxEditSigmaDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <cmath>

namespace kxeditsigmatest
{
using Factors = KxNetSigmaFactors;

class KxEditSigmaDialogTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        KxNetFacadeFixture::SetUp();
        ASSERT_TRUE(list.installed);
        KxNetRegisterResources();
        // A spatial network: easting weighted, northing fixed, height weighted; distances in groups 0 and 2,
        // directions in group 1, baselines in groups 1 and 3.
        const std::vector<std::int64_t> p = AddPoints({{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}});
        MakeNetwork(KxNetwork::kSpatial, p,
                    {{kxNetFixed, 0, 1, 1, 0.0, 0.002},
                     {kxNetFixed, 0, 1, 2, 0.0, 0.0},
                     {kxNetFixed, 0, 2, 3, 0.0, 0.005},
                     {kxNetDistance, 0, 1, 2, 100.0, 0.003},
                     {kxNetDistance, 2, 1, 3, 100.0, 0.004},
                     {kxNetDirection, 1, 1, 2, 100.0, 0.0005},
                     {kxNetDirection, 1, 1, 3, 0.0, 0.0005},
                     {kxNetBaseline, 1, 1, 2, 100.0, 0.010},
                     {kxNetBaseline, 1, 1, 2, 0.0, 0.020},
                     {kxNetBaseline, 1, 1, 2, 0.0, 0.030},
                     {kxNetBaseline, 3, 1, 3, 0.0, 0.010},
                     {kxNetBaseline, 3, 1, 3, 100.0, 0.020},
                     {kxNetBaseline, 3, 1, 3, 0.0, 0.030}});
    }
    /// The standard error of the first record of the type (offset: the records after it).
    double Sigma(int type, std::int64_t offset = 0) const
    {
        std::int64_t count = 0;
        const std::int64_t start = facade.GetNetwork()->GetObsBlock(type, &count);
        return facade.GetNetwork()->GetObs(start + offset).sigma;
    }
    /// Runs the dialog with the script; its result.
    std::int64_t Run(const std::function<void(KxEditSigmaDialog&, kxw::test::UiProbe&)>& script)
    {
        KxEditSigmaDialog dialog(facade, nullptr);
        dialog.SetFeedback(&feedback);
        modal.onModal(KxEditSigmaDialog::kTemplate, [&](kxw::test::UiProbe& ui) { script(dialog, ui); });
        return dialog.DoModal();
    }

    kxnettest::NetListFile list;
    kxw::test::ModalDriver modal;
};

TEST_F(KxEditSigmaDialogTest, RowsFollowWeightedControlMarksKindsGroupsAndBaselineComponents)
{
    const std::vector<Factors::Row> rows = Factors::Rows(*facade.GetNetwork());
    const struct
    {
        const char* kind;
        const char* group;
        int key;
    } expected[] = {
        {"Ostwerte", "-", 11},           {"Höhen", "-", 13}, // the fixed northing is no weighted control
        {"Horizontalstrecken", "0", 30}, {"Horizontalstrecken", "2", 32},
        {"Richtungen", "1", 41},         {"Basislinien (DX)", "1", 91},
        {"Basislinien (DX)", "3", 93},   {"Basislinien (DY)", "1", 101},
        {"Basislinien (DY)", "3", 103},  {"Basislinien (DZ)", "1", 111},
        {"Basislinien (DZ)", "3", 113},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, QString::fromUtf8(expected[i].kind)) << i;
        EXPECT_EQ(rows[i].group, QString::fromLatin1(expected[i].group)) << i;
        EXPECT_EQ(rows[i].key, expected[i].key) << i;
        EXPECT_EQ(rows[i].factor, 1.0) << "no adjustment yet: " << i;
    }
}

TEST_F(KxEditSigmaDialogTest, AMultiplierChangesOnlyItsKindAndGroupInTenThousandths)
{
    EXPECT_EQ(Factors::Apply(facade, 32, 1.23456), Factors::kApplied);
    EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 1), 0.004 * 1.2346) << "12346 ten-thousandths";
    EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 0), 0.003) << "group 0 untouched";
    ASSERT_EQ(project.undo.GetCount(), 1);
    EXPECT_EQ(project.undo.GetRecord(0)->nType, 43u);

    // DY of group 3: the second record of the second triple alone.
    EXPECT_EQ(Factors::Apply(facade, 103, 2.0), Factors::kApplied);
    for (std::int64_t k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ(Sigma(kxNetBaseline, k), (k == 4 ? 2.0 : 1.0) * 0.01 * double(k % 3 + 1)) << k;

    // The weighted height mark; the easting keeps its standard error.
    EXPECT_EQ(Factors::Apply(facade, 13, 0.5), Factors::kApplied);
    EXPECT_DOUBLE_EQ(Sigma(kxNetFixed, 2), 0.0025);
    EXPECT_DOUBLE_EQ(Sigma(kxNetFixed, 0), 0.002);

    const struct
    {
        double multiplier;
        Factors::Outcome outcome;
    } unchanged[] = {{1.0, Factors::kUnchanged}, {1.00009, Factors::kUnchanged}, {0.99991, Factors::kUnchanged},
                     {0.0001, Factors::kIgnored},  {0.0, Factors::kIgnored},       {-2.0, Factors::kIgnored}};
    const std::int64_t records = project.undo.GetCount();
    for (const auto& c : unchanged) {
        EXPECT_EQ(Factors::Apply(facade, 30, c.multiplier), c.outcome) << c.multiplier;
        EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 0), 0.003) << c.multiplier;
    }
    EXPECT_EQ(project.undo.GetCount(), records);
}

TEST_F(KxEditSigmaDialogTest, ExamplesFollowTheKindAndTheAngleUnit)
{
    const struct
    {
        int key;
        bool gon;
        const char* text;
    } cases[] = {
        {41, true, "1 mgon  -> 1.50 mgon"}, {51, true, "1 mgon  -> 1.50 mgon"}, {80, true, "1 mgon  -> 1.50 mgon"},
        {41, false, "1.00\"   -> 1.50\""},  {80, false, "1.00\"   -> 1.50\""},  {30, true, "1 mm    -> 1.50 mm"},
        {13, false, "1 mm    -> 1.50 mm"},  {91, true, "1 mm    -> 1.50 mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Factors::Example(c.key, 1.5, c.gon), QString::fromLatin1(c.text)) << c.key << c.gon;
}

TEST_F(KxEditSigmaDialogTest, OkAppliesTheTickedRowsInOneUndoGroupAndListsThem)
{
    const std::int64_t result = Run([](KxEditSigmaDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl& rows = *dialog.List();
        ASSERT_EQ(rows.GetItemCount(), 11);
        for (int row = 0; row < rows.GetItemCount(); ++row)
            EXPECT_EQ(rows.GetCheck(row), 1) << row;
        EXPECT_EQ(rows.GetItemText(3, 2), QStringLiteral("1.000"));
        rows.SetItemText(3, 2, QStringLiteral("1.23456")); // distances, group 2
        rows.SetItemText(4, 2, QStringLiteral("1.5"));     // directions, group 1
        rows.SetItemText(2, 2, QStringLiteral("3"));       // distances, group 0: not ticked
        rows.SetCheck(2, 0);
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 1), 0.004 * 1.2346);
    EXPECT_DOUBLE_EQ(Sigma(kxNetDirection, 0), 0.0005 * 1.5);
    EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 0), 0.003) << "an unticked row changes nothing, even edited";
    ASSERT_EQ(project.undo.GetCount(), 2);
    EXPECT_EQ(project.undo.GetRecord(0)->iStamp, project.undo.GetRecord(1)->iStamp) << "one undo step";
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    // The head, then one row per applied multiplier: the fields of "Network.FactorApriori2" at their columns
    // (text 26 wide, group 6, the factor in ####.####, the example) under the head, the lines' first character
    // dropped.
    const QString expected = QStringLiteral("\n\n\n\n"
                                            "  Standardabweichungen a priori mit Faktoren multipliziert\n"
                                            "  Beobachtungen               Gruppe  Faktor      Beispiel\n"
                                            "  Horizontalstrecken          2          1.2346   1 mm    -> 1.23 mm\n"
                                            "  Richtungen                  1          1.5000   1 mgon  -> 1.50 mgon\n");
    EXPECT_EQ(list.Text().toStdString(), expected.toStdString());
}

TEST_F(KxEditSigmaDialogTest, NothingAppliedKeepsTheDialogOpenAndARefusedMultiplierIsToldAfterwards)
{
    const std::int64_t result = Run([this](KxEditSigmaDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl& rows = *dialog.List();
        rows.SetItemText(2, 2, QStringLiteral("0"));
        ui.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("EditDlg"));
        EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u) << "nothing done";
        EXPECT_TRUE(ui.window()->IsWindowVisible()) << "stays open";
        rows.SetItemText(5, 2, QStringLiteral("2"));
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.Message(),
              QStringLiteral("Ein Faktor kleiner oder gleich 0.0 ist nicht zulässig und wurde daher übergangen."));
    EXPECT_DOUBLE_EQ(Sigma(kxNetBaseline, 0), 0.02);
    EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 0), 0.003);
}

TEST_F(KxEditSigmaDialogTest, LettersInATickedMultiplierAreRefusedBeforeAnythingIsApplied)
{
    const std::int64_t result = Run([this](KxEditSigmaDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl& rows = *dialog.List();
        rows.SetItemText(4, 2, QStringLiteral("1.5"));  // directions, group 1
        rows.SetItemText(3, 2, QStringLiteral("1.2x")); // distances, group 2
        ui.click(IDOK);
        EXPECT_EQ(feedback.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
        EXPECT_TRUE(ui.window()->IsWindowVisible()) << "stays open";
        EXPECT_DOUBLE_EQ(Sigma(kxNetDirection, 0), 0.0005) << "not even the other multiplier";
        EXPECT_EQ(project.undo.GetCount(), 0);
        rows.SetCheck(3, 0); // letters in a row left alone are not read
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(feedback.Messages().size(), 1) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Sigma(kxNetDirection, 0), 0.0005 * 1.5);
    EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 1), 0.004);
}

TEST_F(KxEditSigmaDialogTest, CancelChangesNothing)
{
    const std::int64_t result = Run([](KxEditSigmaDialog& dialog, kxw::test::UiProbe& ui) {
        dialog.List()->SetItemText(3, 2, QStringLiteral("2"));
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 1), 0.004);
    EXPECT_EQ(project.undo.GetCount(), 0);
}
} // namespace kxeditsigmatest

namespace kxeditsigmatest
{
TEST_F(KxEditSigmaDialogTest, TheFacadesTaskFunctionRunsTheDialogAndAnswersWhetherItEndedWithOk)
{
    const struct
    {
        unsigned button;
        int result;
        double sigma;
    } cases[] = {{IDCANCEL, 0, 0.004}, {IDOK, 1, 0.008}};
    for (const auto& c : cases) {
        modal.onModal(KxEditSigmaDialog::kTemplate, [&](kxw::test::UiProbe& ui) {
            auto* dialog = dynamic_cast<KxEditSigmaDialog*>(ui.window());
            ASSERT_NE(dialog, nullptr);
            dialog->List()->SetItemText(3, 2, QStringLiteral("2"));
            ui.click(static_cast<int>(c.button));
        });
        KxTaskCall call;
        call.function = QStringLiteral("FactorSigmas");
        EXPECT_EQ(facade.RunTask(call), nullptr) << "a modal dialog, no task";
        EXPECT_TRUE(call.available);
        EXPECT_EQ(call.result, c.result);
        EXPECT_DOUBLE_EQ(Sigma(kxNetDistance, 1), c.sigma);
    }
}
} // namespace kxeditsigmatest
