/*
 * Turns a text such as "1-5;8" into filters and tests cells against them. Parse empties the three
 * vectors and fills the one that m_nKind selects through ParseInto, which cuts the text at ";" and
 * gives each part to the filter's own Parse. Match then asks the filters of that same vector until
 * one accepts the cell. The static helpers work on a single condition and keep no state; they
 * report a refusal through KxFeedback and hand the outcome back to their caller.
 */
#include "list/KxUniFilters.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

using namespace kxw;

namespace
{
constexpr unsigned kHelpIdUniFilters = 2810;
constexpr unsigned kWarningPictureUniFilters = 1090;

enum FilterString : unsigned
{
    StrSeparatorAtEnd = 2814,
    StrOneSeparator = 2815,
    StrLowerGreater = 2816,
};

void RefuseUniFilterPart(unsigned textId, KxFeedback& feedback)
{
    feedback.Ask(QStringLiteral("ListCore"), kHelpIdUniFilters, kWarningPictureUniFilters, 0, textId);
}

bool IsRangeSeparator(QChar c)
{
    return c == u',' || c == u'-';
}
} // namespace

KXW_REGISTER_RESOURCES(KxUniFilters)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(StrSeparatorAtEnd), QStringLiteral("Komma bzw. Bindestrich am Anfang oder Ende nicht erlaubt"));
    r.AddString(module, int(StrOneSeparator),
                QStringLiteral("Von-Bis-Angaben sind mit genau einem Komma bzw. Bindestrich zu trennen"));
    r.AddString(module, int(StrLowerGreater),
                QStringLiteral("Der erste Wert (von) darf nicht größer als der zweite (bis) sein"));
}

KxUniFilters::KxUniFilters(int kind, const QString& format) : m_nKind(kind), m_strFormat(format) {}

KxUniFilters::PartForm KxUniFilters::SplitPart(const QString& part, QString& lower, QString& upper,
                                                   KxFeedback& feedback)
{
    const QString text = part.trimmed();
    // Wildcards are tested first, so the separator rules do not touch a pattern: "-a*" is taken as
    // it stands.
    if (text.contains(u'*') || text.contains(u'?')) {
        lower = upper = text;
        return PartForm::Wildcard;
    }
    // A leading minus counts as a separator, so "-5" is refused here. An empty part skips the
    // test, because front() and back() need a character, and ends as Single with two empty bounds.
    if (!text.isEmpty() && (IsRangeSeparator(text.front()) || IsRangeSeparator(text.back()))) {
        RefuseUniFilterPart(StrSeparatorAtEnd, feedback);
        return PartForm::Refused;
    }
    // Commas and hyphens are counted together: "1,2-3" holds two separators and is refused.
    const qsizetype separators = text.count(u',') + text.count(u'-');
    if (separators > 1) {
        RefuseUniFilterPart(StrOneSeparator, feedback);
        return PartForm::Refused;
    }
    if (separators == 0) {
        lower = upper = text;
        return PartForm::Single;
    }
    // With exactly one separator one of the two searches gives -1, so the maximum is the position
    // of the other: "10-20" gives at = 2, lower "10" and upper "20".
    const qsizetype at = std::max(text.indexOf(u','), text.indexOf(u'-'));
    lower = text.left(at);
    upper = text.mid(at + 1);
    return PartForm::Range;
}

int KxUniFilters::TakePart(const QString& part, QString& lower, QString& upper, int& wildcard, QString& pattern,
                           KxFeedback& feedback)
{
    const PartForm form = SplitPart(part, lower, upper, feedback);
    if (form == PartForm::Refused)
        return 0;
    if (form != PartForm::Wildcard)
        return -1;
    wildcard = 1;
    pattern = lower;
    return 1;
}

void KxUniFilters::RefuseOrder(KxFeedback& feedback)
{
    RefuseUniFilterPart(StrLowerGreater, feedback);
}

bool KxUniFilters::MatchPattern(const QString& pattern, const QString& cell)
{
    return StrMatch(pattern, cell, 1) != 0;
}

template <class Filter>
int KxUniFilters::ParseInto(std::vector<Filter>& filters, const QString& text, const Filter& prototype,
                            KxFeedback& feedback)
{
    filters.clear();
    const std::u16string buffer = text.toStdU16String();
    const char16_t delimiters[2] = {u';', 0};
    int64_t range[2];
    // The count is tested before the next part is cut, so a part beyond the limit is not parsed
    // and cannot refuse the text.
    for (int64_t i = 0; int(filters.size()) < kMaxFilters && LimitText(buffer.c_str(), delimiters, i, range, 0); ++i) {
        Filter filter = prototype;
        if (!filter.Parse(text.mid(range[0], range[1] - range[0]), feedback))
            return 0;
        filters.push_back(filter);
    }
    return 1;
}

int KxUniFilters::Parse(const QString& text, KxFeedback& feedback)
{
    m_TextFilters.clear();
    m_NumFilters.clear();
    m_TimeFilters.clear();
    if (m_nKind == kNumberKind)
        return ParseInto(m_NumFilters, text, KxNumFilter(), feedback);
    if (m_nKind == kTimeKind)
        return ParseInto(m_TimeFilters, text, KxTimeFilter(m_strFormat), feedback);
    if (!ParseInto(m_TextFilters, text, KxTextFilter(), feedback))
        return 0;
    // Only a text set gets here, since the number and time kinds have returned above.
    if (text.isEmpty()) {
        KxTextFilter empty;
        empty.Parse(text, feedback);
        m_TextFilters.push_back(empty);
    }
    return 1;
}

int KxUniFilters::Match(const QString& cell) const
{
    auto any = [&cell](const auto& filters) {
        for (const auto& filter : filters) {
            if (filter.Match(cell))
                return 1;
        }
        return 0;
    };
    if (m_nKind == kNumberKind)
        return any(m_NumFilters);
    if (m_nKind == kTimeKind)
        return any(m_TimeFilters);
    return any(m_TextFilters);
}

int KxUniFilters::GetCount() const
{
    // Parse fills at most one vector, so the sum is the size of the one in use.
    return int(m_TextFilters.size() + m_NumFilters.size() + m_TimeFilters.size());
}
