// The special datum transformations: the pool of built-in definitions and "UserNTv2.DAT", the NTv2 transformation
// on BeTA 2007 (expected shifts from PROJ's cct, tests/data/ntv2/beta-shifts.txt), the affine mesh
// (tests/data/datumtrans/dat/POTED5.dat, written column by column by make-mesh-fixture.py; expected values by its
// affine formula) and the two state transformations through their recording stand-ins.

#include "datumtrans/KxAffineMesh.h"
#include "datumtrans/KxDatumTransPool.h"
#include "datumtrans/KxNRWTrans.h"
#include "datumtrans/KxNTversion2.h"
#include "datumtrans/KxSHTrans.h"
#include "datumtrans/KxTransDatum.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// A datum whose projected coordinates are the geographic ones (east = longitude, north = latitude).
class PlainDatum : public KxTransDatum
{
public:
    // The system pointer is kept but not owned. In the tests it comes from a KxRefSystems table,
    // which must therefore outlive the datum.
    PlainDatum(KxRefSystem* system, int projection, int zone) : m_system(system), m_projection(projection), m_zone(zone)
    {
    }
    KxRefSystem* GetRefSystem() const override { return m_system; }
    int GetProjection() const override { return m_projection; }
    int GetZone() const override { return m_zone; }
    double GetStripWidth() const override { return 3.0; }
    // Direction 1 copies grid to geo, while another value copies geo to grid. Element 2, the
    // height, is left untouched, and the result is 1 whatever the input.
    int TerrestrialToGeo(double grid[3], double geo[3], int direction) override
    {
        double* from = direction == 1 ? grid : geo;
        double* to = direction == 1 ? geo : grid;
        to[0] = from[0];
        to[1] = from[1];
        return 1;
    }
    // The coordinates stay as they are and just the mode is noted, so a test can tell whether a
    // transformation asked for a conversion at all.
    bool ConformalToGeo(double[2], double[2], int mode) override
    {
        conformalCalls.append(mode);
        return true;
    }
    QList<int> conformalCalls;

private:
    KxRefSystem* m_system;
    int m_projection, m_zone;
};

// Opening with WriteOnly empties an existing file, which lets a test replace a fixture halfway
// through. The QFile closes at the end of the function, so the bytes are on disk before the code
// under test reads them. A failed ASSERT_TRUE leaves this function but not the calling test.
void DatumTransWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// The notes without their module tag.
QStringList NoteTexts(const KxRecordingFeedback& feedback)
{
    // The tag "DatuTran: " is 10 characters long, hence mid(10). A note without it is taken over
    // whole, so the index of a text equals the index of its note in the feedback.
    QStringList texts;
    for (const QString& note : feedback.Notes())
        texts.append(note.startsWith(QStringLiteral("DatuTran: ")) ? note.mid(10) : note);
    return texts;
}

class KxDatumTransFiles : public ::testing::Test
{
protected:
    // The folders must exist before a test copies fixtures into them. A failed assertion here
    // makes googletest skip the test body, so the tests may rely on filled folder paths and a
    // loaded table.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        table.Load();
    }
    void CopyToDat(const QString& fixture, const QString& name)
    {
        // The folder paths end in a separator, so the name is appended directly. QFile::copy does
        // not overwrite: a second copy to the same name within one test would fail.
        ASSERT_TRUE(QFile::copy(kxtest::DataFolder() + u'/' + fixture, folders.dat + name));
    }

    QTemporaryDir temp; // outlives the program, which saves its settings at its end
    KxWinApp app;
    kxtest::DataFolders folders;
    // Collects the notes of the transformations a test hands it to, so the counts checked in the
    // tests are running totals.
    KxRecordingFeedback feedback;
    KxRefSystems table;
};

/// Records the server's calls.
class RecordingServer : public KxSHTransServer
{
public:
    // The list belongs to the test and not to the server, because the server is handed over as a
    // unique_ptr and the record must still be readable afterwards.
    explicit RecordingServer(QStringList* calls) : m_calls(calls) {}
    bool OpenDatabase(const QString& path) override
    {
        m_calls->append(QStringLiteral("OpenDatabase ") + path);
        return true;
    }
    // The offsets differ by axis (1 east, 2 north), so swapped coordinates would show up. Fixed
    // notation without decimals keeps 3500000 from being written as 3.5e+06.
    void Transform(int source, int target, double east, double north, double* outEast, double* outNorth) override
    {
        m_calls->append(
            QStringLiteral("Transform %1 %2 %3 %4").arg(source).arg(target).arg(east, 0, 'f', 0).arg(north, 0, 'f', 0));
        *outEast = east + 1;
        *outNorth = north + 2;
    }

private:
    QStringList* m_calls;
};

/// Records the fields of the list template.
class NRWReportRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        loaded = name;
        return 1;
    }
    // All three overloads write into one map as text, and a later value replaces an earlier one of
    // the same name. QString::number keeps six significant digits by default and drops trailing
    // zeros, so 1.0 is stored as "1".
    void SetListValue(const QString& name, const QString& text) override { fields[name] = text; }
    void SetListValue(const QString& name, double value) override { fields[name] = QString::number(value); }
    void SetListValue(const QString& name, std::int64_t value) override { fields[name] = QString::number(value); }
    int OutputList(int) override { return ++outputs; }
    QString loaded;
    QMap<QString, QString> fields;
    int outputs = 0;
};

/// Records the library's calls; a plain shift stands for its results.
class RecordingLibrary : public KxKoordTransLibrary
{
public:
    void DEFSYSTEM(int slot, int a, int b, int& error) override
    {
        calls.append(QStringLiteral("DEFSYSTEM %1 %2 %3").arg(slot).arg(a).arg(b));
        error = 0;
    }
    // GKOGEG and GEGGKO hand the coordinates through unchanged. The numbers a test gets back thus
    // come from RKLPUNR alone.
    void GKOGEG(int slot, double east, double north, double& g1, double& g2, int& error) override
    {
        calls.append(QStringLiteral("GKOGEG %1").arg(slot));
        g1 = east;
        g2 = north;
        error = 0;
    }
    void GEGGKO(int slot, double g1, double g2, int zone, double& east, double& north, int mode, int& error) override
    {
        calls.append(QStringLiteral("GEGGKO %1 %2 %3").arg(slot).arg(zone).arg(mode));
        east = g1;
        north = g2;
        error = 0;
    }
    void TR2PAR(int type, int n, const double*, const double*, const double*, const double*, double weight, int conv,
                double limit, int states[6], double values[6], double deviations[6], double& sumPvv, double& m0,
                int& redundancy, int& error) override
    {
        // Records the settings but not the four coordinate arrays, so the expected call text
        // depends on the number of points and not on their positions.
        calls.append(QStringLiteral("TR2PAR %1 %2 %3 %4 %5").arg(type).arg(n).arg(weight).arg(conv).arg(limit));
        // Shifts and rotation estimated, the scale not (state 0).
        for (int i = 0; i < 6; ++i) {
            states[i] = i == 4 ? 0 : 1;
            // The values are 0.5, 1.5, 2.5, 3.5, 1.00002 and 5.5. Index 4 carries a scale other
            // than 1 although its state is 0, so a report that ignored the state would print
            // 1.00002.
            values[i] = i == 4 ? 1.00002 : 0.5 + i;
            deviations[i] = 0.01 * (i + 1);
        }
        sumPvv = m0 = 0;
        redundancy = 1;
        error = 0;
    }
    void TR2ANA(double, double, double, double, double, double, double& ve, double& vn, double further[6],
                int& error) override
    {
        calls.append(QStringLiteral("TR2ANA"));
        ve = vn = 0;
        for (int i = 0; i < 6; ++i)
            further[i] = 0;
        error = 0;
    }
    void RKLINIR(const Interpolation& work, int& error) override
    {
        calls.append(QStringLiteral("RKLINIR %1 %2 %3 %4 %5").arg(work.n).arg(work.slot1).arg(work.slot2).arg(work.zone)
                         .arg(work.outputZone));
        error = 0;
    }
    // Adds 100 to east and 200 to north, which marks a result as having passed through this last
    // step.
    void RKLPUNR(double east, double north, double& outEast, double& outNorth, int& error) override
    {
        calls.append(QStringLiteral("RKLPUNR"));
        outEast = east + 100;
        outNorth = north + 200;
        error = 0;
    }
    QStringList calls;
};
} // namespace

TEST(KxDatumTrans, CodeListsAndArea)
{
    // The fields are name, kind, source codes, target codes, file, then west, east, south and
    // north limit. Reading a code list ends at the first entry that is no number: "1,10,x,12"
    // yields 1 and 10, and the 12 behind the x is lost. Codes and area can be asked for although
    // the object is not valid.
    KxNTversion2 grid(QStringLiteral("Probe|2|1,10,x,12|2|probe.gsa|5.5|15.666667|47.0|55.3"), nullptr);
    EXPECT_FALSE(grid.IsValid());
    EXPECT_EQ(grid.GetSourceCodes(), (QList<unsigned>{1, 10}));
    EXPECT_EQ(grid.GetTargetCodes(), (QList<unsigned>{2}));
    // Longitudes are reduced by full circles: 371 becomes 11, which lies between 5.5 and
    // 15.666667. Longitude 16 is past the east limit and latitude 56 past the north limit of 55.3.
    EXPECT_TRUE(grid.IsInArea(371.0, 50.0));
    EXPECT_TRUE(grid.IsInArea(11.0, 50.0));
    EXPECT_FALSE(grid.IsInArea(16.0, 50.0));
    EXPECT_FALSE(grid.IsInArea(11.0, 56.0));
}

TEST(KxDatumTrans, IsApplicableBySourceFlag)
{
    // Neither an installation nor the grid file is needed here, because applicability is decided
    // from the code lists of the definition.
    KxRefSystems table;
    table.Load();
    KxNTversion2 bayern(QStringLiteral("NTv2 - Bayern 2011: ETRS89 -> DHDN90|2|2|1,10,11,12|NTv2_BY2011.asc|8.83|13.99|"
                                       "47.22|50.80"),
                        nullptr);
    PlainDatum etrs(table.FindByNumber(2), 1, 32), dhdn(table.FindByNumber(1), 0, 4), ed50(table.FindByNumber(5), 1, 32);
    struct Case
    {
        PlainDatum* a;
        PlainDatum* b;
        bool source, applicable;
    };
    // With the flag true the first datum must match the source codes and the second the target
    // codes; with false the roles swap. So ETRS89 to DHDN fits with true, the exchanged pair fits
    // with false, and the two other combinations fail. System 5 is in neither list.
    const Case cases[] = {{&etrs, &dhdn, true, true},  {&dhdn, &etrs, false, true}, {&dhdn, &etrs, true, false},
                          {&etrs, &dhdn, false, false}, {&etrs, &ed50, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(bayern.IsApplicable(*c.a, *c.b, c.source, table), c.applicable)
            << c.a->GetRefSystem()->GetName().toStdString() << " " << c.source;
}

TEST_F(KxDatumTransFiles, WithoutGridFilesOnlyTheStateTransformationsEnter)
{
    KxDatumTransPool pool(nullptr, &table, &feedback);
    // Definitions whose files are missing take no place in the pool, so the two state
    // transformations move up to 0 and 1. Code that needs a certain transformation must not rely
    // on a fixed index.
    ASSERT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(pool.GetAt(0)->GetKind(), 3);
    EXPECT_EQ(pool.GetAt(1)->GetKind(), 4);
    // Only the missing mesh file is told; missing built-in grids are left out silently.
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("POTED5.dat"))) << feedback.Notes()[0].toStdString();
    EXPECT_EQ(pool.IndexOf(pool.GetAt(1)), 1);
    // An index past the end throws instead of giving a null pointer.
    EXPECT_THROW(pool.GetAt(2), std::out_of_range);
}

TEST_F(KxDatumTransFiles, BuiltInGridFoundInItsBinaryFormShiftsAsProj)
{
    CopyToDat(QStringLiteral("ntv2/BETA2007.gsb"), QStringLiteral("BETA2007.gsb"));
    // The mesh is supplied as well, so that its missing-file note does not appear and the notes
    // can be expected to be empty.
    CopyToDat(QStringLiteral("datumtrans/dat/POTED5.dat"), QStringLiteral("POTED5.dat"));
    // Set up before the pool and the first transformation, so that the line written when the grid
    // is loaded is caught.
    KxRecordingTrace traceLog;
    KxDatumTransPool pool(nullptr, &table, &feedback);
    ASSERT_EQ(pool.GetCount(), 4);
    EXPECT_TRUE(feedback.Notes().isEmpty());
    // The mesh now comes first, which puts BeTA 2007 at index 1, ahead of the state
    // transformations.
    auto* beta = dynamic_cast<KxNTversion2*>(pool.GetAt(1));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->GetName(), QStringLiteral("NTv2 - BeTA 2007: DHDN90 -> ETRS89"));
    EXPECT_TRUE(beta->IsBinary());
    PlainDatum dhdn(table.FindByNumber(1), 0, 3), etrs(table.FindByNumber(2), 1, 32);
    // The heights 123 and 7 differ on purpose. The target must keep its 7, which shows that the
    // grid shift neither carries over nor clears the third coordinate.
    double a[3] = {8.68, 50.11, 123.0}, b[3] = {0, 0, 7.0};
    ASSERT_EQ(beta->Transform(a, dhdn, b, etrs, true, {}), 1);
    // cct -d 12 +proj=hgridshift +grids=BETA2007.gsb (tests/data/ntv2/beta-shifts.txt)
    EXPECT_NEAR(b[0], 8.678999419677, 1e-9);
    EXPECT_NEAR(b[1], 50.108838404754, 1e-9);
    EXPECT_EQ(b[2], 7.0);
    QStringList trace;
    // With the flag false the same arguments are read the other way: b is the input and a receives
    // the result. The starting point must come back within 1e-8 degrees.
    ASSERT_EQ(beta->Transform(a, dhdn, b, etrs, false, [&](const QString& t) { trace.append(t); }), 1);
    EXPECT_NEAR(a[0], 8.68, 1e-8);
    EXPECT_NEAR(a[1], 50.11, 1e-8);
    EXPECT_EQ(trace.last(), QStringLiteral("KxNTversion2::Transform() - End"));
    EXPECT_TRUE(traceLog.Lines().contains(QStringLiteral("KxNTversion2.CheckIntegrity: FileName=") + folders.dat +
                                          QStringLiteral("BETA2007.gsb Loaded=1 NumSubGrid=1")))
        << traceLog.Lines().join(u'\n').toStdString();
    // Longitude 30 lies east of the grid. The call returns 0 and adds the first note of this test,
    // which names the position with six decimals.
    double outside[3] = {30.0, 50.0, 0.0};
    EXPECT_EQ(beta->Transform(outside, dhdn, b, etrs, true, {}), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(NoteTexts(feedback)[0].startsWith(QStringLiteral("Länge und Breite 30.000000 und 50.000000")));
}

TEST_F(KxDatumTransFiles, MalformedGridIsRefusedOnceNamingFileAndField)
{
    // The defective fixture takes the file name of the built-in grid, so the unchanged built-in
    // definition picks it up.
    CopyToDat(QStringLiteral("ntv2/bad-gs-count.gsb"), QStringLiteral("BETA2007.gsb"));
    KxNTversion2 beta(kxdatumtrans::Text(24901), nullptr, &feedback);
    // Being valid does not vouch for the grid's content: the object passes this check although its
    // file is malformed, and the refusal comes from Transform.
    ASSERT_TRUE(beta.IsValid());
    PlainDatum dhdn(table.FindByNumber(1), 0, 3), etrs(table.FindByNumber(2), 1, 32);
    double a[3] = {8.5, 48.5, 0}, b[3] = {0, 0, 0};
    // Both calls fail, yet there is one note in the end. A transformation used for a long list of
    // points thus tells the user of its bad file once and not per point.
    EXPECT_EQ(beta.Transform(a, dhdn, b, etrs, true, {}), 0);
    EXPECT_EQ(beta.Transform(a, dhdn, b, etrs, true, {}), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(folders.dat + QStringLiteral("BETA2007.gsb")));
    EXPECT_TRUE(feedback.Notes()[0].endsWith(QStringLiteral("(GS_COUNT)")));
}

TEST_F(KxDatumTransFiles, UserGridsFromTheDataFolder)
{
    CopyToDat(QStringLiteral("ntv2/BETA2007.gsb"), QStringLiteral("BETA2007.gsb"));
    DatumTransWrite(folders.dat + QStringLiteral("UserNTv2.DAT"),
                    "! Eigene Gitter\r\n"
                    "[NTv2 - BeTA 2007: DHDN90 -> ETRS89]\r\n"
                    "A|1|0|0|0|0|0|0|0\r\nB|14|0|0|0|0|0|0|0\r\nBETA2007.gsb\r\n5|16|47|56\r\n"
                    "[Eigenes Gitter]   \r\n"
                    "! Quellsystem\r\n\r\n"
                    "Mein DHDN|1|598.1|73.7|418.2|6.7|-0.202|-0.045|2.455\r\nMein ETRS|14|0|0|0|0|0|0|0\r\n"
                    "BETA2007.gsb\r\n5|16|47|56\r\n"
                    "[Fehlt]\r\nA|1|0|0|0|0|0|0|0\r\nB|14|0|0|0|0|0|0|0\r\nfehlt.gsb\r\n5|16|47|56\r\n");
    KxDatumTransPool pool(nullptr, &table, &feedback);
    ASSERT_EQ(pool.GetCount(), 4); // BeTA, the two state transformations, the user's grid
    EXPECT_EQ(pool.GetAt(3)->GetName(), QStringLiteral("Eigenes Gitter"));
    // The order of the notes is the order of the work: the mesh of the built-in set, the repeated
    // name, two notes for the entry "Fehlt", and a closing summary. One bad entry does not stop
    // the reading of the next.
    const QStringList notes = NoteTexts(feedback);
    ASSERT_EQ(notes.size(), 5) << notes.join(u'\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("Die Datei POTED5.dat wurde nicht gefunden")));
    EXPECT_TRUE(notes[1].contains(QStringLiteral("in Zeile 2 wurde")));
    EXPECT_TRUE(notes[2].startsWith(QStringLiteral("Die Datei fehlt.gsb wurde nicht gefunden")));
    EXPECT_TRUE(notes[3].contains(QStringLiteral("mit Namen Fehlt")));
    EXPECT_EQ(notes[4], QStringLiteral("Beim Laden der NTv2-Transformationen traten Fehler auf."));

    // The user's grid links its own systems, compared without names.
    PlainDatum dhdn(table.FindByNumber(1), 0, 3), etrs(table.FindByNumber(2), 1, 32);
    EXPECT_TRUE(pool.GetAt(3)->IsApplicable(dhdn, etrs, true, table));
    EXPECT_FALSE(pool.GetAt(3)->IsApplicable(dhdn, etrs, false, table));
}

TEST_F(KxDatumTransFiles, UserGridsAreReadBeforeTheBuiltInOnesAreMadeAndMayTakeTheNameOfOneLeftOut)
{
    CopyToDat(QStringLiteral("ntv2/BETA2007.gsb"), QStringLiteral("BETA2007.gsb"));
    // Looks the name up in the definitions themselves, where field 0 is the name and field 1 the
    // kind, so the test needs no copy of the texts. The first definition of the kind wins; an
    // empty result is caught by the assertion at the start of the loop.
    const auto builtInName = [](int kind) {
        for (unsigned id : KxDatumTransPool::BuiltInIds())
            if (kxdatumtrans::Text(id).section(u'|', 1, 1).toInt() == kind)
                return kxdatumtrans::Text(id).section(u'|', 0, 0);
        return QString();
    };
    struct Case
    {
        QString name;
        bool accepted;
        qsizetype notesBefore; // before the pool is counted
        qsizetype notesAfter;
    };
    // The mesh's file is missing (its note comes once, when the built-in transformations are made); the state
    // transformation is in the pool.
    const Case cases[] = {
        {QStringLiteral("Eigenes Gitter"), true, 0, 1},
        {builtInName(KxDatumTrans::kAffineMesh), true, 1, 1},
        {builtInName(KxDatumTrans::kStateServer), false, 4, 4},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.name.isEmpty());
        DatumTransWrite(folders.dat + QStringLiteral("UserNTv2.DAT"),
                        "[" + c.name.toUtf8() + "]\r\nA|1|0|0|0|0|0|0|0\r\nB|14|0|0|0|0|0|0|0\r\nBETA2007.gsb\r\n5|16|47|56\r\n");
        // Fresh feedback and a fresh pool per case keep the counts apart, while the user file is
        // overwritten in place.
        KxRecordingFeedback notes;
        KxDatumTransPool pool(nullptr, &table, &notes);
        // Must be asked before GetCount. GetAddedCount reads the user's file, whereas GetCount
        // also makes the built-in transformations and so would add the mesh's note too early for
        // the first case.
        ASSERT_EQ(pool.GetAddedCount(), c.accepted ? 1 : 0) << c.name.toStdString();
        EXPECT_EQ(notes.Notes().size(), c.notesBefore) << NoteTexts(notes).join(u'\n').toStdString();
        // BeTA 2007, whose grid is at hand, and the two state transformations come first.
        ASSERT_EQ(pool.GetCount(), c.accepted ? 4 : 3) << c.name.toStdString();
        EXPECT_EQ(pool.GetAt(1)->GetKind(), KxDatumTrans::kStateServer);
        EXPECT_EQ(notes.Notes().size(), c.notesAfter) << NoteTexts(notes).join(u'\n').toStdString();
        EXPECT_TRUE(NoteTexts(notes)[0].startsWith(QStringLiteral("Die Datei POTED5.dat wurde nicht gefunden")));
        if (!c.accepted) {
            EXPECT_THROW(pool.GetAddedAt(0), std::out_of_range);
            continue;
        }
        // GetAt and GetAddedAt hand out the same object: the user's grid at 0 in its own list
        // follows three built-in ones and is therefore 3 in the whole pool.
        EXPECT_EQ(pool.GetAt(3), pool.GetAddedAt(0));
        EXPECT_EQ(pool.GetAddedAt(0)->GetName(), c.name);
        EXPECT_EQ(pool.IndexOf(pool.GetAddedAt(0)), 3);
    }
}

TEST_F(KxDatumTransFiles, AffineMeshInsideOnEdgeNearAndFar)
{
    CopyToDat(QStringLiteral("datumtrans/dat/POTED5.dat"), QStringLiteral("POTED5.dat"));
    KxAffineMesh mesh(kxdatumtrans::Text(24900), nullptr, &feedback);
    ASSERT_TRUE(mesh.IsValid());
    PlainDatum gk(table.FindByNumber(1), 0, 3), ed50(table.FindByNumber(5), 0, 3);
    const double t1[6] = {1.00001, 0.99998, 0.00002, -0.00003, -150.0, 120.0};
    // East is taken without its zone prefix of 3000000 and gets it back at the end. For 3520000 /
    // 5520000, e is 520000, north becomes 5520055.2 + 10.4 - 150 = 5519915.6, and east becomes
    // 519989.6 - 165.6 + 120 + 3000000 = 3519944.
    const auto expected = [&t1](double east, double north, double& outEast, double& outNorth) {
        const double e = east - 3e6;
        outNorth = t1[0] * north + t1[2] * e + t1[4];
        outEast = t1[1] * e + t1[3] * north + t1[5] + 3e6;
    };
    struct Case
    {
        double east, north;
        int result;
        int notes;
    };
    // Inside, on the shared edge (the first triangle of the file), 1 % of an edge outside, 88 km west (warned),
    // 167 km west (refused, and again once its nearest triangle is cached). The backward way of the warned point
    // warns too.
    const Case cases[] = {{3520000, 5520000, 1, 0}, {3550000, 5550000, 1, 0}, {3520000, 5499500, 1, 0},
                          {3480000, 5550000, 1, 1}, {3400000, 5550000, 0, 3}, {3400000, 5550000, 0, 4}};
    // The counts are totals over the loop. The fourth case has 1 note after its forward way and 2
    // after its backward way, so the refused fifth case ends at 3 and its repetition at 4.
    for (const Case& c : cases) {
        double a[3] = {c.east, c.north, 50.0}, b[3] = {0, 0, 9.0};
        EXPECT_EQ(mesh.Transform(a, gk, b, ed50, true, {}), c.result) << c.east;
        EXPECT_EQ(feedback.Notes().size(), c.notes) << c.east;
        // A refused point has no result to compare or to carry back.
        if (c.result != 1)
            continue;
        double e, n;
        expected(c.east, c.north, e, n);
        EXPECT_NEAR(b[0], e, 1e-6) << c.east;
        EXPECT_NEAR(b[1], n, 1e-6) << c.east;
        EXPECT_EQ(b[2], 9.0);
        double back[3] = {0, 0, 0};
        // Feeds the result back with the flag false. An error in inverting the affine formula
        // would show as a difference from the starting point.
        ASSERT_EQ(mesh.Transform(back, gk, b, ed50, false, {}), 1);
        EXPECT_NEAR(back[0], c.east, 1e-6);
        EXPECT_NEAR(back[1], c.north, 1e-6);
    }
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("nächste T001")));
    // Six forward calls leave two triangles in the cache, so using a triangle again adds no second
    // entry.
    EXPECT_EQ(mesh.GetCache(true).size(), 2u);
    // The coordinates go into the mesh as they come; the first datum is not asked for a
    // conversion.
    EXPECT_TRUE(gk.conformalCalls.isEmpty());
}

TEST_F(KxDatumTransFiles, AffineMeshCacheKeepsFourTrianglesAndReplacesTheFourth)
{
    CopyToDat(QStringLiteral("datumtrans/dat/POTED5.dat"), QStringLiteral("POTED5.dat"));
    KxAffineMesh mesh(kxdatumtrans::Text(24900), nullptr, &feedback);
    PlainDatum gk(table.FindByNumber(1), 0, 3), ed50(table.FindByNumber(5), 0, 3);
    // One point deep inside each of the five triangles, in file order.
    const double points[5][2] = {{3520000, 5520000}, {3580000, 5580000}, {3620000, 5520000}, {3680000, 5580000},
                                 {3720000, 5520000}};
    QStringList cached;
    for (const auto& p : points) {
        double a[3] = {p[0], p[1], 0}, b[3] = {0, 0, 0};
        ASSERT_EQ(mesh.Transform(a, gk, b, ed50, true, {}), 1);
    }
    for (const KxAffineMesh::Triangle& t : mesh.GetCache(true))
        cached.append(t.name);
    EXPECT_EQ(cached, (QStringList{QStringLiteral("T001"), QStringLiteral("T002"), QStringLiteral("T003"),
                                   QStringLiteral("T005")}));
    EXPECT_TRUE(mesh.GetCache(false).empty()) << "each direction keeps its own triangles";
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST_F(KxDatumTransFiles, SHTransStandInReceivesThePartsCalls)
{
    // No server factory is set yet. The object is valid all the same, Transform returns 0, and two
    // failed calls produce a single note.
    KxSHTrans withoutServer(kxdatumtrans::Text(24928), nullptr, &feedback);
    ASSERT_TRUE(withoutServer.IsValid());
    PlainDatum dhdn(table.FindByNumber(1), 0, 3), etrs(table.FindByNumber(2), 1, 32), nord(table.FindByNumber(10), 0, 3);
    double a[3] = {3500000, 6000000, 0}, b[3] = {0, 0, 0};
    EXPECT_EQ(withoutServer.Transform(a, dhdn, b, etrs, true, {}), 0);
    EXPECT_EQ(withoutServer.Transform(a, dhdn, b, etrs, true, {}), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(NoteTexts(feedback)[0].startsWith(QStringLiteral("Die Programmbibliothek 'SHTrans'")));

    QStringList calls;
    // The factory is shared by all KxSHTrans objects and refers to this test's local list. The
    // previous one is kept so that it can be put back at the end.
    const auto previous = KxSHTrans::SetServerFactory([&calls] { return std::make_unique<RecordingServer>(&calls); });
    // A new object is taken for each changed condition, since the one above has already failed and
    // told its note. Now the server can be made, but the file naming its database is absent.
    KxSHTrans noDatFile(kxdatumtrans::Text(24928), nullptr, &feedback);
    EXPECT_EQ(noDatFile.Transform(a, dhdn, b, etrs, true, {}), 0);
    EXPECT_EQ(NoteTexts(feedback).last(), QStringLiteral("Die Datei 'SHTrans.DAT' konnte im DAT-Verzeichnis nicht gefunden werden."));

    // The blanks around "sh.db" must be trimmed, as the expected path shows. The database just has
    // to exist; its content does not matter to the recording server.
    DatumTransWrite(folders.dat + QStringLiteral("SHTrans.dat"), "  sh.db  \r\n");
    DatumTransWrite(folders.dat + QStringLiteral("sh.db"), "x");
    KxSHTrans sh(kxdatumtrans::Text(24928), nullptr, &feedback);
    // The server knows systems by its own codes: 1 for DHDN90, 0 for ETRS89. The value -1 means
    // that it has none, and a transformation from such a system is refused further down.
    EXPECT_EQ(KxSHTrans::GetCode(dhdn), 1);
    EXPECT_EQ(KxSHTrans::GetCode(etrs), 0);
    EXPECT_EQ(KxSHTrans::GetCode(nord), -1);
    ASSERT_EQ(sh.Transform(a, dhdn, b, etrs, true, {}), 1);
    // Starts from the first result, 3500001 / 6000002, with the codes exchanged. The database is
    // opened once for both calls.
    ASSERT_EQ(sh.Transform(a, dhdn, b, etrs, false, {}), 1);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("OpenDatabase ") + folders.dat + QStringLiteral("sh.db"),
                                  QStringLiteral("Transform 1 0 3500000 6000000"),
                                  QStringLiteral("Transform 0 1 3500001 6000002")}));
    KxSHTrans fromNord(kxdatumtrans::Text(24928), nullptr, &feedback);
    EXPECT_EQ(fromNord.Transform(a, nord, b, etrs, true, {}), 0);
    KxSHTrans::SetServerFactory(previous);
}

TEST_F(KxDatumTransFiles, NRWTransStandInReceivesThePartsCalls)
{
    // Projection 0 with zone 2 is Gauss-Krüger, projection 1 with zone 32 is UTM.
    PlainDatum gk(table.FindByNumber(1), 0, 2), utm(table.FindByNumber(2), 1, 32);
    KxNRWTrans withoutLibrary(kxdatumtrans::Text(24929), nullptr, &feedback);
    double a[3] = {2500000, 5700000, 0}, b[3] = {0, 0, 0};
    EXPECT_EQ(withoutLibrary.Transform(a, gk, b, utm, true, {}), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(NoteTexts(feedback)[0].startsWith(QStringLiteral("Die Programmbibliothek 'KoordTrans'")));

    auto library = std::make_shared<RecordingLibrary>();
    // The factory hands the same library to every KxNRWTrans made from here on, so the recorded
    // calls pile up across objects until the list is cleared.
    const auto previous = KxNRWTrans::SetLibraryFactory([library] { return library; });
    DatumTransWrite(folders.work + QStringLiteral("NRWTrans.INI"), "[STUETZPUNKTDATEIEN]\r\nGK=gk.txt\r\nUTM=utm.txt\r\n");
    DatumTransWrite(folders.work + QStringLiteral("gk.txt"),
                    "# GK\r\nP1 2500000 5700000 OBJ=1\r\nP2 2501000 5700000 OBJ=1\r\nP3 2500000 5701000 OBJ=1\r\n"
                    "P4 2501000 5701000 OBJ=1\r\n");
    // P9 has no partner in the Gauss-Krüger file and must be left out, which gives four identical
    // points from five lines. The UTM eastings carry the zone 32 as a prefix.
    DatumTransWrite(folders.work + QStringLiteral("utm.txt"),
                    "P1 32300000 5700000 OBJ=1\r\nP2 32301000 5700000 OBJ=1\r\nP3 32300000 5701000 OBJ=1\r\n"
                    "P4 32301000 5701000 OBJ=1\r\nP9 1 1 OBJ=1\r\n");
    KxNRWTrans nrw(kxdatumtrans::Text(24929), nullptr, &feedback);
    ASSERT_EQ(nrw.Transform(a, gk, b, utm, true, {}), 1);
    EXPECT_EQ(nrw.GetIdenticalCount(), 4);
    EXPECT_EQ(b[0], 2500000 + 100.0);
    QStringList expected = {QStringLiteral("DEFSYSTEM 1 1 1"), QStringLiteral("DEFSYSTEM 2 1 2"),
                            QStringLiteral("DEFSYSTEM 3 4 2")};
    // Each identical point is first taken from system 1 to geographic coordinates and on to system
    // 2 in zone 32, so that both sets lie in one plane before the parameters are estimated.
    for (int i = 0; i < 4; ++i)
        expected << QStringLiteral("GKOGEG 1") << QStringLiteral("GEGGKO 2 32 3");
    // The first 4 is the type of transformation, the second the number of points. One TR2ANA per
    // point follows.
    expected << QStringLiteral("TR2PAR 4 4 0.1 0 0.0005");
    for (int i = 0; i < 4; ++i)
        expected << QStringLiteral("TR2ANA");
    // RKLINIR prepares the interpolation with the four points. The three calls behind it belong to
    // the point being transformed and come last.
    expected << QStringLiteral("RKLINIR 4 1 2 32 32") << QStringLiteral("GKOGEG 1") << QStringLiteral("GEGGKO 2 32 3")
             << QStringLiteral("RKLPUNR");
    EXPECT_EQ(library->calls, expected);
    NRWReportRecorder reports;
    // The scale's state is 0, so the report must show 1 and 0 ppm, not the 1.00002 (20 ppm) that
    // the library left in its place. ESHIFT is the first value, 0.5.
    nrw.ReportTo(&reports);
    EXPECT_EQ(reports.loaded, QStringLiteral("DatuTran.NRWTrans"));
    EXPECT_EQ(reports.outputs, 1);
    EXPECT_EQ(reports.fields.value(QStringLiteral("PTCOUNT")), QStringLiteral("4"));
    EXPECT_EQ(reports.fields.value(QStringLiteral("SCALE")), QStringLiteral("1")) << "scale not estimated";
    EXPECT_EQ(reports.fields.value(QStringLiteral("PPM")), QStringLiteral("0"));
    EXPECT_EQ(reports.fields.value(QStringLiteral("ESHIFT")), QStringLiteral("0.5"));
    EXPECT_EQ(reports.fields.value(QStringLiteral("$FILEGK")), folders.work + QStringLiteral("gk.txt"));

    // A Gauss-Krüger output in zone 2 is carried into zone 2 after the library's result.
    library->calls.clear();
    // With the flag false the second pair is the input: a is read as UTM and b receives the
    // Gauss-Krüger result.
    KxNRWTrans back(kxdatumtrans::Text(24929), nullptr, &feedback);
    ASSERT_EQ(back.Transform(b, gk, a, utm, false, {}), 1);
    // Just the end of the list is compared, since the preparation before it is the same kind of
    // sequence as above. Slot 3 appears in both steps and the output zone is 2.
    EXPECT_EQ(library->calls.mid(library->calls.size() - 3),
              (QStringList{QStringLiteral("RKLPUNR"), QStringLiteral("GKOGEG 3"), QStringLiteral("GEGGKO 3 2 3")}));

    // Three identical points are too few.
    DatumTransWrite(folders.work + QStringLiteral("utm.txt"),
                    "P1 32300000 5700000 OBJ=1\r\nP2 32301000 5700000 OBJ=1\r\nP3 32300000 5701000 OBJ=1\r\n");
    KxNRWTrans few(kxdatumtrans::Text(24929), nullptr, &feedback);
    EXPECT_EQ(few.Transform(a, gk, b, utm, true, {}), 0);
    EXPECT_TRUE(NoteTexts(feedback).last().startsWith(QStringLiteral("In den Passpunktdateien")));

    // The section name is now in mixed case, and a single CSV file replaces the two point files.
    // Its header has a north column for the target but none for the east, so the file is refused.
    DatumTransWrite(folders.work + QStringLiteral("NRWTrans.INI"), "[Stuetzpunktdateien]\r\nCSV=pp.csv\r\n");
    DatumTransWrite(folders.work + QStringLiteral("pp.csv"),
                    "pkz;lst_start;rechts_start;hoch_start;lst_ziel;north_ziel\r\nP1;1;2500000;5700000;2;5700000\r\n");
    KxNRWTrans csv(kxdatumtrans::Text(24929), nullptr, &feedback);
    EXPECT_EQ(csv.Transform(a, gk, b, utm, true, {}), 0);
    // The note on the file is followed by two more, hence the third from the end.
    EXPECT_TRUE(NoteTexts(feedback)[feedback.Notes().size() - 3].startsWith(QStringLiteral("Die Passpunktdatei")));
    // Puts the previous factory back, so that later tests do not find the recording library.
    KxNRWTrans::SetLibraryFactory(previous);
}

TEST_F(KxDatumTransFiles, NRWTransReportsIntoTheListItIsHanded)
{
    // The transformation's parameters go below the title of the caller's list, also where no program runs.
    PlainDatum gk(table.FindByNumber(1), 0, 2), utm(table.FindByNumber(2), 1, 32);
    KxNRWTrans nrw(kxdatumtrans::Text(24929), nullptr, &feedback);
    KxDatumTrans& special = nrw;
    NRWReportRecorder reports;
    // Called through the base class and without a library or an earlier Transform. The template is
    // still filled and put out once, with a point count of 0.
    special.Report(gk, utm, reports);
    EXPECT_EQ(reports.loaded, QStringLiteral("DatuTran.NRWTrans"));
    EXPECT_EQ(reports.outputs, 1);
    EXPECT_EQ(reports.fields.value(QStringLiteral("PTCOUNT")), QStringLiteral("0")) << "nothing transformed yet";
}
