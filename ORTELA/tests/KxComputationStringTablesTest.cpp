// The string tables of the libraries' computations (Kx_<name>/strings.txt in each library's qrc): the program
// registers every table, and each number of a table then resolves to that table's text, from that library, unless
// a program or another library answers it with a text of its own.

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFrameworkText.h"

#include <gtest/gtest.h>

#include <QFile>

namespace kxcomputationstringtablestest
{
struct TableEntry
{
    unsigned id;
    QString text;
};

/// The entries of one table as its file holds them.
std::vector<TableEntry> EntriesOf(const QString& module)
{
    QFile file(QStringLiteral(":/%1/strings.txt").arg(module));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<TableEntry> entries;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (line.startsWith(u'#') || tab < 0) continue;
        entries.push_back({line.left(tab).toUInt(), kxw::StringTable::Unescape(line.mid(tab + 1))});
    }
    return entries;
}

class KxComputationStringTables : public testing::TestWithParam<const char*>
{
};

TEST_P(KxComputationStringTables, EachNumberResolvesToItsTextFromTheTable)
{
    const QString module = QString::fromLatin1(GetParam());
    const std::vector<TableEntry> entries = EntriesOf(module);
    ASSERT_FALSE(entries.empty()) << "no table :/" << GetParam() << "/strings.txt";
    kxw::ResourceRegistry own;
    QFile file(QStringLiteral(":/%1/strings.txt").arg(module));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const kxw::StringTable::LoadResult read = kxw::StringTable::Parse(file.readAll(), module, QString(), &own);
    EXPECT_TRUE(read.ok()) << read.errors.join(u'\n').toStdString();
    EXPECT_EQ(read.count, int(entries.size()));
    EXPECT_TRUE(own.Collisions().isEmpty()) << own.CollisionReport().join(u'\n').toStdString();
    const kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    for (const TableEntry& entry : entries) {
        SCOPED_TRACE(entry.id);
        EXPECT_FALSE(entry.text.isEmpty());
        EXPECT_EQ(kxframework::Text(entry.id), entry.text);
        EXPECT_EQ(registry.ModuleOf(kxw::ResourceType::String, int(entry.id)), module);
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, KxComputationStringTables,
                         testing::Values("Kx_Base", "Kx_Core", "Kx_Draw", "Kx_Dtm", "Kx_Geo"));

struct MovedText
{
    unsigned id;
    const char* text;
};

// Texts the computations wrote inline before, as they wrote them: line breaks, carriage returns, tabs, joined
// parts and lists of names.
const MovedText kMovedTexts[] = {
    {2103, "1 Unterverzeichnis %s mit\n%d Dateien insgesamt (%s)\ndavon %d Systemdateien und\n%d "
           "schreibgeschützte Dateien."},
    {2448, "Liebe KX-Entwickler,\r\n\r\n"},
    {1148, "ANSI|UTF-8|UTF-16 LE|UTF-16 BE|DOS|Gemischt"},
    {6253, "Unbekannter Typ|Höhen-Transformation|Helmert-Transformation (2D)|Helmert-Transformation 2D+H|"
           "Räumliche Transformation (3D)|5-Parameter affin|5-Parameter affin + Höhe|6-Parameter affin|"
           "6-Parameter affin + Höhe|Skalierung und Verschiebung"},
    {11214, "%s -> %s\n"},
    {16801, "Zu wenige oder ungeeignete Stützpunkte für eine Gerade."},
    {23543, "Stapeldatei (BAT), Zeile %Id: Kommentar wird nicht ausgewertet."},
};

TEST(KxComputationStringTables, TheMovedTextsStayAsTheyWere)
{
    for (const MovedText& moved : kMovedTexts)
        EXPECT_EQ(kxframework::Text(moved.id), QString::fromUtf8(moved.text)) << moved.id;
}
} // namespace kxcomputationstringtablestest
