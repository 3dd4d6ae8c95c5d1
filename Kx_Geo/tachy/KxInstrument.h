#pragma once
// KxInstrument: one total station as the raw reductions know it - distance-meter constants, cyclic errors,
// a-priori accuracies, construction heights, recording units, vertical index correction and the month of its
// calibration. Records live in "GERAET.DAT" (KxInstruments); number 0 is the standard instrument, whose five
// accuracies come from the settings section "StandardInstrument" when the record is settings-backed.
//
// The 20 values keep their index order (callers receive them as an array); units as in the Value enum.

#include <QString>
#include <array>

class KxFeedback;
class KxReports;

class KxInstrument
{
public:
    /// Indexes of the values, with their units.
    enum Value : int {
        kAdd = 0,      ///< addition constant (mm)
        kPpm = 1,      ///< scale correction (mm/km)
        kCorr = 2,     ///< short-range constant (mm*km)
        kCyc11 = 3,    ///< cyclic amplitudes (mm)
        kCyc21 = 4,
        kCyc12 = 5,
        kCyc22 = 6,
        kWave = 7,     ///< length of the fine scale, the period of the cyclic errors (m)
        kBbi = 8,      ///< reference refractive index (ppm), 0 = none
        kSigma1 = 9,   ///< distance sigma, constant term (mm)
        kSigma2 = 10,  ///< distance sigma, distance-dependent term (mm/km)
        kH1 = 11,      ///< tilting axis above the tribrach (mm)
        kH2 = 12,      ///< distance meter axis above the tribrach (mm)
        kH3 = 13,      ///< eccentricity of the distance meter (mm)
        kAngleDiv = 14,///< tens digit horizontal, units digit vertical: 0 gon, 1 degrees as D.MMSS
        kDistUnit = 15,///< 0 metres, 1 feet
        kIndex = 16,   ///< vertical index correction (gon)
        kCalDate = 17, ///< calibration date (KxTime day number)
        kSigHz = 18,   ///< direction sigma (mgon)
        kSigVt = 19,   ///< zenith sigma (mgon)
    };
    static constexpr int kValueCount = 20;
    using Values = std::array<double, kValueCount>;

    /// `settingsBacked`: a record of number 0 takes its accuracies from the settings.
    explicit KxInstrument(int settingsBacked = 0);
    ~KxInstrument();
    KxInstrument(const KxInstrument&) = delete;
    KxInstrument& operator=(const KxInstrument&) = delete;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    double GetValue(int index);
    /// The 20 values in index order; returns the name.
    QString GetValues(Values& out);
    /// Stores the value; every index but the date marks the record modified.
    void SetValue(int index, double value);
    int GetModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified; }
    /// Name, number, values and modified flag (not the settings flags).
    void CopyTo(KxInstrument& target) const;
    /// By number ascending, then by calibration date descending.
    int Compare(const KxInstrument& other) const;
    /// "%2d/" of the number and the calibration month "%4Y.%2m".
    QString GetKey() const;
    /// The "|" record line of the file.
    QString FormatRecord() const;
    /// Reads the "|" form, the "+" fixed-column form or the old fixed-column form.
    void ParseRecord(const QString& line);
    /// A record other than the standard is refused without name, calibration date or a fine scale of at least
    /// 1 m (told through `feedback`); with `ranges` values outside their usual ranges are asked about (true only
    /// for "Ja").
    bool CheckValues(bool ranges, KxFeedback& feedback);
    /// The report fields of one instrument (number -1: its own).
    void Report(KxReports& reports, int number) const;

    /// Calibration month (KxTime day number of the first of the month) of a "month.year" text; 0 when none.
    static double ParseMonth(const QString& text);
    /// "%2m.%2Y" of a calibration date.
    static QString FormatMonth(double day);

private:
    void LoadStandard();
    void ApplyCorrections();

    QString m_name;
    Values m_values{};
    int m_number = 0;
    int m_settingsBacked = 0;
    int m_settingsLoaded = 0;
    int m_modified = 0;
};
