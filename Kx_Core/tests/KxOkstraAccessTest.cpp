// KxOkstra property access over the class library's double: defaults of unset optional properties, the errors
// of unset mandatory ones with their caller names, texts cut and refused, colours and dates written and read,
// and the text placement keys both ways.

#include "okstra/KxOkstra.h"

#include "testsupport/KxOklabiDouble.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiEnumerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace
{
// Gives each test its own library double, an empty data set of version 2.17 made from it, and two
// objects in that set: tree of type Baum and label of type Beschriftung. The tests write through
// the KxOkstra setters, or straight into the object, and read back through the getters. Nothing
// set in one test reaches another, because the fixture is built anew for each.
class KxOkstraAccessTest : public ::testing::Test
{
protected:
    // The order of these members matters: they are initialised from top to bottom and destroyed in
    // reverse. The library has to exist before the data set that is built from it, and the data
    // set before the two objects it adds.
    KxOklabiDouble library;
    std::unique_ptr<KxOklabiDoubleData> data{new KxOklabiDoubleData(library, Oklabi::Version(2, 17))};
    Oklabi::Fachobjekt* tree = data->Add(QStringLiteral("Baum"));
    Oklabi::Fachobjekt* label = data->Add(QStringLiteral("Beschriftung"));

    /// The text of the runtime error the call throws; empty when it throws none.
    static QString ErrorOf(const std::function<void()>& call)
    {
        // Only std::runtime_error and what derives from it is turned into text. An exception of
        // another kind leaves the helper and fails the test. An error with an empty text would
        // look like no error at all, so the callers compare the full message.
        try {
            call();
        } catch (const std::runtime_error& failure) {
            return QString::fromUtf8(failure.what());
        }
        return QString();
    }
};

// One getter called as mandatory, with the prefix its error must carry. The prefix is written out
// because it can't be derived from the function called: the texts say KxOkstraFile:: where the
// calls say KxOkstra::, and GetKoordinatenliste() is spelt with a small second l.
struct MissingCase
{
    const char* caller;
    std::function<void(Oklabi::Fachobjekt*, const QString&)> call;
};

// Every getter asks for Baumhoehe, which nothing sets here. The property's own type plays no part,
// since a missing value is settled before any conversion.
TEST_F(KxOkstraAccessTest, UnsetOptionalPropertiesGiveTheDefaultsAndMandatoryOnesThrowWithTheCallerName)
{
    const QString name = QStringLiteral("Baumhoehe");
    // The defaults lie outside the usual values where the type allows it: a flag reads 0 when
    // false and -1 when unset. For GetInt the default is less clear-cut, since negative numbers
    // can be stored too.
    EXPECT_EQ(KxOkstra::GetBoolean(tree, name, true), -1);
    EXPECT_EQ(KxOkstra::GetInt(tree, name, true), -1);
    EXPECT_EQ(KxOkstra::GetDouble(tree, name, true), 1e100);
    // An unset colour reads 0, the same number as black, so the result alone can't tell the two
    // apart.
    EXPECT_EQ(KxOkstra::GetRGBColor(tree, name, true), 0ul);
    EXPECT_TRUE(KxOkstra::GetString(tree, name, true, false, 0).isEmpty());
    EXPECT_TRUE(KxOkstra::GetDatum(tree, name, true).isEmpty());
    EXPECT_EQ(KxOkstra::GetObjekt(tree, name, true), nullptr);
    EXPECT_EQ(KxOkstra::GetKoordinate(tree, name, true), Oklabi::Koordinate());
    EXPECT_TRUE(KxOkstra::GetKoordinatenListe(tree, name, true).empty());
    EXPECT_EQ(KxOkstra::GetEnumerator(tree, name, true), nullptr);

    const MissingCase cases[] = {
        {"KxOkstraFile::GetBoolean()", [](auto* o, auto& n) { KxOkstra::GetBoolean(o, n, false); }},
        {"KxOkstraFile::GetInt()", [](auto* o, auto& n) { KxOkstra::GetInt(o, n, false); }},
        {"KxOkstraFile::GetDouble()", [](auto* o, auto& n) { KxOkstra::GetDouble(o, n, false); }},
        {"KxOkstraFile::GetRGBColor()", [](auto* o, auto& n) { KxOkstra::GetRGBColor(o, n, false); }},
        {"KxOkstraFile::GetString()", [](auto* o, auto& n) { KxOkstra::GetString(o, n, false, true, 0); }},
        {"KxOkstraFile::GetDatum()", [](auto* o, auto& n) { KxOkstra::GetDatum(o, n, false); }},
        {"KxOkstraFile::GetKoordinate()", [](auto* o, auto& n) { KxOkstra::GetKoordinate(o, n, false); }},
        {"KxOkstraFile::GetKoordinatenliste()", [](auto* o, auto& n) { KxOkstra::GetKoordinatenListe(o, n, false); }},
        {"KxOkstraFile::GetEnumerator()", [](auto* o, auto& n) { KxOkstra::GetEnumerator(o, n, false); }},
    };
    // Name and message are joined per case, for example "KxOkstraFile::GetInt() - obligate
    // Eigenschaft 'Baumhoehe' fehlt." The caller is streamed so that a failure inside the loop
    // shows which getter it belongs to.
    for (const MissingCase& c : cases)
        EXPECT_EQ(ErrorOf([&] { c.call(tree, name); }),
                  QString::fromUtf8(c.caller) + QStringLiteral(" - obligate Eigenschaft 'Baumhoehe' fehlt."))
            << c.caller;
    EXPECT_EQ(ErrorOf([&] { KxOkstra::GetObjekt(tree, name, false); }),
              QStringLiteral("KxOkstraFile::GetObjekt() - obligate Eigenschaft 'Baumhoehe' fehlt."));
}

// A triangle whose corner relation names an object the data set lacks handed the getters no object, and the terrain
// model's reading ended at it: no object has no values, optional ones give the defaults, mandatory ones are refused.
TEST_F(KxOkstraAccessTest, ARelationToAnObjectTheDataSetLacksGivesNoValues)
{
    const QString name = QStringLiteral("Punktnummer");
    EXPECT_EQ(KxOkstra::GetBoolean(nullptr, name, true), -1);
    EXPECT_EQ(KxOkstra::GetInt(nullptr, name, true), -1);
    EXPECT_EQ(KxOkstra::GetDouble(nullptr, name, true), 1e100);
    EXPECT_TRUE(KxOkstra::GetString(nullptr, name, true, true, 0).isEmpty());
    EXPECT_EQ(KxOkstra::GetObjekt(nullptr, name, true), nullptr);
    EXPECT_EQ(KxOkstra::GetKoordinate(nullptr, name, true), Oklabi::Koordinate());
    EXPECT_EQ(KxOkstra::GetEnumerator(nullptr, name, true), nullptr);
    // The type given for no object is compared with the type of a property that was never set, so
    // both kinds of absence have to stay alike.
    EXPECT_EQ(KxOkstra::GetType(nullptr, name), KxOkstra::GetType(tree, QStringLiteral("Baumhoehe")));
    EXPECT_TRUE(KxOkstra::GetObjektType(nullptr).isEmpty());
    // Empty texts are allowed in this call, so the error can only come from the missing value and
    // not from the check for emptiness.
    EXPECT_EQ(ErrorOf([&] { KxOkstra::GetString(nullptr, name, false, true, 0); }),
              QStringLiteral("KxOkstraFile::GetString() - obligate Eigenschaft 'Punktnummer' fehlt."));
    EXPECT_EQ(ErrorOf([&] { KxOkstra::GetDouble(nullptr, name, false); }),
              QStringLiteral("KxOkstraFile::GetDouble() - obligate Eigenschaft 'Punktnummer' fehlt."));
}

// An AnyType can carry a type and still hold no value. Such an entry exists under its name, yet
// the getters must treat it like an absent one: -1 when optional, an error when mandatory.
TEST_F(KxOkstraAccessTest, AValueSetButUnsetCountsAsMissing)
{
    tree->Setze(QStringLiteral("Pflanzjahr"), Oklabi::AnyType(Oklabi::eTypInt));
    EXPECT_EQ(KxOkstra::GetInt(tree, QStringLiteral("Pflanzjahr"), true), -1);
    // GetType does tell the two cases apart: the empty entry keeps eTypInt, while a name without
    // an entry gives 10. A known type is therefore no proof that there is a value to read.
    EXPECT_EQ(KxOkstra::GetType(tree, QStringLiteral("Pflanzjahr")), Oklabi::eTypInt) << "the type of an unset value";
    EXPECT_EQ(KxOkstra::GetType(tree, QStringLiteral("Baumhoehe")), 10) << "no value of the name at all";
    EXPECT_FALSE(ErrorOf([&] { KxOkstra::GetInt(tree, QStringLiteral("Pflanzjahr"), false); }).isEmpty());
}

TEST_F(KxOkstraAccessTest, ValuesSetAreReadBackThroughTheirGetters)
{
    // The flag is set to false on purpose: it must come back as 0 and not as the -1 of an unset
    // one.
    KxOkstra::SetBoolean(tree, QStringLiteral("gefaellt"), false);
    KxOkstra::SetInt(tree, QStringLiteral("Pflanzjahr"), 1987);
    KxOkstra::SetDouble(tree, QStringLiteral("Baumhoehe"), 17.25);
    KxOkstra::SetString(tree, QStringLiteral("Punktnummer"), QStringLiteral("B 1"));
    EXPECT_EQ(KxOkstra::GetBoolean(tree, QStringLiteral("gefaellt"), false), 0);
    EXPECT_EQ(KxOkstra::GetInt(tree, QStringLiteral("Pflanzjahr"), false), 1987);
    EXPECT_EQ(KxOkstra::GetDouble(tree, QStringLiteral("Baumhoehe"), false), 17.25);
    EXPECT_EQ(KxOkstra::GetString(tree, QStringLiteral("Punktnummer"), false, false, 0), QStringLiteral("B 1"));
    EXPECT_EQ(KxOkstra::GetObjektType(tree), QStringLiteral("Baum"));

    // The library's integer has 32 bits: the low half is kept.
    KxOkstra::SetInt(tree, QStringLiteral("Pflanzjahr"), (std::int64_t(1) << 32) + 5);
    // 2^32 + 5 is 4294967301; its upper half is dropped without an error and 5 remains.
    EXPECT_EQ(KxOkstra::GetInt(tree, QStringLiteral("Pflanzjahr"), false), 5);
    // The sign must survive the same narrowing: the low 32 bits of -2 are 0xFFFFFFFE, which reads
    // as -2 again.
    KxOkstra::SetInt(tree, QStringLiteral("Pflanzjahr"), -2);
    EXPECT_EQ(KxOkstra::GetInt(tree, QStringLiteral("Pflanzjahr"), false), -2);
}

TEST_F(KxOkstraAccessTest, TextsAreCutAndAnEmptyMandatoryTextIsRefusedOnlyWhenNotAllowed)
{
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    KxOkstra::SetString(label, QStringLiteral("Textbedeutung"), twenty);
    // The last argument limits the length on reading, here to "ABCDEFGHIJKLMNOP". The stored text
    // stays whole, as the next call shows, where 0 means no limit.
    EXPECT_EQ(KxOkstra::GetString(label, QStringLiteral("Textbedeutung"), false, false, 16), twenty.left(16));
    EXPECT_EQ(KxOkstra::GetString(label, QStringLiteral("Textbedeutung"), false, false, 0), twenty);

    // An empty text is a value that was set, so it isn't reported as missing. It is refused only
    // if the property is mandatory and empty texts are not allowed; either flag on its own lets it
    // through, and the error has its own wording.
    KxOkstra::SetString(label, QStringLiteral("Schriftart"), QString());
    EXPECT_TRUE(KxOkstra::GetString(label, QStringLiteral("Schriftart"), false, true, 0).isEmpty());
    EXPECT_TRUE(KxOkstra::GetString(label, QStringLiteral("Schriftart"), true, false, 0).isEmpty());
    EXPECT_EQ(ErrorOf([&] { KxOkstra::GetString(label, QStringLiteral("Schriftart"), false, false, 0); }),
              QStringLiteral("KxOkstraFile::GetString() - Eigenschaft 'Schriftart' darf nicht leer sein."));
}

TEST_F(KxOkstraAccessTest, TextListsAreReplacedCutAndNeverThrowForAnUnsetProperty)
{
    // The list starts with an old entry to show that it is emptied even when the property is unset
    // and the count returned is 0.
    std::vector<Oklabi::Text> texts{QStringLiteral("alt")};
    EXPECT_EQ(KxOkstra::GetStringList(label, QStringLiteral("Text"), texts, 16), 0);
    EXPECT_TRUE(texts.empty());

    KxOkstra::AddString(label, QStringLiteral("Text"), QStringLiteral("Zeile eins ist lang genug"));
    KxOkstra::AddString(label, QStringLiteral("Text"), QStringLiteral("zwei"));
    // The limit applies to each entry, not to the list as a whole: the first is cut to its ten
    // leading characters, the second is shorter and stays. The assertion ends the test before the
    // indexing below if an entry is absent.
    ASSERT_EQ(KxOkstra::GetStringList(label, QStringLiteral("Text"), texts, 10), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Zeile eins"));
    EXPECT_EQ(texts[1], QStringLiteral("zwei"));
}

TEST_F(KxOkstraAccessTest, ColoursAreCreatedAndReadAsRedGreenBlueBytes)
{
    // Red sits in the lowest byte, then green, then blue: 0x0080FF gives 0xFF = 255, 0x80 = 128
    // and 0.
    Oklabi::Fachobjekt* color = KxOkstra::CreateRGBColor(data.get(), 0x0080FFul);
    EXPECT_EQ(KxOkstra::GetInt(color, QStringLiteral("Farbwert_rot"), false), 255);
    EXPECT_EQ(KxOkstra::GetInt(color, QStringLiteral("Farbwert_gruen"), false), 128);
    EXPECT_EQ(KxOkstra::GetInt(color, QStringLiteral("Farbwert_blau"), false), 0);
    KxOkstra::SetObjekt(label, QStringLiteral("Schriftfarbe"), color);
    EXPECT_EQ(KxOkstra::GetRGBColor(label, QStringLiteral("Schriftfarbe"), false), 0x0080FFul);

    // Values beyond a byte keep their low eight bits.
    Oklabi::Fachobjekt* wide = KxOkstra::CreateRGBColor(data.get(), 0x1FF, 0x102, 3);
    KxOkstra::SetObjekt(label, QStringLiteral("Schriftfarbe"), wide);
    // 0x1FF becomes 0xFF and 0x102 becomes 0x02; with 3 as blue the bytes join to 0x0302FF.
    // Without the cut, the extra bit of red would spill into green.
    EXPECT_EQ(KxOkstra::GetRGBColor(label, QStringLiteral("Schriftfarbe"), true), 0x0302FFul);

    // A colour object that lacks a value fails with the value's name.
    Oklabi::Fachobjekt* partial = KxOkstra::CreateFachobjekt(data.get(), QStringLiteral("RGB_Farbe"));
    KxOkstra::SetInt(partial, QStringLiteral("Farbwert_rot"), 1);
    KxOkstra::SetObjekt(label, QStringLiteral("Schriftfarbe"), partial);
    // The colour is read as optional here, but that covers only the relation to the colour object.
    // Once there is one, its parts are mandatory. Red is set, so green is the first one found
    // missing, and the error comes from GetInt.
    EXPECT_EQ(ErrorOf([&] { KxOkstra::GetRGBColor(label, QStringLiteral("Schriftfarbe"), true); }),
              QStringLiteral("KxOkstraFile::GetInt() - obligate Eigenschaft 'Farbwert_gruen' fehlt."));
}

TEST_F(KxOkstraAccessTest, DatesAreWrittenDayMonthYearAndReadAsText)
{
    KxOkstra::SetDatum(tree, QStringLiteral("Datum_der_Faellung"), QStringLiteral("24.12.2019"));
    const Oklabi::Datum date = tree->Gib(QStringLiteral("Datum_der_Faellung"))->GibDatum();
    EXPECT_EQ(date.GibJahr(), 2019);
    EXPECT_EQ(date.GibMonat(), 12);
    EXPECT_EQ(date.GibTag(), 24);
    EXPECT_EQ(KxOkstra::GetDatum(tree, QStringLiteral("Datum_der_Faellung"), false), QStringLiteral("24.12.2019"));

    // The text is split at the dots and the setter doesn't throw for a malformed one: "x" counts
    // 0, "3" is the month, and the absent third part leaves the year 0.
    KxOkstra::SetDatum(tree, QStringLiteral("letzte_Baumschau"), QStringLiteral("x.3"));
    const Oklabi::Datum partial = tree->Gib(QStringLiteral("letzte_Baumschau"))->GibDatum();
    EXPECT_EQ(partial.GibTag(), 0) << "a part that is no number counts 0";
    EXPECT_EQ(partial.GibMonat(), 3);
    EXPECT_EQ(partial.GibJahr(), 0);
}

TEST_F(KxOkstraAccessTest, RelationsAreAppendedAndWalkedInOrder)
{
    Oklabi::Fachobjekt* first = KxOkstra::CreateFachobjekt(data.get(), QStringLiteral("Punkt"));
    Oklabi::Fachobjekt* second = KxOkstra::CreateFachobjekt(data.get(), QStringLiteral("Punkt"));
    KxOkstra::AddObjekt(tree, QStringLiteral("hat_Auspraegung_Punkt"), first);
    KxOkstra::AddObjekt(tree, QStringLiteral("hat_Auspraegung_Punkt"), second);
    // The enumerator belongs to the caller and is given back through Vernichte, not delete, hence
    // the deleter. It runs even if an assertion ends the test early.
    std::unique_ptr<Oklabi::Enumerator, void (*)(Oklabi::Enumerator*)> walk(
        KxOkstra::GetEnumerator(tree, QStringLiteral("hat_Auspraegung_Punkt"), false),
        [](Oklabi::Enumerator* e) { e->Vernichte(); });
    ASSERT_NE(walk, nullptr);
    std::vector<Oklabi::Fachobjekt*> seen;
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) seen.push_back(walk->GibObjekt());
    EXPECT_EQ(seen, (std::vector<Oklabi::Fachobjekt*>{first, second}));
    // For a relation with several entries, GetObjekt gives the first one.
    EXPECT_EQ(KxOkstra::GetObjekt(tree, QStringLiteral("hat_Auspraegung_Punkt"), false), first);

    // Setting drops both entries appended above, so the count falls from 2 to 1. Use the Add
    // functions to keep what is there.
    KxOkstra::SetObjekt(tree, QStringLiteral("hat_Auspraegung_Punkt"), second);
    EXPECT_EQ(tree->Gib(QStringLiteral("hat_Auspraegung_Punkt"))->GibAnzahl(), 1) << "Setze replaces";

    // Appending works on a property that was never set: the first call starts the list.
    KxOkstra::AddDouble(tree, QStringLiteral("Kronendurchmesser"), 1.5);
    KxOkstra::AddDouble(tree, QStringLiteral("Kronendurchmesser"), 2.5);
    EXPECT_EQ(tree->Gib(QStringLiteral("Kronendurchmesser"))->GibAnzahl(), 2);
}

TEST_F(KxOkstraAccessTest, TheDoubleRefusesNamesOutsideItsCatalogue)
{
    // The name lacks an e, and the call throws although the property is asked for as optional. A
    // misspelt name therefore can't pass for an unset value.
    EXPECT_THROW(KxOkstra::GetInt(tree, QStringLiteral("Baumhohe"), true), Oklabi::Ausnahme);
    // Text is accepted on the Beschriftung object in the list test but refused on a Baum, so names
    // are checked against the type of the object.
    EXPECT_THROW(KxOkstra::SetString(tree, QStringLiteral("Text"), QStringLiteral("x")), Oklabi::Ausnahme);
    EXPECT_THROW(KxOkstra::CreateFachobjekt(data.get(), QStringLiteral("Baeume")), Oklabi::Ausnahme);
}

TEST(KxOkstraTextPlacementTest, AlignmentKeysFollowTheirTables)
{
    struct Case
    {
        int code;
        int hzTrue, hzFalse, vtTrue, vtFalse;
    };
    // The flag picks between two tables: code 2 gives horizontal 0 with true and 3 with false. The
    // codes -1 and 7 lie outside the tables and give 1 in all four columns.
    const Case cases[] = {{0, 0, 2, 1, 2}, {1, 1, 1, 2, 3}, {2, 0, 3, 0, 1}, {3, 2, 1, 1, 1}, {-1, 1, 1, 1, 1},
                          {7, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(KxOkstra::TransformHzAlign(c.code, true), c.hzTrue) << c.code;
        EXPECT_EQ(KxOkstra::TransformHzAlign(c.code, false), c.hzFalse) << c.code;
        EXPECT_EQ(KxOkstra::TransformVtAlign(c.code, true), c.vtTrue) << c.code;
        EXPECT_EQ(KxOkstra::TransformVtAlign(c.code, false), c.vtFalse) << c.code;
    }
}

TEST(KxOkstraTextPlacementTest, InsertionPositionsOfBothCodesAndBack)
{
    // Rows horizontal 0, 1, 2, 3, 4; columns vertical 1, 2, 3, 0.
    const int expected[5][4] = {{8, 8, 8, 8}, {7, 4, 1, 7}, {8, 5, 2, 7}, {9, 6, 3, 7}, {7, 7, 7, 7}};
    // For horizontal and vertical from 1 to 3 the position is 3 * (3 - vertical) + horizontal, so
    // (2, 2) gives 5 and (3, 1) gives 9. Horizontal 0 gives 8 and horizontal 4 gives 7 whatever
    // the vertical is; vertical 0 gives 7 for horizontal 1 to 3.
    const int verticals[4] = {1, 2, 3, 0};
    for (int h = 0; h < 5; ++h)
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(KxOkstra::TransformTextPosition(h, verticals[v]), expected[h][v]) << h << "," << verticals[v];

    // Back: 1..3 vertical 3, 4..6 vertical 2, 7..9 vertical 1, others (1, 1).
    const int back[11][3] = {{0, 1, 1}, {1, 1, 3}, {2, 2, 3}, {3, 3, 3}, {4, 1, 2}, {5, 2, 2},
                             {6, 3, 2}, {7, 1, 1}, {8, 2, 1}, {9, 3, 1}, {10, 1, 1}};
    for (const auto& row : back) {
        // Both start at a value that no row expects, so an output left unwritten shows up, also
        // for the codes 0 and 10.
        int h = -5;
        int v = -5;
        KxOkstra::TransformTextPosition(row[0], &h, &v);
        EXPECT_EQ(h, row[1]) << row[0];
        EXPECT_EQ(v, row[2]) << row[0];
        // Only 1 to 9 return to themselves. 0 and 10 fall back to (1, 1), which leads to 7.
        if (row[0] >= 1 && row[0] <= 9) {
            EXPECT_EQ(KxOkstra::TransformTextPosition(h, v), row[0]) << "round trip";
        }
    }
}
} // namespace
