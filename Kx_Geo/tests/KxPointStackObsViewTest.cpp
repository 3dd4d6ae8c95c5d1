// KxPointStackObsView: the store of the stations that name a point loads exactly what the whole store loads for
// it, and the remembered look-ups follow changes of the array made by anyone.

#include "ptstack/KxPointStackObsView.h"

#include "KxPointStackFixture.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"
#include "points/KxPointArray.h"
#include "ptstack/KxPointStackCalc.h"

#include <gtest/gtest.h>

namespace
{
void ViewAddTo(KxPointArray& points, const QString& name, double x)
{
    int mode = 0;
    points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, x, 5000.0, 100.0, nullptr, nullptr, -1, &mode,
                    1);
}

std::int64_t ViewIndexIn(KxPointArray& points, const QString& name)
{
    return points.GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
}

/// Every kind of every point of the fixture, with and without an approximate position: the same records in the same
/// order from the point's stations as from all of them.
TEST(KxPointStackObsViewTest, ThePointsStationsLoadWhatTheWholeStoreLoads)
{
    KxPointStackFixture f;
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    KxPointArray& working = calc->Working();
    const KxPointStackFixture::Point n1 = KxPointStackFixture::ReferenceOf("N1");
    calc->FileResult(QStringLiteral("N1"), n1.x, n1.y, n1.z, 7, 0, false);
    KxPointStackObsView view(f.geo.GetObsData(), working, nullptr);
    const KxPoint approx(1200, 5200);
    int compared = 0;
    for (const char* point : {"A", "C", "N1", "N2", "T1", "T2", "P1", "L1", "X"}) {
        const QString name = QString::fromLatin1(point);
        for (unsigned kind = 3; kind <= 8; ++kind) {
            for (const KxPoint* at : {static_cast<const KxPoint*>(nullptr), &approx}) {
                KxObsTable all;
                KxObsTable own;
                view.Data()->LoadPointObs(name, kind, all, false, at);
                view.DataFor(name)->LoadPointObs(name, kind, own, false, at);
                ASSERT_EQ(own.GetCount(), all.GetCount()) << point << " kind " << kind;
                for (qsizetype k = 0; k < all.GetCount(); ++k)
                    EXPECT_EQ(own.GetObs(k), all.GetObs(k)) << point << " kind " << kind << " record " << k;
                compared += int(all.GetCount());
            }
        }
    }
    EXPECT_GT(compared, 40);
}

/// The stations of a point asked for again after the model filed a result: the store gives what a store made anew
/// over the array gives, not what it gave before the filing.
TEST(KxPointStackObsViewTest, ThePointsStationsAskedAgainFollowAFiledResult)
{
    KxPointStackFixture f;
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    KxPointArray& working = calc->Working();
    const auto load = [](const KxObsData* data, const QString& name, unsigned kind) {
        KxObsTable table;
        data->LoadPointObs(name, kind, table, false, nullptr);
        std::vector<KxNetObs> records;
        for (qsizetype k = 0; k < table.GetCount(); ++k)
            records.push_back(table.GetObs(k));
        return records;
    };
    const QList<QString> names = {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("A")};
    std::vector<std::vector<KxNetObs>> before;
    for (const QString& name : names)
        for (unsigned kind = 3; kind <= 8; ++kind) {
            before.push_back(load(calc->NamingStations(name), name, kind));
            ASSERT_TRUE(load(calc->NamingStations(name), name, kind) == before.back()) << qPrintable(name);
        }
    const KxPointStackFixture::Point n1 = KxPointStackFixture::ReferenceOf("N1");
    calc->FileResult(QStringLiteral("N1"), n1.x, n1.y, n1.z, 7, 0, false);
    int changed = 0;
    std::size_t at = 0;
    for (const QString& name : names)
        for (unsigned kind = 3; kind <= 8; ++kind) {
            KxPointStackObsView fresh(f.geo.GetObsData(), working, nullptr);
            const std::vector<KxNetObs> now = load(calc->NamingStations(name), name, kind);
            EXPECT_TRUE(now == load(fresh.DataFor(name), name, kind)) << qPrintable(name) << " kind " << kind;
            changed += now != before[at++];
        }
    EXPECT_GT(changed, 0);
}

/// A point added, removed or put back under another number by someone else is found as the array holds it now.
TEST(KxPointStackObsViewTest, LookUpsFollowTheArray)
{
    KxPointArray points(1000, 0);
    ViewAddTo(points, QStringLiteral("A"), 1000);
    KxPointStackObsView view(nullptr, points, nullptr);
    EXPECT_EQ(view.FindPoint(QStringLiteral("B")), -1);
    EXPECT_EQ(view.FindPoint(QStringLiteral("A")), ViewIndexIn(points, QStringLiteral("A")));
    ViewAddTo(points, QStringLiteral("B"), 1100);
    EXPECT_EQ(view.FindPoint(QStringLiteral("B")), ViewIndexIn(points, QStringLiteral("B")));
    points.DeletePoint(ViewIndexIn(points, QStringLiteral("A")));
    EXPECT_EQ(view.FindPoint(QStringLiteral("A")), -1);
    ViewAddTo(points, QStringLiteral("A"), 1200);
    const std::int64_t a = view.FindPoint(QStringLiteral("A"));
    EXPECT_EQ(a, ViewIndexIn(points, QStringLiteral("A")));
    EXPECT_EQ(view.Position(a).x, 1200);
    points.DeletePoint(ViewIndexIn(points, QStringLiteral("B")));
    ViewAddTo(points, QStringLiteral("C"), 1300);
    view.PointFiled(QStringLiteral("C"));
    EXPECT_EQ(view.FindPoint(QStringLiteral("C")), ViewIndexIn(points, QStringLiteral("C")));
    EXPECT_EQ(view.FindPoint(QStringLiteral("B")), -1);
}
} // namespace
