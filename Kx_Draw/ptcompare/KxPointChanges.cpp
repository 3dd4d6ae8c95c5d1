#include "ptcompare/KxPointChanges.h"

#include "points/KxPointArray.h"

#include <cstring>

namespace kxpointchanges
{
constexpr std::size_t kName = KxPointArray::kNameLength;

/// Appends the name right-aligned in 16 characters (its last 16 when longer).
void AppendName(std::vector<char16_t>& names, const QString& name)
{
    const QString trimmed = name.trimmed().right(static_cast<int>(kName));
    const QString stored = trimmed.rightJustified(static_cast<int>(kName), u' ');
    names.insert(names.end(), stored.utf16(), stored.utf16() + kName);
}
} // namespace kxpointchanges

void KxPointChanges::Add(std::int64_t index, const QString& newName, const QString& oldName)
{
    m_indices.push_back(index);
    kxpointchanges::AppendName(m_newNames, newName);
    kxpointchanges::AppendName(m_oldNames, oldName);
}

std::size_t KxPointChanges::BlockCells(std::int64_t n)
{
    const std::size_t nameCells = static_cast<std::size_t>(n) * kxpointchanges::kName * sizeof(char16_t) / 8;
    return 2 * nameCells + static_cast<std::size_t>(n);
}

std::unique_ptr<std::uint64_t[]> KxPointChanges::MakeBlock() const
{
    if (IsEmpty()) return nullptr;
    const std::int64_t n = GetCount();
    auto block = std::make_unique<std::uint64_t[]>(BlockCells(n));
    auto* bytes = reinterpret_cast<char*>(block.get());
    const std::size_t nameBytes = m_newNames.size() * sizeof(char16_t);
    std::memcpy(bytes, m_newNames.data(), nameBytes);
    std::memcpy(bytes + nameBytes, m_oldNames.data(), nameBytes);
    std::memcpy(bytes + 2 * nameBytes, m_indices.data(), m_indices.size() * sizeof(std::int64_t));
    return block;
}
