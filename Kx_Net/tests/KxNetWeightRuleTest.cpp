// The weighting rules as calculators without a window: the standard error of every kind against hand computations
// of its parts (added and root-sum-square), the one-line texts of each kind, the rules read from their settings
// sections (defaults, stored rules, planned networks, the angle unit) and the validation bounds.

#include "KxNetRegisterComputationResources.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "rules/KxNetRuleSigma.h"
#include "rules/KxNetWeightRule.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kxnetweightruletest
{
// Gon in one radian, 200 / pi. Dividing an angle in gon by it gives radians, and multiplying a
// small ratio of two lengths by it gives gon.
constexpr double kRho = 63.66197723;

// Switches the angle unit of the core services for one scope and puts the former unit back at its
// end. The setting is shared by the whole process, so a test that changed it without this guard
// would alter the texts of the tests after it. In these tests unit 2 gives mgon and unit 1 arc
// seconds.
class ScopedAngleUnit
{
public:
    // The old unit is read in the initialiser, before the body overwrites the setting; the other
    // way round the guard would restore its own unit.
    explicit ScopedAngleUnit(int unit) : m_old(KxCoreServices::Get().GetSetting(KxCoreServices::kAngle))
    {
        KxCoreServices::Get().SetSetting(unit, KxCoreServices::kAngle);
    }
    // Runs on an early return from a failed ASSERT too. Nested guards unwind in reverse order: a
    // local guard for degrees hands back the fixture's gon before the fixture restores the unit
    // from before the test.
    ~ScopedAngleUnit() { KxCoreServices::Get().SetSetting(m_old, KxCoreServices::kAngle); }
    // A copy would restore the setting a second time, at a moment its owner does not expect.
    ScopedAngleUnit(const ScopedAngleUnit&) = delete;
    ScopedAngleUnit& operator=(const ScopedAngleUnit&) = delete;

private:
    int m_old;
};

// One call of the calculator with its expected result. The parameters are in mm or mgon, while the
// result is in metres for lengths and in gon for angles.
struct SigmaCase
{
    const char* what;
    unsigned kind;
    // A kind fills as many slots as it has parameters and the initialiser leaves the rest zero. A
    // baseline uses the whole array: six rule parameters, the station's X, Y and Z, the three
    // vector components and the three processing accuracies in metres.
    double values[15];
    // Metres, except for levelling by set-ups, where it is the number of set-ups: 16 of them at
    // 0.5 mm give 0.5 x sqrt(16) = 2 mm.
    double distance;
    // 1 adds the parts, 2 takes their root-sum-square; with 0 the baseline case scales the
    // processing accuracies instead of using the parameters.
    long long mode;
    double expected;
};

TEST(KxNetRuleSigmaTest, EveryKindEqualsItsHandComputedParts)
{
    // Earth radius in metres. Among the expected values below it enters just the refraction part
    // of the zenith angle: 500 x 0.1 / (2 x 6371000) x 63.662 = 0.00025 gon.
    const double r = 6371000;
    // The expected values are written as formulas so that their parts stay visible. The baseline
    // with centring, for example, has the squares 1 + 9, 4 + 9 and 4 + 9 in mm, which add up to
    // 36, so its standard error is 6 mm.
    const SigmaCase cases[] = {
        {"4 mm + 4 mm/km at 1000 m, root-sum-square", 3, {4, 4}, 1000, 2, std::sqrt(0.004 * 0.004 * 2)},
        {"4 mm + 4 mm/km at 1000 m, added", 3, {4, 4}, 1000, 1, 0.008},
        {"slope distances take the distance rule", 2, {3, 2}, 500, 1, 0.003 + 0.001},
        {"direction 0.3 mgon + 0.15 mgon at 1 km over 1000 m", 4, {0.3, 0.15}, 1000, 1, 0.0003 + 0.00015},
        {"direction at 250 m, root-sum-square", 4, {0.3, 0.15}, 250, 2, std::hypot(0.0003, 0.15 / 250)},
        {"levelling 0.1 mm + 2 mm/sqrt km over 4 km", 6, {0.1, 2, 0}, 4000, 1, 0.0001 + 0.004},
        {"levelling by 16 set-ups of 0.5 mm", 6, {0.1, 0, 0.5}, 16, 2, std::hypot(0.0001, 0.002)},
        {"other heights, all four parts over 2 km",
         7,
         {10, 2, 6, 78},
         2000,
         1,
         0.01 + std::sqrt(2.0) * 0.002 + 0.012 + 4 * 0.078},
        {"zenith angle over 500 m",
         8,
         {0.4, 9.42, 0.1},
         500,
         1,
         0.0004 + 9.42 / 500 * kRho / 1000 + 500 * 0.1 / (2 * r) * kRho},
        {"a kind without rule", 5, {1, 1, 1, 1}, 100, 1, 0},
        // Station on the equator at longitude 0: east is Y, north Z, up X; 2 mm + 1 mm/km over 1 km gives a = 3 mm.
        {"baseline by parameters with centring",
         9,
         {2, 0, 1, 0, 2, 1, 6378137, 0, 0, 0, 1000, 0, 0, 0, 0},
         1000,
         1,
         std::sqrt((1e-6 + 9e-6) + (4e-6 + 9e-6) + (4e-6 + 9e-6))},
        {"baseline by three times the processing accuracies",
         9,
         {3, 0, 0, 0, 0, 0, 6378137, 0, 0, 0, 1000, 0, 0.001, 0.002, 0.003},
         1000,
         0,
         std::sqrt(0.003 * 0.003 + 0.006 * 0.006 + 0.009 * 0.009)},
        {"baseline sigmas are at least 0.02 mm",
         9,
         {0, 0, 0, 0, 0, 0, 4033000, 711100, 4880500, 0, 10, 0, 0, 0, 0},
         10,
         1,
         std::sqrt(3.0) * 2e-5},
    };
    for (const SigmaCase& c : cases) {
        // The table is const, so the calculator works on a writable copy of the case's values.
        double values[15];
        std::copy(std::begin(c.values), std::end(c.values), values);
        EXPECT_NEAR(KxNetRuleSigma::Get(c.kind, values, c.distance, c.mode, r), c.expected, 1e-12) << c.what;
    }
}

TEST(KxNetRuleSigmaTest, ABaselineGetsItsWeightedComponentSigmas)
{
    // The layout is station, vector, standard errors. The last three zeros are places for the
    // result, not input.
    double block[9] = {6378137, 0, 0, 0, 1000, 0, 0, 0, 0};
    const double rule[6] = {2, 0, 1, 0, 2, 1};
    // Writes the standard errors of X, Y and Z into block[6] to block[8]. The vector is 1000 m
    // long, so a = 2 mm + 1 mm = 3 mm; with 1 mm of vertical centring X gets sqrt(10) = 3.16 mm,
    // and with 2 mm of horizontal centring Y and Z get sqrt(13) = 3.61 mm.
    KxNetRuleSigma::Baseline(block, rule, 1);
    EXPECT_NEAR(block[6], std::sqrt(1e-5), 1e-12);  // up: vertical centring and a
    EXPECT_NEAR(block[7], std::sqrt(1.3e-5), 1e-12); // east: horizontal centring and a
    EXPECT_NEAR(block[8], std::sqrt(1.3e-5), 1e-12); // north: horizontal centring and a
}

TEST(KxNetRuleSigmaTest, AZeroLengthGivesAFiniteError)
{
    // Zenith angles and directions both have a part divided by the distance, which a length of 0
    // would make infinite. Only finiteness is required here, not a certain value.
    double values[3] = {0.4, 9.42, 0.1};
    EXPECT_TRUE(std::isfinite(KxNetRuleSigma::Get(8, values, 0, 2, 6371000)));
    EXPECT_TRUE(std::isfinite(KxNetRuleSigma::Get(4, values, 0, 2, 6371000)));
}

// A rule with the text it must give. The values are in the units that the text shows under gon, mm
// or mgon.
struct TextCase
{
    const char* what;
    int kind;
    double values[6];
    int mode;
    // Matters for directions: 0 shows the second part as an angle per km, 1 as a centring error in
    // mm.
    int centring;
    const char16_t* text;
};

TEST(KxNetRuleTextTest, EveryKindFormatsItsRule)
{
    // This test has no fixture, so it registers the resources itself before the first rule is
    // formatted.
    KxNetRegisterComputationResources();
    const ScopedAngleUnit gon(2);
    // A part of zero is not treated alike everywhere: levelling and other heights leave out such a
    // part, and other heights also one of 0.001 mm, while baselines by parameters print their 0.00
    // mm parts. With mode 0 the distance rule names the observation store instead of its numbers.
    const TextCase cases[] = {
        {"distances", 3, {4, 4}, 2, 0, u"4.00 mm + 4.0 mm x D[km]"},
        {"from the observations", 3, {4, 4}, 0, 0, u"Std.abw. aus dem Beobachtungsspeicher"},
        {"directions, angle form", 4, {0.3, 0.15}, 1, 0, u"0.30 mgon + 0.15 mgon / D[km]"},
        // 0.15 mgon at 1 km = 0.15 / 1000 / 63.66197723 * 1e6 mm = 2.356 mm
        {"directions, centring form", 4, {0.3, 0.15}, 2, 1, u"0.30 mgon + 2.4 (mm Zentrierfehler)"},
        {"levelling by distance", 6, {0.1, 2, 0}, 2, 0, u"0.10 mm + 2.00 mm x Wurzel (D[km])"},
        {"levelling by set-ups", 6, {0.1, 0, 0.5}, 2, 0, u"0.10 mm + 0.50 mm x Wurzel (Aufstellungen)"},
        {"other heights, general",
         7,
         {10, 2, 6, 78},
         1,
         0,
         u"10.00 mm + 2.00 mm x Wurzel (D[km]) + 6.00 mm x D[km] + 78.0 mm x DxD[km]"},
        {"other heights, small parts left out", 7, {10, 0.001, 4.712389, 0}, 1, 0, u"10.00 mm + 4.71 mm x D[km]"},
        {"zenith angles", 8, {0.4, 9.42, 0.1}, 2, 0, u"0.40 mgon; 9.42 mm (ih-th); 0.10 (Refr.)"},
        {"baselines by parameters",
         9,
         {2, 0, 1, 0, 2, 1},
         1,
         0,
         u"2.00 mm + 0.00 mm x Wurzel(D[km]) + 1.00 mm x D[km] + 0.00 mm x DxD[km] + Zentriergenauigkeit Lage=2.0 mm "
         u"Höhe=1.0 mm."},
        {"baselines by processing",
         9,
         {3, 0, 1, 0, 2, 1},
         0,
         0,
         u"Genauigkeit der Auswertung x 3.00 + Zentriergenauigkeit Lage=2.0 mm Höhe=1.0 mm."},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(KxNetWeightRule::FormatRule(c.kind, c.values, c.mode, c.centring), QString::fromUtf16(c.text))
            << c.what;
}

TEST(KxNetRuleTextTest, UnderDegreesAnglesAreInArcSeconds)
{
    KxNetRegisterComputationResources();
    const ScopedAngleUnit degrees(1);
    // Still in mgon; only the text changes its unit. 1 mgon is 0.9 x 3.6 = 3.24 arc seconds, so
    // 0.3 becomes 0.97 and 0.15 becomes 0.49. The centring form keeps its 2.4 mm, because a length
    // does not depend on the angle unit.
    const double direction[2] = {0.3, 0.15};
    EXPECT_EQ(KxNetWeightRule::FormatRule(4, direction, 1, 0), QStringLiteral("0.97 \" + 0.49 \" / D[km]"));
    EXPECT_EQ(KxNetWeightRule::FormatRule(4, direction, 1, 1), QStringLiteral("0.97 \" + 2.4 (mm Zentrierfehler)"));
    const double zenith[3] = {0.4, 9.42, 0.1};
    EXPECT_EQ(KxNetWeightRule::FormatRule(8, zenith, 1, 0), QStringLiteral("1.30 \"; 9.42 mm (ih-th); 0.10 (Refr.)"));
}

// Gives the rules a temporary installation with settings of its own, so that a test starts from
// the defaults and adds what it needs with WriteProjectSettings. Rules must be created after that
// call to see the new lines.
class KxNetWeightRuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterComputationResources();
        // A failed ASSERT in SetUp keeps the test body from running, so no rule is read from a
        // half-made installation.
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }
    // Goes back before the members are destroyed, so the process does not stand in the temporary
    // folder when QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    /// The project's own settings file with these lines.
    void WriteProjectSettings(const QByteArray& lines)
    {
        kxtest::WriteFile(folders.settings + QStringLiteral("CONFIG.INI"), lines);
        // Follows the writing, so that the next rule reads the new file. This lets one test write
        // several settings in turn, as the range test does in its loop.
        app.GetPersist()->ResetChain();
    }

    // Taken while the fixture is constructed, before SetUp installs anything.
    QString previousFolder = QDir::currentPath();
    // The tests start in gon whatever unit was set before; those about arc seconds put a second
    // guard on top.
    ScopedAngleUnit gon{2};
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
};

// The mode, values and text a rule must give when no settings were written.
struct DefaultCase
{
    int kind;
    int mode;
    double values[6];
    const char16_t* text;
};

TEST_F(KxNetWeightRuleTest, TheDefaultRulesOfEveryKind)
{
    // The third value of kind 7 comes from an angle: 0.3 mgon over 1 km is 0.3 x 1000 / 63.662 =
    // 4.71 mm. Baselines are the one kind here that starts with mode 0.
    const DefaultCase cases[] = {
        {3, 2, {4, 4}, u"4.00 mm + 4.0 mm x D[km]"},
        {4, 2, {0.3, 0.15}, u"0.30 mgon + 0.15 mgon / D[km]"},
        {6, 2, {0.1, 2, 0}, u"0.10 mm + 2.00 mm x Wurzel (D[km])"},
        {7, 2, {10, 0, 0.3 * 1000 / kRho, 78}, u"10.00 mm + 4.71 mm x D[km] + 78.0 mm x DxD[km]"},
        {8, 2, {0.4, 9.42, 0.1}, u"0.40 mgon; 9.42 mm (ih-th); 0.10 (Refr.)"},
        {9, 0, {3, 0, 1, 0, 2, 1}, u"Genauigkeit der Auswertung x 3.00 + Zentriergenauigkeit Lage=2.0 mm Höhe=1.0 mm."},
    };
    for (const DefaultCase& c : cases) {
        KxNetWeightRule rule(c.kind);
        double values[KxNetWeightRule::kMaxValues];
        // A value that GetRule does not give, so the check below can tell a mean set to 0 from one
        // left untouched.
        std::int64_t mean = -1;
        EXPECT_EQ(rule.GetRule(values, &mean), c.mode) << c.kind;
        // The slots beyond a kind's own parameters must be 0 as well. The expected array has six
        // places, so kMaxValues may not grow past that without it.
        for (int i = 0; i < KxNetWeightRule::kMaxValues; ++i)
            EXPECT_NEAR(values[i], c.values[i], 1e-9) << c.kind << " value " << i;
        // For a kind without a mean GetRule must leave the caller's variable alone.
        EXPECT_EQ(mean, KxNetWeightRule::HasMean(c.kind) ? 0 : -1) << c.kind;
        EXPECT_EQ(rule.GetRuleText(), QString::fromUtf16(c.text)) << c.kind;
        EXPECT_TRUE(rule.Validate(nullptr)) << c.kind;
    }
}

TEST_F(KxNetWeightRuleTest, TheTestResultOfTheDistanceRule)
{
    // No settings are written, so the default 4 mm + 4 mm/km applies: at 1000 m sqrt(16 + 16) =
    // 5.66 mm, or 8 mm when added.
    KxNetWeightRule rule(3);
    EXPECT_EQ(QString::asprintf("%.2f mm", rule.Sigma(1000, 2) * 1000), QStringLiteral("5.66 mm"));
    EXPECT_EQ(QString::asprintf("%.2f mm", rule.Sigma(1000, 1) * 1000), QStringLiteral("8.00 mm"));
}

TEST_F(KxNetWeightRuleTest, AStoredRuleIsReadFromItsSection)
{
    // SQRT=0 selects adding, mode 1. PARA is absent for the distances, which leaves them on their
    // parameters, while PARA=0 sends the other heights to the observation store.
    WriteProjectSettings("[StanDiDialog]\r\nPAR1=3\r\nPAR2=1.5\r\nSQRT=0\r\nMEAN=1\r\n"
                         "[StanHoDialog]\r\nPARA=0\r\n");
    KxNetWeightRule distances(3);
    double values[KxNetWeightRule::kMaxValues];
    std::int64_t mean = 0;
    EXPECT_EQ(distances.GetRule(values, &mean), 1);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[1], 1.5);
    EXPECT_EQ(mean, 1);
    EXPECT_EQ(KxNetWeightRule(7).GetRuleText(), QStringLiteral("Std.abw. aus dem Beobachtungsspeicher"));
}

TEST_F(KxNetWeightRuleTest, APlannedNetworkTakesTheParametersAndNoMean)
{
    // Stored choices that a planned network must override: it has no observations to take
    // accuracies or a mean from, and levels by distance.
    WriteProjectSettings("[StanDiDialog]\r\nPARA=0\r\nMEAN=1\r\n[StanNiDialog]\r\nSETUP=1\r\n");
    double values[KxNetWeightRule::kMaxValues];
    std::int64_t mean = -1;
    // The second argument is true for an observed network, so the stored PARA=0 gives mode 0 and
    // the stored mean is kept.
    EXPECT_EQ(KxNetWeightRule(3, true).GetRule(values, &mean), 0);
    EXPECT_EQ(mean, 1);
    // The same section now gives mode 2 and mean 0; the variable still held 1 from the call
    // before, so the 0 was really written.
    EXPECT_EQ(KxNetWeightRule(3, false).GetRule(values, &mean), 2);
    EXPECT_EQ(mean, 0);
    KxNetWeightRule observedLevelling(6, true);
    observedLevelling.GetRule(values, nullptr);
    EXPECT_EQ(values[2], 0.5); // by set-ups
    KxNetWeightRule plannedLevelling(6, false);
    plannedLevelling.GetRule(values, nullptr);
    // The stored SETUP=1 is dropped in the rule itself, not just in the values it hands over.
    EXPECT_EQ(plannedLevelling.setup, 0);
    EXPECT_EQ(values[1], 2.0); // by distance
}

TEST_F(KxNetWeightRuleTest, DirectionsStoredInGonOpenInArcSecondsAndHandOverMgon)
{
    WriteProjectSettings("[StanRiDialog]\r\nPAR1=0.30\r\nPAR2=0.15\r\nUNIT=2\r\n");
    // Set after the file is written in gon and before the rule reads it, so stored and shown unit
    // differ.
    const ScopedAngleUnit degrees(1);
    KxNetWeightRule rule(4);
    double values[KxNetWeightRule::kMaxValues];
    // Fills the texts in the shown unit and hands the values back in mgon: 0.30 x 3.24 = 0.972 arc
    // seconds, and 0.972 / 3.24 = 0.3 again.
    rule.GetRule(values, nullptr);
    EXPECT_EQ(rule.texts[0], QStringLiteral("0.972"));
    EXPECT_EQ(rule.texts[1], QStringLiteral("0.486"));
    EXPECT_EQ(rule.unit, 1);
    EXPECT_NEAR(values[0], 0.3, 1e-12);
    EXPECT_NEAR(values[1], 0.15, 1e-12);
}

TEST_F(KxNetWeightRuleTest, TheTrigonometricAccuracyIsTheSameUnderBothUnits)
{
    // With TRIG=1 the part per km is derived from the angle accuracy TRI3 in mgon: 0.3 x 1000 /
    // 63.662 = 4.712 mm.
    WriteProjectSettings("[StanHoDialog]\r\nTRIG=1\r\nTRI3=0.3\r\n");
    double values[KxNetWeightRule::kMaxValues];
    KxNetWeightRule inGon(7);
    inGon.GetRule(values, nullptr);
    EXPECT_NEAR(values[2], 4.712, 5e-4);
    const ScopedAngleUnit degrees(1);
    KxNetWeightRule inDegrees(7);
    inDegrees.Load();
    EXPECT_EQ(inDegrees.texts[5], QStringLiteral("0.97"));
    // The shown 0.97 is rounded and would give 0.2994 mgon. The text with three places converts to
    // exactly 0.3, which the narrow tolerance below needs.
    inDegrees.texts[5] = QStringLiteral("0.972");
    inDegrees.GetRule(values, nullptr);
    EXPECT_NEAR(values[2], 0.3 * 1000 / kRho, 1e-12);
    // Turns the text from the shown arc seconds into the stored mgon.
    inDegrees.PrepareStore();
    EXPECT_EQ(inDegrees.texts[5], QStringLiteral("0.3"));
}

TEST_F(KxNetWeightRuleTest, ConfirmingTheShownTrigonometricAccuracyKeepsTheStoredValue)
{
    WriteProjectSettings("[StanHoDialog]\r\nTRI3=0.3\r\n");
    const ScopedAngleUnit degrees(1);
    KxNetWeightRule rule(7);
    rule.Load();
    // Nothing was edited between Load and here, so the stored text must return unchanged.
    // Converting the rounded 0.97 would give 0.299, and the setting would drift a little with each
    // confirmation.
    rule.PrepareStore();
    EXPECT_EQ(rule.texts[5], QStringLiteral("0.3")); // not 0.97 / 3.24
    // Brings the text back to the shown unit, so the rule can go on being displayed after storing.
    rule.AfterStore();
    EXPECT_EQ(rule.texts[5], QStringLiteral("0.97"));
}

TEST_F(KxNetWeightRuleTest, TheDirectionTextOfTheListTakesTheStoredForm)
{
    const double values[2] = {0.3, 0.15};
    // A centring argument of -1 leaves the form to the settings; as long as MODE is not stored,
    // that is the centring form.
    EXPECT_EQ(KxNetWeightRule::FormatRule(4, values, 1, -1), QStringLiteral("0.30 mgon + 2.4 (mm Zentrierfehler)"));
    WriteProjectSettings("[StanRiDialog]\r\nMODE=0\r\n");
    EXPECT_EQ(KxNetWeightRule::FormatRule(4, values, 1, -1), QStringLiteral("0.30 mgon + 0.15 mgon / D[km]"));
}

// Settings with the verdict and the limits that Validate must report.
struct RangeCase
{
    const char* what;
    const char* settings;
    int kind;
    bool valid;
    double lower;
    double upper;
};

TEST_F(KxNetWeightRuleTest, RulesOutsideTheRangeFailTheirValidation)
{
    // The same PAR3 of 5000 mm/km fails by parameters and passes by processing, whereas the
    // distance rule is checked even with PARA=0. The limits differ by kind and are reported for
    // passing rules too.
    const RangeCase cases[] = {
        {"baseline of 5 m per km", "[StanBlDialog]\r\nPARA=1\r\nPAR3=5000\r\n", 9, false, 2e-7, 50},
        {"baseline by processing is not checked", "[StanBlDialog]\r\nPARA=0\r\nPAR3=5000\r\n", 9, true, 2e-7, 50},
        {"distance rule of zero", "[StanDiDialog]\r\nPAR1=0\r\nPAR2=0\r\n", 3, false, 2e-7, 20},
        {"distance rule checked from the observations too", "[StanDiDialog]\r\nPARA=0\r\nPAR2=5000\r\n", 3, false,
         2e-7, 20},
        {"direction of a gon", "[StanRiDialog]\r\nPAR1=1000\r\n", 4, false, 2e-7, 1},
        {"levelling by set-ups", "[StanNiDialog]\r\nSETUP=1\r\nLEV3=800\r\n", 6, false, 2e-7, 10},
        {"zenith angles within range", "[StanZwDialog]\r\nPAR1=100\r\n", 8, true, 1e-7, 2},
    };
    for (const RangeCase& c : cases) {
        // Replaces the file of the case before, so no setting carries over; the rule has to be
        // created after it.
        WriteProjectSettings(c.settings);
        KxNetWeightRule rule(c.kind);
        KxNetWeightRule::Bounds bounds{};
        EXPECT_EQ(rule.Validate(&bounds), c.valid) << c.what;
        EXPECT_EQ(bounds.lower, c.lower) << c.what;
        EXPECT_EQ(bounds.upper, c.upper) << c.what;
    }
}

TEST(KxNetWeightRuleCentring, DirectionPartsTurnIntoMillimetresAndBack)
{
    // 0.15 mgon are 0.00015 / 63.662 = 2.356e-6 rad, which is 2.356 mm over 1 km. 0.486 arc
    // seconds are the same angle, so both units must give the same length.
    EXPECT_NEAR(KxNetWeightRule::AngleToCentring(0.15, 2), 0.15 / 1000 / kRho * 1e6, 1e-12);
    EXPECT_NEAR(KxNetWeightRule::AngleToCentring(0.486, 1), 0.15 / 1000 / kRho * 1e6, 1e-12);
    EXPECT_NEAR(KxNetWeightRule::CentringToAngle(KxNetWeightRule::AngleToCentring(0.15, 2), 2), 0.15, 1e-12);
    EXPECT_NEAR(KxNetWeightRule::CentringToAngle(KxNetWeightRule::AngleToCentring(0.486, 1), 1), 0.486, 1e-12);
}
} // namespace kxnetweightruletest
