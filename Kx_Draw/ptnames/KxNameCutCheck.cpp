// KxNameCutCheck: new names cut to the stored length are checked for equal names before they are committed.

#include "ptnames/KxNameCutCheck.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QHash>

namespace kxnamecutcheck
{
// Limits the clash lines shown in the message; the line with the total comes on top.
constexpr int kListedLines = 20;

/// The key under which two names count as equal.
QString Key(const QString& name, bool noCase)
{
    // Used both for looking up final names and for comparing whole names; the two must fold case
    // alike, or equal names would be told as clashes.
    return noCase ? name.toUpper() : name;
}

/// The owner of a final name so far: its point and the name it was meant to get.
struct Owner
{
    std::int64_t point;
    // Kept uncut, since it alone tells whether two equal final names were meant to be equal.
    QString whole;
};

/// A name field of a report: 16 characters right-aligned, the first 8 blank under MAX8.
QString ReportField(const QString& name)
{
    constexpr int length = KxPointArray::kNameLength;
    const int usable = KxPointArray::GetNameMaxLen();
    QString field = name.trimmed().right(length).rightJustified(length, u' ');
    // Blanks what the store would not keep. With 8 usable characters "ABCDEFGHIJ" is first padded
    // to 16 and then loses its first 8 places, leaving "CDEFGHIJ" at the right edge.
    if (usable < length) field.replace(0, length - usable, QString(length - usable, u' '));
    return field;
}
} // namespace kxnamecutcheck

QString KxNameCutCheck::ClashText()
{
    // The placeholders must stay in the order in which Commit passes its values: the length, then
    // the list.
    return QString::fromUtf8("Die neuen Punktnamen werden auf %Id Zeichen gekürzt. Dabei erhielten verschiedene "
                             "Punkte denselben Namen:\n\n%s\n\nEs wird kein Punkt umbenannt.");
}

QString KxNameCutCheck::CutName(const QString& whole)
{
    const QString trimmed = whole.trimmed();
    const int length = KxPointArray::GetNameMaxLen();
    // Trimmed once more because the cut can fall on a blank: with length 8, "A 1234567" becomes "
    // 1234567" and then "1234567".
    return trimmed.size() > length ? trimmed.right(length).trimmed() : trimmed;
}

QStringList KxNameCutCheck::Clashes(KxCoorBase& base, const std::vector<std::int64_t>& points,
                                    const QStringList& wholeNames)
{
    using namespace kxnamecutcheck;
    QStringList lines;
    const std::int64_t n = base.GetPointCount();
    // Lists of unequal length give the same empty answer as names without a clash; Commit
    // therefore compares the lengths itself beforehand.
    if (static_cast<qsizetype>(points.size()) != wholeNames.size()) return lines;
    const bool noCase = KxCoreServices::IsInstalled() && base.Services().GetSetting(KxCoreServices::kNoCase) != 0;
    // The whole name meant for each point: the new one, or the present one.
    QHash<std::int64_t, qsizetype> renamed;
    renamed.reserve(static_cast<qsizetype>(points.size()));
    // A point given several times keeps its last entry, as insert replaces the earlier one.
    for (qsizetype k = 0; k < wholeNames.size(); ++k)
        renamed.insert(points[static_cast<std::size_t>(k)], k);
    QHash<QString, Owner> owners;
    owners.reserve(n);
    // The first point with a final name becomes its owner, and later points are compared with that
    // owner, not with one another.
    for (std::int64_t i = 0; i < n; ++i) {
        const auto found = renamed.constFind(i);
        const bool isNew = found != renamed.constEnd();
        // A point that is not renamed enters with its present name uncut, so its whole and final
        // names are the same.
        const QString whole = isNew ? wholeNames[found.value()].trimmed() : base.GetPointName(i, 0);
        const QString final = isNew ? CutName(whole) : whole;
        const auto owner = owners.constFind(Key(final, noCase));
        if (owner == owners.constEnd()) {
            owners.insert(Key(final, noCase), Owner{i, whole});
            continue;
        }
        // Equal whole names were meant to be equal and are no effect of the cut. At length 8,
        // "A12345678" and "B12345678" both end as "12345678" and clash, while two points both
        // meant to be "A12345678" pass.
        if (Key(owner->whole, noCase) == Key(whole, noCase)) continue;
        // The clash is told from the renamed point's side.
        const std::int64_t shown = isNew ? i : owner->point;
        const QString shownWhole = isNew ? whole : owner->whole;
        const std::int64_t other = isNew ? owner->point : i;
        // Both points are identified by their present names, which still hold because nothing has
        // been renamed yet.
        lines << base.GetPointName(shown, 0) + QStringLiteral(" -> ") + shownWhole + QStringLiteral(" -> ") + final +
                     QStringLiteral(" (") + base.GetPointName(other, 0) + u')';
    }
    return lines;
}

int KxNameCutCheck::Commit(KxCoorBase& base, const std::vector<std::int64_t>& points, const QStringList& wholeNames,
                           unsigned helpId, KxFeedback& feedback)
{
    // An empty list gives 0 as well, the same answer as a refused renaming.
    if (points.empty() || static_cast<qsizetype>(points.size()) != wholeNames.size()) return 0;
    QStringList clashes = Clashes(base, points, wholeNames);
    if (!clashes.isEmpty()) {
        const qsizetype total = clashes.size();
        if (total > kxnamecutcheck::kListedLines) {
            clashes = clashes.mid(0, kxnamecutcheck::kListedLines);
            // The total is taken before the list is shortened: 35 clashes give 20 lines and "...
            // (35)".
            clashes << QStringLiteral("... (%1)").arg(total);
        }
        feedback.Ask(QStringLiteral("NameDlg"), helpId, 1085, 0, ClashText(),
                     static_cast<qint64>(KxPointArray::GetNameMaxLen()), clashes.join(u'\n'));
        return 0;
    }
    QStringList cut;
    cut.reserve(wholeNames.size());
    for (const QString& whole : wholeNames)
        cut << CutName(whole);
    return base.SetNames(points, cut, 1);
}

// Has to be called after the renaming, because the new name is read from the store; the old one
// can then come only from the caller.
void KxNameCutCheck::ReportRename(KxReports& reports, KxCoorBase& base, std::int64_t point, const QString& oldName)
{
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = base.GetPointArray()->GetPoint(point, &x, &y, &z);
    tag_OBJINFO info;
    base.GetPointInfo(point, &info);
    const KxObjectType* type = info.pObjType;
    reports.SetListValue(QStringLiteral("$OLD"), kxnamecutcheck::ReportField(oldName));
    reports.SetListValue(QStringLiteral("$NEW"), kxnamecutcheck::ReportField(base.GetPointName(point, 0)));
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("$TEXT"), type && !type->IsDefault() ? type->GetDescription() : QString());
}
