/*
 * Holds the values of one parameter set as a flat list of texts and converts them to and from
 * numbers, pens, line types and symbols on access. The type of a value is fixed by its place in
 * the default table, and the type decides how its text is read, written and shown. InitParameters
 * sizes the list and RecalcParameters fills it in layers: table defaults, then values derived from
 * the band count, then the lines of a parameter file, so that the file wins. The file name, the
 * axis flag and the linked band set therefore have to be in place before that call. FormatItem and
 * FormatBandItem write lines in the form that ReadLine takes, while the list forms are for
 * display.
 */
#include "sheet/KxParams.h"

#include "app/KxCoreServices.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "sheet/KxParamTable.h"
#include "sheet/KxParamTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kxparams
{
constexpr unsigned kAnswers = 11832; ///< "Ja|Nein|Nicht zeichnen"
constexpr unsigned kChoices = 11833; ///< "keins|Von Layer|Von Objektart"
// The pen word with all bits set stands for "not drawn" and is written as FFFFFFFF. It is also the
// result where a number cannot be turned into a pen.
constexpr std::uint32_t kNotDrawn = 0xFFFFFFFFu;

/// The row of the default table that holds the parameter's type, default and bounds.
const KxParamRow& RowOf(unsigned kind, int index)
{
    // The bands share one block of rows, so the band part of the index is dropped: with 46 items,
    // index 47 (second band, second item) reads row 1. Neither kind nor index is checked here, and
    // Rows gives null for a kind above 3, so callers must check first.
    return KxParamTable::Rows(kind)[kind == KxParams::kBands ? index % KxParams::kBandItems : index];
}

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

/// The value texts of every parameter of a kind (0 to 3) as the table gives them, made once for all sets: a set
/// copies them and shares each text until it changes it.
const std::vector<QString>& DefaultTexts(unsigned kind)
{
    // A function-local static is built on the first call and lives to the end of the program, so
    // the returned reference stays valid.
    static const std::array<std::vector<QString>, 4> texts = [] {
        std::array<std::vector<QString>, 4> made;
        for (unsigned k = 0; k < made.size(); ++k) {
            // RowCount gives the rows of a single band for kBands, so the list length has to be
            // worked out from the number of bands there.
            const int count =
                k == KxParams::kBands ? KxParams::kBandCount * KxParams::kBandItems : KxParamTable::RowCount(k);
            for (int index = 0; index < count; ++index) {
                made[k].push_back(Latin(RowOf(k, index).value));
            }
        }
        return made;
    }();
    return texts[kind];
}

/// The type codes of every parameter of a kind, read once from the type texts of the table: a set holds the value
/// texts only, its types are always these.
const std::vector<unsigned>& DefaultTypes(unsigned kind)
{
    // The constructor keeps a pointer to one of these vectors in m_types, so they must not be
    // moved or changed after they are built.
    static const std::array<std::vector<unsigned>, 4> types = [] {
        std::array<std::vector<unsigned>, 4> made;
        for (unsigned k = 0; k < made.size(); ++k) {
            // The length is taken from the value texts, so both lists have one entry per parameter
            // and the same index fits both.
            const auto count = DefaultTexts(k).size();
            for (size_t index = 0; index < count; ++index)
                made[k].push_back(static_cast<unsigned>(GetInt(Latin(RowOf(k, static_cast<int>(index)).type))));
        }
        return made;
    }();
    return types[kind];
}

/// Three decimals, trailing zeros cut, one decimal kept: 18.5, 0.25, 3.0.
QString Trimmed(double value, int decimals)
{
    return FormatDouble(value, decimals, 0, 3);
}

/// The integer at the start of a value text, as the C runtime reads it: "2.0" and "2 cm" give 2, "" gives 0.
int LeadingInt(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] == u' ') ++end;
    const qsizetype start = end;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
    // An empty piece, a lone sign or more digits than 64 bits can hold make toLongLong fail and
    // give 0.
    const long long value = text.mid(start, end - start).toLongLong();
    // Numbers that fit 64 but not 32 bits are held at the limit: "3000000000" gives 2147483647.
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

/// A number given as an integer value, truncated toward zero (the C conversion).
int Truncated(double value)
{
    // The negated comparison also catches NaN, for which a plain "greater or equal" test would be
    // false. Converting a double that is out of range to int is undefined, so such values give 0
    // instead.
    if (!(std::fabs(value) < 2147483647.0)) return 0;
    return static_cast<int>(value);
}

std::uint32_t PenWord(double value)
{
    // 9.2e18 lies just below the limit of a signed 64-bit integer, so the cast below is defined.
    // NaN fails the comparison and ends up here too.
    if (!(std::fabs(value) < 9.2e18)) return kNotDrawn;
    // The detour over 64 bits lets negative numbers wrap: -1 becomes FFFFFFFF, which is kNotDrawn.
    // A direct cast of a negative double to an unsigned type is undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

/// Degrees with two decimals and the degree sign in place of the decimal point, as the angle edits show them.
QString DegreeText(double degrees)
{
    // fmod keeps the sign and the fraction: 370.5 becomes 10.5 and -450 becomes -90.
    if (std::fabs(degrees) >= 360.0) degrees = std::fmod(degrees, 360.0);
    QString text = FormatDouble(degrees, 2);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) text[point] = QChar(0x00B0);
    return text;
}

/// The parameter number of a line name from `start`; -1 when the name holds no digit there.
int NameNumber(const QString& name, int start)
{
    int error = 0;
    const std::int64_t number = GetInt(name, start, 0, &error);
    // The limit of a million keeps the cast to int in range. Callers apply their own, narrower
    // range to the result.
    if (error == 2 || number < -1000000 || number > 1000000) return -1;
    return static_cast<int>(number);
}

/// The index of the parameter that a new parameter-file line names among `count`; -1 when it names none.
int LineIndex(const QString& line, int count)
{
    const QString name = StrPart(line, 0, u'|');
    // Names shorter than two characters are turned away before name[1] is read.
    if (name.size() < 2 || name[0].toUpper() != u'R') return -1;
    // The second character selects the form: RA and RX carry one number, RH a band and an item,
    // and otherwise the number follows the R directly. Numbers in names count from 1, indexes from
    // 0, so "RA35" gives index 34.
    const QChar form = name[1].toUpper();
    int index = -1;
    if (form == u'A' || form == u'X') {
        const int number = NameNumber(name, 2);
        if (number >= 1 && number <= (form == u'A' ? 61 : 99)) index = number - 1;
    } else if (form == u'H') {
        // "RH3-34" is split at the dash into band 3 and item 34, which gives FlatIndex(2, 33).
        // Without a dash both parts become -1 and the name is rejected.
        const qsizetype dash = name.indexOf(u'-');
        const int band = dash < 0 ? -1 : NameNumber(name.left(dash), 2);
        const int item = dash < 0 ? -1 : NameNumber(name.mid(dash + 1), 0);
        if (band >= 1 && band <= KxParams::kBandCount && item >= 1 && item <= KxParams::kBandItems)
            index = KxParams::FlatIndex(band - 1, item - 1);
    } else {
        const int number = NameNumber(name, 1);
        if (number >= 1 && number <= 66) index = number - 1;
    }
    // The ranges above belong to the name form and not to the caller's list. This check keeps
    // "RX80" from giving index 79 for a list of 61 parameters.
    return index < 0 || index >= count ? -1 : index;
}

/// A parameter-file line: the name, its numbers joined by "-", a bar and the value ("RH3-34|1.0"). A layout writes
/// some thousand of them, so the line is put together in one buffer.
QString RecordLine(QLatin1String name, std::initializer_list<int> numbers, const QString& value)
{
    QString line;
    // 24 characters are enough for two numbers of 11 characters each, the dash and the bar.
    line.reserve(name.size() + 24 + value.size());
    line.append(name);
    for (const int* number = numbers.begin(); number != numbers.end(); ++number) {
        if (number != numbers.begin()) line.append(u'-');
        // The longest int, -2147483648, takes 11 characters. to_chars writes no terminating zero,
        // so the end pointer must bound the text.
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, *number).ptr;
        line.append(QLatin1String(digits, end));
    }
    line.append(u'|');
    line.append(value);
    return line;
}

/// The text of an old fixed-column line's number for a parameter of the type; a type without such texts leaves it.
void ConvertOld(std::int64_t typeCode, QString& text, double value)
{
    // Adding a half before cutting rounds non-negative numbers to the nearest integer: 2.6 becomes
    // 3.1 and then 3.
    const int whole = Truncated(value + 0.5);
    switch (typeCode) {
    case KxParams::kYesNo:
    case KxParams::kInteger: text = QString::number(whole); return;
    case KxParams::kPen: {
        // Old pen numbers of 0 and below mean "not drawn". Others are translated by the layer
        // class, and the result is stored as upper-case hexadecimal digits, the form ReadNumber
        // expects.
        const std::uint32_t pen = whole <= 0 ? kNotDrawn : KxLayer::ConvertOldPen(whole);
        text = QString::number(pen, 16).toUpper();
        return;
    }
    case KxParams::kLineType: {
        KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
        // Old lines name a line type by number, the set stores its name. A missing table or an
        // unknown number leaves an empty text, which FormatList shows as "keins".
        KxLineType* type = types ? types->GetLineType(whole, 0) : nullptr;
        text = type ? type->GetName() : QString();
        return;
    }
    case KxParams::kSymbol: {
        const int number = Truncated(Round(value, 0));
        // 0 and -1 are not looked up: "0" is the stored mark for "from the object type", and an
        // empty text means no symbol.
        if (number == -1 || number == 0) {
            text = number == 0 ? QStringLiteral("0") : QString();
            return;
        }
        KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
        KxSymbol* symbol = symbols ? symbols->GetSymbol(number) : nullptr;
        text = symbol ? symbol->GetName() : QString();
        return;
    }
    // The text of a size is ten times its number: 0.35 is stored as 3.5 with two decimals, and
    // ReadNumber divides by 10 again.
    case KxParams::kSize: text = FormatDouble(value * 10.0, 2); return;
    case KxParams::kLength:
    case KxParams::kAngle: text = FormatDouble(value, 3); return;
    default: return;
    }
}
} // namespace kxparams

// Selects the type list only; the value texts come with InitParameters. For a kind above
// kPlanFrame there is no table, so m_types stays null and InitParameters refuses the set.
KxParams::KxParams(unsigned kind)
    : m_kind(kind), m_types(kind <= kPlanFrame ? &kxparams::DefaultTypes(kind) : nullptr)
{
}

KxParams::~KxParams() = default;

int KxParams::GetCount() const
{
    if (m_kind == kBands) return kBandCount * kBandItems;
    return KxParamTable::RowCount(m_kind);
}

// The caller owns the returned object and has to delete it.
KxParams* KxParams::Copy() const
{
    auto* copy = new KxParams(m_kind);
    CopyTo(*copy);
    return copy;
}

// The target keeps its own kind, types and linked band set. It must therefore be of the same kind,
// or the copied texts would be read by the wrong types.
void KxParams::CopyTo(KxParams& target) const
{
    // A set that holds values passes on no pending read, so a later recalculation of the target
    // does not read the file again. A set without values hands the request on.
    target.m_readPending = m_values.empty() ? m_readPending : 0;
    target.m_bands = m_bands;
    target.m_fileName = m_fileName;
    target.m_addAxis = m_addAxis;
    target.m_values = m_values;
}

// Discards earlier values and builds the set anew; returns 0 only for a kind without a table. With
// readFile set, the file named by SetFileName is read within this call, so the name must be given
// first.
int KxParams::InitParameters(int bands, int readFile)
{
    if (m_kind > kPlanFrame) return 0;
    // The list gets its full length before RecalcParameters, because CopyDefaults copies into
    // existing elements and does not append.
    m_values.assign(static_cast<size_t>(GetCount()), QString());
    m_bands = bands;
    m_readPending = readFile;
    RecalcParameters();
    return 1;
}

// Takes the parameter lines from memory in place of a file, hence the 0 for readFile. Lines are
// applied in order, so the last one for a parameter wins.
int KxParams::InitParameters(int bands, const QStringList& lines)
{
    if (!InitParameters(bands, 0)) return 0;
    for (const QString& line : lines)
        ReadLine(line);
    return 1;
}

// Only notes the name and the request. The reading happens in the next RecalcParameters, and
// InitParameters replaces the request with its own argument.
void KxParams::SetFileName(const QString& name, int readFile)
{
    m_fileName = name;
    m_readPending = readFile ? 1 : 0;
}

// Rebuilds every value, so changes made with SetValue are lost. InitParameters must have sized the
// list before.
void KxParams::RecalcParameters()
{
    if (m_kind == kBands)
        DeriveBands();
    else
        CopyDefaults();
    if (m_kind == kProfilePlot) DeriveProfilePlot();
    if (m_kind == kAxisPlot) DeriveAxisPlot();
    // The request is cleared before reading, so one request reads the file once. A further
    // recalculation without a new request returns to defaults and derived values.
    if (!m_readPending) return;
    m_readPending = 0;
    ReadParameterFile();
}

void KxParams::CopyDefaults()
{
    const std::vector<QString>& defaults = kxparams::DefaultTexts(m_kind);
    std::copy(defaults.begin(), defaults.end(), m_values.begin());
}

void KxParams::DeriveProfilePlot()
{
    // The reference line (index 34) lies 2 above the foot line of the top band: three bands give 3
    // * 2 + 3 = 9. An added axis raises it by 4 to 13. Without bands it is 3, or 5 with an axis.
    // These heights have to agree with DeriveBands and DeriveAxisPlot.
    double reference = m_bands * 2.0 + 3.0;
    if (m_addAxis) reference = m_bands == 0 ? 5.0 : reference + 4.0;
    SetValue(34, reference);
    SetValue(42, 1);
}

void KxParams::DeriveBands()
{
    // The defaults of a band set follow from its band count alone: each count's texts are derived once, and a set
    // copies them (sharing each text until it changes it).
    static std::array<std::vector<QString>, kBandCount + 1> derived;
    // Counts from 0 to kBandCount have a slot in the array, hence its extra element. Other counts
    // are derived anew on each call and not kept.
    const bool kept = m_bands >= 0 && m_bands <= kBandCount;
    if (kept && !derived[static_cast<size_t>(m_bands)].empty()) {
        m_values = derived[static_cast<size_t>(m_bands)];
        return;
    }
    CopyDefaults();
    for (int band = 0; band < kBandCount; ++band) {
        // Bands are stacked downwards at a distance of 2: with three bands the first has its foot
        // line at 7, the second at 5 and the third at 3. Bands beyond the count get lower values
        // still, but IsModified ignores them.
        const double foot = (m_bands - band - 1) * 2.0 + 3.0;
        SetItemValue(band, 1, foot);
        SetItemValue(band, 3, 1.0);
        // Texts sit at fixed distances above their foot line: 0.3 here and 0.7 for item 22, so a
        // foot line at 7 gives 7.3 and 7.7. Whoever changes the foot height must keep these in
        // step.
        SetItemValue(band, 5, foot + 0.3);
        SetItemValue(band, 14, 1.3);
        SetItemValue(band, 22, foot + 0.7);
        SetItemValue(band, 38, 1.0);
        SetItemValue(band, 40, 2.1);
    }
    // The finished texts are kept after the last SetItemValue, so that the next set with this band
    // count gets the complete result.
    if (kept) derived[static_cast<size_t>(m_bands)] = m_values;
}

// Places the axis bands above the bands of the linked set; without an added axis the table
// defaults stay. The band set is read as it is now, so it must have been filled before.
void KxParams::DeriveAxisPlot()
{
    if (!m_addAxis) return;
    // With no bands the start value of -1 puts the two foot lines at 3 and 1. With three freshly
    // derived bands the highest foot line is 7, which gives 11 and 9. In both cases the reference
    // line of DeriveProfilePlot lies 2 above the upper one.
    double highest = -1.0;
    const int bands = m_pBandSet ? std::clamp(m_bands, 0, kBandCount) : 0;
    for (int band = 0; band < bands; ++band) {
        for (int item : {1, 3}) {
            double foot = 0.0;
            // A value that cannot be read as a length is passed over and does not pull the maximum
            // to 0.
            if (m_pBandSet->GetItemValue(band, item, &foot)) highest = std::max(highest, foot);
        }
    }
    const double height = highest + 4.0;
    const double station = highest + 2.0;
    SetValue(1, height);
    SetValue(3, station);
    SetValue(5, height + 0.3);
    SetValue(14, station + 1.0);
    SetValue(22, height + 0.7);
}

// ---- Parameter file -------------------------------------------------------------------------------

QStringList KxParams::ReadParameterLines(const QString& fileName)
{
    QStringList lines;
    // An empty file gives an empty list without being opened.
    if (KxFileAPI::SizeOf(fileName) < 0.5) return lines;
    KxFile file;
    if (!file.Open(fileName, 1, 13, 26)) return lines;
    QString line;
    // Lines are numbered from 1, and a negative result of Read ends the loop.
    for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number)
        lines.append(line);
    file.Close(0);
    return lines;
}

// If the file yields no lines, the defaults and derived values simply stay.
void KxParams::ReadParameterFile()
{
    for (const QString& line : ReadParameterLines(m_fileName))
        ReadLine(line);
}

void KxParams::ReadLine(const QString& line)
{
    // Records and old fixed-column lines begin with "R": the drawing records of a layout file and its comments are
    // passed at their first character.
    if (line.isEmpty() || line[0].toUpper() != u'R') return;
    // The number of bars tells the formats apart: none is an old fixed-column line, exactly one is
    // "name|value", and lines with more are skipped.
    const int bars = StrCountOf(line, u'|');
    if (bars == 0) {
        ReadOldLine(line);
        return;
    }
    // The prefix has to be checked here, because LineIndex knows only the count: it would accept
    // "RX5" for a profile plot and overwrite index 4.
    if (bars != 1 || !HasLinePrefix(line)) return;
    const int index = kxparams::LineIndex(line, GetCount());
    // The text is stored as it stands, without a check against type or bounds. Conversion happens
    // when the value is read.
    if (index >= 0) m_values[static_cast<size_t>(index)] = StrPart(line, 1, u'|');
}

bool KxParams::HasLinePrefix(const QString& line) const
{
    if (line.isEmpty() || line[0].toUpper() != u'R') return false;
    // Plan-frame names have no second letter, so the R is enough. This return also keeps the index
    // into kSecond below 3.
    if (m_kind == kPlanFrame) return true;
    static constexpr char16_t kSecond[3] = {u'A', u'H', u'X'};
    return line.size() > 1 && line[1].toUpper() == QChar(kSecond[m_kind]);
}

void KxParams::ReadOldLine(const QString& line)
{
    // The columns are fixed: R, three characters for the number, then up to seven for the value. A
    // line shorter than five characters has no value.
    if (line.size() < 5 || line[0].toUpper() != u'R') return;
    int index = -1;
    // Band lines use the first number column for the band and the next two for the item: "R203" is
    // band 2, item 3, which gives FlatIndex(1, 2).
    if (m_kind == kBands) {
        const int band = kxparams::NameNumber(line.mid(1, 1), 0);
        const int item = kxparams::NameNumber(line.mid(2, 2), 0);
        if (band >= 1 && band <= kBandCount && item >= 1 && item <= kBandItems) index = FlatIndex(band - 1, item - 1);
    } else {
        const int number = kxparams::NameNumber(line.mid(1, 3), 0);
        // Old axis lines carry negative numbers, which sets them apart from the positive ones of
        // the other kinds: "R-12" gives index 11.
        if (m_kind == kAxisPlot && number <= -1 && number >= -99) index = -number - 1;
        if (m_kind != kAxisPlot && number >= 1 && number <= GetCount()) index = number - 1;
    }
    if (!IsValid(index)) return;
    kxparams::ConvertOld(GetType(index), m_values[static_cast<size_t>(index)], GetDouble(line.mid(4, 7), 0, 0, 1));
}

// Works on a caller's array of pairs, with the type text at 2 * index and the value text behind
// it, so the array needs 2 * count strings. The name form is not compared with a kind here.
int KxParams::ConvertParam(QString* values, int count, const QString& line)
{
    const int index = kxparams::LineIndex(line, count);
    if (index < 0) return 0;
    values[2 * index + 1] = StrPart(line, 1, u'|');
    return 1;
}

void KxParams::ConvertOldParam(QString* values, int index, double value)
{
    // The type comes from the array itself, and the index is not checked.
    kxparams::ConvertOld(GetInt(values[2 * index]), values[2 * index + 1], value);
}

// ---- Reading values -------------------------------------------------------------------------------

unsigned KxParams::GetType(int index) const
{
    // An invalid index counts as kFree, which the value getters and setters refuse with 0. They
    // rely on this as their range check.
    if (!IsValid(index)) return kFree;
    return (*m_types)[static_cast<size_t>(index)];
}

int KxParams::IsModified() const
{
    if (m_values.empty()) return 0;
    int count = GetCount();
    // Bands beyond the current count are not in use and do not count as changes.
    if (m_kind == kBands) count = std::clamp(m_bands, 0, kBandCount) * kBandItems;
    for (int index = 0; index < count; ++index) {
        // Compares texts, not numbers, and compares with the table, not with the derived values.
        // "3.0" against "3.000" is a change, and so is a derived height that differs from its row.
        if (Text(index) != QLatin1String(kxparams::RowOf(m_kind, index).value)) return 1;
    }
    return 0;
}

// The single place where a text becomes a number. For types without a number it returns 0 and
// leaves the target as it was, so callers set a start value first.
int KxParams::ReadNumber(int index, double* value) const
{
    const unsigned type = GetType(index);
    const QString& text = IsValid(index) ? Text(index) : QString();
    switch (type) {
    case kYesNo:
    case kInteger: *value = kxparams::LeadingInt(text); return 1;
    // Pens are hexadecimal texts. A double holds any 32-bit value exactly, so nothing is lost on
    // the way.
    case kPen: *value = static_cast<double>(static_cast<std::uint32_t>(GetDWORDofHexString(text))); return 1;
    case kLength:
    case kAngle: *value = GetDouble(text, 0, 0, 1); return 1;
    // Sizes are stored as ten times the number that is handed out: "3.5" reads as 0.35.
    case kSize: *value = GetDouble(text, 0, 0, 1) / 10.0; return 1;
    default: return 0;
    }
}

int KxParams::GetValue(int index, int* value) const
{
    *value = 0;
    const unsigned type = GetType(index);
    if (type != kYesNo && type != kInteger && type != kPen) return 0;
    double number = 0.0;
    // A pen FFFFFFFF arrives here as 4294967295. The unsigned cast below turns it into -1, whereas
    // Truncated would reject it as too large and give 0.
    ReadNumber(index, &number);
    *value = type == kPen ? static_cast<int>(static_cast<std::uint32_t>(number)) : kxparams::Truncated(number);
    return 1;
}

int KxParams::GetValue(int index, std::uint32_t* value) const
{
    *value = kxparams::kNotDrawn;
    // On a type mismatch the caller is left with kNotDrawn, not with 0, which could be a pen of
    // its own.
    const unsigned type = GetType(index);
    if (type != kYesNo && type != kInteger && type != kPen) return 0;
    double number = 0.0;
    ReadNumber(index, &number);
    *value = kxparams::PenWord(number);
    return 1;
}

int KxParams::GetValue(int index, double* value) const
{
    *value = 0.0;
    const unsigned type = GetType(index);
    // Whole numbers and pens are refused here, so callers must choose the overload that fits the
    // type.
    if (type != kLength && type != kAngle && type != kSize) return 0;
    return ReadNumber(index, value);
}

// Common part of the line type and symbol getters. The result 1 says that the type fits, not that
// an object was found; for an empty text or an unknown name the caller's pointer keeps its value
// and can serve as a default.
int KxParams::ReadObject(int index, void** object, int* flag, unsigned type) const
{
    if (GetType(index) != type) return 0;
    const QString& text = Text(index);
    // The text "0" is the mark for "from layer" or "from object type" and is reported through the
    // flag alone. The flag pointer may be null.
    if (text == u"0") {
        if (flag) *flag = 1;
        return 1;
    }
    if (flag) *flag = 0;
    if (text.isEmpty()) return 1;
    KxCoreServices& services = KxCoreServices::Get();
    if (type == kLineType) {
        KxLineTypes* types = services.GetLineTypes();
        if (KxLineType* found = types ? types->GetLineType(text, 1) : nullptr) *object = found;
        return 1;
    }
    KxSymbols* symbols = services.GetSymbols();
    if (KxSymbol* found = symbols ? symbols->GetSymbol(text, 1) : nullptr) *object = found;
    return 1;
}

int KxParams::GetValue(int index, KxLineType** lineType, int* fromLayer) const
{
    // The caller's pointer goes in as the start value, so it comes back unchanged when nothing is
    // found.
    void* object = *lineType;
    const int result = ReadObject(index, &object, fromLayer, kLineType);
    *lineType = static_cast<KxLineType*>(object);
    return result;
}

int KxParams::GetValue(int index, KxSymbol** symbol, int* fromObjectType) const
{
    void* object = *symbol;
    const int result = ReadObject(index, &object, fromObjectType, kSymbol);
    *symbol = static_cast<KxSymbol*>(object);
    return result;
}

int KxParams::GetValue(int index, QString* value) const
{
    value->clear();
    const unsigned type = GetType(index);
    // Uses the order of the type codes: kSize is the highest one that holds a value.
    if (type == kFree || type > kSize) return 0;
    *value = Text(index);
    return 1;
}

void KxParams::GetMinMax(int index, double* min, double* max) const
{
    if (m_kind > kPlanFrame) return;
    // The bounds are returned as the table gives them, also for sizes. They match the stored text
    // and not the number from GetValue, which is divided by 10.
    const KxParamRow& row = kxparams::RowOf(m_kind, index);
    *min = GetDouble(kxparams::Latin(row.min), 0, 0, 1);
    *max = GetDouble(kxparams::Latin(row.max), 0, 0, 1);
}

void KxParams::GetMinMax(int index, int* min, int* max) const
{
    double low = 0.0;
    double high = 0.0;
    // Checked here as well, since the other overload returns no result: without this line an
    // unknown kind would set both bounds to 0 instead of leaving them alone.
    if (m_kind > kPlanFrame) return;
    GetMinMax(index, &low, &high);
    *min = kxparams::Truncated(low);
    *max = kxparams::Truncated(high);
}

// ---- Writing values -------------------------------------------------------------------------------

int KxParams::Store(int index, const QString& text)
{
    // Returns 1 only for a real change, so a 0 from a setter means either the same text or a type
    // that does not fit.
    if (Text(index) == text) return 0;
    m_values[static_cast<size_t>(index)] = text;
    return 1;
}

// Counterpart of ReadNumber: formats by type and leaves the comparison to Store. Lengths and
// angles are compared after formatting, so a difference beyond the third decimal is no change.
int KxParams::WriteNumber(int index, double value)
{
    switch (GetType(index)) {
    case kYesNo:
    case kInteger: return Store(index, QString::number(kxparams::Truncated(value)));
    case kPen: return Store(index, QString::number(kxparams::PenWord(value), 16).toUpper());
    case kLength:
    case kAngle: return Store(index, FormatDouble(value, 3));
    // A size is taken in the unit of its text: writing 3.5 stores 3.5, which GetValue returns as
    // 0.35.
    case kSize: return Store(index, FormatDouble(value, 2));
    default: return 0;
    }
}

int KxParams::SetValue(int index, int value)
{
    return WriteNumber(index, value);
}

int KxParams::SetValue(int index, std::uint32_t value)
{
    return WriteNumber(index, value);
}

int KxParams::SetValue(int index, double value)
{
    return WriteNumber(index, value);
}

int KxParams::SetValue(int index, KxLineType* lineType, int fromLayer)
{
    if (GetType(index) != kLineType) return 0;
    // The name is stored, not the pointer. The set owns no object, and each read looks the name up
    // again.
    if (lineType) return Store(index, lineType->GetName());
    return Store(index, fromLayer ? QStringLiteral("0") : QString());
}

int KxParams::SetValue(int index, KxSymbol* symbol, int fromObjectType)
{
    if (GetType(index) != kSymbol) return 0;
    // As for line types, the name wins over the flag, which counts only when no symbol is given.
    if (symbol) return Store(index, symbol->GetName());
    return Store(index, fromObjectType ? QStringLiteral("0") : QString());
}

int KxParams::SetValue(int index, const QString& value)
{
    // The text is not parsed, so a caller can store one that its type later reads as 0.
    if (GetType(index) == kFree || GetType(index) > kSize) return 0;
    return Store(index, value);
}

// ---- Text forms -----------------------------------------------------------------------------------

QString KxParams::FormatValue(int index) const
{
    double number = 0.0;
    ReadNumber(index, &number);
    switch (GetType(index)) {
    case kYesNo:
    case kInteger: return QString::number(kxparams::Truncated(number));
    case kPen: return QString::number(kxparams::PenWord(number), 16).toUpper();
    case kLength:
    case kAngle: return kxparams::Trimmed(number, 3);
    // Formats the stored text itself, because ReadNumber has already divided by 10: "3.5" must be
    // written as 3.5 and not as 0.35.
    case kSize: return kxparams::Trimmed(GetDouble(Text(index), 0, 0, 1), 2);
    case kLineType:
    case kSymbol: return Text(index) == u"0" ? QStringLiteral("0") : Text(index);
    default: return QString();
    }
}

QString KxParams::FormatItem(int index) const
{
    // Band sets need two numbers in the name and go through FormatBandItem. Free parameters give
    // an empty string, which callers have to leave out of the file.
    if (m_kind == kBands || GetType(index) == kFree) return QString();
    static const char* const kPrefix[4] = {"RA", "", "RX", "R"};
    // The prefix has to match HasLinePrefix, and the number counts from 1: index 34 of a profile
    // plot with the value 9 gives "RA35|9.0".
    return kxparams::RecordLine(QLatin1String(kPrefix[m_kind]), {index + 1}, FormatValue(index));
}

QString KxParams::FormatBandItem(int band, int item) const
{
    const int index = FlatIndex(band, item);
    if (m_kind != kBands || GetType(index) == kFree) return QString();
    // Both numbers count from 1, as LineIndex expects: band 2 and item 33 are written as "RH3-34".
    return kxparams::RecordLine(QLatin1String("RH"), {band + 1, item + 1}, FormatValue(index));
}

// Makes the text for display, with words in place of marks and a degree sign in angles. Results
// such as "Ja" or "Von Layer" are not meant for ReadLine; FormatValue serves the file.
QString KxParams::FormatList(int index, bool lowerHex) const
{
    double number = 0.0;
    ReadNumber(index, &number);
    const QString& text = IsValid(index) ? Text(index) : QString();
    switch (GetType(index)) {
    case kYesNo: return kxparamtexts::TextPart(kxparams::kAnswers, kxparams::Truncated(number) ? 0 : 1);
    case kInteger: return QString::number(kxparams::Truncated(number));
    case kLength:
        // In a plan frame, positive values of the parameters 21 and 22 (indexes 20 and 21) are
        // shown as 0.0. The stored text keeps its value.
        if (m_kind == kPlanFrame && (index == 20 || index == 21) && number > 0.0) return QStringLiteral("0.0");
        return kxparams::Trimmed(number, 3);
    case kPen: {
        const std::uint32_t pen = kxparams::PenWord(number);
        // The not-drawn word is tested before formatting, so the list shows "Nicht zeichnen" and
        // not FFFFFFFF.
        if (pen == kxparams::kNotDrawn) return kxparamtexts::TextPart(kxparams::kAnswers, 2);
        return lowerHex ? QString::number(pen, 16) : QString::number(pen, 16).toUpper();
    }
    case kLineType:
        if (!text.isEmpty() && text != u"0") return text;
        // An empty text gives part 0, "keins", and the mark "0" gives part 1, "Von Layer". Symbols
        // use the same list, but part 2, "Von Objektart", for the mark.
        return kxparamtexts::TextPart(kxparams::kChoices, text == u"0" ? 1 : 0);
    case kSymbol:
        if (!text.isEmpty() && text != u"0") return text;
        return kxparamtexts::TextPart(kxparams::kChoices, text == u"0" ? 2 : 0);
    case kAngle: return kxparams::DegreeText(number);
    case kSize: return kxparams::Trimmed(GetDouble(text, 0, 0, 1), 2);
    default: return QString();
    }
}

QString KxParams::FormatListItem(int index) const
{
    return FormatList(index, false);
}

QString KxParams::FormatBandListItem(int band, int item) const
{
    // Band lists show pens in lower-case hexadecimal digits, the other lists in upper case. The
    // files have upper case for both.
    return FormatList(FlatIndex(band, item), true);
}
