/*
 * Finds projected systems, together with the transformations that lead from their datum to WGS 84
 * or ETRS89, by one large UNION statement. QueryCrsRows has it composed, binds the values and
 * reads the rows by column name. ComposeSearch adds one SELECT per entry of kParts and a last one
 * for systems that need no transformation, and each of them ends in the same criterion. The Append
 * methods extend the statement text and the value list side by side; as the values are bound by
 * position, both must grow in the same order.
 */
#include "epsg/KxEpsgSearch.h"

#include "epsg/KxEpsgDatabase.h"
#include "utilities/KxNumbers.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace kxepsgsearch
{
/// The parts of the search: pivot system, base column of the projected system, direction.
struct Part
{
    int pivot;
    // Pasted into the statement as text, since a column name cannot be a bound value; it has to be
    // a constant like those below.
    const char* baseColumn;
    bool reverse;
};
// Each pivot occurs twice, once per direction, because the dataset may store an operation from the
// system to the pivot or the other way round. The base column goes with the pivot: 4326 and 4258
// are compared with the first base system, 4979 and 4937 with the second, 4978 and 4936 with the
// third.
constexpr Part kParts[] = {
    {4326, "[CRS].[CRS1_CODE]", false}, {4326, "[CRS].[CRS1_CODE]", true},  {4979, "[CRS].[CRS2_CODE]", false},
    {4979, "[CRS].[CRS2_CODE]", true},  {4978, "[CRS].[CRS3_CODE]", false}, {4978, "[CRS].[CRS3_CODE]", true},
    {4258, "[CRS].[CRS1_CODE]", false}, {4258, "[CRS].[CRS1_CODE]", true},  {4937, "[CRS].[CRS2_CODE]", false},
    {4937, "[CRS].[CRS2_CODE]", true},  {4936, "[CRS].[CRS3_CODE]", false}, {4936, "[CRS].[CRS3_CODE]", true},
};

/// The transformation methods that qualify towards a pivot (the NTv2 method 9615 never does).
QString MethodsOf(int pivot)
{
    if (pivot == 4978 || pivot == 4936) return QStringLiteral("1031, 1032, 1033");
    if (pivot == 4979 || pivot == 4937) return QStringLiteral("1035, 1037, 1038");
    // Reached for 4326 and 4258. A new pivot in kParts would also end here unless it gets a line
    // of its own above.
    return QStringLiteral("9603, 9606, 9607");
}

/// "column IN (the aliased codes of table)": objects that carry an alias like the pattern.
QString AliasCondition(const QString& column, const char* aliasTable)
{
    // Adds exactly one question mark to the statement; AppendCriterion relies on this when it
    // counts its patterns.
    return QStringLiteral("%1 IN (SELECT [OBJECT_CODE] FROM [ALIAS] WHERE [OBJECT_TABLE_NAME] LIKE '%2' AND [ALIAS] "
                          "LIKE ?)")
        .arg(column, QLatin1String(aliasTable));
}

/// "column IN (names of the objects of table whose code is aliased like the pattern)".
QString AliasedNameCondition(const QString& column, const char* nameColumn, const char* table, const char* codeColumn,
                             const char* aliasTable)
{
    // Leads from the alias to the code and from there to the name, for columns that hold a name
    // and no code. For the prime meridian it reads: [CRS].[PM_NAME] is among the
    // PRIME_MERIDIAN_NAME values whose PRIME_MERIDIAN_CODE has a matching alias.
    return QStringLiteral("%1 IN (SELECT [%2] FROM [%3] WHERE %4)")
        .arg(column, QLatin1String(nameColumn), QLatin1String(table),
             AliasCondition(QStringLiteral("[%1]").arg(QLatin1String(codeColumn)), aliasTable));
}

/// The text of a column of the current row (empty for NULL or a missing column).
QString TextOf(const QSqlQuery& query, const QSqlRecord& record, const char* column)
{
    const int index = record.indexOf(QLatin1String(column));
    return index < 0 || query.isNull(index) ? QString() : query.value(index).toString();
}
} // namespace kxepsgsearch

QString KxEpsgSearch::MethodOfCriterion(const QString& criterion)
{
    // The two-word names before their one-word prefixes.
    static const std::pair<const char*, const char*> names[] = {
        {"GK", "9807"},         {"UTM", "9807"},       {"Soldner", "9806"}, {"Lambert II", "9802"},
        {"Lambert", "9801"},    {"Stereo II", "9809"}, {"Stereo", "9830"},  {"Schweizer Doppelprojektion", "9815"},
        {"Plattkarte", "1028"},
    };
    // The first hit wins, anywhere in the text and in either case: "lambert ii" gives 9802, while
    // "lambert" alone passes that entry and gives 9801.
    for (const auto& [name, method] : names)
        if (criterion.contains(QLatin1String(name), Qt::CaseInsensitive)) return QLatin1String(method);
    return QString();
}

void KxEpsgSearch::AppendCriterion(const QString& criterion, bool withOperation, QString& sql, QVariantList& values)
{
    using namespace kxepsgsearch;
    int error = -1;
    const qint64 code = GetInt(criterion, 0, 0, &error);
    // A whole number is taken as a system code and compared exactly. It adds a single value and
    // none of the text alternatives.
    if (error == 0) {
        sql += QStringLiteral(" WHERE (  [CRS].[CRS_CODE] = ? ) ");
        values << code;
        return;
    }
    QStringList alternatives;
    for (const char* column : {"CRS_NAME", "CRS_EXTENT", "DAT_NAME", "ELL_NAME", "PM_NAME"})
        alternatives << QStringLiteral("[CRS].[%1] LIKE ?").arg(QLatin1String(column));
    alternatives << AliasCondition(QStringLiteral("[CRS].[DAT_CODE]"), "DATUM")
                 << AliasCondition(QStringLiteral("[CRS].[CRS_CODE]"), "COORDINATE REFERENCE SYSTEM")
                 << AliasCondition(QStringLiteral("[CRS].[CRS_PROJ]"), "COORDINATE_OPERATION")
                 << AliasedNameCondition(QStringLiteral("[CRS].[CRS_EXTENT]"), "EXTENT_NAME", "EXTENT", "EXTENT_CODE",
                                         "EXTENT")
                 << AliasedNameCondition(QStringLiteral("[CRS].[PM_NAME]"), "PRIME_MERIDIAN_NAME", "PRIME MERIDIAN",
                                         "PRIME_MERIDIAN_CODE", "PRIME MERIDIAN")
                 << AliasedNameCondition(QStringLiteral("[CRS].[ELL_NAME]"), "ELLIPSOID_NAME", "ELLIPSOID",
                                         "ELLIPSOID_CODE", "ELLIPSOID");
    // One pattern per question mark so far: five columns, three alias conditions and three aliased
    // names. A new alternative must raise this count, or the later values shift to the wrong
    // places.
    int patterns = 11;
    const QString method = MethodOfCriterion(criterion);
    // Only these SELECTs have an [OP] table to refer to; the one without an operation would not
    // run with these conditions.
    if (withOperation) {
        alternatives << QStringLiteral("[OP].[OP_EXTENT] LIKE ?")
                     << AliasCondition(QStringLiteral("[OP].[OP_CODE]"), "COORDINATE_OPERATION")
                     << AliasedNameCondition(QStringLiteral("[OP].[OP_EXTENT]"), "EXTENT_NAME", "EXTENT", "EXTENT_CODE",
                                             "EXTENT");
        patterns += 3;
    }
    const QString pattern = QLatin1Char('%') + criterion + QLatin1Char('%');
    for (int i = 0; i < patterns; ++i)
        values << pattern;
    // This condition and its value both come last, behind the patterns. For "utm" with an
    // operation that makes fourteen times "%utm%" and then 9807.
    if (!method.isEmpty()) {
        alternatives << QStringLiteral("[CRS].[OP_PROJCODE] = ?");
        values << method.toInt();
    }
    // The blank at the end separates the text from the UNION or the closing bracket that
    // ComposeSearch adds next.
    sql += QStringLiteral(" WHERE ( ( ") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(") ) ");
}

void KxEpsgSearch::AppendOperationSelect(bool reverse, int pivot, QString& sql)
{
    // One end of the operation is fixed to the pivot, the opposite end is returned as OPTOWGS.
    // Forward with 4326, the target must be 4326 and OPTOWGS is the source; in reverse the two
    // columns change places. The caller can therefore join on OPTOWGS in both directions.
    const QString other = reverse ? QStringLiteral("SOURCE_CRS_CODE") : QStringLiteral("TARGET_CRS_CODE");
    const QString end = reverse ? QStringLiteral("TARGET_CRS_CODE") : QStringLiteral("SOURCE_CRS_CODE");
    // A concatenated operation is accepted whatever its method, because the method list applies to
    // single operations only.
    sql += QStringLiteral(
               "SELECT O.[COORD_OP_CODE] AS OP_CODE, O.[COORD_OP_ACCURACY] AS OP_ACC, O.[COORD_OP_TYPE] AS OP_TYPE, "
               "O.[%1] AS OPTOWGS, E.[EXTENT_NAME] AS OP_EXTENT, E.[BBOX_EAST_BOUND_LON] AS OP_EAST, "
               "E.[BBOX_NORTH_BOUND_LAT] AS OP_NORTH, E.[BBOX_WEST_BOUND_LON] AS OP_WEST, E.[BBOX_SOUTH_BOUND_LAT] AS "
               "OP_SOUTH FROM ([COORDINATE_OPERATION] AS O INNER JOIN [USAGE] AS U ON U.[OBJECT_CODE] = "
               "O.[COORD_OP_CODE]) INNER JOIN [EXTENT] AS E ON E.[EXTENT_CODE] = U.[EXTENT_CODE] WHERE "
               "U.[OBJECT_TABLE_NAME] LIKE 'Coordinate_Operation' AND O.[%2] = %3 AND O.[DEPRECATED] = 0 AND "
               "(O.[COORD_OP_METHOD_CODE] IN (%4) OR O.[COORD_OP_TYPE] = 'concatenated operation') ")
               .arg(end, other)
               .arg(pivot)
               .arg(kxepsgsearch::MethodsOf(pivot));
}

void KxEpsgSearch::AppendCrsWithOperation(const QString& criterion, bool reverse, int pivot, const QString& baseColumn,
                                          QString& sql, QVariantList& values)
{
    sql += QStringLiteral("SELECT * FROM (");
    // The empty code keeps a bound value out of this inner statement, so the criterion's values
    // stay the only ones.
    KxEpsgDatabase::GetCRSTable(sql, QString(), 0);
    sql += QStringLiteral(") AS [CRS] INNER JOIN ( ");
    AppendOperationSelect(reverse, pivot, sql);
    // The boxes overlap in longitude, and in latitude as far as the operation's box reaches the system's south edge
    // or lies with one edge inside the system's box; boxes across the 180th meridian are taken as stored.
    sql += QStringLiteral(") AS [OP] ON (") + baseColumn +
           QStringLiteral(" = [OP].[OPTOWGS] AND ((([OP].[OP_EAST] > [CRS].[CRS_WEST] AND [OP].[OP_EAST] < "
                          "[CRS].[CRS_EAST]) OR ([OP].[OP_WEST] > [CRS].[CRS_WEST] AND [OP].[OP_WEST] < "
                          "[CRS].[CRS_EAST]) OR ([OP].[OP_WEST] <= [CRS].[CRS_EAST] AND [OP].[OP_EAST] >= "
                          "[CRS].[CRS_WEST])) AND (([OP].[OP_SOUTH] > [CRS].[CRS_SOUTH] AND [OP].[OP_SOUTH] < "
                          "[CRS].[CRS_NORTH]) OR ([OP].[OP_NORTH] > [CRS].[CRS_SOUTH] AND [OP].[OP_NORTH] < "
                          "[CRS].[CRS_NORTH]) OR ([OP].[OP_SOUTH] <= [CRS].[CRS_SOUTH] AND [OP].[OP_NORTH] >= "
                          "[CRS].[CRS_SOUTH]))))");
    AppendCriterion(criterion, true, sql, values);
}

void KxEpsgSearch::AppendCrsWithoutOperation(const QString& criterion, QString& sql, QVariantList& values)
{
    sql += QStringLiteral("SELECT * FROM (");
    // Kind 1 also supplies the empty operation columns, which a UNION needs because all its
    // SELECTs must have the same number of columns.
    KxEpsgDatabase::GetCRSTable(sql, QString(), 1);
    sql += QStringLiteral(") AS [CRS] ");
    AppendCriterion(criterion, false, sql, values);
}

void KxEpsgSearch::ComposeSearch(const QString& criterion, QString& sql, QVariantList& values)
{
    // The text is replaced but the values are appended to, so the caller passes an empty list. A
    // criterion that is neither a number nor a projection name gives 12 * 14 + 11 = 179 values.
    sql = QStringLiteral("SELECT * FROM ( ");
    for (const kxepsgsearch::Part& part : kxepsgsearch::kParts) {
        AppendCrsWithOperation(criterion, part.reverse, part.pivot, QLatin1String(part.baseColumn), sql, values);
        // Can follow every part, as the SELECT without an operation comes after the last one.
        // UNION also merges identical rows, so a row found by several parts is listed once.
        sql += QStringLiteral("UNION ");
    }
    AppendCrsWithoutOperation(criterion, sql, values);
    sql += QStringLiteral(");");
}

bool KxEpsgSearch::QueryCrsRows(const QString& criterion, std::vector<EpsgCrsRow>& rows) const
{
    QString sql;
    QVariantList values;
    ComposeSearch(criterion, sql, values);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) return false;
    // Taken once for all rows. Reading by name keeps the result independent of the column order
    // that SELECT * delivers.
    const QSqlRecord record = query.record();
    using kxepsgsearch::TextOf;
    // The braces fill EpsgCrsRow by position, so the order here must follow its fields. The method
    // code is turned into the projection name on the way.
    while (query.next())
        rows.push_back(
            {TextOf(query, record, "CRS_NAME"), TextOf(query, record, "CRS_CODE"), TextOf(query, record, "CRS_EXTENT"),
             TextOf(query, record, "OP_ACC"), TextOf(query, record, "OP_CODE"), TextOf(query, record, "OP_TYPE"),
             TextOf(query, record, "OP_EXTENT"), TextOf(query, record, "PM_NAME"), TextOf(query, record, "DAT_CODE"),
             TextOf(query, record, "DAT_NAME"), TextOf(query, record, "CRS1_CODE"), TextOf(query, record, "ELL_NAME"),
             KxEpsgDatabase::EPSG2Proj(TextOf(query, record, "OP_PROJCODE")), TextOf(query, record, "CRS_PROJ")});
    return true;
}
