#pragma once
// KxNivTopconConverter: converts one Topcon levelling file (KxTopconNivRecords) into readings of the native
// levelling file. The first line must be a job record "a", "b" or "c"; "b" and "c" records start a levelling line
// and give the project, the date and the time; "g" and "h" are back sights, "i" and "j" fore sights, "k"
// intermediate sights. The option table's entries 0 to 22 are taken from the job records by position and
// condition.

#include "rawconv/KxNivConversion.h"

#include <array>

/// The Topcon levelling sheet's positions, condition positions and values of the 32 entries (-1 none).
struct KxNivTopconOptions
{
    KxNivTopconOptions()
    {
        positions.fill(-1.0);
        conditionPositions.fill(-1.0);
        conditionValues.fill(-1);
    }

    std::array<double, 32> positions;
    std::array<double, 32> conditionPositions;
    std::array<int, 32> conditionValues;
};

class KxNivTopconConverter : public KxNivConversion
{
public:
    KxNivTopconConverter(KxNivFile& target, KxRawConvLog& log);

    /// Converts the open file in the two passes of the levelling writer; 0 when writing failed, else 1 (also for
    /// a file whose first line is no job record, which gives nothing).
    int Reformat(KxFile& source, const KxNivTopconOptions& options, const KxNivOptions& sequence);

private:
    int Pass(int pass, KxFile& source) override;
    bool DetectsStarts() const override { return !m_starts; }
    /// The entries of the option table and the job texts of one record.
    int SaveJob(int pass, int64_t number, const QString& line, KxFile& source);
    int SaveReading(int pass, int64_t number, const QString& line, KxFile& source);

    const KxNivTopconOptions* m_options = nullptr;
    bool m_starts = false;
};
