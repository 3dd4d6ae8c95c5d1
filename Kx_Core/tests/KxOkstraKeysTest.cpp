// KxOkstra's key tables: the fixed tables' sizes and their first and last rows byte for byte, keys with gaps and
// leading zeros, cutting cells into rows, adding a table to a data set of either generation (integer or text keys)
// over the class library's double, finding an entry and reading a key object back.

#include "okstra/KxOkstra.h"

#include "testsupport/KxOklabiDouble.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// One fixed table and what is expected of it: the function that fills it, its number of rows, and
// the key and text of its first and last row. Keys are texts, not numbers, so that "00" and "0"
// remain different.
struct KeyTableCase
{
    const char* name;
    // Returns the number of rows and fills the table passed in; the test checks that both agree.
    std::function<std::int64_t(KxOkstraKeyTable&)> produce;
    std::size_t rows;
    const char* firstKey;
    const char* firstText; ///< UTF-8
    const char* lastKey;
    const char* lastText;
};

// Copies one column out of a table. A row that is too short makes at() throw, so a missing cell
// fails the test instead of reading past the row's end.
std::vector<QString> OkstraKeysTestColumn(const KxOkstraKeyTable& rows, std::size_t column)
{
    std::vector<QString> cells;
    for (const auto& row : rows) cells.push_back(row.at(column));
    return cells;
}

TEST(KxOkstraKeysTest, TheFixedTablesHoldTheirRowsFromFirstToLast)
{
    // Non-ASCII letters are given as UTF-8 bytes. A hex escape takes in every hex digit that
    // follows, so the literal is split where an "e" comes after one. Key_GetDTMTypes is
    // overloaded, and the cast picks the version that takes a table, which std::function could not
    // do from the name alone.
    const KeyTableCase cases[] = {
        {"Position", KxOkstra::Key_GetPosition, 50, "00", "gesamte Fahrbahn(en) (ein- und zweibahnig)", "99",
         "unbekannte Lage"},
        {"AssetState", KxOkstra::Key_GetAssetState, 6, "1", "Bestand_erfasst", "6", "unbekannt"},
        {"VegetationProtection", KxOkstra::Key_GetVegetationProtection, 5, "1", "Landschaftsschutzgebiet (LSG)", "5",
         "gesch\xc3\xbctzter Landschaftsbestandteil"},
        {"AxisTypes", KxOkstra::Key_GetAxisTypes, 16, "1", "Hauptachse", "99", "Sonstiges"},
        {"AxisElementTypes", KxOkstra::Key_GetAxisElementTypes, 3, "1", "Gerade", "12", "Klothoide"},
        {"AxisVerticalTypes", KxOkstra::Key_GetAxisVerticalTypes, 19, "1", "Hauptfahrbahn", "99", "Sonstiges"},
        {"AxisVtArcTypes", KxOkstra::Key_GetAxisVtArcTypes, 3, "13", "Parabel 2. Grades", "15",
         "Parabel 3. Grades mit langem Teil hinter T"},
        {"DTMTypes", static_cast<std::int64_t (*)(KxOkstraKeyTable&)>(KxOkstra::Key_GetDTMTypes), 5, "1", "Urgel\xc3\xa4nde", "99", "Sonstiges"},
        {"DTMSideTypes", KxOkstra::Key_GetDTMSideTypes, 3, "1", "normale Seite", "3", "Formlinie"},
        {"TextVertical", KxOkstra::Key_GetTextVertical, 3, "0", "zentriert", "2", "unten"},
        {"TextHorizontal", KxOkstra::Key_GetTextHorizontal, 3, "0", "zentriert", "2", "rechtsbuendig"},
        {"TextUnit", KxOkstra::Key_GetTextUnit, 2, "0", "Welt", "1", "mm"},
        {"TextPosition", KxOkstra::Key_GetTextPosition, 9, "1", "Ecke oben links", "9", "Ecke unten rechts"},
        {"TreePosition", KxOkstra::Key_GetTreePosition, 6, "1",
         "Baum auf Trennstreifen zwischen Radweg und Stra\xc3\x9f" "e", "6", "Baum hinter Gehweg"},
        {"TreeSlant", KxOkstra::Key_GetTreeSlant, 5, "0", "kein", "4", "parallel zur Fahrbahn"},
        {"TreeState", KxOkstra::Key_GetTreeState, 5, "1", "gesund", "5", "absterbend bis tot"},
        {"SlopeArt", KxOkstra::Key_GetSlopeArt, 10, "1", "B\xc3\xb6schung (allgemein)", "10",
         "L\xc3\xa4rmschutzdamm"},
        {"SlopeArt11", KxOkstra::Key_GetSlopeArt11, 3, "1", "normale B\xc3\xb6schung", "3", "Berme"},
        {"TernLogic", KxOkstra::Key_GetTernLogic, 3, "0", "unbekannt", "2", "nein"},
    };
    for (const KeyTableCase& c : cases) {
        // Starts with a row that is in none of the tables: a producer that appended instead of
        // replacing would show up in the size and in the first row.
        KxOkstraKeyTable rows{{QStringLiteral("alt"), QStringLiteral("alt")}};
        EXPECT_EQ(c.produce(rows), static_cast<std::int64_t>(c.rows)) << c.name;
        // Has to stop the test on a mismatch, since front() and back() below are undefined on an
        // empty table.
        ASSERT_EQ(rows.size(), c.rows) << c.name;
        // The first row is compared as a whole, which also proves that it has exactly two columns.
        EXPECT_EQ(rows.front(), (std::vector<QString>{QString::fromUtf8(c.firstKey), QString::fromUtf8(c.firstText)}))
            << c.name;
        // The last row is compared as UTF-8 bytes, cell by cell, so a text decoded with the wrong
        // encoding does not pass.
        EXPECT_EQ(rows.back().at(0).toUtf8(), QByteArray(c.lastKey)) << c.name;
        EXPECT_EQ(rows.back().at(1).toUtf8(), QByteArray(c.lastText)) << c.name;
        EXPECT_EQ(c.produce(rows), static_cast<std::int64_t>(c.rows)) << "a second call leaves one copy";
        EXPECT_EQ(rows.size(), c.rows) << c.name;
    }
}

TEST(KxOkstraKeysTest, KeysKeepGapsAndLeadingZerosAndTheUmlautsAreUtf8)
{
    KxOkstraKeyTable rows;
    KxOkstra::Key_GetAxisElementTypes(rows);
    // A key is not the row's index plus one: the third row has key 12. Code that needs a certain
    // key must search for it and not count rows.
    EXPECT_EQ(OkstraKeysTestColumn(rows, 0), (std::vector<QString>{"1", "2", "12"}));
    // The same table object is filled again and again here; that works because each producer
    // replaces the old rows.
    KxOkstra::Key_GetDTMTypes(rows);
    EXPECT_EQ(OkstraKeysTestColumn(rows, 0), (std::vector<QString>{"1", "3", "4", "5", "99"}));
    KxOkstra::Key_GetAxisVerticalTypes(rows);
    EXPECT_EQ(rows.at(6).at(1).toUtf8(), QByteArray("Gr\xc3\xbcnstreifen"));
    KxOkstra::Key_GetPosition(rows);
    const std::vector<QString> keys = OkstraKeysTestColumn(rows, 0);
    // Keys run from "00" without a gap up to here, so index and key agree through 13. From index
    // 14 on they no longer do.
    EXPECT_EQ(keys.at(13), QStringLiteral("13"));
    EXPECT_EQ(keys.at(14), QStringLiteral("20")) << "the position table jumps from 13 to 20";
    EXPECT_EQ(std::vector<QString>(keys.end() - 7, keys.end()),
              (std::vector<QString>{"88", "94", "95", "96", "97", "98", "99"}));

    // Both slope tables are needed at once for the comparison, so the general one gets its own
    // object while rows is reused for the other.
    KxOkstraKeyTable general;
    KxOkstra::Key_GetSlopeArt(general);
    KxOkstra::Key_GetSlopeArt11(rows);
    EXPECT_EQ(rows.at(1), general.at(1));
    EXPECT_EQ(rows.at(2), general.at(2));
    // Whole rows are compared. Both have the key "1", so the difference lies in the text:
    // "Böschung (allgemein)" against "normale Böschung".
    EXPECT_NE(rows.at(0), general.at(0)) << "only the first long text differs";
}

TEST(KxOkstraKeysTest, TheTreeTablesNameTheirColumns)
{
    // The tree tables also return their column names, as they have more than the two usual
    // columns. The old entry checks that the names are replaced, just like the rows.
    std::vector<QString> columns{QStringLiteral("alt")};
    KxOkstraKeyTable rows;
    EXPECT_EQ(KxOkstra::Key_GetTreeCategory(columns, rows), 59);
    EXPECT_EQ(columns, (std::vector<QString>{"Kennung", "deutscher_Name", "botanischer_Name"}));
    // The genus keys have three digits with leading zeros, so they have to stay texts; as a number
    // "000" would become 0.
    EXPECT_EQ(rows.front(), (std::vector<QString>{"000", "Baum (allgemein)", "-"}));
    EXPECT_EQ(rows.back(), (std::vector<QString>{"790", "Hemlocktanne", "Tsuga"}));
    EXPECT_EQ(rows.at(21).at(1).toUtf8(), QByteArray("\xc3\x96lweide"));

    EXPECT_EQ(KxOkstra::Key_GetTreeType(columns, rows), 5);
    // The second column holds the key of a genus, which ties each type to a row of the table read
    // before.
    EXPECT_EQ(columns, (std::vector<QString>{"Kennung", "Gattungskennung", "deutscher_Name", "botanischer_Name"}));
    EXPECT_EQ(OkstraKeysTestColumn(rows, 0), (std::vector<QString>{"1337", "1365", "1883", "4580", "9999"}));
    EXPECT_EQ(rows.at(1).at(3), QStringLiteral("Acer platanoides 'Faassen's Black'"));
    // The type for an undetermined tree refers to genus "000", the first row of the genus table,
    // so this reference has a target.
    EXPECT_EQ(rows.back(), (std::vector<QString>{"9999", "000", "Baumart nicht bestimmt", "nicht bestimmt"}));
}

TEST(KxOkstraKeysTest, CellsAreCutIntoRowsOfTheColumnCount)
{
    std::vector<QString> cells;
    // Each cell holds its own index, so a row shows directly which cells went into it: cell = row
    // * columns + column. Row 5 of two columns starts at 5 * 2 = 10, row 3 of three columns at 3 *
    // 3 = 9.
    for (int i = 0; i < 12; ++i) cells.push_back(QString::number(i));
    KxOkstraKeyTable rows{{QStringLiteral("alt")}};
    EXPECT_EQ(KxOkstra::Key_CreateTableFromEntries(cells.data(), 12, 2, rows), 6);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[5], (std::vector<QString>{"10", "11"}));
    EXPECT_EQ(KxOkstra::Key_CreateTableFromEntries(cells.data(), 12, 3, rows), 4);
    EXPECT_EQ(rows[3], (std::vector<QString>{"9", "10", "11"}));
    // No cells is a valid input: the result is 0 and the four rows of the call before are gone.
    EXPECT_EQ(KxOkstra::Key_CreateTableFromEntries(cells.data(), 0, 2, rows), 0);
    EXPECT_TRUE(rows.empty());
}

TEST(KxOkstraKeysTest, OldDataSetsTakeIntegerKeysWhenAskedNewOnesTexts)
{
    struct Case
    {
        int major, minor;
        bool integerKey;
        bool expectInteger;
    };
    // Integer keys need both the request and a version below 1.15. 1.14 and 1.15 lie on either
    // side of that limit, and the last case shows that an old data set still takes texts when
    // integers are not asked for.
    const Case cases[] = {{1, 14, true, true}, {1, 13, true, true}, {1, 15, true, false}, {2, 17, true, false},
                          {1, 14, false, false}};
    KxOkstraKeyTable rows;
    KxOkstra::Key_GetAssetState(rows);
    for (const Case& c : cases) {
        // A new library and data set for each case, as the objects of the type are counted below
        // and earlier cases would add to the 6.
        KxOklabiDouble library;
        KxOklabiDoubleData data(library, Oklabi::Version(c.major, c.minor));
        // The stale entry has a null object; Key_AddTable must remove it, or entries.front() would
        // lead to a null pointer.
        KxOkstraKeyEntries entries{{QStringLiteral("alt"), nullptr}};
        EXPECT_EQ(KxOkstra::Key_AddTable(&data, QStringLiteral("Bestandsstatus"), rows, entries, c.integerKey), 6);
        ASSERT_EQ(entries.size(), 6u);
        EXPECT_EQ(data.ObjectsOf(QStringLiteral("Bestandsstatus")).size(), 6u);
        Oklabi::Fachobjekt* first = entries.front().second;
        // The entry keeps its key as text in both forms; only the type of the attribute in the
        // object changes.
        EXPECT_EQ(entries.front().first, QStringLiteral("1"));
        const int type = KxOkstra::GetType(first, QStringLiteral("Kennung"));
        EXPECT_EQ(type, c.expectInteger ? Oklabi::eTypInt : Oklabi::eTypText) << c.major << "." << c.minor;
        if (c.expectInteger) {
            EXPECT_EQ(KxOkstra::GetInt(first, QStringLiteral("Kennung"), false), 1);
        } else {
            EXPECT_EQ(KxOkstra::GetString(first, QStringLiteral("Kennung"), false, false, 0), QStringLiteral("1"));
        }
        EXPECT_EQ(KxOkstra::GetString(first, QStringLiteral("Langtext"), false, false, 0),
                  QStringLiteral("Bestand_erfasst"));
        // The reader decides the key's form by the version alone; an old data set written with text keys is
        // not what the writers make.
        if (c.expectInteger == (c.major == 1 && c.minor < 15)) {
            // Reached by every case but the last, where a 1.14 data set holds text keys that the
            // reader would take for integers.
            QString key;
            QString text;
            EXPECT_TRUE(KxOkstra::Key_GetKeyValue(entries.back().second, c.major, c.minor, key, text));
            // The last entry is read, so the check also shows that the rows were added in the
            // table's order.
            EXPECT_EQ(key, QStringLiteral("6")) << "read back as written";
            EXPECT_EQ(text, QStringLiteral("unbekannt"));
        }
    }
}

TEST(KxOkstraKeysTest, ThePositionTableKeepsItsLeadingZerosAndFindsOnlyExactKeys)
{
    KxOklabiDouble library;
    KxOklabiDoubleData data(library, Oklabi::Version(1, 14));
    KxOkstraKeyTable rows;
    KxOkstra::Key_GetPosition(rows);
    KxOkstraKeyEntries entries;
    // Added with text keys although the data set is 1.14: as integers "00" would lose its leading
    // zero.
    KxOkstra::Key_AddTable(&data, QStringLiteral("Lage"), rows, entries, false);
    Oklabi::Fachobjekt* zero = KxOkstra::Key_FindEntry(entries, QStringLiteral("00"));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(KxOkstra::GetString(zero, QStringLiteral("Kennung"), false, false, 0), QStringLiteral("00"));
    // Keys are compared as texts, character by character, so "0" and "00" are two different keys
    // even though their numbers are equal.
    EXPECT_EQ(KxOkstra::Key_FindEntry(entries, QStringLiteral("0")), nullptr);

    KxOkstraKeyTable assets;
    KxOkstra::Key_GetAssetState(assets);
    KxOkstraKeyEntries states;
    KxOkstra::Key_AddTable(&data, QStringLiteral("Bestandsstatus"), assets, states, true);
    EXPECT_EQ(KxOkstra::Key_FindEntry(states, QStringLiteral("01")), nullptr) << "\"01\" does not find \"1\"";
    EXPECT_EQ(KxOkstra::Key_FindEntry(states, QStringLiteral("1")), states.front().second);

    // Here states still holds the six asset states; adding an empty table must clear them and
    // return 0.
    KxOkstraKeyTable none;
    EXPECT_EQ(KxOkstra::Key_AddTable(&data, QStringLiteral("Lage"), none, states, true), 0);
    EXPECT_TRUE(states.empty());
    // The 50 objects are those from the position table added above to the same data set.
    EXPECT_EQ(data.ObjectsOf(QStringLiteral("Lage")).size(), 50u) << "an empty table creates no object";
}

TEST(KxOkstraKeysTest, KeyObjectsAreReadAsIntegersOnlyForTwoColumnsNamedKennungUpTo1014)
{
    KxOklabiDouble library;
    KxOklabiDoubleData data(library, Oklabi::Version(1, 14));
    Oklabi::Fachobjekt* old = KxOkstra::CreateFachobjekt(&data, QStringLiteral("Bestandsstatus"));
    // The key is stored as an integer here, as an old data set with a two-column table has it; the
    // reader gives it back as the text "4".
    KxOkstra::SetInt(old, QStringLiteral("Kennung"), 4);
    KxOkstra::SetString(old, QStringLiteral("Langtext"), QStringLiteral("geplant/Abriss"));
    QString key;
    QString text;
    KxOkstra::Key_GetKeyValue(old, 1, 14, key, text);
    EXPECT_EQ(key, QStringLiteral("4"));
    EXPECT_EQ(text, QStringLiteral("geplant/Abriss"));

    Oklabi::Fachobjekt* genus = KxOkstra::CreateFachobjekt(&data, QStringLiteral("Baumgattung"));
    // Stored as text although the version is 1.14: the table has three columns, and integer keys
    // are for two-column tables only.
    KxOkstra::SetString(genus, QStringLiteral("Kennung"), QStringLiteral("100"));
    KxOkstra::SetString(genus, QStringLiteral("deutscher_Name"), QStringLiteral("Ahorn"));
    KxOkstra::SetString(genus, QStringLiteral("botanischer_Name"), QString());
    const std::vector<QString> columns{"Kennung", "deutscher_Name", "botanischer_Name"};
    std::vector<QString> values;
    KxOkstra::Key_GetKeyValues(genus, 1, 14, columns, key, values);
    // Called twice on purpose: the key is overwritten, but the values are appended. Each call adds
    // the two columns after the key, so four values are there at the end. A caller that wants one
    // object's values has to pass an empty vector.
    KxOkstra::Key_GetKeyValues(genus, 1, 14, columns, key, values);
    EXPECT_EQ(key, QStringLiteral("100")) << "three columns: a text key in every version";
    EXPECT_EQ(values, (std::vector<QString>{"Ahorn", "", "Ahorn", ""})) << "values of both calls stay";

    Oklabi::Fachobjekt* empty = KxOkstra::CreateFachobjekt(&data, QStringLiteral("Bestandsstatus"));
    KxOkstra::SetString(empty, QStringLiteral("Kennung"), QString());
    // An empty key is an error and not an empty result: the reader throws, so callers that may
    // meet such objects have to be ready for std::runtime_error.
    EXPECT_THROW(KxOkstra::Key_GetKeyValue(empty, 2, 17, key, text), std::runtime_error) << "an empty key";
}
} // namespace
