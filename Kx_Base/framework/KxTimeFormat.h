#pragma once
// KxTimeFormat: the user's date and time format as components, the computation behind the date and
// time format dialog (KxTimeFormatDialog) and the date/time picker (kxw::DateTimeCtrl), kept free of
// widgets.
//
// A date is three components (index into the date table: 0 "Jahr" %4Y, 1 "JJ" %2y, 2 "Monat" %B,
// 3 "MON" %3B, 4 "MM" %2m, 5 "TT" %2d) with a separator after the first and the second; a time is up
// to three components (0 "HH" %2H, 1 "MM" %2M, 2 "SS" %2S, 3 none) with two separators. Parse reads
// a format (the letters of KxTime::Format) into components, Rebuild writes the formats and the order
// letters (d, m, y; H, M, S) that KxTime::SetUserTime reads typed dates and times by.

#include <QString>

class KxTimeFormat
{
public:
    static constexpr int kDateKinds = 6;
    static constexpr int kTimeKinds = 4;
    static constexpr int kNoTime = 3;  ///< the time component "none"

    /// Reads the date format into date components and separators (only the first three letters
    /// count); separators the format does not give keep their former value.
    void ParseDate();
    /// Reads the time format; every time component is first set to none.
    void ParseTime();
    /// Writes both formats and both orders from the components and separators. A time separator
    /// becomes a blank where a neighbouring component is none.
    void Rebuild();

    /// Two date components of one class (two years, two months or two days).
    static bool DateConflict(const int components[3]);
    /// Two time components that show the same one of hours, minutes, seconds.
    static bool TimeConflict(const int components[3]);
    /// A separator as typed: empty becomes a blank, longer texts their first character.
    static QString CutSeparator(const QString& text);

    /// The display format of the date/time picker for a format of the suite (dd, MM, MMM, MMMM, yy,
    /// yyyy; HH, mm, ss) with the separators after the first two components.
    static QString PickerFormat(const QString& format, bool isDate);
    /// The picker's letters of one component ("B" after "3" is "MMM"); empty for other letters.
    static QString PickerLetters(QChar letter, QChar previous);

    /// The format part and order letter of a date or time component index.
    static QString DatePart(int index);
    static QString DateLetter(int index);
    static QString TimePart(int index);
    static QString TimeLetter(int index);

    QString m_strDateFmt;
    QString m_strTimeFmt;
    QString m_strDateOrder;
    QString m_strTimeOrder;
    QString m_strDateSep[2];
    QString m_strTimeSep[2];
    int m_nDate[3] = {5, 3, 0};
    int m_nTime[3] = {0, 1, kNoTime};
};
