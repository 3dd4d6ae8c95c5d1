#pragma once
// KxRawStationReader: what is in force while one raw station reads its lines of the Z-file (KxRawStation::
// LoadFile) - the time (KxTime day number), weather (degrees Celsius, hPa), refraction coefficient, set-up,
// instrument number and height (mm) and the instrument's values, and per target its current prism, target height
// (mm), eccentricity (mm) and eccentric code - with the steps that turn each line into a reading.

#include "rawfile/KxRawFile.h"
#include "tachy/KxInstrument.h"
#include "tachy/KxTachyTexts.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxRawKeyPool;
class KxRawStation;
struct KxRawReading;

class KxRawStationReader
{
public:
    /// The readings and target records take their keys from `keys`.
    KxRawStationReader(KxRawStation& station, KxRawFile& file, KxRawKeyPool& keys);

    /// Reads the station's lines with progress from start over range. 1 done, 0 cancelled (the readings read so
    /// far stay).
    int ReadLines(double start, double range);
    /// The target records emptied for the reduction steps.
    void ClearTargets();

private:
    /// What a target carries while the readings are read.
    struct TargetState
    {
        int eccCode = -1;
        int prism = 0;
        double th = kxtachy::kNotGiven;
        double ecc = 0;
    };

    std::vector<int64_t> LinesToRead() const;
    /// ReadLines over the lines given.
    int ReadEach(const std::vector<int64_t>& lines, double start, double range);
    /// Takes one record; false when the line gives no progress (a station record of another station).
    bool TakeRecord(int code, int64_t line);
    void ReadDate();
    void ReadWeather(int64_t line);
    bool BeginSetup(int64_t line);
    void ReadObservation(int code, int64_t line);
    /// Sets the reading's key; its number in the pool.
    int64_t SetTargetKey(int kind, int linePrism, KxRawReading& r);
    /// The slot of the first target record of the key (its number in the pool), as KxRawStation::FindTarget gives
    /// it; a record is made at the end when the station has none.
    int64_t TargetSlotMade(int64_t key);
    void TakeEccentricOrHeight(int code, TargetState& state, KxRawReading& r) const;
    void ConvertUnits(KxRawReading& r) const;
    void SetSigmas(KxRawReading& r) const;
    double CodeBlock(int start, int length) const;

    KxRawStation& m_station;
    KxRawFile& m_file;
    KxRawRecord m_record;
    QString m_text;
    KxRawKeyPool& m_keys;
    /// The key of the reading being read, made here for its look-ups; the reading takes the pool's text of it.
    QString m_key;
    std::vector<TargetState> m_targets;
    double m_k;
    double m_temp = kxtachy::kNoTemperature;
    double m_press = kxtachy::kNoPressure;
    double m_time = 0;
    int m_setup = 0;
    int m_instr = 0;
    double m_ih = kxtachy::kNotGiven;
    bool m_collecting = false;
    KxInstrument::Values m_instrument{};
};
