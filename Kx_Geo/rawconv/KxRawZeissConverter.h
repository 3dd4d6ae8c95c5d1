#pragma once
// KxRawZeissConverter: converts Zeiss recorder files into records of the native raw file: REC 500 (raw type 8)
// and REC-E M5 (9; the first line begins "For M5") with two-character labels in three value blocks, and R4 (10;
// lines beginning "For R4") and R5 (11) with three-character labels. Observations, heights, eccentricities and
// the orientation come from the labels; names, codes and further values from the column codes and line
// conditions of KxRawZeissOptions.

#include "rawconv/KxLineConditions.h"
#include "rawconv/KxRawConverter.h"
#include "rawconv/KxRawZeissOptions.h"

#include <map>

namespace kxzeiss
{
struct Layout;
struct Blocks;
} // namespace kxzeiss

class KxRawZeissConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;
    ~KxRawZeissConverter();

    /// REC 500 and M5; 0 when writing a record failed, else 1.
    int Reformat(KxFile& source, const KxRawZeissOptions& options);
    /// R4 and R5; 0 when writing a record failed, else 1.
    int ReformatR45(KxFile& source, const KxRawZeissOptions& options);

private:
    void CountLabels(KxFile& source, const kxzeiss::Layout& layout);
    void WarnAboutStandards(KxFile& source);
    void ShiftEccentricity(QString& line, const kxzeiss::Layout& layout);
    void ReadConstants(const QString& line, const kxzeiss::Blocks& blocks);
    void ReadStandardLabels(const QString& line, const kxzeiss::Blocks& blocks);
    bool ReadSlots(const QString& line, int64_t number);
    int ReadTarget(const QString& line, const kxzeiss::Blocks& blocks, int64_t number, KxFile& source);
    QString Name(const QString& text) const;
    double Orient(double direction) const;

    KxRawZeissOptions m_options;
    KxLineConditions m_conditions;
    std::map<QString, int> m_labelCounts;
    QString m_pendingBlocks;
    double m_instrumentHeight = 0.0; ///< metres, of the last "ih"
    double m_targetHeight = 0.0;     ///< metres, of the last "th"
    double m_orientation = 0.0;
    bool m_orientationSeen = false;
    double m_spatialEccentricity = 0.0;
    double m_lastAddition = 0.0;
    double m_lastPrism = 0.0;
    int m_eccentricityRecords = 1;
};
