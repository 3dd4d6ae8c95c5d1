/*
 * Formats profile points as row texts, reads edited rows back into a new profile and files that
 * profile. RowText passes its fields to JoinRow, and Build splits on the same separator, so the
 * field order of the one and the column numbers of the other must agree. Merge takes over what
 * Build returns. The methods keep no state between calls.
 */
#include "profile/KxProfEditRows.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxisTexts.h"
#include "files/KxFileName.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "points/KxPointCoordTexts.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <vector>

namespace kxprofeditrows
{
// Given to MergeProfile as an answer settled beforehand, in the argument where KxProfGenerate::Run
// starts with 0.
constexpr int kMergeReplace = 4;
// Differs from kPositionOnly by the bit of value 4 alone (7 = 3 + 4); both hold the two low bits
// that KxProfGenerate::Passes tests for a position.
constexpr unsigned kPositionAndHeight = 7;
constexpr unsigned kPositionOnly = 3;

/// The name written right-aligned into the 16 name characters of a point.
QString NameField(const QString& name)
{
    char16_t field[KxProfile::kNameLength];
    StrEntry(field, KxProfile::kNameLength, name.trimmed(), 0, 0, 1, 0);
    // The array has no closing 0, so the length must be given; without it QString would read on
    // past the end.
    return QString(reinterpret_cast<const QChar*>(field), KxProfile::kNameLength);
}

QString Column(const QStringList& columns, int column)
{
    // A row with fewer columns reads as if the remaining ones were empty.
    return column < columns.size() ? columns[column].trimmed() : QString();
}

/// The height with the project's height decimals, trailing zeros and a bare decimal point removed.
QString HeightText(const PTPROF& point)
{
    QString text = KxPointCoordTexts::FormatZ(point.elevation, point.flags, 0, u'.', 0);
    // A text without a point leaves here, otherwise "100" would lose its zeros and become "1".
    if (!text.contains(QLatin1Char('.'))) return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

tag_OBJINFO ObjInfoOf(const QStringList& columns, KxObjectTypes* types)
{
    tag_OBJINFO info;
    const QString code = Column(columns, KxProfEditRows::kCodeColumn);
    if (types) types->ObjInfoFromString(code, &info, 0, 1);
    std::vector<QString> attributes;
    // Empty texts are kept, so that each attribute stays at the position of its column.
    for (int column = KxProfEditRows::kFirstAttribute; column < columns.size(); ++column)
        attributes.push_back(columns[column].trimmed());
    info.attributes = KxObjectType::StringsToAttributes(attributes);
    return info;
}
} // namespace kxprofeditrows

QString KxProfEditRows::NextName(const QString& name)
{
    // The blanks in front of a short name give a carry room to move left.
    QString field = kxprofeditrows::NameField(name);
    IncrementName(field);
    return field.trimmed();
}

QString KxProfEditRows::RowText(const PTPROF& point, int attributeColumns)
{
    QStringList fields;
    fields << point.name.trimmed() << KxAxisTexts::FormatStation(point.station, 4, 1)
           << FormatDouble(point.offset, 4, 0, 2) << kxprofeditrows::HeightText(point)
           << KxObjectTypes::CodeFromObjInfo(point.objInfo);
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(point.objInfo.attributes, attributes);
    for (const QString& attribute : attributes)
        fields << attribute;
    return JoinRow(fields, attributeColumns);
}

// Gives 5 + attributeColumns columns whatever the fields: with two attribute columns a row has
// seven, a missing text is left empty and a third attribute is dropped.
QString KxProfEditRows::JoinRow(const QStringList& fields, int attributeColumns)
{
    QStringList row;
    for (int column = 0; column < kFirstAttribute + attributeColumns; ++column)
        row << (column < fields.size() ? fields[column] : QString());
    return row.join(QLatin1Char('|'));
}

bool KxProfEditRows::IsComplete(const QString& row)
{
    const QStringList columns = row.split(QLatin1Char('|'));
    using kxprofeditrows::Column;
    return !Column(columns, kNameColumn).isEmpty() && !Column(columns, kStationColumn).isEmpty() &&
           !Column(columns, kOffsetColumn).isEmpty();
}

std::unique_ptr<KxProfile> KxProfEditRows::Build(KxAxes* axes, const QString& axisName, unsigned type, double value,
                                                 const QStringList& rows, KxObjectTypes* types, KxFeedback& feedback)
{
    using kxprofeditrows::Column;
    auto profile = std::make_unique<KxProfile>(axes, axisName, type, value);
    for (const QString& row : rows) {
        if (!IsComplete(row)) continue;
        const QStringList columns = row.split(QLatin1Char('|'));
        const QString name = Column(columns, kNameColumn);
        // The check sees the trimmed name, while the point gets the padded one; a refused name
        // costs only its own row.
        if (KxPointArray::CheckName(name, 0, feedback) != 1) continue;
        const QString height = Column(columns, kHeightColumn);
        const tag_OBJINFO info = kxprofeditrows::ObjInfoOf(columns, types);
        // AddPoint takes the offset before the station, the reverse of the column order. For an
        // empty height the flags, not the number passed, tell that there is none.
        const std::int64_t added =
            profile->AddPoint(kxprofeditrows::NameField(name), GetDouble(Column(columns, kOffsetColumn)),
                              KxAxisTexts::ReadStation(Column(columns, kStationColumn)), GetDouble(height), &info,
                              height.isEmpty() ? kxprofeditrows::kPositionOnly : kxprofeditrows::kPositionAndHeight);
        if (added < 0) break;
    }
    return profile;
}

std::int64_t KxProfEditRows::Merge(KxProfilesFacade& profiles, std::unique_ptr<KxProfile>& profile,
                                   KxFeedback& feedback)
{
    if (!profile) return -1;
    // Kept because MergeProfile takes the owning pointer by reference; after success the profile
    // is reached through this one.
    KxProfile* filed = profile.get();
    KxProject* project = profiles.GetCoorBase();
    const int lock = project ? project->LockEdit(0) : 0;
    const int result = profiles.MergeProfile(profile, kxprofeditrows::kMergeReplace, 1, feedback);
    // Put back before the result is tested, so that a refused merge restores the lock as well.
    if (project) project->LockEdit(lock);
    if (result < 0) return -1;
    // Clearing has to come first, or it would undo the selection of the filed profile.
    profiles.ClearSel();
    filed->Select(1);
    return profiles.GetProfileIndex(filed);
}
