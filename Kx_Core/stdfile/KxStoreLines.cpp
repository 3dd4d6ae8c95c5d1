#include "stdfile/KxStoreLines.h"

#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

KxStoreLines::KxStoreLines() = default;
KxStoreLines::~KxStoreLines() = default;

KxPointArray& KxStoreLines::Begin(std::int64_t blockSize)
{
    m_lineList.clear();
    m_store = std::make_unique<KxPointArray>(blockSize, 0);
    m_store->InitFastLoad();
    return *m_store;
}

void KxStoreLines::Clear()
{
    m_store.reset();
    m_lineList.clear();
}

void KxStoreLines::Finish(const std::vector<bool>& vertex, const std::vector<std::int64_t>& polylines)
{
    m_lineList.clear();
    for (std::size_t k = 0; k < vertex.size(); ++k)
        if (!vertex[k])
            m_lineList.push_back(static_cast<std::int64_t>(k));
    m_lineList.insert(m_lineList.end(), polylines.begin(), polylines.end());
}

std::int64_t KxStoreLines::Read(std::int64_t record, const QString& startTemplate, char16_t* name,
                                std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info) const
{
    if (validity)
        *validity = 0;
    if (!m_store || record < 1 || record > static_cast<std::int64_t>(m_lineList.size()))
        return -1;
    const std::size_t at = static_cast<std::size_t>(record - 1);
    const std::int64_t entry = m_lineList[at];
    if (entry < 0) {
        QString start = startTemplate;
        SetInt(-entry, start);
        start = start.rightJustified(KxStdFile::kNameLength, u' ');
        if (name)
            std::copy(start.utf16(), start.utf16() + KxStdFile::kNameLength, name);
        if (validity)
            *validity = KxStdFile::kHeaderRecord;
        for (double* value : {x, y, z})
            if (value)
                *value = 0.0;
        if (info && at + 1 < m_lineList.size())
            m_store->GetInfo(m_lineList[at + 1], info);
        return 1;
    }
    char16_t pointName[KxStdFile::kNameLength + 1] = {};
    std::uint32_t pointValidity = 0;
    m_store->GetPoint(entry, pointName, &pointValidity, x, y, z, info);
    if (name)
        std::copy(pointName, pointName + KxStdFile::kNameLength, name);
    if (validity)
        *validity = pointValidity;
    return 1;
}
