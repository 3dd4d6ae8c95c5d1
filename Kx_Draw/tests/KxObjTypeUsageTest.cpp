// The working lists of the object types and layers: copies of the used records only, layers gathered by exact name
// with "differ" values, a layer edit reaching every member and nothing else, the reset acting on the copies only,
// a type of another layer refused, the commit, and the usage reports by type and by layer against golden list files.

#include "KxObjTypeReportFixture.h"

#include "objtypes/KxObjTypeUsage.h"

#include <gtest/gtest.h>

namespace kxobjtypeusagetest
{
using kxobjtypetest::KxObjTypeProjectTest;

class KxObjTypeUsageTest : public KxObjTypeProjectTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it defines the types and their layers, which the
        // points and the records made by BuildPoints refer to.
        KxObjTypeProjectTest::SetUp();
        BuildPoints();
    }
    // Finds a layer by its exact name and gives null if there is none. The layer stays owned by
    // the usage object, so the pointer should be fetched again after a call that rebuilds the
    // layers, such as ResetSizes.
    static const KxObjectLayer* Layer(const KxObjTypeUsage& usage, const QString& name)
    {
        for (const auto& layer : usage.GetLayers())
            if (layer->GetName() == name) return layer.get();
        return nullptr;
    }
    // Keeps the order of the working list, so comparing the result checks the order as well as the
    // set of types.
    static QStringList Codes(const KxObjTypeUsage& usage)
    {
        QStringList codes;
        for (KxObjectTypePro* type : usage.GetTypes())
            codes << type->GetCode();
        return codes;
    }
};

TEST_F(KxObjTypeUsageTest, OnlyUsedTypesAreCopiedWithTheirCounts)
{
    KxObjTypeUsage usage;
    usage.BuildTypeList(project);
    ASSERT_EQ(Codes(usage), (QStringList{"OTU_A", "OTU_B", "OTU_C", "OTU_D"}));
    std::int64_t points = 0;
    std::int64_t lines = 0;
    // OTU_A is used by points 1 and 2 and by line L1, which gives two points and one line.
    usage.GetTypes()[0]->GetUsage(&points, &lines);
    EXPECT_EQ(points, 2);
    EXPECT_EQ(lines, 1);
    EXPECT_NE(usage.GetTypes()[0], Record(QStringLiteral("OTU_A"))) << "a copy, not the project's record";
}

TEST_F(KxObjTypeUsageTest, LayersDifferWhereTheirMembersDisagree)
{
    KxObjTypeUsage usage;
    usage.BuildTypeList(project);
    // Four used types fall on three layers, because OTU_A and OTU_B share one.
    ASSERT_EQ(usage.GetLayers().size(), 3u);
    const KxObjectLayer* building = Layer(usage, QString::fromUtf8("OTU Gebäude"));
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetCodes(), QStringLiteral("OTU_A;OTU_B"));
    // Minus one marks a value on which the members disagree: the colours are 0x0000FF and
    // 0x00FF00, the name heights 1.8 and 2.5. The symbol size is 1.5 for both and comes through
    // unchanged.
    EXPECT_EQ(building->GetColor(), -1);
    EXPECT_EQ(building->GetNameHeight(), -1.0);
    EXPECT_EQ(building->GetNameLength(), 8) << "both types show 8 characters";
    EXPECT_EQ(building->GetSymbolSize(), 1.5);
    EXPECT_EQ(building->GetVisibility(), 1);
    // Counts are summed over the members: two points of OTU_A and one of OTU_B make 3, and the
    // line comes from OTU_A.
    EXPECT_EQ(building->GetPointCount(), 3);
    EXPECT_EQ(building->GetLineCount(), 1);
    const KxObjectLayer* tree = Layer(usage, QStringLiteral("OTU Baum"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetColor(), 0x804020);
}

TEST_F(KxObjTypeUsageTest, ALayerRefusesATypeOfAnotherLayer)
{
    KxObjectLayer layer(QStringLiteral("OTU Baum"));
    // A refused type must leave no trace, neither in the member list nor in the counts. Otherwise
    // the next accepted type would not be the first member, which sets the values.
    EXPECT_FALSE(layer.AddMember(Record(QStringLiteral("OTU_A"))));
    EXPECT_TRUE(layer.GetMembers().empty());
    EXPECT_EQ(layer.GetPointCount(), 0);
    ASSERT_TRUE(layer.AddMember(Record(QStringLiteral("OTU_C"))));
    EXPECT_EQ(layer.GetCodes(), QStringLiteral("OTU_C"));
    EXPECT_EQ(layer.GetColor(), 0x804020) << "the first member sets the values";
}

TEST_F(KxObjTypeUsageTest, ALayersSymbolSizeReachesBothMembersAndNothingElse)
{
    KxObjTypeUsage usage;
    usage.BuildTypeList(project);
    // The helper hands out const layers for reading, so this one edit goes through a cast.
    const_cast<KxObjectLayer*>(Layer(usage, QString::fromUtf8("OTU Gebäude")))->SetSymbolSize(3.0);
    // Carries the layer edits into the types and puts the list in layer order, so the types are
    // fetched after this call.
    usage.TypesFromLayers();
    // Types now in layer order: the building layer first, as it was met first.
    ASSERT_EQ(Codes(usage), (QStringList{"OTU_A", "OTU_B", "OTU_C", "OTU_D"}));
    KxObjectTypePro& a = *usage.GetTypes()[0];
    KxObjectTypePro& b = *usage.GetTypes()[1];
    EXPECT_EQ(a.GetSymbolSize(), 3.0);
    EXPECT_EQ(b.GetSymbolSize(), 3.0);
    // The layer holds -1 for colour and name height here. These markers must not be passed down as
    // values, so each member keeps its own colour and height.
    EXPECT_EQ(a.GetColor(), 0x0000FFu);
    EXPECT_EQ(b.GetColor(), 0x00FF00u);
    int length = 0;
    EXPECT_EQ(a.GetNameSize(&length), 1.8);
    EXPECT_EQ(b.GetNameSize(&length), 2.5);
    EXPECT_EQ(usage.GetTypes()[2]->GetSymbolSize(), 2.0) << "OTU_C lies on another layer";
    EXPECT_EQ(Record(QStringLiteral("OTU_A"))->GetSymbolSize(), 1.5) << "nothing reaches the project before the commit";

    // The result is the number of hidden types, 0 here. The project's records change with this
    // call, as the same symbol size read before and after it shows.
    EXPECT_EQ(usage.CommitTo(project), 0);
    EXPECT_EQ(Record(QStringLiteral("OTU_A"))->GetSymbolSize(), 3.0);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetSymbolSize(), 3.0);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetColor(), 0x00FF00u);
    EXPECT_EQ(Record(QStringLiteral("OTU_C"))->GetSymbolSize(), 2.0);
}

TEST_F(KxObjTypeUsageTest, ResetActsOnTheCopiesAndCommitCountsHiddenTypes)
{
    KxObjTypeUsage usage;
    usage.BuildTypeList(project);
    // One member is hidden before the reset to show that the reset leaves visibility alone.
    usage.GetTypes()[1]->SetVisibility(0);
    usage.ResetSizes();
    int length = 0;
    EXPECT_EQ(usage.GetTypes()[1]->GetNameSize(&length), 1.8);
    // The length has to be checked before the next GetNameSize call, which writes to the same
    // variable. OTU_B went from 2.5 with 8 characters to 1.8 with the maximum length.
    EXPECT_EQ(length, KxObjectTypePro::kMaxNameLength);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetNameSize(&length), 2.5) << "the project keeps its record";
    // The value 2 stands for mixed visibility: OTU_A is still shown and OTU_B is hidden. A layer
    // whose members are all shown gives 1.
    EXPECT_EQ(Layer(usage, QString::fromUtf8("OTU Gebäude"))->GetVisibility(), 2) << "layers rebuilt after the reset";
    EXPECT_EQ(usage.CommitTo(project), 1);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetVisibility(), 0);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetNameSize(&length), 1.8);
}

TEST_F(KxObjTypeUsageTest, TheUsageReportsEqualTheirGoldenLists)
{
    KxObjTypeUsage usage;
    // Report is called without BuildTypeList before it, so it has to gather the types of the
    // project itself.
    ASSERT_TRUE(usage.Report(project, false));
    EXPECT_EQ(ListText().toStdString(), Golden(QStringLiteral("UsedByType.txt")).toStdString());
    KxReports* reports = app.GetReports(1);
    // The first list is removed so that the second comparison meets the layer report alone.
    reports->DeleteFiles(1);
    ASSERT_TRUE(usage.Report(project, true));
    EXPECT_EQ(ListText().toStdString(), Golden(QStringLiteral("UsedByLayer.txt")).toStdString());
}

TEST_F(KxObjTypeUsageTest, AMissingTemplateWritesNothing)
{
    // Replaces the templates chosen in the base set-up. Both kinds of report must then return
    // false and leave no list text but blanks.
    UseTemplates(QStringLiteral("objtypes/NoTemplates.GON"));
    KxObjTypeUsage usage;
    EXPECT_FALSE(usage.Report(project, false));
    EXPECT_FALSE(usage.Report(project, true));
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string());
}
} // namespace kxobjtypeusagetest
