#pragma once
// KxStoreLines: what a line file that is read whole when it is opened hands out - its records in a private point
// store and the ordered line list of store indices and polyline starts. An entry n >= 0 is store point n, an entry
// -k the start of polyline k, always followed by the polyline's first vertex. The points that belong to no polyline
// stand first, in store order, then the polylines.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxPointArray;
struct tag_OBJINFO;

class KxStoreLines
{
public:
    KxStoreLines();
    ~KxStoreLines();

    /// A new empty store, ready to be filled by appends (KxPointArray::AddPoint of the fast load).
    KxPointArray& Begin(std::int64_t blockSize);
    void Clear();
    /// The line list: the store points not marked in `vertex` first, then `polylines` (starts -k and vertices).
    void Finish(const std::vector<bool>& vertex, const std::vector<std::int64_t>& polylines);

    /// Entry `record` (from 1): a start record (validity 0x20, no coordinates) named by `startTemplate` right-aligned
    /// in 16 characters and filled with k (KxNumbers' SetInt), with the object info of its first vertex; or the store
    /// point. 1, or -1 past the end.
    std::int64_t Read(std::int64_t record, const QString& startTemplate, char16_t* name, std::uint32_t* validity,
                      double* x, double* y, double* z, tag_OBJINFO* info) const;

private:
    std::unique_ptr<KxPointArray> m_store;
    std::vector<std::int64_t> m_lineList;
};
