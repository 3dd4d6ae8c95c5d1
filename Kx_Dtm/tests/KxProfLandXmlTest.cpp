// The LandXML profiles: reading the cross sections and longitudinal profiles of a document's alignments and
// writing a project's profiles back. The fixtures in tests/data/profformats/landxml/ are written from the element
// table by make-landxml-fixtures.py (python3 make-landxml-fixtures.py in that folder), not by our writer.

#include "profile/formats/KxProfLandXmlReader.h"
#include "profile/formats/KxProfLandXmlWriter.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxproflandxmltest
{
// One fixed stamp for all exports, so that byte comparisons of two documents cannot fail because
// of the time at which they were written.
const QDateTime kStamp(QDate(2026, 12, 31), QTime(10, 0, 0));

QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profformats/landxml/") + QString::fromLatin1(name);
}

// Gives an empty string for a point without a horizon, so its description ends in a bare slash, as
// in "0.000/12.346/100.500/".
QString CodeOf(const PTPROF& point)
{
    return KxObjectTypes::CodeFromObjInfo(point.objInfo);
}

/// A point of a profile as "offset/station/elevation/code" with three decimals.
QString Describe(const PTPROF& point)
{
    // Three decimals hide differences below about half a millimetre; tests that need more, such as
    // the one for feet, compare the numbers directly.
    return QStringLiteral("%1/%2/%3/%4")
        .arg(point.offset, 0, 'f', 3)
        .arg(point.station, 0, 'f', 3)
        .arg(point.elevation, 0, 'f', 3)
        .arg(CodeOf(point));
}

// A null profile and one without points both give an empty list. Tests that have to tell them
// apart check the pointer first.
QStringList PointsOf(const KxProfile* profile)
{
    QStringList points;
    for (std::int64_t k = 0; profile && k < profile->GetPointCount(); ++k)
        points.append(Describe(profile->GetPoint(k)));
    return points;
}

/// Every profile as "alignment type value: points".
QStringList ProfilesOf(const KxProfilesFacade& profiles)
{
    // Follows the facade's own index order without sorting, so a comparison with this list also
    // pins the order of the profiles. The distance has four decimals, the points have three.
    QStringList all;
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        const KxProfile* profile = profiles.GetProfile(k);
        all.append(QStringLiteral("%1 %2 %3: %4")
                       .arg(profile->GetAxisName())
                       .arg(profile->GetType())
                       .arg(profile->GetAxisDist(), 0, 'f', 4)
                       .arg(PointsOf(profile).join(u' ')));
    }
    return all;
}

/// Reads the fixture with the choice and files it into the profiles; the defect's reason when it is refused.
QString Import(const char* fixture, const KxProfLandXmlChoice& choice, KxProfilesFacade& profiles)
{
    // An empty result means success, and that includes a document from which File adds nothing.
    // The caller relies on a refusal carrying a reason, because a refusal with an empty one would
    // look like success; the test of refused documents checks this.
    KxProfLandXmlReader reader;
    KxProfLandXmlDefect defect;
    if (!reader.ReadDocument(Fixture(fixture), choice, defect)) return defect.reason;
    return reader.File(profiles) >= 0 ? QString() : QStringLiteral("not filed");
}

/// The test's own core services with object types, so that horizons get their object types.
class KxProfLandXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // The previous services are kept for TearDown, which must restore them before m_services
        // is destroyed with the fixture.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};

TEST_F(KxProfLandXmlTest, PreScanListsTheAlignmentsAndEverySurfaceElement)
{
    KxProfLandXmlScan scan;
    KxProfLandXmlDefect defect;
    ASSERT_TRUE(KxProfLandXmlReader::PreScan(Fixture("road.xml"), scan, defect)) << defect.reason.toStdString();
    // The scan reports what the document holds, before any selection: C is listed although it has
    // no surfaces, and EG of A appears once for each of its stations, 12.5 and 40. Entries are
    // "alignment|surface" for longitudinal profiles and "alignment|station|surface" for cross
    // sections, the station with four decimals.
    EXPECT_EQ(scan.axes, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(scan.profSurfaces, (QStringList{"A|HZ03", "A|Gelaende", "B|hz03", "B|HZ3"}));
    EXPECT_EQ(scan.crossSurfaces, (QStringList{"A|12.5000|EG", "A|12.5000|HZ03", "A|12.5000|Plan", "A|40.0000|EG",
                                               "A|40.0000|Ground", "A|40.0000|ground", "B|100.0000|EG",
                                               "B|100.0000|Plan", "B|200.0000|EG", "B|200.0000|Plan"}));
    // The same scan object is passed again on purpose: the single entry expected below shows that
    // PreScan replaces earlier results and does not append to them.
    ASSERT_TRUE(KxProfLandXmlReader::PreScan(Fixture("feet.xml"), scan, defect));
    EXPECT_EQ(scan.crossSurfaces, QStringList{"F|30.4800|HZ01"}) << "the station in metres";
}

TEST_F(KxProfLandXmlTest, AssignedSurfacesBecomeHorizonsOfTheirProfiles)
{
    KxProfilesFacade profiles(nullptr);
    KxProfLandXmlChoice choice;
    choice.axes = QStringList{"A"};
    // An entry is "alignment|surface|horizon" without a station, so it applies to all cross
    // sections of the alignment. "A|EG|HZ01" therefore supplies points at both 12.5 and 40. The
    // entry for B has no effect, because B is missing from the axes.
    choice.crossSurfaces = QStringList{"A|EG|HZ01", "A|HZ03|HZ03", "A|Ground|HZ07", "B|EG|HZ01"};
    choice.profSurfaces = QStringList{"A|HZ03|HZ03", "A|Gelaende|HZ02"};
    // Surfaces of one station end up in a single cross section, merged by offset: at 12.5 the EG
    // points at -5 and 5 enclose the HZ03 points at -2.5 and 2.5.
    ASSERT_EQ(Import("road.xml", choice, profiles), QString());
    // B is not chosen, Plan and ground (lower case) are not assigned: no cross section of B, none for Plan.
    EXPECT_EQ(
        ProfilesOf(profiles),
        (QStringList{"A 2 0.0000: 0.000/0.000/100.000/HZ03 0.000/10.000/99.500/HZ02 0.000/20.000/101.000/HZ03",
                     "A 3 12.5000: -5.000/12.500/100.500/HZ01 -2.500/12.500/101.000/HZ03 2.500/12.500/101.500/HZ03 "
                     "5.000/12.500/100.250/HZ01",
                     "A 3 40.0000: -3.000/40.000/98.000/HZ01 1.000/40.000/97.000/HZ07 3.000/40.000/98.500/HZ01 "
                     "4.000/40.000/0.000/HZ01"}));
    const KxProfile* section = profiles.GetProfile(QStringLiteral("A"), 3, 12.5, 0);
    ASSERT_NE(section, nullptr);
    // 7 marks a complete point. The writer's tests use 3, without the bit of value 4, for a point
    // that has no elevation.
    EXPECT_EQ(section->GetPoint(0).flags, 7u);
    QString expectedName;
    // Asks the section for the name it would give point number 1 and compares that with the stored
    // name, so the test does not spell out the naming scheme. Trimming leaves padding out of the
    // comparison.
    section->SetPointName(1, expectedName, 12.5);
    EXPECT_EQ(section->GetPointName(0).trimmed(), expectedName.trimmed()) << "numbered by RenamePoints";
    // Without this check two empty names would pass as equal.
    EXPECT_NE(section->GetPointName(0).trimmed(), QString());

    KxProfilesFacade onlyPlan(nullptr);
    choice.crossSurfaces = QStringList{"A|Plan|HZ01"};
    // The alignment stays chosen, so leftover longitudinal entries would add a longitudinal
    // profile and break the single line expected below.
    choice.profSurfaces.clear();
    ASSERT_EQ(Import("road.xml", choice, onlyPlan), QString());
    EXPECT_EQ(ProfilesOf(onlyPlan), QStringList{"A 3 12.5000: 0.000/12.500/102.000/HZ01"})
        << "no cross section at 40, which has no Plan";
}

TEST_F(KxProfLandXmlTest, ImportingAddsToExistingCrossSectionsAndAnEmptyHorizonGivesTheDefaultType)
{
    KxProfilesFacade profiles(nullptr);
    KxProfLandXmlChoice choice;
    choice.axes = QStringList{"B"};
    // An empty horizon is not the same as a missing entry. "B|EG|" still reads the points of EG
    // and leaves them without a horizon, whereas a surface that is not listed is not read at all.
    choice.crossSurfaces = QStringList{"B|EG|", "B|Plan|HZ05"};
    ASSERT_EQ(Import("road.xml", choice, profiles), QString());
    ASSERT_EQ(Import("road.xml", choice, profiles), QString());
    // The 2 are B's cross sections at 100 and 200; no longitudinal profile is created, since
    // profSurfaces is empty.
    EXPECT_EQ(profiles.GetCount(), 2) << "the second import fills the same cross sections";
    const KxProfile* second = profiles.GetProfile(QStringLiteral("B"), 3, 200.0, 0);
    ASSERT_NE(second, nullptr);
    // One point from EG and one from Plan. If the second import had added its points again, there
    // would be 4.
    EXPECT_EQ(second->GetPointCount(), 2) << "equal points are not added twice";
    EXPECT_EQ(KxObjectTypes::GetHorizon(second->GetPoint(0).objInfo), 0);
    EXPECT_EQ(CodeOf(second->GetPoint(1)), QStringLiteral("HZ05"));
}

TEST_F(KxProfLandXmlTest, FeetAreTurnedIntoMetres)
{
    KxProfilesFacade profiles(nullptr);
    KxProfLandXmlChoice choice;
    choice.axes = QStringList{"F"};
    choice.crossSurfaces = QStringList{"F|HZ01|HZ01"};
    choice.profSurfaces = QStringList{"F|HZ01|HZ01"};
    ASSERT_EQ(Import("feet.xml", choice, profiles), QString());
    // 100 ft = 30.48 m, 10 ft = 3.048 m, 328.084 ft = 100.0000032 m, 330 ft = 100.584 m, 50 ft = 15.24 m.
    const KxProfile* section = profiles.GetProfile(QStringLiteral("F"), 3, 30.48, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetPointCount(), 2);
    EXPECT_NEAR(section->GetPoint(0).offset, -3.048, 1e-12);
    EXPECT_NEAR(section->GetPoint(0).station, 30.48, 1e-12);
    // 328.084 * 0.3048 = 100.0000032. The tolerance of 1e-9 is much finer than the last digits, so
    // an elevation rounded to 100 would fail.
    EXPECT_NEAR(section->GetPoint(0).elevation, 100.0000032, 1e-9);
    EXPECT_NEAR(section->GetPoint(1).elevation, 100.584, 1e-9);
    const KxProfile* longSection = profiles.GetProfile(QStringLiteral("F"), 2, 0.0, 0);
    ASSERT_NE(longSection, nullptr);
    // Stations of longitudinal profiles need the conversion as well as offsets and elevations: 50
    // * 0.3048 = 15.24.
    EXPECT_NEAR(longSection->GetPoint(0).station, 15.24, 1e-12);
}

TEST_F(KxProfLandXmlTest, DocumentsWithEntitiesOrFaultsAreRefusedAndAddNothing)
{
    // Each case sets either a fixture or a text. The texts cover an element that is never closed,
    // a unit name that is not metric, a station of 1e308 miles and input without markup. In metres
    // that station would be about 1.6e311, beyond the largest double of about 1.8e308.
    const struct
    {
        const char* fixture;
        const char* text; ///< a document in memory when the fixture is null
    } cases[] = {{"entity-external.xml", nullptr},
                 {"entity-expansion.xml", nullptr},
                 {"entity-attribute.xml", nullptr},
                 {"missing.xml", nullptr},
                 {nullptr, "<?xml version=\"1.0\"?>\n<LandXML><Alignments><Alignment name=\"X\"><CrossSects>"
                           "<CrossSect sta=\"1\"><CrossSectSurf name=\"EG\"><PntList2D>1 2</CrossSectSurf>"},
                 {nullptr, "<?xml version=\"1.0\"?>\n<LandXML><Units><Metric linearUnit=\"furlong\"/></Units>"
                           "</LandXML>"},
                 {nullptr, "<?xml version=\"1.0\"?>\n<LandXML><Units><Imperial linearUnit=\"mile\"/></Units>"
                           "<Alignments><Alignment name=\"X\"><CrossSects><CrossSect sta=\"1e308\">"
                           "<CrossSectSurf name=\"EG\"><PntList2D>1 2</PntList2D></CrossSectSurf></CrossSect>"
                           "</CrossSects></Alignment></Alignments></LandXML>"},
                 {nullptr, "no xml at all"}};
    KxProfLandXmlChoice choice;
    // The choice names the alignment and surface used in the texts, so that an empty result is not
    // merely the effect of a choice that matches nothing.
    choice.axes = QStringList{"X"};
    choice.crossSurfaces = QStringList{"X|EG|HZ01"};
    for (const auto& c : cases) {
        // Names the failing case in each message, since all cases run through the same lines.
        const std::string label = c.fixture ? c.fixture : c.text;
        // A new reader for each case, so that nothing left from the previous document can affect
        // the check for empty blocks.
        KxProfLandXmlReader reader;
        KxProfLandXmlDefect defect;
        const bool read = c.fixture ? reader.ReadDocument(Fixture(c.fixture), choice, defect)
                                    : reader.ReadText(c.text, choice, defect);
        EXPECT_FALSE(read) << label;
        EXPECT_FALSE(defect.reason.isEmpty()) << label;
        // A refusal is all or nothing: blocks collected before the fault must be gone, so that a
        // File call made in spite of the refusal adds no profile.
        EXPECT_TRUE(reader.GetBlocks().empty()) << label;
        KxProfilesFacade profiles(nullptr);
        EXPECT_EQ(reader.File(profiles), 0) << label;
        EXPECT_EQ(profiles.GetCount(), 0) << label;
    }
    KxProfLandXmlScan scan;
    KxProfLandXmlDefect defect;
    // The scan has to refuse the document too, because the import dialog checks a file before it
    // is read in full.
    EXPECT_FALSE(KxProfLandXmlReader::PreScan(Fixture("entity-attribute.xml"), scan, defect));
    EXPECT_GT(defect.line, 0) << "the line of the refusal";
}

TEST_F(KxProfLandXmlTest, APointListStopsAtItsFirstValueThatIsNoNumberAndAStaThatIsNoneIsZero)
{
    // The list is read as pairs of offset and elevation: 1 2 and 3 4 become points, "nan" ends the
    // list, and 5 6 7 are dropped even though they are numbers. Many number parsers accept "nan",
    // so the case also shows that it does not get through as an elevation.
    const std::string text = "<?xml version=\"1.0\"?>\n<LandXML><Alignments><Alignment name=\"X\"><CrossSects>"
                             "<CrossSect sta=\"zwoelf\"><CrossSectSurf name=\"EG\">"
                             "<PntList2D>1 2 3 4 nan 5 6 7</PntList2D></CrossSectSurf></CrossSect>"
                             "</CrossSects></Alignment></Alignments></LandXML>\n";
    KxProfLandXmlChoice choice;
    choice.axes = QStringList{"X"};
    choice.crossSurfaces = QStringList{"X|EG|HZ01"};
    KxProfLandXmlReader reader;
    KxProfLandXmlDefect defect;
    ASSERT_TRUE(reader.ReadText(text, choice, defect)) << defect.reason.toStdString();
    KxProfilesFacade profiles(nullptr);
    // File returns the number of points, not of profiles: there is one cross section here, with
    // two points.
    EXPECT_EQ(reader.File(profiles), 2);
    EXPECT_EQ(ProfilesOf(profiles), QStringList{"X 3 0.0000: 1.000/0.000/2.000/HZ01 3.000/0.000/4.000/HZ01"});
}

TEST_F(KxProfLandXmlTest, ADocumentCutBeforeItsEndIsRefusedWithItsReason)
{
    QFile file(Fixture("road.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string whole = file.readAll().toStdString();
    KxProfLandXmlChoice choice;
    choice.axes = QStringList{"A", "B"};
    choice.crossSurfaces = QStringList{"A|EG|HZ01", "B|EG|HZ01"};
    choice.profSurfaces = QStringList{"A|HZ03|HZ03"};
    // Tries every proper prefix of the file, from the empty text to all but the last byte. Each
    // prefix is parsed twice from its start, so the run time grows with the square of the
    // fixture's size.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string text = whole.substr(0, cut);
        KxProfLandXmlScan scan;
        KxProfLandXmlDefect defect;
        KxProfLandXmlReader reader;
        const bool scanned = KxProfLandXmlReader::PreScanText(text, scan, defect);
        const bool read = reader.ReadText(text, choice, defect);
        if (!read) {
            EXPECT_FALSE(defect.reason.isEmpty()) << cut;
            // By the time of a late cut, alignment A has already been read completely; even so,
            // nothing of it may remain.
            EXPECT_TRUE(reader.GetBlocks().empty()) << cut;
        }
        // Scan and reader must agree on each prefix; otherwise the dialog could offer a file that
        // then fails to load, or refuse one that would load.
        EXPECT_EQ(scanned, read) << cut;
        // The closing tag of the root decides. A cut inside "</LandXML>" is refused, while a cut
        // after it loses nothing but trailing characters and is accepted.
        EXPECT_EQ(read, text.find("</LandXML>") != std::string::npos) << cut;
    }
}

// ---- Writing -------------------------------------------------------------------------------------------------

/// A project with alignment "Nord" (cross sections at 12.3456 and 40 and a longitudinal profile) and alignment
/// "Leer" without profiles; a cross section of an alignment the project does not have.
class KxProfLandXmlWriterTest : public KxProfLandXmlTest
{
protected:
    void SetUp() override
    {
        // The override hides the base fixture's SetUp, so it must be called explicitly; otherwise
        // the test's own services with their object types would not be installed. TearDown is
        // inherited unchanged.
        KxProfLandXmlTest::SetUp();
        m_axes = dynamic_cast<KxAxesFacade*>(m_project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(m_axes, nullptr);
        // Both alignments run straight from (0, 0) to (0, 100) and start at station 0, which gives
        // the length of 100.000 and the staStart of 0.000 expected in the export.
        for (const char* name : {"Leer", "Nord"})
            m_axes->AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name),
                                                     std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 100)}, 0.0),
                            0);
    }

    // What horizontal means depends on the profile. In a cross section it is the offset and the
    // station is the profile's distance: -4.25 in the section at 12.3456 gives offset -4.25,
    // station 12.3456. In a longitudinal profile it is the station and the offset is 0.
    static void Add(KxProfile* profile, double horizontal, double elevation, int horizon, unsigned flags = 7)
    {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(horizon, &info, 1);
        const bool cross = profile->GetType() == KxProfile::kCrossSection;
        profile->AddPoint(QString(), cross ? horizontal : 0.0, cross ? profile->GetAxisDist() : horizontal, elevation,
                          &info, flags);
    }

    void Fill(KxProfilesFacade& profiles)
    {
        // The last argument 1 creates the profile when it is missing, unlike the lookups with 0 in
        // the checks.
        KxProfile* first = profiles.GetProfile(QStringLiteral("Nord"), 3, 12.3456, 1);
        Add(first, -4.25, 100.125, 1);
        // Horizon 0 gives a point without a horizon code. The writer puts it under the surface
        // name "Gemischt", so this one section needs three surfaces: HZ01, Gemischt and HZ02.
        Add(first, 0.0, 100.5, 0);
        // More digits than the export keeps: it writes six decimals, 4.123457 and 100.000000, so
        // the test sees the rounding.
        Add(first, 4.1234567, 100.0000004, 1);
        Add(first, 6.0, 99.0, 2);
        Add(first, 7.0, 98.0, 2, 3); // no elevation: not written
        KxProfile* second = profiles.GetProfile(QStringLiteral("Nord"), 3, 40.0, 1);
        Add(second, -1.0, 90.0, 2);
        KxProfile* longSection = profiles.GetProfile(QStringLiteral("Nord"), 2, 0.0, 1);
        Add(longSection, 0.0, 100.0, 1);
        Add(longSection, 50.0, 101.0, 1);
        KxProfile* elsewhere = profiles.GetProfile(QStringLiteral("Fremd"), 3, 5.0, 1);
        Add(elsewhere, 1.0, 1.0, 1);
        // The only point of this section has no elevation, so the section at 60 must disappear
        // from the export as a whole, not stay as an empty element.
        KxProfile* incomplete = profiles.GetProfile(QStringLiteral("Nord"), 3, 60.0, 1);
        Add(incomplete, 1.0, 1.0, 1, 3);
    }

    /// The choice the import dialog proposes for an export of ours: every alignment, every surface on the
    /// horizon of its name (none for "Gemischt").
    static KxProfLandXmlChoice ProposedChoice(const std::string& document)
    {
        // Works on the exported text and not on the project, so the choice holds just what a
        // reader of the document can know.
        KxProfLandXmlScan scan;
        KxProfLandXmlDefect defect;
        EXPECT_TRUE(KxProfLandXmlReader::PreScanText(document, scan, defect)) << defect.reason.toStdString();
        KxProfLandXmlChoice choice;
        choice.axes = scan.axes;
        const auto propose = [](const QString& axis, const QString& surface) {
            // A simplified form of the dialog's proposal that is enough for the writer's own
            // names: "HZ01" has four characters and contains HZ, "Gemischt" has eight and stays
            // without a horizon.
            const bool horizon = surface.size() == 4 && surface.contains(QStringLiteral("HZ"));
            return axis + u'|' + surface + u'|' + (horizon ? surface : QString());
        };
        for (const QString& entry : scan.profSurfaces)
            choice.profSurfaces.append(propose(entry.section(u'|', 0, 0), entry.section(u'|', 1, 1)));
        // Cross section entries carry the station in the middle, as in "Nord|12.3460|HZ01", so the
        // surface is part 2 here and part 1 above. A surface found at two stations gives the same
        // entry twice, for example HZ02 at 12.346 and 40; they are not merged.
        for (const QString& entry : scan.crossSurfaces)
            choice.crossSurfaces.append(propose(entry.section(u'|', 0, 0), entry.section(u'|', 2, 2)));
        return choice;
    }

    KxTestProject m_project;
    KxAxesFacade* m_axes = nullptr;
};

/// The names of the document's elements in order, and whether it is well-formed.
QStringList ElementsOf(const std::string& document, bool& wellFormed)
{
    // The reader also reports its end after an error, so the loop stops at the first fault. The
    // names then reach only up to that point, and wellFormed is false.
    QXmlStreamReader xml(QByteArray::fromStdString(document));
    QStringList names;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) names.append(xml.name().toString());
    wellFormed = !xml.hasError();
    return names;
}

TEST_F(KxProfLandXmlWriterTest, TheExportHoldsTheAlignmentsWithProfilesAndTheirSurfaces)
{
    KxProfilesFacade profiles(m_project.get());
    Fill(profiles);
    const std::string document = KxProfLandXmlWriter::Write(profiles, kStamp);
    bool wellFormed = false;
    EXPECT_EQ(
        ElementsOf(document, wellFormed),
        (QStringList{"LandXML",       "Units",         "Metric",        "Project",   "Application",   "Alignments",
                     "Alignment",     "Profile",       "ProfSurf",      "PntList2D", "CrossSects",    "CrossSect",
                     "CrossSectSurf", "PntList2D",     "CrossSectSurf", "PntList2D", "CrossSectSurf", "PntList2D",
                     "CrossSect",     "CrossSectSurf", "PntList2D"}));
    EXPECT_TRUE(wellFormed);
    const QString text = QString::fromStdString(document);
    EXPECT_TRUE(text.contains(QStringLiteral("<Alignment length=\"100.000\" name=\"Nord\" staStart=\"0.000\">")));
    // The station 12.3456 is rounded to three decimals, and the name splits it into kilometres and
    // metres: 0 km and 012.346 m.
    EXPECT_TRUE(text.contains(QStringLiteral("<CrossSect name=\"0+012.346\" sta=\"12.346\">"))) << document;
    EXPECT_TRUE(text.contains(QStringLiteral("<CrossSectSurf name=\"Gemischt\">")));
    // The point at offset 0 lies between these two but belongs to Gemischt. Points are therefore
    // grouped by horizon, and the two HZ01 points follow each other directly.
    EXPECT_TRUE(text.contains(QStringLiteral("-4.250000 100.125000 4.123457 100.000000</PntList2D>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<PntList2D>6.000000 99.000000</PntList2D>"))) << "7.0 has no elevation";
    EXPECT_FALSE(text.contains(QStringLiteral("Leer"))) << "an alignment without profiles";
    EXPECT_FALSE(text.contains(QStringLiteral("Fremd"))) << "profiles of no alignment of the project";
    EXPECT_FALSE(text.contains(QStringLiteral("sta=\"60.000\""))) << "a cross section without complete points";
}

TEST_F(KxProfLandXmlWriterTest, ExportImportExportGivesTheSameBytesAndTheSameProfiles)
{
    KxProfilesFacade profiles(m_project.get());
    Fill(profiles);
    const std::string first = KxProfLandXmlWriter::Write(profiles, kStamp);
    // When the variable holds a path, the first export is also written there, so the document can
    // be examined outside the test. Unset or empty, it changes nothing.
    if (const QByteArray keep = qgetenv("KX_LANDXML_EXPORT"); !keep.isEmpty()) {
        QFile out(QString::fromLocal8Bit(keep));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(first.data(), static_cast<qint64>(first.size()));
    }
    KxProfLandXmlReader reader;
    KxProfLandXmlDefect defect;
    ASSERT_TRUE(reader.ReadText(first, ProposedChoice(first), defect)) << defect.reason.toStdString();
    KxProfilesFacade again(m_project.get());
    // Without points in the second collection the comparisons below would say nothing about the
    // import.
    ASSERT_GT(reader.File(again), 0);
    const std::string second = KxProfLandXmlWriter::Write(again, kStamp);
    // Rounding must settle in the first export: 12.3456 is written as 12.346, read as 12.346 and
    // written as 12.346 again.
    EXPECT_EQ(second, first);

    KxProfLandXmlReader reread;
    ASSERT_TRUE(reread.ReadText(second, ProposedChoice(second), defect));
    KxProfilesFacade third(m_project.get());
    reread.File(third);
    // The imports are compared with each other and not with the filled project, which still holds
    // the unrounded 12.3456, the profile of "Fremd" and the incomplete section at 60.
    EXPECT_EQ(ProfilesOf(third), ProfilesOf(again));
    EXPECT_EQ(ProfilesOf(again),
              (QStringList{"Nord 2 0.0000: 0.000/0.000/100.000/HZ01 0.000/50.000/101.000/HZ01",
                           "Nord 3 12.3460: -4.250/12.346/100.125/HZ01 0.000/12.346/100.500/ 4.123/12.346/100.000/HZ01 "
                           "6.000/12.346/99.000/HZ02",
                           "Nord 3 40.0000: -1.000/40.000/90.000/HZ02"}));
}

TEST_F(KxProfLandXmlWriterTest, AProjectWithoutProfilesGivesAnEmptyAlignmentsElement)
{
    KxProfilesFacade profiles(m_project.get());
    const QString text = QString::fromStdString(KxProfLandXmlWriter::Write(profiles, kStamp));
    // The project does have the alignments "Leer" and "Nord", but neither has a profile here. The
    // expected text also pins the form: a start and an end tag on separate lines, no self-closing
    // element.
    EXPECT_TRUE(text.contains(QStringLiteral("<Alignments>\n  </Alignments>"))) << text.toStdString();
}

TEST_F(KxProfLandXmlWriterTest, SavingReplacesTheFileOnlyWhenTheDocumentIsComplete)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KxProfilesFacade profiles(m_project.get());
    Fill(profiles);
    KxRecordingFeedback feedback;
    const QString path = dir.filePath(QStringLiteral("profile.xml"));
    {
        // The inner scope closes the old file before Save replaces it; an open handle can block
        // the replacement on Windows.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(KxProfLandXmlWriter::Save(profiles, path, kStamp, feedback), 1);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), KxProfLandXmlWriter::Write(profiles, kStamp));
    // Hidden files are listed too, so a temporary file left behind by Save would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.xml"});
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // The folder "missing" does not exist, so the file cannot be created there. The feedback was
    // still empty after the successful save, so the one question below belongs to this attempt.
    const QString blocked = dir.filePath(QStringLiteral("missing/profile.xml"));
    EXPECT_EQ(KxProfLandXmlWriter::Save(profiles, blocked, kStamp, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxProfExchange::kNotWrittenText);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("ProfImEx"));
}
} // namespace kxproflandxmltest
