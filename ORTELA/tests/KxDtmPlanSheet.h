#pragma once
// A site-plan sheet at 1 : 1000 from the origin (0.1 cm a metre) for the builders of the terrain kinds over a model
// of the terrain core, the vertices of the lines and areas they wrote, by layer, in world coordinates, and the
// model's triangles handed to the python oracles of data/plangen.

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawDesc.h"
#include "model/KxDtmBase.h"
#include "objects/KxLayer.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <array>
#include <vector>

struct KxDtmPlanSheet
{
    /// A line's or area's vertices (world, m), x then y.
    using Vertices = std::vector<std::array<double, 2>>;

    KxDtmPlanSheet() : sheet(Params()[6], Params()[7], nullptr, kSheetSitePlan, QStringLiteral("Plan"))
    {
        sheet.SetLayers(KxCoreServices::Get().GetLayers());
        sheet.Start(Params().data(), 0, 1, 1);
    }

    KxPlanBuild Build(KxFeedback& feedback)
    {
        return KxPlanBuild{project,   sheet,    geometry,      geometry.PlanRect(), KxPlanSettings(),
                           pointRows, lineRows, QStringList(), QString(),           feedback};
    }

    /// The vertices of each element of the type (polyline or area) on the layer, in the sheet's order.
    std::vector<Vertices> Elements(std::uint32_t type, const QString& layer) const
    {
        std::vector<Vertices> found;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            if (e->nType != type || !e->pLayer || e->pLayer->GetName() != layer) continue;
            Vertices vertices;
            const double* slot = KxDrawDesc::Slots(e);
            for (std::int64_t v = 0; v < KxDrawDesc::VertexCount(e); ++v) {
                const KxPoint world = geometry.WorldFromPlan(slot[4 * v], slot[4 * v + 1]);
                vertices.push_back({world.x, world.y});
            }
            found.push_back(vertices);
        }
        return found;
    }

    KxCoorBase project;
    KxPlanGeometry geometry{0.0, 0.0, 200.0, 200.0, 0.0, 0.001};
    KxDrawSheet sheet;
    std::vector<PlanPointType> pointRows;
    std::vector<PlanLineType> lineRows;

    /// The model's triangles, "x1 y1 z1 x2 y2 z2 x3 y3 z3" a line.
    static QByteArray Triangles(KxDtmBase& model)
    {
        QByteArray table;
        QTextStream out(&table);
        out.setRealNumberPrecision(17);
        std::int64_t corners[3] = {0, 0, 0};
        for (int restart = 1; model.GetNextTriangle(&corners[0], &corners[1], &corners[2], restart, nullptr) != 0;
             restart = 0) {
            for (const std::int64_t corner : corners) {
                double x = 0.0, y = 0.0, z = 0.0;
                model.GetPoint(corner, &x, &y, &z, nullptr, nullptr);
                out << x << ' ' << y << ' ' << z << ' ';
            }
            out << '\n';
        }
        out.flush();
        return table;
    }

    /// The output lines of the oracle script of data/plangen, the table handed over as a file before the
    /// arguments; empty with missing set when the oracle cannot run.
    static QStringList Oracle(const QString& script, const QByteArray& table, const QStringList& arguments,
                              QString& missing)
    {
        QTemporaryFile file;
        EXPECT_TRUE(file.open());
        file.write(table);
        file.flush();
        QString error;
        const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("plangen/") + script),
                                                         QStringList{file.fileName()} + arguments, missing, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return rows;
    }

private:
    std::array<double, 8> Params() const { return geometry.SheetParams(); }
};
