// A data set written through KxOkstraFile into the class library double's XML form and read back by Preload holds
// the same objects, properties and geometry; python3 with lxml (data/okstra/okstra_xml_check.py) reads the written
// file as well-formed UTF-8 with unique ids, every reference resolved and the header items present.

#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraFile.h"

#include "KxTestEnv.h"
#include "drawing/KxPolyVertex.h"
#include "okstra/OklabiGeometrie.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxOklabiDoubleData.h"
#include "testsupport/KxOklabiDoubleXml.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QBuffer>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// The data set of every value kind: texts, numbers, flags, dates, colour and key relations, text lists, both
/// generations of geometry.
void OkstraDataSetFill(Oklabi::Datenbestand* data)
{
    Oklabi::Fachobjekt* tree = KxOkstra::CreateFachobjekt(data, QStringLiteral("Baum"));
    // The angle brackets, the ampersand, the quotes and the umlauts make the text depend on
    // correct escaping and on UTF-8 in the file.
    KxOkstra::SetString(tree, QStringLiteral("Punktnummer"), QStringLiteral("B <1> & \"Grünstreifen\""));
    KxOkstra::SetBoolean(tree, QStringLiteral("gefaellt"), true);
    KxOkstra::SetInt(tree, QStringLiteral("Pflanzjahr"), 1987);
    // Seventeen significant digits: a writer that shortens numbers would change the value, and the
    // test compares it exactly.
    KxOkstra::SetDouble(tree, QStringLiteral("Baumhoehe"), 17.123456789012345);
    KxOkstra::SetDatum(tree, QStringLiteral("Datum_der_Faellung"), QStringLiteral("24.12.2019"));
    // The steps build on each other: the rows are fetched first, Key_AddTable turns them into
    // objects of the data set and fills the entries, and only then can the entry for key 5 be
    // found and related to the tree.
    KxOkstraKeyTable rows;
    KxOkstra::Key_GetAssetState(rows);
    KxOkstraKeyEntries states;
    KxOkstra::Key_AddTable(data, QStringLiteral("Bestandsstatus"), rows, states, true);
    KxOkstra::SetObjekt(tree, QStringLiteral("Bestandsstatus"), KxOkstra::Key_FindEntry(states, QStringLiteral("5")));
    // A double without a value is stored, to check that it doesn't come back from the file as 0 or
    // as an empty text.
    tree->Setze(QStringLiteral("Stammhoehe"), Oklabi::AnyType(Oklabi::eTypDouble));

    Oklabi::Fachobjekt* label = KxOkstra::CreateFachobjekt(data, QStringLiteral("Beschriftung"));
    KxOkstra::AddString(label, QStringLiteral("Text"), QStringLiteral("Zeile 1"));
    // The second line is empty on purpose; the list must still have two entries after reading.
    KxOkstra::AddString(label, QStringLiteral("Text"), QString());
    KxOkstra::SetObjekt(label, QStringLiteral("Schriftfarbe"), KxOkstra::CreateRGBColor(data, 0x0080FFul));

    KxOkstra::CreatePointObject(data, 2, QStringLiteral("P1"), QStringLiteral("101"), 7, 1.5, 2.5, 3.25, false);
    KxOkstra::CreatePointObject(data, 1, QStringLiteral("P2"), QStringLiteral("101"), 3, 4.5, 5.5, 0, true);
    // The outline runs from (0, 0) over (10, 0) to (10, 10). The fourth vertex is left as created
    // and closes it at the start. The bulge on the first vertex makes the first segment an arc, so
    // curved and straight parts are both covered.
    std::vector<tagPOLYVERTEX> vertices(4);
    vertices[0].bulge = -3.0;
    vertices[1].x = 10;
    vertices[2].x = 10;
    vertices[2].y = 10;
    Oklabi::Fachobjekt* line = KxOkstra::CreateFachobjekt(data, QStringLiteral("allgemeines_Linienobjekt"));
    // The same vertices are stored twice on one object, directly as its geometry property and
    // through a related line object, so that both forms can be read back from it.
    line->Setze(QStringLiteral("Liniengeometrie"), Oklabi::AnyType::Erzeuge(KxOkstra::CreateLineObject_2(vertices)));
    KxOkstra::AddObjekt(line, QStringLiteral("dargestellt_von_Linie"), KxOkstra::CreateLineObject(data, vertices));
    Oklabi::Fachobjekt* area = KxOkstra::CreateFachobjekt(data, QStringLiteral("allgemeines_Flaechenobjekt"));
    area->Setze(QStringLiteral("Flaechengeometrie"), Oklabi::AnyType::Erzeuge(KxOkstra::CreateAreaObject_2(vertices)));
    // Unlike the line, the area is handed in, and no relation is added here by the caller.
    KxOkstra::CreateAreaObject(data, area, vertices);
}

QByteArray OkstraDataSetXml(Oklabi::Datenbestand* data)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The data set must come from the library double, since the cast result is used without a
    // check. Writing into memory gives a text of the whole content that can be compared before and
    // after the trip through the file.
    KxOklabiDoubleXml::Write(buffer, *dynamic_cast<KxOklabiDoubleData*>(data), {});
    return buffer.data();
}

TEST(KxOkstraDataSetTest, ADataSetWrittenAndReadBackHoldsTheSameObjectsPropertiesAndGeometry)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder is made before any file is opened, and the double's first setting names its
    // parent. Its name goes with the schema version 2.017 chosen below.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("schema/2017")));
    KxOklabiDouble library;
    library.settings[0] = folder.filePath(QStringLiteral("schema"));
    KxRecordingFeedback feedback;
    const QString target = folder.filePath(QStringLiteral("plan.xml"));
    QByteArray written;
    {
        // The inner block ends the writing file object before a second one opens the same path, so
        // what is read can only come from the disk.
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_EQ(file.OpenFile(target, 4), 1);
        file.SetSchemaVersion(QStringLiteral("2.017"));
        file.SetFblVersion(2, 17, QStringLiteral("Bayern"));
        file.SetMetaData(QStringLiteral("Plan"), QStringLiteral("Meier"), QStringLiteral("Amt"), QStringLiteral("frei"));
        // Versions and metadata are set before this call, and the data set is fetched and filled
        // after it.
        file.InitForSave();
        OkstraDataSetFill(file.GetOkData());
        // The comparison text is taken before saving, so it shows what was filled in and not what
        // saving may have made of it.
        written = OkstraDataSetXml(file.GetOkData());
        file.SaveToXML();
    }
    KxOkstraFile read(false, false, false, false, &feedback);
    ASSERT_EQ(read.OpenFile(target, 1), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Comparing the whole text catches a lost, added or reordered object without naming each one.
    // The metadata is checked on its own below.
    EXPECT_EQ(OkstraDataSetXml(read.GetOkData()).toStdString(), written.toStdString());
    QString meta[4];
    read.GetMetaData(&meta[0], &meta[1], &meta[2], &meta[3]);
    EXPECT_EQ(QStringList(std::begin(meta), std::end(meta)), (QStringList{"Plan", "Meier", "Amt", "frei"}));

    // The values read through the typed access.
    auto* data = dynamic_cast<KxOklabiDoubleData*>(read.GetOkData());
    Oklabi::Fachobjekt* tree = data->ObjectsOf(QStringLiteral("Baum")).at(0);
    EXPECT_EQ(KxOkstra::GetString(tree, QStringLiteral("Punktnummer"), false, false, 0),
              QStringLiteral("B <1> & \"Grünstreifen\""));
    EXPECT_EQ(KxOkstra::GetDouble(tree, QStringLiteral("Baumhoehe"), false), 17.123456789012345);
    EXPECT_EQ(KxOkstra::GetDatum(tree, QStringLiteral("Datum_der_Faellung"), false), QStringLiteral("24.12.2019"));
    QString key;
    QString text;
    KxOkstra::Key_GetKeyValue(KxOkstra::GetObjekt(tree, QStringLiteral("Bestandsstatus"), false), 2, 17, key, text);
    // Key and text come from the related entry, which shows that the reference between the two
    // objects was resolved on reading.
    EXPECT_EQ(key + QLatin1Char(' ') + text, QStringLiteral("5 zerstört"));
    EXPECT_EQ(KxOkstra::GetDouble(tree, QStringLiteral("Stammhoehe"), true), 1e100) << "unset stays unset";
    Oklabi::Fachobjekt* label = data->ObjectsOf(QStringLiteral("Beschriftung")).at(0);
    EXPECT_EQ(KxOkstra::GetRGBColor(label, QStringLiteral("Schriftfarbe"), false), 0x0080FFul);
    std::vector<Oklabi::Text> texts;
    EXPECT_EQ(KxOkstra::GetStringList(label, QStringLiteral("Text"), texts, 0), 2);
    Oklabi::Fachobjekt* line = data->ObjectsOf(QStringLiteral("allgemeines_Linienobjekt")).at(0);
    for (int major : {1, 2}) {
        std::vector<tagPOLYVERTEX> vertices;
        KxOkstra::GetLineObject(line, vertices, major);
        // Only a lower bound is asked for, because the number of vertices may differ between the
        // two forms. It also guards the access to the first and last vertex below.
        ASSERT_GE(vertices.size(), 3u) << major;
        EXPECT_NEAR(vertices[0].bulge, -3.0, 1e-8) << major;
        // The corner is searched for rather than expected at an index, for the same reason.
        EXPECT_TRUE(std::any_of(vertices.begin(), vertices.end(),
                                [](const tagPOLYVERTEX& v) { return v.x == 10.0 && v.y == 10.0; }))
            << major;
        EXPECT_EQ(vertices.back().x, 0.0) << "back at the start: " << major;
    }
    Oklabi::Fachobjekt* area = data->ObjectsOf(QStringLiteral("allgemeines_Flaechenobjekt")).at(0);
    std::vector<tagPOLYVERTEX> outline;
    // Four vertices for a triangle: the start is counted again at the end.
    EXPECT_EQ(KxOkstra::GetAreaObject(area, outline, 1), 4);

    // python3 with lxml, an independent reader of the file.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    // The skip comes after the checks above, so they have run in any case, and a failure among
    // them still counts.
    if (python.isEmpty()) GTEST_SKIP() << "no python3";
    QProcess check;
    check.start(python, {kxtest::DataPath(QStringLiteral("okstra/okstra_xml_check.py")), target});
    ASSERT_TRUE(check.waitForFinished(30000));
    // The error output is joined to the answer, so a script that breaks off shows its message in
    // the comparison, and a missing lxml can be told from a faulty file.
    const QString answer = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError()).trimmed();
    if (answer.contains(QLatin1String("No module named 'lxml'"))) GTEST_SKIP() << "no lxml";
    EXPECT_EQ(answer, QStringLiteral("ok"));
    EXPECT_EQ(check.exitCode(), 0);
}
} // namespace

TEST(KxOkstraDataSetTest, AValueOfAnUnknownTypeNumberReadsAsUnsetAndKeepsTheOthers)
{
    // A "typ" number that names no value type (98) once made a type the enumeration cannot hold.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("daten.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<okstra:Datenbestand xmlns:okstra="http://schema.okstra.de/okstra" xmlns:gml="http://www.opengis.net/gml/3.2" version="2.017" fbl="2.17" bundesland="">
  <okstra:Baum gml:id="k1">
    <okstra:Punktnummer typ="4">B1</okstra:Punktnummer>
    <okstra:Baumhoehe typ="98">17.5</okstra:Baumhoehe>
    <okstra:Stammhoehe typ="3">1.25</okstra:Stammhoehe>
  </okstra:Baum>
</okstra:Datenbestand>
)");
    // Closing writes out what is still buffered; the reader opens the file by its path and would
    // otherwise find it incomplete.
    file.close();
    KxOklabiDouble library;
    KxOklabiDouble::Input input;
    QString error;
    ASSERT_TRUE(KxOklabiDoubleXml::Read(path, input, &error)) << error.toStdString();
    // Reading comes first because the version it finds is needed to create the data set, and the
    // objects are then added by the fill function it leaves in the input.
    KxOklabiDoubleData data(library, input.version);
    input.fill(data);
    const auto trees = data.ObjectsOf(QStringLiteral("Baum"));
    ASSERT_EQ(trees.size(), 1u);
    KxOklabiDoubleObject* tree = trees.at(0);
    const auto& values = tree->Values();
    // Three values, so the one with the unknown type keeps its entry instead of being dropped. It
    // is undefined and unset, and its text 17.5 is not taken over as a number.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values.at(QStringLiteral("Baumhoehe")).GibTyp(), Oklabi::eTypUndefiniert);
    EXPECT_TRUE(values.at(QStringLiteral("Baumhoehe")).IstUnbelegt());
    // One neighbour stands before the faulty value in the file and one after it, so reading must
    // go on past it.
    EXPECT_EQ(KxOkstra::GetString(tree, QStringLiteral("Punktnummer"), false, false, 0), QStringLiteral("B1"));
    EXPECT_EQ(KxOkstra::GetDouble(tree, QStringLiteral("Stammhoehe"), false), 1.25);
}
