// KxNetMatrixFormat: the lines of the matrix file (see the header for the fields and their widths).

#include "adjust/KxNetMatrixFormat.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kxnetmatrixformat
{
// Builds the text lines of the matrix file from fixed-width fields, so that a header and the rows
// below it keep the same columns. The row and header methods measure when the line pointer is null
// and otherwise fill the string, replacing what it held. Rows of N and Q share one formatter that
// differs only in the parameters passed to it. The spreadsheet conversion and the right trim work
// afterwards on a finished line, and no state is kept between calls.
constexpr std::size_t kNameWidth = 16;
// The position of a part is the observation type minus 1, so the order must not change. The GNSS
// parts are 17 characters long and lose their trailing blank when PartOf cuts them to 16.
constexpr const char* kTypeTexts =
    "Control coordin.|Slope distance  |Horiz. distance |Horiz. direction|Gyro azimuth    "
    "|DH (leveled)    |DH (common)     |Zenith angle    |GNSS-Vector (DX) "
    "|GNSS-Vector (DY) |GNSS-Vector (DZ) |";
constexpr const char* kMarkTexts = "       (Easting)|      (Northing)|     (Elevation)|";

/// Part `index` of a text of parts ending in '|', cut or padded to 16 characters.
QString PartOf(const char* parts, std::int64_t index)
{
    // The text ends in '|', so the split yields an empty last element. The bound size() - 1 leaves
    // it out, and an index outside the parts gives 16 blanks, which keeps the columns in place.
    const QStringList list = QString::fromLatin1(parts).split(u'|');
    if (index < 0 || index >= list.size() - 1) return QString(kNameWidth, u' ');
    return list[index].left(kNameWidth).leftJustified(kNameWidth);
}

/// The number of decimal digits of a non-negative value.
int DigitCount(std::int64_t value)
{
    // Starting at 1 gives zero one digit; 999 gives 3 and 1000 gives 4.
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

/// Appends the integer with at least minDigits digits (zero-padded) right-aligned in `width` places of `fill`; a
/// number with more digits widens the field.
void AppendInt(std::string& line, std::int64_t value, int width, int minDigits, char fill = ' ')
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
    const int count = ec == std::errc() ? static_cast<int>(end - digits) : 0;
    // The sign counts towards the width but not towards minDigits: -7 with width 4 and minDigits 2
    // becomes " -07".
    const int shown = std::max(count, minDigits) + (value < 0 ? 1 : 0);
    // The clamp to 0 matters because a negative difference converted to size_t would ask for a
    // huge fill. The fill comes before the sign and the zeros after it.
    line.append(static_cast<std::size_t>(std::max(0, width - shown)), fill);
    if (value < 0) line += '-';
    line.append(static_cast<std::size_t>(std::max(0, minDigits - count)), '0');
    line.append(digits, static_cast<std::size_t>(count));
}

/// Appends the value right-aligned in `width` places with `decimals` decimals ("###.####"); fewer decimals (at last
/// none and no separator) when the integer part needs the places, '*' in every place when that does not suffice or
/// the value is not finite. A value that rounds to zero is written without sign.
void AppendNumber(std::string& line, double value, int width, int decimals)
{
    char text[48];
    // The limit keeps the text inside the buffer: up to 30 integer digits, the point, 12 decimals
    // and a sign make 44 of the 48 characters.
    if (std::isfinite(value) && std::fabs(value) < 1e30) {
        // Drops one decimal per round until the text fits. In 9 places with 5 decimals, 12345.678
        // is tried as 12345.67800 (11 characters) and 12345.6780 (10), then written as 12345.678.
        for (int d = decimals; d >= 0; --d) {
            const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, d);
            if (ec != std::errc()) break;
            const char* first = text;
            // Skips the minus when only zeros and the point follow, so -0.000001 with 5 decimals
            // appears as 0.00000. This is done before the length is measured, so the sign takes no
            // place.
            if (*first == '-' &&
                std::all_of(first + 1, static_cast<const char*>(end), [](char c) { return c == '0' || c == '.'; }))
                ++first;
            const auto length = static_cast<int>(end - first);
            if (length > width) continue;
            line.append(static_cast<std::size_t>(width - length), ' ');
            line.append(first, static_cast<std::size_t>(length));
            return;
        }
    }
    line.append(static_cast<std::size_t>(width), '*');
}

/// The schema character of column j of a header: the tens digit at every tenth, '+' at every fifth, else '-'.
char SchemaTitle(std::int64_t j)
{
    // Columns 1 to 10 read "----+----1". Only the tens digit is shown, so column 100 gets '0' and
    // column 120 gets '2'.
    if (j % 10 == 0) return static_cast<char>('0' + (j / 10) % 10);
    return j % 5 == 0 ? '+' : '-';
}

/// An empty field of the number table: three blanks, the point and a blank per decimal.
void AppendEmptyField(std::string& line, int decimals)
{
    // The width is decimals + 4, the same as a filled number field; changing one without the other
    // would shift the columns.
    line.append(3, ' ');
    line += '.';
    line.append(static_cast<std::size_t>(decimals), ' ');
}

/// The design-matrix part of a row over unknowns 1..u: the coefficients (an unknown named twice takes the sum) in
/// number-table fields or 'X' in a schema of '.'.
void AppendDesignPart(std::string& line, const KxNetMatrixRow& row, std::int64_t u, bool table, int decimals)
{
    // Nine entries suffice because the loop reads at most nine coefficients and merging only
    // lowers the count.
    std::array<std::pair<std::int64_t, double>, 9> entries{};
    int count = 0;
    for (int i = 0; i < row.used && i < 9; ++i) {
        const std::int64_t k = row.unknowns[static_cast<std::size_t>(i)];
        // Numbers outside 1..u have no column, so their coefficients are left out of the row.
        if (k < 1 || k > u) continue;
        auto* same =
            std::find_if(entries.begin(), entries.begin() + count, [k](const auto& e) { return e.first == k; });
        if (same != entries.begin() + count)
            same->second += row.coefficients[static_cast<std::size_t>(i)];
        else
            entries[static_cast<std::size_t>(count++)] = {k, row.coefficients[static_cast<std::size_t>(i)]};
    }
    // The gaps are filled from left to right, so the entries must ascend by unknown. With u = 6
    // and the unknowns 5, 2, 5 the schema becomes ".X..X.", and in the number table column 5 holds
    // the sum of both coefficients.
    std::sort(entries.begin(), entries.begin() + count);
    auto empty = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t j = from; j < to; ++j) {
            if (table)
                AppendEmptyField(line, decimals);
            else
                line += '.';
        }
    };
    // next is the first column not yet written. The ranges of empty() exclude their end, hence u +
    // 1 in the closing call.
    std::int64_t next = 1;
    for (int i = 0; i < count; ++i) {
        const auto [k, value] = entries[static_cast<std::size_t>(i)];
        empty(next, k);
        if (table)
            AppendNumber(line, value, decimals + 4, decimals);
        else
            line += 'X';
        next = k + 1;
    }
    empty(next, u + 1);
}

void AppendName(std::string& line, const QString& name)
{
    // Cutting and padding happen before the conversion to UTF-8, so the 16 places count QString
    // characters and not bytes.
    line += name.left(kNameWidth).leftJustified(kNameWidth).toUtf8().constData();
}
} // namespace kxnetmatrixformat

QString KxNetMatrixFormat::TypeText(int type)
{
    // Types count from 1: type 5 takes part 4, "Gyro azimuth", while 0 or 12 gives a blank field.
    return kxnetmatrixformat::PartOf(kxnetmatrixformat::kTypeTexts, type - 1);
}

QString KxNetMatrixFormat::MarkText(std::int64_t mark)
{
    return kxnetmatrixformat::PartOf(kxnetmatrixformat::kMarkTexts, mark - 1);
}

std::int64_t KxNetMatrixFormat::FormatAmatRow(const KxNetMatrixRow& row, std::int64_t u, const MATOUTPARAMS& params,
                                              const QString& fromName, const QString& toName, std::string* line)
{
    using namespace kxnetmatrixformat;
    const int decimals = static_cast<int>(std::clamp<std::int64_t>(params.deci, 1, 12));
    const std::int64_t matrix = params.yes8 ? (params.val ? u * (decimals + 4) : u) : 0;
    // Each width includes the blank after the field: 4 + 1 for the number, three names of 16 + 1
    // for yes3, 11 + 1 for the observed value and 9 + 1 for each of the last three. With only yes3
    // and the schema chosen and u = 20, the length is 51 + 20 = 71. A changed field width has to
    // be changed here and in the header texts too.
    const std::int64_t length = (params.yes2 ? 5 : 0) + (params.yes3 ? 51 : 0) + (params.yes4 ? 12 : 0) +
                                10 * ((params.yes5 ? 1 : 0) + (params.yes6 ? 1 : 0) + (params.yes7 ? 1 : 0)) + matrix;
    if (!line) return length;
    line->clear();
    if (params.yes2) {
        AppendInt(*line, row.number, 4, 2);
        *line += ' ';
    }
    if (params.yes3) {
        AppendName(*line, fromName);
        *line += ' ';
        // A control coordinate has no target point, so its axis takes the place of the second
        // name.
        AppendName(*line, row.type == 1 ? MarkText(row.mark) : toName);
        *line += ' ';
        AppendName(*line, TypeText(row.type));
        *line += ' ';
    }
    if (params.yes4) {
        AppendNumber(*line, row.observed, 11, 5);
        *line += ' ';
    }
    // The order reduced value, standard error, weight must match the order of the titles in
    // FormatAmatHeader.
    for (const auto& [on, value] :
         {std::pair{params.yes5, row.reduced}, std::pair{params.yes6, row.sigma}, std::pair{params.yes7, row.weight}}) {
        if (!on) continue;
        AppendNumber(*line, value, 9, 5);
        *line += ' ';
    }
    if (params.yes8) AppendDesignPart(*line, row, u, params.val != 0, decimals);
    return static_cast<std::int64_t>(line->size());
}

std::int64_t KxNetMatrixFormat::FormatAmatHeader(std::int64_t u, const MATOUTPARAMS& params, std::string* line)
{
    using namespace kxnetmatrixformat;
    const int decimals = static_cast<int>(std::clamp<std::int64_t>(params.deci, 1, 12));
    std::string text;
    // The literals are exactly as wide as the row fields they head (5, 51, 12 and three times 10),
    // blanks included; a reworded title must keep its length.
    if (params.yes2) text += "  No ";
    if (params.yes3) text += "  From point to point (name)      Observation type ";
    if (params.yes4) text += "   observed ";
    if (params.yes5) text += " shortened";
    if (params.yes6) text += " Std.dev. ";
    if (params.yes7) text += "   Weight ";
    if (!line)
        return static_cast<std::int64_t>(text.size()) + (params.yes8 ? (params.val ? u * (decimals + 4) : u) : 0);
    if (params.yes8) {
        for (std::int64_t j = 1; j <= u; ++j) {
            if (params.val)
                FormatUnknownTitle(text, decimals, j);
            else
                text += SchemaTitle(j);
        }
    }
    *line = std::move(text);
    return static_cast<std::int64_t>(line->size());
}

std::int64_t KxNetMatrixFormat::FormatNmatRow(std::int64_t a, const double* values, std::int64_t count, double right,
                                              const MATOUTPARAMS& params, std::string* line)
{
    return FormatEquationRow(a, values, count, right, params.nval != 0, params.ndec, params.nrdec, line);
}

std::int64_t KxNetMatrixFormat::FormatQmatRow(std::int64_t a, const double* values, std::int64_t count, double right,
                                              const MATOUTPARAMS& params, std::string* line)
{
    return FormatEquationRow(a, values, count, right, params.qval != 0, params.qdec, params.qrdec, line);
}

std::int64_t KxNetMatrixFormat::FormatEquationRow(std::int64_t a, const double* values, std::int64_t count,
                                                  double right, bool table, std::int64_t decimalsIn,
                                                  std::int64_t rightDecimalsIn, std::string* line)
{
    using namespace kxnetmatrixformat;
    const int decimals = static_cast<int>(std::clamp<std::int64_t>(decimalsIn, 1, 12));
    // There is no lower limit here, unlike for decimals, because 0 or less switches the right-hand
    // column off.
    const int rightDecimals = static_cast<int>(std::min<std::int64_t>(rightDecimalsIn, 12));
    // The row label "  U_001 " widens with the largest unknown number so that all rows keep their columns.
    const int labelDigits = std::max(3, DigitCount(count));
    // The label takes "  U_", the digits and a blank. A title row (a = 0) has only the " |" of the
    // right-hand column. In a schema with 20 unknowns and 6 right-hand decimals, a row has 8 + 20
    // + 2 + 10 = 40 characters and the title row 30.
    const std::int64_t length = 5 + labelDigits + (table ? count * (decimals + 4) : count) +
                                (rightDecimals > 0 ? 2 + (a > 0 ? rightDecimals + 4 : 0) : 0);
    if (!line) return length;
    line->clear();
    // Row 0 is the title row: values and right are not read, and the label is replaced by blanks
    // of the same width.
    if (a == 0) {
        line->append(static_cast<std::size_t>(5 + labelDigits), ' ');
        for (std::int64_t j = 1; j <= count; ++j) {
            if (table)
                FormatUnknownTitle(*line, decimals, j);
            else
                *line += SchemaTitle(j);
        }
        if (rightDecimals > 0) *line += " |";
        return static_cast<std::int64_t>(line->size());
    }
    *line += "  U_";
    AppendInt(*line, a, labelDigits, labelDigits);
    *line += ' ';
    for (std::int64_t j = 0; j < count; ++j) {
        // Without values the row is written as zeros, which a schema shows as blanks.
        const double value = values ? values[j] : 0.0;
        if (table)
            AppendNumber(*line, value, decimals + 4, decimals);
        else
            *line += std::fabs(value) < 1e-20 ? ' ' : 'X';
    }
    if (rightDecimals > 0) {
        *line += " |";
        AppendNumber(*line, right, rightDecimals + 4, rightDecimals);
    }
    return static_cast<std::int64_t>(line->size());
}

void KxNetMatrixFormat::FormatUnknownTitle(std::string& line, std::int64_t decimalsIn, std::int64_t number)
{
    using namespace kxnetmatrixformat;
    const int decimals = static_cast<int>(std::clamp<std::int64_t>(decimalsIn, 1, 12));
    // The number has at least 4 places, and the word gets what is left of decimals + 4. With 4
    // decimals unknown 7 reads " Unk_007"; with 1 decimal only the leading blank of the word
    // remains, " _007".
    const int numberWidth = std::max(4, DigitCount(number));
    const int textWidth = std::max(0, decimals + 4 - numberWidth);
    const std::string word = " Unknown";
    std::string text = word.substr(0, static_cast<std::size_t>(std::min<int>(textWidth, 8)));
    // With more than 4 decimals the whole word fits, and blanks fill the gap before the number.
    text.resize(static_cast<std::size_t>(textWidth), ' ');
    line += text;
    AppendInt(line, number, numberWidth, 3, '_');
}

void KxNetMatrixFormat::ExcelFormat(std::string& line, QChar decimalSeparator)
{
    const std::string separator = QString(decimalSeparator).toUtf8().toStdString();
    std::string out;
    out.reserve(line.size() + line.size() / 8);
    int runs = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Only the first blank of a run is converted: the first run of the line keeps it, each
        // later run starts with a tab. The other blanks are copied, so "  U_001   2.5" with a
        // comma as separator becomes "  U_001", a tab, two blanks and "2,5".
        if (c == ' ' && (i == 0 || line[i - 1] != ' ')) {
            out += ++runs > 1 ? '\t' : ' ';
        } else if (c == '.') {
            out += separator;
        } else {
            out += c;
        }
    }
    line = std::move(out);
}

QChar KxNetMatrixFormat::UserDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    // Only the first character of the locale's text is used; an empty text falls back to the
    // point.
    return point.isEmpty() ? QChar(u'.') : point.front();
}

void KxNetMatrixFormat::TrimRight(std::string& line)
{
    const std::size_t end = line.find_last_not_of(' ');
    // A line of blanks alone, or an empty one, ends up empty. Only blanks are removed, so a
    // trailing tab stops the trim.
    line.erase(end == std::string::npos ? 0 : end + 1);
}
