// User-defined column formats (KxUniCorFile): parsing descriptions, cutting elements (Python's csv
// reader without quoting is the oracle for the element tables), reading fixed-column and separated
// lines, writing records with the kind fallbacks, the code width, and the counts reported at Close.

#include "stdfile/KxUniCorFile.h"

#include "KxUniFormatTesting.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"

namespace
{
using namespace kxunitest;

/// The built-in comma-separated description with another separator; 2D and height templates added.
QString CsvDescription(const QString& separator, int eachSeparator = 1)
{
    // QString::arg puts the separator in place of every %1 of a template at once. A digit directly
    // behind %1 would be read as part of the marker number, so each %1 here is followed by a brace
    // or by another %1.
    const QString s = separator;
    // Fields by index: 1 separator and flags, 2 and 3 the factors for position and height, then
    // three groups of condition, column list and template: 6 to 8 for 3D, 9 to 11 for 2D, 12 to 14
    // for height. The empty field 15 brings the count to sixteen fields, that is fifteen
    // separators; tests that change parts[1], parts[7] or parts[15] depend on this order. The 2D
    // and height templates keep the separators of the fields they leave out, so a later element
    // stays at its number.
    return Parts({QStringLiteral("CSV-Format"), Subs({s, QString::number(eachSeparator)}), QStringLiteral("1.0"),
                  QStringLiteral("1.0"), QStringLiteral("*.CSV;*.TXT"), QStringLiteral("CSV-Datei"),
                  QStringLiteral("{2} # '' & {3} # '' & {4} # ''"), QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|13"),
                  QStringLiteral("{P}%1{1########.###}%1{2#######.###}%1{3####.###}%1{A}%1{B}%1{C}").arg(s),
                  QStringLiteral("{2} # '' | {3} # ''"), QStringLiteral("1|2|3||5|6|7|8|9|10|11|12|13"),
                  QStringLiteral("{P}%1{1########.###}%1{2#######.###}%1%1{A}").arg(s), QStringLiteral("{4} # ''"),
                  QStringLiteral("1|||4|5|6|7|8|9|10|11|12|13"), QStringLiteral("{P}%1%1%1{3####.###}").arg(s),
                  QString()});
}

/// Fixed columns: name 1-8, x 10-20, y 22-32 (2D and 3D), z 34-41 (3D and height), code 43-46,
/// attribute 1 48-53.
QString FixedDescription(const QString& planeFactors = Subs({"1", "0", "1", "0"}), const QString& heightFactors = "1")
{
    // One picture serves all three kinds; the column lists alone decide which places are used. Its
    // character positions have to agree with those lists: eleven characters for x from column 10
    // end at 20, and the eight of z from 34 end at 41. The empty field 1 is what makes the format
    // one of fixed columns.
    const QString line = QStringLiteral("PPPPPPPP ########.## ########.## ####.### CCCC AAAAAA");
    return Parts({QStringLiteral("Spalten"), QString(), planeFactors, heightFactors, QString(), QString(), QString(),
                  QStringLiteral("1-8|10-20|22-32|34-41|43-46|48-53"), line, QString(),
                  QStringLiteral("1-8|10-20|22-32||43-46|48-53"), line, QString(), QStringLiteral("1-8|||34-41"),
                  line, QString()});
}

// Shared setup for the format tests. Boxes raised by a file object are answered and recorded by
// `modal`, so a test scripts its answer before the call that raises the box and checks the number
// of boxes afterwards.
class KxUniFileTest : public UniFileFixture
{
protected:
    /// A file object with an accepted description.
    std::unique_ptr<KxUniCorFile> Make(const QString& description, int type = 200, int codeWidth = 0)
    {
        // The second argument 0 stands for point mode; the line tests pass 1 and build their
        // objects themselves. A refused description is only recorded as a failure here, and the
        // object is returned all the same.
        auto file = std::make_unique<KxUniCorFile>(type, 0, codeWidth);
        file->SetFeedback(&KxFeedback::Default()); // its questions are the scripted boxes
        EXPECT_TRUE(file->SetFormat(description, nullptr, 0, 0, 0));
        return file;
    }
};

// Receives what ParseLine and Read deliver. In `validity` bit 1 stands for x, 2 for y and 4 for z,
// so 7 is a 3D point, 3 a position, 4 a height only and 0 no record; line mode adds 32 for a line
// header.
struct Record
{
    // Sixteen UTF-16 units, without a terminator that could be relied on and without an initial
    // value. The name may be read only after a call has filled it.
    char16_t name[16];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;

    // The explicit length keeps fromUtf16 from searching for a terminating zero behind the array.
    QString Name() const { return QString::fromUtf16(name, 16); }
};

Record Parse(KxUniCorFile& file, const QString& line, std::int64_t lineNumber = 1)
{
    // A new record for each line, so that no value or attribute of an earlier line can pass for a
    // result of this one.
    Record r;
    r.validity = file.ParseLine(lineNumber, line, r.name, &r.x, &r.y, &r.z, &r.info);
    return r;
}

// ---- Descriptions ---------------------------------------------------------------------------------

TEST_F(KxUniFileTest, DescriptionNeedsFifteenPartSeparators)
{
    // The answer has to be scripted first, because the refusal below runs with interaction on
    // (fourth argument 1) and raises a box.
    modal.onAnyBox(1);
    QStringList parts = CsvDescription(";").split(kPart);
    // Fifteen fields are left, which gives fourteen separators, one too few.
    parts.removeLast();
    KxUniCorFile shortFile(200, 0, 0);
    shortFile.SetFeedback(&KxFeedback::Default());
    EXPECT_FALSE(shortFile.SetFormat(parts.join(kPart), nullptr, 0, 1, 0));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(u"Die Formatdefinition wurde nicht akzeptiert."));

    KxUniCorFile exact(200, 0, 0);
    exact.SetFeedback(&KxFeedback::Default());
    EXPECT_TRUE(exact.SetFormat(CsvDescription(";"), nullptr, 0, 0, 0));
    // Fifteen separators are enough for a point format but hold no line parts; the line method
    // then stays 0.
    EXPECT_FALSE(KxUniCorFile::HasLineParts(CsvDescription(";")));
    EXPECT_EQ(exact.GetDescriptor(), u"CSV-Format");
    EXPECT_EQ(exact.GetLineMethod(), 0);
}

TEST_F(KxUniFileTest, FactorsBelowTheLimitAreRefused)
{
    // Plane factors come as factor x, addend x, factor y, addend y, and the height as factor and
    // addend. The refusal of -2 shows that the sign counts and not only the size. The last case
    // holds small factors that still pass, 0.001 for the position and 0.01 for the height, with
    // addends other than 0.
    struct Case
    {
        QString plane;
        QString height;
        bool accepted;
    } cases[] = {
        {Subs({"1", "0", "", "0"}), "1", true},  // factor y empty reads as 1
        {Subs({"1", "0", "0", "0"}), "1", false}, // factor y 0
        {Subs({"0", "0", "1", "0"}), "1", false}, // factor x 0
        {Subs({"-2", "0", "1", "0"}), "1", false},
        {Subs({"1", "0", "1", "0"}), "0", false}, // factor z 0
        {Subs({"0.001", "5", "0.001", "7"}), Subs({"0.01", "1"}), true},
    };
    for (const Case& c : cases) {
        // A driver for each case starts with an empty list, so a box of one description is not
        // counted for the next.
        kxw::test::ModalDriver boxes;
        boxes.onAnyBox(1);
        KxUniCorFile file(200, 0, 0);
        file.SetFeedback(&KxFeedback::Default());
        // Interaction is on, since the reason of a refusal appears only as a box. An accepted
        // description must raise none, which also means that its test record passed.
        EXPECT_EQ(file.SetFormat(FixedDescription(c.plane, c.height), nullptr, 0, 1, 0), c.accepted) << c.plane.toStdString();
        if (c.accepted)
            EXPECT_TRUE(boxes.boxes().isEmpty());
        else
            EXPECT_EQ(boxes.boxes().value(0).text, QString::fromUtf8("Die Umrechnungs-Faktoren (Lage/Höhe) sind zu klein."));
    }
}

/// The CSV description with the line parts: method, equal flag, line-information column, divide flag.
QString CsvWithLineParts(const QString& method, const QString& equal, const QString& divide)
{
    QStringList parts = CsvDescription(";").split(kPart);
    // Index 15 is the empty last field of the CSV description and takes the method. The three
    // appended fields become 16 to 18, so the result has eighteen separators.
    parts[15] = method;
    parts << equal << QStringLiteral("14") << divide;
    return parts.join(kPart);
}

TEST_F(KxUniFileTest, LinePartNumbersOutOfRangeAreFormatErrors)
{
    // The numbers have to be checked before they are narrowed to an int: 4294967299 is 2^32 + 3
    // and 4294967296 is 2^32, so their lower 32 bits look like valid entries. The equal and divide
    // flags have no range of their own beyond that of an int.
    struct Case
    {
        const char* method;
        const char* equal;
        const char* divide;
        bool accepted;
    } cases[] = {
        {"3", "1", "0", true},
        {"", "", "", true},                       // empty fields read as 0
        {"5", "-1", "2", true},                   // any int is a flag
        {"6", "0", "0", false},                   // methods are 0 to 5
        {"-1", "0", "0", false},
        {"4294967299", "0", "0", false},          // cut to an int it was method 3
        {"3", "4294967296", "0", false},          // cut to an int it was 0
        {"3", "0", "99999999999999999999", false}, // beyond 64 bits GetInt answers 0
    };
    for (const Case& c : cases) {
        KxUniCorFile file(200, 0, 0);
        file.SetFeedback(&KxFeedback::Default());
        const QString description = CsvWithLineParts(c.method, c.equal, c.divide);
        EXPECT_EQ(file.SetFormat(description, nullptr, 0, 0, 0), c.accepted) << c.method << " " << c.equal << " "
                                                                             << c.divide;
        // A refused description must also leave the object without a format, not merely return
        // false.
        EXPECT_EQ(file.IsFormatSet() != 0, c.accepted) << c.method;
        if (c.accepted) {
            // toInt answers 0 for an empty text, which matches the rule that an empty method field
            // reads as 0.
            EXPECT_EQ(file.GetLineMethod(), QString::fromLatin1(c.method).toInt());
        }
    }
    EXPECT_TRUE(modal.boxes().isEmpty()) << "no message without interaction";

    // The same refusal with interaction on. The box has to quote the digits as they stand in the
    // description; a message made from the narrowed number would speak of 3, which lies inside the
    // range it names.
    modal.onAnyBox(1);
    KxUniCorFile file(200, 0, 0);
    file.SetFeedback(&KxFeedback::Default());
    EXPECT_FALSE(file.SetFormat(CsvWithLineParts("4294967299", "0", "0"), nullptr, 0, 1, 0));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, u"StdFile");
    EXPECT_EQ(modal.boxes()[0].text,
              QString::fromUtf8("Die Formatdefinition wurde nicht akzeptiert.\n\nDie Angabe '4294967299' für die "
                                "Linienmethode liegt außerhalb des erlaubten Bereichs von 0 bis 5."));
}

TEST_F(KxUniFileTest, InteractiveTestOfTheConditions)
{
    // The test record of each kind fulfils the CSV conditions: no warning.
    for (int kind = 0; kind < 3; ++kind) {
        // The last argument of SetFormat chooses the kind of the test record; 0 is the 3D one, as
        // the warning further down shows.
        KxUniCorFile file(200, 0, 0);
        file.SetFeedback(&KxFeedback::Default());
        EXPECT_TRUE(file.SetFormat(CsvDescription(";"), nullptr, 0, 1, kind));
    }
    EXPECT_TRUE(modal.boxes().isEmpty());
    // A sample line that fails the 3D condition warns, and the description stays accepted.
    const QString sample = QStringLiteral("1001;1;2;");
    // Element 4 of the sample is empty, while the 3D condition asks for elements 2, 3 and 4 to be
    // filled. The text is scripted in full, so a warning about another kind would not match it.
    modal.onBox(QStringLiteral("Testhalber wurde ein 3D-Punkt erzeugt, aber die gegebene Bedingung (3D) wurde nicht "
                               "erfüllt."),
                1);
    KxUniCorFile file(200, 0, 0);
    file.SetFeedback(&KxFeedback::Default());
    EXPECT_TRUE(file.SetFormat(CsvDescription(";"), &sample, 4, 1, 0));
    // The warning is only advice: the format is in force after it, unlike after the cancelled
    // question below.
    EXPECT_TRUE(file.IsFormatSet());
    EXPECT_EQ(modal.boxes().size(), 1);
    // Incomplete 3D fields are asked about once; "Abbrechen" refuses the description.
    QStringList parts = CsvDescription(";").split(kPart);
    // Name, x and y have columns but z has none. The question about 3D comes although the test
    // record asked for is of kind 1, so the completeness check does not depend on that argument.
    parts[7] = QStringLiteral("1|2|3");
    modal.onBoxContaining(QStringLiteral("Es fehlen Angaben zu 3D."), -2);
    KxUniCorFile missing(200, 0, 0);
    missing.SetFeedback(&KxFeedback::Default());
    EXPECT_FALSE(missing.SetFormat(parts.join(kPart), nullptr, 0, 1, 1));
    // The list goes on from the warning above: one box from there and one from the question.
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxUniFileTest, FieldPositionsAndKinds)
{
    std::vector<int> positions, lengths;
    // Columns are counted from 1 in the text and from 0 in the result, with both ends included:
    // "2-13" gives start 1 and length 12. Minus, comma, point and slash all divide a range. Column
    // 0, a reversed range such as "40/35" and an empty entry give -1 with length 0, and the list
    // is filled up to thirteen entries.
    KxUniFile::ParsePositions(QStringLiteral("1|2-13|14,25|26.30|0|40/35|31/34||7"), &positions, &lengths);
    const std::vector<int> expectedPositions = {0, 1, 13, 25, -1, -1, 30, -1, 6, -1, -1, -1, -1};
    const std::vector<int> expectedLengths = {1, 12, 12, 5, 0, 0, 4, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(positions, expectedPositions);
    EXPECT_EQ(lengths, expectedLengths);
    // The width is the furthest end of a field, here 30 + 4 from "31/34", and not the end of the
    // last entry, which is column 7.
    EXPECT_EQ(KxUniFile::GetLineWidth(positions, lengths), 34);

    // The kinds have the order of the column list: 0 name, 1 to 3 x, y and z, 4 code, 5 and up the
    // attributes. Fixed columns take the kind from the picture characters at their position,
    // separated formats from the placeholders of the template.
    auto file = Make(FixedDescription());
    // Name "PPPPPPPP" is text, x/y/z pictures numeric, code "CCCC" text; the template is padded.
    const std::vector<int> kinds = file->GetFieldKinds(KxUniFile::kKind3D);
    EXPECT_EQ(kinds[0], KxUniFile::kTextLeft);
    EXPECT_EQ(kinds[1], KxUniFile::kNumeric);
    EXPECT_EQ(kinds[3], KxUniFile::kNumeric);
    EXPECT_EQ(kinds[4], KxUniFile::kTextLeft);
    auto csv = Make(CsvDescription(";"));
    EXPECT_EQ(csv->GetFieldKinds(KxUniFile::kKind3D)[0], KxUniFile::kTextLeft);
    EXPECT_EQ(csv->GetFieldKinds(KxUniFile::kKind3D)[2], KxUniFile::kNumeric);
    EXPECT_EQ(csv->GetFieldKinds(KxUniFile::kKind3D)[5], KxUniFile::kTextLeft);
}

// ---- Elements -------------------------------------------------------------------------------------

TEST_F(KxUniFileTest, ElementsSplitLikeCsvWithoutQuoting)
{
    // Expected elements from Python: csv.reader([line], delimiter=';', quoting=csv.QUOTE_NONE).
    struct Case
    {
        QString line;
        QStringList elements;
    } cases[] = {
        {"a;;b; c;", {"a", "", "b", " c", ""}},
        {";x", {"", "x"}},
        {"\"q;r\";s", {"\"q", "r\"", "s"}},
        {"1001;3512060.5;5805930.25", {"1001", "3512060.5", "5805930.25"}},
    };
    auto file = Make(CsvDescription(";"));
    for (const Case& c : cases) {
        for (int i = 0; i < c.elements.size(); ++i)
            EXPECT_EQ(file->GetElements(c.line, i, 1), c.elements[i]) << c.line.toStdString() << " " << i;
        // The index just behind the last element gives an empty text, the same answer as for an
        // element that is there but empty.
        EXPECT_EQ(file->GetElements(c.line, c.elements.size(), 1), QString()) << c.line.toStdString();
    }
    // A range takes the separators between its elements; a missing end takes the first element only.
    EXPECT_EQ(file->GetElements(QStringLiteral("a;b;c;d"), 1, 2), u"b;c");
    // Elements count from 0 and the third argument is the number wanted. Five elements from index
    // 2 would end at index 6, which this line does not have, so the answer is "c" and not the rest
    // of the line.
    EXPECT_EQ(file->GetElements(QStringLiteral("a;b;c;d"), 2, 5), u"c");
}

TEST_F(KxUniFileTest, EachSeparatorFlagDecidesAboutEmptyElements)
{
    // With the flag set, each comma ends an element, so "A" is element 2 behind two empty ones.
    // Without it a run of commas counts as one separator and a run at the start is skipped, so "A"
    // is element 0.
    const QString line = QStringLiteral(",,A,B");
    auto every = Make(CsvDescription(",", 1));
    EXPECT_EQ(every->GetElements(line, 0, 1), QString());
    EXPECT_EQ(every->GetElements(line, 2, 1), u"A");
    auto runs = Make(CsvDescription(",", 0));
    EXPECT_EQ(runs->GetElements(line, 0, 1), u"A");
    EXPECT_EQ(runs->GetElements(line, 1, 1), u"B");
}

TEST_F(KxUniFileTest, ElementsFollowEachLineAndTheCurrentSeparators)
{
    // Lines of one length but other element bounds, each a fresh string as the reader hands them out.
    auto file = Make(CsvDescription(";"));
    // All four lines are six characters long, yet element 1 starts at index 2, 4, 2 and 1. Bounds
    // kept from the first line would cut an "a" out of "aaa;8;" instead of the "8", so neither the
    // length nor the address of a line may decide whether bounds are still valid.
    const char* const lines[][2] = {{"a;9;xx", "9"}, {"aaa;8;", "8"}, {"b;1;yy", "1"}, {";;6;;;", ""}};
    for (const auto& line : lines)
        EXPECT_EQ(file->GetElements(QString::fromLatin1(line[0]), 1, 1), QString::fromLatin1(line[1])) << line[0];
    // The same line object after the description changed its separator.
    const QString line = QStringLiteral("a;b,c");
    EXPECT_EQ(file->GetElements(line, 0, 1), u"a");
    // A new description has to discard element bounds found earlier, even when the next call
    // brings the very same line.
    ASSERT_TRUE(file->SetFormat(CsvDescription(","), nullptr, 0, 0, 0));
    EXPECT_EQ(file->GetElements(line, 0, 1), u"a;b");
}

// ---- Reading --------------------------------------------------------------------------------------

TEST_F(KxUniFileTest, RecordKindsOfSeparatedLines)
{
    // The first line fulfils all three conditions and still has to come out as 7, so 3D goes
    // before 2D and height. In the last one the 2D condition holds, because "abc" is not empty;
    // the record falls only when x is converted.
    struct Case
    {
        QString line;
        std::uint32_t validity;
        double x, y, z;
    } cases[] = {
        {"1001;3512060.5;5805930.25;45.123;GEB;A1", 7, 3512060.5, 5805930.25, 45.123},
        {"1002;10;20;;", 3, 10, 20, 0},
        {"1003;;;12.5", 4, 0, 0, 12.5},
        {"P1;;;", 0, 0, 0, 0},          // no condition holds
        {"1004;abc;20;;", 0, 0, 0, 0}, // 2D with a non-numeric x
    };
    auto file = Make(CsvDescription(";"));
    for (const Case& c : cases) {
        const Record r = Parse(*file, c.line);
        EXPECT_EQ(r.validity, c.validity) << c.line.toStdString();
        // The coordinates of a rejected line are not part of what is checked.
        if (!r.validity)
            continue;
        EXPECT_NEAR(r.x, c.x, 1e-9) << c.line.toStdString();
        EXPECT_NEAR(r.y, c.y, 1e-9) << c.line.toStdString();
        EXPECT_NEAR(r.z, c.z, 1e-9) << c.line.toStdString();
    }
    // The name is set to the right within its sixteen places. Code and first attribute lose their
    // outer blanks, and the empty element 7 keeps its place, so "x" in element 8 is attribute 2
    // and not 1.
    const Record r = Parse(*file, QStringLiteral("1001;3512060.5;5805930.25;45.123; 007 ; A1;;x"));
    EXPECT_EQ(r.Name(), u"            1001");
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(r.info), u"007");
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(r.info, 0), u"A1");
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(r.info, 2), u"x");
}

TEST_F(KxUniFileTest, FixedColumnsBlankBeyondAndBadFields)
{
    // Factor x is 1 and addend x is 100, so a blank field shows up as exactly 100 and cannot be
    // mistaken for a value left at 0. The line ends before the z column at 34, which keeps the
    // height bit clear.
    auto file = Make(FixedDescription(Subs({"1", "100", "1", "0"}), "1"));
    // A blank x column inside the line reads as 0 + addend with its bit set.
    Record r = Parse(*file, QStringLiteral("P1                      200.00"));
    EXPECT_EQ(r.validity, 3u);
    EXPECT_DOUBLE_EQ(r.x, 100.0);
    EXPECT_DOUBLE_EQ(r.y, 200.0);
    EXPECT_EQ(r.Name(), u"              P1");
    // An x column beyond the line end leaves the bit clear.
    r = Parse(*file, QStringLiteral("P2"));
    EXPECT_EQ(r.validity, 0u);

    // "abc" in the x column (addend 0) rejects a 2D record; a 3D record only when z is bad as well.
    QStringList planeOnly = FixedDescription().split(kPart);
    // Without a 3D column list the line can only be taken as 2D, where a single bad coordinate
    // spoils the whole record.
    planeOnly[7].clear();
    auto plane = Make(planeOnly.join(kPart));
    r = Parse(*plane, QStringLiteral("P3       abc             200.00"));
    EXPECT_EQ(r.validity, 0u);
    auto plain = Make(FixedDescription());
    r = Parse(*plain, QStringLiteral("P3       abc             200.00     12.5"));
    // 6 is y (2) plus z (4): the bad x loses its bit and is given as 0, while the rest of the 3D
    // record survives.
    EXPECT_EQ(r.validity, 6u);
    EXPECT_DOUBLE_EQ(r.x, 0.0);
    r = Parse(*plain, QStringLiteral("P3       abc         xyz         uvw"));
    EXPECT_EQ(r.validity, 0u);
    r = Parse(*plain, QStringLiteral("P4             12.50      200.00      1.5 0042 Attr1 "));
    EXPECT_EQ(r.validity, 7u);
    EXPECT_DOUBLE_EQ(r.x, 12.5);
    EXPECT_DOUBLE_EQ(r.z, 1.5);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(r.info), u"0042");
    // The raw attribute text keeps the full column width of six characters, with the trailing
    // blank; GetValueOfAtt gives the value without it.
    EXPECT_TRUE(r.info.attributes.startsWith(u"Attr1 ")) << r.info.attributes.toStdString();
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(r.info, 0), u"Attr1");
}

TEST_F(KxUniFileTest, StripCodeZerosAndCodeWidth)
{
    QStringList parts = CsvDescription(";").split(kPart);
    // The third sub-field is the flag for leading zeros. " 0070" becomes "70": the blank and the
    // zeros in front go, the zero at the end stays.
    parts[1] = Subs({";", "1", "1"});
    auto strip = Make(parts.join(kPart));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(Parse(*strip, QStringLiteral("1;11;22;33; 0070")).info), u"70");

    // In these cases a width of n leaves n + 1 digits, and a sign is not counted: width 2 cuts
    // "1234" to "123", width 1 cuts "-123" to "-12". A minus behind the number moves to the front,
    // a plus there is dropped.
    struct Case
    {
        int width;
        QString code;
        QString expected;
    } cases[] = {{2, "123-", "-123"}, {1, "7", "7"}, {1, "-123", "-12"}, {2, "45+", "45"}, {2, "1234", "123"}};
    for (const Case& c : cases) {
        auto file = Make(CsvDescription(";"), 200, c.width);
        const Record r = Parse(*file, QStringLiteral("1;11;22;33;") + c.code + QStringLiteral(";A"));
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(r.info), c.expected) << c.code.toStdString();
        EXPECT_EQ(KxObjectTypes::GetValueOfAtt(r.info, 0), u"A");
    }
}

TEST_F(KxUniFileTest, ReadsASemicolonFileAndReportsSkippedLines)
{
    const QString path = Path(QStringLiteral("points.csv"));
    WriteFile(path, QStringLiteral("Name;X;Y;Z\r\n1001;3512060.5;5805930.25;45.123;GEB;A1\r\n\r\n"
                                   "1002;3512070;5805940;;MAU\r\n1003;;;\r\n"));
    auto file = Make(CsvDescription(";"), 44);
    modal.onBoxContaining(QStringLiteral("passen zu keiner Zeilenart"), 1);
    ASSERT_EQ(file->Open(path, 1), 1);
    QStringList read;
    Record r;
    std::int64_t line = 1;
    // The caller supplies the line number, counted from 1. Read gives a negative value only at the
    // end of the file; a blank or skipped line is a successful call with validity 0, so the loop
    // must not stop there.
    for (; file->Read(r.name, &r.validity, line, &r.x, &r.y, &r.z, &r.info, nullptr) >= 0; ++line)
        if (r.validity)
            read << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(r.Name().trimmed())
                        .arg(r.validity)
                        .arg(r.x, 0, 'f', 3)
                        .arg(r.y, 0, 'f', 3)
                        .arg(r.z, 0, 'f', 3)
                        .arg(KxObjectTypes::CodeFromObjInfo(r.info));
    EXPECT_EQ(line, 6);
    EXPECT_EQ(read, QStringList({"1001 7 3512060.500 5805930.250 45.123 GEB", "1002 3 3512070.000 5805940.000 0.000 MAU"}));
    EXPECT_EQ(file->GetSkippedLineCount(), 2);
    file->Close();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.contains(u"2 Zeilen der Datei")) << modal.boxes()[0].text.toStdString();
    EXPECT_TRUE(modal.boxes()[0].text.contains(u"die erste ist Zeile 1"));
    const QStringList errors = app.reports->log.filter(QStringLiteral("Error"));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(path + QStringLiteral(", Zeile 1:"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(QStringLiteral(", Zeile 5:"))) << errors[1].toStdString();
}

// ---- Writing --------------------------------------------------------------------------------------

TEST_F(KxUniFileTest, WriteKindFallbacks)
{
    // Only 3D fields: a position-only record is written with z = 0, a height-only record as 3D with
    // x = y = 0; a record without height and without complete position writes nothing.
    const QString only3D = Parts({"Nur3D", Subs({";", "1"}), "1", "1", "", "", "", "1|2|3|4", "{P};{1#.##};{2#.##};{3#.##}",
                                  "", "", "", "", "", "", ""});
    // FormatRecord takes name, x, y, z, validity and object information. The validity decides what
    // is filled in: with 3 the z given as 3 is ignored and written as 0.00, and with 1 the y is
    // missing, so no line results.
    auto file = Make(only3D);
    EXPECT_EQ(file->FormatRecord(Name16("A"), 1, 2, 3, 3, nullptr), u"A;1.00;2.00;0.00");
    EXPECT_EQ(file->FormatRecord(Name16("A"), 1, 2, 3, 4, nullptr), u"A;0.00;0.00;3.00");
    EXPECT_EQ(file->FormatRecord(Name16("A"), 1, 2, 3, 1, nullptr), QString());
    // 2D only: a 3D record drops z; a height record has nowhere to go.
    const QString only2D = Parts({"Nur2D", Subs({";", "1"}), "1", "1", "", "", "", "", "", "", "1|2|3", "{P};{1#.#};{2#.#}",
                                  "", "", "", ""});
    // The column list sits in field 10 and the template in field 11, the 2D group. With a single 1
    // in the factor field, y is written unscaled too.
    auto plane = Make(only2D);
    EXPECT_EQ(plane->FormatRecord(Name16("B"), 1, 2, 3, 7, nullptr), u"B;1.0;2.0");
    EXPECT_EQ(plane->FormatRecord(Name16("B"), 1, 2, 3, 4, nullptr), QString());
}

TEST_F(KxUniFileTest, DroppedRecordsAreCountedAndReportedAtClose)
{
    const QString only2D = Parts({"Nur2D", Subs({";", "1"}), "1", "1", "", "", "", "", "", "", "1|2|3", "{P};{1#.#};{2#.#}",
                                  "", "", "", ""});
    auto file = Make(only2D);
    const QString path = Path(QStringLiteral("out.txt"));
    ASSERT_EQ(file->Open(path, 4), 1);
    // Write reports success even when the format has no place for the record; the caller learns of
    // the loss only from the counter and the box at Close.
    EXPECT_EQ(file->Write(Name16("H1"), 0, 0, 5, 4, nullptr, nullptr), 1);
    EXPECT_EQ(file->Write(Name16("P1"), 1, 2, 0, 3, nullptr, nullptr), 1);
    EXPECT_EQ(file->Write(Name16("H2"), 0, 0, 6, 4, nullptr, nullptr), 1);
    EXPECT_EQ(file->GetDroppedRecordCount(), 2);
    modal.onBoxContaining(QStringLiteral("2 Datensätze wurden nicht in die Datei"), 1);
    file->Close();
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(ReadFile(path), u"P1;1.0;2.0\r\n");
}

TEST_F(KxUniFileTest, ShortenedCodeIsCutAndReportedAtClose)
{
    // The code column runs from 43 to 46, so four of the six characters of "ABCDEF" fit and the
    // attribute still starts in column 48.
    auto file = Make(FixedDescription());
    const QString path = Path(QStringLiteral("fixed.txt"));
    tag_OBJINFO info;
    info.pObjType = KxObjInfoText::TypeOfCode(QStringLiteral("ABCDEF"));
    KxObjectTypes::SetValueOfAtt(&info, 0, QStringLiteral("Wert"));
    ASSERT_EQ(file->Open(path, 4), 1);
    EXPECT_EQ(file->Write(Name16("1001"), 3512060.5, 5805930.25, 45.123, 7, &info, nullptr), 1);
    modal.onBox(QString::fromUtf8("Achtung: Bei 1 Datensätzen wurden der Code oder Attributwerte verkürzt!\n\n"
                                  "Bitte überprüfen Sie die Ausgabedatei."),
                1);
    file->Close();
    EXPECT_EQ(modal.boxes().size(), 1);
    // Blanks at the end of the line are not written: "Wert" fills four of its six columns and the
    // line break follows at once.
    EXPECT_EQ(ReadFile(path), u"1001      3512060.50  5805930.25   45.123 ABCD Wert\r\n");
}

// A code holding a character outside the Basic Multilingual Plane took a place too few in the single-byte file, and
// the attribute behind it moved one column to the left.
TEST_F(KxUniFileTest, ACodeWithASurrogatePairKeepsTheAttributeInItsColumns)
{
    auto file = Make(FixedDescription());
    const QString path = Path(QStringLiteral("fixed.txt"));
    tag_OBJINFO info;
    // The literal is divided before the B because a hex escape takes in all hex digits that
    // follow, and B is one. The character between the letters has four bytes in UTF-8 and two
    // units in UTF-16.
    info.pObjType = KxObjInfoText::TypeOfCode(QString::fromUtf8("A\xF0\x9F\x98\x80" "B"));
    KxObjectTypes::SetValueOfAtt(&info, 0, QStringLiteral("Wert"));
    ASSERT_EQ(file->Open(path, 4), 1);
    EXPECT_EQ(file->Write(Name16("1001"), 3512060.5, 5805930.25, 45.123, 7, &info, nullptr), 1);
    file->Close();
    // The code takes three of its four places, the pair counting as one, so nothing is shortened.
    // The file gets "A#B", one blank to fill the column and one between the columns.
    EXPECT_EQ(modal.boxes().size(), 0);
    EXPECT_EQ(ReadFile(path), u"1001      3512060.50  5805930.25   45.123 A#B  Wert\r\n");
}

TEST_F(KxUniFileTest, SeparatorTemplates)
{
    const QString description =
        Parts({"T", Subs({",", "1"}), "1", "1", "", "", "", "1|2|3|4|5", "{P},{1#.##},{1},{3#.#},{A}", "", "", "", "",
               "", "", ""});
    // The blank in the name becomes an underscore. The pictures round, 12.346 to 12.35 and 1.26 to
    // 1.3, a placeholder without a picture gives 12, and the separator before the empty code
    // remains.
    auto file = Make(description);
    EXPECT_EQ(file->FormatRecord(Name16("A 1"), 12.346, 0, 1.26, 7, nullptr), u"A_1,12.35,12,1.3,");
    auto csv = Make(CsvDescription(","), 44);
    // The built-in CSV loses the separators at both ends of the line.
    EXPECT_EQ(csv->FormatRecord(Name16(""), 1, 2, 3, 7, nullptr), u"0,1.000,2.000,3.000");

    // Type 200 keeps the separators at the end that type 44 drops above. Width 1 fills the code up
    // to two digits, so "7" is written as "07".
    auto wide = Make(CsvDescription(","), 200, 1);
    tag_OBJINFO info;
    info.pObjType = KxObjInfoText::TypeOfCode(QStringLiteral("7"));
    EXPECT_EQ(wide->FormatRecord(Name16("1"), 1, 2, 3, 7, &info), u"1,1.000,2.000,3.000,07,,");
}

TEST_F(KxUniFileTest, SeparatorRoundTrip)
{
    auto file = Make(CsvDescription(";"));
    const QString path = Path(QStringLiteral("round.csv"));
    ASSERT_EQ(file->Open(path, 4), 1);
    tag_OBJINFO info;
    info.pObjType = KxObjInfoText::TypeOfCode(QStringLiteral("GEB"));
    KxObjectTypes::SetValueOfAtt(&info, 1, QStringLiteral("B2"));
    EXPECT_EQ(file->Write(Name16("1001"), 3512060.5, 5805930.25, 45.123, 7, &info, nullptr), 1);
    EXPECT_EQ(file->Write(Name16("K 7"), -12.25, 3.5, 0, 3, nullptr, nullptr), 1);
    EXPECT_EQ(file->Write(Name16("H"), 0, 0, 99.5, 4, nullptr, nullptr), 1);
    file->Close();
    // The three lines come from three templates. Attribute 1 belongs to {C}, so the empty {B}
    // leaves two separators before "B2". The position keeps an empty z element, and that makes it
    // a 2D record again when it is read.
    EXPECT_EQ(ReadFile(path), u"1001;3512060.500;5805930.250;45.123;GEB;;B2\r\n"
                              "K_7;-12.250;3.500;;\r\n"
                              "H;;;99.500\r\n");

    auto reader = Make(CsvDescription(";"));
    ASSERT_EQ(reader->Open(path, 1), 1);
    Record r;
    ASSERT_GE(reader->Read(r.name, &r.validity, 1, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(r.validity, 7u);
    EXPECT_DOUBLE_EQ(r.y, 5805930.25);
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(r.info, 1), u"B2");
    ASSERT_GE(reader->Read(r.name, &r.validity, 2, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(r.validity, 3u);
    EXPECT_DOUBLE_EQ(r.x, -12.25);
    ASSERT_GE(reader->Read(r.name, &r.validity, 3, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    EXPECT_EQ(r.validity, 4u);
    EXPECT_DOUBLE_EQ(r.z, 99.5);
    EXPECT_LT(reader->Read(r.name, &r.validity, 4, &r.x, &r.y, &r.z, &r.info, nullptr), 0);
    reader->Close();
}

TEST_F(KxUniFileTest, LineModeRefusesWriting)
{
    // The 1 switches to line mode. The description needs no line parts to be accepted, so it is
    // Open with the writing mode 4 that has to refuse.
    KxUniCorFile file(300, 1, 0);
    file.SetFeedback(&KxFeedback::Default());
    ASSERT_TRUE(file.SetFormat(CsvDescription(";"), nullptr, 0, 0, 0));
    modal.onBox(QStringLiteral("Eine frei definierte Koordinatendatei muss als Punktdatei (nicht als Liniendatei) "
                               "exportiert werden."),
                1);
    EXPECT_EQ(file.Open(Path(QStringLiteral("lines.txt")), 4), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
}

// ---- Points and lines -----------------------------------------------------------------------------

/// Element 5 holds the line information; method, equal and divide as given.
QString LineDescription(int method)
{
    // The method stands at index 15, followed by equal flag, column and divide flag. The 3D list
    // ends at element 4, which leaves element 5 free for the line information.
    return Parts({"Linien", Subs({";", "1"}), "1", "1", "", "", "", "1|2|3|4", "{P};{1#.###};{2#.###};{3#.###}", "",
                  "", "", "", "", "", QString::number(method), "0", "5", "0"});
}

/// Every record that Read hands out, as "name validity x".
QStringList ReadAllUniFile(KxUniCorFile& file)
{
    QStringList records;
    Record r;
    // In line mode the number counts the records handed out and not the lines of the file: headers
    // and arc markers have numbers too, so a file of four lines can give seven records.
    for (std::int64_t n = 1; file.Read(r.name, &r.validity, n, &r.x, &r.y, &r.z, &r.info, nullptr) >= 0; ++n)
        records << QStringLiteral("%1 %2 %3").arg(r.Name().trimmed()).arg(r.validity).arg(r.x, 0, 'f', 3);
    return records;
}

TEST_F(KxUniFileTest, LineCodesWithAnArc)
{
    const QString path = Path(QStringLiteral("lines.csv"));
    WriteFile(path, QStringLiteral("A;0;0;0;1\r\nB;10;10;0;4\r\nC;20;0;0;3\r\nD;50;50;0\r\n"));
    KxUniCorFile file(300, 1, 0);
    ASSERT_TRUE(file.SetFormat(LineDescription(3), nullptr, 0, 0, 0));
    EXPECT_TRUE(KxUniCorFile::HasLineParts(LineDescription(3)));
    // The codes have to be known before Open, which looks through the file already in line mode. A
    // carries the first code, B the fourth and C the third; D has no fifth element and stays a
    // single point.
    file.SetLineCodes({"1", "2", "3", "4", "5", "6", "9"});
    ASSERT_EQ(file.Open(path, 1), 1);
    // The unconnected point first, then the line: header, A, arc marker (radius of the circle through
    // A, B and C: centre (10, 0), 10 m), B, the second marker, C.
    EXPECT_EQ(ReadAllUniFile(file), QStringList({"D 7 50.000", "L-000001 32 0.000", "A 7 0.000", " 1 10.000",
                                          "B 7 10.000", " 1 10.000", "C 7 20.000"}));
    file.Close();
}

TEST_F(KxUniFileTest, ConnectingPointsJoinIntoOneLine)
{
    const QString path = Path(QStringLiteral("connect.csv"));
    // With method 1 the fifth element names the point to connect to, and "-" means the one before.
    // Q names a point that does not exist, so it is handed out alone ahead of the line, and P4
    // still joins P3 although Q stands between them.
    WriteFile(path, QStringLiteral("P1;0;0;0\r\nP2;1;0;0;-\r\nP3;2;0;0;P2\r\nQ;5;5;0;X\r\nP4;3;0;0;P3\r\n"));
    KxUniCorFile file(300, 1, 0);
    ASSERT_TRUE(file.SetFormat(LineDescription(1), nullptr, 0, 0, 0));
    ASSERT_EQ(file.Open(path, 1), 1);
    EXPECT_EQ(ReadAllUniFile(file), QStringList({"Q 7 5.000", "L-000001 32 0.000", "P1 7 0.000", "P2 7 1.000",
                                          "P3 7 2.000", "P4 7 3.000"}));
    file.Close();
}

TEST_F(KxUniFileTest, LineModeWithoutRecordsDoesNotOpen)
{
    // The only line has no separator and so no coordinates. Open itself must notice this, answer 0
    // and leave the object closed.
    const QString path = Path(QStringLiteral("empty.csv"));
    WriteFile(path, QStringLiteral("no record here\r\n"));
    KxUniCorFile file(300, 1, 0);
    ASSERT_TRUE(file.SetFormat(LineDescription(3), nullptr, 0, 0, 0));
    modal.onAnyBox(1);
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_FALSE(file.IsOpen());
}
}
