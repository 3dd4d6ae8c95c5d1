// KxNASRead: the post-processing of the mapped lists: the zone prefix of a reference system, adding or removing it
// on the east coordinates, and the owner list as a semicolon-separated file.
#include "nas/KxNASRead.h"

#include "files/KxFile.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "utilities/KxTime.h"

#include <cmath>

namespace
{
constexpr double kNASListsZone = 1000000.0;
constexpr int kNASListsColumns = 19;

/// The number that stands in the `length` characters after `letters` in `name`; -1 when the letters are missing.
double NASListsNumberAfter(const QString& name, const QString& letters, int length)
{
    const qsizetype at = name.indexOf(letters);
    if (at < 0) return -1.0;
    const QString digits = name.mid(at + letters.size(), length);
    qsizetype end = 0;
    while (end < digits.size() && (digits.at(end).isDigit() || digits.at(end) == u'.')) ++end;
    return digits.left(end).toDouble();
}

double NASListsAdapted(int withPrefix, double x, double kz)
{
    const double d = x - kz;
    const bool carries = std::fabs(d) > 0.0 && std::fabs(d) < kNASListsZone;
    if (carries && withPrefix == 0) return d;
    if (!carries && withPrefix != 0) return x + kz;
    return x;
}

/// The owner's field of a column, in the fixed column order.
const QString& NASListsField(const tagNASOWNER& owner, int column)
{
    const QString* fields[kNASListsColumns] = {
        &owner.m_Salutation,  &owner.m_Degree,   &owner.m_FirstName,  &owner.m_LastName,    &owner.m_Street,
        &owner.m_HouseNumber, &owner.m_PostCode, &owner.m_PoBox,      &owner.m_PoBoxCode,   &owner.m_Locality,
        &owner.m_PostTown,    &owner.m_Town,     &owner.m_Country,    &owner.m_SheetKey,    &owner.m_SheetNumber,
        &owner.m_SheetType,   &owner.m_SheetLand, &owner.m_SheetDistrict, &owner.m_BookingType,
    };
    return *fields[column];
}

/// A field as it stands, or in double quotes (inner quotes doubled) when it holds ";" or a quote, so that it stays
/// one column.
QString NASListsQuoted(const QString& field)
{
    if (!field.contains(u';') && !field.contains(u'"')) return field;
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

double KxNASRead::GetKZ(const QString& crsName)
{
    const double gk = NASListsNumberAfter(crsName, QStringLiteral("GK"), 1);
    if (gk >= 0.0) return gk * kNASListsZone;
    const double utm = NASListsNumberAfter(crsName, QStringLiteral("UTM"), 2);
    return utm >= 0.0 ? utm * kNASListsZone : 0.0;
}

void KxNASRead::AdaptCoordinates(int withPrefix, const QString& crsName,
                                 std::vector<std::unique_ptr<tagNASPOINT>>& points,
                                 std::vector<std::unique_ptr<tagNASTEXT>>* texts)
{
    const double kz = GetKZ(crsName);
    for (auto& point : points)
        if (point->m_Crs == crsName) point->m_X = NASListsAdapted(withPrefix, point->m_X, kz);
    if (!texts) return;
    for (auto& text : *texts)
        if (text->m_Crs == crsName) text->m_X = NASListsAdapted(withPrefix, text->m_X, kz);
}

int KxNASRead::SaveCSV(const QString& path, const std::vector<std::unique_ptr<tagNASOWNER>>& owners,
                       const QString& columns)
{
    if (owners.empty()) return 0;
    const QStringList parts = columns.split(u'|');
    std::vector<int> selected;
    QString titles;
    for (int column = 0; column < kNASListsColumns; ++column) {
        if (parts.value(2 * column).trimmed().toInt() != 1) continue;
        selected.push_back(column);
        titles += u';' + parts.value(2 * column + 1);
    }
    KxTime now;
    now.SetTime(static_cast<std::int64_t>(kxw::Clock::Current().SecondsSinceEpoch()));
    KxFile file;
    if (!file.Open(path, 4, 13, 26)) return 0;
    file.Write(kxw::Format(kxw::LoadString(7541), now.FormatDate(), now.FormatTime(), titles), 2);
    for (const auto& owner : owners) {
        QString columnsText;
        for (int column : selected)
            columnsText += u';' + NASListsQuoted(NASListsField(*owner, column));
        for (const QString& parcel : owner->m_Parcels) {
            const qsizetype bar = parcel.indexOf(u'|');
            const QString key = bar < 0 ? parcel : parcel.left(bar);
            const QString area = bar < 0 ? QString() : parcel.mid(bar + 1);
            file.Write(NASListsQuoted(key) + u';' + NASListsQuoted(area) + columnsText, 2);
        }
    }
    return file.Close();
}
