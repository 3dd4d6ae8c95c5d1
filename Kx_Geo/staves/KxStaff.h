#pragma once
// KxStaff: one levelling staff with its calibration - the factor from a reading to metres, the thermal expansion of
// the scale tape, the tolerance of the staff-constant check and the calibrated graduation marks of its one or two
// scales (left and right division). Number 0 is the built-in standard staff: its readings are metres without any
// correction and it is never stored. The calibration lives in a file of its own ("NL%04d.DAT" by default) in the
// folder of the table file of the staff's scope; KxStaves holds the staves.
//
// Units: marks in reading units, corrections in 1/100 mm, the coefficient in mm per m and degree Celsius, the
// tolerance in mm, lengths in metres, dates KxTime day numbers (mode 0).

#include "staves/KxStaffReading.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class KxDataSet;
class KxFeedback;
class KxFile;
class KxReports;
class KxStaves;

/// One calibrated graduation mark: its nominal reading and the correction found there.
struct KxStaffMark
{
    double Mark = 0;       ///< reading units
    double Correction = 0; ///< 1/100 mm
};
using KxStaffDivision = std::vector<KxStaffMark>;

class KxStaff
{
public:
    /// The first and last mark of a division with their corrections.
    struct Range
    {
        double bottom = 0, bottomCorrection = 0, top = 4.0, topCorrection = 0;
    };

    KxStaff() = default;
    ~KxStaff() = default;
    KxStaff(const KxStaff&) = delete;
    KxStaff& operator=(const KxStaff&) = delete;

    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& name) { m_fileName = name; }
    double GetDate() const { return m_calibDate; }
    void SetDate(double day) { m_calibDate = day; }
    int GetScales() const { return m_scales; }
    void SetScales(int scales) { m_scales = scales; }
    double GetFactor() const { return m_factor; }
    void SetFactor(double factor) { m_factor = factor; }
    double GetTempCoeff() const { return m_tempCoeff; }
    void SetTempCoeff(double coeff) { m_tempCoeff = coeff; }
    double GetConstCheck() const { return m_constCheck; }
    void SetConstCheck(double tolerance) { m_constCheck = tolerance; }
    int GetModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified; }
    KxStaves* GetOwner() const { return m_owner; }
    void SetOwner(KxStaves* owner) { m_owner = owner; }
    KxDataSet* GetDataSet() const { return m_dataSet; }
    void SetDataSet(KxDataSet* set) { m_dataSet = set; }
    /// The scope of a staff that is not in the table yet (-1: the table's default scope); its data set's scope
    /// rules once it has one.
    void SetScope(int scope) { m_scope = scope; }

    /// Empty for the standard staff; the file name when set, else "NL%04d.DAT" of the number.
    QString GetCalibFileName() const;
    /// The calibration file: a file name with a folder (it holds "/", "\" or ":") as it stands, else the folder of
    /// the table file of the staff's scope (see SetScope) followed by GetCalibFileName. Empty for the standard staff.
    QString GetCalibPath() const;
    /// The folder text of the information: "Keine Speicherung möglich" for the standard staff, else the table
    /// file of the staff's scope up to its last separator.
    QString GetCalibFolder() const;
    /// "%4d/" of the number and "%4Y.%2m" of the calibration date: the data-set key.
    QString GetKey() const;
    /// "%3B-%4Y" of the calibration date ("Mai-2019").
    QString GetDateText() const;
    /// Length of the left division's range times the factor (m).
    double GetLength() const;
    /// (first left mark - first right mark) times the factor (m); an empty division counts 0.
    double GetStaffConstant() const;

    void GetMarkCounts(int& left, int& right) const;
    KxStaffDivision GetDivision(int left) const { return left ? m_left : m_right; }
    /// Replaces a division and sorts it, warning of unsorted marks through `feedback`.
    void SetDivision(int left, const KxStaffDivision& division, KxFeedback& feedback);
    /// First mark, its correction, last mark, its correction; 0, 0, 4, 0 for fewer than two marks.
    Range GetDivisionRange(int left) const;
    /// Sorts a division by mark; with `warn` unsorted marks are told (message 22338). 1.
    int SortDivision(int left, int warn, KxFeedback& feedback);
    /// 1 when both bottom corrections are 0; else sets them to 0 after message 22348 and answers 0.
    int CheckFootCorrection(KxFeedback& feedback);

    /// Reads the calibration file at GetCalibPath. False when it cannot be opened (no message) or lacks exactly
    /// one bottom and one top record (message 22339; the staff is left as it was).
    bool LoadCalibration(KxFeedback& feedback);
    /// Writes the calibration file (temporary file and rename through KxFile) and clears the modified flag; false,
    /// the staff still modified, when it cannot be written.
    bool SaveCalibration(KxFeedback& feedback);

    /// Every field, the divisions by value, the modified flag, owner and data set included. 1.
    int Copy(KxStaff& destination) const;
    bool IsEqual(const KxStaff& other) const;
    /// By number ascending, equal numbers by calibration date, the later first.
    int Compare(const KxStaff& other) const;
    /// The list keys STAFF, SCALE, FACT, TEMP, NULL and $FILE.
    void SetReportValues(KxReports& reports) const;

    /// Reduces one reading (see KxStaves::ReduceReading); 2 with two readings, else the scales (1 for the
    /// standard staff). An implausible temperature is written to `reports`.
    int Reduce(const NIVREADING& reading, STAFFREDUCTION& result, KxReports& reports) const;
    /// The calibration correction (1/100 mm) at a reading, interpolated between the marks of the division.
    static double Interpolate(double reading, const KxStaffDivision& division);
    /// The reading in metres with its correction, relative to the division's bottom correction.
    double ReduceScale(double reading, double correction, const KxStaffDivision& division) const;
    /// The thermal correction (m) of a length at a temperature; 0 without temperature or for an implausible one
    /// (error 22300 to `reports`).
    double GetTempCorrection(double length, double temperature, KxReports& reports) const;

    /// The seven values of the staff dialog as shown: number "%04d", file name, date text, scales, factor (8
    /// decimals), coefficient (6) and tolerance (3).
    QStringList GetValueTexts() const;
    /// Takes the seven values of the staff dialog (number and scales as integers, the date as month and year).
    void TakeValueTexts(const QStringList& values);
    /// The unusual values among the seven: the parts (1 to 7) of the message 22329 in row order; `refused` tells
    /// whether one of them keeps the dialog from closing (number, a folder in the file name, scales).
    static QList<int> FindUnusualValues(const QStringList& values, bool& refused);
    /// The day number of a "month-year" text (0 when it does not read).
    static double ParseMonthText(const QString& text);

    /// A bare file name of a table line: the part after the last "/", "\" or ":"; "." and ".." give none, so
    /// that a table file never points outside the folders of the table.
    static QString BareFileName(const QString& name);

private:
    KxStaffDivision& Division(int left) { return left ? m_left : m_right; }
    void ParseFactorRecord(const QString& line);
    void AppendMarks(const QString& line);
    QString FormatFactorRecord() const;
    QString FormatMarkLine(int index, int count) const;

    int m_number = 0;
    QString m_fileName;
    double m_calibDate = 0;
    int m_scales = 1;
    double m_factor = 1.0;
    double m_tempCoeff = 0;
    double m_constCheck = 0.5;
    KxStaffDivision m_left;
    KxStaffDivision m_right;
    int m_modified = 0;
    KxStaves* m_owner = nullptr;
    KxDataSet* m_dataSet = nullptr;
    int m_scope = -1;
};
