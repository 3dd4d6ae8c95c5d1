// The record values that Read hands out after the line check, whatever layout the user chose for a file
// of mixed layouts: each record line's x, y, z and validity equal a scan of the line shifted as its
// final line flags say (also when the same line is read twice in a row).

#include "KxTestEnv.h"
#include "stdfile/KxCorFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace
{
struct ValuesCheckedValues
{
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
};

/// The scan of a line as a buffer of blanks with the line's characters from column `shift` on.
ValuesCheckedValues ReferenceScanCheckedValues(const QString& line, int shift)
{
    std::u16string buffer(KxStdFile::kLineLength, u' ');
    const std::u16string text = line.toStdU16String();
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), buffer.size() - shift), buffer.begin() + shift);
    ValuesCheckedValues values;
    KxStdFile::ScanLine(buffer.c_str(), &values.validity, &values.x, &values.y, &values.z, nullptr, nullptr, 0);
    return values;
}
} // namespace

TEST(KxStdFileCheckedValuesTest, RecordValuesFollowTheLayoutChosenForAMixedFile)
{
    const QString path = kxtest::DataPath(QStringLiteral("stdfile/old_layout.K"));
    QFile source(path);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(source.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    for (const std::int64_t answer : {1, -2, -3}) { // new layout, old layout, each line as found
        KxRecordingFeedback feedback;
        feedback.AnswerNext(answer);
        KxCorFile file(0);
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(path, 1), 1) << answer;
        for (std::int64_t line = 2; line <= 3; ++line) {
            const unsigned char flags = file.GetLineFlags(line);
            ASSERT_TRUE(flags & KxStdFile::kLineRecord) << answer << " line " << line;
            const ValuesCheckedValues expected =
                ReferenceScanCheckedValues(lines[static_cast<int>(line - 1)], (flags & KxStdFile::kLineOldLayout) ? 8 : 0);
            for (int pass = 0; pass < 2; ++pass) {
                ValuesCheckedValues read;
                ASSERT_GT(file.Read(nullptr, &read.validity, line, &read.x, &read.y, &read.z, nullptr, nullptr), 0);
                EXPECT_EQ(read.validity, expected.validity) << answer << " line " << line;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(read.x), std::bit_cast<std::uint64_t>(expected.x))
                    << answer << " line " << line << " x " << read.x << " " << expected.x;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(read.y), std::bit_cast<std::uint64_t>(expected.y))
                    << answer << " line " << line;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(read.z), std::bit_cast<std::uint64_t>(expected.z))
                    << answer << " line " << line;
            }
        }
    }
}
