// The import's own conversion of DXF values and the entities the reading loop reports without the library: both
// must give what dxflib itself gives, bit for bit. The oracle is the library: DL_Dxf::toReal for a table of number
// texts (plain decimals, the texts writers put out, and every kind the library's stream reads in its own way), and
// DL_Dxf::in with the same receiver for the points, lines, texts and inserts of the data files and of a file
// written here with the values the library treats specially.

#include "dxf/KxDxfNumber.h"
#include "dxf/KxDxfParser.h"

#include "KxTestEnv.h"

#include <gtest/gtest.h>

#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QTemporaryDir>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace kxdxfnumbertest
{
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(KxDxfNumber, RealEqualsTheLibraryForEveryKindOfText)
{
    DL_Dxf library;
    const std::vector<std::string> texts = {
        // plain decimals as writers put them out
        "0", "0.0", "-0.0", "1", "-1", "123.4567", "-9876.5432", "0.1", "0.3", "2.675", "1e5", "1E5", "1.5e-3",
        "-2.5E+10", "1.", ".5", "-.5", "007.25", "3.141592653589793", "1.7976931348623157e308",
        "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062328e-324", "9007199254740993",
        "0.1000000000000000055511151231257827021181583404541015625", "123456789012345678901234567890",
        // what the library's stream reads in its own way
        "1,5", "-1,25", "1,5,5", " 2.5", "\t3.5", "  -4", "+3", "+.5", "+", "-", ".", "-.", "e5", "1e",
        "1e+", "1e-", "1.5.3", "1e5.3", "1.5abc", "4.5 ", "12 34", "0x1A", "0x1p3", "inf", "-inf", "nan",
        "infinity", "1e400", "-1e400", "1e-400", "-1e-400", "1.7976931348623159e308", "1,5e3", "--1", "+-1",
        "1e+-5", "١", "\xb2", "0.5\r",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(Bits(KxDxfNumber::Real(text)), Bits(library.toReal(text))) << "\"" << text << "\"";
    // For a blank value the library's stream leaves its result unset: what it gives for a text without a number.
    for (const std::string text : {"", " ", "\t \r"})
        EXPECT_EQ(Bits(KxDxfNumber::Real(text)), Bits(library.toReal("x"))) << "\"" << text << "\"";
}

TEST(KxDxfNumber, RealEqualsTheLibraryForRandomNumbersInEveryWriterFormat)
{
    DL_Dxf library;
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> magnitude(-12.0, 12.0);
    const char* const formats[] = {"%.4f", "%.6f", "%.10f", "%.15g", "%.16g", "%.17g", "%.12e", "%.17E"};
    int compared = 0;
    for (int i = 0; i < 4000; ++i) {
        const double value = std::pow(10.0, magnitude(random)) * (i % 2 ? -1.0 : 1.0);
        for (const char* format : formats) {
            char text[64];
            std::snprintf(text, sizeof text, format, value);
            ASSERT_EQ(Bits(KxDxfNumber::Real(text)), Bits(library.toReal(text))) << text;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 4000 * 8);
}

/// One row per point, line, text and insert with the attributes and extrusion it came with, numbers as bits.
class Recorder : public KxDxfReceiver
{
public:
    std::vector<std::string> rows;

    void addPoint(const DL_PointData& d) override { Row("POINT", {d.x, d.y, d.z}); }
    void addLine(const DL_LineData& d) override { Row("LINE", {d.x1, d.y1, d.z1, d.x2, d.y2, d.z2}); }
    void addText(const DL_TextData& d) override
    {
        Row("TEXT|" + d.text + "|" + d.style + "|" + std::to_string(d.textGenerationFlags) + "|" +
                std::to_string(d.hJustification) + "|" + std::to_string(d.vJustification),
            {d.ipx, d.ipy, d.ipz, d.apx, d.apy, d.apz, d.height, d.xScaleFactor, d.angle});
    }
    void addInsert(const DL_InsertData& d) override
    {
        Row("INSERT|" + d.name + "|" + std::to_string(d.cols) + "|" + std::to_string(d.rows),
            {d.ipx, d.ipy, d.ipz, d.sx, d.sy, d.sz, d.angle, d.colSp, d.rowSp});
    }

private:
    void Row(const std::string& head, std::initializer_list<double> numbers)
    {
        const DL_Attributes a = getAttributes();
        std::string row = head + "|" + a.getLayer() + "|" + std::to_string(a.getColor()) + "|" +
                          std::to_string(a.getColor24()) + "|" + std::to_string(a.getWidth()) + "|" +
                          a.getLinetype() + "|" + std::to_string(a.getHandle()) + "|" +
                          std::to_string(a.isInPaperSpace()) + "|" + std::to_string(Bits(a.getLinetypeScale()));
        const double* n = getExtrusion()->getDirection();
        for (const double v : {n[0], n[1], n[2], getExtrusion()->getElevation()})
            row += "|" + std::to_string(Bits(v));
        for (const double v : numbers)
            row += "|" + std::to_string(Bits(v));
        rows.push_back(row);
    }
};

std::vector<std::string> ThroughParser(const QString& path)
{
    KxDxfParser parser;
    Recorder recorder;
    EXPECT_TRUE(parser.Read(path, recorder, nullptr, std::string())) << path.toStdString();
    return recorder.rows;
}

std::vector<std::string> ThroughLibrary(const QString& path)
{
    DL_Dxf library;
    Recorder recorder;
    EXPECT_TRUE(library.in(QFile::encodeName(path).toStdString(), &recorder)) << path.toStdString();
    return recorder.rows;
}

TEST(KxDxfNumber, EntitiesOfTheDataFilesArriveAsTheLibraryReadsThem)
{
    const char* const files[] = {"reading_r12.dxf",   "reading_r2000.dxf", "prescan_r2000.dxf",
                                 "coor_points.dxf",   "coor_lines.dxf",    "coor_texts.dxf",     "coor_inserts.dxf"};
    for (const char* name : files) {
        const QString path = kxtest::DataPath(QStringLiteral("dxf/") + QString::fromLatin1(name));
        const std::vector<std::string> expected = ThroughLibrary(path);
        EXPECT_FALSE(expected.empty()) << name;
        EXPECT_EQ(ThroughParser(path), expected) << name;
    }
}

/// Entities with every value the library reads in its own way; between them objects the library keeps reading
/// (extended data, a polyline with vertices and no end, a comment), so that both kinds alternate.
const char* const kDxfNumberSpecialFile =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n1A\n  8\nRoads\n  6\nDASHED\n 62\n3\n420\n16711680\n370\n25\n 39\n7\n 48\n0,5\n 67\n1\n"
    " 10\n1,5\n 20\n 2.5\n 30\n+3\n 11\n1e400\n 21\n1e-400\n 31\n4.5xyz\n210\n0.6\n220\n0\n230\n0.8\n"
    "  0\nLINE\n  8\nx\n 39\n9\n 10\ninf\n 20\nnan\n 30\n-\n 11\n0x1A\n 21\n.\n 31\n-.5\n"
    "  0\nLINE\n  8\nxdata\n 10\n1.25\n 20\n2.5\n1001\nAPP\n1000\nvalue\n1040\n3,5\n"
    "  0\nLINE\n  5\nFFFFFFFFF\n 10\n1.0\n 10\n2.0\n 20\n3.0e2\n 20\n-4.0E-2\n"
    "  0\nTEXT\n  8\nT\n 10\n100.125\n 20\n200.25\n 40\n2,5\n 50\n30\n  1\nHello, world\n  7\nSTANDARD\n"
    " 71\n2\n 72\n1\n 73\n3\n 41\n0.8\n 11\n101\n 21\n202\n"
    "  0\nTEXT\n 10\n1\n 20\n2\n  1\n  leading and trailing  \n"
    "  0\nPOLYLINE\n  8\nP\n 66\n1\n 70\n0\n  0\nVERTEX\n 10\n1\n 20\n2\n 42\n0.5\n  0\nVERTEX\n 10\n3\n 20\n4\n"
    "  0\nINSERT\n  8\nI\n  2\nB1\n 10\n10\n 20\n20\n 41\n2\n 42\n-3\n 43\n1e1\n 50\n90\n 70\n2\n 71\n3\n 44\n1,5\n"
    " 45\n2.5\n"
    "  0\nINSERT\n  8\nI\n 10\n1\n 20\n2\n"
    "999\na comment\n"
    "  0\nPOINT\n  8\n0\n 10\n-0.0\n 20\n1.7976931348623157e308\n 30\n4.9406564584124654e-324\n"
    "  0\nENDSEC\n  0\nEOF\n";

TEST(KxDxfNumber, EntitiesWithSpecialValuesArriveAsTheLibraryReadsThem)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("special.dxf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        std::string text = kDxfNumberSpecialFile;
        // A text with a NUL character in it, which ends the value for the library.
        text.insert(text.find("  0\nENDSEC"), "  0\nTEXT\n 10\n6\n  1\nbefore" + std::string(1, '\0') + "after\n");
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    const std::vector<std::string> expected = ThroughLibrary(path);
    ASSERT_EQ(expected.size(), 9u);
    EXPECT_EQ(ThroughParser(path), expected);
}
} // namespace kxdxfnumbertest
