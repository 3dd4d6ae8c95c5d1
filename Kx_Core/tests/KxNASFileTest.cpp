// The NAS coordinate file (types 800 and 83) over the fixture nasfile/coordfile.xml, written by
// nasfile/make_nasfile_fixture.py: GDAL's NAS driver (ogrinfo -ro -al) reads the same positions from it (two points,
// two special building lines, one building with a circular string); the arc records' radii and half-circle flags are
// the numpy values the script prints from the circle through the three arc positions. Records come from the
// registry's file object with the import wizard answered by the test.

#include "nas/KxNASFile.h"

#include "KxNASDeliveryCheck.h"
#include "KxNASTestDocuments.h"
#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "nas/KxNASFileDecision.h"
#include "nas/KxNASRead.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Puts the zone number 32 in front of a six-digit easting: 500100.25 is expected as 32500100.25.
// Northings are left as they are.
constexpr double kZone = 32e6;
// numpy: the circle through the arc positions of the building (left turn) and of the closed line (right turn)
constexpr double kBuildingRadius = -10.915155747858;
// Worked from the three positions: half the chord is 5 and the middle position lies 8.75 off it,
// so the radius is (25 + 76.5625) / 17.5 = 5.803571. As 8.75 exceeds the radius, the arc is more
// than a half circle. Positive stands for a right turn, negative for a left one.
constexpr double kClosedLineRadius = 5.803571428571;

QString NASFileFixture()
{
    return kxtest::DataPath(QStringLiteral("nasfile/coordfile.xml"));
}

// One expected record. The flags decide how x and y are read: 3 is a position, 1 is an arc record
// with the signed radius in x and the half-circle flag in y, and 32 starts a line, where both are
// ignored.
struct NASRecord
{
    std::uint32_t flags;
    const char* name; ///< null: not compared
    double x, y;
};

// Shared set-up for reading through the import wizard without a user. The handler installed in
// `feedback` fills in the decision during Open, and what the wizard was offered stays in `shown`
// and `shownType` for the test to check afterwards.
class KxNASFileTest : public kxrebtest::FileTest
{
protected:
    /// The records of the fixture read as `type`, the wizard answered by `choose` after the standard choices.
    std::vector<kxrebtest::ReadPoint> ReadFixture(unsigned type,
                                                  const std::function<void(KxNASFileDecision&)>& choose = {})
    {
        KxStdType registry(nullptr);
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(NASFileFixture(), type, nullptr, 0, feedback);
        EXPECT_NE(dynamic_cast<KxNASFile*>(file.get()), nullptr);
        // The cast above is checked with EXPECT because the fatal ASSERT macros need a function
        // returning void. A null file therefore has to be caught here before it is dereferenced.
        if (!file) return {};
        return ReadFile(*file, NASFileFixture(), choose);
    }

    /// The records of `path` read by `file`, the wizard answered by `choose` after the standard choices.
    std::vector<kxrebtest::ReadPoint> ReadFile(KxStdFile& file, const QString& path,
                                               const std::function<void(KxNASFileDecision&)>& choose)
    {
        file.SetFeedback(&feedback);
        // `choose` is captured by value, so the stored handler does not depend on the caller's
        // reference after this function returns. Returning false for any other kind of decision
        // declines it.
        feedback.DecideWith([this, choose](KxDecision& decision) {
            auto* nas = dynamic_cast<KxNASFileDecision*>(&decision);
            if (!nas) return false;
            // Taken before any choice is made, so these hold what Open itself put into the
            // decision.
            shown = nas->crsList;
            shownType = nas->type;
            nas->crs = QStringLiteral("ETRS89_UTM32");
            nas->pointCodes = {QStringLiteral("AX_PunktortAU|GBP")};
            nas->lineCodes = {QStringLiteral("AX_BesondereGebaeudelinie|BGL"), QStringLiteral("AX_Gebaeude|GEB")};
            // The standard choices come before `choose`, so a test can override each of them,
            // including `shown`. `accepted` is set after it, so a test using this helper cannot
            // cancel the wizard through `choose`.
            nas->shown = true;
            if (choose) choose(*nas);
            nas->accepted = true;
            return true;
        });
        // Mode 1 opens for reading; the writing tests below pass 4. The wizard is answered inside
        // this call, so the records can be fetched right after it.
        EXPECT_EQ(file.Open(path, 1), 1);
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }

    // A size mismatch ends this helper but not the test that called it. Tests that index the
    // records afterwards therefore assert the size again themselves.
    static void ExpectRecords(const std::vector<kxrebtest::ReadPoint>& read, const std::vector<NASRecord>& expected)
    {
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(read[i].validity, expected[i].flags) << i;
            // A null name skips the comparison, while an empty one demands that the record has no
            // name, as for the arc records.
            if (expected[i].name) {
                EXPECT_EQ(read[i].name.trimmed(), QString::fromUtf8(expected[i].name)) << i;
            }
            if (expected[i].flags == 32u) continue;
            // Near 32.5 million neighbouring doubles lie about 3.7e-9 apart, so for x with the
            // zone number this tolerance amounts to exact equality. It gives real room for small
            // values such as the radii.
            EXPECT_NEAR(read[i].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(read[i].y, expected[i].y, 1e-9) << i;
        }
    }

    KxRecordingFeedback feedback;
    QStringList shown;
    int shownType = 0;
};

TEST_F(KxNASFileTest, PointsTypeGivesOnlyThePointsWithZoneDigitAndNamesCutTo16)
{
    // The standard choices name line classes too, so two records in the result also show that type
    // 800 leaves the lines out.
    const std::vector<kxrebtest::ReadPoint> read = ReadFixture(800);
    EXPECT_EQ(shownType, 800);
    ASSERT_FALSE(shown.isEmpty());
    // An entry of the offered list has several parts separated by '|'; the first is the name that
    // goes into `crs`.
    EXPECT_EQ(shown.front().section(u'|', 0, 0), QStringLiteral("ETRS89_UTM32"));
    ExpectRecords(read, {{3, "Gebaeudepunkt_1", kZone + 500100.25, 5600100.5},
                         {3, "ABCDEFGHIJKLMNOP", kZone + 500120.5, 5600100.25}});
    ASSERT_EQ(read.size(), 2u);
    // The code is the part after the '|' in the chosen "AX_PunktortAU|GBP", carried in the
    // record's object info.
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(read[0].info), QStringLiteral("GBP"));
}

TEST_F(KxNASFileTest, LinesTypeGivesStartVerticesAndArcRecordsAfterThePoints)
{
    // The 21 records are 2 points, 4 for the open line, 9 for the building and 6 for the closed
    // line. The line starts are therefore at indexes 2, 6 and 15, and an arc record stands between
    // the start and end vertex of its arc.
    const std::vector<kxrebtest::ReadPoint> read = ReadFixture(83);
    const double z = kZone;
    ExpectRecords(read, {
        {3, "Gebaeudepunkt_1", z + 500100.25, 5600100.5},
        {3, "ABCDEFGHIJKLMNOP", z + 500120.5, 5600100.25},
        // the special building line: the vertex 3 mm beside the one before and the junction are skipped
        {32, nullptr, 0, 0},
        {3, nullptr, z + 500000.0, 5600000.0},
        {3, nullptr, z + 500010.0, 5600000.0},
        {3, nullptr, z + 500010.0, 5600020.0},
        // the building: a straight-arc junction comes once for each segment
        {32, nullptr, 0, 0},
        {3, nullptr, z + 500200.0, 5600200.0},
        {3, nullptr, z + 500220.0, 5600200.0},
        {3, nullptr, z + 500220.0, 5600210.0},
        {3, nullptr, z + 500220.0, 5600210.0},
        {1, "", kBuildingRadius, 0.0},
        {3, nullptr, z + 500200.0, 5600210.0},
        {3, nullptr, z + 500200.0, 5600210.0},
        {3, nullptr, z + 500200.0, 5600200.0},
        // the closed line: arc over more than a half circle, turning right
        {32, nullptr, 0, 0},
        {3, nullptr, z + 500310.0, 5600300.0},
        {1, "", kClosedLineRadius, 1.0},
        {3, nullptr, z + 500300.0, 5600300.0},
        {3, nullptr, z + 500300.0, 5600300.0},
        {3, nullptr, z + 500310.002, 5600300.0},
    });
    // Guards the fixed indexes below, the highest being 20.
    ASSERT_EQ(read.size(), 21u);
    // The closing vertex, 2 mm beside the first, carries the first vertex's name.
    EXPECT_EQ(read[20].name, read[16].name);
    // Index 19 is the vertex at 500300, a different place from the first vertex. Its different
    // name shows that the match above is not just one name shared by the whole line.
    EXPECT_NE(read[19].name, read[16].name);
    // A line's object code is read from its start record, the one with flag 32.
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(read[2].info), QStringLiteral("BGL"));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(read[6].info), QStringLiteral("GEB"));
}

TEST_F(KxNASFileTest, WizardChoicesOfZoneDigitRangeAndClassesSelectTheRecords)
{
    // Each case changes one of the standard choices. An empty result is still a successful read,
    // since ReadFile expects Open to return 1 in every case; `firstX` is then not looked at.
    struct Case
    {
        const char* what;
        std::function<void(KxNASFileDecision&)> choose;
        std::size_t records;
        double firstX;
    } cases[] = {
        {"without zone digit", [](KxNASFileDecision& d) { d.withCodeDigit = 0; }, 2, 500100.25},
        {"range around the second point",
         [](KxNASFileDecision& d) { d.range = KxRect(kZone + 500120.0, 5600100.0, kZone + 500121.0, 5600101.0); },
         1, kZone + 500120.5},
        {"another reference system", [](KxNASFileDecision& d) { d.crs = QStringLiteral("EPSG_25832"); }, 0, 0.0},
        {"no class chosen", [](KxNASFileDecision& d) { d.pointCodes.clear(); }, 0, 0.0},
    };
    for (const Case& c : cases) {
        // Each case gets a new file object, so no choice carries over from the case before. The
        // range case is given with the zone number: x from 32500120 to 32500121 takes in the point
        // at 32500120.5 and leaves out the one at 32500100.25.
        const std::vector<kxrebtest::ReadPoint> read = ReadFixture(800, c.choose);
        ASSERT_EQ(read.size(), c.records) << c.what;
        if (!read.empty()) {
            EXPECT_NEAR(read.front().x, c.firstX, 1e-9) << c.what;
        }
    }
}

TEST_F(KxNASFileTest, QualityValuesSuffixThePointCodeInTheReverseOfTheOrder)
{
    // the boundary point: origin 1000 and marking 1200, no accuracy level
    const struct
    {
        // With `use` at 0 the order has no effect and the code stays plain.
        int use;
        // Read from the back: "G|H|V" appends V1200, then H1000, and adds nothing for G because
        // the point has no such value. The result is GRP_V1200_H1000.
        const char* order;
        const char* code;
    } cases[] = {
        {1, "G|H|V", "GRP_V1200_H1000"},
        {1, "V|H|G", "GRP_H1000_V1200"},
        {0, "G|H|V", "GRP"},
    };
    for (const auto& c : cases) {
        const std::vector<kxrebtest::ReadPoint> read = ReadFixture(800, [&c](KxNASFileDecision& d) {
            // Replaces the standard point class instead of adding to it, which is why exactly one
            // record is expected.
            d.pointCodes = {QStringLiteral("AX_Grenzpunkt|GRP")};
            d.useAttributeValues = c.use;
            d.attributeOrder = QString::fromLatin1(c.order);
        });
        ASSERT_EQ(read.size(), 1u) << c.code;
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(read[0].info), QString::fromLatin1(c.code));
        EXPECT_NEAR(read[0].x, kZone + 500400.5, 1e-9);
    }
}

TEST_F(KxNASFileTest, FirstReadMakesTheObjectTypesOfTheChosenClassesWithTheirAttributes)
{
    // Declared before the file that holds its address, so it is destroyed after it.
    KxObjectTypes types{0};
    KxNASFile file(83, &types);
    const std::vector<kxrebtest::ReadPoint> read = ReadFile(file, NASFileFixture(), [](KxNASFileDecision& d) {
        // Appended here, so GBP stays chosen and the types of both point classes can be checked
        // after one read.
        d.pointCodes.append(QStringLiteral("AX_Grenzpunkt|GRP"));
        d.useAttributeValues = 1;
        d.attributeOrder = QStringLiteral("G|H|V");
        // Of the two values, the marking brings further fields, ending in the colour 255 that the
        // pen check below expects; the origin value brings none.
        d.attributeValues = {QStringLiteral("H1000"), QStringLiteral("V1200|0||1|255")};
    });
    ASSERT_FALSE(read.empty());
    const struct
    {
        const char* code;
        const char* attribute;
    } cases[] = {{"GBP", "Vermarkungsart"}, {"GRP", "Art"}, {"BGL", "Funktion"}, {"GEB", "Datenerhebung"},
                 {"GRP_V1200_H1000", "Herkunft"}};
    for (const auto& c : cases) {
        // Asserted because the pointer is used on the next line. The last case looks up the
        // suffixed code, which has to exist as a type of its own beside plain GRP.
        const KxObjectType* type = types.GetObjectType(QString::fromLatin1(c.code), 0, 1);
        ASSERT_NE(type, nullptr) << c.code;
        EXPECT_GE(type->GetAttributePos(QString::fromLatin1(c.attribute)), 0) << c.code;
    }
    // the colour of the marking's record, with the weight bits of a layer colour
    EXPECT_EQ(types.GetObjectType(QStringLiteral("GRP_V1200_H1000"), 0, 1)->GetPen(),
              KxLayer::ComposeWeightColor(255u, 0, 0, 1, 1));
    // A chosen attribute value does not create a suffixed type for every point class: GBP exists,
    // GBP_V1200 does not.
    EXPECT_EQ(types.GetObjectType(QStringLiteral("GBP_V1200"), 0, 1), nullptr);
}

TEST_F(KxNASFileTest, NewObjectTypesGoToTheScopeOfTheWizard)
{
    // Both scopes are tried with a fresh type collection, so a type found in the second pass
    // cannot be left over from the first.
    for (const int scope : {KxObjectTypes::kTemporary, KxObjectTypes::kLocal}) {
        KxObjectTypes types{0};
        KxNASFile file(83, &types);
        ReadFile(file, NASFileFixture(), [scope](KxNASFileDecision& d) { d.typeScope = scope; });
        const int other = scope == KxObjectTypes::kLocal ? KxObjectTypes::kTemporary : KxObjectTypes::kLocal;
        for (const char* code : {"GBP", "BGL", "GEB"}) {
            // Looked up in both scopes, since a type created in the wrong one, or in both, would
            // otherwise go unnoticed.
            EXPECT_NE(types.GetDataSet(QString::fromLatin1(code), scope), nullptr) << code << " " << scope;
            EXPECT_EQ(types.GetDataSet(QString::fromLatin1(code), other), nullptr) << code << " " << scope;
        }
    }
}

TEST_F(KxNASFileTest, OwnersGoToTheCsvOnlyWhenTicked)
{
    for (const int save : {0, 1}) {
        // The two passes use different names, so a file left by one cannot affect the check of the
        // other.
        const QString csv = Path(save ? "ticked.csv" : "unticked.csv");
        ReadFixture(83, [&](KxNASFileDecision& d) {
            d.saveOwners = save;
            d.csvPath = csv;
            d.ownerColumns = QStringLiteral("1|Vorname|");
        });
        EXPECT_FALSE(QFile::exists(csv)) << "the fixture has no owners";
    }
    const QString stock = kxtest::DataPath(QStringLiteral("nas/stock.xml"));
    for (const int save : {0, 1}) {
        const QString csv = Path(save ? "stock-ticked.csv" : "stock-unticked.csv");
        KxNASFile file(83, nullptr);
        // Starts at -1, so a wizard that was not reached fails the check below just as a count of
        // 0 does. The count is already filled in when the wizard is answered.
        int owners = -1;
        ReadFile(file, stock, [&](KxNASFileDecision& d) {
            owners = d.ownerCount;
            d.saveOwners = save;
            d.csvPath = csv;
            d.ownerColumns = QStringLiteral("1|Vorname|");
        });
        EXPECT_GT(owners, 0);
        // Both passes see owners, so the tick alone decides whether the file appears.
        EXPECT_EQ(QFile::exists(csv), save == 1);
    }
}

TEST_F(KxNASFileTest, DeliveryFileThatCannotBeCreatedEndsCloseWithZero)
{
    KxNASFile file(83, nullptr);
    file.SetFeedback(&feedback);
    // Opening for writing succeeds although the folder is missing. The failure shows up in Close,
    // so a caller has to check the result of Close to know whether the file was written.
    ASSERT_EQ(file.Open(Path("missing/GB_1-2021.xml"), 4), 1);
    EXPECT_EQ(file.Close(), 0);
    // Exactly one message is expected, so the failure must not be reported twice.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 7350u);
}

TEST_F(KxNASFileTest, ArcRecordSignAndHalfCircleFlagFollowTheTurn)
{
    // numpy's circles through three points (make_nasfile_fixture.py's arc_record) and a degenerate arc
    const struct
    {
        // Start, middle position and end of the arc, in the order in which it is run through.
        double p[2], v[2], n[2];
        double radius, large;
    } cases[] = {
        {{500220.0, 5600210.0}, {500212.5, 5600216.25}, {500200.0, 5600210.0}, kBuildingRadius, 0.0},
        {{500310.0, 5600300.0}, {500305.0, 5600291.25}, {500300.0, 5600300.0}, kClosedLineRadius, 1.0},
        {{500200.0, 5600210.0}, {500212.5, 5600216.25}, {500220.0, 5600210.0}, -kBuildingRadius, 0.0},
        {{0.0, 0.0}, {0.0005, 0.0}, {1.0, 1.0}, 1e100, 0.0},
    };
    // For the first case the centre lies 4.375 below the chord, whose half is 10, and sqrt(100 +
    // 19.140625) = 10.915156. The third case swaps the ends: the sign flips and the flag stays. In
    // the last the middle position is 0.0005 from the start; no usable circle is taken and 1e100
    // stands for a straight line.
    for (const auto& c : cases) {
        // -1 is neither of the two flag values, so an output that was not set fails the
        // comparison.
        double radius = 0, large = -1;
        KxNASFile::ArcRecord(c.p[0], c.p[1], c.v[0], c.v[1], c.n[0], c.n[1], radius, large);
        EXPECT_NEAR(radius, c.radius, 1e-9);
        EXPECT_EQ(large, c.large);
    }
}

TEST_F(KxNASFileTest, CancelledWizardAndXmlErrorEndOpenWithZero)
{
    // a wizard cancelled ends Open silently; no wizard at all says that the import is not available
    for (const bool shown : {true, false}) {
        // A new recorder for each pass, so the counts below start from zero.
        KxRecordingFeedback asked;
        // Returning false stands for both outcomes. `shown` in the decision is what lets Open tell
        // a user who cancelled from a wizard that did not appear, and the second case brings
        // message 1003.
        asked.DecideWith([shown](KxDecision& decision) {
            if (auto* nas = dynamic_cast<KxNASFileDecision*>(&decision)) nas->shown = shown;
            return false;
        });
        KxNASFile file(800, nullptr);
        file.SetFeedback(&asked);
        EXPECT_EQ(file.Open(NASFileFixture(), 1), 0) << shown;
        EXPECT_EQ(asked.Decisions().size(), 1);
        ASSERT_EQ(asked.Questions().size(), shown ? 0 : 1);
        if (!shown) {
            EXPECT_EQ(asked.Questions().front().question.textId, 1003u);
        }
    }

    // The end tag AX_Gebaeude does not match the open AX_Turm, and the outer elements are left
    // unclosed.
    const QString broken = Path("broken.xml");
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\"?>\n<AX_Bestandsdatenauszug>\n<enthaelt><wfs:FeatureCollection>\n"
              "<gml:featureMember><AX_Turm gml:id=\"a\"></AX_Gebaeude></gml:featureMember>\n");
    out.close();
    KxRecordingFeedback errors;
    KxNASFile bad(800, nullptr);
    bad.SetFeedback(&errors);
    EXPECT_EQ(bad.Open(broken, 1), 0);
    ASSERT_FALSE(errors.Questions().isEmpty());
    EXPECT_EQ(errors.Questions().back().question.textId, 7535u);
    // The XML error is found before the wizard would be asked, so no decision is recorded.
    EXPECT_TRUE(errors.Decisions().isEmpty());
}

TEST_F(KxNASFileTest, HostileDocumentsEndOpenWithAMessageAndGiveNoRecords)
{
    // The columns can be counted from the text. In the first document the tags take 19 + 20 + 14 =
    // 53 characters up to the end of the wrong end tag. In the two entity documents the tags
    // before the reference take 111, and the three characters of the reference make 114. An entity
    // is thus refused where it is first referenced, without being replaced by its content.
    const struct
    {
        const char* name;
        QByteArray text;
        unsigned message;
        const char* says; ///< a part of the message
    } cases[] = {
        // the reader counts the line ends before the position (3) and the characters read on its line, here up to
        // the end of the end tag that does not match
        {"mismatched.xml",
         "<?xml version=\"1.0\"?>\n<AX_Bestandsdatenauszug>\n<enthaelt><wfs:FeatureCollection>\n"
         "<gml:featureMember><AX_Turm gml:id=\"a\"></AX_Gebaeude></gml:featureMember>\n",
         7535, "Zeile 3, Spalte 53: Falsches Abschlussetikett"},
        {"laughs.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n"
         "<AX_Bestandsdatenauszug><enthaelt><wfs:FeatureCollection><gml:featureMember><AX_Test gml:id=\"a\">"
         "<schriftinhalt>&b;</schriftinhalt></AX_Test></gml:featureMember></wfs:FeatureCollection></enthaelt>"
         "</AX_Bestandsdatenauszug>\n",
         7535, "Zeile 2, Spalte 114: Die Entit\u00e4t 'b' der Dokumenttypdeklaration wird nicht aufgel\u00f6st."},
        {"external.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
         "<AX_Bestandsdatenauszug><enthaelt><wfs:FeatureCollection><gml:featureMember><AX_Test gml:id=\"a\">"
         "<schriftinhalt>&x;</schriftinhalt></AX_Test></gml:featureMember></wfs:FeatureCollection></enthaelt>"
         "</AX_Bestandsdatenauszug>\n",
         7535, "Zeile 2, Spalte 114: Die Entit\u00e4t 'x' der Dokumenttypdeklaration wird nicht aufgel\u00f6st."},
        {"deep.xml", kxtest::NASDeepDocument(100000), 7535, "Elemente tiefer als 256 Ebenen verschachtelt."},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.text);
        out.close();
        KxRecordingFeedback errors;
        // Type 83 reads points and lines, so the empty result below covers both.
        KxNASFile file(83, nullptr);
        file.SetFeedback(&errors);
        EXPECT_EQ(file.Open(path, 1), 0) << c.name;
        ASSERT_FALSE(errors.Questions().isEmpty()) << c.name;
        EXPECT_EQ(errors.Questions().back().question.textId, c.message) << c.name;
        EXPECT_TRUE(errors.Messages().back().contains(QString::fromUtf8(c.says)))
            << c.name << ": " << errors.Messages().back().toStdString();
        EXPECT_TRUE(errors.Decisions().isEmpty()) << c.name << ": no wizard";
        // Reading after a failed Open must end at once with nothing, not with records gathered
        // before the error.
        const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        EXPECT_TRUE(read.empty()) << c.name;
    }
}

TEST_F(KxNASFileTest, OwnerNamesAndAddressesNeverReachTheTrace)
{
    // Created before the file, so the recording covers the whole read.
    KxRecordingTrace trace;
    const QString csv = Path("owners.csv");
    KxNASFile file(83, nullptr);
    ReadFile(file, kxtest::DataPath(QStringLiteral("nas/stock.xml")), [&](KxNASFileDecision& d) {
        d.saveOwners = 1;
        d.csvPath = csv;
        // Many owner columns are ticked, so that the texts searched for below take part in the
        // export.
        d.ownerColumns = QStringLiteral("1|Anrede|1|Akademischer Grad|1|Vorname|1|Nachname oder Firma|1|Stra\u00dfe|"
                                        "1|Hausnummer|1|PLZ Postzustellung|1|Postfach|1|PLZ Postfach|1|Ortsteil|"
                                        "1|Ort Postalisch");
    });
    // Shows that the owners were handled in this run. Without this and the next check the search
    // below could pass simply because nothing had been read or traced.
    ASSERT_TRUE(QFile::exists(csv));
    EXPECT_FALSE(trace.Lines().isEmpty()) << "the reading traces its steps";
    // the owner's texts of the stock extract
    for (const char* text : {"Mustermann", "Max Peter", "Am Markt", "Musterstadt", "Dr."}) {
        for (const QString& line : trace.Lines())
            EXPECT_FALSE(line.contains(QString::fromLatin1(text))) << line.toStdString();
    }
}

TEST_F(KxNASFileTest, LinesSavedAsType83GiveTheWritersFile)
{
    // The records a line save hands the file: the points first (building points "1", a second one 0.00005 beside
    // it, "2" and two boundary points with a zone prefix), then each line's start, its vertices and arc records;
    // the survey of the writer's tests, so the document is its expected file.
    const QString path = Path("GB_4711-2021.xml");
    KxStdType registry(nullptr);
    // The fourth argument is 1 here, for a file to be written, and 0 where the fixture is read.
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 83, nullptr, 1, feedback);
    auto* nas = dynamic_cast<KxNASFile*>(file.get());
    ASSERT_NE(nas, nullptr);
    nas->SetFeedback(&feedback);
    // A fixed stamp keeps the time and version in the document the same on every run, which the
    // comparison with the expected file needs.
    nas->SetStamp(kxtest::NASDeliveryStamp());
    ASSERT_EQ(nas->Open(path, 4), 1);
    const auto info = [](const char* text) {
        auto made = std::make_unique<tag_OBJINFO>();
        KxObjInfoText::FromString(QString::fromLatin1(text), made.get(), 0);
        return made;
    };
    const auto point = info("AX_BesondererGebaeudepunkt|0|0||0.04");
    const auto raised = info("AX_BesondererGebaeudepunkt|1000|1100||-0.06");
    const auto boundary = info("AX_Grenzpunkt");
    const auto vertex = info("GP");
    EXPECT_EQ(nas->Write(u"1", 512020.0, 5700020.0, 0, 3, point.get(), nullptr), 1);
    EXPECT_EQ(nas->Write(u"1a", 512020.00005, 5700020.0, 0, 3, point.get(), nullptr), 1);
    // The outline below has its corner at exactly (512020, 5700000), 0.000002 beside this point.
    EXPECT_EQ(nas->Write(u"2", 512020.000002, 5700000.0, 0, 3, raised.get(), nullptr), 1);
    // The zone number 32 stands in front of the easting 512345.67, unlike in the building points
    // above.
    EXPECT_EQ(nas->Write(u"3", 32512345.67, 5700000.0, 0, 3, boundary.get(), nullptr), 1);
    EXPECT_EQ(nas->Write(u"4", 32512346.0, 5700001.0, 0, 3, boundary.get(), nullptr), 1);
    const struct
    {
        const char* info;
        // The flags are stored as a double to fit the array and are cast back for Write. {10, 0,
        // 1} in the last line is an arc record: radius 10, turning right, not more than a half
        // circle. Over the chord of 12 from 512030 to 512042 its centre lies 8 away, so the arc
        // rises 2 to the north at 512036.
        std::vector<std::array<double, 3>> records; ///< x, y, flags
    } lines[] = {
        {"AX_Gebaeude|2000||2|0||||1",
         {{512000, 5700000, 3}, {512000, 5700020, 3}, {512020, 5700020, 3}, {512020, 5700000, 3}, {512000, 5700000, 3}}},
        {"AX_Gebaeude|0||0|0||||1",
         {{512005, 5700005, 3}, {512010, 5700005, 3}, {512010, 5700010, 3}, {512005, 5700010, 3}, {512005, 5700005, 3}}},
        {"AX_Bauteil|1000|0|0|||||2",
         {{512100, 5700100, 3}, {512105, 5700100, 3}, {512105, 5700105, 3}, {512100, 5700100, 3}}},
        {"AX_BesondereGebaeudelinie|1000", {{512000, 5700030, 3}, {512010, 5700030, 3}, {512020, 5700031, 3}}},
        {"AX_SonstigesBauwerkOderSonstigeEinrichtung|1610|Mauer||||||3",
         {{512030, 5700000, 3}, {10.0, 0.0, 1}, {512042, 5700000, 3}}},
    };
    for (const auto& line : lines) {
        const auto start = info(line.info);
        // A line begins with a flag 32 record that carries the object info and zero coordinates.
        // The vertices and arcs up to the next such record belong to it.
        EXPECT_EQ(nas->Write(u"L", 0, 0, 0, 32, start.get(), nullptr), 1);
        for (const auto& [x, y, flags] : line.records) {
            // the outline's corner is the building point "1" again
            const bool corner = x == 512020.0 && y == 5700020.0;
            // The exact comparison works because the corner is written with the same whole
            // numbers. That one vertex carries the building point's info; the others carry "GP".
            EXPECT_EQ(nas->Write(u"V", x, y, 0, static_cast<std::uint32_t>(flags), corner ? point.get() : vertex.get(),
                                 nullptr),
                      1);
        }
    }
    // The document can be compared once Close has returned 1; a file that cannot be created is
    // reported there too.
    EXPECT_EQ(nas->Close(), 1);
    kxtest::ExpectNASDeliveryFile(path);
}

TEST_F(KxNASFileTest, DeliveryCommentNamesTheProgramsVersionNotItsName)
{
    const QString version = QCoreApplication::applicationVersion();
    // The version is global to the process. It is set before Open and put back after Close, so it
    // holds for the whole writing of the file.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.8"));
    const QString path = Path("GB_7-2027.xml");
    KxNASFile file(83, nullptr);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 4), 1);
    // Nothing was written in between: a survey without records still gives a file.
    EXPECT_EQ(file.Close(), 1);
    QCoreApplication::setApplicationVersion(version);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The leading line break demands that the version text starts a line, and the bracket that
    // nothing follows the number directly.
    EXPECT_TRUE(text.contains("\r\nORTELA Version 5.8 (")) << text.left(200).toStdString();
}

TEST_F(KxNASFileTest, WrittenSurveyKeepsOneOfTwoCloseBuildingPointsAndItsOutline)
{
    const QString path = Path("GB_4711-2021.xml");
    KxNASFile file(83, nullptr);
    file.SetFeedback(&feedback);
    file.SetStamp({QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC), QStringLiteral("9.1"), QDate(2020, 12, 1)});
    ASSERT_EQ(file.Open(path, 4), 1);
    // Both infos outlive the Close call below.
    tag_OBJINFO point, building;
    KxObjInfoText::FromString(QStringLiteral("AX_BesondererGebaeudepunkt|1000|2100||0"), &point, 0);
    KxObjInfoText::FromString(QStringLiteral("AX_Gebaeude|2000|Haus|2|1000||||1"), &building, 0);
    const char16_t names[2][16] = {u"P1", u"P2"};
    EXPECT_EQ(file.Write(names[0], 512000.0, 5600000.0, 0, 3, &point, nullptr), 1);
    // 0.00005 beside P1, that is 0.05 mm, so the two count as one point.
    EXPECT_EQ(file.Write(names[1], 512000.00005, 5600000.0, 0, 3, &point, nullptr), 1);
    // Opens the outline; the vertices that follow carry neither name nor object info.
    EXPECT_EQ(file.Write(u"Haus", 0, 0, 0, 32, &building, nullptr), 1);
    // counter-clockwise already, so the writer keeps its order
    const std::vector<std::pair<double, double>> outline = {
        {512000, 5600000}, {512010, 5600000}, {512010, 5600010}, {512000, 5600010}, {512000, 5600000}};
    for (const auto& [x, y] : outline)
        EXPECT_EQ(file.Write(u"", x, y, 0, 3, nullptr, nullptr), 1);
    EXPECT_EQ(file.Close(), 1);

    KxNASFeatures features;
    QStringList crsList;
    QString defaultCrs;
    // Reads the written file back with the scan alone, without a file object or wizard, so the
    // check rests on the features found in the document.
    ASSERT_EQ(KxNASRead::PreScan(path, &crsList, defaultCrs, features, 0, dir.path() + u'/', feedback), 1);
    int buildingPoints = 0, buildings = 0;
    for (const auto& f : features) {
        buildingPoints += f->m_Class == u"AX_BesondererGebaeudepunkt";
        if (f->m_Class == u"AX_Gebaeude") {
            ++buildings;
            // each segment is written with both its ends: drop the repeated junctions
            std::vector<std::pair<double, double>> read;
            // The four segments give A B B C C D D A. Dropping a position equal to the one before
            // leaves A B C D A; the closing A stays because its neighbour is D.
            for (std::size_t i = 0; i < f->m_X.size(); ++i)
                if (read.empty() || read.back() != std::make_pair(f->m_X[i], f->m_Y[i]))
                    read.emplace_back(f->m_X[i], f->m_Y[i]);
            // Compared exactly: the whole-number coordinates must come back unchanged and in the
            // order in which they were written.
            EXPECT_EQ(read, outline);
        }
    }
    EXPECT_EQ(buildingPoints, 1);
    EXPECT_EQ(buildings, 1);
    // Comes after the last use of the features, since the loop above reads through their pointers.
    KxNASRead::FreeVector(features);
}
} // namespace
