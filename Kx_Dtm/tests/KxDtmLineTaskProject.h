#pragma once
// A project for the tests of the terrain-model click and border tasks: a KxDtmNewModelProject whose undo groups
// reach its undo memory (as a project's do) and whose active item can be set, with its model built from a
// triangulation given by the test (points and triangles, as a native file's content), so that the triangles are the
// fixture's own and not the triangulation's choice.

#include "KxDtmNewModelProject.h"
#include "model/KxDtmNativeFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct KxDtmLineTaskPoint
{
    const char* name;
    double x;
    double y;
};

class KxDtmLineTaskProject : public KxDtmNewModelProject
{
public:
    int StartUndoGroup(std::int64_t size, std::uint64_t id) override { return undo.StartGroup(size, id); }
    int CloseUndoGroup() override { return undo.CloseGroup(); }
    std::int64_t GetActiveItem(unsigned* kind) const override
    {
        if (kind) *kind = activeKind;
        return active;
    }

    /// The model of the triangles (0-based indices into the points; heights 100 + 0.01 x). The words of the lines
    /// between point names listed in infos are set (either order). True when the model took them.
    bool Build(const std::vector<KxDtmLineTaskPoint>& vertices, const std::vector<std::array<int, 3>>& triangles,
               const std::map<std::pair<QString, QString>, std::int64_t>& infos = {})
    {
        KxDtmFileContent content;
        for (const KxDtmLineTaskPoint& v : vertices)
            content.points.push_back({QString::fromUtf8(v.name), v.x, v.y, 100.0 + 0.01 * v.x});
        std::map<std::pair<int, int>, std::vector<int>> beside;
        for (const std::array<int, 3>& t : triangles)
            for (int k = 0; k < 3; ++k) {
                const int a = t[k], b = t[(k + 1) % 3], c = t[(k + 2) % 3];
                beside[{std::min(a, b), std::max(a, b)}].push_back(c);
            }
        for (const auto& [edge, thirds] : beside) {
            std::int64_t info = 0;
            const QString first = QString::fromUtf8(vertices[edge.first].name);
            const QString second = QString::fromUtf8(vertices[edge.second].name);
            if (const auto it = infos.find({first, second}); it != infos.end()) info = it->second;
            if (const auto it = infos.find({second, first}); it != infos.end()) info = it->second;
            content.rows.push_back({edge.first + 1, edge.second + 1, thirds[0] + 1,
                                    thirds.size() > 1 ? thirds[1] + 1 : 0, info});
        }
        QString reason;
        return Dtm()->GetDtmBase()->AdoptContent(content, feedback, &reason);
    }
    /// The visible triangles as sorted name triples.
    std::set<std::array<QString, 3>> VisibleTriangles() const
    {
        std::set<std::array<QString, 3>> visible;
        KxDtmBase* model = Dtm()->GetDtmBase();
        std::int64_t a = 0, b = 0, c = 0;
        for (int restart = 1; model->GetNextTriangle(&a, &b, &c, restart, nullptr); restart = 0) {
            if (model->IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0) continue;
            std::array<QString, 3> names{model->TrimmedName(a + 1), model->TrimmedName(b + 1),
                                         model->TrimmedName(c + 1)};
            std::sort(names.begin(), names.end());
            visible.insert(names);
        }
        return visible;
    }
    /// The 0-based row of the line between the named points; -1 when they are not joined.
    std::int64_t RowOf(const QString& first, const QString& second) const
    {
        KxDtmBase* model = Dtm()->GetDtmBase();
        const std::int64_t a = model->GetPointArray()->DtmSubset().GetIndex(Index(first));
        const std::int64_t b = model->GetPointArray()->DtmSubset().GetIndex(Index(second));
        return model->GetLineIndex(a + 1, b + 1) - 1;
    }
    /// The information word of the line between the named points.
    std::int64_t InfoOf(const QString& first, const QString& second) const
    {
        return Dtm()->GetDtmBase()->GetLineInfo(RowOf(first, second) + 1);
    }

    std::int64_t active = -1;
    unsigned activeKind = 0;
    KxRecordingFeedback feedback;
};
