// The EPSG selection dialog and its three detail dialogs driven offscreen on the SQLite fixture
// tests/data/epsg/epsg-search.sqlite (its rows and their provenance: make-epsg-search-fixture.py there), and
// "Von &EPSG-Code..." of the definition page.
//
// Oracles (PROJ 9.1.1, Debian 12):
//   echo "9 50 0" | cs2cs -f %.4f +proj=longlat +datum=WGS84 +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0
//     500000.0000  5538630.7027
//   echo "9 50 0" | cs2cs -f %.4f +proj=longlat +datum=WGS84 +to +proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000
//     +y_0=0 +ellps=bessel +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7
//     3500074.5254  5540407.1072
//   (the Helmert step of projinfo urn:ogc:def:coordinateOperation:EPSG::1777 -o PROJ: +x=598.1 +y=73.7 +z=418.2
//   +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7 +convention=position_vector)
//   EPSG:31287 (projinfo -o PROJ): +proj=lcc +lat_0=47.5 +lon_0=13.3333333333333 +lat_1=49 +lat_2=46 +x_0=400000
//     +y_0=400000 +ellps=bessel; 1618 position vector 577.326,90.129,463.919,5.137,1.474,5.297,2.4232.
//   Bessel 1841 a = 6377397.155, 1/f = 299.1528128 (projinfo); b, e², e'² from them in python3:
//     f = 1/299.1528128; b = a(1 − f) = 6356078.962818; e² = f(2 − f) = 0.006674372231802; e'² = e²/(1 −
//     e²) = 0.006719218799175.
//   Rotations of 1618 in the coordinate-frame convention: −5.137″; in mgon: −5.137/3.6/57.2957795 × 63.66197723 =
//     −1.5854938 (python3), negated for the unit "mgon (-)".

#include "epsg/ui/KxEPSGRefDialog.h"

#include <QTemporaryDir>

#include "KxRefSysDialogFixture.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "epsg/KxEpsgDatabase.h"
#include "epsg/ui/KxEPSGDetailLayout.h"
#include "epsg/ui/KxEPSGEllDialog.h"
#include "epsg/ui/KxEPSGProjDialog.h"
#include "epsg/ui/KxEPSGWGSParaDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxRefSystem.h"
#include "refsys/ui/KxDatumDialog.h"
#include "refsys/ui/KxDatumPage1.h"
#include "testsupport/KxUiProbe.h"

#include <QSqlDatabase>
#include <functional>
#include <gtest/gtest.h>

namespace kxepsgrefdialogtest
{
using D = KxEPSGRefDialog;

QString EpsgRefFixture()
{
    return kxtest::DataPath(QStringLiteral("epsg/epsg-search.sqlite"));
}

bool EpsgRefDriverPresent()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")) && KxEpsgDatabase(EpsgRefFixture()).IsOpen();
}

/// "crs;operation" of each list line in list order.
QStringList EpsgRefLines(const KxEPSGRefDialog& dialog)
{
    QStringList lines;
    KxListCtrl* list = dialog.GetList();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const EpsgCrsRow& r = dialog.GetRows()[size_t(list->GetKey(row))];
        lines << r.crsCode + u';' + r.opCode;
    }
    return lines;
}

void EpsgRefSearch(kxw::test::UiProbe& d, KxEPSGRefDialog& dialog, const QString& criterion)
{
    dialog.GetDlgItem(D::kCriterion)->SetWindowText(criterion);
    d.click(D::kSearch);
}

/// Selects the line of that system and transformation as the user would.
void EpsgRefPick(KxEPSGRefDialog& dialog, const QString& line)
{
    const int row = int(EpsgRefLines(dialog).indexOf(line));
    ASSERT_GE(row, 0) << line.toStdString();
    dialog.GetList()->SetCurSel(row);
    dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
}

double EpsgRefNumber(kxw::test::UiProbe& d, int id)
{
    return d.text(id).toDouble();
}

class KxEpsgRefDialogTest : public KxRefSysDialogFixture
{
protected:
    void SetUp() override
    {
        KxRefSysDialogFixture::SetUp();
        if (HasFatalFailure()) return;
        if (!EpsgRefDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    }

    /// Runs the dialog on the fixture with the script; its result.
    int Run(const double point[2], int pointIsWgs, const int codes[2],
            const std::function<void(kxw::test::UiProbe&, KxEPSGRefDialog&)>& script)
    {
        modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* dialog = dynamic_cast<KxEPSGRefDialog*>(d.window());
            ASSERT_NE(dialog, nullptr);
            script(d, *dialog);
        });
        dialog = std::make_unique<KxEPSGRefDialog>(*table, point, pointIsWgs, codes, std::nullopt, nullptr, feedback);
        dialog->SetDatabasePath(EpsgRefFixture());
        return dialog->DoModal();
    }

    QList<unsigned> AskedIds() const
    {
        QList<unsigned> ids;
        for (const auto& asked : feedback.Questions())
            ids << asked.question.textId;
        return ids;
    }

    std::unique_ptr<KxEPSGRefDialog> dialog;
};
} // namespace kxepsgrefdialogtest

using kxepsgrefdialogtest::KxEpsgRefDialogTest;

// By code, only that system; by text, the systems whose names, extents or methods match; ordered by code and, within
// one code, by accuracy; a search without rows shows the note instead of the list.
TEST_F(KxEpsgRefDialogTest, SearchListsOrderedRowsOrTheNote)
{
    using namespace kxepsgrefdialogtest;
    const double point[2] = {9.0, 50.0};
    const int none[2] = {0, 0};
    EXPECT_EQ(
        Run(point, 1, none,
            [&](kxw::test::UiProbe& d, KxEPSGRefDialog& s) {
                EXPECT_FALSE(d.visible(D::kList));
                EXPECT_TRUE(d.visible(D::kNoRows));
                EpsgRefSearch(d, s, QStringLiteral("31467"));
                EXPECT_EQ(EpsgRefLines(s), (QStringList{"31467;990001", "31467;1777"})) << "accuracy 1 m before 3 m";
                EXPECT_EQ(d.text(D::kCount), QStringLiteral("2 (CRS)"));
                EXPECT_TRUE(d.visible(D::kList));
                EXPECT_EQ(s.GetList()->GetCurSel(), 0);
                EXPECT_EQ(d.text(D::kSelected), QStringLiteral("gewähltes Koordinatensystem (EPSG-Code: 31467)"));
                EpsgRefSearch(d, s, QStringLiteral("lambert"));
                const QStringList lambert = EpsgRefLines(s);
                EXPECT_TRUE(lambert.contains(QStringLiteral("27572;8094")));
                EXPECT_TRUE(lambert.contains(QStringLiteral("31287;1618")));
                EXPECT_FALSE(lambert.contains(QStringLiteral("31467;1777")));
                EpsgRefSearch(d, s, QString());
                QStringList all = EpsgRefLines(s), sorted = all;
                std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
                    return a.section(u';', 0, 0).toInt() < b.section(u';', 0, 0).toInt();
                });
                EXPECT_EQ(all.size(), sorted.size());
                for (int i = 0; i < all.size(); ++i)
                    EXPECT_EQ(all[i].section(u';', 0, 0), sorted[i].section(u';', 0, 0)) << i;
                EpsgRefSearch(d, s, QStringLiteral("x' OR 1=1 --"));
                EXPECT_EQ(d.text(D::kCount), QStringLiteral("0 (CRS)"));
                EXPECT_FALSE(d.visible(D::kList));
                EXPECT_TRUE(d.visible(D::kNoRows));
                EXPECT_EQ(d.text(D::kDatum), QStringLiteral("Kein Referenzsystem ausgewählt"));
                d.click(IDOK);
                EXPECT_EQ(AskedIds(), QList<unsigned>{25003u}) << "OK without a line";
                d.click(IDCANCEL);
            }),
        IDCANCEL);
}

// Without the database file the dialog says that the file is missing, on opening and on every search, instead of
// noting that no system matches.
TEST_F(KxEpsgRefDialogTest, AMissingDatabaseFileIsNamedInsteadOfNoSuchSystem)
{
    using namespace kxepsgrefdialogtest;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("EPSG.mdb"));
    const QString missing = QStringLiteral("Die EPSG-Datenbank '%1' wurde nicht gefunden.").arg(path);
    const double point[2] = {9.0, 50.0};
    const int none[2] = {0, 0};
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* s = dynamic_cast<KxEPSGRefDialog*>(d.window());
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(d.visible(D::kNoRows));
        EXPECT_EQ(d.text(D::kNoRows), missing);
        EpsgRefSearch(d, *s, QStringLiteral("31467"));
        EXPECT_EQ(d.text(D::kNoRows), missing);
        d.click(IDCANCEL);
    });
    dialog = std::make_unique<KxEPSGRefDialog>(*table, point, 1, none, std::nullopt, nullptr, feedback);
    dialog->SetDatabasePath(path);
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_EQ(feedback.Messages(), (QStringList{missing, missing}));
}

// The preset codes select the line of the preset transformation after sorting, a concatenated one by its step.
TEST_F(KxEpsgRefDialogTest, PresetCodesSelectTheirLine)
{
    using namespace kxepsgrefdialogtest;
    const double point[2] = {2.5, 47.0};
    const struct
    {
        int codes[2];
        const char* line;
    } cases[] = {{{31467, 1777}, "31467;1777"}, {{31467, 990001}, "31467;990001"}, {{27572, 1193}, "27572;8094"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Run(point, 1, c.codes, [&](kxw::test::UiProbe& d, KxEPSGRefDialog& s) {
            const int row = s.GetList()->GetCurSel();
            ASSERT_GE(row, 0);
            EXPECT_EQ(EpsgRefLines(s)[row], QLatin1String(c.line));
            EXPECT_EQ(s.GetSelection().operationCode, c.codes[1]);
            d.click(IDCANCEL);
        });
    }
}

// A WGS 84 reference point becomes the projected coordinates of the chosen system (cs2cs, head of file); OK hands
// back the system, its codes and the projection; no extent question is asked for a WGS 84 point.
TEST_F(KxEpsgRefDialogTest, TestPointAndResultOfAWgsPoint)
{
    using namespace kxepsgrefdialogtest;
    const double point[2] = {9.0, 50.0};
    const int none[2] = {0, 0};
    ASSERT_EQ(Run(point, 1, none,
                  [&](kxw::test::UiProbe& d, KxEPSGRefDialog& s) {
                      EpsgRefSearch(d, s, QStringLiteral("31467"));
                      EpsgRefPick(s, QStringLiteral("31467;1777"));
                      EXPECT_NEAR(EpsgRefNumber(d, D::kEast), 3500074.5254, 0.002);
                      EXPECT_NEAR(EpsgRefNumber(d, D::kNorth), 5540407.1072, 0.002);
                      EpsgRefSearch(d, s, QStringLiteral("25832"));
                      EpsgRefPick(s, QStringLiteral("25832;1149"));
                      EXPECT_NEAR(EpsgRefNumber(d, D::kEast), 500000.0, 0.002);
                      EXPECT_NEAR(EpsgRefNumber(d, D::kNorth), 5538630.7027, 0.002);
                      EXPECT_FALSE(d.text(D::kWgsLatitude).isEmpty());
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(AskedIds().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    int codes[2] = {};
    KxRefSystem* system = dialog->GetResult(codes);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(codes[0], 25832);
    EXPECT_EQ(codes[1], 1149);
    EXPECT_NEAR(system->GetEllipsoid()->GetMajorAxis(), 6378137.0, 1e-6);
    double origin = 1.0, p[6] = {};
    int code = -1;
    dialog->GetProjection(&origin, &code, p);
    EXPECT_EQ(code, 1);
    EXPECT_NEAR(p[1], 9.0, 1e-12);
    EXPECT_EQ(origin, -183.0) << "16032 is a UTM zone conversion";
}

// A system on WGS 84 itself needs no transformation: accepted with zero parameters and without any question, and the
// UTM zone conversion hands on the strip origin −183°.
TEST_F(KxEpsgRefDialogTest, SystemOnWgs84IsAcceptedWithoutQuestions)
{
    using namespace kxepsgrefdialogtest;
    const double point[2] = {500000.0, 5000000.0};
    const int none[2] = {0, 0};
    ASSERT_EQ(Run(point, 0, none,
                  [&](kxw::test::UiProbe& d, KxEPSGRefDialog& s) {
                      EpsgRefSearch(d, s, QStringLiteral("32660"));
                      EpsgRefPick(s, QStringLiteral("32660;"));
                      EXPECT_FALSE(d.enabled(D::kParameters) && s.GetSelection().operationCode != 0 &&
                                   !s.GetSelection().operationSupported);
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(AskedIds().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    double origin = 0.0, p[6] = {};
    int code = -1, codes[2] = {-1, -1};
    dialog->GetProjection(&origin, &code, p);
    dialog->GetResult(codes);
    EXPECT_EQ(origin, -183.0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(codes[0], 32660);
    EXPECT_EQ(codes[1], 0);
}

// A projected reference point outside the system's and the transformation's extents (3500000 / 6200000 in 31467
// with 1777 is 8.998902° / 55.927045° in WGS 84 by cs2cs, north of both boxes, 55.09°) asks 25008 and then 25009;
// "&Zurück" keeps the dialog, "&Akzeptieren" goes on. A transformation whose parameters cannot be read (the synthetic
// 990001 has none) asks 25007 with both codes.
TEST_F(KxEpsgRefDialogTest, QuestionsOfOkForAProjectedPoint)
{
    using namespace kxepsgrefdialogtest;
    const double north[2] = {3500000.0, 6200000.0};
    const int none[2] = {0, 0};
    ASSERT_EQ(Run(north, 0, none,
                  [&](kxw::test::UiProbe& d, KxEPSGRefDialog& s) {
                      EpsgRefSearch(d, s, QStringLiteral("31467"));
                      EpsgRefPick(s, QStringLiteral("31467;1777"));
                      feedback.AnswerNext(-2);
                      d.click(IDOK);
                      EXPECT_EQ(AskedIds(), QList<unsigned>{25008u});
                      feedback.AnswerNext(1);
                      feedback.AnswerNext(-2);
                      d.click(IDOK);
                      EXPECT_EQ(AskedIds(), (QList<unsigned>{25008u, 25008u, 25009u}));
                      feedback.AnswerNext(1);
                      feedback.AnswerNext(1);
                      d.click(IDOK);
                  }),
              IDOK);
    ASSERT_EQ(feedback.Questions().size(), 5);
    EXPECT_TRUE(feedback.Questions()[2].question.Message().contains(u"'31467' passt der 7-Parametersatz '1777'"));

    const double inside[2] = {3500000.0, 5540000.0};
    Run(inside, 0, none, [&](kxw::test::UiProbe& d, KxEPSGRefDialog& s) {
        EpsgRefSearch(d, s, QStringLiteral("31467"));
        EpsgRefPick(s, QStringLiteral("31467;1777"));
        d.click(IDOK);
    });
    EXPECT_EQ(feedback.Questions().size(), 5) << "inside both extents nothing is asked";

    Run(inside, 0, none, [&](kxw::test::UiProbe& d, KxEPSGRefDialog& s) {
        EpsgRefSearch(d, s, QStringLiteral("31467"));
        EpsgRefPick(s, QStringLiteral("31467;990001"));
        EXPECT_FALSE(d.enabled(D::kParameters));
        feedback.AnswerNext(-2);
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 6);
        EXPECT_EQ(feedback.Questions()[5].question.textId, 25007u);
        EXPECT_TRUE(feedback.Questions()[5].question.Message().contains(u"'31467' ist der 7-Parametersatz '990001'"));
        d.click(IDCANCEL);
    });
}

// The ellipsoid dialog of the Austrian Lambert system: Bessel 1841 (projinfo, head of file).
TEST_F(KxEpsgRefDialogTest, EllipsoidDialogShowsTheDatum)
{
    using namespace kxepsgrefdialogtest;
    using E = KxEPSGEllDialog;
    const double point[2] = {13.3, 47.5};
    const int codes[2] = {31287, 1618};
    modal.onModal(E::kTemplateId, [](kxw::test::UiProbe& e) {
        EXPECT_EQ(e.text(E::kCode), QStringLiteral("6312"));
        EXPECT_EQ(e.text(E::kMajorAxis), QStringLiteral("6377397.155"));
        EXPECT_NEAR(e.text(E::kMinorAxis).toDouble(), 6356078.962818, 0.0015);
        EXPECT_NEAR(e.text(E::kInverseFlattening).toDouble(), 299.1528128, 1e-7);
        EXPECT_NEAR(e.text(E::kFirstEcc).toDouble(), 0.006674372232, 1e-12);
        EXPECT_NEAR(e.text(E::kSecondEcc).toDouble(), 0.006719218799, 1e-12);
        EXPECT_EQ(e.text(E::kFlattening).section(u'.', 1).size(), 12);
        EXPECT_EQ(e.focusId(), IDOK);
        e.click(IDOK);
    });
    Run(point, 1, codes, [&](kxw::test::UiProbe& d, KxEPSGRefDialog&) {
        EXPECT_TRUE(d.text(D::kEllipsoid).endsWith(u"..."));
        d.click(D::kEllipsoid);
        d.click(IDCANCEL);
    });
}

// A sphere leaves the field after "= 1 /" empty.
TEST_F(KxEpsgRefDialogTest, EllipsoidDialogOfASphere)
{
    using E = KxEPSGEllDialog;
    KxEllipsoid sphere(QStringLiteral("Kugel"), 6371000.0, 6371000.0);
    modal.onModal(E::kTemplateId, [](kxw::test::UiProbe& e) {
        EXPECT_TRUE(e.text(E::kInverseFlattening).isEmpty());
        EXPECT_EQ(e.text(E::kFlattening), QStringLiteral("0.000000000000"));
        EXPECT_EQ(e.text(E::kNorth), QStringLiteral("2.000000"));
        e.click(IDOK);
    });
    KxEPSGEllDialog dialog(sphere, QStringLiteral("1"), QStringLiteral("Kugel"), QString(),
                           EpsgExtent{QStringLiteral("Welt"), 1.0, 2.0, 3.0, 4.0}, nullptr);
    dialog.DoModal();
}

// The projection dialog per type: the rows of UTM show the latitude of origin, those of GK do not; a Lambert II
// definition without a latitude of false origin shows the mean of its standard parallels.
TEST_F(KxEpsgRefDialogTest, ProjectionDialogRowsByType)
{
    using P = KxEPSGProjDialog;
    struct Case
    {
        int code;
        double p[6];
        const char* type;
        bool origin, scale, second;
    } const cases[] = {
        {1, {0.9996, 9.0, 0.0, 500000.0, 0.0, 0.0}, "UTM", true, true, false},
        {0, {1.0, 9.0, 0.0, 3500000.0, 0.0, 0.0}, "GK", false, true, false},
        {4, {46.0, 13.3333333333333, 49.0, 400000.0, 400000.0, 47.5}, "Lambert II", true, false, true},
        {4, {46.0, 13.0, 49.0, 400000.0, 400000.0, 0.0}, "Lambert II", true, false, true},
        {3, {0.99987742, 2.33722917, 46.8, 600000.0, 2200000.0, 0.0}, "Lambert", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        modal.onModal(P::kTemplateId, [&](kxw::test::UiProbe& e) {
            EXPECT_EQ(e.text(P::kType), QLatin1String(c.type));
            EXPECT_EQ(e.visible(P::kOrigin), c.origin);
            EXPECT_EQ(e.visible(P::kOriginLabel), c.origin);
            EXPECT_EQ(e.visible(P::kMeridianScale), c.scale);
            EXPECT_EQ(e.visible(P::kSecondParallel), c.second);
            EXPECT_EQ(e.text(P::kFalseEasting), QString::number(c.p[3], 'f', 3));
            if (c.scale) EXPECT_EQ(e.text(P::kMeridianScale), QString::number(c.p[0], 'f', 8));
            if (c.code == 3) EXPECT_EQ(e.text(P::kScaleFactor), QStringLiteral("0.9998774200"));
            if (c.code == 4) EXPECT_EQ(e.text(P::kRow2Label), QStringLiteral("&Breite des ersten Kreises"));
            e.click(IDOK);
        });
        KxEPSGProjDialog dialog(c.code, c.p, nullptr);
        dialog.DoModal();
    }
}

// The Lambert II mean: (46 + 49)/2 = 47.5 shows like a latitude of origin given as 47.5.
TEST_F(KxEpsgRefDialogTest, ProjectionDialogLambertMeanOfParallels)
{
    using P = KxEPSGProjDialog;
    QString given, mean;
    const double withOrigin[6] = {46.0, 13.0, 49.0, 0.0, 0.0, 47.5};
    const double without[6] = {46.0, 13.0, 49.0, 0.0, 0.0, 0.0};
    modal.onModal(P::kTemplateId, [&](kxw::test::UiProbe& e) {
        given = e.text(P::kOrigin);
        e.click(IDOK);
    });
    KxEPSGProjDialog(4, withOrigin, nullptr).DoModal();
    modal.onModal(P::kTemplateId, [&](kxw::test::UiProbe& e) {
        mean = e.text(P::kOrigin);
        e.click(IDOK);
    });
    KxEPSGProjDialog(4, without, nullptr).DoModal();
    EXPECT_FALSE(given.isEmpty());
    EXPECT_EQ(mean, given);
}

// The transformation dialog of 1618 from the selection: metadata and parameters (projinfo, head of file) in the
// units the user picks; the table's rotation unit is read, never written.
TEST_F(KxEpsgRefDialogTest, ParameterDialogUnits)
{
    using namespace kxepsgrefdialogtest;
    using W = KxEPSGWGSParaDialog;
    const double point[2] = {13.3, 47.5};
    const int codes[2] = {31287, 1618};
    modal.onModal(W::kTemplateId, [](kxw::test::UiProbe& e) {
        EXPECT_EQ(e.text(W::kCode), QStringLiteral("1618"));
        EXPECT_EQ(e.text(KxEPSGDetailLayout::kExtent), QStringLiteral("Austria"));
        EXPECT_EQ(e.text(KxEPSGDetailLayout::kEast), QStringLiteral("17.170000"));
        EXPECT_EQ(e.text(W::kShiftX), QStringLiteral("577.326"));
        EXPECT_EQ(e.comboSel(W::kRotationUnit), 3) << "the table's default unit, Altsek (-)";
        EXPECT_EQ(e.text(W::kRotationX), QStringLiteral("5.137"));
        EXPECT_EQ(e.text(W::kScale), QStringLiteral("2.4232"));
        e.select(W::kRotationUnit, 4);
        EXPECT_EQ(e.text(W::kRotationX), QStringLiteral("1.58549"));
        e.select(W::kRotationUnit, 0);
        EXPECT_EQ(e.text(W::kRotationX), QStringLiteral("-5.137"));
        e.select(W::kScaleUnit, 1);
        EXPECT_EQ(e.text(W::kScale), QStringLiteral("1.0000024232"));
        e.click(IDOK);
    });
    Run(point, 1, codes, [&](kxw::test::UiProbe& d, KxEPSGRefDialog&) {
        ASSERT_TRUE(d.enabled(D::kParameters));
        d.click(D::kParameters);
        d.click(IDCANCEL);
    });
}

// "Von &EPSG-Code..." of the definition page opens the selection and takes the chosen system into the sheet.
TEST_F(KxEpsgRefDialogTest, DefinitionPageTakesTheEpsgSystem)
{
    using namespace kxepsgrefdialogtest;
    KxRefSysTableLink link(*table, feedback);
    KxRefSysLink* previous = KxRefSysLink::Get();
    KxRefSysLink::Install(&link);
    KxDatum datum;
    datum.SetDefinition(QStringLiteral("Deutschland - DHDN 2001|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|"
                                       "2.4550|0|1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|"
                                       "6371000|0.13|"),
                        QString());
    datum.SetSourceRect({3500000.0, 5540000.0, 3502000.0, 5542000.0});
    modal.onAnyBox(-2);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* s = dynamic_cast<KxEPSGRefDialog*>(d.window());
        ASSERT_NE(s, nullptr);
        EpsgRefSearch(d, *s, QStringLiteral("31467"));
        EpsgRefPick(*s, QStringLiteral("31467;1777"));
        d.click(IDOK);
    });
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        sheet->GetPage1().SetEpsgDatabase(EpsgRefFixture());
        kxw::test::UiProbe page(&sheet->GetPage1());
        ASSERT_TRUE(page.enabled(KxDatumPage1::kFromEpsg));
        page.click(KxDatumPage1::kFromEpsg);
        EXPECT_EQ(page.check(KxDatumPage1::kEpsgCheck), 1);
        EXPECT_EQ(page.text(KxDatumPage1::kEpsgCodes), QStringLiteral("31467; 1777"));
        EXPECT_EQ(sheet->GetPage1().GetProjectionType(), 0);
        EXPECT_TRUE(page.text(KxDatumPage1::kSystemName).startsWith(u"Deutsches Hauptdreiecksnetz"));
        d.click(IDOK);
    });
    KxDialogFeedback sheetFeedback;
    const int confirmed = datum.Query(QString(), nullptr, 0, 15, 1, sheetFeedback);
    KxRefSysLink::Install(previous);
    ASSERT_EQ(confirmed, 1);
    int codes[2] = {};
    datum.GetEPSGCode(codes);
    EXPECT_EQ(codes[0], 31467);
    EXPECT_EQ(codes[1], 1777);
    QString geoid;
    // The parameters of 1777 in the coordinate-frame convention of the reference systems, the GK conversion 16263
    // without strip system, and the codes.
    const QString definition = datum.GetDefinition(geoid);
    EXPECT_TRUE(definition.startsWith(u"Deutsches Hauptdreiecksnetz")) << definition.toStdString();
    EXPECT_TRUE(definition.contains(u"|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|9.000000000|"
                                    u"0.000000000|3500000.000|0.000|"))
        << definition.toStdString();
    EXPECT_TRUE(definition.endsWith(u"|31467;1777|")) << definition.toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

// Ticking the EPSG box opens the selection; cancelled, the box is cleared again and the system stays.
TEST_F(KxEpsgRefDialogTest, EpsgBoxCancelledKeepsTheSystem)
{
    using namespace kxepsgrefdialogtest;
    KxRefSysTableLink link(*table, feedback);
    KxRefSysLink* previous = KxRefSysLink::Get();
    KxRefSysLink::Install(&link);
    KxDatum datum;
    const QString definition = QStringLiteral("Deutschland - DHDN 2001|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|"
                                              "2.4550|0|1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|"
                                              "0.000|6371000|0.13|");
    datum.SetDefinition(definition, QString());
    datum.SetSourceRect({3500000.0, 5540000.0, 3502000.0, 5542000.0});
    int opened = 0;
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        ++opened;
        d.click(IDCANCEL);
    });
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        sheet->GetPage1().SetEpsgDatabase(EpsgRefFixture());
        kxw::test::UiProbe page(&sheet->GetPage1());
        page.click(KxDatumPage1::kEpsgCheck);
        EXPECT_EQ(page.check(KxDatumPage1::kEpsgCheck), 0);
        EXPECT_TRUE(page.enabled(KxDatumPage1::kType));
        d.click(IDCANCEL);
    });
    KxDialogFeedback sheetFeedback;
    datum.Query(QString(), nullptr, 0, 15, 1, sheetFeedback);
    KxRefSysLink::Install(previous);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(modal.boxes().isEmpty());
    QString geoid;
    EXPECT_TRUE(datum.GetDefinition(geoid).startsWith(definition.left(40)));
}
