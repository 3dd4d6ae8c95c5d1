#pragma once
// Helpers of the site-plan tests: a small project of three object types with symbols (one hidden), points with
// names, heights, codes and one attribute, two of them selected, planned at 1 : 500 into a sheet of its own; and
// the elements of a sheet as rows of text.
//
//     Plan origin (990, 1990), 50 m x 40 m, 1 : 500: the plan rectangle is 0 .. 10 x 0 .. 8 cm and the point
//     (1000, 2000) lies at (2, 2).

#include "KxCoorTestSupport.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

namespace kxplantest
{
/// Codes of the fixture's object types: A and C visible, B hidden; C has the attribute "DURCHM".
inline const QString kTypeA = QStringLiteral("PLGTYPA");
inline const QString kTypeB = QStringLiteral("PLGTYPB");
inline const QString kTypeC = QStringLiteral("PLGTYPC");

/// The row of a drawn element: "symbol x y size layer", "text x y height 'text' layer" (plan cm, 4 decimals).
inline QStringList ElementRows(const KxDrawBase& sheet)
{
    QStringList rows;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        const QString layer = e->pLayer ? e->pLayer->GetName() : QStringLiteral("-");
        if (e->nType == kDrawSymbol) {
            rows << QStringLiteral("symbol %1 %2 %3 %4")
                        .arg(d[0], 0, 'f', 4)
                        .arg(d[1], 0, 'f', 4)
                        .arg(d[3], 0, 'f', 4)
                        .arg(layer);
        } else if (e->nType == kDrawText) {
            const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
            rows << QStringLiteral("text %1 %2 %3 '%4' %5")
                        .arg(d[0], 0, 'f', 4)
                        .arg(d[1], 0, 'f', 4)
                        .arg(d[KxDrawDesc::kTextHeight], 0, 'f', 4)
                        .arg(QString::fromUtf16(text, KxDrawDesc::TextLength(text)))
                        .arg(layer);
        } else {
            rows << QStringLiteral("type %1 %2").arg(e->nType).arg(layer);
        }
    }
    return rows;
}

class KxPlanFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        const int edit = types->EditNewObjectTypes(0);
        for (const QString& code : {kTypeA, kTypeB, kTypeC}) {
            KxObjectType* type = types->GetObjectType(code, 1, 1);
            type->SetSymbol(QStringLiteral("5"), 0.3, 0.0);
            type->SetLayer(QStringLiteral("PLG_") + code);
            type->ClearAttributes();
        }
        types->GetObjectType(kTypeC, 1, 1)->AddAttribute(QStringLiteral("DURCHM"), 0);
        types->EditNewObjectTypes(edit);
        indices = kxcoortest::AddPoints(
            project, {
                         {QStringLiteral("P10045"), 1000.0, 2000.0, 12.345, 7, kTypeA, {}},
                         {QStringLiteral("2"), 1010.0, 2000.0, -1.5, 7, kTypeB, {}},
                         {QStringLiteral("3"), 1020.0, 2010.0, 0.0, 7, kTypeC, QStringLiteral("1.5")},
                         {QStringLiteral("4"), 1005.0, 2005.0, 0.0, 3, kTypeA, {}},
                         {QStringLiteral("OUT"), 1200.0, 2000.0, 5.0, 7, kTypeA, {}},
                     });
        project.SetObjTypeVisibility(project.GetObjTypeIndex(kTypeB), 0);
        project.SetPointSel(indices[2], 1);
        project.SetPointSel(indices[3], 1);
        geometry = KxPlanGeometry{990.0, 1990.0, 50.0, 40.0, 0.0, 0.002};
        const auto params = geometry.SheetParams();
        sheet = std::make_unique<KxDrawSheet>(params[6], params[7], nullptr, kSheetSitePlan, QStringLiteral("Plan"));
        sheet->SetLayers(KxCoreServices::Get().GetLayers());
        sheet->Start(params.data(), 0, 1, 1);
        attributeNames = QStringList{QStringLiteral("DURCHM")};
    }
    void TearDown() override
    {
        sheet.reset();
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        for (const QString& code : {kTypeA, kTypeB, kTypeC})
            if (KxObjectType* type = types->GetObjectType(code, 1, 0)) type->ClearAttributes();
    }

    /// A build on the fixture's sheet with the settings and the tables.
    KxPlanBuild Build(const KxPlanSettings& settings = KxPlanSettings())
    {
        return KxPlanBuild{project,   *sheet,   geometry,       geometry.PlanRect(), settings,
                           pointRows, lineRows, attributeNames, QString(),           feedback};
    }
    std::int64_t Row(const QString& code) { return project.GetObjTypeIndex(code); }

    KxCoorBase project;
    std::vector<std::int64_t> indices;
    KxPlanGeometry geometry;
    std::unique_ptr<KxDrawSheet> sheet;
    std::vector<PlanPointType> pointRows;
    std::vector<PlanLineType> lineRows;
    QStringList attributeNames;
    KxRecordingFeedback feedback;
};
} // namespace kxplantest
