// The point selections by validity, time, object type, role and station, and their dialogs. The expected names of the
// validity, time and object-type selections come from tests/data/ptselect/criteria.txt, written by
// make_selections.py beside it, which evaluates the same conditions independently with python3's datetime.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"
#include "KxTestEnv.h"

#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "project/KxCommandTable.h"
#include "ptselect/KxPointSelCriteria.h"
#include "ptselect/ui/KxPointSelCommands.h"
#include "ptselect/ui/KxSelObsDialog.h"
#include "ptselect/ui/KxSelPointDialog.h"
#include "ptselect/ui/KxSelStationDialog.h"
#include "ptselect/ui/KxSelTimeDialog.h"
#include "ptselect/ui/KxSelValidDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTime>

#include <gtest/gtest.h>

namespace kxpointseltest
{
const QStringList kCodes{QStringLiteral("ZEITPKT"), QStringLiteral("ZEITGEB"), QStringLiteral("ZEITBAUM")};

/// The lines of the fixture without comments, split at "|".
std::vector<QStringList> FixtureRows()
{
    std::vector<QStringList> rows;
    QFile file(kxtest::DataPath(QStringLiteral("ptselect/criteria.txt")));
    if (!file.open(QIODevice::ReadOnly)) return rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty() && !text.startsWith(u'#')) rows.push_back(text.split(u'|'));
    }
    return rows;
}

double DayCount(const QString& isoDate)
{
    return double(QDate(1949, 12, 31).daysTo(QDate::fromString(isoDate, Qt::ISODate)));
}

double DayFraction(const QString& hourMinute)
{
    return QTime(0, 0).secsTo(QTime::fromString(hourMinute, QStringLiteral("HH:mm"))) / 86400.0;
}

QStringList Split(const QString& list)
{
    return list.isEmpty() ? QStringList() : list.split(u',');
}

/// The fixture's points in a project whose three codes hold the attributes "Datum" and "Zeit"; the settings of the
/// dialogs go into a folder of the test's own.
class Fixture : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxObjectTypes& types = *KxCoreServices::Get().GetObjectTypes();
        for (const QString& code : kCodes) {
            KxObjectType* type = types.GetObjectType(code, 1, 1);
            ASSERT_NE(type, nullptr);
            type->ClearAttributes();
            type->AddAttribute(QStringLiteral("Datum"), 0);
            type->AddAttribute(QStringLiteral("Zeit"), 0);
        }
        rows = FixtureRows();
        ASSERT_FALSE(rows.empty());
        std::vector<kxcoortest::PointSpec> points;
        for (const QStringList& row : rows)
            if (row[0] == u'P')
                points.push_back({row[1], 1000.0 + double(points.size()), 2000.0, row[3].toDouble(), row[2].toUInt(),
                                  row[4], row[5] + u'|' + row[6] + u'|'});
        kxcoortest::AddPoints(project, points);
    }
    void TearDown() override
    {
        KxObjectTypes& types = *KxCoreServices::Get().GetObjectTypes();
        for (const QString& code : kCodes)
            if (KxObjectType* type = types.GetObjectType(code, 0, 0)) type->ClearAttributes();
        KxListFileTest::TearDown();
    }
    QStringList Selected()
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointArray()->GetCount(); ++i)
            if (project.IsSelPoint(i)) names << project.GetPointName(i, 0);
        return names;
    }
    QStringList Unselected()
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointArray()->GetCount(); ++i)
            if (!project.IsSelPoint(i)) names << project.GetPointName(i, 0);
        return names;
    }
    void SelectAll()
    {
        for (std::int64_t i = 0; i < project.GetPointArray()->GetCount(); ++i)
            project.SetPointSel(i, 1);
    }

    std::vector<QStringList> rows;
    KxCoorBase project;
};
} // namespace kxpointseltest

using kxpointseltest::Split;
using KxPointSelCriteriaTest = kxpointseltest::Fixture;

// Each ticked set marks exactly the expected points, and the same set on a fully selected project clears exactly
// those; the answer says whether a mark changed.
TEST_F(KxPointSelCriteriaTest, ValiditySelectionsMatchTheIndependentEvaluation)
{
    int cases = 0;
    for (const QStringList& row : rows) {
        if (row[0] != u'V') continue;
        SCOPED_TRACE(row.join(u'|').toStdString());
        KxPointSelCriteria::ValidityOptions options;
        const QStringList ticked = Split(row[1]);
        options.full3D = ticked.contains(QStringLiteral("full3D"));
        options.full3DZero = ticked.contains(QStringLiteral("full3DZero"));
        options.position = ticked.contains(QStringLiteral("position"));
        options.height = ticked.contains(QStringLiteral("height"));
        options.heightZero = ticked.contains(QStringLiteral("heightZero"));
        options.nothing = ticked.contains(QStringLiteral("nothing"));
        const QStringList expected = Split(row[2]);
        project.ClearPointSel();
        EXPECT_EQ(KxPointSelCriteria::SelectByValidity(project, options, 0.0001, 1), expected.isEmpty() ? 0 : 1);
        EXPECT_EQ(Selected(), expected);
        EXPECT_EQ(KxPointSelCriteria::SelectByValidity(project, options, 0.0001, 1), 0) << "nothing new to mark";
        SelectAll();
        EXPECT_EQ(KxPointSelCriteria::SelectByValidity(project, options, 0.0001, 0), expected.isEmpty() ? 0 : 1);
        EXPECT_EQ(Unselected(), expected);
        ++cases;
    }
    EXPECT_EQ(cases, 9);
}

// A store of several thousand points, read in parts: validity and height of every point decide, up to the last one,
// marks already set stay and only an accepted point without its mark counts as a change.
TEST(KxPointSelValidityLargeStore, MarksExactlyTheQualifyingPointsThroughout)
{
    constexpr int kPoints = 2565;
    const std::uint32_t kValidities[6] = {7, 3, 4, 5, 4, 1};
    std::vector<kxcoortest::PointSpec> specs;
    for (int i = 0; i < kPoints; ++i)
        specs.push_back({QStringLiteral("V%1").arg(i + 1), 10.0 + i, 20.0, i % 5 == 0 ? 0.0 : 50.0 + 0.5 * i,
                         kValidities[i % 6], QString(), QString()});
    const auto height = [&](int i) { return specs[i].validity == 4 || specs[i].validity == 5; };
    const auto heightZero = [&](int i) { return specs[i].validity == 4 && specs[i].z == 0.0; };
    const auto premarked = [](int i) { return i % 9 == 0; };
    struct Case
    {
        const char* name;
        bool zero;
        int select;
    };
    for (const Case& c : {Case{"height", false, 1}, Case{"height zero", true, 1}, Case{"height cleared", false, 0}}) {
        SCOPED_TRACE(c.name);
        KxCoorBase project;
        const std::vector<std::int64_t> indices = kxcoortest::AddPoints(project, specs);
        ASSERT_EQ(indices.size(), specs.size());
        for (int i = 0; i < kPoints; ++i)
            if (c.select == 0 || premarked(i)) project.SetPointSel(indices[i], 1);
        KxPointSelCriteria::ValidityOptions options;
        options.height = c.zero ? 0 : 1;
        options.heightZero = c.zero ? 1 : 0;
        EXPECT_EQ(KxPointSelCriteria::SelectByValidity(project, options, 0.0001, c.select), 1);
        int wrong = 0;
        for (int i = 0; i < kPoints; ++i) {
            const bool accepted = c.zero ? heightZero(i) : height(i);
            const bool marked = c.select ? accepted || premarked(i) : !accepted;
            if ((project.IsSelPoint(indices[i]) != 0) != marked && wrong++ < 5) ADD_FAILURE() << "point " << i;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(KxPointSelCriteria::SelectByValidity(project, options, 0.0001, c.select), 0) << "nothing to change";
    }
}

TEST_F(KxPointSelCriteriaTest, TimeSelectionsMatchTheIndependentEvaluation)
{
    int cases = 0;
    for (const QStringList& row : rows) {
        if (row[0] != u'T') continue;
        SCOPED_TRACE(row.join(u'|').toStdString());
        KxPointSelCriteria::TimeInput input;
        input.dateAttribute = row[1] == u'1' ? QStringLiteral("Datum") : QString();
        input.timeAttribute = row[2] == u'1' ? QStringLiteral("Zeit") : QString();
        input.startDate = kxpointseltest::DayCount(row[3]);
        input.endDate = kxpointseltest::DayCount(row[4]);
        input.startTime = kxpointseltest::DayFraction(row[5]);
        input.endTime = kxpointseltest::DayFraction(row[6]);
        input.dateFormat = row[7].toInt();
        input.timeFormat = row[8].toInt();
        KxRecordingFeedback feedback;
        KxPointSelCriteria::TimeWindow window;
        ASSERT_TRUE(KxPointSelCriteria::MakeTimeWindow(input, window, feedback));
        EXPECT_TRUE(feedback.Questions().isEmpty());
        project.ClearPointSel();
        const QStringList expected = Split(row[9]);
        EXPECT_EQ(KxPointSelCriteria::SelectByTime(project, window, 1), expected.isEmpty() ? 0 : 1);
        EXPECT_EQ(Selected(), expected);
        ++cases;
    }
    EXPECT_EQ(cases, 6);
}

TEST_F(KxPointSelCriteriaTest, ObjectTypeSelectionsMatchTheIndependentEvaluation)
{
    const std::vector<KxPointSelCriteria::TypeRow> types = KxPointSelCriteria::TypeRows(project);
    ASSERT_EQ(types.size(), 3u) << "one row per code in use";
    int cases = 0;
    for (const QStringList& row : rows) {
        if (row[0] != u'O') continue;
        SCOPED_TRACE(row.join(u'|').toStdString());
        std::vector<std::int64_t> entries;
        for (const KxPointSelCriteria::TypeRow& type : types)
            if (Split(row[1]).contains(type.code)) entries.push_back(type.entry);
        project.ClearPointSel();
        EXPECT_EQ(KxPointSelCriteria::SelectByObjTypes(project, entries, 1), 1);
        EXPECT_EQ(Selected(), Split(row[2]));
        EXPECT_EQ(KxPointSelCriteria::SelectByObjTypes(project, entries, 0), 1);
        EXPECT_TRUE(Selected().isEmpty());
        ++cases;
    }
    EXPECT_EQ(cases, 2);
}

// The refusals of the time window, each with its message or, for a date the field refused, none.
TEST(KxPointSelTimeWindow, RefusesMissingSharedAndReversedInput)
{
    const QString date = QStringLiteral("Datum");
    const QString time = QStringLiteral("Zeit");
    struct Case
    {
        const char* name;
        QString dateAttribute;
        QString timeAttribute;
        double startDate;
        double endDate;
        double startTime;
        double endTime;
        const char* message;
    };
    const Case cases[] = {
        {"neither", QString(), QString(), 1.0, 2.0, 0.0, 0.0,
         "Es muss entweder das Datum oder die Uhrzeit als Info-Element verfügbar sein."},
        {"one attribute", date, date, 1.0, 2.0, 0.0, 0.0,
         "Datum und Uhrzeit können nicht im gleichen Info-Element stehen."},
        {"reversed dates", date, QString(), 5.0, 3.0, 0.0, 0.0, "Die Startzeit muss kleiner sein als die Ende-Zeit."},
        {"reversed times", QString(), time, 0.0, 0.0, 0.6, 0.5, "Die Startzeit muss kleiner sein als die Ende-Zeit."},
        {"refused year", date, time, -1e20, 3.0, 0.0, 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxPointSelCriteria::TimeInput input;
        input.dateAttribute = c.dateAttribute;
        input.timeAttribute = c.timeAttribute;
        input.startDate = c.startDate;
        input.endDate = c.endDate;
        input.startTime = c.startTime;
        input.endTime = c.endTime;
        KxRecordingFeedback feedback;
        KxPointSelCriteria::TimeWindow window;
        EXPECT_FALSE(KxPointSelCriteria::MakeTimeWindow(input, window, feedback));
        if (c.message) {
            ASSERT_EQ(feedback.Messages().size(), 1);
            EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8(c.message));
            EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorEdit"));
        } else {
            EXPECT_TRUE(feedback.Questions().isEmpty());
        }
    }
    // A date-only window takes the end day whole; one day is a window too.
    KxPointSelCriteria::TimeInput oneDay;
    oneDay.dateAttribute = date;
    oneDay.startDate = oneDay.endDate = 100.0;
    KxRecordingFeedback feedback;
    KxPointSelCriteria::TimeWindow window;
    ASSERT_TRUE(KxPointSelCriteria::MakeTimeWindow(oneDay, window, feedback));
    EXPECT_DOUBLE_EQ(window.start, 100.0);
    EXPECT_DOUBLE_EQ(window.end, 100.999999);
    EXPECT_EQ(window.dateLetters, QStringLiteral("dmy"));
}

namespace kxpointseltest
{
/// Geodetic data that records the selections asked of it and answers them from a script.
class RecordingGeo : public KxSelGeoData
{
public:
    int HasData(int kind) const override { return kind == 2 ? terrestrial : gnss; }
    std::int64_t GetStationCount(int kind) const override
    {
        return std::int64_t(kind == 2 ? terrestrialNames.size() : gnssNames.size());
    }
    bool GetStation(std::int64_t index, int kind, QString& name, std::int64_t& targets) const override
    {
        const QStringList& names = kind == 2 ? terrestrialNames : gnssNames;
        if (index < 0 || index >= names.size()) return false;
        name = names[index];
        targets = 10 * kind + index;
        return true;
    }
    int SelectByStation(std::int64_t index, int kind, int select) override
    {
        calls << QStringLiteral("station %1 kind %2 select %3").arg(index).arg(kind).arg(select);
        return answer;
    }
    int SelectByObs(int tachymetry, int levelling, int gnssObs, int select) override
    {
        calls << QStringLiteral("obs %1%2%3 select %4").arg(tachymetry).arg(levelling).arg(gnssObs).arg(select);
        return answer;
    }
    int SelectByCategories(int references, int stations, int ties, int polar, int select) override
    {
        calls << QStringLiteral("categories %1%2%3%4 select %5")
                     .arg(references)
                     .arg(stations)
                     .arg(ties)
                     .arg(polar)
                     .arg(select);
        return answer;
    }

    int terrestrial = 1;
    int gnss = 1;
    QStringList terrestrialNames{QStringLiteral("S1"), QStringLiteral("S2")};
    QStringList gnssNames{QStringLiteral("G1")};
    int answer = 1;
    QStringList calls;
};
} // namespace kxpointseltest

// Without geodetic data only the terrain model and the network are asked (and when selecting, only valid ones); with
// it the observations and categories get exactly the ticked choices, and only their answer 1 counts as a change.
TEST(KxPointSelRole, AsksTheTickedPartsWithTheChoices)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    KxPointSelCriteria::RoleOptions options;
    options.dtm = options.net = 1;
    options.observations = options.tachymetry = options.gnss = 1;
    options.categories = options.references = options.polar = 1;
    EXPECT_EQ(KxPointSelCriteria::SelectByRole(project, nullptr, options, 1), 0);
    EXPECT_EQ(KxPointSelCriteria::SelectByRole(project, nullptr, options, 0), 0);
    EXPECT_EQ(project.GetSelPointCount(), 0);

    kxpointseltest::RecordingGeo geo;
    EXPECT_EQ(KxPointSelCriteria::SelectByRole(project, &geo, options, 1), 1);
    EXPECT_EQ(geo.calls, (QStringList{QStringLiteral("obs 101 select 1"), QStringLiteral("categories 1001 select 1")}));
    geo.calls.clear();
    geo.answer = 0;
    options.observations = 0;
    EXPECT_EQ(KxPointSelCriteria::SelectByRole(project, &geo, options, 0), 0);
    EXPECT_EQ(geo.calls, QStringList{QStringLiteral("categories 1001 select 0")});
}

// Terrestrial stations come first as "T", then the GNSS ones as "G", each kind only with its data; a row selects
// through the kind of its type column.
TEST(KxPointSelStation, ListsBothKindsAndSelectsByTheTypeColumn)
{
    kxpointseltest::RecordingGeo geo;
    const std::vector<KxPointSelCriteria::StationRow> rows = KxPointSelCriteria::StationRows(geo);
    ASSERT_EQ(rows.size(), 3u);
    QStringList seen;
    for (const auto& row : rows)
        seen << QStringLiteral("%1 %2 %3 %4").arg(row.name, row.type).arg(row.targets).arg(row.key);
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("S1 T 20 0"), QStringLiteral("S2 T 21 1"), QStringLiteral("G1 G 30 0")}));
    EXPECT_EQ(KxPointSelCriteria::SelectByStations(geo, {rows[1], rows[2]}, 1), 1);
    EXPECT_EQ(geo.calls,
              (QStringList{QStringLiteral("station 1 kind 2 select 1"), QStringLiteral("station 0 kind 3 select 1")}));
    geo.gnss = 0;
    EXPECT_EQ(KxPointSelCriteria::StationRows(geo).size(), 2u) << "no GNSS rows without GNSS data";
    geo.answer = 0;
    EXPECT_EQ(KxPointSelCriteria::SelectByStations(geo, {rows[0]}, 0), 0);
}

// ---- The dialogs ---------------------------------------------------------------------------------------------------

namespace kxpointseltest
{
/// Sets the box to the state by clicking it, as the user does.
void SetCheck(kxw::test::UiProbe& d, int id, int state)
{
    if (d.check(id) != state) d.click(id);
}
} // namespace kxpointseltest

// "A&bwahl" waits for a selection; a run that marks nothing keeps the dialog open with "nothing done"; "&Auswahl" then
// marks the height points, a position point with one position bit among them; "A&bwahl" clears them again.
TEST_F(KxPointSelCriteriaTest, ValidityDialogSelectsDeselectsAndSaysWhenNothingChanged)
{
    using D = KxSelValidDialog;
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(D::kDeselect)) << "no point is selected";
        for (int id = D::kFull3D; id <= D::kNothing; ++id)
            kxpointseltest::SetCheck(d, id, 0);
        d.click(IDOK);
        ASSERT_TRUE(d.window()->IsWindowVisible()) << "nothing qualified: the dialog stays open";
        kxpointseltest::SetCheck(d, D::kHeight, 1);
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), 1);
    {
        D first(project);
        ASSERT_EQ(first.DoModal(), IDOK);
    }
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("CoorEdit"));
    EXPECT_EQ(Selected(),
              (QStringList{QStringLiteral("V4"), QStringLiteral("V4Z"), QStringLiteral("V5"), QStringLiteral("V5Z")}));

    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(D::kHeight), 1) << "kept after the change";
        ASSERT_TRUE(d.enabled(D::kDeselect));
        d.click(D::kDeselect);
    });
    D second(project);
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_TRUE(Selected().isEmpty());
}

// Date and time in one attribute are refused with their message and the dialog stays open; a date window over the
// last two days of 2026 then selects the points dated on them, the end day taken whole.
TEST_F(KxPointSelCriteriaTest, TimeDialogRefusesOneAttributeAndSelectsTheDateWindow)
{
    using D = KxSelTimeDialog;
    kxw::test::ModalDriver modal;
    D dialog(project);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        const QStringList names = d.comboItems(D::kDateAttribute);
        const int date = int(names.indexOf(QStringLiteral("Datum")));
        ASSERT_GE(date, 0);
        kxpointseltest::SetCheck(d, D::kHasDate, 1);
        kxpointseltest::SetCheck(d, D::kHasTime, 1);
        EXPECT_TRUE(d.enabled(D::kTimeAttribute));
        d.select(D::kDateAttribute, date);
        d.select(D::kTimeAttribute, date);
        d.select(D::kDateFormat, 0);
        d.click(IDOK);
        ASSERT_TRUE(d.window()->IsWindowVisible());
        kxpointseltest::SetCheck(d, D::kHasTime, 0);
        EXPECT_FALSE(d.enabled(D::kTimeAttribute));
        dialog.GetField(D::kStartDate)->SetTime(kxpointseltest::DayCount(QStringLiteral("2026-12-30")));
        dialog.GetField(D::kEndDate)->SetTime(kxpointseltest::DayCount(QStringLiteral("2026-12-31")));
        d.click(IDOK);
    });
    modal.onBox(QString::fromUtf8("Datum und Uhrzeit können nicht im gleichen Info-Element stehen."), 1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("CoorEdit"));
    EXPECT_EQ(Selected(),
              (QStringList{QStringLiteral("V7"), QStringLiteral("V7N"), QStringLiteral("V3"), QStringLiteral("V6")}));
}

// One row per code in use, sorted by code; the ticked type's points are selected.
TEST_F(KxPointSelCriteriaTest, ObjectTypeDialogSelectsTheTickedTypes)
{
    using D = KxSelPointDialog;
    kxw::test::ModalDriver modal;
    D dialog(project);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl* list = dialog.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("ZEITBAUM"));
        EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("ZEITGEB"));
        list->SetCheck(1, 1);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Selected(), (QStringList{QStringLiteral("V3"), QStringLiteral("V4"), QStringLiteral("V1")}));
}

// The station list shows the terrestrial and GNSS stations; the ticked ones are asked with their kinds.
TEST_F(KxPointSelCriteriaTest, StationDialogSelectsTheTickedStations)
{
    using D = KxSelStationDialog;
    kxpointseltest::RecordingGeo geo;
    kxw::test::ModalDriver modal;
    D dialog(project, nullptr, &geo);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl* list = dialog.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 3);
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) != QStringLiteral("S1")) list->SetCheck(row, 1);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    QStringList calls = geo.calls;
    calls.sort();
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("station 0 kind 3 select 1"), QStringLiteral("station 1 kind 2 select 1")}));
}

// Without geodetic data, terrain model or network every role box is greyed; with GNSS data the GNSS choice opens when
// "measured by" is ticked, levelling starts unticked, and the ticked choices are asked.
TEST_F(KxPointSelCriteriaTest, RoleDialogEnablesByDataAndAsksTheChoices)
{
    using D = KxSelObsDialog;
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        for (const int id : {int(D::kDtm), int(D::kNet), int(D::kObservations), int(D::kCategories), int(D::kGnss)})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.click(IDCANCEL);
    });
    {
        D bare(project);
        EXPECT_EQ(bare.DoModal(), IDCANCEL);
    }

    // With terrestrial stations levelling can be ticked; it is asked, but not kept for the next opening.
    kxpointseltest::RecordingGeo geo;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        kxpointseltest::SetCheck(d, D::kObservations, 1);
        ASSERT_TRUE(d.enabled(D::kLevelling));
        kxpointseltest::SetCheck(d, D::kLevelling, 1);
        kxpointseltest::SetCheck(d, D::kCategories, 0);
        d.click(IDOK);
    });
    {
        D levelled(project, nullptr, &geo);
        ASSERT_EQ(levelled.DoModal(), IDOK);
    }
    EXPECT_EQ(geo.calls, QStringList{QStringLiteral("obs 010 select 1")});

    // Without them only GNSS opens under "measured by"; the ticked observations were kept, levelling was not.
    geo.calls.clear();
    geo.terrestrial = 0;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(D::kObservations), 1);
        EXPECT_EQ(d.check(D::kLevelling), 0);
        EXPECT_TRUE(d.enabled(D::kGnss));
        EXPECT_FALSE(d.enabled(D::kTachymetry)) << "no terrestrial stations";
        kxpointseltest::SetCheck(d, D::kGnss, 1);
        d.click(IDOK);
    });
    {
        D withGeo(project, nullptr, &geo);
        ASSERT_EQ(withGeo.DoModal(), IDOK);
    }
    EXPECT_EQ(geo.calls, QStringList{QStringLiteral("obs 001 select 1")});
}

// The project window's rows name the operations the starters offer; the mean opens only over equally named points.
TEST_F(KxPointSelCriteriaTest, TheWindowRowsNameTheStartersOperations)
{
    const struct
    {
        unsigned id;
        const char* operation;
    } rows[] = {{34091, "KxSelPointDialog"}, {34094, "KxSelValidDialog"},   {34093, "KxSelTimeDialog"},
                {34092, "KxSelObsDialog"},   {34403, "KxSelStationDialog"}, {34049, "KxMeanCoorDialog"},
                {34100, "EditProperties"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        const KxCommandRow* found = KxCommandTable::Find(row.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->handler, KxCommandHandler::Window);
        EXPECT_STREQ(found->function, row.operation);
        EXPECT_TRUE(KxPointSelCommands::Has(row.operation));
    }
    EXPECT_FALSE(KxPointSelCommands::Has("KxSelCorrDialog"));
    kxw::test::ModalDriver modal;
    EXPECT_EQ(KxPointSelCommands::Run("KxMeanCoorDialog", project, nullptr), 0) << "no equal names: no dialog";
    EXPECT_TRUE(modal.dialogs().isEmpty());
}
