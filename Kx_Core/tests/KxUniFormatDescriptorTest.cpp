// The descriptors of the user column and geographic formats as the format editors read and write them:
// byte-exact results for the default definitions, fixed columns, line parts and the code-page guard.

#include "stdfile/KxUniCorFormat.h"
#include "stdfile/KxUniGeoFormat.h"

#include <gtest/gtest.h>

namespace
{
// Turns a literal into a descriptor: 0x7F divides the fields and 0x80 the sub-fields. The literals
// are broken wherever a digit or a letter from A to F follows such an escape, because the compiler
// would otherwise read it as part of the number. The text must not contain a zero character, since
// the conversion stops there.
QString DescText(const char16_t* text)
{
    return QString::fromUtf16(text);
}

TEST(KxUniCorFormatTest, DefaultDefinitionIsWrittenWithFifteenSeparators)
{
    KxUniCorFormat format;
    // The second argument of Load says whether the line fields are read. Build takes the same
    // choice, and the column of the line code with it.
    format.Load(KxUniCorFormat::DefaultDescriptor(), false);
    const QString built = format.Build(false, QString());
    EXPECT_EQ(built, DescText(u"Neues Format (*.?*)\x7F \x80"
                              u"0\x80"
                              u"0\x7F"
                              u"1.0\x80"
                              u"0.0\x80"
                              u"1.0\x80"
                              u"0.0\x7F"
                              u"1.0\x80"
                              u"0.0\x7F*.?*\x7FNeues Format (*.?*)\x7F\x7F|||||||||||\x7F\x7F\x7F|||||||||||"
                              u"\x7F\x7F\x7F|||||||||||\x7F\x7F"));
    // Sixteen fields give fifteen separators, the count by which a descriptor without a line part
    // is recognised.
    EXPECT_EQ(built.count(QChar(0x7F)), 15);
    EXPECT_FALSE(KxUniCorFormat::HasLinePart(built));
    EXPECT_EQ(format.leadingZeros, 0) << "an empty leading-zeros sub-field reads as the reader reads it";
}

TEST(KxUniCorFormatTest, FixedColumnsKeepOnlyTheLeadingZerosFlagInFieldOne)
{
    // The separator sub-field is empty, which stands for fixed columns, and the third sub-field
    // holds the leading-zeros flag. All factors and addends differ (2, 5, 3, 6 and 4, 7), so an
    // exchange of any two would show in the result.
    const QString descriptor = DescText(u"Alt\x7F\x80\x80"
                                        u"1\x7F"
                                        u"2\x80"
                                        u"5\x80"
                                        u"3\x80"
                                        u"6\x7F"
                                        u"4\x80"
                                        u"7\x7F*.KOR"
                                        u"\x7FKoordinaten (*.KOR)\x7F\x7F"
                                        u"1-8|10-19|21-30|32-38\x7F########\x7F\x7F\x7F\x7F"
                                        u"\x7F\x7F\x7F");
    KxUniCorFormat format;
    format.Load(descriptor, false);
    EXPECT_EQ(format.fixedColumns, 1);
    EXPECT_EQ(format.leadingZeros, 1);
    const QString built = format.Build(false, QString());
    EXPECT_EQ(built, DescText(u"Koordinaten (*.KOR)\x7F\x80\x80"
                              u"1\x7F"
                              u"2\x80"
                              u"5\x80"
                              u"3\x80"
                              u"6\x7F"
                              u"4\x80"
                              u"7\x7F"
                              u"*.KOR\x7FKoordinaten (*.KOR)\x7F\x7F"
                              u"1-8|10-19|21-30|32-38\x7F########\x7F\x7F\x7F\x7F\x7F"
                              u"\x7F\x7F"))
        << "the name follows the description; field 0 of the loaded descriptor is not used";
    // Loading the result again shows that the empty separator survives Build; with any character
    // in it the columns would be taken for elements.
    KxUniCorFormat again;
    again.Load(built, false);
    EXPECT_EQ(again.fixedColumns, 1);
}

TEST(KxUniCorFormatTest, EuroSignStandsForTheSubFieldSeparator)
{
    const QString withSub = DescText(u"N\x7F;\x80"
                                     u"1\x80"
                                     u"1\x7F"
                                     u"0.001\x80"
                                     u"100\x80"
                                     u"0.001\x80"
                                     u"200\x7F"
                                     u"1\x80"
                                     u"0\x7F*.TXT\x7FText (*.TXT)\x7F\x7F"
                                     u"1|2|3|4\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F");
    QString withEuro = withSub;
    // Byte 0x80 is the euro sign in code page 1252, so a descriptor that went through such a
    // conversion arrives with U+20AC where U+0080 stood. Load has to accept both characters.
    withEuro.replace(QChar(0x80), QChar(0x20AC));
    KxUniCorFormat a;
    KxUniCorFormat b;
    a.Load(withSub, false);
    b.Load(withEuro, false);
    // Both objects must write the same text, so the euro sign is accepted on input and does not
    // come back on output.
    EXPECT_EQ(b.Build(false, QString()), a.Build(false, QString()));
    EXPECT_EQ(b.separator, QStringLiteral(";"));
    // The four sub-fields alternate between factor and addend, so index 1 is the addend of y, the
    // fourth entry, and not the 100 in second place.
    EXPECT_EQ(b.addend[1], QStringLiteral("200"));
}

TEST(KxUniCorFormatTest, LinePartFollowsWithEighteenSeparators)
{
    // The eight separators behind the column list close fields 7 to 14, which puts the method 3 at
    // index 15, followed by the flag 1, the column 6 and the last flag 0.
    const QString descriptor = DescText(u"L\x7F;\x80"
                                        u"1\x80"
                                        u"0\x7F"
                                        u"1.0\x7F"
                                        u"1.0\x7F*.LIN\x7FLinien (*.LIN)\x7F\x7F"
                                        u"1|2|3|4|5|6\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F"
                                        u"3\x7F"
                                        u"1\x7F"
                                        u"6\x7F"
                                        u"0");
    KxUniCorFormat format;
    format.Load(descriptor, true);
    EXPECT_EQ(format.lineMethod, 3);
    EXPECT_EQ(format.sameCodeOnly, 1);
    EXPECT_EQ(format.lineCodeColumn, QStringLiteral("6"));
    // The column is handed to Build as an argument. It equals the loaded one here, so the line
    // fields must end the text exactly as they came in.
    const QString built = format.Build(true, QStringLiteral("6"));
    EXPECT_EQ(built.count(QChar(0x7F)), 18);
    EXPECT_TRUE(built.endsWith(DescText(u"\x7F"
                                        u"3\x7F"
                                        u"1\x7F"
                                        u"6\x7F"
                                        u"0")));
    EXPECT_TRUE(KxUniCorFormat::HasLinePart(built));
    // The same descriptor loaded without the line part: the method stays at 0 although the text
    // holds a 3, and Build leaves the fields out.
    KxUniCorFormat pointsOnly;
    pointsOnly.Load(descriptor, false);
    EXPECT_EQ(pointsOnly.lineMethod, 0) << "the line fields are read only by a sheet with a line part";
    EXPECT_EQ(pointsOnly.Build(false, QString()).count(QChar(0x7F)), 15);
}

TEST(KxUniGeoFormatTest, DescriptorsOfBothKinds)
{
    // The geocentric kind (XYZ) has one group of condition, columns and template and ends with
    // nine separators; the geographic one (GEO) has two groups and twelve. In both the name is
    // replaced by the description, and the lone blank in the first case is completed to three
    // sub-fields with zeros.
    const struct
    {
        const char16_t* descriptor;
        const char16_t* built;
        int separators;
    } cases[] = {
        {u"Mein Format XYZ (neu)\x7FXYZ\x7F \x7F|1.0\x7F*.?*\x7FNeues Format (*.?*)\x7F\x7F|||||||||||\x7F\x7F\x7F",
         u"Neues Format (*.?*)\x7FXYZ\x7F \x80"
         u"0\x80"
         u"0\x7F|1.0\x7F*.?*\x7FNeues Format (*.?*)\x7F\x7F"
         u"|||||||||||\x7F\x7F",
         9},
        {u"G\x7FGEO\x7F;\x80"
         u"1\x80"
         u"1\x7F"
         u"8|2.5\x7F*.GEO\x7FGeo (*.GEO)\x7F"
         u"c1\x7F"
         u"2|3|4\x7Ft1\x7F"
         u"c2\x7Fg2\x7Ft2\x7F",
         u"Geo (*.GEO)\x7FGEO\x7F;\x80"
         u"1\x80"
         u"1\x7F"
         u"8|2.5\x7F*.GEO\x7FGeo (*.GEO)\x7F"
         u"c1\x7F"
         u"2|3|4\x7F"
         u"t1\x7F"
         u"c2\x7Fg2\x7Ft2\x7F",
         12},
    };
    for (const auto& c : cases) {
        KxUniGeoFormat format;
        format.Load(DescText(c.descriptor));
        const QString built = format.Build();
        EXPECT_EQ(built, DescText(c.built));
        EXPECT_EQ(built.count(QChar(0x7F)), c.separators);
    }
}

TEST(KxUniGeoFormatTest, GeocentricKeepsTheAngleFormatAndOtherTextsAreGeographic)
{
    KxUniGeoFormat format;
    // A value set before Load shows whether Load touches it. The descriptor carries the index 7,
    // which has no meaning for XYZ: the 5 has to stay, while the factor behind the bar is taken
    // over.
    format.angleFormat = 5;
    format.Load(DescText(u"X\x7FXYZ\x7F,\x80"
                         u"1\x7F"
                         u"7|0.001\x7F*.XYZ\x7FX (*.XYZ)\x7F\x7F\x7F\x7F"));
    EXPECT_EQ(format.type, KxUniGeoFormat::kGeocentric);
    EXPECT_EQ(format.angleFormat, 5);
    EXPECT_EQ(format.factor, QStringLiteral("0.001"));
    EXPECT_TRUE(format.Build().contains(DescText(u"\x7F|0.001\x7F"))) << "no index is written for XYZ";
    // Only the exact text XYZ gives the geocentric kind. An empty text, small letters and an
    // unknown word all fall back to geographic, and there the index 3 in front of the bar is read
    // as the angle format.
    for (const char16_t* kind : {u"", u"xyz", u"LBH"}) {
        KxUniGeoFormat other;
        other.Load(DescText(u"X\x7F") + DescText(kind) +
                   DescText(u"\x7F,\x7F"
                            u"3|1\x7F*.A\x7F"
                            u"A\x7F\x7F\x7F\x7F\x7F\x7F\x7F"));
        EXPECT_EQ(other.type, KxUniGeoFormat::kGeographic);
        EXPECT_EQ(other.angleFormat, 3);
    }
}

TEST(KxUniGeoFormatTest, FixedColumnsWriteTheSeparatorTrimmed)
{
    KxUniGeoFormat format;
    format.Load(KxUniGeoFormat::DefaultDescriptor());
    // Setting the flag is enough: Build then writes the separator sub-field empty, whatever the
    // descriptor held before, and keeps the two zeros behind it. The second Load must recognise
    // fixed columns by that empty sub-field.
    format.fixedColumns = 1;
    const QString built = format.Build();
    EXPECT_TRUE(built.contains(DescText(u"\x7FXYZ\x7F\x80"
                                        u"0\x80"
                                        u"0\x7F")));
    KxUniGeoFormat again;
    again.Load(built);
    EXPECT_EQ(again.fixedColumns, 1);
}
} // namespace
