#pragma once
// KxRawTrimbleConverter: converts one Trimble data-collector file (DC, raw type 16) into records of the native raw
// file, or, in report mode, only fills the list "Raw.ConvertTrimble" with the correction of every slope distance.
// Fields are found by the column codes and line conditions of KxRawTrimbleOptions. The header ("00", "SC" in
// columns 5-6) gives the units; observation records ("79"/"D9" with "F1"/"F2") carry their class in column 101
// (check, ordinary or skipped); "E4" gives the reference refractive index, "D2" pressure and temperature, "77"
// the prism constant; observation records, "77", "E0" and "02" close the pending target. Slope distances are
// corrected for the atmosphere (ppm = N + 0.4 - p x 79.5 / (t + 273.2)) and the prism constant.

#include "rawconv/KxLineConditions.h"
#include "rawconv/KxRawConverter.h"
#include "rawconv/KxRawHeaderUnits.h"
#include "rawconv/KxRawTrimbleOptions.h"

class KxRawTrimbleConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file (report mode: the list only, nothing written); 0 when writing a record
    /// failed, else 1.
    int Reformat(KxFile& source, const KxRawTrimbleOptions& options, bool reportMode);
    /// Reads the lines by the terms of `conditions` (which must outlive the converter) instead of its own: the
    /// passes over the files of one conversion make them once.
    void ShareConditions(KxLineConditions& conditions) { m_conditions = &conditions; }

private:
    enum class ObservationClass { None, Ordinary, Check, Skipped };

    int ReadLine(const QString& line, int64_t number, KxFile& source);
    void ReadStationSlots(const QString& line, int64_t number);
    void ReadInfoSlots(const QString& line);
    void ReadDeviceRecords(const QString& line, int64_t number, KxFile& source);
    void ReadObservations(const QString& line, int64_t number, ObservationClass kind);
    double CorrectedDistance(double raw);
    int SavePending(KxFile& source);

    KxRawTrimbleOptions m_options;
    KxLineConditions m_ownConditions;
    KxLineConditions* m_conditions = &m_ownConditions;
    KxRawHeaderUnits m_units;
    bool m_reportMode = false;
    double m_refractiveIndex = 270.746;
    double m_pressure = 0.0;     ///< hPa
    double m_temperature = 20.0; ///< degrees Celsius
    double m_prismConstant = 0.0; ///< metres
};
