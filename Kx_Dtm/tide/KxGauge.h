#pragma once
// KxGauge: one tide gauge ("Pegel", "Pegelstation"): the station's name and position and its time-ordered water
// levels, read from and written to the gauge file (*.T).
//
// The gauge file is a text file: "!" lines are comments wherever they stand; the first other line is the station
// line when its 17th character is a blank and its 18th "3" or "7" (a native point record: name in characters 1 to
// 16, x in 19 to 32, y in 33 to 46); every other line is a reading "dd-mm-yy   HH:MM" with the level in characters
// 17 to 24, written as "###.##" in characters 17 to 22.
//
//     KxGauge gauge(20);
//     gauge.LoadFile(path, feedback);          // unreadable times go to the error file (17512)
//     const double level = gauge.GetValueAt(time);
//     if (level > -9999.0) ...                 // -9999.999: no level at that time
//
// Times are KxTime day numbers (days since 31.12.1949 with the time of day as fraction). The end levels are held
// for 0.01 day (14.4 minutes) beyond the series; between readings the level is interpolated linearly.
//
// Mended faults (notes of this class):
//  * Loading appends the file's readings and sorts them once (stably, so equal times keep their order of arrival)
//    and GetValueAt finds its reading by binary search: the results are those of an insertion per reading and a
//    linear search, without their quadratic cost on long series.
//  * The file is written in one pass into a temporary file beside the target that replaces it only when it was
//    written completely (KxFile), so a failed save leaves the old file whole.
//  * A level that does not fit "###.##" is written into the eight characters 17 to 24 that the reader reads; it
//    never runs into the time field.
//  * Two readings at the same time (added by AddValue) give the later one's level instead of a division by zero.

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxFile;

class KxGauge
{
public:
    /// The level GetValueAt answers when the gauge shows none at that time; a level above -9999 is valid.
    static constexpr double kNoLevel = -9999.999;
    /// How long the first and the last level are held beyond the series, in days.
    static constexpr double kHoldDays = 0.01;
    /// Readings closer than this to the one before them (in days, about 6 seconds) are dropped on loading.
    static constexpr double kMinimumStep = 7e-5;
    /// Characters of the station name (the width of the name field in the file).
    static constexpr int kNameLength = 16;
    /// Validity bits of the position: 3 easting and northing, 4 height.
    static constexpr std::uint32_t kValidPosition = 0x3;
    static constexpr std::uint32_t kValidHeight = 0x4;

    /// An empty gauge whose readings grow by `growBy` places at a time.
    explicit KxGauge(std::int64_t growBy = 20);

    // ---- The gauge file ---------------------------------------------------------------------------------------

    /// Reads the gauge file (a non-empty name first becomes the file name) and adds its readings to those the
    /// gauge holds. Lines with an unreadable time are noted in the error file through `feedback` (17512, file and
    /// line) and skipped. 1 when the file could be opened (also without readings), else 0 and the gauge unchanged.
    int LoadFile(const QString& fileName, KxFeedback& feedback);
    /// Writes the gauge file (a non-empty name first becomes the file name): the comment block, the station line
    /// when the gauge has a position, one line per reading. 1 when written, else 0.
    int SaveFile(const QString& fileName, KxFeedback& feedback);

    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& GetName() const { return m_name; }
    /// Sets the station name (at most 16 characters are kept); marks the gauge modified when it differs.
    void SetName(const QString& name);

    /// x and y always, z when asked; the validity word (0 no position, 3 position, bit 4 height).
    std::uint32_t GetPosition(double* x, double* y, double* z = nullptr) const;
    /// Nothing happens for the same validity and x and y within 1e-4 of the stored ones; otherwise x, y and the
    /// validity are stored, z only with validity bit 4, and the gauge is marked modified.
    void SetPosition(double x, double y, double z, std::uint32_t validity);

    // ---- Readings ---------------------------------------------------------------------------------------------

    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_times.size()); }
    /// Time and level of reading `index`; 0 outside the readings.
    double GetTime(std::int64_t index) const;
    double GetValue(std::int64_t index) const;
    /// 0 when the gauge has no readings.
    double GetFirstTime() const { return m_times.empty() ? 0.0 : m_times.front(); }
    double GetLastTime() const { return m_times.empty() ? 0.0 : m_times.back(); }
    /// The lowest and the highest level; both 0 without readings.
    void GetMinMaxValue(double* low, double* high) const;
    /// True with two or more readings.
    int CanInterpolate() const { return m_times.size() >= 2 ? 1 : 0; }
    /// Inserts the reading in time order, after the readings of the same time; its index, -1 when the readings
    /// cannot grow.
    std::int64_t AddValue(double time, double level);
    /// No readings (the space stays).
    void RemoveAll();

    void SetModified(int modified) { m_modified = modified; }
    int IsModified() const { return m_modified; }
    /// 0 for no other gauge; true when both hold the same readings exactly (two empty gauges are equal).
    int IsEqual(const KxGauge* other) const;

    /// The level at `time`: the end levels held for 0.01 day beyond the series, linear between readings,
    /// kNoLevel outside.
    double GetValueAt(double time) const;

    /// The reading line of a time and a level as the gauge file holds it ("dd-mm-yy   HH:MM" and "###.##").
    static QString FormatReading(double time, double level);

private:
    bool Reserve(std::size_t count);
    void ReadLines(KxFile& file, KxFeedback& feedback);
    bool ReadStationLine(const QString& line);
    void DropCloseReadings();

    QString m_fileName;
    int m_modified = 0;
    QString m_name;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    std::uint32_t m_validity = 0;
    std::int64_t m_growBy = 20;
    std::vector<double> m_times;
    std::vector<double> m_levels;
};
