// The accuracy list of an adjusted network: one row per network point and component that the point's object type
// can hold, the new standard deviation sqrt(q) x s0 from numpy's cofactors and a-posteriori standard error of unit
// weight, "0.00" for a fixed component, the attribute's current text as the old value; and whether the network's
// object types can hold standard deviations at all.

#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxnetaccuracyrowstest
{
class KxNetAccuracyRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Six position decimals: the new values are listed with four (mm).
        previousPrecision = KxCoreServices::Get().GetPrecision();
        KxCoreServices::Get().SetPrecision(1);
        full.AddAttribute(QStringLiteral("Name"), 0);
        full.AddAttribute(QStringLiteral("SE"), 5);
        full.AddAttribute(QStringLiteral("SN"), 6);
        full.AddAttribute(QStringLiteral("SH"), 7);
        eastOnly.AddAttribute(QStringLiteral("SE"), 5);
        heightOnly.AddAttribute(QStringLiteral("SH"), 7);
    }
    void TearDown() override { KxCoreServices::Get().SetPrecision(previousPrecision); }

    KxNetwork& Load(unsigned kind, const char* file)
    {
        network = KxNetFacade::CreateNetwork(project, kind);
        EXPECT_TRUE(network->LoadFile(kxtest::DataPath(QString::fromLatin1(file)), feedback))
            << feedback.Messages().join(u'\n').toStdString();
        return *network;
    }
    void Type(const char* name, KxObjectType* type, const char* attributes)
    {
        tag_OBJINFO info;
        info.pObjType = type;
        info.attributes = QString::fromLatin1(attributes);
        project.GetPointArray()->SetPointCode(network->GetPointIndex(network->GetNetIndex(QString::fromLatin1(name))),
                                              &info);
    }
    void AdjustTwice()
    {
        KxNetRunOptions options;
        ASSERT_EQ(network->Adjust(options, feedback), 1);
        network->Engine().ResetDatumCoordinates();
        options.firstRun = false;
        ASSERT_EQ(network->Adjust(options, feedback), 1);
    }
    /// numpy's diagonal cofactor of the unknown.
    static double Cofactor(const kxnettest::OracleNetwork& oracle, std::int64_t unknown)
    {
        for (const auto& c : oracle.cofactors)
            if (c.k == unknown && c.m == unknown) return c.q;
        ADD_FAILURE() << "no cofactor " << unknown;
        return 0;
    }

    int previousPrecision = 0;
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> network;
    KxObjectType full, eastOnly, heightOnly;
};

/// The rows as "name component old new key".
QStringList Texts(const std::vector<KxNetAccuracyRow>& rows)
{
    QStringList texts;
    for (const KxNetAccuracyRow& row : rows)
        texts << QStringLiteral("%1 %2 %3 %4 %5").arg(row.name, row.component, row.oldValue, row.newValue).arg(row.key);
    return texts;
}

QString Millimetres(double q, double s0)
{
    return QString::number(std::sqrt(q) * s0 * 1000, 'f', 4);
}

TEST_F(KxNetAccuracyRowsTest, PlanRowsFollowTheObjectTypesAndNumpysCofactors)
{
    const kxnettest::OracleNetwork oracle =
        kxnettest::ReadOracleNetwork(QStringLiteral("plan.txt"), QStringLiteral("netfile"));
    Load(KxNetwork::kPlan, "netfile/plan.N");
    {
        KxRecordingTrace trace;
        EXPECT_FALSE(network->CanSaveAccuracy()) << "no point has an object type";
        EXPECT_TRUE(trace.Lines().contains(QStringLiteral("AdjDlg.CanSaveAccuracy: No")))
            << trace.Lines().join(u'\n').toStdString();
    }
    Type("N4", &heightOnly, "7.5");
    EXPECT_FALSE(network->CanSaveAccuracy()) << "a plan network determines no heights";
    Type("K1", &full, "Stein|1.5|2.5|3.5");
    Type("N1", &eastOnly, "4,0");
    EXPECT_TRUE(network->CanSaveAccuracy());
    EXPECT_TRUE(network->AccuracyRows(feedback).empty()) << "not adjusted yet";

    AdjustTwice();
    // K1 fixed (index 0); N1's easting is unknown 1 behind the four fixed coordinates of K1 and K2.
    const std::int64_t n1 = network->GetNetIndex(QStringLiteral("N1"));
    ASSERT_EQ(n1, 2);
    const QStringList rows = Texts(network->AccuracyRows(feedback));
    const QStringList expected = {
        QStringLiteral("K1 E 1.5 0.00 0"),
        QStringLiteral("K1 N 2.5 0.00 1"),
        QStringLiteral("N1 E 4,0 %1 %2").arg(Millimetres(Cofactor(oracle, 1), oracle.s0)).arg(2 * n1),
    };
    EXPECT_EQ(rows, expected) << rows.join(u'\n').toStdString();
}

TEST_F(KxNetAccuracyRowsTest, TheVerticalNetworkListsTheHeightOnly)
{
    const kxnettest::OracleNetwork oracle =
        kxnettest::ReadOracleNetwork(QStringLiteral("levelling.txt"), QStringLiteral("netfile"));
    Load(KxNetwork::kVertical, "netfile/levelling.N");
    Type("H1", &full, "|1|2|3");
    Type("H2", &full, "|||6");
    Type("H6", &heightOnly, "8");
    Type("H3", &eastOnly, "5");
    ASSERT_TRUE(network->CanSaveAccuracy());
    AdjustTwice();
    ASSERT_EQ(network->GetNetIndex(QStringLiteral("H2")), 1);
    ASSERT_EQ(network->GetNetIndex(QStringLiteral("H6")), 5);
    const QStringList rows = Texts(network->AccuracyRows(feedback));
    // H1 fixed; H2 and H6 are unknowns 1 and 5 behind it. An easting attribute means nothing to a levelling network.
    const QStringList expected = {QStringLiteral("H1 H 3 0.00 0"),
                                  QStringLiteral("H2 H 6 %1 1").arg(Millimetres(Cofactor(oracle, 1), oracle.s0)),
                                  QStringLiteral("H6 H 8 %1 5").arg(Millimetres(Cofactor(oracle, 5), oracle.s0))};
    EXPECT_EQ(rows, expected) << rows.join(u'\n').toStdString();
}
} // namespace kxnetaccuracyrowstest
