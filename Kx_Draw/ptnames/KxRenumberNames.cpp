#include "ptnames/KxRenumberNames.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNameMask.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kxrenumbernames
{
constexpr int kField = KxPointArray::kNameLength;
const char* const kModule = "NameDlg";
const char* const kInvalidMaskText = "Die eingegebene Namensmaske ist nicht gültig (evtl. wegen fehlender '<', '>'). "
                                     "Bitte korrigieren Sie Ihre Eingabe.";
const char* const kNoStartText = "Bitte geben Sie eine Startnummer (zum Beispiel P1) an.";
const char* const kZeroText = "Das Inkrement ist 0. Alle %Id Punkte erhalten somit die gleiche Nummer. Ist das Ihre "
                              "Absicht?|&Ja|&Nein";
const char* const kDuplicateText =
    "Im Projekt werden eindeutige Punktnamen verlangt.\n\nDurch die Umnummerierung ergeben sich doppelte "
    "Punktnamen:\n%s\nBitte ändern Sie die Vorgaben so, dass keine doppelten Punktnamen entstehen.";
constexpr int kListedDuplicates = 12;

bool IsTailChar(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-';
}

/// The name as the store keeps it: its last characters within the usable length, folded under NOCASE.
QString NameKey(const QString& name, int maxLength, bool noCase)
{
    const QString trimmed = name.trimmed();
    const QString cut = trimmed.size() > maxLength ? trimmed.right(maxLength) : trimmed;
    return noCase ? cut.toCaseFolded() : cut;
}

/// The texts around the name tags of a mask of plain text and plain name tags ("PP_<N>", "<N>.<N>"): the mask
/// gives these texts with the name between each two. None for a mask with any other tag, a range or picture, an
/// escape or a tag end outside a tag, which the mask evaluator reads as it reads them.
std::optional<QStringList> PlainNameMaskTexts(const QString& mask)
{
    QStringList texts(1);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'<') {
            if (QStringView(mask).mid(i, 3) != u"<N>") return std::nullopt;
            texts.append(QString());
            i += 2;
        } else if (c == u'>' || c == u'\\') {
            return std::nullopt;
        } else {
            texts.back() += c;
        }
    }
    return texts;
}

/// The name a plain mask gives: its texts with the point's name between each two, made in one piece of memory.
QString PlainMaskName(const QStringList& texts, QStringView name)
{
    qsizetype length = (texts.size() - 1) * name.size();
    for (const QString& text : texts)
        length += text.size();
    QString result;
    result.reserve(length);
    result.append(texts.front());
    for (qsizetype k = 1; k < texts.size(); ++k) {
        result.append(name);
        result.append(texts[k]);
    }
    return result;
}

/// The number written into a picture of "#" places (no leading zeros) and "*" places (filled with zeros).
QString WriteNumber(std::int64_t value, const QString& picture)
{
    const int zeroFrom = picture.indexOf(u'*');
    const int width = zeroFrom < 0 ? 1 : static_cast<int>(picture.size()) - zeroFrom;
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(width, u'0');
    return value < 0 ? QStringLiteral("-") + digits : digits;
}
} // namespace kxrenumbernames

KxRenumberNames::KxRenumberNames(KxCoorBase& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback)
{}

QString KxRenumberNames::StepName(const QString& name, int step, bool zeroes)
{
    using namespace kxrenumbernames;
    QString trimmed = name.trimmed();
    if (trimmed.size() > kField) trimmed = trimmed.right(kField);
    qsizetype start = trimmed.size();
    while (start > 0 && IsTailChar(trimmed[start - 1]))
        --start;
    const QString prefix = trimmed.left(start);
    const QString tail = trimmed.mid(start);
    const auto value = static_cast<std::int64_t>(std::llround(GetDouble(tail)));
    // The picture over the tail: zeros and signs before the first significant digit make a fixed width.
    QString picture;
    qsizetype k = 0;
    bool leadingZeros = false;
    for (; k + 1 < tail.size(); ++k) {
        const QChar c = tail[k];
        if (c == u'0')
            picture += u'*';
        else if (c == u'+' || c == u'-')
            picture += u'#';
        else
            break;
        leadingZeros = true;
    }
    for (; k < tail.size(); ++k) {
        const bool last = k + 1 == tail.size();
        picture += (leadingZeros || (step < 0 && zeroes)) && !last ? u'*' : u'#';
    }
    const QString result = prefix + WriteNumber(value + step, picture);
    return result.size() > kField ? result.right(kField) : result;
}

bool KxRenumberNames::IsValidMask(const QString& mask)
{
    return KxMask(mask).Valid(false);
}

QString KxRenumberNames::MaskName(const QString& mask, const QString& name)
{
    KxMask evaluator(mask);
    if (!evaluator.Valid(false)) return QString();
    evaluator.SetName(name.trimmed());
    const QString result = evaluator.GetResultCString();
    return result.size() > kxrenumbernames::kField ? result.right(kxrenumbernames::kField) : result;
}

std::int64_t KxRenumberNames::PointCount()
{
    const KxPointArray* store = m_project.GetPointArray();
    return store ? store->GetCount() : 0;
}

std::vector<std::int64_t> KxRenumberNames::RangePoints(int range)
{
    std::vector<std::int64_t> points;
    if (range == 2) {
        const std::int64_t n = PointCount();
        points.reserve(static_cast<std::size_t>(n));
        for (std::int64_t k = 0; k < n; ++k)
            points.push_back(m_project.GetRealPointIndex(k, 0));
        return points;
    }
    std::int64_t count = 0;
    const auto indices = m_project.GetSelIndices(range, 0, &count, 1, 0);
    if (indices) points.assign(indices.get(), indices.get() + count);
    return points;
}

bool KxRenumberNames::CheckOptions(const Options& options, std::int64_t count)
{
    using namespace kxrenumbernames;
    const QString module = QString::fromLatin1(kModule);
    if (options.mode == kNameMask) {
        if (IsValidMask(options.mask)) return true;
        m_feedback.Ask(module, kHelpId, 1090, 10, QString::fromUtf8(kInvalidMaskText));
        return false;
    }
    if (options.start.trimmed().isEmpty()) {
        m_feedback.Ask(module, kHelpId, 1090, 0, QString::fromUtf8(kNoStartText));
        return false;
    }
    if (options.increment != 0 || count <= 1) return true;
    return m_feedback.Ask(module, kHelpId, 1090, 10, QString::fromUtf8(kZeroText), count) == 1;
}

QStringList KxRenumberNames::MakeNames(const Options& options, const std::vector<std::int64_t>& points, int range)
{
    m_duplicates.clear();
    const auto n = static_cast<std::int64_t>(points.size());
    if (n == 0 || !CheckOptions(options, n)) return {};
    QStringList names;
    names.reserve(n);
    KxMask mask(options.mask);
    // A mask of text and name tags alone is put together per point without its evaluation.
    const std::optional<QStringList> plain =
        options.mode == kNameMask ? kxrenumbernames::PlainNameMaskTexts(options.mask) : std::nullopt;
    QString current = options.start.trimmed();
    for (std::int64_t k = 0; k < n; ++k) {
        QString name = current;
        if (options.mode == kNameMask) {
            const std::int64_t point = points[static_cast<std::size_t>(k)];
            if (plain) {
                // The trimmed name as GetPointName gives it, read without a text of its own.
                char16_t stored[KxPointArray::kNameLength + 1] = {};
                m_project.GetPointName(point, stored);
                name = kxrenumbernames::PlainMaskName(*plain, QStringView(stored, StrSize(stored)).trimmed());
            } else {
                mask.SetName(m_project.GetPointName(point, 0));
                name = mask.GetResultCString();
            }
            if (name.size() > kxrenumbernames::kField) name = name.right(kxrenumbernames::kField);
        } else {
            current = StepName(current, options.increment, options.zeroes != 0);
        }
        if (!KxPointArray::CheckName(name, 1, m_feedback)) return {};
        names << name;
    }
    if (!FindDuplicates(names, points, range)) return {};
    return names;
}

bool KxRenumberNames::FindDuplicates(const QStringList& names, const std::vector<std::int64_t>& points, int range)
{
    using namespace kxrenumbernames;
    KxCoreServices& core = m_project.Services();
    const bool unique = core.GetSetting(KxCoreServices::kUnique) == 1;
    const bool noCase = core.GetSetting(KxCoreServices::kNoCase) != 0;
    const int maxLength = KxPointArray::GetNameMaxLen();
    // Without UNIQUE only a cut can make names equal, and names within the usable length are not cut.
    if (!unique && std::none_of(names.cbegin(), names.cend(),
                                [maxLength](const QString& name) { return name.trimmed().size() > maxLength; }))
        return true;
    // The names of the points outside the range stay; under UNIQUE a new name must not meet them.
    QSet<QString> kept;
    if (unique && range != 2) {
        std::vector<char> inRange(static_cast<std::size_t>(PointCount()), 0);
        for (std::int64_t p : points)
            if (p >= 0 && p < static_cast<std::int64_t>(inRange.size())) inRange[static_cast<std::size_t>(p)] = 1;
        for (std::size_t i = 0; i < inRange.size(); ++i)
            if (!inRange[i])
                kept.insert(NameKey(m_project.GetPointName(static_cast<std::int64_t>(i), 0), maxLength, noCase));
    }
    // Without UNIQUE a name is a duplicate only when the cut to the field made it equal to another one.
    QHash<QString, QString> produced;
    produced.reserve(names.size());
    QSet<QString> noted;
    for (const QString& name : names) {
        const QString key = NameKey(name, maxLength, noCase);
        const QString whole = NameKey(name, kField, noCase);
        const auto earlier = produced.constFind(key);
        const bool duplicate = unique ? (earlier != produced.cend() || kept.contains(key))
                                      : (earlier != produced.cend() && *earlier != whole);
        if (earlier == produced.cend()) produced.insert(key, whole);
        if (duplicate && !noted.contains(key)) {
            noted.insert(key);
            m_duplicates << NameKey(name, maxLength, false);
        }
    }
    if (m_duplicates.isEmpty()) return true;
    QStringList lines = m_duplicates.mid(0, kListedDuplicates);
    if (m_duplicates.size() > kListedDuplicates) lines << QStringLiteral("...");
    m_feedback.Ask(QString::fromLatin1(kModule), kHelpId, 1085, 1, QString::fromUtf8(kDuplicateText),
                   lines.join(u'\n'));
    return false;
}

int KxRenumberNames::Run(const Options& options, int range)
{
    const std::vector<std::int64_t> points = RangePoints(range);
    const QStringList names = MakeNames(options, points, range);
    return names.isEmpty() ? 0 : Commit(points, names, options.list);
}

int KxRenumberNames::Commit(const std::vector<std::int64_t>& points, const QStringList& names, int list)
{
    KxReports* reports = list ? m_project.Services().GetReports(1) : nullptr;
    if (reports && !reports->LoadTemplate(QStringLiteral("PtArray.RenumberNames"), 1)) reports = nullptr;
    if (reports)
        for (std::size_t k = 0; k < points.size(); ++k)
            ListName(*reports, points[k], names[static_cast<qsizetype>(k)]);
    m_project.LockEdit(0);
    const int done = m_project.SetNames(points, names, 1);
    if (reports) reports->OutputList(done ? 1 : 0);
    if (!done) return 0;
    m_project.RefreshView(6);
    return 1;
}

void KxRenumberNames::ListName(KxReports& reports, std::int64_t point, const QString& newName)
{
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_project.GetPointArray()->GetPoint(point, &x, &y, &z);
    tag_OBJINFO info;
    m_project.GetPointInfo(point, &info);
    const KxObjectType* type = info.pObjType;
    reports.SetListValue(QStringLiteral("$NEW"), newName.trimmed());
    reports.SetListValue(QStringLiteral("$OLD"), m_project.GetPointName(point, 0));
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("$TEXT"), type && !type->IsDefault() ? type->GetDescription() : QString());
}
