#pragma once
// KxRawSokkiaConverter: converts one Sokkia SDR file (raw types 5 SDR 2x, 6 SDR 33) into records of the native
// raw file. Fields are cut out of the records by the columns of KxRawSokkiaOptions, each optionally guarded by
// an integer in a condition column. The header record "00" gives the units; a free station ("13NMResection" up
// to its "02RS" or "92RS" station record) is written with its station first; "13PC" notes give the prism
// constant; observation records "09" other than faces "09F1"/"09F2" and records "11" count only with all lines.

#include "rawconv/KxRawSokkiaOptions.h"
#include "rawconv/KxRawConverter.h"
#include "rawconv/KxRawHeaderUnits.h"

#include <map>

class KxRawSokkiaConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing a record failed, else 1.
    int Reformat(KxFile& source, const KxRawSokkiaOptions& options);

private:
    void FindResections(KxFile& source);
    int ReadLine(QString line, int64_t number, KxFile& source);
    bool ReadPrismConstant(const QString& line);
    bool ReadStationSlots(const QString& line, int64_t number);
    bool ReadInfoSlots(const QString& line);
    bool ReadObservations(const QString& line, int64_t number);

    const KxRawSokkiaOptions* m_options = nullptr;
    std::map<int64_t, QString> m_resectionStations;
    double m_prismConstant = 0.0; ///< metres
    KxRawHeaderUnits m_units;
};
