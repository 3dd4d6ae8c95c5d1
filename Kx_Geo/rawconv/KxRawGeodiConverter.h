#pragma once
// KxRawGeodiConverter: converts one Geodimeter label file (raw type 2, "*.JOB", "*.RAW", "*.ARE") into records
// of the native raw file, driven by one label per value slot (KxRawGeodiOptions). A station, project, date,
// meteorological or target-name label, and a measurement label met a second time, first write the pending target.

#include "rawconv/KxRawConverter.h"
#include "rawconv/KxRawGeodiOptions.h"

#include <vector>

struct KxGeodiWord;

class KxRawGeodiConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing a record failed, else 1.
    int Reformat(KxFile& source, const KxRawGeodiOptions& options);

private:
    int ReadLine(const QString& line, const std::vector<KxGeodiWord>& words, int64_t number, KxFile& source);
    void ReadSlot(int slot, const QString& text, int64_t number);
    int SavePending(KxFile& source);

    const KxRawGeodiOptions* m_options = nullptr;
    bool m_targetInLine = false;
};
