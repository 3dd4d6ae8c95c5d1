// The lists of a planned network through the program's templates and the real report writer: the accuracy rules
// ("Network.CreatePlan1") in their order for each network type, and the list of a station ("Network.CreatePlan2")
// with the values from the coordinates (azimuth A-B: atan2(300, 400) = 40.96655293 gon, worked by hand) and the
// planned standard errors in metres and gon with 8 decimals.

#include "KxDesignFixture.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "network/KxDesignStation.h"
#include "rules/KxNetAccuracyRules.h"

#include <QRegularExpression>

namespace kxdesignliststest
{
// Writes the lists of a network design through the real templates and compares the lines that come
// out. RuleLines picks the accuracy rules out of a whole list and Labels cuts them down to their
// names, so that presence and order can be checked apart from the values. The tests rely on the
// points and settings that SetUp of the base class has written, and they read the list file back
// after a call has succeeded.
class KxDesignListsTest : public kxnettest::DesignFixture
{
protected:
    /// The lines of the written list that begin (trimmed) with one of the labels, in order.
    static QStringList RuleLines(const QString& text)
    {
        // Anchor and colon make the whole label count, so "Schrägstrecken" is never taken for
        // "Strecken" and needs its own entry. A rule line whose label is not listed here drops out
        // of the comparison unnoticed.
        static const QRegularExpression label(QStringLiteral(
            "^(Strecken|Richtungen|Kreiselazimute|DH \\(nivelliert\\)|DH \\(sonstige\\)|Schrägstrecken|Zenitwinkel|"
            "GNSS-Basislinien):"));
        QStringList lines;
        for (const QString& line : text.split(u'\n'))
            if (label.match(line.trimmed()).hasMatch()) lines << line.trimmed();
        return lines;
    }
    static QStringList Labels(const QStringList& lines)
    {
        // The text before the first colon is the label, whatever values follow it.
        QStringList labels;
        for (const QString& line : lines)
            labels << line.section(u':', 0, 0);
        return labels;
    }
};

TEST_F(KxDesignListsTest, TheAccuracyRulesComeInTheOrderOfTheNetworkType)
{
    const struct
    {
        unsigned type;
        // A zero leaves the line of that rule out, as the second case shows. In types 1 and 2 a
        // slope error above zero changes nothing, since their lists have no line for slope
        // distances.
        double gyro, slope;
        QStringList labels;
    } cases[] = {
        {3,
         0.001,
         0.003,
         {"Strecken", "Richtungen", "Kreiselazimute", "DH (nivelliert)", "DH (sonstige)", "Schrägstrecken",
          "Zenitwinkel", "GNSS-Basislinien"}},
        {3,
         0.0,
         0.0,
         {"Strecken", "Richtungen", "DH (nivelliert)", "DH (sonstige)", "Zenitwinkel", "GNSS-Basislinien"}},
        {2, 0.001, 0.003, {"Strecken", "Richtungen", "Kreiselazimute"}},
        {1, 0.001, 0.003, {"DH (nivelliert)", "DH (sonstige)"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ListAccuracyRules(list.Reports(), QStringLiteral("Network.CreatePlan1"), QStringLiteral("Netz Ost"),
                                    c.type, c.gyro, c.slope),
                  1);
        const QString text = list.Text(); // each list opens the list file anew
        EXPECT_TRUE(text.contains(QStringLiteral("Netz Ost"))) << text.toStdString();
        const QStringList lines = RuleLines(text);
        EXPECT_EQ(Labels(lines), c.labels) << text.toStdString();
        EXPECT_TRUE(list.writer.Questions().isEmpty()) << list.writer.Messages().join(u'\n').toStdString();
        // The fixed indexes below fit only the full list of eight lines; without the gyro line
        // everything after it moves up.
        if (c.type != 3 || c.gyro == 0.0) continue;
        EXPECT_EQ(lines.at(0), QStringLiteral("Strecken:           2.00 mm + 3.0 mm x D[km]")) << "the fixture's rule";
        EXPECT_EQ(lines.at(2), QStringLiteral("Kreiselazimute:     1.000 [mgon]"));
        EXPECT_EQ(lines.at(5), QStringLiteral("Schrägstrecken:     3.00 [mm]"));
        EXPECT_TRUE(lines.at(4).endsWith(QStringLiteral("40.0 mm x DxD[km]")))
            << "the whole rule: " << lines.at(4).toStdString();
    }
}

TEST_F(KxDesignListsTest, GyroInArcSecondsAndAMissingTemplate)
{
    // An unknown list name gives 0 where a written list gives 1.
    EXPECT_EQ(ListAccuracyRules(list.Reports(), QStringLiteral("Network.NoSuchList"), QStringLiteral("Netz"), 2, 0.001,
                                0.003),
              0);
    // The unit has to change before the list is written, since it decides how the gyro error is
    // printed: 3.0 / 3600 / 0.9 gon is 3 arc seconds. TearDown puts the former unit back.
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kAngle);
    ASSERT_EQ(ListAccuracyRules(list.Reports(), QStringLiteral("Network.CreatePlan1"), QStringLiteral("Netz"), 2,
                                3.0 / 3600 / 0.9, 0.0),
              1);
    const QStringList lines = RuleLines(list.Text());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(2), QStringLiteral("Kreiselazimute:     3.0000 [\"]"));
}

TEST_F(KxDesignListsTest, TheStationListHasTheValuesOfTheCoordinates)
{
    KxDesignStation station{A, {}};
    KxDesignTarget b;
    b.point = B;
    b.sigmas[KxDesignTarget::kDistance] = 0.003;
    b.sigmas[KxDesignTarget::kDirection] = 0.0005;
    b.sigmas[KxDesignTarget::kLevelled] = 0.0012;
    b.sigmas[KxDesignTarget::kHeight] = 0.009;
    station.targets.push_back(b);
    KxDesignTarget h;
    h.point = H;
    h.sigmas[KxDesignTarget::kLevelled] = 0.002;
    station.targets.push_back(h);
    ASSERT_EQ(ListAccuracyRules(list.Reports(), QStringLiteral("Network.CreatePlan1"), QStringLiteral("Netz"), 3, 0.001,
                                0.003),
              1);
    ASSERT_TRUE(station.ListPlan(list.Reports(), *project, KxCoreServices::Get()));
    const QString text = list.Text();
    QString rowB, rowH, rise;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        // The first letter alone could match other text of the list, so the distance A-B,
        // sqrt(300² + 400²) = 500 m, has to stand in the line too. The line below it holds the
        // height difference, 102.5 - 100.0 = 2.5 m.
        if (t.startsWith(u'B') && t.contains(QStringLiteral("500.0000"))) rowB = t, rise = lines.value(i + 1);
        // H has no distance to recognise it by. Its row is joined with the next two lines, and
        // value() gives an empty string past the end.
        if (t.startsWith(u'H')) rowH = t + lines.value(i + 1) + lines.value(i + 2);
    }
    ASSERT_FALSE(rowB.isEmpty()) << text.toStdString();
    EXPECT_TRUE(rowB.contains(QStringLiteral("0.00300000"))) << rowB.toStdString();
    EXPECT_TRUE(rowB.contains(QStringLiteral("40.96655"))) << "azimuth and gyro: " << rowB.toStdString();
    EXPECT_EQ(rowB.count(QStringLiteral("<===")), 2) << "distance and direction planned";
    EXPECT_TRUE(rise.contains(QStringLiteral("2.5000"))) << rise.toStdString();
    EXPECT_TRUE(rise.contains(QStringLiteral("0.00120000")))
        << "the levelled error under DHSIG: " << rise.toStdString();
    EXPECT_EQ(rise.count(QStringLiteral("<===")), 1) << "one marker for both height differences";
    ASSERT_FALSE(rowH.isEmpty()) << text.toStdString();
    EXPECT_FALSE(rowH.contains(QStringLiteral("0.00000000 "))) << "H has no position: no distance, no azimuth";
    EXPECT_TRUE(rowH.contains(QStringLiteral("0.00200000"))) << rowH.toStdString();
}
} // namespace kxdesignliststest
