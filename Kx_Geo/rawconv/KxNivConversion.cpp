/*
 * Runs a levelling conversion in two passes over the same source: the first fills the tables of
 * kinds and names, the analysis between them works on the full tables, and the second writes.
 */
#include "rawconv/KxNivConversion.h"

#include "rawconv/KxRawConvLog.h"
#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"

#include <numeric>

KxNivConversion::~KxNivConversion() = default;

int KxNivConversion::Run(KxFile& source, const KxNivOptions& options, int positionsPerLine)
{
    int64_t lines = 0;
    QString line;
    while (source.Read(line, static_cast<uint64_t>(lines + 1), 0) >= 0)
        ++lines;
    // An empty order makes LineAt return the position itself, as pass 0 needs.
    m_readOrder.clear();
    m_kinds.assign(static_cast<size_t>(positionsPerLine * lines), 0);
    m_names.assign(static_cast<size_t>(positionsPerLine * lines), QString());
    m_target.Reset();
    if (!Pass(0, source))
        return 0;
    if (DetectsStarts())
        KxNivFile::DetectStarts(options, m_kinds, m_names);
    m_readOrder.resize(m_kinds.size());
    // Line numbers are 1-based, so the unchanged order is 1, 2, 3.
    std::iota(m_readOrder.begin(), m_readOrder.end(), int64_t(1));
    if (m_reorder)
        KxNivFile::ReorderRoteHose(m_readOrder, m_kinds, m_names);
    m_target.InterpreteData(options, m_kinds, m_names, source.GetName());
    m_target.Reset();
    if (!Pass(1, source) || !m_target.FlushData(&source))
        return 0;
    if (m_target.GetLinesWritten() < 1)
        m_log.Warn(6546, {source.GetName()});
    return 1;
}
