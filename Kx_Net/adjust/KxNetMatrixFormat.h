#pragma once
// KxNetMatrixFormat: the lines of the matrix file - the rows of the design matrix A, of the normal equations N and
// of their inverse Q, their column headers and the column titles of a number table - and the spreadsheet conversion.
// Lines are built as UTF-8 bytes without line end; a formatter called without a line only measures the line's
// length (characters, trailing blanks included), which the matrix output dialog checks against kMaxLine.
//
// Fields: a number "###.####" is rounded to its decimals and right-aligned; a value whose integer part needs more
// places takes decimal places (at last the separator), and "*" fills a field that even then cannot hold it. Counters
// widen their field rather than lose digits: the row labels "U_001" and the column titles of N and Q take as many
// digits as the largest unknown number needs, so that the columns of one matrix stay aligned.

#include "adjust/KxNetMatOutParams.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>

/// One row of the design matrix as the matrix file shows it.
struct KxNetMatrixRow
{
    std::int64_t number = 0; ///< row number from 1
    int type = 0;            ///< 1 control, 2 slope distance ... 8 zenith angle, 9 to 11 baseline dX, dY, dZ
    std::int64_t mark = 0;   ///< the component 1 easting, 2 northing, 3 elevation of a control record
    double observed = 0;     ///< observed value (m or gon)
    double reduced = 0;      ///< observed minus computed (m or gon)
    double sigma = 0;        ///< a-priori standard error (magnitude, m or gon)
    double weight = 0;       ///< sigma0^2 / sigma^2
    std::array<double, 9> coefficients{};
    std::array<std::int64_t, 9> unknowns{}; ///< unknown numbers from 1; 0 none
    int used = 0;                           ///< entries in use
};

class KxNetMatrixFormat
{
public:
    /// Lines stay below this many characters (the dialog refuses settings that reach it).
    static constexpr std::int64_t kMaxLine = 2000;

    /// The design-matrix row with the chosen columns; u = the number of unknowns (without datum conditions).
    static std::int64_t FormatAmatRow(const KxNetMatrixRow& row, std::int64_t u, const MATOUTPARAMS& params,
                                      const QString& fromName, const QString& toName, std::string* line);
    /// The column header of the design matrix (the same field widths as the rows).
    static std::int64_t FormatAmatHeader(std::int64_t u, const MATOUTPARAMS& params, std::string* line);
    /// Row a of N (a = 0: the header) over count columns with the right-hand value; values may be null when only
    /// measuring.
    static std::int64_t FormatNmatRow(std::int64_t a, const double* values, std::int64_t count, double right,
                                      const MATOUTPARAMS& params, std::string* line);
    /// Row a of Q (a = 0: the header) with the solved unknown as right-hand value.
    static std::int64_t FormatQmatRow(std::int64_t a, const double* values, std::int64_t count, double right,
                                      const MATOUTPARAMS& params, std::string* line);
    /// The column title of unknown `number` in a number table of `decimals` decimals: " Unknown" cut to the places
    /// left beside the number ("#**#", blanks as '_'): " Unk_012" with 4 decimals.
    static void FormatUnknownTitle(std::string& line, std::int64_t decimals, std::int64_t number);
    /// The spreadsheet conversion: every '.' becomes the decimal separator; every run of blanks after the first
    /// one (a trailing run too) has its first blank replaced by a tab.
    static void ExcelFormat(std::string& line, QChar decimalSeparator);
    /// The user's decimal separator (the first character of the locale's).
    static QChar UserDecimalSeparator();
    /// Removes the blanks at the end of the line.
    static void TrimRight(std::string& line);

    /// The 16-character type text of A rows (type 1 to 11; blanks for others).
    static QString TypeText(int type);
    /// The 16-character text of a control record's component (1 to 3; blanks for others).
    static QString MarkText(std::int64_t mark);

private:
    static std::int64_t FormatEquationRow(std::int64_t a, const double* values, std::int64_t count, double right,
                                          bool table, std::int64_t decimals, std::int64_t rightDecimals,
                                          std::string* line);
};
