#pragma once
// KxLineJoinTestTarget: the arc join's writes into a test project through the project's face, counting the undo
// groups and the polylines added and removed; it can refuse a point, the new polyline or a removal.

#include "linecons/KxLineJoinProjectTarget.h"
#include "testsupport/KxTestProject.h"

#include <vector>

class KxLineJoinTestTarget : public KxLineJoinProjectTarget
{
public:
    explicit KxLineJoinTestTarget(KxTestProject& project) : KxLineJoinProjectTarget(*project) {}
    std::int64_t AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                         const std::vector<double>& radii, const tag_OBJINFO& info) override
    {
        if (failAdd) return -1;
        const std::int64_t line = KxLineJoinProjectTarget::AddLine(name, entries, radii, info);
        if (line >= 0) ++added;
        return line;
    }
    int DeleteLine(std::int64_t line) override
    {
        if (failDelete) return 0;
        deleted.push_back(line);
        return KxLineJoinProjectTarget::DeleteLine(line);
    }
    std::int64_t AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity, const tag_OBJINFO& info,
                          int* answer, KxFeedback& feedback) override
    {
        if (++pointCalls == refusePoint) return -1;
        return KxLineJoinProjectTarget::AddPoint(name, point, validity, info, answer, feedback);
    }
    int StartGroup() override
    {
        ++groups;
        return KxLineJoinProjectTarget::StartGroup();
    }
    int added = 0;
    int groups = 0;
    int pointCalls = 0;
    int refusePoint = 0; ///< the AddPoint call (from 1) that is refused
    bool failAdd = false;
    bool failDelete = false;
    std::vector<std::int64_t> deleted;
};
