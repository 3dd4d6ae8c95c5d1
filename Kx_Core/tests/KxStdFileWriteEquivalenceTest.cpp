// KxStdFile::Write against the whole record line of FormatLine: every record of every native type, written by
// Write into one file, must give the bytes of its FormatLine line (the full buffer of blanks, trailing blanks
// dropped) written as a text line into another file. The records take the layouts' awkward parts: headers,
// arcs, extra texts, lane lines, names ending early, no info, info without a type, attributes ending in blanks,
// info cut at the line's end, numbers too long for their columns, several encodings.

#include "KxRecordingApp.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdFile.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One row of the table. The pointers are not owned and refer to string literals, so rows can be
// copied freely.
struct WriteEquivalenceRecord
{
    const char* what;
    // The rows give 16 characters, padded with blanks. "P\0" followed by blanks puts a terminator
    // inside the field, so a writer that copies 16 characters and one that stops at the null would
    // produce different lines.
    const char16_t* name;
    double x, y, z;
    // In the rows, 3 goes with a position only, 4 with a height only, 7 with a full point and 0
    // with no coordinates. The header rows and the lane line contain 0x20.
    std::uint32_t validity;
    /// The info text (KxObjInfoText form), null for no info.
    const char* info;
    const char* text;
};

// Reads without text translation, so the line ends are compared as they are on disk. A file that
// can't be opened gives an empty array, just as an empty file does, so callers must rule out an
// empty result before trusting an equality.
QByteArray WriteEquivalenceBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The records of the table with their object info.
struct WriteEquivalenceInput
{
    // Points into the vector given to WriteEquivalenceInputs. That vector must outlive the inputs
    // and must not grow after they are built.
    const WriteEquivalenceRecord* record;
    tag_OBJINFO info;
    QString text;
};

std::vector<WriteEquivalenceInput> WriteEquivalenceInputs(const std::vector<WriteEquivalenceRecord>& records)
{
    std::vector<WriteEquivalenceInput> inputs;
    for (const WriteEquivalenceRecord& record : records) {
        WriteEquivalenceInput input{&record, {}, QString::fromUtf8(record.text)};
        // A null info leaves the object info as initialised, whereas "" is still parsed. The write
        // loop keeps the two apart by passing a null pointer for the first and an empty info for
        // the second.
        if (record.info)
            KxObjInfoText::FromString(QString::fromUtf8(record.info), &input.info, 0);
        inputs.push_back(input);
    }
    return inputs;
}

class KxStdFileWriteEquivalenceTest : public ::testing::Test
{
protected:
    // Declared before the directory, so it is constructed first and destroyed last. Each test gets
    // its own instance of both.
    KxRecordingApp app;
    QTemporaryDir dir;
};
} // namespace

TEST_F(KxStdFileWriteEquivalenceTest, WriteGivesTheBytesOfTheFormattedLineForEveryTypeAndRecord)
{
    const std::string longAttributes(1100, 'a');
    // In type 0 the attributes after "CODE" start at column 66 (60 plus the six characters of
    // "|CODE|"), so 958 of them end at column 1023.
    const std::string nearlyFullAttributes(958, 'b');
    const std::vector<WriteEquivalenceRecord> records = {
        {"point", u"            1001", 3512060.5, 5805930.25, 45.123, 7, "GEB|A1", ""},
        {"position only", u"            1002", 3512070.0, 5805940.0, 99.0, 3, "BAUM", ""},
        {"provisional position", u"              A1", -12.34, 56.78, 0.0, 1, "MAST", ""},
        {"height only", u"               H", -1.5, 2.25, -3.5, 4, nullptr, ""},
        {"arc with blank name", u"                ", 12.5, 1.0, 0.0, 1, "ZAUN", ""},
        {"negative arc", u"                ", -180.5, 0.0, 0.0, 1, nullptr, ""},
        {"line header", u"              L1", 0.0, 0.0, 0.0, 0x21, "ZAUN|Holz", ""},
        {"header with values", u"             REF", 1.5, 2.5, 3.5, 0x27, "", ""},
        {"observation header", u"             ST1", 0.0, 0.0, 0.0, 0x32, "OB", ""},
        {"observation with text", u"               7", 123.4567, 98.76543, -0.12345, 10, "OB", "Messung"},
        {"profile header of kind 2", u"              A1", 12.5, 0.0, 0.0, 0x22, "X", ""},
        {"profile header of kind 4", u"              A1", -3.5, 100.0, 0.0, 0x24, "", ""},
        {"lane line", u"              A1", 3.5, 100.0, 0.25, 0x20, "", "R001rechts"},
        {"name ending early", u"P\0              ", 1.0, 2.0, 3.0, 7, "GEB", ""},
        {"info without a type", u"               Q", 1.0, 2.0, 3.0, 7, "|nur Attribut", ""},
        {"attributes ending in blanks", u"               R", 1.0, 2.0, 3.0, 7, "GEB|A1   ", "Text   "},
        {"umlauts", u"           Mühle", 1010.25, 2010.125, 103.0, 7, "GEB|Müller||Völmühle", ""},
        {"too long for the columns", u"               X", 1e14, -1e13, 1e9, 7, "GEB", ""},
        {"not a number", u"               N", std::nan(""), 1.0, 2.0, 7, "GEB", ""},
        {"no coordinates", u"               E", 0.0, 0.0, 0.0, 0, nullptr, ""},
    };
    std::vector<WriteEquivalenceRecord> all = records;
    // These two rows must stay last and in this order, because their long infos are filled in
    // below by position from the end. Their info is null here, so the conversion leaves it empty.
    all.push_back({"info cut at the line's end", u"              K9", 1.0, 2.0, 3.0, 3, nullptr, ""});
    all.push_back({"info up to the line's end", u"              K8", 1.0, 2.0, 3.0, 3, nullptr, ""});
    // Built only once all rows are appended, since a later push_back could move the rows and leave
    // the record pointers dangling.
    std::vector<WriteEquivalenceInput> inputs = WriteEquivalenceInputs(all);
    KxObjInfoText::FromString(QStringLiteral("CODE|") + QString::fromStdString(longAttributes),
                              &inputs[inputs.size() - 2].info, 0);
    KxObjInfoText::FromString(QStringLiteral("CODE|") + QString::fromStdString(nearlyFullAttributes),
                              &inputs.back().info, 0);

    for (const int encoding : {0, 1, 2}) {
        for (const int type : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
            const QString written = dir.filePath(QStringLiteral("written.txt"));
            const QString formatted = dir.filePath(QStringLiteral("formatted.txt"));
            KxStdFile byRecord;
            KxStdFile byLine;
            for (KxStdFile* file : {&byRecord, &byLine}) {
                file->SetType(type);
                file->SetShowDialog(0);
                file->SetEncoding(encoding);
            }
            ASSERT_TRUE(byRecord.Open(written, 4));
            ASSERT_TRUE(byLine.Open(formatted, 4));
            for (const WriteEquivalenceInput& input : inputs) {
                const WriteEquivalenceRecord& r = *input.record;
                // The second condition is for the two long rows, whose table info is null although
                // their attributes were set afterwards. Testing r.info alone would write them
                // without info and the cut would go untested.
                const tag_OBJINFO* info = r.info || !input.info.attributes.isEmpty() ? &input.info : nullptr;
                EXPECT_EQ(byRecord.Write(r.name, r.x, r.y, r.z, r.validity, info, &input.text), 1) << r.what;
                char16_t line[KxStdFile::kLineLength];
                KxStdFile::FormatLine(r.name, r.x, r.y, r.z, r.validity, info, &input.text, line, type);
                EXPECT_EQ(byLine.Write(line, KxStdFile::kLineLength, 0), 1) << r.what;
            }
            // Both files are closed before they are read back, so the comparison does not depend
            // on what is still buffered.
            byRecord.Close();
            byLine.Close();
            const QByteArray expected = WriteEquivalenceBytes(formatted);
            // Without this check, two unreadable or empty files would compare as equal and the
            // round would pass.
            ASSERT_GT(expected.size(), 0);
            EXPECT_EQ(WriteEquivalenceBytes(written), expected) << "type " << type << ", encoding " << encoding;
        }
    }
}

// The comparison above would not notice if both ways of writing cut at the same wrong column. This
// test therefore checks the length and the column of the info against fixed expectations.
TEST_F(KxStdFileWriteEquivalenceTest, WriteCutsAnOverlongInfoWhereTheFormattedLineEnds)
{
    // The cut info fills the line up to its last column but one; the line ends there.
    KxStdFile file;
    file.SetType(0);
    file.SetShowDialog(0);
    file.SetEncoding(0);
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    ASSERT_TRUE(file.Open(path, 4));
    tag_OBJINFO info;
    KxObjInfoText::FromString(QStringLiteral("CODE|") + QString(1100, u'a'), &info, 0);
    EXPECT_EQ(file.Write(u"              K9", 1.0, 2.0, 3.0, 3, &info, nullptr), 1);
    file.Close();
    const QByteArray bytes = WriteEquivalenceBytes(path);
    // The last character before the line end must still come from the attributes, so the cut falls
    // inside them and leaves no blank behind.
    ASSERT_TRUE(bytes.endsWith("a\r\n"));
    // One byte for each of the kLineLength - 1 characters, as the line is plain ASCII, plus two
    // for the carriage return and line feed.
    EXPECT_EQ(bytes.size(), KxStdFile::kLineLength - 1 + 2);
    EXPECT_EQ(bytes.mid(60, 6), QByteArray("|CODE|"));
}
