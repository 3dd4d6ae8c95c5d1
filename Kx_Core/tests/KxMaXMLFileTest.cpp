// The MAXML coordinate file over the fixtures of tests/data/maxml (make_maxml_fixtures.py, lxml): the records
// handed out, field by field against the script's expected.txt (points in id order, lines with their headers,
// vertices and arc records, the arc radius numpy computes from the bulge), the sections read, points only for
// type 801, the attributes chosen on the sheet, lines built from point codes, dropped elements with 7602 and the
// documents refused.

#include "KxTestEnv.h"
#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "stdfile/KxMaXMLDecision.h"
#include "stdfile/KxMaXMLFile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// A copy of what one Read call hands out, so that a test can compare records after the reading is
// over. Points, line headers and arc records share this form, and `validity` tells them apart: 32
// is a header, while the three lowest bits say which coordinates a point has.
struct MaXmlFileRecord
{
    QString name;
    std::uint32_t validity = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    QString code;
    QString attributes;
};

/// The expected rows of one document of expected.txt.
QStringList MaXmlFileExpected(const QString& document)
{
    // A line ending in ".mxl" opens the section of that document, and the rows up to the next such
    // line belong to it. A document the file does not list gives an empty list, which then fails
    // the size check in ExpectRows as soon as there are records.
    QFile file(kxtest::DataPath(QStringLiteral("maxml/expected.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList rows;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // A document name switches the collecting on or off and is itself never a row.
        if (line.endsWith(QStringLiteral(".mxl")))
            inside = line == document;
        else if (inside)
            rows << line;
    }
    return rows;
}

// ReadAll opens a fixture, answers the sheet and collects the records; what else a test wants to
// know stays in `opened`, `feedback`, `types` and the file object the test owns.
class KxMaXMLFileTest : public KxXMLFileTestBase
{
protected:
    // The sheet keeps its choices in the settings: a fresh installation, so that no earlier run answers.
    void SetUp() override
    {
        KxXMLFileTestBase::SetUp();
        // The base has to be set up first, as the installation is placed in its temporary folder.
        // A fatal failure in SetUp keeps the test body from running against a missing
        // installation.
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    // previousFolder is taken when the fixture is constructed, thus before SetUp, so the next test
    // in the process starts from the same working folder.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    /// Opens the fixture with the sheet answered by `answer`; every record handed out.
    std::vector<MaXmlFileRecord> ReadAll(KxMaXMLFile& file, const QString& name,
                                         const std::function<void(KxMaXMLDecision&)>& answer = {})
    {
        // Feedback, object types and attribute count are set before Open, because Open already
        // asks the sheet and reads the document with them.
        file.SetFeedback(&feedback);
        file.SetObjectTypes(&types);
        file.SetAttributeCount(4);
        // The MAXML sheet is confirmed, after `answer` has changed it if one was given; a decision
        // of another kind is declined.
        feedback.DecideWith([&](KxDecision& decision) {
            auto* sheet = dynamic_cast<KxMaXMLDecision*>(&decision);
            if (sheet && answer)
                answer(*sheet);
            return sheet != nullptr;
        });
        std::vector<MaXmlFileRecord> records;
        // Kept in the fixture so that a test can tell a refused document from one that has no
        // records; both give an empty vector.
        opened = file.Open(kxtest::DataPath(QStringLiteral("maxml/") + name), 1);
        if (!opened)
            return records;
        // Sixteen characters of name and the closing zero. The check after each Read makes sure
        // that a name filling the field has not run over that zero.
        char16_t buffer[17] = {};
        // Records are numbered from 1, and a negative answer is the only end of the loop.
        for (std::int64_t n = 1;; ++n) {
            MaXmlFileRecord record;
            // Made anew for each record, so that a record without a code or attributes cannot show
            // those of the one before.
            tag_OBJINFO info;
            if (file.Read(buffer, &record.validity, n, &record.x, &record.y, &record.z, &info, nullptr) < 0)
                break;
            EXPECT_EQ(buffer[16], 0);
            record.name = QString::fromUtf16(buffer);
            record.code = info.pObjType ? info.pObjType->GetCode() : QString();
            record.attributes = info.attributes;
            records.push_back(record);
        }
        return records;
    }

    /// Each record against its row of expected.txt, field by field.
    static void ExpectRows(const std::vector<MaXmlFileRecord>& records, const QStringList& rows)
    {
        // Fatal because the rows are indexed by the record's number below; with fewer rows than
        // records the access would run past the list.
        ASSERT_EQ(records.size(), static_cast<std::size_t>(rows.size()));
        for (std::size_t k = 0; k < records.size(); ++k) {
            const MaXmlFileRecord& r = records[k];
            const QStringList f = rows[static_cast<int>(k)].split(u'|');
            const std::string where = rows[static_cast<int>(k)].toStdString();
            // The first field of a row decides what is compared: P has name, validity and three
            // coordinates, H has name and code, M has only a validity and expects a blank name,
            // and the remaining rows are arcs.
            if (f[0] == u"P") {
                // Names are handed out right-aligned in sixteen characters, so "VA" from the
                // expected row needs fourteen blanks in front before it can match.
                EXPECT_EQ(r.name, f[1].rightJustified(16, u' ')) << where;
                EXPECT_EQ(r.validity, f[2].toUInt()) << where;
                EXPECT_DOUBLE_EQ(r.x, f[3].toDouble()) << where;
                EXPECT_DOUBLE_EQ(r.y, f[4].toDouble()) << where;
                EXPECT_DOUBLE_EQ(r.z, f[5].toDouble()) << where;
            } else if (f[0] == u"H") {
                EXPECT_EQ(r.name, f[1].rightJustified(16, u' ')) << where;
                EXPECT_EQ(r.validity, KxStdFile::kHeaderRecord) << where;
                EXPECT_EQ(r.code, f[2]) << where;
            } else if (f[0] == u"M") {
                EXPECT_EQ(r.name, QString(16, u' ')) << where;
                EXPECT_EQ(r.validity, f[1].toUInt()) << where;
            } else {
                EXPECT_EQ(r.validity, 1u) << where;
                // The radius is computed, on the script's side by numpy, so it is compared with a
                // tolerance. It is also compared without its sign: the rows hold the size of the
                // radius, and the direction of an arc is not checked here.
                EXPECT_NEAR(std::fabs(r.x), f[1].toDouble(), 1e-9) << where;
                EXPECT_EQ(r.y, f[2].toDouble()) << where;
                EXPECT_EQ(r.z, 0.0) << where;
            }
        }
    }

    KxObjectTypes types{0};
    KxRecordingFeedback feedback;
    int opened = 0;
    QString previousFolder = QDir::currentPath();
};

TEST_F(KxMaXMLFileTest, PlanEntitiesGiveThePointsInIdOrderAndThenTheLines)
{
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    const std::vector<MaXmlFileRecord> records = ReadAll(file, QStringLiteral("plan.mxl"));
    ASSERT_EQ(opened, 1);
    // Exactly one decision in the list: the sheet is asked once for the whole file, and no other
    // decision comes up.
    EXPECT_EQ(feedback.Decisions(), QStringList(QStringLiteral("7602: MaXML Import")));
    // Both flags tell what the document contains, not what was read from it: the session is
    // reported although its point S1 is left out below.
    EXPECT_TRUE(file.HasPlanEntities());
    EXPECT_TRUE(file.HasObservationSession());
    ExpectRows(records, MaXmlFileExpected(QStringLiteral("plan.mxl")));
    // The session's point is not read when the file has plan entities; a point without coordinates, the second
    // element of an id and the point of an unknown code are not there.
    for (const char* id : {"S1", "X0", "U1"})
        EXPECT_EQ(file.GetPoints().count(id), 0u) << id;
    // The points are keyed by their id, while the name handed out can differ: the point with id P3
    // is called Oak.
    EXPECT_EQ(file.GetPoints().at("P3").name, QStringLiteral("Oak"));
    // The answer depends on the type of the file: 1 for the line type, 0 for the point type
    // further down.
    EXPECT_EQ(file.CheckUniquePointNames(), 1);
}

TEST_F(KxMaXMLFileTest, AFailingElementIsDroppedWith7602NamingItsLineAndTheReadingGoesOn)
{
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    ReadAll(file, QStringLiteral("plan.mxl"));
    ASSERT_EQ(opened, 1);
    const QString path = kxtest::DataPath(QStringLiteral("maxml/plan.mxl"));
    // Fatal because both notes are indexed next. The two failures are of different kinds: a code
    // that no description covers, and a polyline that refers to Z9 before that point has been
    // read. Neither stops the opening, so `opened` is 1 all the same.
    ASSERT_EQ(feedback.Notes().size(), 2) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(feedback.Notes()[0], QStringLiteral("MaXML: Fehler beim Lesen von Datei %1: Zeile 129: Der Code c7 "
                                                  "ist nicht beschrieben.")
                                       .arg(path));
    EXPECT_EQ(feedback.Notes()[1], QStringLiteral("MaXML: Fehler beim Lesen von Datei %1: Zeile 229: Der Punkt Z9 "
                                                  "ist noch nicht gelesen.")
                                       .arg(path));
    // The polyline with the forward reference is gone; the point after it is read.
    ASSERT_EQ(file.GetLines().size(), 3u);
    // Z9 is in the file, just too late for the polyline. References are resolved against the
    // points read so far, so the order of the elements in the document matters.
    EXPECT_EQ(file.GetPoints().count("Z9"), 1u);
}

TEST_F(KxMaXMLFileTest, StationsOfALineTakeItsCodeAndAClosedAreaReturnsToItsFirstVertex)
{
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    ReadAll(file, QStringLiteral("plan.mxl"));
    ASSERT_EQ(file.GetLines().size(), 3u);
    const MaXMLLine& area = file.GetLines()[1];
    // Three stations give four ids, since the area repeats its first vertex at the end.
    EXPECT_EQ(area.vertices, (std::vector<std::string>{"E1", "E2", "E3", "E1"}));
    // The station has no name of its own, so its id E2 serves as one, and its code Hecke comes
    // from the line it belongs to.
    const MaXMLPoint& unnamed = file.GetPoints().at("E2");
    EXPECT_EQ(unnamed.name, QStringLiteral("E2"));
    ASSERT_NE(unnamed.lineInfo.pObjType, nullptr);
    EXPECT_EQ(unnamed.lineInfo.pObjType->GetCode(), QStringLiteral("Hecke"));
    // A closed polyline stays open: A, its marker, C, its marker.
    EXPECT_EQ(file.GetLines()[2].vertices, (std::vector<std::string>{"A", "-1", "C", "-1"}));
}

TEST_F(KxMaXMLFileTest, Type801HandsOutPointsOnlyAndTheLinesPointsAsPoints)
{
    KxMaXMLFile file(KxMaXMLFile::kPointType, nullptr, 0);
    const std::vector<MaXmlFileRecord> records = ReadAll(file, QStringLiteral("plan.mxl"));
    ASSERT_EQ(opened, 1);
    // The same document gives three lines under the line type; here the lines are not built at
    // all.
    EXPECT_TRUE(file.GetLines().empty());
    EXPECT_EQ(file.CheckUniquePointNames(), 0);
    QStringList names;
    for (const MaXmlFileRecord& record : records) {
        // At least one of the three coordinate bits must be set. A line header would fail this,
        // since 32 & 7 is 0.
        EXPECT_NE(record.validity & 7u, 0u) << record.name.toStdString();
        // The padding goes away before the comparison. LONGIDENTIFIER-1 has exactly sixteen
        // characters and so fills the name field without any.
        names << record.name.trimmed();
    }
    // Referenced points come as points; stations exist only inside the skipped area.
    EXPECT_EQ(names, QStringList({"VA", "VB", "Base", "VC", "LONGIDENTIFIER-1", "A1", "H", "Oak", "Later"}));
}

TEST_F(KxMaXMLFileTest, AFileWithOnlyAnObservationSessionGivesItsPoints)
{
    KxMaXMLFile file(KxMaXMLFile::kPointType, nullptr, 0);
    const std::vector<MaXmlFileRecord> records = ReadAll(file, QStringLiteral("session.mxl"));
    ASSERT_EQ(opened, 1);
    // Without plan entities the session is the source of the points, while in plan.mxl, which has
    // both, the session's point S1 stays out.
    EXPECT_FALSE(file.HasPlanEntities());
    ExpectRows(records, MaXmlFileExpected(QStringLiteral("session.mxl")));
}

TEST_F(KxMaXMLFileTest, TheTickedAttributesFillTheirSlotsAndTheSheetOffersTheCatalogue)
{
    KxMaXMLFile file(KxMaXMLFile::kPointType, nullptr, 0);
    std::set<QString> offered;
    // This runs while the file is being opened, before the points are coded. The offer is copied
    // out so that it can be compared after the opening, and an attribute is chosen by writing the
    // slot number behind its entry.
    const std::vector<MaXmlFileRecord> records = ReadAll(file, QStringLiteral("plan.mxl"), [&](KxMaXMLDecision& sheet) {
        EXPECT_FALSE(sheet.HasLines());
        offered = sheet.offered;
        sheet.answer.chosen = {QStringLiteral("Tree|Height|1"), QStringLiteral("Tree|Species|3")};
    });
    EXPECT_EQ(offered, (std::set<QString>{QStringLiteral(".|Code|"), QStringLiteral("Fence|Linie|"),
                                          QStringLiteral("Tree|Height|"), QStringLiteral("Tree|Species|")}));
    // The names still have their leading blanks here, so they are trimmed for the search.
    const auto oak = std::find_if(records.begin(), records.end(),
                                  [](const MaXmlFileRecord& r) { return r.name.trimmed() == u"Oak"; });
    ASSERT_NE(oak, records.end());
    EXPECT_EQ(oak->code, QStringLiteral("Tree"));
    // Height fills slot 1 and Species slot 3. Slot 2 was given to nobody but keeps its place
    // between the two separators, so that Quercus stays the third attribute.
    EXPECT_EQ(oak->attributes, QStringLiteral("12.5||Quercus"));
}

TEST_F(KxMaXMLFileTest, LinesBuiltFromAnAttributeNumberAreNamedInOrder)
{
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    const std::vector<MaXmlFileRecord> records = ReadAll(file, QStringLiteral("lines.mxl"), [](KxMaXMLDecision& sheet) {
        EXPECT_TRUE(sheet.HasLines());
        // Method 2 builds the lines from the value of an attribute, here Linie: the sheet's answer
        // alone turns the points of this document into two lines.
        sheet.answer.lineMethod = 2;
        sheet.answer.lineAttribute = QStringLiteral("Linie");
    });
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(types.GetLinkMethod(nullptr, nullptr, nullptr), 2) << "the object types take the sheet's method";
    QStringList seen;
    for (const MaXmlFileRecord& record : records)
        seen << QStringLiteral("%1:%2").arg(record.name.trimmed()).arg(record.validity);
    // Each header, validity 32, is followed by the points of its line with validity 7. The points
    // are regrouped by line: K3 comes before K2 because it belongs to the first one.
    EXPECT_EQ(seen, QStringList({"L-000001:32", "K1:7", "K3:7", "L-000002:32", "K2:7", "K4:7"}));
    EXPECT_EQ(records.front().code, QStringLiteral("Fence"));
}

TEST_F(KxMaXMLFileTest, DocumentsThatAreNoMaXmlAreRefused)
{
    const struct
    {
        const char* file;
        unsigned text;
    } cases[] = {{"nodecl.mxl", 7400}, {"other.mxl", 7601}};
    for (const auto& c : cases) {
        // A new feedback and a new file for each document, so that the counts below start from
        // nothing.
        KxRecordingFeedback dialog;
        KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
        file.SetFeedback(&dialog);
        const QString path = kxtest::DataPath(QStringLiteral("maxml/") + QString::fromUtf8(c.file));
        EXPECT_EQ(file.Open(path, 1), 0) << c.file;
        // Both documents are refused with one question under the same module and help id; just the
        // text differs, between an XML error and a document that is well formed but no MAXML.
        ASSERT_EQ(dialog.Questions().size(), 1) << c.file;
        EXPECT_EQ(dialog.Questions().front().question.module, QStringLiteral("MaXML"));
        EXPECT_EQ(dialog.Questions().front().question.helpId, 7602u);
        if (c.text == 7601)
            EXPECT_EQ(dialog.Messages().front(),
                      QStringLiteral("Die Datei %1 ist keine gültige MaXML Datei").arg(path));
        else
            EXPECT_TRUE(dialog.Messages().front().startsWith(QStringLiteral("XML-Fehler in Datei %1 : ").arg(path)))
                << dialog.Messages().front().toStdString();
        // The refusal comes before the sheet, so the user is not asked to choose attributes for a
        // file that cannot be read.
        EXPECT_TRUE(dialog.Decisions().isEmpty()) << c.file;
        // In batch nobody is asked: the error file names the file.
        KxRecordingFeedback batch;
        KxMaXMLFile quiet(KxMaXMLFile::kLineType, nullptr, 1);
        quiet.SetFeedback(&batch);
        // Without dialogs the same refusal goes to the application's log instead of a question.
        quiet.SetShowDialog(0);
        // The log belongs to the application and outlives the file object; emptied here so that
        // the single entry expected below is the one of this Open.
        app.Log().clear();
        EXPECT_EQ(quiet.Open(path, 1), 0) << c.file;
        EXPECT_TRUE(batch.Questions().isEmpty()) << c.file;
        ASSERT_EQ(app.Log().size(), 1) << c.file;
        EXPECT_TRUE(app.Log().front().contains(QStringLiteral("im Stapelbetrieb nicht bereinigt werden")))
            << app.Log().front().toStdString();
    }
}

TEST_F(KxMaXMLFileTest, AWrongEndTagFailsTheScanWith7602NamingFileLineAndReason)
{
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    const std::vector<MaXmlFileRecord> records = ReadAll(file, QStringLiteral("malformed.mxl"));
    EXPECT_EQ(opened, 0);
    // ReadAll returns as soon as the opening fails, so no record is requested from a file that did
    // not open.
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(feedback.Decisions().isEmpty()) << "no sheet for a document that does not read";
    ASSERT_EQ(feedback.Notes().size(), 1);
    const QString note = feedback.Notes().front();
    // The reader skips the plan entities whole in the scan and meets the mismatch at the root's end tag.
    EXPECT_TRUE(note.startsWith(QStringLiteral("MaXML: Fehler beim Lesen von Datei %1: Fehler in Zeile 7, Spalte 12: "
                                               "Falsches Abschlussetikett")
                                    .arg(kxtest::DataPath(QStringLiteral("maxml/malformed.mxl")))))
        << note.toStdString();
    // A "%s" still in the text would mean that a placeholder of the message was not filled in.
    EXPECT_FALSE(note.contains(QStringLiteral("%s"))) << note.toStdString();
}

TEST_F(KxMaXMLFileTest, TheProgressNamesTheLoadAndCancellingItFailsTheOpening)
{
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    feedback.StopAtProgress(2);
    ReadAll(file, QStringLiteral("plan.mxl"));
    // Cancelling counts as a failed opening, not as a file with fewer points.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(feedback.Texts(), QStringList(QStringLiteral("Lade MaXML-Datei...")));
    // The progress has to be ended exactly once on the way out after a cancel as well, or its
    // display would stay open.
    EXPECT_EQ(feedback.EndProgressCalls(), 1);
}

TEST_F(KxMaXMLFileTest, ACancelledSheetLoadsNothing)
{
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    file.SetFeedback(&feedback);
    // The sheet is the point of no return: declining it makes Open answer 0, and the point map is
    // still empty because the points are loaded after the choice.
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(file.Open(kxtest::DataPath(QStringLiteral("maxml/plan.mxl")), 1), 0);
    EXPECT_TRUE(file.GetPoints().empty());
}
} // namespace

#include "stdfile/ui/KxMaXMLDialog.h"
#include "testsupport/KxUiProbe.h"

namespace
{
// With lines the sheet has three pages, without them two. The line page's list is built from the
// offered entries: Linie is offered under Fence and under Tree but appears once.
TEST_F(KxMaXMLFileTest, TheSheetShowsTheLinePageOnlyForLinesWithTheAttributesAsLineCodeChoices)
{
    const struct
    {
        bool lines;
        int pages;
    } cases[] = {{true, 3}, {false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        KxMaXMLDecision decision(c.lines);
        decision.offered = {QStringLiteral(".|Code|"), QStringLiteral("Fence|Linie|"), QStringLiteral("Tree|Linie|"),
                            QStringLiteral("Tree|Species|")};
        decision.answer.lineAttribute = QStringLiteral("Linie");
        // Registered before Decide, which shows the sheet modally and returns only when the
        // handler has closed it with OK.
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxMaXMLDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(d.caption(), QStringLiteral("MaXML Import"));
            EXPECT_EQ(sheet->GetPageCount(), c.pages);
            if (c.lines) {
                auto* list = dynamic_cast<kxw::ComboBox*>(sheet->m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId));
                ASSERT_NE(list, nullptr);
                QStringList items;
                for (int k = 0; k < list->GetCount(); ++k)
                    items << list->GetLBText(k);
                // Each attribute name once, in the order of the entries.
                EXPECT_EQ(items, QStringList({"Code", "Linie", "Species"}));
                // The attribute preset in the decision is selected when the sheet opens: Linie is
                // at index 1 of Code, Linie, Species. Index 2 is then chosen, to see the change
                // arrive in the answer.
                EXPECT_EQ(list->GetCurSel(), 1);
                list->SetCurSel(2);
            }
            d.click(IDOK);
        });
        ASSERT_TRUE(KxMaXMLDialog::Decide(decision));
        EXPECT_TRUE(decision.answer.chosen.empty()) << "nothing ticked";
        // With the line page the answer is the newly chosen Species; without it nothing can change
        // the attribute, and the preset Linie comes back.
        EXPECT_EQ(decision.answer.lineAttribute, QString::fromUtf8(c.lines ? "Species" : "Linie"));
    }
}
} // namespace

namespace
{
TEST_F(KxMaXMLFileTest, TheSheetOffersTheConfirmedLineBuildingTheNextTime)
{
    // Each run starts from a fresh decision with Code preset, so whatever the second run shows
    // beyond that must come from the stored settings and not from the object of the first run.
    const auto run = [&](const std::function<void(KxMaXMLDialog&)>& onSheet) {
        KxMaXMLDecision decision(true);
        decision.offered = {QStringLiteral(".|Code|"), QStringLiteral("Fence|Linie|")};
        decision.answer.lineAttribute = QStringLiteral("Code");
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxMaXMLDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            onSheet(*sheet);
            d.click(IDOK);
        });
        EXPECT_TRUE(KxMaXMLDialog::Decide(decision));
        return decision.answer.lineMethod;
    };
    // The first run finds nothing stored, so the preset Code is selected at index 0. It then
    // confirms method 2 and Linie at index 1.
    EXPECT_EQ(run([](KxMaXMLDialog& sheet) {
                  sheet.m_pageL.m_nMethod = 2;
                  auto* list = dynamic_cast<kxw::ComboBox*>(sheet.m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId));
                  ASSERT_NE(list, nullptr);
                  EXPECT_EQ(list->GetCurSel(), 0);
                  list->SetCurSel(1);
              }),
              2);
    // The stored choice wins over the preset: the decision again says Code, yet the sheet opens
    // with method 2 and Linie.
    run([](KxMaXMLDialog& sheet) {
        EXPECT_EQ(sheet.m_pageL.m_nMethod, 2);
        auto* list = dynamic_cast<kxw::ComboBox*>(sheet.m_pageL.GetDlgItem(KxTachyPageL::kCodingPartId));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetLBText(list->GetCurSel()), QStringLiteral("Linie"));
    });
}
} // namespace
