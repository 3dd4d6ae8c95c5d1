// kxw::ResourceRegistry and kxw::StringTable: look-up order program → libraries, the collision report, the
// "id<TAB>text" table format with its escapes and its error reports.

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using kxw::ResourceRegistry;
using kxw::ResourceType;
using kxw::StringTable;

namespace
{
/// A registry of its own per test, so tests do not see each other's modules.
class ResourceRegistryTest : public testing::Test
{
protected:
    ResourceRegistry reg;
    // Filled by the handler, one entry for each collision at the moment it happens. The registry's
    // own CollisionReport is kept apart from it.
    QList<ResourceRegistry::Collision> reported;
    void SetUp() override
    {
        // Set before the test body adds anything, so that no collision is missed.
        reg.SetCollisionHandler([this](const ResourceRegistry::Collision& c) { reported.append(c); });
    }
};
} // namespace

TEST_F(ResourceRegistryTest, ProgramIsSearchedBeforeLibraries)
{
    reg.RegisterModule(QStringLiteral("Kx_Base"));
    reg.RegisterModule(QStringLiteral("Kx_Core"));
    reg.RegisterModule(QStringLiteral("ORTELA"), ResourceRegistry::ModuleKind::Program);
    // The program comes first although it was registered last; the libraries keep the order of
    // their registration.
    EXPECT_EQ(reg.Modules(), (QStringList{"ORTELA", "Kx_Base", "Kx_Core"}));

    reg.AddString(QStringLiteral("Kx_Base"), 1353, QStringLiteral("Soll der Prozess abgebrochen werden?|&Ja|&Nein"));
    reg.AddString(QStringLiteral("Kx_Core"), 5000, QStringLiteral("Kern"));
    EXPECT_EQ(reg.FindString(1353).value(), QStringLiteral("Soll der Prozess abgebrochen werden?|&Ja|&Nein"));
    EXPECT_EQ(reg.FindString(5000).value(), QStringLiteral("Kern"));
    EXPECT_FALSE(reg.FindString(4711).has_value());

    // The program overrides a library's string; the collision is still reported.
    reg.AddString(QStringLiteral("ORTELA"), 1353, QStringLiteral("Abbrechen?"));
    EXPECT_EQ(reg.FindString(1353).value(), QStringLiteral("Abbrechen?"));
    EXPECT_EQ(reg.ModuleOf(ResourceType::String, 1353), QStringLiteral("ORTELA"));
}

TEST_F(ResourceRegistryTest, StringIdOfTwoModulesIsReported)
{
    // AddString makes the module known by itself, so RegisterModule is needed only to set a place
    // in the order or the kind.
    reg.AddString(QStringLiteral("Kx_Base"), 2670, QStringLiteral("OK|Abbrechen|Ü&bernehmen|&Hilfe"));
    EXPECT_TRUE(reported.isEmpty());
    reg.AddString(QStringLiteral("Kx_Draw"), 2670, QStringLiteral("Zeichnung"));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].type, ResourceType::String);
    EXPECT_EQ(reported[0].id, 2670);
    EXPECT_EQ(reported[0].firstModule, QStringLiteral("Kx_Base"));
    EXPECT_EQ(reported[0].secondModule, QStringLiteral("Kx_Draw"));
    // The line names the type, the number, the module that had it first and then the one that came
    // second.
    EXPECT_EQ(reg.CollisionReport(), QStringList{QStringLiteral("STRING 2670: Kx_Base, Kx_Draw")});
    // The first library registered wins among libraries.
    EXPECT_EQ(reg.FindString(2670).value(), QStringLiteral("OK|Abbrechen|Ü&bernehmen|&Hilfe"));
}

TEST_F(ResourceRegistryTest, SameIdOfOneModuleReplacesAndIsReportedOnlyWithAnotherText)
{
    reg.AddString(QStringLiteral("Kx_Base"), 1, QStringLiteral("a"));
    // Adding an equal text again is harmless, so a module may register its strings twice without a
    // report.
    reg.AddString(QStringLiteral("Kx_Base"), 1, QStringLiteral("a"));
    EXPECT_TRUE(reported.isEmpty()) << "the same text again";
    reg.AddString(QStringLiteral("Kx_Base"), 1, QStringLiteral("b"));
    // The module stands twice, as both holder and newcomer. Within one module the later text wins,
    // while between two libraries the earlier one does.
    EXPECT_EQ(reg.CollisionReport(), QStringList{QStringLiteral("STRING 1: Kx_Base, Kx_Base")});
    EXPECT_EQ(reg.FindString(1).value(), QStringLiteral("b"));
}

TEST_F(ResourceRegistryTest, IdsOfDifferentTypesDoNotCollide)
{
    // The number 1070 is used for a string, a dialog and a bitmap; the key is type and number
    // together, so each is found on its own.
    reg.AddString(QStringLiteral("Kx_Base"), 1070, QStringLiteral("text"));
    reg.AddDialog(QStringLiteral("Kx_Core"), kxw::Dlg(1070, u"QB").size(200, 150));
    reg.Add(QStringLiteral("Kx_Draw"), ResourceType::Bitmap, 1070, QStringLiteral(":/bmp/1070.png"));
    EXPECT_TRUE(reported.isEmpty());
    ASSERT_NE(reg.FindDialog(1070), nullptr);
    EXPECT_EQ(reg.FindDialog(1070)->caption, QStringLiteral("QB"));
    ASSERT_NE(reg.FindAs<QString>(ResourceType::Bitmap, 1070), nullptr);
    EXPECT_EQ(*reg.FindAs<QString>(ResourceType::Bitmap, 1070), QStringLiteral(":/bmp/1070.png"));
    EXPECT_EQ(reg.FindAs<int>(ResourceType::Bitmap, 1070), nullptr); // other type: null, no throw
    // No menu was added, and the three other resources with this number do not answer for it.
    EXPECT_EQ(reg.Find(ResourceType::Menu, 1070), nullptr);

    // A second dialog with the number does collide, which shows that the silence above comes from
    // the differing types.
    reg.AddDialog(QStringLiteral("ORTELA"), kxw::Dlg(1070, u"other"));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].type, ResourceType::Dialog);
}

TEST_F(ResourceRegistryTest, RemovedModuleIsNoLongerFound)
{
    reg.AddString(QStringLiteral("Extension"), 9000, QStringLiteral("x"));
    // Takes away the module's resources and also its name in the search order.
    reg.RemoveModule(QStringLiteral("Extension"));
    EXPECT_FALSE(reg.FindString(9000).has_value());
    EXPECT_FALSE(reg.Modules().contains(QStringLiteral("Extension")));
}

TEST_F(ResourceRegistryTest, StringLookUpFollowsTheSearchOrderWhenModulesMoveOrGo)
{
    // Every module holds number 7: a library's own text, another library's that becomes the program, and a
    // string table's, which answers only when no module holds a text of its own.
    reg.AddTableString(QStringLiteral("Kx_Draw"), 7, QStringLiteral("Tabelle"));
    reg.AddString(QStringLiteral("Kx_Base"), 7, QStringLiteral("Bibliothek"));
    // Adding a string makes ORTELA an ordinary library at first, behind Kx_Base; only the second
    // step turns it into the program.
    reg.AddString(QStringLiteral("ORTELA"), 7, QStringLiteral("Programm"));
    // The steps build on each other, as each changes the registry the one before left behind, so
    // their order matters.
    const struct
    {
        const char* step;
        // Run by the loop, not while the array is being built.
        std::function<void()> change;
        const char* text;
        const char* module;
    } steps[] = {
        {"the first library", [] {}, "Bibliothek", "Kx_Base"},
        {"declared a program",
         [&] { reg.RegisterModule(QStringLiteral("ORTELA"), ResourceRegistry::ModuleKind::Program); }, "Programm",
         "ORTELA"},
        {"the program removed", [&] { reg.RemoveModule(QStringLiteral("ORTELA")); }, "Bibliothek", "Kx_Base"},
        {"only the table left", [&] { reg.RemoveModule(QStringLiteral("Kx_Base")); }, "Tabelle", "Kx_Draw"},
    };
    for (const auto& s : steps) {
        s.change();
        // Compares the optional itself, so a missing string fails the check instead of being read.
        EXPECT_EQ(reg.FindString(7), QString::fromUtf8(s.text)) << s.step;
        EXPECT_EQ(reg.ModuleOf(ResourceType::String, 7), QString::fromUtf8(s.module)) << s.step;
    }
    // Removes the last holder of the number, after which nothing is found.
    reg.RemoveModule(QStringLiteral("Kx_Draw"));
    EXPECT_FALSE(reg.FindString(7).has_value());
}

TEST(StringTable, ParsesTabLinesWithEscapesCommentsAndCrLf)
{
    ResourceRegistry reg;
    // Mixes line ends and starts with a UTF-8 byte order mark, which must be skipped for the first
    // line to be seen as a comment. A doubled backslash here is a single one in the table, so \\n
    // reaches the parser as an escape and \t as the real separator.
    const QByteArray data = "\xEF\xBB\xBF# strings of the test module\r\n"
                            "1078\tMeldung von %s\r\n"
                            "\n"
                            "1001\tInterner Fehler aufgetreten.\\n\\nBitte senden Sie\r\n"
                            "2670\tOK|Abbrechen|\xC3\x9C&bernehmen|&Hilfe\n"
                            "7\tC:\\\\Daten\\tTab\n"
                            "8\tkeep \\x as is\n";
    const StringTable::LoadResult r = StringTable::Parse(data, QStringLiteral("Test"), QString(), &reg);
    EXPECT_TRUE(r.ok()) << r.errors.join(u'\n').toStdString();
    // Five entries: the comment and the blank line count neither as strings nor as errors.
    EXPECT_EQ(r.count, 5);
    EXPECT_EQ(reg.FindString(1078).value(), QStringLiteral("Meldung von %s"));
    EXPECT_EQ(reg.FindString(1001).value(), QStringLiteral("Interner Fehler aufgetreten.\n\nBitte senden Sie"));
    EXPECT_EQ(reg.FindString(2670).value(), QStringLiteral("OK|Abbrechen|Ü&bernehmen|&Hilfe"));
    // In the table the text reads C:\\Daten\tTab: the pair of backslashes becomes one, and \t
    // becomes a tab within the text, apart from the one that ends the number.
    EXPECT_EQ(reg.FindString(7).value(), QStringLiteral("C:\\Daten\tTab"));
    // An unknown escape keeps its backslash and is not an error.
    EXPECT_EQ(reg.FindString(8).value(), QStringLiteral("keep \\x as is"));
}

TEST(StringTable, ReportsBadLinesWithSourceAndLineNumber)
{
    ResourceRegistry reg;
    const QByteArray data = "1\tgood\n"
                            "no tab here\n"
                            "abc\tnot a number\n"
                            "70000\ttoo big\n";
    const StringTable::LoadResult r = StringTable::Parse(data, QStringLiteral("Test"), QStringLiteral("t.txt"), &reg);
    // A bad line is skipped and does not stop the parse, so the good one is still added.
    EXPECT_EQ(r.count, 1);
    ASSERT_EQ(r.errors.size(), 3);
    EXPECT_TRUE(r.errors[0].startsWith(QStringLiteral("t.txt:2: "))) << r.errors[0].toStdString();
    EXPECT_TRUE(r.errors[1].startsWith(QStringLiteral("t.txt:3: ")));
    EXPECT_TRUE(r.errors[2].startsWith(QStringLiteral("t.txt:4: ")));
}

TEST(StringTable, LoadFileReadsAFileAndReportsAMissingOne)
{
    ResourceRegistry reg;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strings.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("42\tdie Antwort\n");
    // Closing writes out what QFile still buffers; without it LoadFile could find the file empty.
    f.close();
    EXPECT_EQ(StringTable::LoadFile(path, QStringLiteral("Test"), &reg).count, 1);
    EXPECT_EQ(reg.FindString(42).value(), QStringLiteral("die Antwort"));
    const StringTable::LoadResult missing = StringTable::LoadFile(dir.filePath(QStringLiteral("none.txt")),
                                                                  QStringLiteral("Test"), &reg);
    // A file that cannot be opened is reported through the result, in the same way as bad lines.
    EXPECT_FALSE(missing.ok());
}

TEST(StringTable, LoadStringUsesTheProcessRegistryAndGivesEmptyForMissing)
{
    // This registry is shared by the whole process, so the test uses a module name of its own and
    // removes it at the end.
    ResourceRegistry::Instance().AddString(QStringLiteral("PlatformResourceTest"), 64999, QStringLiteral("da"));
    EXPECT_EQ(kxw::LoadString(64999), QStringLiteral("da"));
    QString text = QStringLiteral("old");
    // Load clears the old text as well as returning false. Its result tells a missing string from
    // an empty one, which LoadString alone cannot.
    EXPECT_FALSE(StringTable::Load(64998, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(kxw::LoadString(64998).isEmpty());
    ResourceRegistry::Instance().RemoveModule(QStringLiteral("PlatformResourceTest"));
}

TEST(StringTable, EscapeAndUnescapeRoundTrip)
{
    const QString text = QStringLiteral("a\nb\tc\\d|&Ja");
    // The backslash has to be doubled too, or a text holding a backslash followed by n would come
    // back as a line break. The characters | and & have no meaning in the table format and stay.
    EXPECT_EQ(StringTable::Escape(text), QStringLiteral("a\\nb\\tc\\\\d|&Ja"));
    EXPECT_EQ(StringTable::Unescape(StringTable::Escape(text)), text);
}

TEST(ResourceRegistry, AModulesOwnStringGoesBeforeAnyStringTableOfTheNumber)
{
    ResourceRegistry reg;
    // The handler does nothing, yet the collision still appears in CollisionReport below.
    reg.SetCollisionHandler([](const ResourceRegistry::Collision&) {});
    reg.AddTableString(QStringLiteral("Kx_Base"), 5, QStringLiteral("aus der Tabelle"));
    reg.AddTableString(QStringLiteral("Kx_Base"), 6, QStringLiteral("nur in der Tabelle"));
    reg.AddString(QStringLiteral("Kx_Draw"), 5, QStringLiteral("eigener Text"));
    // Kx_Base was there first, but its text comes from a table and so gives way to the own text of
    // a later library.
    EXPECT_EQ(reg.FindString(5), QStringLiteral("eigener Text"));
    EXPECT_EQ(reg.ModuleOf(ResourceType::String, 5), QStringLiteral("Kx_Draw"));
    EXPECT_EQ(reg.FindString(6), QStringLiteral("nur in der Tabelle"));
    EXPECT_EQ(reg.ModuleOf(ResourceType::String, 6), QStringLiteral("Kx_Base"));
    // A table string and an own string with the same number collide like two own ones; number 6
    // has one holder and is not listed.
    EXPECT_EQ(reg.CollisionReport(), QStringList{QStringLiteral("STRING 5: Kx_Base, Kx_Draw")});
}

TEST(StringTable, CarriageReturnsAreWrittenAsEscapes)
{
    const QString text = QStringLiteral("Liebe KX-Entwickler,\r\n\r\n");
    EXPECT_EQ(StringTable::Escape(text), QStringLiteral("Liebe KX-Entwickler,\\r\\n\\r\\n"));
    // Escapes are read from left to right and each is used up as a pair. In the last part the two
    // backslashes give one, and the r after them stays a letter instead of forming a carriage
    // return.
    EXPECT_EQ(StringTable::Unescape(QStringLiteral("a\\rb\\\\r")), QStringLiteral("a\rb\\r"));
}
