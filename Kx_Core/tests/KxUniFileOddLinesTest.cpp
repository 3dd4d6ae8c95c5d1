// Separated lines read by the CSV format of the registry (type 44) from files in two encodings and line
// ends: the reader takes each element out of the line split once for the conditions and the fields. Odd
// lines (empty and missing fields, quotes, tabs, blanks around the numbers, bad characters, a Latin-1
// name, a byte-order mark) must give the records pinned below, worked out from the description of the
// format; parsing the same lines in another order, or each with a file object of its own, gives the same.

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxUniCorFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxUniFormatTesting.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace kxunitest;

constexpr unsigned kOddLinesCsvType = 44;

/// What one record read gives.
struct OddLineRecord
{
    QString name;
    std::uint32_t validity = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    QString code;
    QString attribute;

    bool operator==(const OddLineRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const OddLineRecord& r)
{
    return out << "'" << r.name.toStdString() << "' " << r.validity << " " << r.x << " " << r.y << " " << r.z
               << " code '" << r.code.toStdString() << "' attribute '" << r.attribute.toStdString() << "'";
}

/// The lines of the files (separated by "\n" here) and the records they give; lines without a record give
/// none.
const char* const kOddLines[] = {
    "1,3500000.1234,5400000.5678,12.345",
    "2,,5400000.5,",                   // x empty: the 2D kind, only y read
    "3,10,20",                         // no fourth field: the 2D kind
    "\"4\",\"10.5\",\"20.5\",\"1.5\"", // quotes are characters of the fields
    "5,\t10,20\t,30",                  // tabs are no blanks, the digits still count
    "6,abc,20,30",                     // a bad x: the record without x
    "P\xc3\xbcnkt,1.5,2.5,3.5",        // a name of Latin-1 characters (UTF-8 here)
    "",
    ",,,",
    "10,11,22,33,CODE,A1",
    " 11 , 1 , 2 , 3 ",
};

std::vector<OddLineRecord> OddLineRecords()
{
    const QString empty;
    return {
        {"1", 7, 3500000.1234, 5400000.5678, 12.345, empty, empty},
        {"2", 2, 0.0, 5400000.5, 0.0, empty, empty},
        {"3", 3, 10.0, 20.0, 0.0, empty, empty},
        {"\"4\"", 7, 10.5, 20.5, 1.5, empty, empty},
        {"5", 7, 10.0, 20.0, 30.0, empty, empty},
        {"6", 6, 0.0, 20.0, 30.0, empty, empty},
        {QString::fromUtf8("P\xc3\xbcnkt"), 7, 1.5, 2.5, 3.5, empty, empty},
        {"10", 7, 11.0, 22.0, 33.0, "CODE", "A1"},
        {"11", 7, 1.0, 2.0, 3.0, empty, empty},
    };
}

OddLineRecord OddLineRecordOf(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                              const tag_OBJINFO& info)
{
    return {QString::fromUtf16(name, 16).trimmed(), validity, x, y, z, KxObjectTypes::CodeFromObjInfo(info),
            KxObjectTypes::GetValueOfAtt(info, 0)};
}

class KxUniFileOddLinesTest : public UniFileFixture
{
protected:
    /// Writes the lines with the line end, in Latin-1 or as UTF-8 after a byte-order mark.
    QString WriteOddLines(const QString& name, const char* lineEnd, bool utf8)
    {
        QByteArray bytes = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (const char* line : kOddLines) {
            const QString text = QString::fromUtf8(line);
            bytes += utf8 ? text.toUtf8() : text.toLatin1();
            bytes += lineEnd;
        }
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    /// Every record that the registry's CSV reader hands out.
    std::vector<OddLineRecord> ReadAll(const QString& path)
    {
        std::vector<OddLineRecord> records;
        KxRecordingFeedback feedback;
        std::unique_ptr<KxStdFile> file =
            KxCoreServices::Get().GetStdType()->CreateStdFile(path, kOddLinesCsvType, nullptr, 0, feedback);
        EXPECT_NE(file, nullptr);
        if (!file)
            return records;
        file->SetFeedback(&feedback);
        EXPECT_EQ(file->Open(path, 1), 1);
        char16_t name[16];
        tag_OBJINFO info;
        for (std::int64_t line = 1;; ++line) {
            std::uint32_t validity = 0;
            double x = 0.0, y = 0.0, z = 0.0;
            if (file->Read(name, &validity, line, &x, &y, &z, &info, nullptr) < 0)
                break;
            if (validity)
                records.push_back(OddLineRecordOf(name, validity, x, y, z, info));
        }
        file->Close();
        return records;
    }
};

TEST_F(KxUniFileOddLinesTest, BothEncodingsAndLineEndsGiveThePinnedRecords)
{
    const std::vector<OddLineRecord> expected = OddLineRecords();
    const struct
    {
        const char* file;
        const char* lineEnd;
        bool utf8;
    } files[] = {{"latin1-crlf.csv", "\r\n", false}, {"latin1-lf.csv", "\n", false}, {"bom-lf.csv", "\n", true},
                 {"bom-crlf.csv", "\r\n", true}};
    for (const auto& f : files) {
        const std::vector<OddLineRecord> read = ReadAll(WriteOddLines(QString::fromLatin1(f.file), f.lineEnd, f.utf8));
        ASSERT_EQ(read.size(), expected.size()) << f.file;
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], expected[i]) << f.file << ", record " << i + 1;
    }
}

TEST_F(KxUniFileOddLinesTest, LinesGiveTheSameRecordsInAnyOrder)
{
    KxRecordingFeedback feedback;
    const QString description = KxCoreServices::Get().GetStdType()->GetDescriptor(kOddLinesCsvType);
    const auto parse = [](KxUniCorFile& file, const QString& line) {
        char16_t name[16];
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        const std::uint32_t validity = file.ParseLine(1, line, name, &x, &y, &z, &info);
        return OddLineRecordOf(name, validity, x, y, z, info);
    };
    QStringList lines;
    for (const char* line : kOddLines)
        lines << QString::fromUtf8(line);
    std::vector<OddLineRecord> alone;
    for (const QString& line : lines) {
        KxUniCorFile file(kOddLinesCsvType, 0, 0);
        file.SetFeedback(&feedback);
        ASSERT_TRUE(file.SetFormat(description, nullptr, 0, 0, 0));
        alone.push_back(parse(file, line));
    }
    KxUniCorFile file(kOddLinesCsvType, 0, 0);
    file.SetFeedback(&feedback);
    ASSERT_TRUE(file.SetFormat(description, nullptr, 0, 0, 0));
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        // Another line looked into between: the next line is split anew.
        const QString& other = lines[(i + 3) % lines.size()];
        EXPECT_EQ(file.GetElements(other, 1, 2), other.section(u',', 1, 2)) << other.toStdString();
        EXPECT_EQ(parse(file, lines[i]), alone[static_cast<std::size_t>(i)]) << lines[i].toStdString();
        // The same text in another buffer reads the same.
        EXPECT_EQ(parse(file, QString(lines[i].constData(), lines[i].size())), alone[static_cast<std::size_t>(i)])
            << lines[i].toStdString();
    }
    std::size_t next = 0;
    const std::vector<OddLineRecord> expected = OddLineRecords();
    for (const OddLineRecord& record : alone) {
        if (record.validity) {
            ASSERT_LT(next, expected.size());
            EXPECT_EQ(record, expected[next++]);
        }
    }
    EXPECT_EQ(next, expected.size());
}
TEST_F(KxUniFileOddLinesTest, CoordinatesOfOneCharacterAreRead)
{
    // A height "0" or an easting "1" is one character: the record keeps it instead of taking the kind
    // without it.
    const QString path = Path("short.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("20,1,2,0\r\n21,1000.5,2000.5,0\r\n22,5,,\r\n");
    file.close();
    const QString empty;
    const std::vector<OddLineRecord> expected = {{"20", 7, 1.0, 2.0, 0.0, empty, empty},
                                                 {"21", 7, 1000.5, 2000.5, 0.0, empty, empty},
                                                 {"22", 1, 5.0, 0.0, 0.0, empty, empty}};
    EXPECT_EQ(ReadAll(path), expected);
}
} // namespace
