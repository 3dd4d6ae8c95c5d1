// The set-up lists of the network observations, the zenith reduction list and the normal-height reduction list,
// written by the program's report writer through the standard templates of data/ORTELA.GON and compared with
// golden text (KxObsListFiles). The points form a square of 100 m (A origin, B east, C north, E north-east) so that every computed
// value can be checked by hand; A and B carry gravity anomalies 20 and 30 (mean 25), the mean height is 100.308.

#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"

#include "api/KxDatum.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"

namespace
{
KxObsTarget ListTarget(const char* name, uint32_t flags, double value, double sigma, double sigmaE = 0.002)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.sigmaE = flags == kxObsDistance ? sigma : sigmaE;
    if (flags & kxObsDistance)
        t.e = flags == kxObsDistance ? value : 100;
    if (flags & kxObsDirection) {
        t.hz = value;
        t.sigmaHz = sigma;
    }
    if (flags & (kxObsHeight | kxObsZenith)) {
        t.dH = value;
        t.sigmaDH = sigma;
    }
    return t;
}

class KxObsSetupListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        if (HasFatalFailure())
            return;
        Add("A", {ListTarget("B", kxObsDistance, 100.002, 0.002), ListTarget("C", kxObsDistance, 100.030, 0.002),
                  ListTarget("E", kxObsDistance, 141.4214, 0.002), ListTarget("B", kxObsDirection, 0, 0.0003),
                  ListTarget("C", kxObsDirection, 300, 0.0003), ListTarget("E", kxObsDirection, 350.001, 0.0003),
                  ListTarget("B", kxObsDistance | kxObsHeight, 1.234, 0.001, -3),
                  ListTarget("C", kxObsHeight, 0.002, 0.001, 0),
                  ListTarget("B", kxObsZenith, 99.2157, 0.0005, 0.13)});
        Add("B", {ListTarget("A", kxObsDistance, 100.000, 0.004), ListTarget("A", kxObsDirection, 0, 0.0003),
                  ListTarget("E", kxObsDirection, 100, 0.0003),
                  ListTarget("A", kxObsDistance | kxObsHeight, -1.230, 0.001, -3)});
        Add("A", {ListTarget("B", kxObsDistance, 100.004, 0.002)});
        // A height difference to a point the project does not know: it is listed, never set up.
        Add("E", {ListTarget("X", kxObsHeight, 0.5, 0.001, 0)});
        points.attributes[QStringLiteral("SCHWERE")] = {{0, QStringLiteral("20")}, {1, QStringLiteral("30")}};
        ASSERT_EQ(utm.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                   "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                                   "0.000|6371000|0.13|"),
                                    QString()),
                  1);
        points.datum = &utm;
    }
    static KxObsOrtho::Params Ortho()
    {
        KxObsOrtho::Params params;
        params.attributeName = QStringLiteral("SCHWERE");
        params.coeff[0] = 2;
        params.coeff[1] = 0.5;
        params.coeff[2] = 0.1;
        params.coeff[3] = 5;
        return params;
    }
    void Add(const char* station, QList<KxObsTarget> targets)
    {
        ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
    }
    /// Sets up one kind with its list into a fresh list file; the file's lines without byte-order mark and empty
    /// lines.
    QString Listed(unsigned kind, const KxNetObsSetup& setup)
    {
        EXPECT_EQ(Reports().OpenFiles(), 1);
        KxObsTable table;
        EXPECT_GT(data.LoadNetObs(kind, table, setup, feedback), 0);
        return ListText();
    }
    KxRecordingFeedback feedback;
    KxObsTestPoints points{
        {{"A", 0, 0, 0, 100}, {"B", 1, 100, 0, 101.232}, {"C", 2, 0, 100, 100}, {"E", 3, 100, 100, 100}}};
    KxDatum utm;
    KxObsData data{&points};
};
} // namespace

TEST_F(KxObsSetupListTest, EveryKindListsAsTheGoldenText)
{
    struct Case
    {
        unsigned kind;
        const char* golden;
    };
    const Case cases[] = {{3, "setup-e.lst"}, {4, "setup-r.lst"}, {6, "setup-l.lst"}, {7, "setup-h.lst"},
                          {8, "setup-v.lst"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        KxNetObsSetup setup;
        setup.average = true;
        setup.list = true;
        setup.reports = &Reports();
        setup.sigmaText = QStringLiteral("Regel der Art %1").arg(c.kind);
        setup.sigAddText = QStringLiteral("Summe der Anteile");
        EXPECT_EQ(Listed(c.kind, setup).toStdString(), Golden(c.golden));
    }
}

// A -> B: dN 0, Hm 100.616, k2 = (10.0616 + 25 - 5) * 1.234 * 0.5 / 1000 = 0.018548; A -> C: k1 = 100 * 2 * 100 /
// 10^6 = 0.02, C takes A's 20: k2 = (10 + 20 - 5) * 0.002 * 0.0005 = 0.000025. E -> X assumes the mean anomaly
// and has no northing difference, which the notes and the closing message count.
TEST_F(KxObsSetupListTest, NormalHeightListAsTheGoldenText)
{
    KxReports& reports = Reports();
    ASSERT_EQ(data.ListOrthoReduction(Ortho(), false, true, reports, feedback), 1);
    EXPECT_EQ(ListText().toStdString(), Golden("ortho.lst"));
    EXPECT_EQ(feedback.Notes(),
              QStringList({"Station: Für die Normalhöhenreduktion von E nach X wurde eine mittlere Schwereanomalie "
                           "angenommen.",
                           "Station: Für die Normalhöhenreduktion von E nach X konnte der Faktor k1 mangels gültiger "
                           "Lagekoordinaten nicht berechnet werden."}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21292u);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(
        QStringLiteral("Im Rahmen der Normalhöhenreduktion wurden für 0 Punkt(e) eine mittlere Höhe und für 1 "
                       "Punkt(e) eine mittlere Schwereanomalie angenommen. Für 1 Höhenunterschied(e)")));
}

// The set-up of levelled height differences lists the reduction of the network's differences first; the records
// carry the reduced values.
TEST_F(KxObsSetupListTest, LevelledSetUpListsItsNormalHeightReductionFirst)
{
    KxNetObsSetup setup;
    setup.average = true;
    setup.list = true;
    setup.reports = &Reports();
    setup.ortho = Ortho();
    setup.listOrtho = true;
    EXPECT_EQ(Listed(6, setup).toStdString(), Golden("setup-l-ortho.lst"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Without a reference system, or without gravity information anywhere, nothing is listed and the user is told.
TEST_F(KxObsSetupListTest, NormalHeightListNeedsAReferenceSystemAndMeans)
{
    KxReports& reports = Reports();
    points.attributes.clear();
    EXPECT_EQ(data.ListOrthoReduction(Ortho(), false, true, reports, feedback), 0);
    points.attributes[QStringLiteral("SCHWERE")] = {{0, QStringLiteral("20")}};
    points.datum = nullptr;
    EXPECT_EQ(data.ListOrthoReduction(Ortho(), false, true, reports, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 1004u);
    EXPECT_EQ(ListText(), QStringLiteral("\n"));
}

// Levelling lines between network points: the only line A - B has one leg of the two differences (1 mm each by
// the rule, 100 m long each, so the leg is 200 m), its mean 1.232 m agrees with the heights.
TEST_F(KxObsSetupListTest, LevellingLinesListWithTheirLegs)
{
    KxNetObsSetup setup;
    setup.traverses = true;
    setup.ruleMode = 1;
    setup.rule = {1, 0, 0, 0};
    setup.list = true;
    setup.reports = &Reports();
    setup.sigmaText = QStringLiteral("1 mm");
    EXPECT_EQ(Listed(6, setup).toStdString(), Golden("setup-lines.lst"));
}

// Scale 1.0001 and 0.002 m: 100.002 m becomes 100.014 m, 141.4214 m 141.437542; only distances are listed (the
// levelled target's distance has a negative sigma).
TEST_F(KxObsSetupListTest, ScaledDistancesAreListed)
{
    ASSERT_TRUE(data.ScaleDistances(1.0001, 0.002, true, false, &Reports()));
    EXPECT_EQ(ListText().toStdString(), Golden("scale.lst"));
}

// Without a report writer the records are set up and nothing is listed.
TEST_F(KxObsSetupListTest, NoWriterListsNothing)
{
    KxNetObsSetup setup;
    setup.list = true;
    EXPECT_EQ(Listed(3, setup), QStringLiteral("\n"));
}
