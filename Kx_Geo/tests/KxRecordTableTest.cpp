// The record tables' common base: the reading of record lines, the two orders, the look-up of a number along a
// walk, and the comment head of the written files; then the files of the prism, instrument and reference-system
// tables byte for byte, with the heads as their layout gives them.

#include "tables/KxRecordTable.h"

#include "KxTachyTestSupport.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
/// A record of the probe table: a number and a name.
struct RecordTableProbeRecord
{
    int number = 0;
    QString name;
    // The base class template reads a record's number through this getter, so a record type
    // without it does not fit the table. Number 0 doubles as the default of an unfilled record.
    int GetNumber() const { return number; }
};

std::unique_ptr<RecordTableProbeRecord> MakeProbeRecord(int number, const QString& name)
{
    // The struct has no constructor, so the braces fill its members in the order of their
    // declaration; a member put before the name would shift the values.
    return std::unique_ptr<RecordTableProbeRecord>(new RecordTableProbeRecord{number, name});
}

/// A table of "number|name" lines in the files "PROBE.DAT", keyed by name; in record order the higher number comes
/// first. Records of number 0 are not written.
class RecordTableProbe : public KxRecordTable<RecordTableProbeRecord>
{
public:
    // The maximum starts at -1 and thus stays apart from a table whose highest number is 0;
    // GetMaxNumber gives -1 until records are loaded.
    explicit RecordTableProbe(Comparison comparison = Comparison::kByKey)
        : KxRecordTable({.fileName = QStringLiteral("PROBE.DAT"), .comparison = comparison, .maxNumber = -1})
    {
    }

    using KxRecordTable::AddRecord;
    using KxRecordTable::GetMaxNumber;

    // ASSERT_EQ needs a function returning void. When it fails it leaves just this helper, and the
    // calling test runs on.
    void Add(int number, const char* name)
    {
        ASSERT_EQ(AddRecord(MakeProbeRecord(number, QString::fromLatin1(name)), 1), 1);
    }
    /// The names of the visible records in table order.
    QStringList Names()
    {
        QStringList names;
        ForEachVisible([&names](const RecordTableProbeRecord& record) { names << record.name; });
        return names;
    }
    /// FindNumber along the visible records: the name found, or "-".
    QString NameOfNumber(int number)
    {
        // The walk decides which records are searched and in which order. FindNumber answers null
        // when neither the number nor a record of number 0 is there, and "-" makes that visible in
        // a comparison of strings.
        const RecordTableProbeRecord* found = FindNumber(number, VisibleWalk());
        return found ? found->name : QStringLiteral("-");
    }
    void SaveComment(KxFile& file, int) override
    {
        WriteCommentHead(file, 5, {QStringLiteral("! a"), QStringLiteral("! b"), QStringLiteral("! c")}, {0, 2}, true);
    }

protected:
    RecordTableProbeRecord* CopyRecord(const RecordTableProbeRecord& record) const override
    {
        // The copy is a new object of its own, handed out as a raw pointer, so whoever receives it
        // has to delete it.
        return new RecordTableProbeRecord(record);
    }
    int CompareRecords(const RecordTableProbeRecord& a, const RecordTableProbeRecord& b) const override
    {
        // Higher numbers sort first: 5 against 3 gives -1. Names play no part here, so two records
        // of number 5 with different names count as equal.
        return a.number == b.number ? 0 : (a.number > b.number ? -1 : 1);
    }
    QString RecordKey(const RecordTableProbeRecord& record) const override { return record.name; }
    std::unique_ptr<RecordTableProbeRecord> ReadRecord(const QString& line, int) override
    {
        // A null pointer means that the line holds no record; loading then goes on with the next
        // line, as the line "no record" in the first test shows.
        if (!line.contains(u'|'))
            return nullptr;
        // The name is everything after the first bar, further bars included: "3|a|b" gives number
        // 3 and name "a|b". Text that is no number becomes 0, and such a record is not written
        // again.
        return MakeProbeRecord(line.section(u'|', 0, 0).toInt(), line.section(u'|', 1));
    }
    void SaveRecord(KxFile& file, RecordTableProbeRecord& record) override
    {
        // The text carries no line end of its own; the CR LF in the expected bytes is added by the
        // file's Write.
        if (record.number != 0)
            file.Write(QString::number(record.number) + u'|' + record.name);
    }
};

QByteArray RecordTableBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty bytes as an empty one, which no expected
    // content with a byte-order mark can equal. Opening without the text flag keeps CR LF as it
    // stands in the file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RecordTableWrite(const QString& path, const QByteArray& bytes)
{
    // The file object closes at the end of the function, so the bytes are on disk before the
    // caller loads the table.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// The lines as the store writes a file: UTF-8 with its byte-order mark, each line ended by CR LF.
QByteArray RecordTableFile(std::initializer_list<QByteArray> lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

/// -1, 0 or 1 by the sign of a comparison.
int RecordTableSign(int comparison)
{
    // Comparisons promise a sign and no particular size, so the tests reduce them first: 7 gives 1
    // - 0 = 1, and -3 gives 0 - 1 = -1.
    return (comparison > 0) - (comparison < 0);
}

/// The probe table's file of the Global scope in the data folder.
class KxRecordTableFiles : public KxTachyFiles
{
protected:
    QString Global() const { return folders.dat + QStringLiteral("PROBE.DAT"); }
    /// Saves the table (as modified) and gives the bytes of the file at `path`; empty when the save failed.
    QByteArray Saved(KxData& table, const QString& path)
    {
        table.SetFeedback(&feedback);
        table.SetModified(1);
        // Bytes are read only after a reported success, so a failed save shows up as a difference
        // and not as a match with a file left from before.
        return table.SaveData() == 1 ? RecordTableBytes(path) : QByteArray();
    }
};
} // namespace

TEST_F(KxRecordTableFiles, ReadsRecordLinesAndPassesOverCommentsEmptyLinesAndLinesWithoutRecord)
{
    // The line "!1|kommentar" contains a bar and would be read as number 0 with the name
    // "kommentar". Its absence from the names shows that comment lines are dropped before
    // ReadRecord sees them.
    RecordTableWrite(Global(), "! head\r\n\r\nno record\r\n3|drei\r\n!1|kommentar\r\n1|eins\r\n7|sieben\r\n");
    RecordTableProbe table;
    EXPECT_EQ(table.GetMaxNumber(), -1);
    table.LoadData(0);
    // This is the order by key. In record order, higher numbers first, the names would run sieben,
    // drei, eins.
    EXPECT_EQ(table.Names(), (QStringList{QStringLiteral("drei"), QStringLiteral("eins"), QStringLiteral("sieben")}));
    EXPECT_EQ(table.GetCount(1), 3);
    EXPECT_EQ(table.GetMaxNumber(), 7);
}

TEST(KxRecordTable, DataSetsCompareByKeyOrByRecordFirst)
{
    using Comparison = KxRecordTable<RecordTableProbeRecord>::Comparison;
    // The records live on the stack and several data sets point to the same one, so the sets must
    // not delete them.
    RecordTableProbeRecord five{5, QStringLiteral("a")};
    RecordTableProbeRecord otherFive{5, QStringLiteral("b")};
    RecordTableProbeRecord three{3, QStringLiteral("a")};
    struct Case
    {
        const char* what;
        RecordTableProbeRecord* a;
        int scopeA;
        RecordTableProbeRecord* b;
        int scopeB;
        int byKey;    // without the records
        int byRecord; // without the records
    };
    // Records five and otherFive differ by name alone, so by key "a" comes before "b" while by
    // record 5 equals 5. Records five and three share the name, so by key they are equal and by
    // record 5 comes before 3. The scope decides in both orders once the rest is equal.
    const Case cases[] = {
        {"other name, equal record", &five, 1, &otherFive, 1, -1, 0},
        {"same name, other record", &five, 1, &three, 1, 0, -1},
        {"equal, lower scope first", &five, 1, &five, 2, -1, -1},
    };
    RecordTableProbe byKey(Comparison::kByKey);
    RecordTableProbe byRecord(Comparison::kByRecord);
    for (const Case& c : cases) {
        const KxDataSet a(c.a->name, c.scopeA, 1, c.a, nullptr);
        const KxDataSet b(c.b->name, c.scopeB, 1, c.b, nullptr);
        EXPECT_EQ(RecordTableSign(byKey.CompareDataSet(&a, &b, 0)), c.byKey) << c.what;
        EXPECT_EQ(RecordTableSign(byRecord.CompareDataSet(&a, &b, 0)), c.byRecord) << c.what;
    }
    // Asked for the records, equal keys compare the records.
    const KxDataSet a(QStringLiteral("a"), 1, 1, &five, nullptr);
    const KxDataSet b(QStringLiteral("a"), 1, 1, &three, nullptr);
    EXPECT_EQ(RecordTableSign(byKey.CompareDataSet(&a, &b, 1)), -1);
}

// The walk follows the keys: a with 5, b with 0, c with 5, d with 0. Number 5 stops at a. Number 9
// is not there and falls back to the last zero record, d. Number 0 is itself found, so its first
// record, b, is taken and not the last.
TEST_F(KxRecordTableFiles, FindNumberTakesTheFirstOfTheNumberElseTheLastRecordOfNumberZero)
{
    RecordTableProbe table;
    table.Add(5, "a");
    // At this point the table has no record of number 0 to fall back on, so the look-up finds
    // nothing.
    EXPECT_EQ(table.NameOfNumber(9), QStringLiteral("-"));
    table.Add(0, "b");
    table.Add(5, "c");
    table.Add(0, "d");
    EXPECT_EQ(table.NameOfNumber(5), QStringLiteral("a"));
    EXPECT_EQ(table.NameOfNumber(9), QStringLiteral("d"));
    EXPECT_EQ(table.NameOfNumber(0), QStringLiteral("b"));
}

TEST_F(KxRecordTableFiles, CommentHeadAndRecordsAreWrittenByteForByte)
{
    {
        RecordTableProbe table;
        table.SetFeedback(&feedback);
        table.Add(1, "eins");
        // This record is in the table when it is saved, yet SaveRecord writes no line for it; both
        // the bytes and the table read again must lack it.
        table.Add(0, "null");
        table.SetModified(1);
        ASSERT_EQ(table.SaveData(), 1);
    }
    EXPECT_EQ(RecordTableBytes(Global()),
              RecordTableFile({"!-----", "! a", "! b", "!-----", "! c", "!-----", "1|eins"}));
    // A second table reads the file, so the result comes from the written bytes and not from
    // records still in memory. It also shows that the written head is passed over on loading.
    RecordTableProbe reread;
    reread.LoadData(0);
    EXPECT_EQ(reread.Names(), QStringList{QStringLiteral("eins")});
}

TEST_F(KxRecordTableFiles, PrismFileHasItsHeadAndNoStandardPrism)
{
    KxPrisms table(1);
    auto* rod = new KxPrism;
    // The third field goes in as "0" and comes out as "0.0", so the written line is formatted from
    // the parsed values and not copied from the input.
    rod->ParseRecord(QStringLiteral("5|-17.5|0|100.0|20.0|3|Stab"));
    // The scope given here must fit the path read below: the record added with scope 3 is expected
    // in the settings folder.
    ASSERT_EQ(table.AddDataSet(KxPrisms::KeyOf(5), 3, rod, 1), 1);
    const QByteArray dashes = '!' + QByteArray(79, '-');
    EXPECT_EQ(Saved(table, folders.settings + QStringLiteral("PRISMA.DAT")),
              RecordTableFile({dashes,
                               "! In der Prismendatei können unterschiedliche Prismen bzw. Zielzeichen",
                               "! definiert werden. Das Standardprisma mit Nummer 00 ist nicht hier",
                               "! zu speichern, da die Additionskonstante und die Bauhöhen bereits",
                               "! bekannt sind (alle 0). Hinweis: OKD ist der Punkt am Mess-Stab,",
                               "! bis zu dem die Zielhöhe (z.B. 1,50 m) gemessen wird (meist Prisma).",
                               dashes,
                               "! 1.Eintrag: Prismennummer 1-99",
                               "! 2.Eintrag: Additionskontante (in mm, wird addiert zur gemessenen Strecke)",
                               "! 3.Eintrag: Zieltafel über OKD (in mm, Zieltafel beobachtet mit Theo)",
                               "! 4.Eintrag: Prismadrehpunkt über OKD (in mm)",
                               "! 5.Eintrag: Prisma über Drehpunkt (Exzentrizität in mm)",
                               "! 6.Eintrag: Prismenanzahl-Standard (1)-Kanalstab (2-9)",
                               "! 7.Eintrag: Name",
                               dashes,
                               "5|-17.5|0.0|100.0|20.0|3|Stab"}));
}

TEST_F(KxRecordTableFiles, InstrumentFileHasItsHeadAndNoStandardInstrument)
{
    // All 22 fields already have the decimals of the output, so the line has to come back
    // unchanged as the last line of the file.
    const QString line = QStringLiteral("7|1.5|2.00|0.00|0.0|0.0|0.0|0.0|10.0000|0.00|3.0|2.0|0.30|0.30|196.0|196.0|0.0|"
                                        "0|0|0.00120|06.15|Nr7");
    KxInstruments table(1);
    auto* record = new KxInstrument;
    record->ParseRecord(line);
    ASSERT_TRUE(table.AddInstrument(record));
    const QByteArray dashes = '!' + QByteArray(98, '-');
    EXPECT_EQ(Saved(table, folders.settings + QStringLiteral("GERAET.DAT")),
              RecordTableFile({dashes,
                               "! Jedes Instrument in dieser Instrumentendatei wird über seine Nummer 1-99 eindeutig "
                               "identifiziert.",
                               "! Ein Instrument kann mit unterschiedlichem Eichdatum auch mehrfach gespeichert sein.",
                               "!",
                               dashes,
                               "!  1.Eintrag: Nummer des Instruments (1-99)",
                               "!  2.Eintrag: Additionskonstante (mm)",
                               "!  3.Eintrag: Maßstabskorrektur (mm/km)",
                               "!  4.Eintrag: Nahbereichskonstante (mm*km)",
                               "!  5.-8.Eintrag: Zykl. Amplituden (mm)",
                               "!  9.Eintrag: Länge des Feinmaßstabs (m)",
                               "! 10.Eintrag: Bezugsbrechungsindex BBI (ppm)",
                               "! 11.-14.Eintrag: Std.abw. (mm/ppm/mgon/mgon)",
                               "! 15.-17.Eintrag: Bauhöhen h1...h3 (mm)",
                               "! 18.Eintrag: Winkelteilung horizontal/vertikal",
                               "! 19.Eintrag: Einheit der gemessenen Strecke",
                               "! 20.Eintrag: Indexverbesserung (gon)",
                               "! 21.Eintrag: Eichdatum (Monat.Jahr)",
                               "! 22.Eintrag: Name des Instruments",
                               dashes,
                               line.toUtf8()}));
}

TEST_F(KxRecordTableFiles, ReferenceSystemFileHasItsHeadAndNoStandardSystem)
{
    KxRefSystems table(&feedback);
    table.Load();
    auto* system = new KxRefSystem(QStringLiteral("Region|7|5.000|6.000|7.000|0.0000|0.0000|0.0000|0.0000|Reg"),
                                   *table.GetEllipsoids());
    // The system carries the same scope that AddDataSet gets, 2, and its line is expected in the
    // file of the folder folders.reg.
    system->SetScope(2);
    ASSERT_EQ(table.AddDataSet(QStringLiteral("Region"), 2, system, 1), 1);
    const QByteArray dashes = '!' + QByteArray(98, '-');
    EXPECT_EQ(Saved(table, folders.reg + QStringLiteral("RefsysX.DAT")),
              RecordTableFile({dashes, "! Jede Zeile enthält ein Referenzsystem (Datum) mit:",
                               "! Name| Ellipsoid| X-Shift| Y-Shift| Z-Shift| Maßstab (ppm)| X-Rot| Y-Rot| Z-Rot| "
                               "Kommentar",
                               dashes, "Region|7|5.000|6.000|7.000|0.0000|0.0000|0.0000|0.0000|Reg"}));
}

TEST(KxRecordTable, DefinitionLineKeepsPercentSignsOfTheName)
{
    KxEllipsoids ellipsoids(nullptr);
    // Placeholders such as %1 in the name would be replaced if the line were put together by
    // chained QString::arg calls over text already filled in, so the name and the comment both
    // carry one.
    const KxRefSystem system(QStringLiteral("Netz %1 (100%)|7|-1.0005|2|3|0.00005|-0.00004|1|2|Kommentar %2"),
                             ellipsoids);
    ASSERT_TRUE(system.IsValid());
    // Shifts with 3 decimals, scale and rotations with 4; the name and the comment as they stand.
    EXPECT_EQ(system.GetDefinition(true),
              QStringLiteral("Netz %1 (100%)|7|-1.000|2.000|3.000|0.0001|-0.0000|1.0000|2.0000|Kommentar %2"));
}
