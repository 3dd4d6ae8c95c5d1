// KxProfExchange: the registry of the profile exchange formats, their shared names and messages, and the reading
// and writing of fixed-column and free-format lines.

#include "profile/formats/KxProfExchange.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringView>

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace kxprofexchange
{
using Entry = KxProfExchange::Format;

std::map<int, Entry>& Registry()
{
    // Built at the first call, so a format can be registered during static initialisation whatever
    // the order of the source files. No lock guards the map.
    static std::map<int, Entry> registry;
    return registry;
}

const Entry* Find(int code)
{
    const auto found = Registry().find(code);
    // The pointer leads into the map. It survives the registration of other codes but not the
    // removal of its own entry or a SetFormats.
    return found == Registry().end() ? nullptr : &found->second;
}

/// The field of the line from start for the length, or empty when it lies outside the line (a view: the fields of a
/// line are read without copies).
QStringView Field(const QString& line, int start, int length)
{
    if (start < 0 || length <= 0 || start >= line.size()) return QStringView();
    // mid stops at the end of the line: start 21 and length 8 on a line of 24 characters give 3
    // characters. The view is valid only while the line lives unchanged.
    return QStringView(line).mid(start, length);
}

bool IsBlankText(QStringView text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t') return false;
    }
    return true;
}

bool ToDouble(QStringView text, double& value)
{
    // A failed read leaves 0 and not the caller's old value. Blank text counts as a failure, so a
    // missing field is not mistaken for a zero.
    value = 0.0;
    if (IsBlankText(text)) return false;
    int error = 0;
    // The length is passed along because a view into a line does not end with a null character.
    const double read = GetDouble(text.utf16(), 0, text.size(), 1, &error);
    if (error != 0 || !std::isfinite(read)) return false;
    value = read;
    return true;
}

/// The integer of a field of blanks, an optional minus, up to 18 digits and blanks, as GetInt reads it; false
/// (value untouched) for every other field, which GetInt reads.
bool PlainInt(QStringView text, std::int64_t& value)
{
    // The largest number of 18 digits lies below the 64-bit limit of about 9.22e18, so neither the
    // sum nor the cast can overflow. A 19th digit stays unread and sends the field to GetInt.
    constexpr qsizetype kMostDigits = 18;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ') ++i;
    const bool negative = i < n && text[i] == u'-';
    if (negative) ++i;
    const qsizetype first = i;
    std::uint64_t digits = 0;
    // For " -42 " the sum goes from 4 to 42 and the sign is applied at the end, giving -42.
    while (i < n && i - first < kMostDigits && text[i] >= u'0' && text[i] <= u'9')
        digits = digits * 10 + (text[i++].unicode() - u'0');
    // Catches blank fields, a lone minus and a leading plus or tab; ToInt then decides about them.
    if (i == first) return false;
    while (i < n && text[i] == u' ') ++i;
    if (i != n) return false;
    value = negative ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
    return true;
}

bool ToInt(QStringView text, std::int64_t& value)
{
    // The quick path comes first. It leaves the value untouched when it gives up, so the value is
    // set to 0 only afterwards.
    if (PlainInt(text, value)) return true;
    value = 0;
    if (IsBlankText(text)) return false;
    int error = 0;
    const std::int64_t read = GetInt(text.utf16(), 0, text.size(), &error);
    if (error != 0) return false;
    value = read;
    return true;
}
} // namespace kxprofexchange

KXW_REGISTER_RESOURCES(KxProfExchange)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfExchange::kNoAxisNameText,
                QStringLiteral("Bitte geben Sie der Bezugsachse einen Namen."));
    r.AddString(module, KxProfExchange::kBadLineText,
                QStringLiteral("Die Datei %s kann nicht weiter gelesen werden.\n\nZeile %d: %s"));
    r.AddString(module, KxProfExchange::kNotWrittenText,
                QStringLiteral("Die Datei %s konnte nicht geschrieben werden. Eine vorhandene Datei bleibt "
                               "unverändert."));
}

// ---- Registry ----------------------------------------------------------------------------------------------

void KxProfExchange::RegisterFormat(int code, LoadFunction load, SaveFunction save)
{
    // A code outside the range is ignored without a message. Registering a code again replaces
    // both of its functions, so a call with only a load function drops an earlier save function.
    if (code < kFirstCode || code > kLastCode) return;
    if (!load && !save) {
        UnregisterFormat(code);
        return;
    }
    kxprofexchange::Registry()[code] = kxprofexchange::Entry{std::move(load), std::move(save)};
}

void KxProfExchange::UnregisterFormat(int code)
{
    kxprofexchange::Registry().erase(code);
}

std::map<int, KxProfExchange::Format> KxProfExchange::GetFormats()
{
    // Returns a copy, so a caller can keep the state and put it back through SetFormats, which
    // replaces the whole registry without checking codes.
    return kxprofexchange::Registry();
}

void KxProfExchange::SetFormats(std::map<int, Format> formats)
{
    kxprofexchange::Registry() = std::move(formats);
}

const KxProfExchange::LoadFunction* KxProfExchange::GetLoadFunction(int code)
{
    const kxprofexchange::Entry* entry = kxprofexchange::Find(code);
    // Null stands for an unknown code as well as for a format that can only be saved. The pointer
    // leads into the registry and must not be kept beyond a change of it.
    return entry && entry->load ? &entry->load : nullptr;
}

const KxProfExchange::SaveFunction* KxProfExchange::GetSaveFunction(int code)
{
    const kxprofexchange::Entry* entry = kxprofexchange::Find(code);
    return entry && entry->save ? &entry->save : nullptr;
}

// ---- Module, messages, settings --------------------------------------------------------------------------

const QString& KxProfExchange::Module()
{
    static const QString module = QStringLiteral("ProfImEx");
    return module;
}

const QString& KxProfExchange::SettingsSection()
{
    static const QString section = QStringLiteral("ProfImpoDialog");
    return section;
}

// Each use defines a function that returns a reference to a text built once. The text must be a
// literal, because QStringLiteral takes nothing else.
#define KXPROFEXCHANGE_KEY(function, text)                                                                             \
    const QString& KxProfExchange::function()                                                                          \
    {                                                                                                                  \
        static const QString key = QStringLiteral(text);                                                               \
        return key;                                                                                                    \
    }
KXPROFEXCHANGE_KEY(KeyAxes, "AXES")
KXPROFEXCHANGE_KEY(KeyAdd, "ADD")
KXPROFEXCHANGE_KEY(KeyDist, "DIST")
KXPROFEXCHANGE_KEY(KeyInfo, "INFO")
KXPROFEXCHANGE_KEY(KeyInfoF, "INFOF")
KXPROFEXCHANGE_KEY(KeyInfoR, "INFOR")
KXPROFEXCHANGE_KEY(KeyMsl, "MSL")
KXPROFEXCHANGE_KEY(KeyClose, "CLOSE")
KXPROFEXCHANGE_KEY(DefaultDist, "0.1")
#undef KXPROFEXCHANGE_KEY

void KxProfExchange::ReportNoRecords(KxFeedback& feedback, unsigned textId, const QString& path)
{
    feedback.Ask(Module(), 0, kPicture, 0, textId, path);
}

void KxProfExchange::ReportBadLine(KxFeedback& feedback, const QString& path, std::int64_t line, const QString& reason)
{
    // Path, line and reason must stay in this order, which is that of the placeholders in the
    // message.
    feedback.Ask(Module(), 0, kPicture, 0, kBadLineText, path, line, reason);
}

void KxProfExchange::ReportNotWritten(KxFeedback& feedback, const QString& path)
{
    feedback.Ask(Module(), 0, kPicture, 0, kNotWrittenText, path);
}

// ---- Lines ---------------------------------------------------------------------------------------------------

QString KxProfExchange::Padded(const QString& line, int width)
{
    // A width of 0 or less returns the line as it is. Otherwise the result has exactly that width:
    // "abc" at 5 gains two blanks and at 2 becomes "ab".
    if (width <= 0) return line;
    if (line.size() >= width) return line.left(width);
    return line + QString(width - line.size(), u' ');
}

bool KxProfExchange::ReadDouble(const QString& line, int start, int length, double& value)
{
    return kxprofexchange::ToDouble(kxprofexchange::Field(line, start, length), value);
}

bool KxProfExchange::ReadInt(const QString& line, int start, int length, std::int64_t& value)
{
    return kxprofexchange::ToInt(kxprofexchange::Field(line, start, length), value);
}

bool KxProfExchange::IsBlank(const QString& line, int start, int length)
{
    return kxprofexchange::IsBlankText(kxprofexchange::Field(line, start, length));
}

bool KxProfExchange::WordToDouble(const QString& word, double& value)
{
    return kxprofexchange::ToDouble(word, value);
}

bool KxProfExchange::WordToInt(const QString& word, std::int64_t& value)
{
    return kxprofexchange::ToInt(word, value);
}

QStringList KxProfExchange::Words(const QString& line, const QString& separators)
{
    QStringList words;
    qsizetype begin = -1;
    for (qsizetype k = 0; k <= line.size(); ++k) {
        // The end of the line acts as a separator and closes the last word; it is tested first so
        // that line[k] is not read past the end. With ";" the line "a;;b" gives two words, since
        // empty ones are dropped.
        const bool separator = k == line.size() || separators.contains(line[k]);
        if (separator && begin >= 0) {
            words.append(line.mid(begin, k - begin));
            begin = -1;
        } else if (!separator && begin < 0) {
            begin = k;
        }
    }
    return words;
}

bool KxProfExchange::PutDouble(QString& record, double value, int start, int length)
{
    return SetDouble(value, record, start, length) == 1;
}

bool KxProfExchange::PutInt(QString& record, std::int64_t value, int start, int length)
{
    return SetInt(value, record, start, length) == 1;
}

void KxProfExchange::PutText(QString& record, int start, int width, const QString& text, bool rightAligned)
{
    if (start < 0 || width <= 0) return;
    if (record.size() < start + width) record = Padded(record, start + width);
    // A text that is too long loses its right end even when it is right-aligned. "x" right-aligned
    // at start 4, width 3 in "AB" gives "AB", four blanks and "x".
    const QString cut = text.left(width);
    const QString field =
        rightAligned ? QString(width - cut.size(), u' ') + cut : cut + QString(width - cut.size(), u' ');
    record.replace(start, width, field);
}

QString KxProfExchange::Trimmed(const QString& record)
{
    qsizetype end = record.size();
    // Only blanks at the end go. Leading ones hold the columns in place, and a tab at the end
    // stops the loop.
    while (end > 0 && record[end - 1] == u' ')
        --end;
    return record.left(end);
}
