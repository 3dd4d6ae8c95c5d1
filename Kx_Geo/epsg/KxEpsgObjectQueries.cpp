/*
 * Answers single questions about one chosen object, each with its own statement on the shared
 * connection. The instance methods hand the code text to Run, which refuses a non-integer, binds
 * the values and executes; they then walk the rows and keep either a verdict or the last row's
 * values. A refused or failed statement is not reported separately: the caller gets the same
 * result as for an object without rows. The two static methods at the end are plain mappings
 * without a database.
 */
#include "epsg/KxEpsgObjectQueries.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace kxepsgobjectqueries
{
/// Runs the statement with the values bound in order; false when it does not run or the code is no integer.
bool Run(QSqlQuery& query, const QString& codeText, const QString& sql, const QVariantList& more = {})
{
    bool ok = false;
    const qlonglong code = codeText.trimmed().toLongLong(&ok);
    if (!ok || !query.prepare(sql)) return false;
    // The code is bound first, so its question mark must be the first one in the statement; the
    // values of more fill those after it.
    query.addBindValue(code);
    for (const QVariant& value : more)
        query.addBindValue(value);
    return query.exec();
}

/// A date column as "dd. MMM yyyy" (English month abbreviations, as the dataset's own reports write them).
QString DateText(const QVariant& value)
{
    if (value.isNull()) return QString();
    QDate date = value.toDate();
    // A text that does not convert directly is tried again with its first ten characters, which
    // drops a time part: "2004-03-16 00:00:00" becomes "16. Mar 2004". Text that still is no date
    // is returned unchanged.
    if (!date.isValid()) date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    // The C locale keeps the month names independent of the user's language settings.
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("dd. MMM yyyy")) : value.toString();
}

QString TextOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}
} // namespace kxepsgobjectqueries

int KxEpsgObjectQueries::CheckAxes(const QString& crsCode) const
{
    QSqlQuery query(m_db);
    if (!kxepsgobjectqueries::Run(
            query, crsCode,
            QStringLiteral("SELECT A.[COORD_AXIS_ORIENTATION], A.[UOM_CODE] FROM ((([COORDINATE AXIS] AS A INNER JOIN "
                           "[COORDINATE SYSTEM] AS S ON S.[COORD_SYS_CODE] = A.[COORD_SYS_CODE]) INNER JOIN "
                           "[COORDINATE REFERENCE SYSTEM] AS C ON C.[COORD_SYS_CODE] = S.[COORD_SYS_CODE]) LEFT JOIN "
                           "[COORDINATE AXIS NAME] AS N ON N.[COORD_AXIS_NAME_CODE] = A.[COORD_AXIS_NAME_CODE]) LEFT "
                           "JOIN [UNIT OF MEASURE] AS M ON M.[UOM_CODE] = A.[UOM_CODE] WHERE C.[COORD_REF_SYS_CODE] = "
                           "? AND S.[DEPRECATED] = 0 ORDER BY A.[ORDER]")))
        return 1;
    int result = 1, row = 0;
    while (query.next()) {
        const QString orientation = query.value(0).toString();
        // The rows come sorted by axis order, so row 0 is the first axis and row 1 the second. The
        // unit test applies to every row, also to a third axis, whose orientation is not looked
        // at. North before east gives 0 even when both are in metres.
        if ((row == 0 && orientation != u"east") || (row == 1 && orientation != u"north") ||
            query.value(1).toString() != u"9001")
            result = 0;
        ++row;
    }
    return result;
}

void KxEpsgObjectQueries::QueryExtent(const QString& objectCode, const QString& objectTable, EpsgExtent& extent) const
{
    // Cleared before the query, so an empty name tells the caller that no extent was found,
    // whatever the box still holds.
    extent.name.clear();
    QSqlQuery query(m_db);
    if (!kxepsgobjectqueries::Run(
            query, objectCode,
            QStringLiteral("SELECT E.[EXTENT_NAME], E.[BBOX_EAST_BOUND_LON], E.[BBOX_NORTH_BOUND_LAT], "
                           "E.[BBOX_WEST_BOUND_LON], E.[BBOX_SOUTH_BOUND_LAT] FROM [EXTENT] AS E INNER JOIN [USAGE] AS "
                           "U ON U.[EXTENT_CODE] = E.[EXTENT_CODE] WHERE U.[OBJECT_CODE] = ? AND "
                           "U.[OBJECT_TABLE_NAME] LIKE ?"),
            {objectTable}))
        return;
    while (query.next()) {
        extent.name = query.value(0).toString();
        extent.east = query.value(1).toDouble();
        extent.north = query.value(2).toDouble();
        extent.west = query.value(3).toDouble();
        extent.south = query.value(4).toDouble();
    }
}

// *supported is only ever lowered to 0 here, so the caller has to set it to 1 beforehand. With
// step 1 of method 9601 and one further step, the code of step 2 comes back and the flag stays as
// it was. With three steps that code still comes back, but with the flag at 0.
QString KxEpsgObjectQueries::ResolveConcatenated(const QString& operationCode, int* supported) const
{
    QSqlQuery query(m_db);
    QString result;
    int steps = 0;
    if (kxepsgobjectqueries::Run(
            query, operationCode,
            QStringLiteral("SELECT O.[COORD_OP_CODE], P.[OP_PATH_STEP], O.[COORD_OP_METHOD_CODE] FROM "
                           "[COORDINATE_OPERATION PATH] AS P INNER JOIN [COORDINATE_OPERATION] AS O ON "
                           "O.[COORD_OP_CODE] = P.[SINGLE_OPERATION_CODE] WHERE P.[CONCAT_OPERATION_CODE] = ? ORDER BY "
                           "P.[OP_PATH_STEP]")))
        while (query.next()) {
            ++steps;
            const QString step = query.value(1).toString();
            if (step == u"1" && query.value(2).toString() != u"9601") *supported = 0;
            if (step == u"2") result = query.value(0).toString();
        }
    if (steps > 2 || result.isEmpty()) *supported = 0;
    return result;
}

EpsgOperationInfo KxEpsgObjectQueries::QueryOperationInfo(const QString& operationCode) const
{
    using namespace kxepsgobjectqueries;
    EpsgOperationInfo info;
    QSqlQuery query(m_db);
    if (!Run(query, operationCode,
             QStringLiteral("SELECT O.[REVISION_DATE], O.[COORD_TFM_VERSION], O.[COORD_OP_ACCURACY], O.[CHANGE_ID], "
                            "S.[SCOPE] FROM ([COORDINATE_OPERATION] AS O LEFT JOIN [USAGE] AS U ON "
                            "(U.[OBJECT_CODE] = O.[COORD_OP_CODE] AND U.[OBJECT_TABLE_NAME] LIKE "
                            "'COORDINATE_OPERATION')) LEFT JOIN [SCOPE] AS S ON S.[SCOPE_CODE] = U.[SCOPE_CODE] WHERE "
                            "O.[COORD_OP_CODE] = ?")))
        return info;
    QString change;
    // The left joins give one row per usage, so an operation with several usages passes here
    // several times and the scope of the last one stays.
    while (query.next()) {
        info.revisionDate = DateText(query.value(0));
        info.version = TextOf(query.value(1));
        info.accuracy = TextOf(query.value(2));
        change = TextOf(query.value(3));
        info.scope = TextOf(query.value(4));
    }
    // The change id up to its first blank, as a number: the change whose report date the operation shows.
    bool number = false;
    const double id = change.section(u' ', 0, 0).toDouble(&number);
    QSqlQuery report(m_db);
    // The change id is compared as a number: from a text such as "2002.15 2003.4" only 2002.15 is
    // looked up. Without a number the report date stays empty and the other fields are returned.
    if (!number || !report.prepare(QStringLiteral("SELECT [REPORT_DATE] FROM [CHANGE] WHERE [CHANGE_ID] = ?")))
        return info;
    report.addBindValue(id);
    if (report.exec())
        while (report.next())
            info.reportDate = DateText(report.value(0));
    return info;
}

void KxEpsgObjectQueries::GetProjectionCode(const QString& projectionName, int* code)
{
    static const char* const names[] = {
        "GK",    "UTM",       "Soldner",   "Lambert", "Lambert II", "Stereo", "Schweizer Doppelprojektion",
        nullptr, "Stereo II", "Plattkarte"};
    for (int i = 0; i < 10; ++i)
        if (names[i] && projectionName == QLatin1String(names[i])) {
            *code = i;
            return;
        }
}

double KxEpsgObjectQueries::StripOrigin(const QString& conversionCode)
{
    const int code = conversionCode.trimmed().toInt();
    // With this origin the central meridian of zone n is -183 + 6n degrees: code 16031, zone 31,
    // gives 3 degrees. Codes between the two ranges, such as 16070, and text that is no number
    // give 0.
    return (code >= 16001 && code <= 16060) || (code >= 16101 && code <= 16160) ? -183.0 : 0.0;
}
