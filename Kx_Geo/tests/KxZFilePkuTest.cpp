// The point-code conversion of the native raw and levelling files: with the conversion on, the names read are
// converted from field to office names through the PKU table (the entry's object type with them); off, they stay
// as written. Prepare takes the conversion of the choice only when its table file exists.

#include "rawfile/KxNivFile.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxZFileChoice.h"

#include "KxRawTestSupport.h"

#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

namespace kxzfilepkutest
{
QString Name16(const char* name)
{
    return QString::fromLatin1(name).rightJustified(16);
}

/// A wide PKU line: field name and office name, 16 characters each.
QString Wide(const char* field, const char* office)
{
    return QString::fromLatin1(field).leftJustified(16) + QString::fromLatin1(office).leftJustified(16);
}

class KxZFilePkuTest : public KxRawFileTest
{
protected:
    void SetUp() override
    {
        KxRawFileTest::SetUp();
        // Field names "1..." become office names "51...", stones "7..." the code GRENZ.
        pku = kxrawtest::WriteText(dir, QStringLiteral("NAMES.PKU"),
                                   {Wide("1***", "51***"), Wide("7*", "GP*") + QStringLiteral("|GRENZ|vermarkt")});
        const QString target = QStringLiteral("  15 20 0301300 %1    123.4567    12.34567    98.76540  |");
        raw = kxrawtest::WriteText(
            dir, QStringLiteral("RAW.Z"),
            {QStringLiteral("  14 10 6701550 %1                                      |").arg(Name16("S1")),
             target.arg(Name16("1234")), target.arg(Name16("75"))});
        const QString reading = QStringLiteral("  10 25 0000000 %1     25.5000     1.23450      0.0000  |");
        niv = kxrawtest::WriteText(dir, QStringLiteral("NIV.Z"), {reading.arg(Name16("1234")), reading.arg(Name16("75"))});
    }
    void TearDown() override
    {
        // The application's object types keep no table of this test.
        KxCoreServices::Get().GetObjectTypes()->SetPkuFileName(QString());
        KxCoreServices::Get().GetObjectTypes()->InitPkuConvert();
        KxRawFileTest::TearDown();
    }

    QStringList RawNames(int pkuMethod)
    {
        KxRawFile file(feedback);
        file.SetReports(&reports);
        EXPECT_EQ(file.Open(raw, 1), 1);
        file.SetPkuMethod(pku, pkuMethod);
        QStringList names;
        KxRawRecord record;
        for (uint64_t line = 1; file.Read(record, line) >= 0; ++line)
            names << record.name.trimmed() + u'/' + KxObjectTypes::CodeFromLineInfo(record.info);
        file.Close(0);
        return names;
    }

    KxRecordingFeedback feedback;
    QString pku, raw, niv;
};

TEST_F(KxZFilePkuTest, RawNamesAreConvertedWithTheirObjectTypeOnlyWhenTheConversionIsOn)
{
    EXPECT_EQ(RawNames(1), (QStringList{QStringLiteral("S1/"), QStringLiteral("51234/"), QStringLiteral("GP5/GRENZ")}));
    EXPECT_EQ(RawNames(0), (QStringList{QStringLiteral("S1/"), QStringLiteral("1234/"), QStringLiteral("75/")}));
}

TEST_F(KxZFilePkuTest, LevellingNamesAreConvertedWithTheConversionOn)
{
    KxNivFile file(feedback);
    file.SetReports(&reports);
    ASSERT_EQ(file.Open(niv, 1), 1);
    file.SetPkuMethod(pku, 1);
    KxNivRecord first, second;
    ASSERT_EQ(file.Read(first, 1), 25);
    ASSERT_EQ(file.Read(second, 2), 25);
    file.Close(0);
    EXPECT_EQ(first.name.trimmed(), QStringLiteral("51234"));
    EXPECT_EQ(second.name.trimmed(), QStringLiteral("GP5"));
    EXPECT_EQ(KxObjectTypes::ObjInfoToString(second.info), QStringLiteral("GRENZ|vermarkt"));
}

TEST_F(KxZFilePkuTest, PrepareKeepsTheConversionOnlyWhenItsTableExists)
{
    KxRawFile file(feedback);
    file.SetReports(&reports);
    ASSERT_EQ(file.Prepare({1, {raw}, 1, pku}), 1);
    QString table;
    EXPECT_EQ(file.GetPkuMethod(table), 1);
    EXPECT_EQ(table, pku);

    ASSERT_EQ(file.Prepare({1, {raw}, 1, dir.filePath(QStringLiteral("MISSING.PKU"))}), 1);
    EXPECT_EQ(file.GetPkuMethod(table), 0) << "a missing table switches the conversion off";
}
} // namespace kxzfilepkutest
