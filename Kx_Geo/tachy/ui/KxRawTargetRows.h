#pragma once
// KxRawTargetRows: the rows of the readings editor of a raw station. A row is the column texts of one reading
// joined by "|": target name, distance, direction, zenith angle or height difference, target height (m), prism,
// code, eccentric distance (m), temperature, pressure, date, time, object type code, line code and the attribute
// values. It formats readings into rows (with the validity of each field, which the editor checks on OK), reads
// rows back into readings, and maps codes to the code and eccentric-position combos and to the fields that apply.
//
// UI thread only (the object types and the core services' tolerances).

#include "tachy/KxRawReading.h"

#include <QString>
#include <QStringList>

class KxObjectTypes;

class KxRawTargetRows
{
public:
    /// Columns of a row.
    enum Column : int {
        kName = 0, kDist, kHz, kVertical, kTargetHeight, kPrism, kCode, kEccDist, kTemp, kPress, kDate, kTime,
        kObjectType, kLineCode, kFirstAttribute
    };
    /// Field ids of FormatField (see the table in the source).
    enum Field : int {
        fCode = 0, fName, fDist, fHz, fVertical, fTargetHeight, fPrism, fPosition, fEccDist, fTemp, fPress, fDate,
        fTime, fLineInfo, fDistLabel = 101, fVerticalLabel = 103, fHzRange = 203, fTempRange = 209,
        fPressRange = 210
    };
    struct Text
    {
        QString text;
        bool valid = true;
    };

    /// `attributes`: the number of attribute columns; `types` (may be null) reads line information.
    KxRawTargetRows(int attributes, KxObjectTypes* types);

    /// Code index of the code combo (0-8) and eccentric position (0-4) of a code, and back.
    static int CodeIndex(int code);
    static int Position(int code);
    static int CodeOf(int codeIndex, int position);
    /// Whether the field applies to the code (field ids fDist, fHz, fVertical, fTargetHeight, fPrism, fPosition).
    static bool FieldApplies(int code, int field);
    /// Codes 50-59 and 70-79 carry a height difference instead of a zenith angle.
    static bool IsHeightDifference(int code) { return (code >= 50 && code <= 59) || (code >= 70 && code <= 79); }

    Text FormatField(const KxRawReading& reading, int field) const;
    QString BuildRow(const KxRawReading& reading) const;
    /// The reading of a row (line 0, instrument 0, instrument height 0, set-up 1).
    KxRawReading ParseRow(const QString& row) const;
    /// Whether the plain number cells of a row that its code uses (distance, height difference, target height,
    /// eccentric distance, temperature, pressure) are numbers or empty; ParseRow reads letters as 0.
    static bool NumbersReadable(const QString& row);
    /// An empty row: 14 "|" and one per attribute column.
    QString EmptyRow() const;
    int GetAttributeCount() const { return m_attributes; }

    static QString Cell(const QString& row, int column);

private:
    int m_attributes;
    KxObjectTypes* m_types;
    double m_tolD;
    double m_tolA;
};
