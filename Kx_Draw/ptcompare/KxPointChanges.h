#pragma once
// KxPointChanges: the buffer of point changes a comparison gathers - per point its index and its new and old name
// (16 characters each, right-aligned as the point store keeps them) - and its block form, which
// KxCoorBase::SetNames applies (new names) and takes back (old names) and the undo memory keeps as kind 8:
// n new names, n old names (16 UTF-16 characters each), then n 64-bit point indices.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxPointChanges
{
public:
    /// Adds the point (store index) with its new and old name (trimmed or stored form).
    void Add(std::int64_t index, const QString& newName, const QString& oldName);
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_indices.size()); }
    bool IsEmpty() const { return m_indices.empty(); }

    /// The block of the changes (null when there are none); the buffer stays as it is.
    std::unique_ptr<std::uint64_t[]> MakeBlock() const;
    /// The 8-byte cells of a block of n entries.
    static std::size_t BlockCells(std::int64_t n);

private:
    std::vector<std::int64_t> m_indices;
    std::vector<char16_t> m_newNames;
    std::vector<char16_t> m_oldNames;
};
