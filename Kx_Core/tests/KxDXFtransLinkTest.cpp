// The DXF pass-through transformer: a copy is byte for byte the input (line ends, spacing, unknown sections),
// which objects reach the transformer in which section and block, how changed and inserted pairs are written,
// files that are no DXF group files, and the arbitrary-axis conversion of object coordinates.

#include "dxf/KxDXFtransLink.h"
#include "dxf/KxDXFfile.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace kxdxftranslinktestcore
{
/// Records what it is handed; turns every group 10 of a POINT into "1.5" and adds a group 999 to each LINE.
class Recorder : public KxDXFtransLink
{
public:
    int TransformEntity(QList<unsigned>* codes, QStringList* values) override
    {
        // The first value is the object's type, or the variable's name in the header, so an entry
        // reads like "B1:POINT", or ":TEXT" outside a block.
        seen << block + u':' + values->first();
        if (values->first() == QLatin1String("POINT"))
            for (qsizetype i = 1; i < codes->size(); ++i)
                if (codes->at(i) == 10) (*values)[i] = QStringLiteral("1.5");
        if (values->first() == QLatin1String("LINE")) {
            // The two lists are parallel: codes[i] belongs to values[i], so a pair must be
            // appended to both.
            codes->append(70);
            values->append(QStringLiteral("4"));
        }
        return 1;
    }
    void SetBlockName(const QString& name) override { block = name; }

    QString block;
    QStringList seen;
};

// Opening for writing truncates the file, so a test can call this repeatedly on the same t.dxf.
// The file is closed on return, before Execute reads it.
QString Write(QTemporaryDir& dir, const QByteArray& body)
{
    const QString path = dir.filePath(QStringLiteral("t.dxf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(body);
    return path;
}

// The output goes to memory, and the result of Execute is checked here, so a caller that expects a
// refusal passes 0.
QByteArray Copy(KxDXFtransLink& link, const QString& path, int expected = 1)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(link.Execute(path, out, KxFeedback::Silent()), expected);
    return out.data();
}

// The odd spacing in "  7.25 " and "     0" and the CR LF ends are there to be preserved. The rest
// covers the choice of objects: with and without group 67, inside a block, in the OBJECTS section
// and in the section ACDSDATA.
const QByteArray kFile =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1024\r\n  9\r\n$EXTMIN\r\n 10\r\n"
    "1.0\r\n 20\r\n2.0\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\n"
    "VPORT\r\n  0\r\nVPORT\r\n  2\r\n*ACTIVE\r\n  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n"
    "  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  2\r\nB1\r\n  0\r\nPOINT\r\n 10\r\n  7.25 \r\n  0\r\nENDBLK\r\n"
    "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nCIRCLE\r\n 67\r\n1\r\n  0\r\n"
    "VIEWPORT\r\n 67\r\n1\r\n  0\r\nTEXT\r\n 67\r\n     0\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n"
    "  2\r\nOBJECTS\r\n  0\r\nDICTIONARY\r\n  0\r\nACDB_TEXTOBJECTCONTEXTDATA_CLASS\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nACDSDATA\r\n  0\r\nXYZ\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

TEST(DXFtransLink, untouchedFileIsCopiedByteForByte)
{
    QTemporaryDir dir;
    Recorder link;
    // Recorder has turned the value into "1.5", so putting the old bytes back must give the input
    // again. Had any other pair been reformatted, the comparison would fail.
    QByteArray out = Copy(link, Write(dir, kFile));
    // Only the POINT in the block changed.
    EXPECT_EQ(out.replace(" 10\r\n1.5\r\n", " 10\r\n  7.25 \r\n"), kFile);
}

TEST(DXFtransLink, handsTheObjectsOfEachSection)
{
    QTemporaryDir dir;
    Recorder link;
    Copy(link, Write(dir, kFile));
    // $ACADVER, the CIRCLE with group 67 set to 1, DICTIONARY and XYZ are passed over, while the
    // VIEWPORT is handed over in spite of its 67. The block name is set before BLOCK arrives,
    // still holds for ENDBLK and is empty again afterwards.
    const QStringList expected = {QStringLiteral(":$EXTMIN"),  QStringLiteral(":VPORT"),
                                  QStringLiteral("B1:BLOCK"),  QStringLiteral("B1:POINT"),
                                  QStringLiteral("B1:ENDBLK"), QStringLiteral(":VIEWPORT"),
                                  QStringLiteral(":TEXT"),     QStringLiteral(":ACDB_TEXTOBJECTCONTEXTDATA_CLASS")};
    EXPECT_EQ(link.seen, expected);
}

TEST(DXFtransLink, changedAndInsertedPairsAreFormatted)
{
    QTemporaryDir dir;
    Recorder link;
    const QByteArray out =
        Copy(link, Write(dir, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nL\n  0\nENDSEC\n  0\nEOF\n"));
    // The added pair stands at the end of its object, before the next group 0, and takes the line
    // end of the file, here a bare line feed.
    EXPECT_TRUE(out.contains("  0\nLINE\n  8\nL\n 70\n     4\n  0\nENDSEC\n"));
    // Codes are right-aligned to three characters, so 1071 simply runs wider. The integer of group
    // 62 is aligned to six, while the values of 10 and 1071 are written as given.
    EXPECT_EQ(KxDXFtransLink::FormatPair(62, QStringLiteral("7"), "\r\n"), QByteArray(" 62\r\n     7\r\n"));
    EXPECT_EQ(KxDXFtransLink::FormatPair(10, QStringLiteral("1.25"), "\n"), QByteArray(" 10\n1.25\n"));
    EXPECT_EQ(KxDXFtransLink::FormatPair(1071, QStringLiteral("3"), "\n"), QByteArray("1071\n3\n"));
}

TEST(DXFtransLink, refusesWhatIsNoGroupFile)
{
    QTemporaryDir dir;
    Recorder link;
    // The three bodies break off at a code that is no number, at a code without its value and at a
    // negative code. KxDXFfile::ReadDxf takes -5 as a code, but the transformer refuses it.
    for (const QByteArray& body :
         {QByteArray("  0\nSECTION\nabc\nX\n"), QByteArray("  0\nSECTION\n  2\n"), QByteArray("-5\nX\n")})
        Copy(link, Write(dir, body), 0);
    Copy(link, dir.filePath(QStringLiteral("none.dxf")), 0);
}

TEST(DXFtransLink, stopAtProgressEndsTheCopy)
{
    class Stop : public KxFeedback
    {
    public:
        // Either form of Progress returning false asks for the stop, so it doesn't matter which
        // one Execute calls first.
        bool Progress(double) override { return false; }
        bool Progress(const QString&) override { return false; }
        std::int64_t Ask(const KxQuestion&) override { return 2; }
        void Note(const QString&, const QString&) override {}
    } stop;
    QTemporaryDir dir;
    Recorder link;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(link.Execute(Write(dir, kFile), out, stop), 0);
}

/// Empties every CIRCLE, sets group 70 of a LINE to "1" and group 5 of every handed object to "2A".
class Dropper : public KxDXFtransLink
{
public:
    int TransformEntity(QList<unsigned>* codes, QStringList* values) override
    {
        seen << values->first();
        if (values->first() == QLatin1String("CIRCLE")) {
            // Emptying both lists tells the transformer to leave the object out; the return value
            // is still 1, as for a changed one.
            codes->clear();
            values->clear();
            return 1;
        }
        for (qsizetype i = 1; i < codes->size(); ++i) {
            if (codes->at(i) == 70 && values->first() == QLatin1String("LINE")) (*values)[i] = QStringLiteral("1");
            if (codes->at(i) == 5) (*values)[i] = QStringLiteral("2A");
        }
        return 1;
    }
    void SetBlockName(const QString&) override {}

    QStringList seen;
};

/// Records the notes of the error file.
class NoteRecorder : public KxFeedback
{
public:
    // Returning true lets the copy run to its end, unlike the Stop feedback above.
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 2; }
    void Note(const QString& module, const QString& text) override { notes << module + u':' + text; }

    QStringList notes;
};

TEST(DXFtransLink, limitsAreNotHandedEmptiedObjectsGoAndChangedCodesAndValuesAreAligned)
{
    QTemporaryDir dir;
    Dropper link;
    const QByteArray out = Copy(link, Write(dir, "0\nSECTION\n2\nHEADER\n9\n$LIMMIN\n10\n0.0\n9\n$EXTMAX\n10\n5.0\n"
                                                 "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\nK\n40\n1.0\n"
                                                 "0\nLINE\n5\n1F\n8\nL\n70\n0\n0\nENDSEC\n0\nEOF\n"));
    // The CIRCLE appears here although it is missing from the output: it was handed over first and
    // emptied then. $LIMMIN never reaches the transformer.
    EXPECT_EQ(link.seen, QStringList({QStringLiteral("$EXTMAX"), QStringLiteral("CIRCLE"), QStringLiteral("LINE")}));
    EXPECT_TRUE(out.contains("9\n$LIMMIN\n10\n0.0\n")) << "copied as read";
    EXPECT_FALSE(out.contains("CIRCLE")) << "the emptied object leaves the output";
    EXPECT_FALSE(out.contains("40\n1.0"));
    // Just the changed pairs get the aligned form, "  5" and " 70" with its padded 1, while the
    // untouched "0" and "8" keep their unpadded codes. The handle "2A" is a string and is not
    // padded.
    EXPECT_TRUE(out.contains("0\nLINE\n  5\n2A\n8\nL\n 70\n     1\n0\nENDSEC\n")) << out.toStdString();
}

TEST(DXFtransLink, embeddedObjectIsDroppedToTheEndOfItsObject)
{
    // The pairs of an embedded object (from group 101 on) would keep coordinates the transformer never saw.
    QTemporaryDir dir;
    Recorder link;
    const QByteArray out =
        Copy(link, Write(dir, "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\nT\n10\n1.0\n101\nEmbedded Object\n"
                              "70\n1\n10\n99.0\n0\nPOINT\n10\n3.0\n0\nENDSEC\n0\nEOF\n"));
    // The dropping starts at 101 and ends at the next group 0, so the 70 and the second 10 go as
    // well, while the POINT behind them is kept.
    EXPECT_TRUE(out.contains("0\nMTEXT\n8\nT\n10\n1.0\n0\nPOINT\n")) << out.toStdString();
    EXPECT_FALSE(out.contains("101"));
    EXPECT_FALSE(out.contains("99.0"));
}

TEST(DXFtransLink, emptyInputWritesNothingAndNotesTheMissingEnd)
{
    QTemporaryDir dir;
    Recorder link;
    NoteRecorder notes;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const QString path = Write(dir, QByteArray());
    // An input without a single line counts as a finished copy with result 1, unlike a code
    // without its value, which is refused. The missing end shows in the note alone.
    EXPECT_EQ(link.Execute(path, out, notes), 1);
    EXPECT_TRUE(out.data().isEmpty());
    ASSERT_EQ(notes.notes.size(), 1);
    EXPECT_EQ(notes.notes[0], QStringLiteral("DxfRead:Das Dateiende der DXF-Datei '%1' ist nicht korrekt. Bitte "
                                             "überprüfen Sie die letzten Zeilen der DXF-Datei!")
                                  .arg(path));
}

/// The arbitrary-axis rule: for the extrusion (0, 0, -1) the object x axis is world -x (world y × N), its y axis
/// world y; for (1, 0, 0) the x axis is world z × N = world y, the y axis N × Ax = world z.
TEST(DXFfile, extrusionConvertsByTheArbitraryAxisRule)
{
    struct Case
    {
        double e[3];
        double world[3];
    };
    // For (1, 0, 0) the point becomes 1·(0,1,0) + 2·(0,0,1) + 3·(1,0,0) = (3, 1, 2). The extrusion
    // (0, 0, 2) must be brought to unit length first, or z would come out as 6 instead of 3.
    for (const Case& c : {Case{{0.0, 0.0, -1.0}, {-1.0, 2.0, -3.0}}, Case{{1.0, 0.0, 0.0}, {3.0, 1.0, 2.0}},
                          Case{{0.0, 0.0, 2.0}, {1.0, 2.0, 3.0}}}) {
        double x = 1.0, y = 2.0, z = 3.0;
        // The coordinates are converted in place. With 0 the call goes from object to world, and
        // the second call with 1 takes that result back, so the starting point must reappear.
        KxDXFfile::CalcExtruTransform(c.e[0], c.e[1], c.e[2], &x, &y, &z, 0);
        EXPECT_NEAR(x, c.world[0], 1e-15);
        EXPECT_NEAR(y, c.world[1], 1e-15);
        EXPECT_NEAR(z, c.world[2], 1e-15);
        KxDXFfile::CalcExtruTransform(c.e[0], c.e[1], c.e[2], &x, &y, &z, 1);
        EXPECT_NEAR(x, 1.0, 1e-15);
        EXPECT_NEAR(y, 2.0, 1e-15);
        EXPECT_NEAR(z, 3.0, 1e-15);
    }
}
} // namespace kxdxftranslinktestcore
