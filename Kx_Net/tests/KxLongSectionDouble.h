#pragma once
// The profiles of a project holding the longitudinal section of one alignment: stations 0 to 200 m at heights 300,
// 302, 306, 304 and 310 m, as the alignment reference looks it up (kind 2 at axis distance 0).

#include "api/KxProfile.h"
#include "api/KxProfiles.h"

#include <utility>
#include <vector>

namespace kxdeformationtest
{
class OneLongSection : public KxProfiles
{
public:
    explicit OneLongSection(const QString& axis) : m_section(axis)
    {
        m_section.SetType(2);
        tag_OBJINFO info;
        for (const auto& [station, height] : std::vector<std::pair<double, double>>{
                 {0, 300}, {50, 302}, {100, 306}, {150, 304}, {200, 310}})
            m_section.AddPoint(QString(), 0, station, height, &info, 7);
    }
    std::int64_t GetCount() const override { return 1; }
    std::int64_t GetCountOfAxis(const QString& axis, int type) const override
    {
        return axis == m_section.GetAxisName() && type == 2 ? 1 : 0;
    }
    KxProfile* GetProfileOf(const QString& name, unsigned type, double value, int create) override
    {
        return name == m_section.GetAxisName() && type == 2 && value == 0 && create == 0 ? &m_section : nullptr;
    }

private:
    KxProfile m_section;
};
} // namespace kxdeformationtest
