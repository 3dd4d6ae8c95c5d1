// Writing points into a coordinate table through type 42 (KxAccessFile) at 10^4 and 10^5 points, half of them
// updates of rows already in the table and half inserts, on a SQLite file through the SQLite ODBC driver (the
// driver manager's own list must name "SQLite3"). The peer in the same run is a bare loop of the same statements:
// the names of the table read once, then one prepared UPDATE and one prepared INSERT executed per point with bound
// values, in one transaction on one QSqlDatabase. Each run starts from a copy of the same file (not timed).
// Goal: growth at most 12 times for ten times the points; the format within 2 times the bare loop.
// Preparing every statement anew made the format 2.0 times the bare loop; the database layer now keeps the prepared
// statements of a connection. Measured since (the checking build of the tests, one core): 1.7 times the bare loop at
// 10^4 and 10^5 points, growth 11.4 (the bare loop's own growth is alike: the name index of the table).
// The program prints the ratios.

#include "access/KxAccessFile.h"

#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <set>

namespace
{
QTemporaryDir& AccessBenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QString AccessBenchName(std::int64_t k)
{
    return QStringLiteral("P%1").arg(k);
}

/// Runs the statements on the file through the SQLite ODBC driver in one transaction; false when it fails.
bool AccessBenchRun(const QString& path, const std::function<bool(QSqlDatabase&)>& work)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("AccessBench"));
        db.setDatabaseName(QStringLiteral("DRIVER={SQLite3};Database=") + path);
        ok = db.open() && db.transaction() && work(db) && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("AccessBench"));
    return ok;
}

/// The table with half of the points' names (P0 to P(n/2 - 1)), indexed by name, made once per size.
QString AccessBenchTemplate(std::int64_t points)
{
    const QString path = AccessBenchFolder().filePath(QStringLiteral("template-%1.mdb").arg(points));
    if (QFile::exists(path)) return path;
    AccessBenchRun(path, [points](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("CREATE TABLE Koord (Name VARCHAR(16), X DOUBLE, Y DOUBLE, Z DOUBLE, "
                                       "Code VARCHAR(16))")) ||
            !query.exec(QStringLiteral("CREATE INDEX KoordName ON Koord (Name)")) ||
            !query.prepare(QStringLiteral("INSERT INTO Koord VALUES (?, 1.0, 2.0, 3.0, 'A')")))
            return false;
        for (std::int64_t k = 0; k < points / 2; ++k) {
            query.addBindValue(AccessBenchName(k));
            if (!query.exec()) return false;
        }
        return true;
    });
    return path;
}

/// A fresh copy of the template to write into.
QString AccessBenchCopy(std::int64_t points)
{
    const QString path = AccessBenchFolder().filePath(QStringLiteral("run.mdb"));
    QFile::remove(path);
    QFile::copy(AccessBenchTemplate(points), path);
    return path;
}

/// Points P0 ... P(n - 1) in a shuffled order: those below n/2 are in the table (updates), the others inserts.
std::int64_t AccessBenchPointName(std::int64_t k, std::int64_t points)
{
    return (k * 7919) % points;
}

double AccessBenchX(std::int64_t k)
{
    return 3512000.0 + 0.001 * static_cast<double>(k);
}

KxAccessSettings AccessBenchSettings()
{
    KxAccessSettings settings;
    settings.table = QStringLiteral("Koord");
    settings.columnName = QStringLiteral("Name");
    settings.columnEast = QStringLiteral("X");
    settings.columnNorth = QStringLiteral("Y");
    settings.columnHeight = QStringLiteral("Z");
    settings.columns[0] = QStringLiteral("Code");
    settings.validVt = 0;
    return settings;
}

void BM_AccessWrite(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    KxObjectTypes types;
    KxObjectType* code = types.GetObjectType(QStringLiteral("B"), 1, 0);
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = AccessBenchCopy(points);
        state.ResumeTiming();
        KxAccessFile file(&types);
        KxDatabaseContext context;
        context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
        file.SetDatabaseContext(context);
        file.SetSettings(AccessBenchSettings());
        file.SetShowDialog(0);
        if (!file.Open(path, 4)) {
            state.SkipWithError("the table does not open");
            return;
        }
        tag_OBJINFO info;
        info.pObjType = code;
        for (std::int64_t k = 0; k < points; ++k) {
            const std::u16string name =
                AccessBenchName(AccessBenchPointName(k, points)).leftJustified(16).toStdU16String();
            file.Write(name.c_str(), AccessBenchX(k), 5805000.0, 45.5, 7, &info, nullptr);
        }
        if (file.Close() != 1) {
            state.SkipWithError("the write was abandoned");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * points);
}

bool AccessBenchBareLoop(QSqlDatabase& db, std::int64_t points)
{
    std::set<QString> names;
    {
        QSqlQuery keys(db);
        keys.setForwardOnly(true);
        if (!keys.exec(QStringLiteral("SELECT Name FROM Koord"))) return false;
        while (keys.next())
            names.insert(keys.value(0).toString());
    }
    QSqlQuery update(db);
    QSqlQuery insert(db);
    if (!update.prepare(QStringLiteral("UPDATE Koord SET X = ?, Y = ?, Z = ?, Code = ? WHERE Name = ?")) ||
        !insert.prepare(QStringLiteral("INSERT INTO Koord (Name, X, Y, Z, Code) VALUES (?, ?, ?, ?, ?)")))
        return false;
    for (std::int64_t k = 0; k < points; ++k) {
        const QString name = AccessBenchName(AccessBenchPointName(k, points));
        const bool known = names.count(name) != 0;
        QSqlQuery& query = known ? update : insert;
        if (!known) query.addBindValue(name);
        query.addBindValue(AccessBenchX(k));
        query.addBindValue(5805000.0);
        query.addBindValue(45.5);
        query.addBindValue(QStringLiteral("B"));
        if (known) query.addBindValue(name);
        if (!query.exec()) return false;
    }
    return true;
}

void BM_AccessWritePeerBareLoop(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = AccessBenchCopy(points);
        state.ResumeTiming();
        if (!AccessBenchRun(path, [points](QSqlDatabase& db) { return AccessBenchBareLoop(db, points); })) {
            state.SkipWithError("the bare loop failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * points);
}

/// The table after a run, as one text per row in row order.
QStringList AccessBenchRows(const QString& path)
{
    QStringList rows;
    AccessBenchRun(path, [&rows](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(
                QStringLiteral("SELECT Name, printf('%.4f|%.4f|%.4f', X, Y, Z), Code FROM Koord ORDER BY rowid")))
            return false;
        while (query.next())
            rows.append(query.value(0).toString() + QLatin1Char('|') + query.value(1).toString() + QLatin1Char('|') +
                        query.value(2).toString());
        return true;
    });
    return rows;
}

/// Before timing: the format and the bare loop leave the same table (half of the rows updated, half inserted).
bool AccessBenchAgree()
{
    constexpr std::int64_t points = 1000;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        std::fprintf(stderr, "Qt's ODBC driver is missing (libqt6sql6-odbc)\n");
        return false;
    }
    const QString bare = AccessBenchFolder().filePath(QStringLiteral("bare.mdb"));
    QFile::copy(AccessBenchTemplate(points), bare);
    if (!AccessBenchRun(bare, [](QSqlDatabase& db) { return AccessBenchBareLoop(db, points); })) {
        std::fprintf(stderr, "the bare loop fails (is the SQLite3 ODBC driver listed?)\n");
        return false;
    }
    KxObjectTypes types;
    tag_OBJINFO info;
    info.pObjType = types.GetObjectType(QStringLiteral("B"), 1, 0);
    const QString path = AccessBenchCopy(points);
    KxAccessFile file(&types);
    KxDatabaseContext context;
    context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
    file.SetDatabaseContext(context);
    file.SetSettings(AccessBenchSettings());
    file.SetShowDialog(0);
    if (!file.Open(path, 4)) return false;
    for (std::int64_t k = 0; k < points; ++k) {
        const std::u16string name = AccessBenchName(AccessBenchPointName(k, points)).leftJustified(16).toStdU16String();
        file.Write(name.c_str(), AccessBenchX(k), 5805000.0, 45.5, 7, &info, nullptr);
    }
    if (file.Close() != 1) return false;
    const QStringList ours = AccessBenchRows(path);
    const QStringList theirs = AccessBenchRows(bare);
    if (ours != theirs || ours.size() != points) {
        std::fprintf(stderr, "the format and the bare loop leave different tables (%lld and %lld rows)\n",
                     static_cast<long long>(ours.size()), static_cast<long long>(theirs.size()));
        for (qsizetype i = 0; i < qMin(ours.size(), theirs.size()); ++i)
            if (ours[i] != theirs[i]) {
                std::fprintf(stderr, "first difference: %s against %s\n", qPrintable(ours[i]), qPrintable(theirs[i]));
                break;
            }
        return false;
    }
    return true;
}

class AccessReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("type 42 write growth 10^4 -> 10^5 (goal <= 12)", "BM_AccessWrite/100000", "BM_AccessWrite/10000");
        for (const char* points : {"10000", "100000"}) {
            const std::string suffix = std::string("/") + points;
            std::printf("%s points:\n", points);
            PrintRatio("  type 42 write / bare prepared loop (goal <= 2)", "BM_AccessWrite" + suffix,
                       "BM_AccessWritePeerBareLoop" + suffix);
        }
    }
};
} // namespace

BENCHMARK(BM_AccessWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccessWritePeerBareLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    AccessReporter reporter;
    return KxBenchMain(argc, argv, AccessBenchAgree, reporter);
}
