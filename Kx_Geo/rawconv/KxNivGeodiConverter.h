#pragma once
// KxNivGeodiConverter: converts one Geodimeter levelling file (label words "label=value") into readings of the
// native levelling file. The lines form blocks: a line with the label of the line number (entry 2), the staff pair
// (9), the staff number (10) or the point name (26) begins a new block. Each block hands the entries 0 to 30 of
// the label table, in order, from every line of the block that holds the entry's label.

#include "rawconv/KxNivConversion.h"

#include <array>
#include <cstdint>

class KxNivGeodiConverter : public KxNivConversion
{
public:
    KxNivGeodiConverter(KxNivFile& target, KxRawConvLog& log);

    /// The label table of the Geodimeter sheet: -1 (no label) but the entries 26 to 30, which take the labels 5,
    /// 11, 15, 16 and 17 (point name, distance, back, fore and intermediate reading).
    static std::array<int, 31> DefaultLabels();

    /// Converts the open file in the two passes of the levelling writer; 0 when writing failed, else 1.
    int Reformat(KxFile& source, const std::array<int, 31>& labels, const KxNivOptions& options);

private:
    int Pass(int pass, KxFile& source) override;
    bool DetectsStarts() const override { return true; }
    int SaveBlock(int pass, const std::vector<int64_t>& block, KxFile& source);

    std::array<int, 31> m_labels{};
};
