// The list of zenith angles and height differences of a reduced station against an independent reference
// (data/tachy/make-vertical-fixture.py: scipy least_squares for E, brentq for the root of each zenith equation): a
// 3 km sight whose faces differ by 1.2 mgon lists each face's own height difference, so the refraction term's
// rho / 2 shows in the sixth decimal (a rounded 31.83 moves the height by 2.9 micrometres).

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"

#include <QRegularExpression>

namespace kxrawverticallisttest
{
struct Expected
{
    double e = 0;
    std::vector<std::pair<double, double>> zenithHeights; ///< face-I zenith (gon), height difference (m)
};

std::map<QString, Expected> ReadExpected()
{
    std::map<QString, Expected> targets;
    QFile file(kxtest::DataPath(QStringLiteral("tachy/vertical-expected.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return targets;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 4 || f[0].startsWith(u'#'))
            continue;
        Expected& x = targets[f[0]];
        x.e = f[1].toDouble();
        for (qsizetype i = 2; i + 1 < f.size(); i += 2)
            x.zenithHeights.emplace_back(f[i].toDouble(), f[i + 1].toDouble());
    }
    return targets;
}

class KxRawVerticalListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
    }
    KxRecordingFeedback feedback;
};

TEST_F(KxRawVerticalListTest, EachFaceListsTheHeightOfItsOwnZenithAngle)
{
    const std::map<QString, Expected> expected = ReadExpected();
    ASSERT_EQ(expected.size(), 2u);
    KxRawData data(feedback, &Reports());
    ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("tachy/vertical.z")), 0, nullptr, nullptr, nullptr, 1), 1);
    ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
    KxRawStation* station = data.GetStation(0);
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->Reduce(0, 1, 0, 0, 0, 100), 1);
    for (int64_t t = 0; t < station->GetTargetCount(); ++t) {
        KxObsTarget target;
        station->GetTarget(t, &target);
        const auto x = expected.find(target.name.left(16).trimmed());
        ASSERT_NE(x, expected.end());
        EXPECT_NEAR(target.e, x->second.e, 1e-6) << "the distance the heights are computed at";
    }

    // A row: name, instrument, prism, IH, TH, zenith read, face I, index, refraction, curvature, sum, dH.
    std::map<QString, std::vector<std::pair<double, double>>> listed;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& line : ListText().split(u'\n')) {
        const QStringList f = line.trimmed().split(blanks);
        if (f.size() == 12 && expected.count(f[0]))
            listed[f[0]].emplace_back(f[6].toDouble(), f[11].toDouble());
    }
    for (const auto& [name, x] : expected) {
        SCOPED_TRACE(name.toStdString());
        const std::vector<std::pair<double, double>>& rows = listed[name];
        ASSERT_EQ(rows.size(), x.zenithHeights.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(rows[i].first, x.zenithHeights[i].first, 1e-7);
            EXPECT_NEAR(rows[i].second, x.zenithHeights[i].second, 2e-7);
        }
    }
}
} // namespace kxrawverticallisttest
