/*
 * Answers questions about EPSG codes with SQL over an ODBC connection and turns the rows into a
 * KxDatumSystem and a list of projection parameters. The constructor opens a SQLite file directly
 * and sends other files through KxEpsgCache first. GetDefinition is the main path: GetCrsRows
 * finds the conversion and datum of a system, GetDatumParams the ellipsoid and prime meridian,
 * GetProjectionParams the coded parameters, and GetOperationParams the optional datum shift. The
 * latter three read their numbers through GetUnitCaps, so the arithmetic after them counts on
 * degrees, metres and plain factors.
 */
#include "epsg/KxEpsgDatabase.h"

#include "epsg/KxEpsgCache.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <cmath>
#include <numbers>
#include <set>

namespace
{
/// The projection names of the coordinate reference system by code (the local code 7 has no EPSG method).
const QStringList& EpsgProjectionNames()
{
    // The position in this list is the projection code: GetDefinition returns it and
    // GetProjectionParam switches on it. Entries may be renamed, but not moved.
    static const QStringList names = {QStringLiteral("GK"),
                                      QStringLiteral("UTM"),
                                      QStringLiteral("Soldner"),
                                      QStringLiteral("Lambert"),
                                      QStringLiteral("Lambert II"),
                                      QStringLiteral("Stereo"),
                                      QStringLiteral("Schweizer Doppelprojektion"),
                                      QStringLiteral("Lokal"),
                                      QStringLiteral("Stereo II"),
                                      QStringLiteral("Plattkarte")};
    return names;
}

/// The parameter codes that belong to the projection of a method.
std::set<int> EpsgParametersOf(int method)
{
    // GetProjectionParams uses the set twice: a parameter outside it fails the conversion, and an
    // empty set marks a method that is not supported.
    switch (method) {
    case 9807:
    case 9806:
    case 9801:
    case 9809:
        return {8801, 8802, 8805, 8806, 8807};
    case 1028:
        return {8802, 8806, 8807, 8823};
    case 9815:
        return {8811, 8812, 8813, 8814, 8815, 8816, 8817};
    case 9802:
        return {8821, 8822, 8823, 8824, 8826, 8827};
    default:
        return {};
    }
}

/// A query with its values bound in order; false when it does not run.
bool EpsgRun(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql)) return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

/// The code as a number; false for a text that is no integer.
bool EpsgCode(const QString& text, qlonglong* code)
{
    // Surrounding blanks are accepted, so " 4326 " gives 4326, while "4326.0" or an empty text is
    // refused and leaves 0 in the code.
    bool ok = false;
    *code = text.trimmed().toLongLong(&ok);
    return ok;
}

/// Sexagesimal D.MMSS (or D.MM with decimal minutes) to decimal degrees.
double EpsgFromSexagesimal(double value, bool secondsPart)
{
    // The sign is split off first, so that floor works on the magnitude and -0.30 keeps its sign
    // although its degrees are 0.
    const double sign = value < 0.0 ? -1.0 : 1.0, v = std::fabs(value);
    // The small amounts added before floor absorb binary rounding: 52.3 is stored slightly below
    // its value, so the rest comes out as 29.9999999999997. Without the addition the minutes would
    // be 29 and the seconds nearly 100, giving about 52.511 instead of 52.5.
    const double degrees = std::floor(v + 1e-12), rest = (v - degrees) * 100.0;
    if (!secondsPart) return sign * (degrees + rest / 60.0);
    // For example, 52.3015 splits into 52 degrees, 30 minutes and 15 seconds, which is 52.504167.
    // Without the seconds part, 52.305 is 52 degrees and 30.5 minutes, which is 52.508333.
    const double minutes = std::floor(rest + 1e-9), seconds = (rest - minutes) * 100.0;
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
}

/// The leading number of a text (as C's atof reads it); ok false when there is none.
double EpsgLeadingNumber(const QString& text, bool* ok)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    *ok = match.hasMatch();
    return *ok ? match.captured(0).toDouble() : 0.0;
}
} // namespace

bool KxEpsgDatabase::Select(QSqlQuery& query, const QString& codeText, qlonglong* code, const QString& sql,
                            const QVariantList& more)
{
    // The code is parsed before the list of values is built, so it is bound first and any further
    // values follow; the SQL has to place its marks in that order. A code that is no integer runs
    // no query.
    return EpsgCode(codeText, code) && EpsgRun(query, sql, QVariantList{*code} + more);
}

KxEpsgDatabase::KxEpsgDatabase(const QString& path)
{
    static std::atomic<int> counter{0};
    // Each instance needs a connection name of its own, as a second connection of the same name
    // would replace the first one in Qt.
    m_connection = QStringLiteral("KxEpsgDatabase%1").arg(++counter);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connection);
    const bool sqlite = path.endsWith(QStringLiteral(".sqlite")) || path.endsWith(QStringLiteral(".db"));
    // When no local copy can be made, the empty result sends the original file straight to the
    // MDBTools driver below.
    const QString copy = sqlite ? path : KxEpsgCache::LocalCopyOf(path);
    m_db.setDatabaseName(!copy.isEmpty() ? QStringLiteral("DRIVER={SQLite3};Database=%1;ReadOnly=1").arg(copy)
                                         : QStringLiteral("DRIVER={MDBTools};DBQ=%1").arg(path));
    m_db.open();
    m_search = std::make_unique<KxEpsgSearch>(m_db);
    m_objects = std::make_unique<KxEpsgObjectQueries>(m_db);
    m_grids = std::make_unique<KxEpsgGridQueries>(m_db);
}

KxEpsgDatabase::~KxEpsgDatabase()
{
    // The order matters: the query objects were built on the connection and go first, then the
    // connection is closed and the member's own handle dropped. Qt wants no handle left when the
    // connection is removed.
    m_search.reset();
    m_objects.reset();
    m_grids.reset();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QString KxEpsgDatabase::EPSG2Proj(const QString& methodCode)
{
    const QStringList& names = EpsgProjectionNames();
    // A code without a name is returned as it came, which GetDefinition then fails to find among
    // the names. For 9807 the answer joins two names; GetProjectionParams replaces it by one of
    // them once the parameters are known.
    switch (methodCode.trimmed().toInt()) {
    case 9807:
        return names[0] + QStringLiteral(" / ") + names[1];
    case 9806:
        return names[2];
    case 9801:
        return names[3];
    case 9802:
        return names[4];
    case 9830:
        return names[5];
    case 9815:
        return names[6];
    case 9809:
        return names[8];
    case 1028:
        return names[9];
    default:
        return methodCode;
    }
}

// Converts a value to decimal degrees, metres or a plain factor, depending on the range its unit
// code falls in. Codes outside the three ranges and values that cannot be read give 0.0 with ok at
// 0, so callers must look at ok before they use the number.
double KxEpsgDatabase::GetUnitCaps(const QString& value, const QString& unitCode, int* ok, QString* unitLabel)
{
    *ok = 0;
    qlonglong unit = 0;
    if (!EpsgCode(unitCode, &unit)) return 0.0;
    const bool angle = unit >= 9101 && unit <= 9120, length = unit >= 9001 && unit <= 9099,
               scale = unit >= 9201 && unit <= 9203;
    if (!angle && !length && !scale) return 0.0;
    // The label depends on the unit alone and is set even if the value then turns out to be
    // unreadable; scale units get an empty one.
    if (unitLabel) *unitLabel = angle ? QStringLiteral(" (Grad)") : length ? QStringLiteral(" (m)") : QString();
    // These units pack degrees, minutes and seconds into digits, so no single factor can convert
    // them; the other units go through the factors of the table.
    static const std::set<qlonglong> sexagesimal = {9107, 9108, 9110, 9111, 9115, 9118, 9119, 9120};
    if (angle && sexagesimal.count(unit)) {
        QString text = value;
        text.remove(u' ');
        const double sign = text.contains(u'W') || text.contains(u'S') ? -1.0 : 1.0;
        for (QChar c : {u'W', u'E', u'S', u'N'})
            text.remove(c);
        // With these units the decimal point belongs to the last part of the text. Dropping it
        // before the degree sign becomes the point leaves one run of digits: 52°30'15.5"N turns
        // into 52.30155, which is read as 52 degrees, 30 minutes and 15.5 seconds, or 52.504306.
        if (unit == 9107 || unit == 9108 || unit == 9120) text.remove(u'.');
        text.replace(u'°', u'.');
        text.remove(u'\'');
        text.remove(u'"');
        bool read = false;
        const double number = EpsgLeadingNumber(text, &read);
        if (!read) return 0.0;
        *ok = 1;
        // These four carry decimal minutes after the point, the remaining ones minutes and
        // seconds.
        const bool decimalMinutes = unit == 9111 || unit == 9115 || unit == 9118 || unit == 9119;
        return sign * EpsgFromSexagesimal(number, !decimalMinutes);
    }
    bool read = false;
    const double number = value.trimmed().toDouble(&read);
    QSqlQuery query(m_db);
    if (!read ||
        !EpsgRun(query, QStringLiteral("SELECT [FACTOR_B], [FACTOR_C] FROM [UNIT OF MEASURE] WHERE [UOM_CODE] = ?"),
                 {unit}))
        return 0.0;
    double factor = 0.0;
    while (query.next())
        factor = query.value(1).toDouble() != 0.0 ? query.value(0).toDouble() / query.value(1).toDouble() : 0.0;
    *ok = 1;
    // The two factors of an angle unit lead to radians, hence the step to degrees: with a factor
    // of pi/200, a value of 100 gives 90. Lengths and scales need the factor only.
    return angle ? number * factor * 180.0 / std::numbers::pi : number * factor;
}

// Succeeds only if exactly one row matches and both its semi-major axis and its prime meridian
// convert. The output texts are filled while reading, so after a failure they may already hold new
// values.
bool KxEpsgDatabase::GetDatumParams(const QString& datumCode, QString& datumName, QString& semiMajor,
                                    QString& inverseFlattening, QString& ellipsoidName, double* greenwichLongitude)
{
    QSqlQuery query(m_db);
    qlonglong code = 0;
    if (!Select(query, datumCode, &code,
                QStringLiteral("SELECT D.[DATUM_NAME], E.[ELLIPSOID_NAME], E.[SEMI_MAJOR_AXIS], E.[UOM_CODE], "
                               "E.[INV_FLATTENING], E.[SEMI_MINOR_AXIS], P.[GREENWICH_LONGITUDE], P.[UOM_CODE] "
                               "FROM ([DATUM] AS D INNER JOIN [ELLIPSOID] AS E ON D.[ELLIPSOID_CODE] = "
                               "E.[ELLIPSOID_CODE]) INNER JOIN [PRIME MERIDIAN] AS P ON D.[PRIME_MERIDIAN_CODE] = "
                               "P.[PRIME_MERIDIAN_CODE] WHERE D.[DATUM_CODE] = ?")))
        return false;
    int rows = 0, ok = 1;
    while (query.next()) {
        ++rows;
        int good = 0;
        const double a = GetUnitCaps(query.value(2).toString(), query.value(3).toString(), &good, nullptr);
        ok = ok && good;
        const double invf = query.value(4).toDouble(), b = query.value(5).toDouble();
        datumName = query.value(0).toString();
        ellipsoidName = query.value(1).toString();
        semiMajor = QString::number(a, 'f', 6);
        // The stored inverse flattening is preferred; otherwise it follows from the axes as a / (a
        // - b), so 6378137 and 6356752.314 give about 298.257. If neither is available, as for a
        // sphere with equal axes, the text stays empty and GetDefinition takes b equal to a.
        inverseFlattening = invf > 0.0         ? query.value(4).toString()
                            : b > 0.0 && b < a ? QString::number(a / (a - b), 'f', 15)
                                               : QString();
        *greenwichLongitude = GetUnitCaps(query.value(6).toString(), query.value(7).toString(), &good, nullptr);
        ok = ok && good;
    }
    return rows == 1 && ok;
}

// Collects the seven parameters of a datum shift: three translations in metres, three rotations in
// degrees and the scale as a factor. Operations with a grid file, with methods other than those
// listed below, or with the wrong number of parameters are refused; the array may be partly filled
// by then.
bool KxEpsgDatabase::GetOperationParams(const QString& operationCode, double params[7])
{
    QSqlQuery query(m_db);
    qlonglong code = 0;
    if (!Select(query, operationCode, &code,
                QStringLiteral("SELECT O.[COORD_OP_METHOD_CODE], O.[TARGET_CRS_CODE], U.[PARAM_SIGN_REVERSAL], "
                               "V.[PARAMETER_CODE], V.[PARAMETER_VALUE], V.[UOM_CODE], V.[PARAM_VALUE_FILE_REF] "
                               "FROM (([COORDINATE_OPERATION PARAMETER VALUE] AS V INNER JOIN [COORDINATE_OPERATION] "
                               "AS O ON V.[COORD_OP_CODE] = O.[COORD_OP_CODE]) INNER JOIN "
                               "[COORDINATE_OPERATION PARAMETER USAGE] AS U ON (U.[COORD_OP_METHOD_CODE] = "
                               "V.[COORD_OP_METHOD_CODE] AND U.[PARAMETER_CODE] = V.[PARAMETER_CODE])) INNER JOIN "
                               "[COORDINATE_OPERATION METHOD] AS M ON M.[COORD_OP_METHOD_CODE] = "
                               "O.[COORD_OP_METHOD_CODE] WHERE V.[COORD_OP_CODE] = ? AND M.[REVERSE_OP] <> 0 "
                               "ORDER BY U.[SORT_ORDER]")))
        return false;
    int method = 0, target = 0, count = 0;
    bool ok = true;
    // A method with translations only sets the first three entries, so the rotations and the scale
    // have to start at zero.
    std::fill(params, params + 7, 0.0);
    std::array<bool, 7> reversed{};
    while (query.next()) {
        if (!query.value(6).toString().trimmed().isEmpty()) return false; // a grid transformation
        method = query.value(0).toInt();
        target = query.value(1).toInt();
        const int parameter = query.value(3).toInt();
        int good = 0;
        const double value = GetUnitCaps(query.value(4).toString(), query.value(5).toString(), &good, nullptr);
        // Codes 8605 to 8611 map to entries 0 to 6, so 8608 is the first rotation in params[3].
        // The check before it keeps the index inside the array.
        if (parameter < 8605 || parameter > 8611 || !good)
            ok = false;
        else
            params[parameter - 8605] = value, reversed[parameter - 8605] = query.value(2).toString() == u"Yes";
        ++count;
    }
    static const std::set<int> positionVector = {9606, 1037, 1033}, frame = {9607, 1038, 1032},
                               translations = {9603, 1035, 1031};
    if (positionVector.count(method) || frame.count(method)) {
        // Position vector methods and coordinate frame methods describe the same rotation with
        // opposite signs. Negating entries 3 to 5 for the former leaves one convention, that of
        // the frame, for the callers.
        ok = ok && count == 7;
        if (positionVector.count(method))
            for (int i = 3; i < 6; ++i)
                params[i] = -params[i];
    } else if (translations.count(method)) {
        ok = ok && count == 3;
    } else {
        return false;
    }
    static const std::set<int> towardsWgs = {4326, 4978, 4979, 4258, 4937, 4936};
    // If the target is none of these systems, the parameters that the dataset marks as reversible
    // by sign are negated. This comes on top of the change of convention: a position vector
    // rotation of 4 becomes -4 above and 4 again here.
    if (!towardsWgs.count(target))
        for (int i = 0; i < 7; ++i)
            if (reversed[static_cast<std::size_t>(i)]) params[i] = -params[i];
    return ok;
}

// Fills codes and values side by side in the sort order of the method, entry i of one belonging to
// entry i of the other. Unused entries keep code 0, which matches no parameter looked up later.
bool KxEpsgDatabase::GetProjectionParams(const QString& conversionCode, QString& projectionName, int codes[7],
                                         double values[7], QString* message)
{
    QSqlQuery query(m_db);
    qlonglong code = 0;
    if (!Select(query, conversionCode, &code,
                QStringLiteral("SELECT O.[COORD_OP_METHOD_CODE], V.[PARAMETER_CODE], V.[PARAMETER_VALUE], "
                               "V.[UOM_CODE] FROM ([COORDINATE_OPERATION PARAMETER VALUE] AS V INNER JOIN "
                               "[COORDINATE_OPERATION] AS O ON V.[COORD_OP_CODE] = O.[COORD_OP_CODE]) INNER JOIN "
                               "[COORDINATE_OPERATION PARAMETER USAGE] AS U ON (U.[COORD_OP_METHOD_CODE] = "
                               "V.[COORD_OP_METHOD_CODE] AND U.[PARAMETER_CODE] = V.[PARAMETER_CODE]) "
                               "WHERE V.[COORD_OP_CODE] = ? ORDER BY U.[SORT_ORDER]")))
        return false;
    std::fill(codes, codes + 7, 0);
    std::fill(values, values + 7, 0.0);
    int method = 0, rows = 0;
    bool ok = true, utm = false;
    // The limit is tested before the next row is fetched, so at most seven entries are written.
    // The method is still 0 for the first row and known from then on, which lets only 9815 go on
    // to a seventh.
    while (rows < (method == 9815 ? 7 : 6) && query.next()) {
        method = query.value(0).toInt();
        if (method == 9830) {
            // Polar stereographic: the stereographic series of the reference system is undefined at a pole.
            if (message) *message = QStringLiteral("EPSG method 9830 (polar stereographic) is not supported");
            return false;
        }
        const int parameter = query.value(1).toInt();
        int good = 0;
        const double value = GetUnitCaps(query.value(2).toString(), query.value(3).toString(), &good, nullptr);
        // A bad row only clears the flag, and reading goes on; the message is composed once after
        // the loop.
        if (query.value(2).toString().trimmed().isEmpty() || !good || !EpsgParametersOf(method).count(parameter))
            ok = false;
        // Separates the two names that share method 9807: a scale of 0.9996 makes it the second
        // name, while scale 1 with 0 for parameter 8801 leaves the first.
        if ((parameter == 8801 && value != 0.0) || (parameter == 8805 && value != 1.0)) utm = true;
        codes[rows] = parameter;
        values[rows] = value;
        ++rows;
    }
    projectionName = EPSG2Proj(QString::number(method));
    if (method == 9807) projectionName = EpsgProjectionNames()[utm ? 1 : 0];
    if (method == 9815) {
        // Azimuth and skew of 90 degrees and scale 1 on the initial line: the seventh value takes the azimuth's place.
        const auto valueOf = [&](int parameter) {
            for (int i = 0; i < 7; ++i)
                if (codes[i] == parameter) return values[i];
            return 0.0;
        };
        // A parameter that is missing reads as 0 and so fails this test as well. The test has to
        // come before the loop below, which overwrites the entry of 8813.
        if (valueOf(8813) != 90.0 || valueOf(8814) != 90.0 || valueOf(8815) != 1.0) ok = false;
        for (int i = 0; i < 6; ++i)
            if (codes[i] == 8813) codes[i] = codes[6], values[i] = values[6];
    }
    if (!ok && message) *message = QStringLiteral("EPSG conversion %1: unsupported method or parameter").arg(code);
    return ok && rows > 0 && !EpsgParametersOf(method).empty();
}

// Arranges the coded parameters in the order that each projection code expects. Several cases
// leave entries of p unwritten, and an unknown code writes none, so the caller must have set the
// array beforehand.
void KxEpsgDatabase::GetProjectionParam(int projectionCode, const int codes[7], const double values[7], double p[6],
                                        double greenwichLongitude)
{
    // The fallback stands in for a parameter the conversion does not have; for the scale it is 1,
    // so that a projection without parameter 8805 is left unscaled.
    const auto v = [&](int parameter, double fallback) {
        for (int i = 0; i < 7; ++i)
            if (codes[i] == parameter) return values[i];
        return fallback;
    };
    switch (projectionCode) {
    case 0:
    case 1:
        // The longitude in the dataset counts from the datum's own prime meridian, and adding that
        // meridian's longitude makes it count from Greenwich: 30 with a meridian at -17.666667
        // becomes 12.333333.
        p[0] = v(8805, 1.0), p[1] = v(8802, 0.0) + greenwichLongitude, p[2] = 0.0, p[3] = v(8806, 0.0);
        p[4] = v(8807, 0.0), p[5] = v(8801, 0.0);
        break;
    case 2:
    case 3:
    case 8:
        p[0] = v(8805, 1.0), p[1] = v(8802, 0.0) + greenwichLongitude, p[2] = v(8801, 0.0), p[3] = v(8806, 0.0);
        p[4] = v(8807, 0.0);
        break;
    case 4:
        // The two parallels may be stored in either order; the lower one goes to p[0] and the
        // higher one to p[2], so 49 and 46 become 46 and 49.
        p[0] = std::min(v(8823, 0.0), v(8824, 0.0)), p[1] = v(8822, 0.0), p[2] = std::max(v(8823, 0.0), v(8824, 0.0));
        p[3] = v(8826, 0.0), p[4] = v(8827, 0.0), p[5] = v(8821, 0.0);
        break;
    case 5:
        p[0] = 1.0, p[1] = v(8833, 0.0), p[2] = v(8832, 0.0), p[3] = v(8826, 0.0), p[4] = v(8827, 0.0);
        break;
    case 6:
        p[1] = v(8812, 0.0), p[2] = v(8811, 0.0), p[3] = v(8816, 0.0), p[4] = v(8817, 0.0);
        break;
    case 9:
        p[1] = v(8802, 0.0), p[2] = v(8823, 0.0), p[3] = v(8806, 0.0), p[4] = v(8807, 0.0);
        break;
    default:
        break;
    }
}

void KxEpsgDatabase::GetCRSTable(QString& sql, const QString& crsCode, int kind)
{
    // The datum set: for a datum code the code to use, its prime meridian and ellipsoid. An ensemble that stands
    // for its newest member gives that member only, so that each system appears once per extent.
    const QString ensembles = kind == 0   ? QStringLiteral("6258")
                              : kind == 1 ? QStringLiteral("6326")
                                          : QStringLiteral("6258, 6326");
    // The fragment starts inside a select list and ends after the joined tables, so each user puts
    // its own columns before it and a further join or a WHERE after it.
    const QString names = QStringLiteral(
        "P.[PRIME_MERIDIAN_NAME] AS PM_NAME, E.[ELLIPSOID_NAME] AS ELL_NAME FROM (([DATUM] AS D INNER JOIN "
        "[ELLIPSOID] AS E ON D.[ELLIPSOID_CODE] = E.[ELLIPSOID_CODE]) INNER JOIN [PRIME MERIDIAN] AS P ON "
        "D.[PRIME_MERIDIAN_CODE] = P.[PRIME_MERIDIAN_CODE])");
    const QString members =
        QStringLiteral("SELECT M.[DATUM_ENSEMBLE_CODE] AS DATUM_CODE, M.[DATUM_CODE] AS DATCODE, %1 INNER JOIN "
                       "[DATUMENSEMBLEMEMBER] AS M ON M.[DATUM_CODE] = D.[DATUM_CODE] WHERE M.[DATUM_ENSEMBLE_CODE] IN "
                       "(%2) AND M.[DATUM_SEQUENCE] = (SELECT MAX(N.[DATUM_SEQUENCE]) FROM [DATUMENSEMBLEMEMBER] AS N "
                       "WHERE N.[DATUM_ENSEMBLE_CODE] = M.[DATUM_ENSEMBLE_CODE])")
            .arg(names, ensembles);
    // Kind 1 keeps only systems based on ensemble 6326. The other kinds take every datum under its
    // own code and add the ensembles through their newest member; with kind 0 only 6258 is
    // replaced in this way, and 6326 stays an ordinary datum.
    const QString datumSet =
        kind == 1 ? members
                  : QStringLiteral("SELECT D.[DATUM_CODE] AS DATUM_CODE, D.[DATUM_CODE] AS DATCODE, %1 WHERE "
                                   "D.[DATUM_CODE] NOT IN (%2) UNION ALL %3")
                        .arg(names, ensembles, members);
    // GetCrsRows reads these sixteen columns by position, so a new column must not be put between
    // them; the ones that kind 1 adds come after them.
    sql += QStringLiteral(
        "SELECT CRS.[COORD_REF_SYS_CODE] AS CRS_CODE, CRS.[COORD_REF_SYS_NAME] AS CRS_NAME, "
        "CRS.[PROJECTION_CONV_CODE] AS CRS_PROJ, EXT.[EXTENT_NAME] AS CRS_EXTENT, CRS1.[COORD_REF_SYS_CODE] AS "
        "CRS1_CODE, CRS2.[COORD_REF_SYS_CODE] AS CRS2_CODE, CRS3.[COORD_REF_SYS_CODE] AS CRS3_CODE, "
        "OP.[COORD_OP_METHOD_CODE] AS OP_PROJCODE, DATENS.DATCODE AS DAT_CODE, DAT.[DATUM_NAME] AS DAT_NAME, "
        "DATENS.PM_NAME AS PM_NAME, DATENS.ELL_NAME AS ELL_NAME, EXT.[BBOX_EAST_BOUND_LON] AS CRS_EAST, "
        "EXT.[BBOX_NORTH_BOUND_LAT] AS CRS_NORTH, EXT.[BBOX_WEST_BOUND_LON] AS CRS_WEST, "
        "EXT.[BBOX_SOUTH_BOUND_LAT] AS CRS_SOUTH");
    if (kind == 1)
        sql += QStringLiteral(", NULL AS OP_CODE, NULL AS OP_ACC, NULL AS OP_TYPE, NULL AS OPTOWGS, NULL AS "
                              "OP_EXTENT, NULL AS OP_EAST, NULL AS OP_NORTH, NULL AS OP_WEST, NULL AS OP_SOUTH");
    // The left joins keep a system that has no usage, extent or second base system, with nulls in
    // those columns. A system with several usages gives one row for each. The datum comes from the
    // base system CRS1, not from the projected system itself, and deprecated systems are left out.
    sql += QStringLiteral(
               " FROM ((((((([COORDINATE REFERENCE SYSTEM] AS CRS LEFT JOIN (SELECT [OBJECT_CODE], [EXTENT_CODE] FROM "
               "[USAGE] WHERE [OBJECT_TABLE_NAME] = 'Coordinate Reference System') AS USG ON USG.[OBJECT_CODE] = "
               "CRS.[COORD_REF_SYS_CODE]) LEFT JOIN [EXTENT] AS EXT ON EXT.[EXTENT_CODE] = USG.[EXTENT_CODE]) "
               "INNER JOIN [COORDINATE REFERENCE SYSTEM] AS CRS1 ON CRS1.[COORD_REF_SYS_CODE] = "
               "CRS.[BASE_CRS_CODE]) LEFT JOIN [COORDINATE REFERENCE SYSTEM] AS CRS2 ON CRS2.[COORD_REF_SYS_CODE] = "
               "CRS1.[BASE_CRS_CODE]) LEFT JOIN [COORDINATE REFERENCE SYSTEM] AS CRS3 ON CRS3.[COORD_REF_SYS_CODE] = "
               "CRS2.[BASE_CRS_CODE]) INNER JOIN [COORDINATE_OPERATION] AS OP ON OP.[COORD_OP_CODE] = "
               "CRS.[PROJECTION_CONV_CODE]) INNER JOIN [DATUM] AS DAT ON DAT.[DATUM_CODE] = CRS1.[DATUM_CODE]) "
               "INNER JOIN (%1) AS DATENS ON DATENS.DATUM_CODE = DAT.[DATUM_CODE] WHERE CRS.[DEPRECATED] = 0 AND "
               "CRS.[COORD_REF_SYS_KIND] = 'projected' AND OP.[COORD_OP_TYPE] = 'conversion'")
               .arg(datumSet);
    // Adds one mark to the text, which the caller has to bind. GetCrsRows decides by the same test
    // on the code, so the two conditions must stay alike.
    if (!crsCode.trimmed().isEmpty()) sql += QStringLiteral(" AND CRS.[COORD_REF_SYS_CODE] = ?");
}

bool KxEpsgDatabase::GetCrsRows(const QString& crsCode, int kind, std::vector<CrsRow>& rows)
{
    QString sql;
    GetCRSTable(sql, crsCode, kind);
    QSqlQuery query(m_db);
    qlonglong code = 0;
    const bool one = !crsCode.trimmed().isEmpty();
    if (one ? !Select(query, crsCode, &code, sql) : !EpsgRun(query, sql, {})) return false;
    const auto text = [&query](int column) { return query.value(column).toString(); };
    const auto number = [&query](int column) {
        // A bound that is null becomes 1e100, which no longitude or latitude can reach, so that it
        // cannot be confused with a real 0.
        return query.value(column).isNull() ? 1e100 : query.value(column).toDouble();
    };
    while (query.next())
        rows.push_back({text(0),
                        text(1),
                        text(2),
                        text(3),
                        {text(4), text(5), text(6)},
                        text(7),
                        text(8),
                        text(9),
                        text(10),
                        text(11),
                        number(12),
                        number(13),
                        number(14),
                        number(15)});
    return true;
}

// Fills system, code and p only after every query and check has passed; on failure they keep their
// values, though the message may be set. The entries of p that GetProjectionParam does not write
// for the projection remain the caller's.
bool KxEpsgDatabase::GetDefinition(const QString& crsCode, const QString& operationCode, KxDatumSystem& system,
                                   int* code, double p[6], QString* message)
{
    QString memberName, semiMajor, inverseFlattening, ellipsoidName, projectionName;
    double greenwich = 0.0, values[7] = {}, params[7] = {};
    int codes[7] = {};
    // The system's row (the last of its extents): its conversion, the datum to use (the newest member of an
    // ensemble) and the name of its own datum.
    std::vector<CrsRow> rows;
    if (!IsOpen() || crsCode.trimmed().isEmpty() || !GetCrsRows(crsCode, 2, rows) || rows.empty()) return false;
    const CrsRow& crs = rows.back();
    if (!GetDatumParams(crs.datumCode, memberName, semiMajor, inverseFlattening, ellipsoidName, &greenwich) ||
        !GetProjectionParams(crs.conversion, projectionName, codes, values, message))
        return false;
    // A blank operation code or "0" means no datum shift: the parameters stay zero, and so do
    // shifts, rotations and scale.
    if (!operationCode.trimmed().isEmpty() && operationCode.trimmed() != u"0" &&
        !GetOperationParams(operationCode, params))
        return false;
    const int index = static_cast<int>(EpsgProjectionNames().indexOf(projectionName));
    // A name that is not in the list gives -1, and 7 is the local projection, which no EPSG method
    // describes.
    if (index < 0 || index == 7) return false;
    const double a = semiMajor.toDouble(), invf = inverseFlattening.toDouble();
    // With a = 6378137 and 298.257223563 this gives b = 6356752.314. An inverse flattening of 0
    // stands for a sphere, where b equals a and the second eccentricity below becomes 0.
    const double b = invf > 0.0 ? a * (1.0 - 1.0 / invf) : a;
    system.name = crs.datumName;
    system.a = a;
    system.secondEccSq = (a * a - b * b) / (b * b);
    // The name carries both half axes with three decimals, for example "WGS
    // 84;6378137.000;6356752.314".
    system.ellipsoidName = QStringLiteral("%1;%2;%3").arg(ellipsoidName).arg(a, 0, 'f', 3).arg(b, 0, 'f', 3);
    system.shifts = {params[0], params[1], params[2]};
    // Rotations change from degrees to arc seconds and the scale from a factor to parts per
    // million, so 0.0001 degrees become 0.36 and -0.000002 becomes -2.
    system.rotations = {params[3] * 3600.0, params[4] * 3600.0, params[5] * 3600.0};
    system.scale = params[6] * 1e6;
    *code = index;
    GetProjectionParam(index, codes, values, p, greenwich);
    return true;
}
