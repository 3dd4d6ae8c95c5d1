// The VIS-All mapping settings: the defaults file (comments, trimmed lines, unknown codes, the first of two lines),
// the built-in defaults with the object type's colour, the key of the empty code, stored choices whose symbol or
// profile VIS-All lacks (replaced in the table and reported, kept in the stored row), short stored rows, only the
// used object types, the template lists from VIS-All's store or handed in, the shipped defaults file.

#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxVisAllRecorder.h"
#include "visall/KxVisAllMapping.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kxvisallmappingtest
{
// A template row is name, key and path. "Topo-Kataster-Polygonpunkt", the built-in default symbol,
// stands second on purpose of the checks below: a replacement that simply took the first entry
// would give "Baum-Laub" and fail.
const QStringList kSymbols{QStringLiteral("Baum-Laub|B1|/vis/baum.x"),
                           QStringLiteral("Topo-Kataster-Polygonpunkt|S1|/vis/s1.x")};
const QStringList kProfiles{QStringLiteral("Rund-Kreis|R1|/vis/r1.x"), QStringLiteral("Zaun-Latten|Z1|/vis/z1.x")};

// Code, description and colour. The table rows expected below follow this order, so reordering the
// types breaks the checks that use an index.
std::vector<KxVisAllMapping::ObjectType> Types()
{
    // The first colour has bit 30 set above its lower 24 bits. It must reach the table whole as
    // 1074934870; cut to 24 bits it would be 1193046.
    return {{QStringLiteral("K1"), QStringLiteral("Kanal"), 0x40123456u},
            {QStringLiteral("ZAUN"), QStringLiteral("Zaun"), 0x0000FFu},
            {QString(), QStringLiteral("Standard"), 0u}};
}

// The file is opened without the Text flag, so line ends and a byte order mark reach the reader as
// given. Its destructor closes and flushes it on return. The caller must keep dir alive while it
// uses the path, because QTemporaryDir removes the folder when it is destroyed.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("VISAll.dat"));
    QFile file(path);
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// The template lists are handed in, so a table can be built without a VIS-All connection. Names
// are checked against these lists when BuildMappingTable runs.
KxVisAllMapping Mapping(const QStringList& defaults = {})
{
    KxVisAllMapping mapping(Types());
    mapping.SetTemplates(kSymbols, kProfiles);
    mapping.SetDefaults(defaults);
    return mapping;
}
} // namespace kxvisallmappingtest

TEST(KxVisAllMapping, WithoutStoredChoiceOrDefaultsLineATypeMapsToTheBuiltInDefaultsAndItsOwnColour)
{
    using namespace kxvisallmappingtest;
    KxVisAllMapping mapping = Mapping();
    KxRecordingFeedback feedback;
    mapping.BuildMappingTable(1, 1, {}, feedback);
    // 0x40123456 = 1074934870, 0xFF = 255.
    EXPECT_EQ(mapping.GetMappingTable(),
              (QStringList{QStringLiteral("K1|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|1074934870"),
                           QStringLiteral("ZAUN|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255"),
                           QStringLiteral("|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|0")}));
    // The table was built with show 1, yet without a replacement there is nothing to report and no
    // question is asked.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(mapping.GetReplacedMessage().isEmpty());
    // FormatRow inserts the description after the code, giving eight fields where a table row has
    // seven. SaveRows takes rows in this longer form.
    EXPECT_EQ(mapping.FormatRow(1), QStringLiteral("ZAUN|Zaun|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255"));
}

TEST(KxVisAllMapping, TheDefaultsFileSkipsCommentsAndUnknownCodesTrimsLinesAndTheFirstOfTwoLinesCounts)
{
    using namespace kxvisallmappingtest;
    QTemporaryDir dir;
    // The mark in front of the "!" must not turn the comment into a row. Of the five lines, the
    // comment and the unknown code XX drop out, leaving three.
    const QString path = WriteFile(dir, "\xEF\xBB\xBF! K1|Kommentar|1|1|Rund-Kreis|1|1\r\n"
                                        "   K1|Baum-Laub|2.5|10|Zaun-Latten|0.1|65280   \r\n"
                                        "XX|Baum-Laub|1|1|Rund-Kreis|1|1\r\n"
                                        "K1|Topo-Kataster-Polygonpunkt|9|9|Rund-Kreis|9|9\r\n"
                                        "ZAUN|Baum-Laub|4|0|Rund-Kreis\r\n");
    // Reading keeps both K1 lines in file order and fills the five fields of ZAUN up to seven with
    // empty ones. Which of two lines counts is settled only when the table is built.
    const QStringList defaults = KxVisAllMapping::ReadDefaults(path, Types());
    EXPECT_EQ(defaults, (QStringList{QStringLiteral("K1|Baum-Laub|2.5|10|Zaun-Latten|0.1|65280"),
                                     QStringLiteral("K1|Topo-Kataster-Polygonpunkt|9|9|Rund-Kreis|9|9"),
                                     QStringLiteral("ZAUN|Baum-Laub|4|0|Rund-Kreis||")}));
    KxVisAllMapping mapping = Mapping(defaults);
    KxRecordingFeedback feedback;
    mapping.BuildMappingTable(0, 1, {}, feedback);
    // The first K1 line wins, so the numbers are 2.5 and 10, not 9 and 9.
    EXPECT_EQ(mapping.GetMappingTable().value(0), QStringLiteral("K1|Baum-Laub|2.5|10|Zaun-Latten|0.1|65280"));
    // Fields left empty by a short defaults line stay empty: neither 0.05 nor the type's own
    // colour 255 is put in.
    EXPECT_EQ(mapping.GetMappingTable().value(1), QStringLiteral("ZAUN|Baum-Laub|4|0|Rund-Kreis||"));
    // A missing file is no error but an empty list, which leaves the types on the built-in
    // defaults.
    EXPECT_TRUE(KxVisAllMapping::ReadDefaults(dir.filePath(QStringLiteral("fehlt.dat")), Types()).isEmpty());
}

TEST(KxVisAllMapping, StoredChoicesReplaceTheDefaultsAndNamesVisAllLacksAreReplacedAndReported)
{
    using namespace kxvisallmappingtest;
    // The empty code is stored under the single character U+00A5. Only the key changes; the first
    // field of the row itself stays empty.
    const QString yen(QChar(0x00A5));
    EXPECT_EQ(KxVisAllMapping::KeyOf(QString()), yen);
    // The stored map goes from key to row. The expected table follows the order of Types(), not
    // the key order of the map.
    struct Case
    {
        const char* what;
        QMap<QString, QString> stored;
        QStringList table;
        QString message;
    };
    // The heading ends with a line break and each report starts with one, so a blank line
    // separates them.
    const QString heading = QStringLiteral(
        "Folgende Symbol- bzw. Profildefinitionen konnten nicht geladen werden und wurden durch Standardwerte ersetzt:\n");
    // Each case stores a row for one type, and the other two must keep the built-in values. In the
    // second case only the symbol is exchanged: 1.0 and colour 5 remain from the stored row
    // instead of going back to 3.0 and 1074934870.
    const Case cases[] = {
        {"the empty code under the key \xC2\xA5",
         {{yen, QStringLiteral("|Baum-Laub|1.0|2.0|Zaun-Latten|0.20|7")}},
         {QStringLiteral("K1|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|1074934870"),
          QStringLiteral("ZAUN|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255"),
          QStringLiteral("|Baum-Laub|1.0|2.0|Zaun-Latten|0.20|7")},
         QString()},
        {"a symbol VIS-All lacks",
         {{QStringLiteral("K1"), QStringLiteral("K1|Alt-Symbol|1.0|0.0|Rund-Kreis|0.05|5")}},
         {QStringLiteral("K1|Topo-Kataster-Polygonpunkt|1.0|0.0|Rund-Kreis|0.05|5"),
          QStringLiteral("ZAUN|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255"),
          QStringLiteral("|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|0")},
         heading + QStringLiteral("\nSymbol \"Alt-Symbol\" wurde durch \"Topo-Kataster-Polygonpunkt\" ersetzt.")},
        {"a stored row of two fields: the missing profile is replaced, numbers and colour stay empty",
         {{QStringLiteral("ZAUN"), QStringLiteral("ZAUN|Baum-Laub")}},
         {QStringLiteral("K1|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|1074934870"),
          QStringLiteral("ZAUN|Baum-Laub|||Rund-Kreis||"),
          QStringLiteral("|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|0")},
         heading + QStringLiteral("\nProfil \"\" wurde durch \"Rund-Kreis\" ersetzt.")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new mapping for each case, so that no report or stored row carries over from the case
        // before.
        KxVisAllMapping mapping = Mapping();
        KxRecordingFeedback feedback;
        mapping.BuildMappingTable(0, 1, c.stored, feedback);
        EXPECT_EQ(mapping.GetMappingTable(), c.table);
        EXPECT_EQ(mapping.GetReplacedMessage(), c.message);
        EXPECT_TRUE(feedback.Questions().isEmpty()) << "show 0 asks nothing";
        // Replacement works on the table alone. "Alt-Symbol" is still in the stored row, and the
        // row of two fields is not filled up there.
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
            EXPECT_TRUE(mapping.GetStoredRows().contains(it.value())) << "the stored row keeps what was read";
        if (c.message.isEmpty())
            continue;
        // Shown: the report is asked once and then emptied.
        mapping.BuildMappingTable(1, 1, c.stored, feedback);
        // The same feedback served the run with show 0, so a count of one also shows that the
        // earlier run added nothing. It is an ASSERT because the next lines read element 0.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.picture, 1090u);
        EXPECT_EQ(feedback.Questions()[0].question.text, c.message);
        EXPECT_TRUE(mapping.GetReplacedMessage().isEmpty());
    }
}

TEST(KxVisAllMapping, EmptyTemplateListsReplaceNothingAndOnlyUsedMapsOnlyTheUsedTypes)
{
    using namespace kxvisallmappingtest;
    KxVisAllMapping mapping(Types());
    // Empty lists mean that there is nothing to check names against. Were they read as "no
    // template exists", both Alt names would be replaced and reported.
    mapping.SetTemplates({}, {});
    KxRecordingFeedback feedback;
    const QMap<QString, QString> stored{{QStringLiteral("K1"), QStringLiteral("K1|Alt-Symbol|1.0|0.0|Alt-Profil|0.05|5")}};
    mapping.BuildMappingTable(0, 1, stored, feedback);
    EXPECT_EQ(mapping.GetMappingTable().value(0), QStringLiteral("K1|Alt-Symbol|1.0|0.0|Alt-Profil|0.05|5"));
    EXPECT_TRUE(mapping.GetReplacedMessage().isEmpty());
    // The restriction takes effect with the next build. K1 then drops out although its stored row
    // is still passed in, and ZAUN moves up to the first place.
    mapping.SetUsedCodes({QStringLiteral("ZAUN")});
    mapping.SetOnlyUsed(1);
    mapping.BuildMappingTable(0, 1, stored, feedback);
    EXPECT_EQ(mapping.GetMappingTable(),
              QStringList{QStringLiteral("ZAUN|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255")});
}

TEST(KxVisAllMapping, TheTemplateListsComeSortedFromVisAllsStoreOnceAndHandedInListsMakeNoCall)
{
    using namespace kxvisallmappingtest;
    KxVisAllRecorder vis;
    vis.UseInterfaceNames();
    const QString enumerator = QStringLiteral("{03585722-10D5-4E13-84FD-AD90B4334C6B}");
    // The answers are used up in order. True, true, false ends the first enumeration after two
    // templates; true, false ends the second after one.
    for (bool valid : {true, true, false, true, false})
        vis.Answer(enumerator + QStringLiteral(".IsValid"), {valid});
    // Keys, paths and names are answered in step with each other: S2 belongs to s2.x and "Zeder",
    // S1 to s1.x and "Ahorn". The first two are the symbols, P1 is the profile.
    for (const char* key : {"S2", "S1", "P1"})
        vis.Answer(enumerator + QStringLiteral(".GetKey"), {QString::fromUtf8(key)});
    for (const char* path : {"/vis/s2.x", "/vis/s1.x", "/vis/p1.x"})
        vis.Answer(QStringLiteral("VisTemplateStore.GetTemplatePath"), {QString::fromUtf8(path)});
    for (const char* name : {"Zeder", "Ahorn", "Rund-Kreis"})
        vis.Answer(QStringLiteral("VisTemplateStore.GetTemplateName"), {QString::fromUtf8(name)});
    KxVisAllMapping mapping(Types());
    mapping.QueryTemplates(&vis);
    // The store delivers "Zeder" first, so this order shows the sorting by name. Each row must
    // keep its own key and path when it is moved.
    EXPECT_EQ(mapping.GetSymbolList(),
              (QStringList{QStringLiteral("Ahorn|S1|/vis/s1.x"), QStringLiteral("Zeder|S2|/vis/s2.x")}));
    EXPECT_EQ(mapping.GetProfileList(), QStringList{QStringLiteral("Rund-Kreis|P1|/vis/p1.x")});
    // One enumerator is requested for each of the two lists, and names are asked for by key
    // together with the language.
    EXPECT_TRUE(vis.Log().contains(QStringLiteral("VisTemplateStore.GetEnumerator 28")));
    EXPECT_TRUE(vis.Log().contains(QStringLiteral("VisTemplateStore.GetEnumerator 514")));
    EXPECT_TRUE(vis.Log().contains(QStringLiteral("VisTemplateStore.GetTemplateName \"S1\" \"German\"")));
    EXPECT_EQ(vis.OpenReferences(), 0);
    // The log length is taken before the second query; a repeated enumeration would make it grow.
    const qsizetype calls = vis.Log().size();
    mapping.QueryTemplates(&vis);
    EXPECT_EQ(vis.Log().size(), calls) << "queried once";

    KxVisAllRecorder other;
    KxVisAllMapping handed(Types());
    handed.SetTemplates(kSymbols, kProfiles);
    // Lists set by hand count as already queried, so the recorder, which was given no answers,
    // must stay untouched.
    handed.QueryTemplates(&other);
    EXPECT_TRUE(other.Log().isEmpty());
    EXPECT_EQ(handed.GetSymbolList(), kSymbols);
}

TEST(KxVisAllMapping, SavingTheListTakesOutTheDescriptionAndStoresEveryTypesRowUnderItsKey)
{
    using namespace kxvisallmappingtest;
    KxVisAllMapping mapping = Mapping();
    KxRecordingFeedback feedback;
    // SaveRows below receives only the ZAUN row. The rows of the other types in its result come
    // from what this build left in the mapping.
    mapping.BuildMappingTable(0, 1, {}, feedback);
    const QMap<QString, QString> section =
        mapping.SaveRows({QStringLiteral("ZAUN|Zaun|Baum-Laub|2.0|0.0|Zaun-Latten|0.10|255")});
    // The table now holds just the row handed in, while the returned section still covers K1 and
    // the empty code.
    EXPECT_EQ(mapping.GetMappingTable(), QStringList{QStringLiteral("ZAUN|Baum-Laub|2.0|0.0|Zaun-Latten|0.10|255")});
    EXPECT_EQ(section.value(QStringLiteral("ZAUN")), QStringLiteral("ZAUN|Baum-Laub|2.0|0.0|Zaun-Latten|0.10|255"));
    EXPECT_EQ(section.value(QStringLiteral("K1")),
              QStringLiteral("K1|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|1074934870"));
    EXPECT_TRUE(section.contains(QString(QChar(0x00A5))));
}

TEST(KxVisAllMapping, TheShippedDefaultsFileHoldsOneBuiltInRowForEachCodeOfTheObjectTypeTable)
{
    QFile table(kxtest::DataPath(QStringLiteral("../../../data/OBJTYPE.DAT")));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    std::vector<KxVisAllMapping::ObjectType> types;
    QStringList expected;
    // Any byte order mark is removed before the first line is tested for "!". The pattern accepts
    // both kinds of line end, and the empty piece after the last one is skipped below.
    for (const QString& line : QString::fromUtf8(table.readAll()).remove(QChar(0xFEFF)).split(QRegularExpression("\r?\n")))
        if (!line.isEmpty() && !line.startsWith(u'!'))
        {
            // Only the code matters here. The 0 expected as colour must stand in the defaults
            // file, since a missing field would come back empty.
            types.push_back({line.section(u'|', 0, 0), QString(), 0u});
            expected << line.section(u'|', 0, 0) + QStringLiteral("|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|0");
        }
    // Without this count a table without codes would make both lists empty and the comparison
    // would pass. The comparison also requires both files to list the codes in the same order.
    ASSERT_EQ(types.size(), 7u);
    EXPECT_EQ(KxVisAllMapping::ReadDefaults(kxtest::DataPath(QStringLiteral("../../../data/VISAll.dat")), types),
              expected);
}
