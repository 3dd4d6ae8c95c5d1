#pragma once
// KxNivLine: one levelling line, an ordered run of sections (KxNivPart) that it owns. The line's name is the
// station name of its first section.

#include "niv/KxNivPart.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxNivLine
{
public:
    void AddPart(std::unique_ptr<KxNivPart> part) { m_parts.push_back(std::move(part)); }
    std::int64_t GetPartCount() const { return std::int64_t(m_parts.size()); }
    /// The section at n, null outside the line.
    KxNivPart* GetPart(std::int64_t n) const;
    /// Empty for a line without sections.
    QString GetName() const;
    bool IsMarked() const { return m_marked; }
    void SetMarked(bool marked) { m_marked = marked; }

private:
    std::vector<std::unique_ptr<KxNivPart>> m_parts;
    bool m_marked = true;
};
