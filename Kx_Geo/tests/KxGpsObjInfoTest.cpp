// The object information of GNSS stations and baselines completed from another: the default type takes the other's
// type, empty attributes take the other's values; without the application's object types an empty code is the
// default type, with them a type marked default is too. Uniting stations completes the united station's info from
// every member in list order, merging baselines completes the mean's info from each baseline merged into it.

#include "gps/KxGpsObjInfo.h"
#include "gps/KxGpsData.h"

#include "app/ui/KxCoreApp.h"
#include "objects/KxObjectTypes.h"

#include <gtest/gtest.h>

namespace kxgpsobjinfotest
{
struct Case
{
    const char* info;
    const char* other;
    const char* expected;
    bool changed;
};

void ExpectCompleted(const Case& c)
{
    QString info = QString::fromUtf8(c.info);
    EXPECT_EQ(KxGpsObjInfo::Complete(info, QString::fromUtf8(c.other)), c.changed) << c.info << " from " << c.other;
    EXPECT_EQ(info, QString::fromUtf8(c.expected)) << c.info << " from " << c.other;
}

KxGpsTarget Baseline(const char* info, double dx)
{
    KxGpsTarget t;
    t.name = QStringLiteral("R");
    t.flags = kxGpsVector | kxGpsSigmas;
    t.d[0] = dx;
    t.d[1] = 200;
    t.d[2] = 300;
    t.s[0] = t.s[1] = t.s[2] = 0.01;
    t.objInfo = QString::fromUtf8(info);
    return t;
}
} // namespace kxgpsobjinfotest

TEST(KxGpsObjInfo, TheDefaultTypeAndEmptyAttributesAreCompletedWithoutObjectTypes)
{
    using kxgpsobjinfotest::Case;
    for (const Case& c : {
             Case{"", "BAUM|Eiche|12", "BAUM|Eiche|12", true},
             Case{"|Linde", "BAUM|Eiche|12", "BAUM|Linde|12", true},
             Case{"MAST", "BAUM|Eiche", "MAST|Eiche", true}, // a type of its own is kept
             Case{"MAST|x||z", "BAUM|a|b|c|d", "MAST|x|b|z|d", true},
             Case{"MAST| x |", "MAST|y", "MAST| x |", false}, // a value with blanks is not empty
             Case{"MAST|x", "", "MAST|x", false},
             Case{"MAST|x", "|", "MAST|x", false},
             Case{"MAST|x", "MAST|x", "MAST|x", false},
             Case{"", "", "", false},
         })
        kxgpsobjinfotest::ExpectCompleted(c);
}

TEST(KxGpsObjInfo, ATypeMarkedDefaultInTheApplicationsTableTakesTheOthersType)
{
    using kxgpsobjinfotest::Case;
    KxCoreApp app;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    ASSERT_NE(types, nullptr);
    types->EditNewObjectTypes(0); // a type made for a code is not offered for editing
    KxObjectType* standard = types->GetObjectType(QStringLiteral("STD"), 1, 0);
    ASSERT_NE(standard, nullptr);
    standard->SetDefault(1);
    ASSERT_NE(types->GetObjectType(QStringLiteral("BAUM"), 1, 0), nullptr);
    for (const Case& c : {
             Case{"STD|a", "BAUM|b|c", "BAUM|a|c", true},
             Case{"BAUM", "STD|x", "BAUM|x", true}, // a known type is kept
             Case{"std", "STD|x", "std|x", true},   // the same type keeps its code
             Case{"NEU", "BAUM", "NEU", false},     // a code the table lacks is a type
             Case{"STD", "", "STD", false},
         })
        kxgpsobjinfotest::ExpectCompleted(c);
}

TEST(KxGpsObjInfo, UnitingCompletesTheStationsInfoFromEveryMemberInOrder)
{
    struct Case
    {
        QStringList infos;
        const char* expected;
    };
    for (const Case& c : {
             Case{{"", "BAUM|Eiche"}, "BAUM|Eiche"},
             Case{{"MAST||3", "BAUM|Eiche|12", "|x|y|z"}, "MAST|Eiche|3|z"},
             Case{{"", "", ""}, ""},
         }) {
        KxGpsData data;
        double x = 1000;
        for (const QString& info : c.infos) {
            KxGpsStation s(nullptr, {QStringLiteral("P"), info, 7, x++, 0, 0});
            s.InsertTarget(0, kxgpsobjinfotest::Baseline("", 100 + x));
            ASSERT_TRUE(data.AddStation(s));
        }
        EXPECT_TRUE(data.Unite(-1, false));
        ASSERT_EQ(data.GetStationCount(), 1);
        EXPECT_EQ(data.GetStation(0)->GetInfo(), QString::fromUtf8(c.expected))
            << c.infos.join(QStringLiteral(" + ")).toStdString();
    }
}

TEST(KxGpsObjInfo, MergingCompletesTheMeansInfoFromTheBaselinesMergedIntoIt)
{
    // Baselines of one rover in list order; the last lies 0.2 m off and is merged with nothing.
    KxGpsStation s(nullptr, {QStringLiteral("P"), QString(), 0, 0, 0, 0});
    int k = 0;
    for (const auto& [info, dx] : std::initializer_list<std::pair<const char*, double>>{
             {"|a", 100.0}, {"BAUM||b", 100.01}, {"MAST|x|y|c", 100.005}, {"|far", 100.2}})
        s.InsertTarget(k++, kxgpsobjinfotest::Baseline(info, dx));
    EXPECT_TRUE(s.Merge(0.02, nullptr));
    ASSERT_EQ(s.GetTargetCount(), 2);
    EXPECT_EQ(s.GetTargetPtr(0).objInfo, QStringLiteral("BAUM|a|b|c")) << "the first type that is not the default";
    EXPECT_EQ(s.GetTargetPtr(1).objInfo, QStringLiteral("|far")) << "merged with nothing";
}
