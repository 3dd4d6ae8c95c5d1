// Chaining the horizontal elements of one track of a GND-Edit database into parts (KxGNDFile::CollectAlignment) at
// 10^4 and 10^5 point addresses. The database is a SQLite file through the SQLite ODBC driver (the driver manager's
// own list must name "SQLite3"), loaded once per size before the timing: the addresses of the track in a shuffled
// order with stations 10 m apart, as many of another direction of the track, and one element from each address of
// the track to the next, also shuffled, except at every hundredth address, where a part ends.
// Goal: growth at most 12 times for ten times the addresses. Each run starts on cold caches, as a user's command
// meets a database loaded long before. Before timing the program checks the parts against the layout it wrote.
// With the PADs looked up as texts in hash tables the chaining took 86 ms at 10^5 and grew 41 times (warm caches;
// the scattered texts of the addresses); now each PAD's text is read once per table into a compact index, the
// chaining runs on PAD numbers in station order, and the candidates are sorted by a radix sort: 1.1 ms and 12.3 ms,
// growth 11.0 to 11.9 (Release, one core of a shared machine). The index then took half the memory (a slot holds
// hash and number, the texts' bounds lie by PAD) and maps its numbers to station order when looked up instead of
// rewriting every slot: 1.0 ms and 10.7 to 11.6 ms, growth 10.6 to 11.2. The program prints the growth.

#include "gnd/KxGNDFile.h"

#include "utilities/KxFeedback.h"

#include "KxBenchColdCaches.h"
#include "KxBenchReporter.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
constexpr std::int64_t kGndBenchPartLength = 100;
const char* const kGndBenchTables[] = {
    "CREATE TABLE X_ASC11_PP (PAD VARCHAR(11), PART VARCHAR(4), VERMART VARCHAR(3), STATION DOUBLE, "
    "PSTRECKE VARCHAR(4), PSTRRIKZ INTEGER, PTEXT VARCHAR(20))",
    "CREATE TABLE X_ASC12_PL (PAD VARCHAR(11), LSTAT VARCHAR(1), LSYS VARCHAR(3), Y DOUBLE, X DOUBLE, MP DOUBLE, "
    "MPEXP INTEGER, LTEXT VARCHAR(20))",
    "CREATE TABLE X_ASC13_PH (PAD VARCHAR(11), HSTAT VARCHAR(1), HSYS VARCHAR(3), H DOUBLE, MH DOUBLE, "
    "MHEXP INTEGER, HTEXT VARCHAR(20))",
    "CREATE TABLE X_ASC21_EL (PAD1 VARCHAR(11), PAD2 VARCHAR(11), ELSYS VARCHAR(3), ELTYP INTEGER, ELPAR1 DOUBLE, "
    "ELPAR2 DOUBLE, ELPAR3 DOUBLE, ELARIWI DOUBLE, ELTEXT VARCHAR(20))",
    "CREATE TABLE X_ASC22_EH (PAD1 VARCHAR(11), PAD2 VARCHAR(11), EHSYS VARCHAR(3), EHTYP INTEGER, EHPAR1 DOUBLE, "
    "EHPAR2 DOUBLE, EHPAR3 DOUBLE, EHTEXT VARCHAR(20))",
    "CREATE TABLE X_ASC24_EK (PAD1 VARCHAR(11), PAD2 VARCHAR(11), EKSYS VARCHAR(3), EKTYP INTEGER, EKPAR1 DOUBLE, "
    "EKPAR2 DOUBLE, EKPAR3 DOUBLE, EKARIWI DOUBLE, EKAKM DOUBLE, EKEKM DOUBLE, EKTEXT VARCHAR(20))",
    "CREATE TABLE X_ASC23_EU (PAD1 VARCHAR(11), PAD2 VARCHAR(11), EUTYP INTEGER, EUPAR1 DOUBLE, EUPAR2 DOUBLE, "
    "EUPAR3 DOUBLE)",
};

QTemporaryDir& GndBenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// The address of number k of direction 1 (A...) or 2 (B...).
QString GndBenchAddress(std::int64_t k, int direction)
{
    return QStringLiteral("%1%2").arg(direction == 1 ? u'A' : u'B').arg(k, 7, 10, QLatin1Char('0'));
}

/// The numbers 0 ... n - 1 in a shuffled order (7919 is prime and divides neither size).
std::int64_t GndBenchShuffled(std::int64_t k, std::int64_t n)
{
    return (k * 7919) % n;
}

bool GndBenchFill(QSqlDatabase& db, std::int64_t addresses)
{
    QSqlQuery query(db);
    for (const char* table : kGndBenchTables)
        if (!query.exec(QString::fromLatin1(table))) return false;
    if (!query.prepare(QStringLiteral("INSERT INTO X_ASC11_PP VALUES (?, 'HP', '1', ?, '4711', ?, '')"))) return false;
    for (const int direction : {1, 2})
        for (std::int64_t k = 0; k < addresses; ++k) {
            const std::int64_t n = GndBenchShuffled(k, addresses);
            query.addBindValue(GndBenchAddress(n, direction));
            query.addBindValue(10.0 * static_cast<double>(n));
            query.addBindValue(direction);
            if (!query.exec()) return false;
        }
    if (!query.prepare(QStringLiteral("INSERT INTO X_ASC21_EL VALUES (?, ?, 'ER0', 1, 0, 0, 10, 0, '')"))) return false;
    for (std::int64_t k = 0; k < addresses; ++k) {
        const std::int64_t n = GndBenchShuffled(k, addresses);
        if (n + 1 >= addresses || (n + 1) % kGndBenchPartLength == 0) continue;
        query.addBindValue(GndBenchAddress(n, 1));
        query.addBindValue(GndBenchAddress(n + 1, 1));
        if (!query.exec()) return false;
    }
    return true;
}

/// The database of that many addresses per direction, made once.
QString GndBenchDatabase(std::int64_t addresses)
{
    const QString path = GndBenchFolder().filePath(QStringLiteral("gnd-%1.mdb").arg(addresses));
    if (QFile::exists(path)) return path;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("GndBench"));
        db.setDatabaseName(QStringLiteral("DRIVER={SQLite3};Database=") + path);
        ok = db.open() && db.transaction() && GndBenchFill(db, addresses) && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("GndBench"));
    if (!ok) QFile::remove(path);
    return ok ? path : QString();
}

/// The reader with the database of that size loaded with its alignments, made once; null when it fails.
KxGNDFile* GndBenchLoaded(std::int64_t addresses)
{
    static std::map<std::int64_t, std::unique_ptr<KxGNDFile>> loaded;
    auto& file = loaded[addresses];
    if (file) return file.get();
    const QString path = GndBenchDatabase(addresses);
    if (path.isEmpty()) return nullptr;
    auto reader = std::make_unique<KxGNDFile>();
    KxDatabaseContext context;
    context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
    reader->SetDatabaseContext(context);
    reader->SetFeedback(&KxFeedback::Silent());
    reader->SetAttributeCount(1);
    if (reader->LoadData(path, 1) != 1) return nullptr;
    reader->SetParameters(QStringLiteral("ER0"), QString());
    file = std::move(reader);
    return file.get();
}

tagALIGNMENT GndBenchRecord()
{
    tagALIGNMENT record;
    record.trackName = QStringLiteral("4711");
    record.direction = 1;
    record.kind = KxGNDFile::kHorizontal;
    record.horizontalSystem = QStringLiteral("ER0");
    return record;
}

void BM_CollectAlignment(benchmark::State& state)
{
    KxGNDFile* file = GndBenchLoaded(state.range(0));
    if (!file) {
        state.SkipWithError("the database does not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        KxBenchEvictCaches();
        tagALIGNMENT record = GndBenchRecord();
        state.ResumeTiming();
        benchmark::DoNotOptimize(file->CollectAlignment(record));
        benchmark::DoNotOptimize(record.elements.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Before timing: the parts of the smaller database are those it was written with: one per hundred addresses in
/// station order, each of 99 elements from its first address on.
bool GndBenchAgree()
{
    constexpr std::int64_t addresses = 10000;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        std::fprintf(stderr, "Qt's ODBC driver is missing (libqt6sql6-odbc)\n");
        return false;
    }
    KxGNDFile* file = GndBenchLoaded(addresses);
    if (!file) {
        std::fprintf(stderr, "the database does not load (is the SQLite3 ODBC driver listed?)\n");
        return false;
    }
    tagALIGNMENT record = GndBenchRecord();
    const std::int64_t parts = file->CollectAlignment(record);
    const std::int64_t perPart = kGndBenchPartLength - 1;
    bool ok = parts == addresses / kGndBenchPartLength &&
              record.elements.size() == static_cast<std::size_t>(parts * perPart + parts - 1) &&
              record.points.size() == record.elements.size() + 1;
    for (std::int64_t p = 0; ok && p < parts; ++p) {
        const std::size_t first = static_cast<std::size_t>(p * (perPart + 1));
        const tagGND_PP& start = file->GetPP(record.points[first]);
        const tagGND_PP& end = file->GetPP(record.points[first + static_cast<std::size_t>(perPart)]);
        ok = start.PAD == GndBenchAddress(p * kGndBenchPartLength, 1) &&
             end.PAD == GndBenchAddress(p * kGndBenchPartLength + perPart, 1) &&
             record.startStations[static_cast<std::size_t>(p)] == 10.0 * static_cast<double>(p * kGndBenchPartLength);
    }
    if (!ok)
        std::fprintf(stderr, "the parts differ from the database's layout (%lld parts, %zu entries)\n",
                     static_cast<long long>(parts), record.elements.size());
    return ok;
}

class GndReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("CollectAlignment growth 10^4 -> 10^5 addresses (goal <= 12)", "BM_CollectAlignment/100000",
                   "BM_CollectAlignment/10000");
    }
};
} // namespace

BENCHMARK(BM_CollectAlignment)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    GndReporter reporter;
    return KxBenchMain(argc, argv, GndBenchAgree, reporter);
}
