// The DXF stream writes every group as dxflib's own ASCII writer does, byte for byte - reals of every size and sign,
// integers, hexadecimal handles and strings - so that its buffered output stands in for the library's.

#include "dxf/KxDxfStream.h"

#include <dxflib/dl_writer_ascii.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
/// The same groups through the writer.
void DxfStreamTestGroups(DL_WriterA& writer)
{
    // Values at which number formatting tends to differ: fractions without a finite decimal form
    // (1/3, 2/3e5), magnitudes from 1e-12 to 1e20, and -0.0, which compares equal to 0.0 but
    // carries a sign that printing can show.
    const double reals[] = {0.0,     1.0,        -1.0,   0.5,      1.0 / 3.0, 2e10,   -2e9,  1234567890.123456,
                            1e-7,    -1e-12,     123.45, 100.0,    5712760.25, 1e20, -0.0,  385180.0000001,
                            3.14159, 2.0 / 3.0e5};
    for (const double value : reals)
        writer.dxfReal(10, value);
    // The last two values are the largest int and its negative, so the longest digit strings with
    // and without a sign are covered.
    for (const int value : {0, 1, -1, 70, 256, -2147483647, 2147483647})
        writer.dxfInt(70, value);
    for (const int value : {0, 0x40, 0xABCDEF, 0x7FFFFFFF})
        writer.dxfHex(5, value);
    writer.dxfString(1, "");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "e" would join \xdf and the value would no longer fit a char. The std::string argument
    // also reaches the other overload than the plain literals do.
    writer.dxfString(1, std::string("Stra\xdf" "e"));
    writer.dxfString(999, "Kommentar");
    writer.dxfString(100, "AcDbEntity");
    writer.dxfInt(1071, 3);
}

QByteArray DxfStreamTestRead(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty; the caller asserts that the library's file is
    // not empty, so two missing files cannot pass as equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(KxDxfStream, WritesEveryGroupAsTheLibrarysWriter)
{
    QTemporaryDir folder;
    for (const DL_Codes::version version : {DL_Codes::AC1009, DL_Codes::AC1015}) {
        const QString library = folder.filePath(QStringLiteral("bibliothek.dxf"));
        const QString stream = folder.filePath(QStringLiteral("strom.dxf"));
        {
            DL_WriterA writer(QFile::encodeName(library).constData(), version);
            DxfStreamTestGroups(writer);
            writer.dxfEOF();
            writer.close();
        }
        {
            KxDxfStream writer(QFile::encodeName(stream).constData(), version, 0);
            ASSERT_FALSE(writer.openFailed());
            // The groups go through a DL_WriterA reference, so the stream's own output is reached
            // by virtual calls, as in code that knows just the library's writer.
            DxfStreamTestGroups(writer);
            writer.dxfEOF();
            writer.close();
        }
        const QByteArray expected = DxfStreamTestRead(library);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(DxfStreamTestRead(stream), expected) << expected.toStdString();
    }
}

TEST(KxDxfStream, AFileThatCannotBeMadeIsSaid)
{
    QTemporaryDir folder;
    // The folder "fehlt" is not created, so the file inside it cannot be made.
    KxDxfStream writer(QFile::encodeName(folder.filePath(QStringLiteral("fehlt/x.dxf"))).constData(),
                       DL_Codes::AC1015, 0);
    EXPECT_TRUE(writer.openFailed());
}
