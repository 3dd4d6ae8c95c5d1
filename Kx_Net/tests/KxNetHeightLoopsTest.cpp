// The loop lists of the height differences and the GNSS baselines: a repeated observation against its median one,
// then the loops that the geodetic library's loop search gives - asked with the unrepeated observations and the
// fixed heights - walked from their start, a closed loop against 0 and a traverse against the heights of its fixed
// ends, the baselines' misclosure vectors; the overall factor; nothing to list said as nothing done.

#include "KxNetFacadeFixture.h"
#include "KxNetListFile.h"
#include "api/KxGeo.h"
#include "api/KxTaskCall.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kxnetheightloopstest
{
/// The loop search of the geodetic library as a script: the loops by the point pairs of their edges (network
/// indices, walked from -> to or against), found among the edges it is asked with.
class ScriptedLoops : public KxGeo
{
public:
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> loops;
    mutable std::vector<std::pair<std::int64_t, std::int64_t>> askedEdges;
    mutable std::vector<std::int64_t> askedFixed;

    std::vector<std::vector<std::int64_t>> FindLoops(std::int64_t, const std::vector<std::int64_t>& from,
                                                     const std::vector<std::int64_t>& to,
                                                     const std::vector<std::int64_t>& fixed) const override
    {
        askedEdges.clear();
        for (std::size_t e = 0; e < from.size(); ++e)
            askedEdges.emplace_back(from[e], to[e]);
        askedFixed = fixed;
        std::vector<std::vector<std::int64_t>> found;
        for (const auto& loop : loops) {
            std::vector<std::int64_t> edges;
            for (const auto& [a, b] : loop)
                for (std::size_t e = 0; e < from.size(); ++e) {
                    if (from[e] == a && to[e] == b) edges.push_back(static_cast<std::int64_t>(e) + 1);
                    if (from[e] == b && to[e] == a) edges.push_back(-static_cast<std::int64_t>(e) - 1);
                }
            found.push_back(edges);
        }
        return found;
    }
};

class KxNetHeightLoopsTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        KxNetFacadeFixture::SetUp();
        ASSERT_TRUE(list.installed);
        project.geo = &geo;
        // A and D fixed at 100 and 101 m.
        points = AddPoints({{"A", 0, 0, 100.0}, {"B", 100, 0, 100.5}, {"C", 100, 100, 100.8}, {"D", 0, 200, 101.0}});
    }
    void TearDown() override { project.geo = nullptr; }
    void Make(std::initializer_list<KxNetObs> differences)
    {
        MakeNetwork(KxNetwork::kVertical, points, differences);
        facade.GetNetwork()->SetTitle(QStringLiteral("Probe"));
    }
    int Run()
    {
        KxTaskCall call;
        call.function = QStringLiteral("ListHeightLoops");
        call.feedback = &feedback;
        EXPECT_EQ(facade.RunTask(call), nullptr);
        EXPECT_TRUE(call.available);
        return call.result;
    }

    kxnettest::NetListFile list;
    ScriptedLoops geo;
    std::vector<std::int64_t> points;
};

TEST_F(KxNetHeightLoopsTest, RepetitionsLoopsAndTraversesWithTheirMisclosures)
{
    Make({{kxNetFixed, 0, 1, 3, 100.0, 0.0},
          {kxNetFixed, 0, 4, 3, 101.0, 0.0},
          {kxNetLevelled, 0, 1, 2, 0.500, 0.001},
          {kxNetLevelled, 0, 2, 3, 0.300, 0.001},
          {kxNetLevelled, 0, 3, 1, -0.804, 0.001},
          {kxNetLevelled, 0, 2, 1, -0.502, 0.001},
          {kxNetLevelled, 0, 3, 4, 0.210, 0.001}});
    geo.loops = {{{0, 1}, {1, 2}, {2, 0}}, {{0, 1}, {1, 2}, {2, 3}}};
    ASSERT_EQ(Run(), 1) << feedback.Messages().join(u'\n').toStdString();
    // The repeated B -> A is consumed; A and D are the fixed heights.
    std::vector<std::pair<std::int64_t, std::int64_t>> asked = geo.askedEdges;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {1, 2}, {2, 0}, {2, 3}}));
    EXPECT_EQ(geo.askedFixed, (std::vector<std::int64_t>{0, 3}));

    // By hand: the group's difference 0.500 - 0.502 = -0.002 against sqrt(2) mm (factor 1.414); the closed loop
    // 0.5 + 0.3 - 0.804 = -0.004 against sqrt(3) mm (2.309); the traverse A-B-C-D 100 - 101 + 1.01 = 0.01 against
    // sqrt(3) mm (5.774, "!"); overall sqrt((4 + 16 + 100) / (2 + 3 + 3)) = sqrt(15) = 3.873.
    const QString text = list.Text();
    const QStringList expected = {
        QStringLiteral("Schleifenwidersprüche der Höhenunterschiede im Netz: Probe"),
        QStringLiteral("==> LEVELED HEIGHT DIFFERENCES"),
        QStringLiteral(
            "  A                 B                      0.50000       0.00100\n"
            "  B                 A                     -0.50200       0.00100    -0.0020       0.00141    1.4142136"),
        QStringLiteral("  A                 B                      0.50000       0.00100\n"
                       "  B                 C                      0.30000       0.00100\n"
                       "  C                 A                     -0.80400       0.00100\n"
                       "  Schleife    1  Summe dH     -0.00400  Widerspruch   -0.00400  Std.abw.    0.00173  "
                       "Faktor   2.3094011"),
        QStringLiteral("  A                 B                      0.50000       0.00100\n"
                       "  B                 C                      0.30000       0.00100\n"
                       "  C                 D                      0.21000       0.00100\n"
                       "  Schleife    2  Summe dH      1.01000  Widerspruch    0.01000  Std.abw.    0.00173  "
                       "Faktor   5.7735027  !"),
        QStringLiteral("Differenzen:    1  Schleifen:    2  Gesamtfaktor:   3.8729833"),
    };
    qsizetype at = 0;
    for (const QString& part : expected) {
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, 0) << part.toStdString() << "\n--- in ---\n" << text.toStdString();
        if (found >= 0) at = found + part.size();
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxNetHeightLoopsTest, GnssBaselinesWithTheirMisclosureVectors)
{
    const auto b = [](std::int64_t from, std::int64_t to, double value) {
        return KxNetObs{kxNetBaseline, 0, from, to, value, 0.002};
    };
    MakeNetwork(KxNetwork::kSpatial, {points[0], points[1], points[2]},
                {b(1, 2, 10), b(1, 2, 0), b(1, 2, 0), b(2, 1, -10.003), b(2, 1, 0.004), b(2, 1, 0), b(2, 3, 0),
                 b(2, 3, 10), b(2, 3, 0), b(3, 1, -10.003), b(3, 1, -10), b(3, 1, 0.004)});
    facade.GetNetwork()->SetTitle(QStringLiteral("Probe"));
    geo.loops = {{{0, 1}, {1, 2}, {2, 0}}};
    KxTaskCall call;
    call.function = QStringLiteral("ListGpsLoops");
    call.feedback = &feedback;
    EXPECT_EQ(facade.RunTask(call), nullptr);
    ASSERT_EQ(call.result, 1) << feedback.Messages().join(u'\n').toStdString();
    std::vector<std::pair<std::int64_t, std::int64_t>> asked = geo.askedEdges;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {1, 2}, {2, 0}}));
    EXPECT_TRUE(geo.askedFixed.empty());
    // By hand: B -> A against A -> B differs by (-0.003, 0.004, 0), 5 mm against sqrt(2 x 3) x 2 mm (1.021); the
    // loop A-B-C closes with (-0.003, 0, 0.004), 5 mm against 6 mm (0.833); overall sqrt(50 / 60) = 0.913.
    const QString text = list.Text();
    for (const char* part :
         {"Schleifenwidersprüche der GNSS-Basislinien im Netz: Probe", "0.00500       0.00490    1.0206207",
          "-0.00300  DY    0.00000  DZ    0.00400  Länge    0.00500  Std.abw.    0.00600  Faktor   "
          "0.8333333",
          "Differenzen:    1  Schleifen:    1  Gesamtfaktor:   0.9128709"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n--- in ---\n" << text.toStdString();
}

TEST_F(KxNetHeightLoopsTest, NothingToListIsNothingDone)
{
    EXPECT_EQ(Run(), 0) << "no network";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    Make({{kxNetFixed, 0, 1, 3, 100.0, 0.0}, {kxNetLevelled, 0, 1, 2, 0.500, 0.001}});
    EXPECT_EQ(Run(), 0) << "a single difference: no group, no loop";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("Network"));
    EXPECT_EQ(list.Text().trimmed(), QString()) << "the head is discarded";
}
} // namespace kxnetheightloopstest
