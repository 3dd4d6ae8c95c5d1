// KxDxfBlockScan: the block names of a DXF file in file order, anonymous blocks left out, a name repeated in
// another letter case listed once, the last group 2 of a BLOCK its name, nothing read after the BLOCKS section; a
// file that cannot be opened gives false.

#include "dxf/KxDxfBlockScan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kxdxfblockscantest
{
/// The group pairs as DXF lines.
QByteArray Pairs(const std::vector<std::pair<int, const char*>>& pairs)
{
    QByteArray text;
    for (const auto& [code, value] : pairs) text += QByteArray::number(code) + "\n" + value + "\n";
    return text;
}

TEST(KxDxfBlockScanTest, TheBlockNamesInFileOrderUpToTheEndOfTheBlocksSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BLOCKS.DXF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Pairs({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"},
                      {0, "SECTION"}, {2, "BLOCKS"},
                      {0, "BLOCK"}, {8, "0"}, {2, "*Model_Space"}, {0, "ENDBLK"},
                      {0, "BLOCK"}, {8, "0"}, {2, "Zwischenname"}, {2, "Mast"}, {10, "0.0"}, {0, "LINE"}, {10, "0"},
                      {0, "ENDBLK"},
                      {0, "BLOCK"}, {2, "Kreuz"}, {0, "ENDBLK"},
                      {0, "BLOCK"}, {2, "KREUZ"}, {0, "ENDBLK"},
                      {0, "BLOCK"}, {2, "1"}, {0, "ENDBLK"},
                      {0, "ENDSEC"},
                      {0, "SECTION"}, {2, "ENTITIES"}, {0, "BLOCK"}, {2, "Danach"}, {0, "ENDSEC"}, {0, "EOF"}}));
    file.close();
    QStringList names;
    ASSERT_TRUE(KxDxfBlockScan::Scan(path, &names));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Mast"), QStringLiteral("Kreuz"), QStringLiteral("1")}));
}

TEST(KxDxfBlockScanTest, AFileWithoutABlocksSectionIsReadToItsEndAndAMissingFileFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOSE.DXF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Pairs({{0, "BLOCK"}, {2, "Ohne"}, {0, "ENDBLK"}, {0, "BLOCK"}, {2, "Ende"}}));
    file.close();
    QStringList names{QStringLiteral("alt")};
    ASSERT_TRUE(KxDxfBlockScan::Scan(path, &names));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ohne"), QStringLiteral("Ende")})) << "the last block ends with the file";
    EXPECT_FALSE(KxDxfBlockScan::Scan(dir.filePath(QStringLiteral("FEHLT.DXF")), &names));
    EXPECT_TRUE(names.isEmpty());
}
} // namespace kxdxfblockscantest
