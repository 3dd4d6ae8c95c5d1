/*
 * Lists the NTv2 transformations between the base systems of two projected systems with one joined
 * statement. QueryGridRows binds its three values in the order of the question marks and copies
 * the columns by position, so the SELECT list of GridStatement, the column numbers and the field
 * order of EpsgGridRow must change together. Direction counts: the first code is matched with the
 * operation's source, the second with its target.
 */
#include "epsg/KxEpsgGridQueries.h"

#include <QSqlQuery>
#include <QVariant>

namespace kxepsggridqueries
{
constexpr int kNTv2Method = 9615;

QString TextOf(const QSqlQuery& query, int column)
{
    return query.isNull(column) ? QString() : query.value(column).toString().trimmed();
}
} // namespace kxepsggridqueries

QString KxEpsgGridQueries::GridStatement()
{
    // The joins to usage and extent are inner joins: an operation with two usages gives two rows,
    // one without a usage gives none.
    return QStringLiteral(
        "SELECT [OPVAL].[PARAM_VALUE_FILE_REF], [EXTENT].[EXTENT_NAME], [EXTENT].[BBOX_EAST_BOUND_LON], "
        "[EXTENT].[BBOX_NORTH_BOUND_LAT], [EXTENT].[BBOX_WEST_BOUND_LON], [EXTENT].[BBOX_SOUTH_BOUND_LAT], "
        "[OPVAL].[COORD_OP_CODE] FROM (((([COORDINATE_OPERATION PARAMETER VALUE] AS [OPVAL] INNER JOIN "
        "[COORDINATE_OPERATION] AS [OP] ON [OPVAL].[COORD_OP_CODE] = [OP].[COORD_OP_CODE]) INNER JOIN "
        "[COORDINATE REFERENCE SYSTEM] AS [CRS] ON [CRS].[BASE_CRS_CODE] = [OP].[SOURCE_CRS_CODE]) INNER JOIN "
        "[COORDINATE REFERENCE SYSTEM] AS [CRS2] ON [CRS2].[BASE_CRS_CODE] = [OP].[TARGET_CRS_CODE]) INNER JOIN "
        "[USAGE] AS [USE] ON ([USE].[OBJECT_CODE] = [OP].[COORD_OP_CODE] AND [USE].[OBJECT_TABLE_NAME] LIKE "
        "'COORDINATE_OPERATION')) INNER JOIN [EXTENT] ON [EXTENT].[EXTENT_CODE] = [USE].[EXTENT_CODE] WHERE "
        "[CRS].[COORD_REF_SYS_CODE] = ? AND [CRS2].[COORD_REF_SYS_CODE] = ? AND [OP].[COORD_OP_METHOD_CODE] = ?");
}

bool KxEpsgGridQueries::QueryGridRows(const QString& firstCode, const QString& secondCode,
                                      std::vector<EpsgGridRow>& rows) const
{
    using kxepsggridqueries::TextOf;
    bool firstOk = false, secondOk = false;
    const qlonglong first = firstCode.trimmed().toLongLong(&firstOk),
                    second = secondCode.trimmed().toLongLong(&secondOk);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // An empty code fails the conversion as well. Both refusals come before the first push_back,
    // so rows keeps what it held.
    if (!firstOk || !secondOk || !query.prepare(GridStatement())) return false;
    query.addBindValue(first);
    query.addBindValue(second);
    query.addBindValue(kxepsggridqueries::kNTv2Method);
    if (!query.exec()) return false;
    while (query.next())
        rows.push_back({TextOf(query, 0), TextOf(query, 1), TextOf(query, 2), TextOf(query, 3), TextOf(query, 4),
                        TextOf(query, 5), TextOf(query, 6)});
    return true;
}
