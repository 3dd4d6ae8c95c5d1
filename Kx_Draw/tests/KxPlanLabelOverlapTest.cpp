// Labels kept apart by a site-plan run with overwrite protection and 40 % overlap, on the small plan project with a
// dense cluster of points at 1 : 500: each label written on a visible layer overlaps the union of the label boxes
// written before it by at most 40 % of its own box within the rounding to the density map's cells (the areas from
// shapely, tests/data/plangen/label_overlap.py, python3-shapely); the refused labels stand on "UNSICHTBAR" in that
// layer's colour with their weight kept, and no symbol or label is dropped.

#include "KxPlanTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxObjectTypePro.h"
#include "document/KxDrawDoc.h"
#include "plangen/KxPlanRun.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace kxplanlabeloverlaptest
{
using kxplantest::kTypeA;
using kxplantest::kTypeB;
using kxplantest::kTypeC;
using kxplantest::KxPlanFixture;

/// A text of the sheet as the density map sees it, with its layer and pen.
struct Label
{
    double x, y, height, angle, refX, refY;
    int characters;
    int alignment;
    bool hidden;
    std::uint32_t pen;
};

std::vector<Label> Labels(const KxDrawBase& sheet)
{
    std::vector<Label> labels;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const double* d = KxDrawDesc::Slots(e);
        const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
        const bool hidden = e->pLayer && (e->pLayer->GetFlags() & KxLayer::kInvisible);
        labels.push_back({d[KxDrawDesc::kTextX], d[KxDrawDesc::kTextX + 1], d[KxDrawDesc::kTextHeight],
                          d[KxDrawDesc::kTextAngle], d[KxDrawDesc::kTextRefX], d[KxDrawDesc::kTextRefX + 1],
                          static_cast<int>(KxDrawDesc::TextLength(text)), static_cast<int>(e->nInfo), hidden,
                          e->dwPen});
    }
    return labels;
}

/// A plan position as a key, to 1e-4 cm.
std::pair<long long, long long> Key(double u, double v)
{
    return {std::llround(u * 1e4), std::llround(v * 1e4)};
}

class KxPlanLabelOverlapTest : public KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        // Pens with their own colour and weight, so that the hidden layer's colour shows after the run.
        const std::uint32_t pens[] = {KxLayer::ComposeWeightColor(0x0000FF, 0, 3, 0, 1),
                                      KxLayer::ComposeWeightColor(0x00FFFF, 0, 4, 0, 1),
                                      KxLayer::ComposeWeightColor(0xFF0000, 0, 6, 0, 1)};
        int next = 0;
        for (const QString& code : {kTypeA, kTypeB, kTypeC}) {
            KxObjectType* type = types->GetObjectType(code, 1, 0);
            oldPens.push_back(type->GetPen());
            type->SetPen(pens[next]);
            typePens[code] = pens[next++];
        }
        // 35 points 2.5 m apart (5 mm on the plan) with a little scatter beside the fixture's points; names of
        // three to seven characters, heights, and the codes of types A and C.
        std::vector<kxcoortest::PointSpec> cluster;
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < 5; ++j) {
                const int k = 5 * i + j;
                const QString name = k % 3 == 0   ? QStringLiteral("P%1").arg(k + 10)
                                     : k % 3 == 1 ? QStringLiteral("MP%1").arg(1000 + k)
                                                  : QStringLiteral("GRZ%1").arg(2000 + k);
                cluster.push_back({name, 1002.0 + 2.5 * i + 0.3 * ((3 * i + 7 * j) % 5 - 2),
                                   1996.0 + 2.5 * j + 0.2 * ((5 * i + 3 * j) % 4 - 1.5), 100.0 + 0.137 * k, 7,
                                   k % 2 ? kTypeA : kTypeC, QString()});
            }
        }
        kxcoortest::AddPoints(project, cluster);
        KxPlanTypeTables::CalcPointTypes(pointRows, project, 0, 3.0, 1, 1);
        // Names of 6 mm, heights of 2.5 mm and codes of 4 mm: boxes of unlike sizes, whose allowance for the cells
        // (below) stays under the boxes themselves.
        for (PlanPointType& row : pointRows) {
            row.nameSize = 6.0;
            row.heightSize = 2.5;
            row.codeSize = 4.0;
        }
        // 80 m x 60 m at 1 : 500: a plan of 16 x 12 cm, every label inside it.
        request.geometry = KxPlanGeometry{990.0, 1990.0, 80.0, 60.0, 0.0, 0.002};
        request.checks[KxPlanRun::Points] = 1;
        request.settings.distinguish[KxPlanSettings::Points] = 1;
        request.settings.overwriteProtection = 1;
        request.settings.overlap = QStringLiteral("40.0");
        request.points.drawHeight = 1;
        request.points.drawCode = 1;
        request.name = QStringLiteral("Plan (1 : 500)");
    }
    void TearDown() override
    {
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        std::size_t next = 0;
        for (const QString& code : {kTypeA, kTypeB, kTypeC})
            if (KxObjectType* type = types->GetObjectType(code, 1, 0); type && next < oldPens.size())
                type->SetPen(oldPens[next++]);
        KxPlanFixture::TearDown();
    }
    /// The sheet of a finished run.
    KxDrawSheet* Run()
    {
        KxPlanRun run(project, doc, pointRows, lineRows, feedback);
        EXPECT_EQ(run.Run(request), KxPlanRun::Finished);
        return run.GetSheetIndex() >= 0 ? doc.GetSheet(run.GetSheetIndex()) : nullptr;
    }
    /// The pen of the object type of each point inside the plan by its plan position; the labels of all of them.
    std::map<std::pair<long long, long long>, std::uint32_t> PointPens(int* labels)
    {
        std::map<std::pair<long long, long long>, std::uint32_t> pens;
        *labels = 0;
        const KxRect planRect = request.geometry.PlanRect();
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
            char16_t name[17] = {};
            double x = 0.0, y = 0.0, z = 0.0;
            const std::uint32_t validity = project.GetPoint(i, name, &x, &y, &z, nullptr);
            const KxPoint plan = request.geometry.PlanFromWorld(x, y);
            if (!planRect.PtInRect(plan)) continue;
            int entry = -1;
            pens[Key(plan.x, plan.y)] = typePens[project.GetPointObjType(i, &entry)->GetCode()];
            *labels += 2 + ((validity & KxPointArray::kHeight) ? 1 : 0); // name, code and the height when known
        }
        return pens;
    }

    KxDrawDoc doc{KxCoreServices::Get()};
    KxPlanRun::Request request;
    std::vector<std::uint32_t> oldPens;
    std::map<QString, std::uint32_t> typePens;
};

TEST_F(KxPlanLabelOverlapTest, AcceptedLabelsOverlapTheEarlierOnesByAtMostTheAllowedPart)
{
    KxDrawSheet* sheet = Run();
    ASSERT_TRUE(sheet);
    const std::vector<Label> labels = Labels(*sheet);
    QStringList arguments;
    std::vector<Label> accepted;
    for (const Label& label : labels) {
        if (label.hidden) continue;
        accepted.push_back(label);
        arguments << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(label.x, 0, 'g', 17)
                         .arg(label.y, 0, 'g', 17)
                         .arg(label.height, 0, 'g', 17)
                         .arg(label.characters)
                         .arg(label.angle, 0, 'g', 17)
                         .arg(label.alignment);
    }
    ASSERT_GE(accepted.size(), 20u);
    ASSERT_LT(accepted.size(), labels.size()) << "the cluster is dense enough to refuse labels";
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("plangen/label_overlap.py")),
                                                     arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(accepted.size()));

    // The map takes a label while its parts in occupied cells come to at most 40 % of the cells it touches. Every
    // earlier box lies in cells it occupied (all inside the plan's grid), so the overlap is at most 40 % of the
    // cells touched, and a box L x H touches at most (L / c + 2) x (H / c + 2) cells of c <= 0.1 cm (1 mm; 16 x
    // 12 cm need no halving): overlap <= 0.4 (L + 2c)(H + 2c), that is 40 % of the box itself plus
    // 0.4 ((L + 2c)(H + 2c) - L H) for the rounding to the cells. The builder writes its labels unturned; the
    // script turns a box by the text's angle all the same.
    constexpr double kCell = 0.1;
    int overlapping = 0;
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        const QStringList f = rows[static_cast<qsizetype>(i)].split(u' ');
        ASSERT_EQ(f.size(), 2) << rows[static_cast<qsizetype>(i)].toStdString();
        const double area = f[0].toDouble();
        const double overlap = f[1].toDouble();
        const Label& label = accepted[i];
        const double length = label.characters * 0.7 * label.height;
        EXPECT_NEAR(area, length * label.height, 1e-9) << i;
        const double rounding = 0.4 * ((length + 2 * kCell) * (label.height + 2 * kCell) - length * label.height);
        EXPECT_LE(overlap, 0.4 * area + rounding + 1e-9)
            << i << ": " << arguments[static_cast<qsizetype>(i)].toStdString() << " overlaps " << overlap << " of "
            << area;
        if (overlap > 1e-6) ++overlapping;
    }
    EXPECT_GT(overlapping, 0) << "the 40 % were allowed to some label";
}

TEST_F(KxPlanLabelOverlapTest, RefusedLabelsKeepTheirPlaceOnTheHiddenLayerInItsColour)
{
    KxDrawSheet* sheet = Run();
    ASSERT_TRUE(sheet);
    int expectedLabels = 0;
    const auto pens = PointPens(&expectedLabels);
    ASSERT_EQ(pens.size(), 39u); // the fixture's four points inside and the cluster

    // None dropped: a symbol for every point inside the plan, every label of them.
    const QStringList rows = kxplantest::ElementRows(*sheet);
    EXPECT_EQ(rows.filter(QStringLiteral("symbol ")).size(), 39);
    const std::vector<Label> labels = Labels(*sheet);
    EXPECT_EQ(static_cast<int>(labels.size()), expectedLabels);
    EXPECT_EQ(rows.size(), 39 + expectedLabels);

    const KxLayer* hiddenLayer = nullptr;
    for (const tagDRAWDESC* e = sheet->GetElements(); e && !hiddenLayer; e = e->pNext)
        if (e->pLayer && (e->pLayer->GetFlags() & KxLayer::kInvisible)) hiddenLayer = e->pLayer;
    ASSERT_TRUE(hiddenLayer);
    EXPECT_EQ(hiddenLayer->GetName(), QStringLiteral("UNSICHTBAR"));

    // A hidden label takes the colour of "UNSICHTBAR" and keeps the weight of its object type's pen; a visible one
    // keeps the pen (texts carry it without the information bit).
    constexpr std::uint32_t kWeight = 0x1F000000;
    const auto hidden = std::count_if(labels.begin(), labels.end(), [](const Label& l) { return l.hidden; });
    ASSERT_GT(hidden, 0) << "the cluster is dense enough to refuse labels";
    for (const Label& label : labels) {
        const auto at = pens.find(Key(label.refX, label.refY));
        ASSERT_NE(at, pens.end()) << label.refX << " " << label.refY;
        const std::uint32_t typePen = at->second;
        if (label.hidden) {
            EXPECT_EQ(KxLayer::HasRgbColor(label.pen), 0) << label.x << " " << label.y;
            EXPECT_EQ(KxLayer::GetRgbColor(label.pen, hiddenLayer->GetColor()), hiddenLayer->GetColor());
            EXPECT_EQ(label.pen & kWeight, typePen & kWeight);
        } else {
            EXPECT_EQ(label.pen, typePen & ~KxLayer::kPenInfo) << label.x << " " << label.y;
        }
    }
}
} // namespace kxplanlabeloverlaptest
