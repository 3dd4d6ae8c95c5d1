// The fixed-column point formats behind a name that holds a character outside the Basic Multilingual Plane: a
// single-byte file holds it as one byte, the default character, while its surrogate pair is two units of the
// name. Formatted from the units, the name's field came out a column short, every later column of the line moved
// by one, and the point read back lay elsewhere or was lost.

#include "KxRebFileTesting.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class KxFixedColumnNamesTest : public kxrebtest::FileTest
{
};
} // namespace

TEST_F(KxFixedColumnNamesTest, EveryFormatReadsBackThePointsBehindANameWithASurrogatePair)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const std::vector<kxrebtest::Point> points = {
        {(u'1' + smile + u'2').rightJustified(16).toStdU16String(), 3512060.123, 5805930.456, 45.678, 7},
        {u"            1002", 3512061.5, 5805931.25, 12.5, 7},
    };
    // Leica GSI, Zeiss REC (four forms), REB 045 (two), REB 030 (two), MAS (two), CARD/1, KSD points and lines,
    // the built-in column format.
    const unsigned types[] = {18, 25, 26, 27, 28, 29, 30, 31, 62, 41, 67, 43, 50, 65, 33};
    KxStdType registry(nullptr);
    for (const unsigned type : types) {
        SCOPED_TRACE(type);
        const QString path = Path("stern");
        std::unique_ptr<KxStdFile> out = registry.CreateStdFile(path, type, nullptr, 0, KxFeedback::Silent());
        ASSERT_NE(out, nullptr);
        out->SetShowDialog(0);
        ASSERT_EQ(kxrebtest::WritePoints(*out, path, points), 1);
        std::unique_ptr<KxStdFile> in = registry.CreateStdFile(path, type, nullptr, 0, KxFeedback::Silent());
        in->SetShowDialog(0);
        ASSERT_EQ(in->Open(path, 1), 1);
        const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(*in);
        in->Close();
        EXPECT_EQ(read.size(), points.size());
        if (read.size() != points.size()) continue;
        for (std::size_t k = 0; k < read.size(); ++k) {
            EXPECT_NEAR(read[k].x, points[k].x, 0.01) << "point " << k;
            EXPECT_NEAR(read[k].y, points[k].y, 0.01) << "point " << k;
        }
        EXPECT_EQ(read[1].name.trimmed(), QStringLiteral("1002"));
    }
}
