// Point names of the network: a name is looked up with the blanks of the point store's name rule, so a point whose
// name begins with U+00A0 (or another Unicode space) stays apart from the point without it, in the lookups and
// through a save and load of the network file.

#include "KxNetTestProject.h"

#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace
{
/// The points P1 (1000, 2000, 100), P2 (1100, 2000, 101) and U+00A0 P1 (1050, 2080, 99.5), the title "x" and one
/// distance P1-P2; Windows-1252, so byte 0xA0 is U+00A0.
QByteArray BlanksNetFile()
{
    return QByteArrayLiteral("              P1 7     1000.0000     2000.0000    100.00000 |\r\n"
                             "              P2 7     1100.0000     2000.0000    101.00000 |\r\n"
                             "             \xa0"
                             "P1 7     1050.0000     2080.0000     99.50000 |\r\n"
                             "\r\nT\r\nx\r\n\r\nD\r\n"
                             "              P1              P2    100.0000   0.00200\r\n");
}

const QString kBlanksNbspName = QStringLiteral("             \u00a0P1");

/// The names of the points that the control rows of the table fix, in table order.
QStringList BlanksFixedNames(const KxNetwork& network)
{
    QStringList names;
    for (std::int64_t i = 0; i < network.GetObsCount(); ++i)
        if (network.GetObs(i).type == kxNetFixed) names << network.GetNetPointName(network.GetObs(i).from - 1);
    return names;
}

class KxNetworkPointNamesTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxNetworkPointNamesTest, OnlyTheBlanksOfTheNameRuleAreTrimmedInALookup)
{
    KxNetTestProject project;
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(network.LoadFile(Write(QStringLiteral("blanks.N"), BlanksNetFile()), feedback));
    ASSERT_EQ(network.GetNetPointCount(), 3);
    const std::int64_t p1 = network.GetNetIndex(QStringLiteral("P1"));
    const std::int64_t nbsp = network.GetNetIndex(kBlanksNbspName);
    ASSERT_GE(p1, 0);
    ASSERT_GE(nbsp, 0);
    EXPECT_NE(p1, nbsp);
    EXPECT_EQ(network.GetNetPointName(nbsp), kBlanksNbspName);
    struct Case
    {
        QString name;
        std::int64_t index;
    };
    const Case cases[] = {
        {QStringLiteral("  P1  "), p1},
        {QStringLiteral("\tP1\r\n"), p1},
        {QStringLiteral("*P1;"), p1},
        {QStringLiteral("\u00a0P1"), nbsp},
        {QStringLiteral("\u00a0P1 "), nbsp},
        {QStringLiteral("P1\u00a0"), -1},
        {QStringLiteral("\u2003P1"), -1},
        {QStringLiteral("\u3000P1"), -1},
        {QStringLiteral("\u202fP2"), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(network.GetNetIndex(c.name), c.index) << c.name.toStdString();
        EXPECT_EQ(network.FindNetIndex(c.name), c.index) << c.name.toStdString();
    }
}

TEST_F(KxNetworkPointNamesTest, ANameThatBeginsWithNoBreakSpaceKeepsItsOwnControlRowsThroughSaveAndLoad)
{
    const QString path = Write(QStringLiteral("blanks.N"), BlanksNetFile());
    for (const unsigned kind : {KxNetwork::kVertical, KxNetwork::kPlan, KxNetwork::kSpatial}) {
        KxNetTestProject project;
        KxNetwork network(project, kind, KxCoreServices::Get());
        ASSERT_TRUE(network.LoadFile(path, feedback)) << kind;
        // The unobserved point is fixed under its own name, which the file written holds.
        const QStringList fixed = BlanksFixedNames(network);
        EXPECT_TRUE(fixed.contains(kBlanksNbspName)) << kind;
        const QString again = folder.filePath(QStringLiteral("again%1.N").arg(kind));
        ASSERT_TRUE(network.SaveFile(again, feedback)) << kind;
        KxNetTestProject second;
        KxNetwork reread(second, kind, KxCoreServices::Get());
        ASSERT_TRUE(reread.LoadFile(again, feedback)) << kind;
        EXPECT_EQ(reread.GetObsCount(), network.GetObsCount()) << kind;
        EXPECT_EQ(BlanksFixedNames(reread), fixed) << kind;
    }
}
