// KxPlanAreasFile: writing and reading the sheet-cut table file.
//
// The reader takes the file in one pass: each line is tested and turned into its row on the file's own text (no
// field list per line), and the rows are put in front of the table in one step once the user has agreed, so that
// a long file costs one string per row and does not shift the rows already there once per line. The result is that
// of the two passes the table's load describes: the questions come before anything is loaded.

#include "sheet/KxPlanAreasFile.h"

#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxParamTexts.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QChar>
#include <QStringView>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

KXW_REGISTER_RESOURCES(KxPlanAreasFile)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxPlanAreasFile::kSkippedQuestion,
                QStringLiteral("In der Datei wurden Fehler in folgenden Blattschnitten entdeckt:\n%s\n\nDie Datei wird "
                               "ohne die fehlerhaften Blattschnitte geladen.|&OK|andere &Datei"));
}

namespace kxplanareasfile
{
const QString kModule = QStringLiteral("FrameDlg");
/// Gon to degrees and back.
constexpr double kDegreesPerGon = 180.0 / 200.0;
constexpr int kRotationField = 4;
constexpr int kFormatField = 12;
/// Fields of an old-layout record: name, x, y, rotation, width, height, LO, LU, RO, RU.
constexpr int kOldFields = 10;

using View = std::u16string_view;
/// The fields of a line that the rows use (the rest of an old-layout line is ignored).
using Fields = std::array<View, KxPlanAreasFile::kFields>;

QString DashLine()
{
    return QStringLiteral("!") + QString(85, u'-');
}

/// Blank as QString::trimmed takes it.
inline bool IsBlank(char16_t c)
{
    if (c > 0x20 && c < 0x80) return false;
    return c == u' ' || (c >= 0x09 && c <= 0x0d) || (c >= 0x80 && QChar::isSpace(char32_t(c)));
}

View Trimmed(View v)
{
    while (!v.empty() && IsBlank(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back()))
        v.remove_suffix(1);
    return v;
}

/// The places of the first "|" of a line (those of a current-layout line).
using Bars = std::array<std::size_t, KxPlanAreasFile::kFields - 1>;

/// What IsValid carries along a line: the "|" counted so far and whether the field being read holds a non-blank.
struct ValidityState
{
    qsizetype bars = 0;
    bool filled = false;
};

/// IsValid of the characters from `from` on, one at a time; false as soon as the line is invalid.
bool ValidFrom(View line, std::size_t from, ValidityState& state, Bars& at)
{
    for (std::size_t i = from; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c == u'\r' || c == u'\n' || c == 26) return false;
        if (c == u'|') {
            if (!state.filled) return false;
            if (state.bars < qsizetype(at.size())) at[std::size_t(state.bars)] = i;
            ++state.bars;
            state.filled = false;
        } else if (!state.filled && !IsBlank(c)) {
            state.filled = true;
        }
    }
    return state.filled;
}

#if defined(__SSE2__)
/// The masks of 16 characters (bit k for character k): "|", ASCII non-blanks other than "|", line ends and the
/// end-of-file character, characters beyond ASCII.
struct BlockMasks
{
    unsigned bars, filled, ends, wide;
};

// The helpers of the blocks are always inlined: in a large unity batch the compiler's growth limits would otherwise
// leave them as calls, which cost more than the work they do.
[[gnu::always_inline]] inline unsigned MaskOf(__m128i low, __m128i high)
{
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

[[gnu::always_inline]] inline BlockMasks MasksOf(const char16_t* at)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
    const auto is = [](__m128i v, short c) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(c)); };
    const auto blankOrBar = [&](__m128i v) {
        const __m128i control = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x08)),
                                              _mm_cmplt_epi16(v, _mm_set1_epi16(0x0e)));
        return _mm_or_si128(_mm_or_si128(control, is(v, u' ')), is(v, u'|'));
    };
    const auto ends = [&](__m128i v) { return _mm_or_si128(_mm_or_si128(is(v, u'\r'), is(v, u'\n')), is(v, 26)); };
    const auto narrow = [](__m128i v) {
        return _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xff80))), _mm_setzero_si128());
    };
    BlockMasks m;
    m.bars = MaskOf(is(a, u'|'), is(b, u'|'));
    m.filled = ~MaskOf(blankOrBar(a), blankOrBar(b)) & 0xffffu;
    m.ends = MaskOf(ends(a), ends(b));
    m.wide = ~MaskOf(narrow(a), narrow(b)) & 0xffffu;
    return m;
}

/// The bits from `first` below `end` (both at most 16).
[[gnu::always_inline]] inline unsigned BitsBetween(unsigned first, unsigned end)
{
    return ((1u << end) - 1u) & ~((1u << first) - 1u);
}

/// Takes the 16 characters of a block whose first one is character `base` of the line; false when they make the
/// line invalid.
[[gnu::always_inline]] inline bool TakeBlock(const BlockMasks& m, std::size_t base, ValidityState& state, Bars& at)
{
    if (m.ends) return false;
    unsigned first = 0;
    for (unsigned bars = m.bars; bars; bars &= bars - 1) {
        const unsigned k = unsigned(std::countr_zero(bars));
        if (!state.filled && !(m.filled & BitsBetween(first, k))) return false;
        if (state.bars < qsizetype(at.size())) at[std::size_t(state.bars)] = base + k;
        ++state.bars;
        state.filled = false;
        first = k + 1;
    }
    state.filled = state.filled || (m.filled & BitsBetween(first, 16)) != 0;
    return true;
}
#endif

/// IsValid sixteen characters at a time while the line holds only ASCII characters: without a branch per character
/// (a record line's "|" come every few characters, and such a branch would often be mispredicted). From the first
/// block that holds other characters on, and for the last few characters, ValidFrom goes on with the state.
bool ValidByBlocks(View line, ValidityState& state, Bars& at)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= line.size(); i += 16) {
        const BlockMasks m = MasksOf(line.data() + i);
        if (m.wide) break;
        if (!TakeBlock(m, i, state, at)) return false;
    }
#endif
    return ValidFrom(line, i, state, at);
}

/// Whether each field of the line is non-empty after trimming; the count of "|" through `bars`, the places of the
/// first ones through `at`. A line end or end-of-file character inside the line (a carriage return in a file whose
/// lines end with line feeds) makes it invalid: written back, it would split into two records.
bool IsValid(View line, qsizetype& bars, Bars& at)
{
    ValidityState state;
    const bool valid = ValidByBlocks(line, state, at);
    bars = state.bars;
    return valid;
}

/// The fields of a current-layout line from the places of its "|".
void FieldsAt(View line, const Bars& at, Fields& fields)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        fields[i] = line.substr(start, at[i] - start);
        start = at[i] + 1;
    }
    fields[at.size()] = line.substr(start);
}

/// The first fields of the line (missing ones empty); their number in the line.
qsizetype Split(View line, Fields& fields)
{
    fields.fill(View());
    qsizetype count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(line.find(u'|', start), line.size());
        if (count < qsizetype(fields.size())) fields[std::size_t(count)] = line.substr(start, end - start);
        ++count;
        if (end >= line.size()) return count;
        start = end + 1;
    }
}

QStringView ToQt(View v)
{
    return QStringView(v.data(), qsizetype(v.size()));
}

/// Whether the split row has every field before the last, none of them empty.
bool CompleteFields(const Fields& fields, qsizetype count)
{
    if (count < KxPlanAreasFile::kFields - 1) return false;
    for (int i = 0; i < KxPlanAreasFile::kFields - 1; ++i)
        if (fields[std::size_t(i)].empty()) return false;
    return true;
}

/// The suite's lenient number of a field; 0 for an empty one.
double NumberOf(View field)
{
    const View v = Trimmed(field);
    return v.empty() ? 0.0 : GetDouble(v.data(), 0, static_cast<int64_t>(v.size()));
}

/// Room for the largest double in fixed notation (309 digits) with its sign and decimals.
/// Writes "%.<decimals>f" of the value into `digits`; the number of characters (0 when it does not fit).
std::size_t FixedDigits(std::array<char, 352>& digits, double value, int decimals)
{
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed, decimals);
    return error == std::errc() ? std::size_t(end - digits.data()) : 0;
}

/// "%.<decimals>f" of the value, as the C library writes it.
void AppendFixed(QString& out, double value, int decimals)
{
    std::array<char, 352> digits;
    out += QLatin1StringView(digits.data(), qsizetype(FixedDigits(digits, value, decimals)));
}

/// Degrees in 0 to 360 of gon of any turn.
double DegreesOf(double gon)
{
    // Inside the turn the value is nearest to its centre already.
    if (!(gon > 0.0 && gon < 400.0)) AdaptCyclically(200.0, &gon, 400.0, 1e20);
    return gon * kDegreesPerGon;
}

/// Gon (any turn) as degrees in 0 to 360, "%.4f".
void AppendDegrees(QString& out, double gon)
{
    AppendFixed(out, DegreesOf(gon), 4);
}

/// Whether the format field is "0" or the name of a paper format (case-sensitive).
bool IsKnownFormat(View format, const KxPlanAreasFile::LoadContext& context)
{
    if (format.size() == 1 && format.front() == u'0') return true;
    const QStringView name = ToQt(format);
    for (const QString& known : context.formatNames)
        if (known == name) return true;
    return false;
}

/// Whether no field of a current-layout line begins or ends with a blank (a line as the writer makes it).
bool IsTight(View line, const Bars& at)
{
    if (IsBlank(line.front()) || IsBlank(line.back())) return false;
    for (const std::size_t bar : at)
        if (IsBlank(line[bar - 1]) || IsBlank(line[bar + 1])) return false;
    return true;
}

QString CurrentRow(View line, const Bars& at, int index, const QString& path,
                   const KxPlanAreasFile::LoadContext& context, QStringList& warnings)
{
    if (IsTight(line, at) && IsKnownFormat(line.substr(at.back() + 1), context)) {
        // The common line: the row is the line with the rotation in degrees, made in one allocation.
        const std::size_t before = at[kRotationField - 1] + 1;
        const std::size_t after = at[kRotationField];
        std::array<char, 352> digits;
        const std::size_t count = FixedDigits(digits, DegreesOf(NumberOf(line.substr(before, after - before))), 4);
        QString row(qsizetype(before + count + line.size() - after), Qt::Uninitialized);
        char16_t* to = reinterpret_cast<char16_t*>(row.data());
        to = std::copy(line.data(), line.data() + before, to);
        to = std::copy(digits.data(), digits.data() + count, to);
        std::copy(line.data() + after, line.data() + line.size(), to);
        return row;
    }
    Fields fields;
    FieldsAt(line, at, fields);
    QString row;
    row.reserve(qsizetype(line.size()) + 8);
    for (int i = 0; i < KxPlanAreasFile::kFields; ++i) {
        if (i > 0) row += u'|';
        const View field = Trimmed(fields[std::size_t(i)]);
        if (i == kRotationField) {
            AppendDegrees(row, NumberOf(field));
            continue;
        }
        if (i == kFormatField) {
            if (!IsKnownFormat(field, context)) {
                row += u'0';
                warnings << kxw::Format(QStringLiteral("Beim Laden der Datei %s konnte bei Blattschnitt %d das "
                                                       "gespeicherte äußere Format in der aktuellen PlanForm.DAT "
                                                       "nicht gefunden werden. Der betreffende Wert wurde "
                                                       "zurückgesetzt."),
                                        path, index + 1);
                continue;
            }
        }
        row += ToQt(field);
    }
    return row;
}

QString OldRow(View line, qsizetype lineNumber, const QString& path, const KxPlanAreasFile::LoadContext& context,
               QStringList& warnings)
{
    Fields fields;
    const qsizetype count = Split(line, fields);
    const double number = context.sheetScaleNumber > 0 ? context.sheetScaleNumber : 1.0;
    QString row;
    row.reserve(qsizetype(line.size()) + 40);
    row += ToQt(Trimmed(fields[0]));
    row += u'|';
    row += QString::number(context.sheetScaleNumber);
    for (int i = 1; i <= 2; ++i) {
        row += u'|';
        if (i < count)
            row += ToQt(Trimmed(fields[std::size_t(i)]));
        else
            row += QStringLiteral("0.000");
    }
    row += u'|';
    AppendDegrees(row, NumberOf(fields[3]));
    // World metres to centimetres on paper at the sheet's scale.
    for (int i = 4; i < kOldFields; ++i) {
        row += u'|';
        AppendFixed(row, NumberOf(fields[std::size_t(i)]) * 100.0 / number, 3);
    }
    row += QStringLiteral("|0|0");
    warnings << kxw::Format(QStringLiteral("Zeile %Id in Datei %s ist im alten Format. Es wird der aktuelle "
                                           "Planmaßstab verwendet und alle Maße wurden in Plankoordinaten "
                                           "umgerechnet."),
                            static_cast<long long>(lineNumber), path);
    return row;
}

QString RowOf(View line, qsizetype bars, const Bars& at, qsizetype lineNumber, int index, const QString& path,
              const KxPlanAreasFile::LoadContext& context, QStringList& warnings)
{
    return bars == KxPlanAreasFile::kFields - 1 ? CurrentRow(line, at, index, path, context, warnings)
                                                : OldRow(line, lineNumber, path, context, warnings);
}

/// The error entry of a skipped line: a new line, "Zeile", the line number, ":  " and field 0.
void ListSkipped(KxPlanAreasFile::Scan& scan, const QString& lineWord, qsizetype number, View text)
{
    ++scan.skipped;
    if (scan.skipped > KxPlanAreasFile::kMaxListedErrors) return;
    if (scan.skipped == KxPlanAreasFile::kMaxListedErrors) {
        scan.errors += QStringLiteral("\n...");
        return;
    }
    const View name = Trimmed(text.substr(0, std::min(text.find(u'|'), text.size())));
    scan.errors += u'\n' + lineWord + u' ' + QString::number(number) + QStringLiteral(":  ");
    scan.errors += ToQt(name);
}

/// Reads the open file line by line: `take` (line number, line, count and places of "|") gets every valid record
/// line,
/// the others are listed in `scan`.
template <class Take> void Walk(KxFile& file, const QString& lineWord, KxPlanAreasFile::Scan& scan, Take take)
{
    qsizetype taken = 0;
    View view;
    for (std::uint64_t number = 1;; ++number) {
        const std::int64_t length = file.ReadFixed(number, KxPlanAreasFile::kMaxLineLength + 1, view);
        if (length < 0) break;
        if (length == 0 || view.front() == u'!') continue;
        const auto lineNumber = static_cast<qsizetype>(number);
        qsizetype bars = 0;
        Bars at{};
        if (length > KxPlanAreasFile::kMaxLineLength || taken >= KxPlanAreasFile::kMaxRecords ||
            !IsValid(view, bars, at)) {
            ListSkipped(scan, lineWord, lineNumber, view);
            continue;
        }
        take(lineNumber, view, bars, at);
        ++taken;
    }
}

/// 12618 answered: 1 go on, 0 stop, -1 choose another file.
int AskAboutSkipped(const QString& errors, KxFeedback& feedback)
{
    const std::int64_t answer = feedback.Ask(kModule, 0, 0, 0, KxPlanAreasFile::kSkippedQuestion, errors);
    if (answer == 1) return 1;
    return answer == -2 ? -1 : 0;
}

void ReportWarnings(const QString& path, const QStringList& warnings, KxPlanAreasFile::Load& load,
                    KxFeedback& feedback)
{
    load.warnings = static_cast<int>(warnings.size());
    if (warnings.isEmpty()) return;
    for (const QString& warning : warnings)
        feedback.Note(kModule, warning);
    const std::int64_t answer =
        feedback.Ask(kModule, 0, 0, 0, kxparamtexts::Text(29808), path, static_cast<long long>(warnings.size()));
    load.showReport = answer == -2;
}
} // namespace kxplanareasfile

bool KxPlanAreasFile::IsComment(const QString& line)
{
    return line.isEmpty() || line.front() == u'!';
}

bool KxPlanAreasFile::IsCompleteLine(const QString& line, qsizetype bars)
{
    qsizetype counted = 0;
    kxplanareasfile::Bars at{};
    const kxplanareasfile::View view(reinterpret_cast<const char16_t*>(line.utf16()), std::size_t(line.size()));
    return kxplanareasfile::IsValid(view, counted, at) && counted == bars;
}

bool KxPlanAreasFile::IsCompleteRow(const QString& row)
{
    kxplanareasfile::Fields fields;
    const kxplanareasfile::View view(reinterpret_cast<const char16_t*>(row.utf16()), std::size_t(row.size()));
    return kxplanareasfile::CompleteFields(fields, kxplanareasfile::Split(view, fields));
}

QString KxPlanAreasFile::GonToDegreesText(double gon)
{
    QString text;
    kxplanareasfile::AppendDegrees(text, gon);
    return text;
}

namespace kxplanareasfile
{
/// The file line of a row already split into its first fields (count of them in the row).
QString LineOfSplitRow(const QString& row, const Fields& fields, qsizetype count)
{
    const View view(reinterpret_cast<const char16_t*>(row.utf16()), std::size_t(row.size()));
    if (count <= kRotationField) return row;
    QString line;
    line.reserve(row.size() + 5);
    // A name beginning with "!" would make the line a comment; the blank before it is trimmed off on loading.
    if (row.startsWith(u'!')) line += u' ';
    const std::size_t rotationEnd = std::size_t(fields[kRotationField].data() - view.data()) + fields[kRotationField].size();
    line += ToQt(view.substr(0, std::size_t(fields[kRotationField].data() - view.data())));
    AppendFixed(line, NumberOf(fields[kRotationField]) / kDegreesPerGon, 4);
    line += ToQt(view.substr(rotationEnd));
    return line;
}
} // namespace kxplanareasfile

QString KxPlanAreasFile::RowToLine(const QString& row)
{
    kxplanareasfile::Fields fields;
    const kxplanareasfile::View view(reinterpret_cast<const char16_t*>(row.utf16()), std::size_t(row.size()));
    return kxplanareasfile::LineOfSplitRow(row, fields, kxplanareasfile::Split(view, fields));
}

int KxPlanAreasFile::SaveTable(const QString& path, const QStringList& rows, KxFeedback& feedback)
{
    // The load skips a line longer than it takes: such a row is not written, and neither is the file. Each row
    // is split and turned into its line once; the lines wait until every row has passed.
    std::vector<QString> lines;
    lines.reserve(std::size_t(rows.size()));
    for (const QString& row : rows) {
        kxplanareasfile::Fields fields;
        const kxplanareasfile::View view(reinterpret_cast<const char16_t*>(row.utf16()), std::size_t(row.size()));
        const qsizetype count = kxplanareasfile::Split(view, fields);
        if (!kxplanareasfile::CompleteFields(fields, count)) continue;
        lines.push_back(kxplanareasfile::LineOfSplitRow(row, fields, count));
        if (lines.back().size() <= kMaxLineLength) continue;
        feedback.Ask(kxplanareasfile::kModule, 0, 0, 0, kxparamtexts::Text(29809), row.section(u'|', 0, 0), path,
                     static_cast<std::int64_t>(kMaxLineLength));
        return 0;
    }
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 4, 13, 26)) return 0;
    file.SetWriteBuffered(true);
    const QString dashes = kxplanareasfile::DashLine();
    bool written = file.Write(dashes) && file.Write(QStringLiteral("! ") + KxStdFile::GetCommentLine()) &&
                   file.Write(dashes);
    int count = 0;
    for (const QString& line : lines) {
        if (!written) break;
        written = file.Write(line) != 0;
        ++count;
    }
    const bool closed = file.Close(1) != 0;
    file.SetFeedback(nullptr);
    return written && closed ? count : 0;
}

KxPlanAreasFile::Scan KxPlanAreasFile::ScanFile(const QString& path, const QString& lineWord)
{
    Scan scan;
    KxFile file;
    if (!file.Open(path, 0, 13, 26)) return scan;
    scan.opened = true;
    kxplanareasfile::Walk(file, lineWord, scan,
                          [&](qsizetype number, kxplanareasfile::View line, qsizetype bars, const kxplanareasfile::Bars&) {
        scan.records.push_back(Record{number, bars == kFields - 1, kxplanareasfile::ToQt(line).toString()});
    });
    file.Close(1);
    return scan;
}

QString KxPlanAreasFile::RecordToRow(const Record& record, int index, const QString& path,
                                     const LoadContext& context, QStringList& warnings)
{
    const kxplanareasfile::View line(reinterpret_cast<const char16_t*>(record.line.utf16()),
                                     std::size_t(record.line.size()));
    qsizetype bars = 0;
    kxplanareasfile::Bars at{};
    kxplanareasfile::IsValid(line, bars, at);
    return kxplanareasfile::RowOf(line, bars, at, record.lineNumber, index, path, context, warnings);
}

KxPlanAreasFile::Load KxPlanAreasFile::LoadTable(const QString& path, QStringList& rows, const LoadContext& context,
                                                 KxFeedback& feedback)
{
    using namespace kxplanareasfile;
    Load load;
    KxFile file;
    if (!file.Open(path, 0, 13, 26)) return load;
    Scan scan;
    QStringList loaded;
    QStringList warnings;
    Walk(file, QStringLiteral("Zeile"), scan, [&](qsizetype number, View line, qsizetype bars, const Bars& at) {
        loaded << RowOf(line, bars, at, number, int(loaded.size()), path, context, warnings);
    });
    file.Close(1);
    if (loaded.isEmpty()) {
        feedback.Ask(kModule, 0, 0, 0, kxparamtexts::Text(29810), path);
        load.chooseAgain = true;
        return load;
    }
    if (scan.skipped > 0) {
        const int answer = AskAboutSkipped(scan.errors, feedback);
        if (answer <= 0) {
            load.chooseAgain = answer < 0;
            return load;
        }
    }
    load.valid = static_cast<int>(loaded.size());
    load.current = load.valid - 1;
    loaded << rows;
    rows.swap(loaded);
    ReportWarnings(path, warnings, load, feedback);
    return load;
}
