#pragma once
// Helpers of the project database tests: points put into a project the way the point-file loader puts them
// (object type of the code, presentation entry in user slot 0 and visible, no undo records), polylines built
// through StartLine/ContinueLine/EndLine, and a small standard project.
//
//     KxCoorBase project;
//     kxcoortest::BuildSmallProject(project);   // points "1".."6" and "A7", polylines "L1" and "L2"
//     EXPECT_EQ(project.GetPointCount(), 7);

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kxcoortest
{
/// One point of a test project: name, x east, y north, z height (m), validity, object-type code, attributes.
struct PointSpec
{
    QString name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::uint32_t validity = 7;
    QString code;
    QString attributes;
};

/// While it lives, types that the application's table makes for the fixture's codes are not offered for editing in
/// the single object-type dialog.
class FixtureTypes
{
public:
    FixtureTypes() : m_types(KxCoreServices::Get().GetObjectTypes()), m_edit(m_types->EditNewObjectTypes(0)) {}
    ~FixtureTypes() { m_types->EditNewObjectTypes(m_edit); }
    FixtureTypes(const FixtureTypes&) = delete;
    FixtureTypes& operator=(const FixtureTypes&) = delete;
    KxObjectTypes* Table() const { return m_types; }

private:
    KxObjectTypes* m_types;
    int m_edit;
};

/// The object information of the code; the application's type of the code is made when it lacks one.
inline tag_OBJINFO InfoOf(const QString& code, const QString& attributes = QString())
{
    tag_OBJINFO info;
    const FixtureTypes fixture;
    info.pObjType = fixture.Table()->GetObjectType(code, 1, 0);
    info.attributes = attributes;
    return info;
}

/// Adds the points as a loader does (store order as given, presentation entry visible, no undo) and releases
/// the view lock so that the visible count is the store's. The store index of each point.
inline std::vector<std::int64_t> AddPoints(KxCoorBase& project, const std::vector<PointSpec>& points)
{
    std::vector<std::int64_t> indices;
    KxPointArray* store = project.GetPointArray();
    project.LockView(1);
    for (const PointSpec& p : points) {
        const tag_OBJINFO info = InfoOf(p.code, p.attributes);
        const std::int64_t entry = project.GetObjTypeIndex(&info);
        char16_t name[17] = {};
        StrEntry(name, KxPointArray::kNameLength, p.name, 0, 0, 1, 0);
        std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(entry), 0, 0, 0, 0, 0};
        indices.push_back(store->AddPoint(name, p.validity, p.x, p.y, p.z, &info, userSlots, -1, nullptr, 1));
        if (entry >= 0)
            project.SetObjTypeVisibility(entry, 1);
    }
    project.LockView(0);
    return indices;
}

/// Builds and ends a polyline of the code over the named points (an arc of the radius before a vertex where
/// `radii` holds a non-zero value at that vertex's place); its line-table index, or -1 when refused.
inline std::int64_t AddLine(KxCoorBase& project, const QString& name, const QString& code,
                            const std::vector<QString>& vertices, const std::vector<double>& radii = {})
{
    const std::int64_t entry = [&] {
        const FixtureTypes fixture;
        return project.GetObjTypeIndex(code);
    }();
    if (!project.StartLine(static_cast<int>(entry), &name, QString()))
        return -1;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i < radii.size() && radii[i] != 0.0)
            project.AddLineRadius(radii[i], 0);
        project.ContinueLine(project.GetPointIndex(vertices[i]));
    }
    if (!project.EndLine(1))
        return -1;
    return project.GetLineCount() - 1;
}

/// The points of the small project: "1" to "6" on a 10 m grid with heights, "A7" without a height; codes
/// "BAUM" (1, 2), "GEB" (3 to 6), "" (A7); attributes on 1.
inline std::vector<PointSpec> SmallProjectPoints()
{
    return {
        {QStringLiteral("1"), 1000.0, 2000.0, 100.0, 7, QStringLiteral("BAUM"), QStringLiteral("Eiche|0.4|")},
        {QStringLiteral("2"), 1010.0, 2000.0, 101.0, 7, QStringLiteral("BAUM"), QString()},
        {QStringLiteral("3"), 1000.0, 2010.0, 102.0, 7, QStringLiteral("GEB"), QString()},
        {QStringLiteral("4"), 1010.0, 2010.0, 103.0, 7, QStringLiteral("GEB"), QString()},
        {QStringLiteral("5"), 1020.0, 2010.0, 104.0, 7, QStringLiteral("GEB"), QString()},
        {QStringLiteral("6"), 1020.0, 2020.0, 105.0, 7, QStringLiteral("GEB"), QString()},
        {QStringLiteral("A7"), 1030.0, 2030.0, 0.0, 3, QString(), QString()},
    };
}

/// The small project: the points above, the closed polyline "L1" (code "GEB") over 3, 4, 5, 6 and back to 3,
/// and the open polyline "L2" (code "ZAUN") over 1, 2, 4.
inline void BuildSmallProject(KxCoorBase& project)
{
    AddPoints(project, SmallProjectPoints());
    AddLine(project, QStringLiteral("L1"), QStringLiteral("GEB"),
            {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("3")});
    AddLine(project, QStringLiteral("L2"), QStringLiteral("ZAUN"),
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
}
} // namespace kxcoortest
