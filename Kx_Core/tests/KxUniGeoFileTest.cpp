// Geographic and geocentric column formats (KxUniGeoFile): description checks, the fourteen angle
// formats read and written, the picture check, and files read and written in both kinds.
// Expected angles are hand calculations: degrees + minutes / 60 + seconds / 3600; packed values are
// D.MMSSsss of the same angle.

#include "stdfile/KxUniGeoFile.h"

#include "KxUniFormatTesting.h"

namespace
{
using namespace kxunitest;

/// A "GEO" description with ";" separators, angle format `format` and its picture in the template.
QString GeoDescription(int format, const QString& picture)
{
    const QString p = picture;
    // Builds 13 parts, hence 12 separators. After the six head parts come two kinds of line, each
    // with condition, columns and template: the first applies if field 4 is not empty, the second
    // has no condition and takes lines without a height. The last part is empty and still counts.
    return Parts({"Geo", "GEO", Subs({";", "1"}), QStringLiteral("%1|1").arg(format), "*.GEO", "Geo-Datei",
                  "{4} # ''",
                  "1|2|3|4", QStringLiteral("{P};{1%1};{2%1};{3####.###}").arg(p), "", "1|2|3",
                  QStringLiteral("{P};{1%1};{2%1}").arg(p), ""});
}

/// A "XYZ" description with fixed columns and a factor.
QString XyzDescription(const QString& factor)
{
    // Eight characters for the name and twelve for each coordinate, with one blank between them.
    // The ranges 1-8, 10-21, 23-34 and 36-47 must match this template.
    const QString line = QStringLiteral("PPPPPPPP ########.### ########.### ########.###");
    // Ten parts, hence 9 separators. The empty third part means fixed columns; the fourth holds
    // the angle format, not used by this kind, and the factor.
    return Parts({"Xyz", "XYZ", "", QStringLiteral("0|") + factor, "", "", "", "1-8|10-21|23-34|36-47", line, ""});
}

using KxUniGeoFileTest = UniFileFixture;

struct RecordUniGeoFile
{
    // Exactly 16 characters without a terminating zero, so it must not be passed on as a
    // zero-terminated string.
    char16_t name[16];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
};

TEST_F(KxUniGeoFileTest, PartCountsByKind)
{
    modal.onAnyBox(1);
    QStringList geo = GeoDescription(4, "###").split(kPart);
    // Removes the empty last part. Nothing readable is lost, but one separator is, and the count
    // alone makes the description invalid.
    geo.removeLast();
    KxUniGeoFile shortGeo(500);
    shortGeo.SetFeedback(&KxFeedback::Default());
    // The 1 as third argument lets SetFormat show its message; with 0 it refuses silently.
    EXPECT_FALSE(shortGeo.SetFormat(geo.join(kPart), nullptr, 1, 0)) << "GEO with 11 part separators";
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(u"Die Formatdefinition wurde nicht akzeptiert."));

    KxUniGeoFile xyz(501);
    xyz.SetFeedback(&KxFeedback::Default());
    EXPECT_TRUE(xyz.SetFormat(XyzDescription("1"), nullptr, 1, 0)) << "XYZ with 9 part separators";
    EXPECT_EQ(xyz.GetCoordinateKind(), KxUniGeoFile::kGeocentric);
    // The required count depends on the kind: 9 separators are enough for XYZ, 8 are not.
    QStringList shortXyz = XyzDescription("1").split(kPart);
    shortXyz.removeLast();
    KxUniGeoFile tooShort(502);
    tooShort.SetFeedback(&KxFeedback::Default());
    EXPECT_FALSE(tooShort.SetFormat(shortXyz.join(kPart), nullptr, 0, 0));

    KxUniGeoFile factorZero(503);
    factorZero.SetFeedback(&KxFeedback::Default());
    // A factor of 0 would make the scaling of coordinates impossible to undo, and it has a message
    // of its own.
    EXPECT_FALSE(factorZero.SetFormat(XyzDescription("0"), nullptr, 1, 0));
    EXPECT_EQ(modal.boxes().last().text, QString::fromUtf8("Die Umrechnungs-Faktoren (Lage/Höhe) sind zu klein."));

    KxUniGeoFile badAngle(504);
    badAngle.SetFeedback(&KxFeedback::Default());
    // Valid numbers run from 0 to 13, so 14 is the first one outside.
    EXPECT_FALSE(badAngle.SetFormat(GeoDescription(14, "###"), nullptr, 0, 0)) << "angle format beyond the table";
}

TEST_F(KxUniGeoFileTest, AngleFormatNumbersOutOfRangeAreFormatErrors)
{
    // The large numbers test the range before any narrowing to int: 4294967300 is 2^32 + 4 and
    // 4294967296 is 2^32, which cut to 32 bits would be the valid formats 4 and 0. XYZ accepts 77
    // because it does not use the index, yet still refuses a number that does not fit an int.
    struct Case
    {
        bool geographic;
        const char* format;
        bool accepted;
    } cases[] = {
        {true, "13", true},
        {true, "14", false},
        {true, "-1", false},
        {true, "4294967300", false},           // cut to an int it was format 4
        {true, "99999999999999999999", false}, // beyond 64 bits GetInt answers 0
        {false, "77", true},                   // "XYZ" does not use the index
        {false, "4294967296", false},
    };
    for (const Case& c : cases) {
        QStringList parts = (c.geographic ? GeoDescription(0, "###") : XyzDescription("1")).split(kPart);
        // Part 3 holds the angle format before the bar and the factor after it; just the format
        // varies here.
        parts[3] = QString::fromLatin1(c.format) + QStringLiteral("|1");
        KxUniGeoFile file(500);
        file.SetFeedback(&KxFeedback::Default());
        EXPECT_EQ(file.SetFormat(parts.join(kPart), nullptr, 0, 0), c.accepted) << c.format;
        if (c.accepted) {
            // An accepted number is kept as given, even the 77 that XYZ does not use.
            EXPECT_EQ(file.GetAngleFormat(), QString::fromLatin1(c.format).toInt());
        }
    }
    EXPECT_TRUE(modal.boxes().isEmpty()) << "no message without interaction";

    // Registered after the silent cases, so that an unexpected message there is not answered by
    // this script.
    modal.onAnyBox(1);
    KxUniGeoFile file(500);
    file.SetFeedback(&KxFeedback::Default());
    QStringList parts = GeoDescription(0, "###").split(kPart);
    parts[3] = QStringLiteral("4294967300|1");
    EXPECT_FALSE(file.SetFormat(parts.join(kPart), nullptr, 1, 0));
    ASSERT_EQ(modal.boxes().size(), 1);
    // The message quotes the number as it was written, not a value cut to 32 bits.
    EXPECT_EQ(modal.boxes()[0].text,
              QString::fromUtf8("Die Formatdefinition wurde nicht akzeptiert.\n\nDie Angabe '4294967300' für das "
                                "Winkelformat liegt außerhalb des erlaubten Bereichs von 0 bis 13."));
}

TEST_F(KxUniGeoFileTest, ParseAngleInEveryFormat)
{
    // The two reference angles: 12°34'56.789" is about 12.5824414 degrees, and 12°34.5' is 12.575
    // degrees.
    const double dms = 12.0 + 34.0 / 60.0 + 56.789 / 3600.0;
    const double dm = 12.0 + 34.5 / 60.0;
    struct Case
    {
        // Covers what is easy to break in the parser: the degree sign and the similar º are both
        // accepted, blanks in front are skipped, and the minus of -0°30' must survive although the
        // degrees are zero. In format 2 the digits are packed, so 12.3456789 means 12°34'56.789"
        // and not a decimal angle.
        int format;
        QString text;
        double degrees;
    } cases[] = {
        {0, "12.5", 12.5},
        {1, QString::fromUtf8("12°5"), 12.5},
        {2, "12.3456789", dms},
        {3, "-12 30 00.000", -12.5},
        {3, "  12 34 56.789", dms},
        {4, QString::fromUtf8("12°34'56\"789"), dms},
        {4, QString::fromUtf8("12º34'56\"789"), dms},
        {5, QString::fromUtf8("12°34'56.789\""), dms},
        {6, "12.345", dm},
        {7, "12.34.5", dm},
        {8, "12 34.5", dm},
        {9, QString::fromUtf8("12°34'500"), dm},
        {10, QString::fromUtf8("12°34.5'"), dm},
        {11, "12d34m56.789s", dms},
        {12, "12d34.5m", dm},
        {13, "12d5", 12.5},
        {3, "45", 45.0 / 3600.0}, // no degree separator: seconds only
        {8, "45", 45.0 / 60.0},   // no degree separator: minutes only
        {9, QString::fromUtf8("-0°30'000"), -0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxUniGeoFile::ParseAngle(c.text, c.format, 0, 0), c.degrees, 1e-12)
            << c.format << " " << c.text.toStdString();
    // Start 2 and length 12 cut 12 30 00.000 out of the text; the calls above pass 0 and 0 for the
    // whole text.
    EXPECT_NEAR(KxUniGeoFile::ParseAngle(QStringLiteral("xx12 30 00.000yy"), 3, 2, 12), 12.5, 1e-12);
}

TEST_F(KxUniGeoFileTest, AngleStatusFlagsForeignCharacters)
{
    struct Case
    {
        QString text;
        // 0 means readable, 1 empty or nothing but blanks, 2 a character that belongs to no angle.
        // The characters are judged, not the format: signs for degrees, minutes and seconds pass
        // in format 0, too.
        int status;
    } cases[] = {{"12.5", 0}, {"abc", 2}, {"", 1}, {"   ", 1}, {QString::fromUtf8("12°34'56\"789"), 0}, {"12x5", 2}};
    for (const Case& c : cases) {
        // Starts with a value that is no status, so an output left unwritten fails the comparison.
        int status = -1;
        KxUniGeoFile::ParseAngle(c.text, 0, 0, 0, &status);
        EXPECT_EQ(status, c.status) << c.text.toStdString();
    }
}

TEST_F(KxUniGeoFileTest, PutAngleInEveryWritableFormat)
{
    const double packed = 12.3456789; // 12°34'56.789"
    for (int format = 0; format < KxUniGeoFile::kAngleFormats; ++format) {
        static const char* const expected[] = {
            " 12.5824414", " 12\u00b05824414", " 12.3456789", " 12 34 56.789", " 12\u00b034'56\"789",
            " 12\u00b034'56.789\"", " 12.34946", " 12.34.946", " 12 34.946", " 12\u00b034'946", " 12\u00b034.946'",
        };
        // The picture is also the output buffer: PutAngle replaces its characters in place. The
        // copy serves to show that the formats that can only be read leave it untouched.
        QString field = KxUniGeoFile::GetAnglePicture(format, 1);
        const QString picture = field;
        const bool written = KxUniGeoFile::PutAngle(packed, &field, 0, field.size(), format);
        if (format <= 10) {
            EXPECT_TRUE(written) << format;
            EXPECT_EQ(field, QString::fromUtf8(expected[format])) << format;
        } else {
            EXPECT_FALSE(written) << format;
            EXPECT_EQ(field, picture) << "format " << format << " keeps the template";
        }
    }
}

TEST_F(KxUniGeoFileTest, PutAngleCarriesSixtyAndKeepsTheSign)
{
    QString field = QStringLiteral("### ## ##.###");
    // 12.59599996 is 12°59'59.9996". Three decimals round the seconds to 60.000, which carries
    // into the minutes and from there into the degrees, giving 13 00 00.000 and never a 60 in the
    // text.
    EXPECT_TRUE(KxUniGeoFile::PutAngle(12.59599996, &field, 0, 0, 3));
    EXPECT_EQ(field, u" 13 00 00.000");
    field = QStringLiteral("### ## ##.###");
    // The sign takes one of the three degree places. Length 0 stands for the whole field.
    EXPECT_TRUE(KxUniGeoFile::PutAngle(-12.3, &field, 0, 0, 3));
    EXPECT_EQ(field, u"-12 30 00.000");
    // Format 1 needs a degree sign in the picture; without it the field stays as it is.
    field = QStringLiteral("ab###.####cd");
    EXPECT_FALSE(KxUniGeoFile::PutAngle(12.3, &field, 2, 8, 1));
    EXPECT_EQ(field, u"ab###.####cd");
    field = QStringLiteral("ab###\u00ba####cd");
    // Start 2 and length 8 cover ###º####, so ab and cd stay. 12.3 is packed for 12°30' and
    // appears as 12.5 degrees; the º of the picture is kept and not replaced by a degree sign.
    EXPECT_TRUE(KxUniGeoFile::PutAngle(12.3, &field, 2, 8, 1));
    EXPECT_EQ(field, u"ab 12\u00ba5000cd");
}

TEST_F(KxUniGeoFileTest, PicturesAndTheirCheck)
{
    // The second argument selects the style: 0 gives letters, 1 gives # with the degree sign, 2
    // gives # with º.
    EXPECT_EQ(KxUniGeoFile::GetAnglePicture(4, 0), QString::fromUtf8("GGG°MM'SS\"DDD"));
    EXPECT_EQ(KxUniGeoFile::GetAnglePicture(5, 1), QString::fromUtf8("###°##'##.###\""));
    EXPECT_EQ(KxUniGeoFile::GetAnglePicture(9, 2), QString::fromUtf8("###º##'###"));
    EXPECT_EQ(KxUniGeoFile::GetAnglePicture(11, 1), u"###d##m##.###s");

    const QString format5 = QString::fromUtf8("###°##'##.###\"");
    // The tenth character differs, a point against the seconds sign. The longer picture's closing
    // sign is not counted as another mismatch.
    EXPECT_EQ(KxUniGeoFile::CountPictureMismatches(format5, 4, 1), 1);
    EXPECT_EQ(KxUniGeoFile::CountPictureMismatches(format5, 5, 1), 0);
    // Doubled blanks in the picture fit the single blanks of format 3.
    EXPECT_EQ(KxUniGeoFile::CountPictureMismatches(QStringLiteral("###  ##  ##.###"), 3, 1), 0);
    // The second argument is the current format. It is kept unless another one has fewer
    // mismatches, so a tie does not change the choice.
    EXPECT_EQ(KxUniGeoFile::FindAnglePicture(format5, 4), 5);
    EXPECT_EQ(KxUniGeoFile::FindAnglePicture(QString::fromUtf8("###º##'###"), 9), 9);
    EXPECT_EQ(KxUniGeoFile::FindAnglePicture(QStringLiteral("###x##y##z###"), 4), 4) << "nothing fits better";
    EXPECT_EQ(KxUniGeoFile::FindAnglePicture(QStringLiteral("###x###"), 4), 0) << "fewer mismatches than format 4";

    // The picture starts at position 3, behind "P1;", and the check is given its start and length
    // so that name and separators are not compared.
    const QString line = QStringLiteral("P1;") + format5 + u';';
    // The message counts formats from 1: index 5 is named as the sixth.
    modal.onBoxMatching([](const kxw::MessageBoxRecord& box) { return box.text.contains(u"6.-te Format"); }, 1);
    EXPECT_TRUE(KxUniGeoFile::CheckAnglePicture(line, 3, format5.size(), 4, KxFeedback::Default()));
    // The same mismatch with the other answer: 1 lets the picture pass, -2 makes the check fail.
    modal.onBoxMatching([](const kxw::MessageBoxRecord& box) { return box.text.contains(u"6.-te Format"); }, -2);
    EXPECT_FALSE(KxUniGeoFile::CheckAnglePicture(line, 3, format5.size(), 4, KxFeedback::Default()));
    // A fitting picture raises no question, so the count stays at the two messages above.
    EXPECT_TRUE(KxUniGeoFile::CheckAnglePicture(line, 3, format5.size(), 5, KxFeedback::Default()));
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxUniGeoFileTest, ReadsGeographicLinesPacked)
{
    const QString path = Path(QStringLiteral("geo.txt"));
    // One line for each outcome: complete with height, a longitude that is no number, and zero
    // angles without a height.
    WriteFile(path, QString::fromUtf8("P1;12°34'56\"789;-51°30'00\"000;101.5\r\n"
                                      "P2;abc;51°30'00\"000\r\n"
                                      "P3;0°00'00\"000;0°00'00\"000\r\n"));
    KxUniGeoFile file(500);
    file.SetFeedback(&KxFeedback::Default());
    ASSERT_TRUE(file.SetFormat(GeoDescription(4, QString::fromUtf8("###°##'##\"###")), nullptr, 0, 0));
    modal.onBoxContaining(QStringLiteral("passen zu keiner Zeilenart"), 1);
    ASSERT_EQ(file.Open(path, 1), 1);
    RecordUniGeoFile r;
    ASSERT_GE(file.Read(r.name, &r.validity, 1, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(r.validity, 7u);
    // Coordinates come back packed as D.MMSSsss, not in decimal degrees: -51°30' is -51.3.
    EXPECT_NEAR(r.x, 12.3456789, 1e-9);
    EXPECT_NEAR(r.y, -51.3, 1e-9);
    EXPECT_NEAR(r.z, 101.5, 1e-9);
    // The unusable line keeps its record number and is reported with validity 0, so P3 remains
    // record 3.
    ASSERT_GE(file.Read(r.name, &r.validity, 2, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(r.validity, 0u) << "a non-numeric longitude rejects the record";
    ASSERT_GE(file.Read(r.name, &r.validity, 3, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    // 3 means a position without height. Field 4 is missing, so the second kind of line applies.
    EXPECT_EQ(r.validity, 3u) << "a zero angle is an angle";
    // A negative result marks the end; a rejected record still returns 0 or more.
    EXPECT_LT(file.Read(r.name, &r.validity, 4, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(file.GetSkippedLineCount(), 1);
    file.Close();
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxUniGeoFileTest, GeographicRoundTrip)
{
    const QString path = Path(QStringLiteral("round.geo"));
    KxUniGeoFile writer(500);
    ASSERT_TRUE(writer.SetFormat(GeoDescription(3, QStringLiteral("### ## ##.####")), nullptr, 0, 0));
    ASSERT_EQ(writer.Open(path, 4), 1);
    // Validity 7 selects the line with the height, 3 the shorter line, which ignores the 0 passed
    // as height for P2.
    EXPECT_EQ(writer.Write(Name16("P1"), 12.3456789, -51.3, 101.5, 7, nullptr, nullptr), 1);
    EXPECT_EQ(writer.Write(Name16("P2"), 7.0012345, 50.1, 0, 3, nullptr, nullptr), 1);
    // The file is compared and opened again below, so the writer has to finish it first.
    writer.Close();
    EXPECT_EQ(ReadFile(path), u"P1;12 34 56.7890;-51 30 00.0000;101.500\r\nP2;7 00 12.3450;50 10 00.0000\r\n");

    KxUniGeoFile reader(500);
    ASSERT_TRUE(reader.SetFormat(GeoDescription(3, QStringLiteral("### ## ##.####")), nullptr, 0, 0));
    ASSERT_EQ(reader.Open(path, 1), 1);
    RecordUniGeoFile r;
    // Reads the shorter line, to show that the kind chosen on writing is recognised again:
    // 7.0012345 is 7°00'12.345" in both directions.
    ASSERT_GE(reader.Read(r.name, &r.validity, 2, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(r.validity, 3u);
    EXPECT_NEAR(r.x, 7.0012345, 1e-9);
    EXPECT_NEAR(r.y, 50.1, 1e-9);
    reader.Close();
}

TEST_F(KxUniGeoFileTest, GeocentricColumnsScaleByTheFactor)
{
    const QString path = Path(QStringLiteral("xyz.txt"));
    KxUniGeoFile writer(501);
    // The factor applies on reading and its inverse on writing: 3987.654321 is written as
    // 3987654.321 and multiplied by 0.001 again when read. All six decimals survive because the
    // file holds three of them after the shift.
    ASSERT_TRUE(writer.SetFormat(XyzDescription("0.001"), nullptr, 0, 0));
    ASSERT_EQ(writer.Open(path, 4), 1);
    EXPECT_EQ(writer.Write(Name16("S1"), 3987.654321, 512.25, 4963.5, 7, nullptr, nullptr), 1);
    writer.Close();
    // The name arrives right-aligned in 16 characters but is written left-aligned into its 8
    // columns; numbers are right-aligned in their 12.
    EXPECT_EQ(ReadFile(path), u"S1        3987654.321   512250.000  4963500.000\r\n");

    KxUniGeoFile reader(501);
    ASSERT_TRUE(reader.SetFormat(XyzDescription("0.001"), nullptr, 0, 0));
    ASSERT_EQ(reader.Open(path, 1), 1);
    RecordUniGeoFile r;
    ASSERT_GE(reader.Read(r.name, &r.validity, 1, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(r.validity, 7u);
    EXPECT_NEAR(r.x, 3987.654321, 1e-9);
    EXPECT_NEAR(r.z, 4963.5, 1e-9);
    reader.Close();
}

TEST_F(KxUniGeoFileTest, ReadOnlyAngleFormatsRefuseWriting)
{
    KxUniGeoFile file(500);
    file.SetFeedback(&KxFeedback::Default());
    // The description itself is accepted, because formats 11 to 13 can be read; the refusal comes
    // on opening for writing.
    ASSERT_TRUE(file.SetFormat(GeoDescription(12, QStringLiteral("###d##.###m")), nullptr, 0, 0));
    modal.onBoxContaining(QStringLiteral("können Koordinaten nur gelesen werden"), 1);
    const QString path = Path(QStringLiteral("never.geo"));
    EXPECT_EQ(file.Open(path, 4), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    // The refusal has to come before the file is created, so that no empty file is left behind.
    EXPECT_FALSE(QFile::exists(path));
}
}
