#pragma once
// A small project for the tests of the point edits and the project undo memory, and a deep snapshot of its
// model (every point field in store order, every polyline's entries, arcs, name and code, the selection count)
// so that a test can compare the project before an edit, after its undo and after its redo.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "points/KxPointArray.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace kxcooredittest
{
/// The name of a point in its stored form: right-aligned in 16 characters.
inline void StoredName(const QString& name, char16_t out[17])
{
    const QString aligned = name.rightJustified(16, u' ');
    std::copy(aligned.utf16(), aligned.utf16() + 16, out);
    out[16] = 0;
}

/// A point item of name, position and height (validity 7 unless given).
inline std::unique_ptr<tagPTITEM> MakeItem(const QString& name, double x, double y, double z,
                                           std::uint32_t validity = 7)
{
    auto item = std::make_unique<tagPTITEM>();
    StoredName(name, item->name);
    item->x = x;
    item->y = y;
    item->z = z;
    item->validity = validity;
    return item;
}

/// Point i of the fixture: name "i+1", 10 m apart in the east, 5 m in the north.
inline std::unique_ptr<tagPTITEM> FixturePoint(int i)
{
    return MakeItem(QString::number(i + 1), 1000.0 + 10.0 * i, 2000.0 + 5.0 * i, 100.0 + i);
}

/// Appends an ended polyline of the given point indices to the project's table (without undo).
inline void AddLine(KxCoorBase& base, const QString& name, const std::vector<std::int64_t>& points)
{
    auto* line = new KxCoorLine(-1, name, base.GetPointArray(), nullptr, 0, KxCoreServices::Get());
    for (const std::int64_t point : points)
        line->AddPoint(point);
    line->EndLine(nullptr, 1, nullptr);
    base.ReplaceLine(-1, line, -1, 0);
}

/// `count` points (see FixturePoint) and, from 12 points on, the polylines L1 [3, 5, 7] and L2 [10, 11].
inline void FillProject(KxCoorBase& base, int count = 20)
{
    KxPointArray* store = base.GetPointArray();
    for (int i = 0; i < count; ++i)
        store->AddPoint(FixturePoint(i).get(), -1, nullptr, 1);
    base.LockView(0);
    if (count < 12)
        return;
    AddLine(base, QStringLiteral("L1"), {3, 5, 7});
    AddLine(base, QStringLiteral("L2"), {10, 11});
}

/// Everything of the model that an edit may change.
struct Snapshot
{
    QStringList points;
    QStringList lines;
    std::int64_t selected = 0;

    bool operator==(const Snapshot&) const = default;
};

inline QString DescribePoint(const tagPTITEM& p)
{
    QString text = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(QString::fromUtf16(p.name, 16))
                       .arg(p.x, 0, 'f', 6)
                       .arg(p.y, 0, 'f', 6)
                       .arg(p.z, 0, 'f', 6)
                       .arg(p.validity)
                       .arg(reinterpret_cast<quintptr>(p.info.pObjType))
                       .arg(p.info.attributes);
    for (const std::uint64_t slot : p.userSlots)
        text += QStringLiteral("|%1").arg(slot);
    return text;
}

inline QString DescribeLine(KxCoorLine& line)
{
    QString text = line.GetName(1) + u'|' + line.GetCode()->attributes + QStringLiteral("|%1|").arg(line.GetObjType());
    for (std::int64_t i = 0; i < line.GetCountInArray(); ++i)
        text += QStringLiteral(" %1").arg(line.GetValueInArray(i));
    for (std::int64_t k = 0; k < line.GetArcCount(); ++k) {
        unsigned kind = 0;
        text += QStringLiteral(" r%1/%2").arg(line.GetRadius(k, &kind)).arg(kind);
    }
    return text;
}

inline Snapshot Take(KxCoorBase& base)
{
    Snapshot snapshot;
    KxPointArray* store = base.GetPointArray();
    tagPTITEM item;
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        store->GetPoint(i, &item);
        snapshot.points << DescribePoint(item);
    }
    for (std::int64_t i = 0; i < base.GetLineCount(); ++i)
        snapshot.lines << DescribeLine(*base.GetLine(i));
    snapshot.selected = base.GetSelPointCount();
    return snapshot;
}

/// For the failure messages: what differs.
inline std::string Diff(const Snapshot& a, const Snapshot& b)
{
    QString text = QStringLiteral("points %1/%2 lines %3/%4 selected %5/%6")
                       .arg(a.points.size())
                       .arg(b.points.size())
                       .arg(a.lines.size())
                       .arg(b.lines.size())
                       .arg(a.selected)
                       .arg(b.selected);
    for (qsizetype i = 0; i < std::min(a.points.size(), b.points.size()); ++i)
        if (a.points[i] != b.points[i]) {
            text += QStringLiteral("\n point %1: %2 / %3").arg(i).arg(a.points[i], b.points[i]);
            break;
        }
    for (qsizetype i = 0; i < std::min(a.lines.size(), b.lines.size()); ++i)
        if (a.lines[i] != b.lines[i])
            text += QStringLiteral("\n line %1: %2 / %3").arg(i).arg(a.lines[i], b.lines[i]);
    return text.toStdString();
}
} // namespace kxcooredittest
