#pragma once
// A small project for the selection and line-table tests: points put straight into the project's point store with
// their presentation entry, polylines appended through the line table, and a deep snapshot of points and polylines
// that undo and redo must give back exactly.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace kxlinetabletest
{
/// A point of the snapshot.
struct PointState
{
    QString name;
    double x, y, z;
    std::uint32_t validity;
    QString code;
    QString attributes;
    std::uint64_t entry;
    bool operator==(const PointState&) const = default;
};

/// A polyline of the snapshot. The selection flag is left out: selecting is no edit and undo does not restore it.
struct LineState
{
    QString name;
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    std::vector<unsigned> kinds;
    QString code;
    QString attributes;
    int presentation;
    bool operator==(const LineState&) const = default;
};

struct ProjectState
{
    std::vector<PointState> points;
    std::vector<LineState> lines;
    bool operator==(const ProjectState&) const = default;
};

/// Arc markers carry the number of their cache points, which a rebuilt cache may change: the snapshot keeps -2.
inline LineState LineSnapshot(KxCoorLine* line)
{
    LineState state{line->GetName(1), {}, {}, {}, QString(), QString(), line->GetObjType()};
    for (std::int64_t i = 0; i < line->GetCountInArray(); ++i) {
        const std::int64_t value = line->GetValueInArray(i);
        state.entries.push_back(value <= -2 ? -2 : value);
        if (value <= -2) {
            unsigned kind = 0;
            state.radii.push_back(line->GetRadius(i, &kind));
            state.kinds.push_back(kind);
        }
    }
    const tag_OBJINFO* code = line->GetCode();
    state.code = code->pObjType ? code->pObjType->GetCode() : QString();
    state.attributes = code->attributes;
    return state;
}

inline ProjectState Snapshot(KxCoorBase& base)
{
    ProjectState state;
    KxPointArray* points = base.GetPointArray();
    for (std::int64_t i = 0; i < points->GetCount(); ++i) {
        tagPTITEM item;
        points->GetPoint(i, &item);
        state.points.push_back({QString::fromUtf16(item.name, 16), item.x, item.y, item.z, item.validity,
                                item.info.pObjType ? item.info.pObjType->GetCode() : QString(), item.info.attributes,
                                item.userSlots[0]});
    }
    for (std::int64_t i = 0; i < base.GetLineCount(); ++i)
        state.lines.push_back(LineSnapshot(base.GetLine(i)));
    return state;
}

/// Points and polylines of one object type ("MAUER" unless given).
class Project
{
public:
    explicit Project(const QString& code = QStringLiteral("MAUER"))
    {
        base.GetPointArray();
        // The fixture's type is made without offering it for editing.
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        const int edit = types->EditNewObjectTypes(0);
        info.pObjType = types->GetObjectType(code, 1, 0);
        types->EditNewObjectTypes(edit);
        entry = static_cast<int>(base.GetObjTypeIndex(info.pObjType, 1));
    }

    /// Appends a point (x east, y north, z height in m) and shows it; its index.
    std::int64_t Add(const QString& name, double x, double y, double z = 0.0, std::uint32_t validity = 7)
    {
        char16_t stored[17] = {};
        const QString aligned = name.rightJustified(16, u' ');
        for (int i = 0; i < 16; ++i)
            stored[i] = aligned[i].unicode();
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(entry), 0, 0, 0, 0, 0};
        int mode = 10;
        const std::int64_t index =
            base.GetPointArray()->AddPoint(stored, validity, x, y, z, &info, userSlots, -1, &mode, 1);
        base.LockView(0);
        return index;
    }

    /// Appends an ended polyline through the given points (-2 before an entry puts an arc of `radius` there).
    KxCoorLine* Line(const QString& name, std::initializer_list<std::int64_t> entries, double radius = 10.0)
    {
        auto* line = new KxCoorLine(entry, name, base.GetPointArray(), &info, 0, KxCoreServices::Get());
        for (const std::int64_t value : entries) {
            if (value == -2)
                line->AddRadius(radius, 0);
            else
                line->AddPoint(value);
        }
        line->EndLine(nullptr, 1, nullptr);
        base.ReplaceLine(-1, line, -1, 0);
        return line;
    }

    KxCoorBase base;
    tag_OBJINFO info;
    int entry = -1;
};
} // namespace kxlinetabletest
