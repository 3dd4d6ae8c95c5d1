// MAXML codes: the catalogue of code descriptions (first description of an id kept, layer references only when
// asked), the attribute entries built from it, and one tps:Code turned into object type, attribute string and
// line code under the entries the attribute page left and the object types' line-building method.

#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxMaXMLCodes.h"
#include "stdfile/KxXMLFileReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
/// Tree twice under c1 (the second must be ignored), Mast with three attribute names in one AttrDescription, a
/// name with blanks, and an element the catalogue does not know.
const char* const kMaXmlCodesCatalogue =
    "<tps:CodeDescriptions>\n"
    " <tps:CodeDescription id=\"c1\"><tps:Name>Tree</tps:Name>\n"
    "  <tps:AttrDescription><tps:Name>Species</tps:Name><tps:Type>text</tps:Type></tps:AttrDescription>\n"
    "  <tps:AttrDescription><tps:Name>Height</tps:Name></tps:AttrDescription>\n"
    "  <tps:Layer idRef=\"L7\"/>\n"
    " </tps:CodeDescription>\n"
    " <tps:CodeDescription id=\"c1\"><tps:Name>Bush</tps:Name>\n"
    "  <tps:AttrDescription><tps:Name>Colour</tps:Name></tps:AttrDescription>\n"
    " </tps:CodeDescription>\n"
    " <tps:CodeDescription id=\"c2\"><tps:Name>Mast</tps:Name>\n"
    "  <tps:AttrDescription><tps:Name>a1</tps:Name><tps:Name>a2</tps:Name><tps:Name>a3</tps:Name>"
    "</tps:AttrDescription>\n"
    " </tps:CodeDescription>\n"
    " <tps:CodeDescription id=\"b0\"><tps:Name>Old Wall</tps:Name></tps:CodeDescription>\n"
    " <tps:Unknown id=\"c9\"><tps:Name>Nothing</tps:Name></tps:Unknown>\n"
    "</tps:CodeDescriptions>\n";

// The members are the whole state a reading works on: ReadDocument fills catalogue, info and
// reason, while a test sets entries, lineAttribute and the method of types beforehand. GoogleTest
// builds a new fixture for each test, but within one test the members live on from reading to
// reading, so a test that loops over cases resets what the next case must not inherit.
class KxMaXMLCodesTest : public KxXMLFileTestBase
{
protected:
    /// Reads the catalogue and then the one tps:Code of `code`; the answer of ReadMaXMLCode.
    bool ReadDocument(const std::string& code, bool readLayers = true)
    {
        // The catalogue stands before the code because the loop below handles the root's children
        // in document order: an idRef can be resolved only when the descriptions are already in
        // `catalogue`.
        const std::string document = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tps:MAXML>\n")
                                     + kMaXmlCodesCatalogue + code + "\n</tps:MAXML>\n";
        KxXMLFileReader reader(Write("codes.xml", QByteArray::fromStdString(document)));
        QString message;
        EXPECT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("tps:MAXML");
        // Stays false when the document has no tps:Code, so the tests that pass an empty string do
        // not look at the answer.
        bool read = false;
        // Each child opened here is closed once at the end of the pass, whether a reader took it
        // or not. An element such as tps:After is therefore just noted in `seen` and passed over.
        while (reader.eOpenToEnd()) {
            seen.push_back(reader.eName());
            if (reader.eName() == "tps:CodeDescriptions")
                KxMaXMLCodes::ReadMaXMLCodeDescriptions(reader, catalogue, readLayers);
            else if (reader.eName() == "tps:Code")
                read = KxMaXMLCodes::ReadMaXMLCode(reader, info, Context(), reason);
            reader.eClose();
        }
        reader.eClose();
        return read;
    }

    // Built afresh for each tps:Code from what the members hold at that moment. The 5 is the
    // highest attribute slot: an entry ending in 5 is filled, one ending in 6 transfers nothing.
    KxMaXMLCodes::Context Context() { return {catalogue, entries, lineAttribute, fileMethod, types, 5}; }

    KxMaXMLCatalogue catalogue;
    // An entry reads "description name|attribute name|slot". The slot is empty until the attribute
    // is chosen, and a dot as the description name stands for the code itself, as in ".|Code|1".
    std::set<QString> entries;
    // Names the attribute whose value becomes the line code under method 2.
    QString lineAttribute = QStringLiteral("Code");
    // Stays 0 in these tests; the line-building method under test is set in `types`.
    int fileMethod = 0;
    KxObjectTypes types{0};
    tag_LINEINFO info;
    QString reason;
    /// The names of the root's children in reading order.
    std::vector<std::string> seen;
};

TEST_F(KxMaXMLCodesTest, CatalogueKeepsTheFirstDescriptionOfAnIdAndLayersOnlyWhenAsked)
{
    ReadDocument(std::string());
    // c1, c2 and b0 are left: the second c1 is ignored and tps:Unknown is no description, though
    // it has an id and a name.
    ASSERT_EQ(catalogue.size(), 3U);
    const MaXMLCodeDesc& tree = catalogue.at("c1");
    EXPECT_EQ(tree.name, QStringLiteral("Tree"));
    // Had the second c1 been merged into the first, Colour would follow Height here.
    EXPECT_EQ(tree.attributeNames, (QStringList{QStringLiteral("Species"), QStringLiteral("Height")}));
    EXPECT_EQ(tree.layerRef, "L7");
    EXPECT_EQ(catalogue.at("c2").attributeNames,
              (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}));
    EXPECT_EQ(catalogue.at("b0").name, QStringLiteral("Old Wall"));

    // Needed because the first description of an id is kept: without it the c1 that already
    // carries L7 would survive the second reading and hide whether the layer was left out.
    catalogue.clear();
    ReadDocument(std::string(), false);
    EXPECT_TRUE(catalogue.at("c1").layerRef.empty());
}

TEST_F(KxMaXMLCodesTest, EntriesHoldTheCodeAndEveryAttributeOnceInIdOrder)
{
    ReadDocument(std::string());
    // Put in beforehand so that the entry built for Species meets an equal one; the set must still
    // hold it once.
    entries.insert(QStringLiteral("Tree|Species|"));
    KxMaXMLCodes::AddMaXMLAttributeEntries(catalogue, entries);
    const std::set<QString> expected{QStringLiteral(".|Code|"),  QStringLiteral("Tree|Species|"),
                                     QStringLiteral("Tree|Height|"), QStringLiteral("Mast|a1|"),
                                     QStringLiteral("Mast|a2|"),  QStringLiteral("Mast|a3|")};
    // One entry for the code, two for Tree and three for Mast make six. Old Wall has no attributes
    // and adds none.
    EXPECT_EQ(entries, expected);
    // The ordered set compares code units: the code entry first, then upper case before lower case.
    EXPECT_EQ(*entries.begin(), QStringLiteral(".|Code|"));
}

// One code read under a given choice of entries. `attributes` is the expected string with the
// slots joined by "|"; slots after the last filled one leave no separators behind, while empty
// slots before it do.
struct MaXmlCodeCase
{
    const char* what;
    const char* code;
    std::set<QString> entries;
    QString attributes;
    const char* type;   ///< the code of the object type, as the description names it
};

TEST_F(KxMaXMLCodesTest, AttributeStringTakesTheNumberedEntries)
{
    // Values are matched to attribute names by position and then placed by slot number. In the
    // first case slot 1 receives the description's name Tree, not the code string x. In the second
    // the empty value is passed over, so A goes to a1 and C to a2, and a3 in slot 3 stays without
    // a value. Height in slot 5 leaves four empty slots in front, hence "||||12".
    const MaXmlCodeCase cases[] = {
        {"code in slot 1, species in slot 2",
         "<tps:Code><tps:CodeDescription idRef=\"c1\"/><tps:CodeString>x</tps:CodeString>"
         "<tps:AttribValue>Oak</tps:AttribValue></tps:Code>",
         {QStringLiteral(".|Code|1"), QStringLiteral("Tree|Species|2")},
         QStringLiteral("Tree|Oak"), "Tree"},
        {"an empty value does not use up an attribute name",
         "<tps:Code><tps:CodeDescription idRef=\"c2\"/><tps:AttribValue>A</tps:AttribValue>"
         "<tps:AttribValue></tps:AttribValue><tps:AttribValue>C</tps:AttribValue></tps:Code>",
         {QStringLiteral("Mast|a1|1"), QStringLiteral("Mast|a2|2"), QStringLiteral("Mast|a3|3")},
         QStringLiteral("A|C"), "Mast"},
        {"an entry without a number, zero, a word or beyond the slots transfers nothing",
         "<tps:Code><tps:CodeDescription idRef=\"c1\"/><tps:AttribValue>Oak</tps:AttribValue>"
         "<tps:AttribValue>12</tps:AttribValue></tps:Code>",
         {QStringLiteral("Tree|Species|"), QStringLiteral(".|Code|0"), QStringLiteral("Tree|Height|six"),
          QStringLiteral("Tree|Height|6")},
         QString(), "Tree"},
        {"slot 5 is the last one",
         "<tps:Code><tps:CodeDescription idRef=\"c1\"/><tps:AttribValue>Oak</tps:AttribValue>"
         "<tps:AttribValue>12</tps:AttribValue></tps:Code>",
         {QStringLiteral("Tree|Height|5")},
         QStringLiteral("||||12"), "Tree"},
        {"a value is cut at its first separator",
         "<tps:Code><tps:CodeDescription idRef=\"c1\"/><tps:AttribValue>Oak|old</tps:AttribValue></tps:Code>",
         {QStringLiteral("Tree|Species|1")},
         QStringLiteral("Oak"), "Tree"},
        {"an entry of another code finds nothing",
         "<tps:Code><tps:CodeDescription idRef=\"c1\"/><tps:AttribValue>Oak</tps:AttribValue></tps:Code>",
         {QStringLiteral("Mast|a1|1")},
         QString(), "Tree"},
    };
    for (const MaXmlCodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        catalogue.clear();
        entries = c.entries;
        info = tag_LINEINFO{};
        // A marker that must disappear: where no entry transfers a value the string has to end up
        // empty, not keep its former content.
        info.attributes = QStringLiteral("before");
        ASSERT_TRUE(ReadDocument(c.code)) << reason.toStdString();
        EXPECT_EQ(info.attributes, c.attributes);
        ASSERT_NE(info.pObjType, nullptr);
        // Both sides are put in upper case so that the comparison does not hang on the case in
        // which the object type keeps its code.
        EXPECT_EQ(info.pObjType->GetCode().toUpper(), QString::fromLatin1(c.type).toUpper());
    }
}

// One method with the line attribute chosen for it. The line code "old" is the value set before
// the reading and means that the method left it alone.
struct MaXmlLineCodeCase
{
    int method;
    const char* lineAttribute;
    const char* lineCode;
};

TEST_F(KxMaXMLCodesTest, LineCodeFollowsTheLineBuildingMethodOfTheObjectTypes)
{
    // Methods 1, 3, 4 and 5 give the description's name Tree, 4 and 5 even though the line
    // attribute names Species or Height. Method 2 takes the value of the line attribute: Species
    // has Oak, but the code brings no second value, so Height has none and "old" stays. Method 0
    // leaves the line code as it is.
    const MaXmlLineCodeCase cases[] = {
        {4, "Species", "Tree"},   {5, "Height", "Tree"}, {1, "Code", "Tree"},  {3, "Code", "Tree"},
        {2, "Species", "Oak"},    {2, "Height", "old"},  {0, "Code", "old"},
    };
    for (const MaXmlLineCodeCase& c : cases) {
        SCOPED_TRACE(c.method);
        SCOPED_TRACE(c.lineAttribute);
        catalogue.clear();
        // `types` outlives the pass of the loop, so the method has to be set for every case.
        types.SetLinkMethod(c.method, 0, 0, nullptr);
        lineAttribute = QString::fromLatin1(c.lineAttribute);
        info = tag_LINEINFO{};
        info.lineCode = QStringLiteral("old");
        ASSERT_TRUE(ReadDocument("<tps:Code><tps:CodeDescription idRef=\"c1\"/>"
                                 "<tps:AttribValue>Oak</tps:AttribValue></tps:Code>"));
        EXPECT_EQ(info.lineCode, QString::fromLatin1(c.lineCode));
    }
}

// A missing description is no error, unlike an idRef that the catalogue does not know. The entry
// for slot 1 transfers the empty name, and the code string T appears neither in the attributes nor
// as the object type's code.
TEST_F(KxMaXMLCodesTest, CodeWithoutDescriptionHasTheEmptyNameAndNoAttributes)
{
    entries = {QStringLiteral(".|Code|1")};
    info.attributes = QStringLiteral("before");
    ASSERT_TRUE(ReadDocument("<tps:Code><tps:CodeString>T</tps:CodeString></tps:Code>"));
    EXPECT_EQ(info.attributes, QString());
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_EQ(info.pObjType->GetCode(), QString());
}

// The first code refers to an id without a description, and the reason names the id c7. The second
// brings three values for the two attribute names of c1, and the reason names the description
// Tree.
TEST_F(KxMaXMLCodesTest, UnknownCodeAndTooManyValuesLeaveTheLineInformationAsItWas)
{
    const struct
    {
        const char* code;
        const char* named;
    } cases[] = {
        {"<tps:Code><tps:CodeDescription idRef=\"c7\"/></tps:Code>", "c7"},
        {"<tps:Code><tps:CodeDescription idRef=\"c1\"/><tps:AttribValue>Oak</tps:AttribValue>"
         "<tps:AttribValue>12</tps:AttribValue><tps:AttribValue>x</tps:AttribValue></tps:Code>",
         "Tree"},
    };
    // With method 4 and the code entry in slot 1, an accepted code would write Tree into both the
    // line code and the attributes. That L1 and "kept" are still there shows that nothing is
    // written before the code has been checked.
    types.SetLinkMethod(4, 0, 0, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        catalogue.clear();
        entries = {QStringLiteral(".|Code|1")};
        info = tag_LINEINFO{};
        info.attributes = QStringLiteral("kept");
        info.lineCode = QStringLiteral("L1");
        // Cleared so that the text looked for below can come only from this case.
        reason.clear();
        EXPECT_FALSE(ReadDocument(c.code));
        EXPECT_TRUE(reason.contains(QString::fromLatin1(c.named))) << reason.toStdString();
        EXPECT_EQ(info.pObjType, nullptr);
        EXPECT_EQ(info.attributes, QStringLiteral("kept"));
        EXPECT_EQ(info.lineCode, QStringLiteral("L1"));
    }
}
TEST_F(KxMaXMLCodesTest, ARefusedCodeIsSkippedWholeSoThatItsOwnerReadsOnInStep)
{
    // A caller drops the owner of a refused code and reads on: the code's end tag must be what comes next, not
    // the value or description after the refused one.
    const char* const cases[] = {
        "<tps:Code><tps:CodeDescription idRef=\"c7\"/><tps:AttribValue>x</tps:AttribValue></tps:Code><tps:After/>",
        "<tps:Code><tps:CodeDescription idRef=\"c2\"/><tps:AttribValue>1</tps:AttribValue><tps:AttribValue>2"
        "</tps:AttribValue><tps:AttribValue>3</tps:AttribValue><tps:AttribValue>4</tps:AttribValue>"
        "<tps:CodeDescription idRef=\"c1\"/></tps:Code><tps:After/>",
    };
    // The refusal comes at the description in the first case and at the fourth value for the three
    // names of c2 in the second, each time with elements of the code still unread.
    for (const char* code : cases) {
        SCOPED_TRACE(code);
        catalogue.clear();
        seen.clear();
        EXPECT_FALSE(ReadDocument(code));
        // tps:After can appear as a child of the root only when the reader has left tps:Code
        // completely; a leftover value or description would take its place in the list.
        EXPECT_EQ(seen, (std::vector<std::string>{"tps:CodeDescriptions", "tps:Code", "tps:After"}));
    }
}
} // namespace
