#pragma once
// KxRawLeicaConverter: converts one Leica GSI file (raw type 3 GSI-16, 4 GSI-8) into records of the native raw
// file. Every value is found through the word code of its slot (KxRawLeicaOptions), optionally guarded by a
// condition over the words of the same line; the converter adds the unit-coded word values, the standard height
// words 87 and 88, the orientation word 25, the distance constants of words 51, 58 and 59, the deferred saving
// when code blocks follow the measurement, and the checks that go with them. A line whose first word is 11 is a
// measurement line and writes its target. Messages: KxRawConvLog (warnings 6408, 6409, 6361; notes 6410, 6411,
// 6413, 6416).

#include "rawconv/KxRawLeicaOptions.h"
#include "rawconv/KxRawConverter.h"

#include <memory>

class KxGsiLine;
class KxLeicaTerm;

class KxRawLeicaConverter : public KxRawConverter
{
public:
    KxRawLeicaConverter(KxRawFile& target, KxRawConvLog& log);
    ~KxRawLeicaConverter();

    /// Converts the open source file; 0 when writing a record failed, else 1.
    int Reformat(KxFile& source, int rawType, const KxRawLeicaOptions& options);

private:
    struct Constants;

    void Start(int rawType, const KxRawLeicaOptions& options);
    int ReadLine(const KxGsiLine& gsi, int64_t line, KxFile& source);
    void ReadStationSlots(const KxGsiLine& gsi, int64_t line);
    void ReadSlot(const KxGsiLine& gsi, int slot, int start, int end, int k, int64_t line);
    void ReadTargetInfo(const KxGsiLine& gsi);
    int ReadMeasurement(KxGsiLine& gsi, int64_t line, KxFile& source);
    void ReadConstants(const KxGsiLine& gsi, int k, int64_t line);
    void RemarkConstants(int64_t line);
    int SaveLeicaValues(const QString& targetName, KxFile& source);
    int Finish(KxFile& source);
    bool Found(const KxGsiLine& gsi, int slot, int& start, int& end, int& k) const;
    bool ConditionHolds(const KxGsiLine& gsi, int slot) const;

    const KxRawLeicaOptions* m_options = nullptr;
    std::array<std::unique_ptr<KxLeicaTerm>, KxRawValues::kCount> m_terms;
    QString m_previousTarget;
    bool m_userInstrumentHeight = true;
    bool m_userTargetHeight = true;
    int m_eccentricityRecords = 1;
    double m_orientation = 0.0;
    bool m_orientationSeen = false;
    bool m_heightWords = false;
    bool m_stationLine = false;
    int m_bothPairs = 0;
    bool m_list = false;
    std::unique_ptr<Constants> m_constants;
};
