#pragma once
// KxNivConversion: the skeleton that every levelling converter of a device file shares: tables of reading kinds
// and names with a position per line (or sight), pass 0 through the levelling writer, the starts of lines
// detected where the format has none of its own, the sequence analysis, pass 1 and the last pending lines, and
// message 6546 when the file gave no reading. A converter supplies its passes.

#include <QString>
#include <cstdint>
#include <vector>

class KxFile;
class KxNivFile;
class KxRawConvLog;
struct KxNivOptions;

class KxNivConversion
{
public:
    virtual ~KxNivConversion();

protected:
    KxNivConversion(KxNivFile& target, KxRawConvLog& log) : m_target(target), m_log(log) {}

    /// Runs both passes with `positionsPerLine` table positions for each line of the file; 0 when writing failed.
    int Run(KxFile& source, const KxNivOptions& options, int positionsPerLine);
    /// One pass over the file (the writer is reset before it); 0 when writing failed.
    virtual int Pass(int pass, KxFile& source) = 0;
    /// Whether the starts of lines are detected from the names after pass 0.
    virtual bool DetectsStarts() const = 0;
    /// The source line read at `position` of pass `pass`: in pass 1 the read order, in which the set-ups measured
    /// fore first (m_reorder) stand back first after pass 0.
    int64_t LineAt(int pass, int64_t position) const
    {
        return pass == 1 && !m_readOrder.empty() ? m_readOrder[static_cast<size_t>(position - 1)] : position;
    }

    KxNivFile& m_target;
    KxRawConvLog& m_log;
    std::vector<int> m_kinds;
    std::vector<QString> m_names;
    std::vector<int64_t> m_readOrder;
    bool m_reorder = false;
};
