// The category table of the measured points through the project's face of the geodetic part, as the other
// libraries reach it: names, indices, categories with their names, networks, the selection of project points by
// category and the node table.

#include "KxPtCalcTaskProject.h"
#include "api/KxGeo.h"
#include "facade/KxGeoFacade.h"

#include <QSet>
#include <gtest/gtest.h>

namespace geocategoryfacetest
{
class CategoryProject : public KxPtCalcTaskProject
{
public:
    int SetPointSel(std::int64_t index, int flag) override
    {
        if (selected.contains(index) == (flag != 0)) return 0;
        flag ? void(selected.insert(index)) : void(selected.remove(index));
        return 1;
    }
    QSet<std::int64_t> selected;
};

KxObsTarget CategoryTarget(const char* name)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection;
    t.e = 100;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    return t;
}

/// S1 and S2 observe L; S1 also P. S3 observes Q apart. S1, L, P and Q are project points.
void AddCategoryStations(KxGeoFacade& geo)
{
    const auto add = [&](const char* station, const QList<const char*>& targets) {
        KxObsStationRecord record{QString::fromLatin1(station), QString(), {}};
        for (const char* name : targets)
            record.targets.append(CategoryTarget(name));
        geo.ReplaceObsStation(-1, record, -1, 0);
    };
    add("S1", {"L", "P"});
    add("S2", {"L"});
    add("S3", {"Q"});
}
} // namespace geocategoryfacetest

TEST(KxGeoCategoryFace, TheTableAnswersThroughTheFace)
{
    geocategoryfacetest::CategoryProject project;
    for (const char* name : {"S1", "L", "P", "Q"})
        project.points.append({QString::fromLatin1(name), KxPoint3D(0, 0, 0), 7});
    KxGeoFacade geo(project);
    KxGeo& face = geo;
    EXPECT_EQ(face.ExaminePointCategories(0, 0, 0, 0), 0) << "no observations";
    geocategoryfacetest::AddCategoryStations(geo);
    ASSERT_EQ(face.ExaminePointCategories(0, 0, 0, 0), 6);
    const struct
    {
        const char* name;
        int category;
        const char* text;
        std::int64_t network;
    } rows[] = {{"S1", 1, "Standpunkt", 1},       {"S2", 1, "Standpunkt", 1}, {"L", 2, "Verknüpfungspunkt", 1},
                {"P", 3, "Polarpunkt", 1},         {"S3", 1, "Standpunkt", 2}, {"Q", 3, "Polarpunkt", 2}};
    for (const auto& row : rows) {
        const std::int64_t index = face.GetPointIndex(QString::fromUtf8(row.name));
        ASSERT_GE(index, 0) << row.name;
        EXPECT_EQ(face.GetPointName(index).trimmed(), QString::fromUtf8(row.name));
        QString text;
        EXPECT_EQ(face.GetPointCategory(index, &text), row.category) << row.name;
        EXPECT_EQ(text, QString::fromUtf8(row.text)) << row.name;
        EXPECT_EQ(face.GetPointNetwork(index), row.network) << row.name;
    }
    QString none = QStringLiteral("x");
    EXPECT_EQ(face.GetPointCategory(-1, &none), -1);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(face.GetPointIndex(QStringLiteral("X")), -1);
    EXPECT_EQ(face.GetNetworkCount(), 2);
    EXPECT_EQ(face.ExaminePointNodes(), 6);
    EXPECT_EQ(face.ReleasePointNodes(), 1);
    EXPECT_EQ(face.ReleasePointCategories(), 1);
    EXPECT_EQ(face.GetNetworkCount(), 0);

    EXPECT_EQ(face.SelectByCategories(0, 0, 0, 1, 1), 1) << "the polar points";
    EXPECT_EQ(project.selected, (QSet<std::int64_t>{2, 3})) << "P and Q";
    EXPECT_EQ(face.SelectByCategories(0, 0, 0, 1, 1), 0) << "nothing changes";
    EXPECT_EQ(face.SelectByCategories(0, 1, 1, 0, 1), 1);
    EXPECT_EQ(project.selected, (QSet<std::int64_t>{0, 1, 2, 3})) << "S1 and L too; S2 and S3 are no project points";
}
