// List data files: reading rules, result codes, a byte-exact round trip against a small fixture, and the
// refusal of fields that would not read back.

#include "files/KxMapData.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The tests write small list data files into a temporary folder, load or save them through
// KxMapData and check result codes, item counts and the bytes on disk. A map is built with its
// number of key fields and of value fields, and these counts decide how a line is split at "|".
// Text lists go in through Array and come back through ValuesMapData, so that expectations can be
// written as plain lists.
KxStringArray Array(const QStringList& texts)
{
    KxStringArray array;
    for (const QString& text : texts)
        array.Add(text);
    return array;
}

QStringList ValuesMapData(const KxMapData& map, const QStringList& keys)
{
    KxStringArray values;
    if (!map.GetValuesOfKey(Array(keys), &values))
        return {QStringLiteral("<none>")};
    return QStringList(values.begin(), values.end());
}

// Opened without text translation, so that CR LF line ends count in the byte comparison.
QByteArray ReadBytesMapData(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class KxMapDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    QString Write(const QByteArray& bytes)
    {
        // The name is fixed, so each call replaces the file of the call before.
        const QString path = temp.filePath(QStringLiteral("t.ldx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when it goes out of scope on return, so the caller loads the complete
        // bytes.
        file.write(bytes);
        return path;
    }
    QTemporaryDir temp;
};
} // namespace

TEST_F(KxMapDataTest, DataLinesSplitIntoKeyAndValueFields)
{
    KxMapData two(2, 1);
    // The text ahead of the section, the blank line and both "!" lines yield no item. Outer blanks
    // are cut before a line is judged, so "  ! again" is still a note and "x  " reads as "x".
    EXPECT_EQ(two.LoadFromFile(Write("skipped\r\n! note\r\n\r\n[Config]\r\n  A|B|x  \r\n  ! again\r\nA|C|\r\n"), "Config"), 0);
    EXPECT_EQ(ValuesMapData(two, {"A", "B"}), QStringList({"x"}));
    EXPECT_EQ(ValuesMapData(two, {"A", "C"}), QStringList({""}));
    // Both key fields are needed: the first one alone finds nothing.
    EXPECT_EQ(ValuesMapData(two, {"A"}), QStringList({"<none>"}));
    EXPECT_EQ(two.GetValuesOfKey(Array({"A", "B"}), nullptr), 0);

    struct Case
    {
        const char* line;
        QStringList values;
    };
    // With one key field and three value fields, missing values are filled up as empty ("K|1"
    // gives "1", "", "") and surplus ones are dropped (the "4").
    const Case cases[] = {
        {"K|1||3", {"1", "", "3"}},
        {"K|1", {"1", "", ""}},
        {"K|1|2|3|4", {"1", "2", "3"}},
        {"K|", {"", "", ""}},
        {"K|1|2|", {"1", "2", ""}},
    };
    for (const Case& c : cases) {
        KxMapData three(1, 3);
        ASSERT_EQ(three.LoadFromFile(Write(QByteArray("[Id]\r\n") + c.line + "\r\n"), "Id"), 0) << c.line;
        EXPECT_EQ(ValuesMapData(three, {"K"}), c.values) << c.line;
    }
}

TEST_F(KxMapDataTest, ResultCodesOfLoading)
{
    KxMapData map(2, 1);
    // "A|B" lacks the "|" that ends its last key field, so loading gives -2. The item read before
    // it stays, the line after it is not taken: one item.
    EXPECT_EQ(map.LoadFromFile(Write("[Config]\r\nA|B|x\r\nA|B\r\nC|D|y\r\n"), "Config"), -2);
    EXPECT_EQ(map.GetItemCount(), 1);
    EXPECT_EQ(map.LoadFromFile(Write("[Other]\r\nA|B|x\r\n"), "Config"), -3);
    // A section that is not found also empties the map, so the item of the previous load is gone.
    EXPECT_EQ(map.GetItemCount(), 0);
    // The section name is compared with regard to case.
    EXPECT_EQ(map.LoadFromFile(Write("[config]\r\n"), "Config"), -3);
    EXPECT_EQ(map.LoadFromFile(Write("A|B|x\r\n"), "Config"), -3);
    EXPECT_EQ(map.GetItemCount(), 0);

    ASSERT_EQ(map.LoadFromFile(Write("[Config]\r\nA|B|x\r\n"), "Config"), 0);
    EXPECT_EQ(map.LoadFromFile(temp.filePath("missing.ldx"), "Config"), -1);
    // A file that cannot be opened leaves the map as it was, unlike a missing section.
    EXPECT_EQ(map.GetItemCount(), 1);
}

TEST_F(KxMapDataTest, RoundTripIsByteExact)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("mapdata_config.ldx"));
    KxMapData map(2, 1);
    ASSERT_EQ(map.LoadFromFile(fixture, "Config"), 0);
    EXPECT_EQ(map.GetItemCount(), 3);
    const QString copy = temp.filePath(QStringLiteral("copy.ldx"));
    // Saving reports success with 1, loading with 0.
    ASSERT_EQ(map.SaveToFile(copy, "Config"), 1);
    EXPECT_EQ(ReadBytesMapData(copy), ReadBytesMapData(fixture));

    // Keys come out in ascending order whatever order they were stored in.
    KxMapData built(2, 1);
    built.SetValuesOfKey(Array({"Z", "1"}), Array({"y"}));
    // No value is written as an empty field, and the "surplus" below is cut off, because this map
    // has exactly one value field.
    built.SetValuesOfKey(Array({"A", "C"}), Array({}));
    built.SetValuesOfKey(Array({"A", "B"}), Array({"x", "surplus"}));
    ASSERT_EQ(built.SaveToFile(copy, "Config"), 1);
    EXPECT_EQ(ReadBytesMapData(copy), ReadBytesMapData(fixture));
}

TEST_F(KxMapDataTest, FieldsThatWouldNotReadBackAreRefused)
{
    const QString path = temp.filePath(QStringLiteral("keep.ldx"));
    KxMapData good(1, 1);
    good.SetValuesOfKey(Array({"K"}), Array({"v"}));
    ASSERT_EQ(good.SaveToFile(path, "Id"), 1);
    const QByteArray before = ReadBytesMapData(path);

    // Keys and values pair up by index. A "|" or a line break would split the field or line on
    // reading; a key starting with "!", even after a blank, would be read as a note.
    const QStringList keys[] = {{"a|b"}, {"a\nb"}, {"K"}, {"K"}, {"K"}, {"!K"}, {" !K"}};
    const QStringList values[] = {{"v"}, {"v"}, {"x|y"}, {"x\r"}, {"x\ny"}, {"v"}, {"v"}};
    for (size_t i = 0; i < std::size(keys); ++i) {
        KxMapData bad(1, 1);
        bad.SetValuesOfKey(Array(keys[i]), Array(values[i]));
        EXPECT_EQ(bad.SaveToFile(path, "Id"), -2) << i;
        // A refused save must leave the existing file untouched.
        EXPECT_EQ(ReadBytesMapData(path), before) << i;
    }
}

TEST_F(KxMapDataTest, KeysWithoutValueFieldsReadBack)
{
    // A table of keys only (no value fields): each line still ends its last key field with "|".
    const QString path = temp.filePath(QStringLiteral("keys.ldx"));
    KxMapData keysOnly(2, 0);
    keysOnly.SetValuesOfKey(Array({"B", "2"}), Array({}));
    keysOnly.SetValuesOfKey(Array({"A", "1"}), Array({"ignored"}));
    ASSERT_EQ(keysOnly.SaveToFile(path, "Keys"), 1);
    EXPECT_EQ(ReadBytesMapData(path), QByteArray("[Keys]\r\nA|1|\r\nB|2|\r\n"));
    KxMapData read(2, 0);
    ASSERT_EQ(read.LoadFromFile(path, "Keys"), 0);
    EXPECT_EQ(read.GetItemCount(), 2);
    EXPECT_EQ(ValuesMapData(read, {"A", "1"}), QStringList());
    EXPECT_EQ(ValuesMapData(read, {"B", "2"}), QStringList());

    // An empty single key made an empty line, which was not written at all.
    KxMapData emptyKey(1, 0);
    // The closing "|" of the key field keeps the line from being empty, so the item is found again
    // on loading.
    emptyKey.SetValuesOfKey(Array({""}), Array({}));
    ASSERT_EQ(emptyKey.SaveToFile(path, "Keys"), 1);
    KxMapData readEmpty(1, 0);
    ASSERT_EQ(readEmpty.LoadFromFile(path, "Keys"), 0);
    EXPECT_EQ(readEmpty.GetItemCount(), 1);
    EXPECT_EQ(ValuesMapData(readEmpty, {""}), QStringList());
}
