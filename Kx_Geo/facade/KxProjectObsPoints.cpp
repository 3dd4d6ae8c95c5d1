/*
 * Answers point queries by forwarding each one to the project, which is held by reference and so
 * must outlive this object. Nothing is cached: the methods that need the point store fetch it anew
 * on each call and have an answer ready for a project without one.
 */
#include "facade/KxProjectObsPoints.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"

std::int64_t KxProjectObsPoints::PointCount() const
{
    // The store's count where there is a store: the project counts only the points its views see, none while they
    // are locked, and the network set-up reads the observations under that lock.
    const KxPointArray* points = m_project.GetPointArray();
    return points ? points->GetCount() : m_project.GetPointCount();
}

std::int64_t KxProjectObsPoints::FindPoint(const QString& name) const
{
    return m_project.GetPointIndex(name, nullptr);
}

QString KxProjectObsPoints::PointName(std::int64_t index) const
{
    return m_project.GetPointName(index, 0);
}

std::int64_t KxProjectObsPoints::NetIndex(std::int64_t index) const
{
    KxPointArray* points = m_project.GetPointArray();
    // Without a store there is no network subset to ask, and −1 cannot be mistaken for an index.
    return points ? points->NetSubset().GetIndex(index) : -1;
}

KxPoint3D KxProjectObsPoints::Position(std::int64_t index) const
{
    return m_project.GetPoint3D(index);
}

bool KxProjectObsPoints::HasUniqueNames() const
{
    return true;
}

QString KxProjectObsPoints::AttributeValue(std::int64_t index, const QString& name) const
{
    KxPointArray* points = m_project.GetPointArray();
    tag_OBJINFO info;
    // The null test has to come first, and info is read only after GetInfo succeeded; both
    // failures give the same empty string.
    if (!points || !points->GetInfo(index, &info))
        return QString();
    return KxObjectTypes::GetValueOfAtt(info, name);
}

QString KxProjectObsPoints::ObjectInfo(std::int64_t index) const
{
    KxPointArray* points = m_project.GetPointArray();
    tag_OBJINFO info;
    if (!points || !points->GetInfo(index, &info))
        return QString();
    return KxObjectTypes::ObjInfoToString(info);
}

// Const although the project's selection changes, since only the reference is a member here.
bool KxProjectObsPoints::SetSelected(std::int64_t index, bool select) const
{
    // Exactly 1 counts as success; 0, −1 or 2 would all give false.
    return m_project.SetPointSel(index, select ? 1 : 0) == 1;
}

KxDatum* KxProjectObsPoints::Datum() const
{
    return m_project.GetDatum();
}
