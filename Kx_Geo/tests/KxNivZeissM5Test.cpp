// REC-E (M5) levelling lines: a line marked "T" in column 17 gives the method of the set-ups that follow, one
// marked "K" is a measurement line though its line identifier carries no digit; without the marks the same lines
// give no reading.
#include "KxRawTestSupport.h"

#include "rawconv/KxNivZeissConverter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxNivFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <cstring>

namespace kxnivzeissm5test
{
class KxNivZeissM5Test : public KxRawFileTest
{
protected:
    /// An M5 line of 95 characters: the line kind at 17, the method at 38, the identifier at 44.
    static QString Line(QChar kind, const char* method, const char* identifier)
    {
        QString text(95, u' ');
        text[17] = kind;
        text.replace(38, 4, QLatin1String(method));
        text.replace(44, 4, QLatin1String(identifier));
        return text;
    }
    /// A sight: the name at 21, "L" and the letter at 49, the reading at 52, "E" and the distance at 72.
    static QString Sight(QChar kind, const char* name, char letter, const char* reading)
    {
        QString text = Line(kind, "    ", "    ");
        text.replace(21, static_cast<int>(strlen(name)), QLatin1String(name));
        text[49] = u'L';
        text[50] = QLatin1Char(letter);
        text.replace(52, static_cast<int>(strlen(reading)), QLatin1String(reading));
        text[72] = u'E';
        text.replace(75, 8, QStringLiteral("10.000 m"));
        return text;
    }

    QStringList Convert(QChar methodKind, QChar sightKind)
    {
        QString start = Line(u' ', "  RV", "0001");
        start[15] = u'1';
        const QString source = kxrawtest::WriteText(
            dir, QStringLiteral("M5.DAT"),
            {start, Line(methodKind, "RVVR", "0001"), Sight(sightKind, "A", 'R', "1.00000 m"),
             Sight(sightKind, "B", 'V', "2.00000 m"), Sight(sightKind, "B", 'V', "2.10000 m"),
             Sight(sightKind, "A", 'R', "1.10000 m")});
        QStringList files{source};
        KxRawReformatDriver driver(feedback, &reports);
        const QString zFile = dir.filePath(QStringLiteral("M5.Z"));
        EXPECT_EQ(driver.ReformatNivZeiss(files, true, KxNivZeissOptions(), KxNivOptions(), {zFile, 4, 0, 0}), 1);
        return kxrawtest::Lines(zFile);
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxNivZeissM5Test, MarkedLinesGiveTheMethodAndTheSights)
{
    const QStringList lines = Convert(u'T', u'K');

    EXPECT_TRUE(reports.log.filter(QStringLiteral("Messfolge")).isEmpty())
        << "the sights follow the method R-V-V-R of the \"T\" line\n"
        << reports.log.join(u'\n').toStdString();
    // One set-up: the back sight with its second reading, the fore sight with its second.
    const QStringList readings = lines.filter(QStringLiteral("    10.0000 "));
    ASSERT_EQ(readings.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(readings[0].contains(QStringLiteral(" 25 "))) << readings[0].toStdString();
    EXPECT_TRUE(readings[0].contains(QStringLiteral("A     10.0000     1.00000     1.10000"))) << readings[0].toStdString();
    EXPECT_TRUE(readings[1].contains(QStringLiteral(" 26 "))) << readings[1].toStdString();
    EXPECT_TRUE(readings[1].contains(QStringLiteral("B     10.0000     2.00000     2.10000"))) << readings[1].toStdString();
}

TEST_F(KxNivZeissM5Test, WithoutTheMarksTheMethodIsTheStartsAndNoLineIsASight)
{
    const QStringList lines = Convert(u' ', u' ');

    EXPECT_TRUE(lines.filter(QStringLiteral("    10.0000 ")).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_EQ(reports.log.filter(QStringLiteral("keine Messdaten")).size(), 1) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxNivZeissM5Test, AnUnmarkedMethodLineLeavesTheStartsMethod)
{
    // The sights R-V-V-R against the start's R-V: the second pair is out of the method's order.
    const QStringList lines = Convert(u' ', u'K');

    EXPECT_FALSE(reports.log.filter(QStringLiteral("Messfolge")).isEmpty()) << reports.log.join(u'\n').toStdString();
    EXPECT_FALSE(lines.filter(QStringLiteral("    10.0000 ")).isEmpty()) << "the \"K\" lines are sights";
    EXPECT_TRUE(lines.filter(QStringLiteral("2.00000     2.10000")).isEmpty())
        << "the second fore sight is not taken as such\n"
        << lines.join(u'\n').toStdString();
}
} // namespace kxnivzeissm5test
