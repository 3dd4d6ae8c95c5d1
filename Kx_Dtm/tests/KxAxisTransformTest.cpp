// Transforming alignments: the fields become the eight parameters of a plan similarity with height shift and scale,
// a factor of 0 is refused with 16832, the element start points follow the similarity (the whole image with scaled
// stations, the rigid image about the mapped start without) and the bearings turn by the rotation, the gradient
// takes the height shift and scale, the parameter file gives the fields back with 13 decimals, the chosen
// alignments are replaced in one undo step and the listing carries its fields. The dialog: the list ticks every
// alignment, the scale switch follows the scales, a factor of 0 leaves it open, OK transforms the ticked ones and a
// project of one alignment without a tick transforms that one. The expected points come from
// tests/data/axistasks/transform/transform_oracle.py (numpy).

#include "axistasks/KxAxisTransform.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "files/KxFile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include "KxAxisTaskChainSettings.h"
#include "KxDtmRegisterResources.h"
#include "app/ui/KxCoreApp.h"
#include "axistasks/ui/KxAxisTransDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace kxaxistransformtest
{
// The values follow the order east shift, north shift, height shift, rotation in gon, plan scale,
// height scale. The two scales differ on purpose, so a mix-up of plan and height scale shows in
// the expected values. For the sample's start (1000, 2000) turned by 50 gon, x = 250 + 1.0001 *
// 3000 * sqrt(0.5) = 2371.5325 and y = -120 + 1.0001 * 1000 * sqrt(0.5) = 587.1775.
const KxAxisTransform::Fields kFields{250.0, -120.0, 1.5, 50.0, 1.0001, 1.0002};

/// transform_oracle.py: the element start points after the transformation.
const KxPoint kScaled[3] = {
    {2371.5324755940, 587.1774918647}, {2431.5384755940, 587.1774918647}, {2471.4240505394, 584.5145072031}};
// The first point equals that of kScaled, because the start is mapped with the plan scale in both
// cases; from there on the lengths stay as they were. The first straight heads due east after the
// turn (50 + 50 = 100 gon), so its end lies 60 m further in x here and 60.006 m further in
// kScaled.
const KxPoint kKept[3] = {
    {2371.5324755940, 587.1774918647}, {2431.5324755940, 587.1774918647}, {2471.4140623807, 584.5147734749}};

/// A straight of 60 m at bearing 50 gon from (1000, 2000), a right arc of radius 300 over 40 m and a straight of
/// 50 m, stationed from 100; with a gradient from 250 m to 252 m.
std::unique_ptr<KxAxis> Sample(const QString& name = QStringLiteral("A1"))
{
    // Each further element starts at the end point and end bearing that the element before it
    // reports, so the chain has no offset and no kink. A positive curvature turns right: the arc
    // raises the bearing from 50 gon by 40 / 300 rad, about 8.488 gon, and the last straight runs
    // at about 58.488 gon. The gradient call takes the two elevations first and then the two
    // stations.
    auto axis = std::make_unique<KxAxis>(name);
    axis->AddHzElement(1000.0, 2000.0, 50.0, 100.0, 160.0, 0.0, 0.0, 1);
    KxPoint end;
    double phi = axis->GetHzElement(0)->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 160.0, 200.0, 1.0 / 300.0, 1.0 / 300.0, 1);
    phi = axis->GetHzElement(1)->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 200.0, 250.0, 0.0, 0.0, 1);
    axis->AddVtElement(250.0, 252.0, 100.0, 250.0, 0.0, 0.0);
    return axis;
}

// Gives null if the facade is not a KxAxesFacade, so a test should check the result before it uses
// it.
KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

// Fills in the element's start point and returns its start bearing in gon, counted clockwise from
// the positive y axis, hence atan2 with x before y. Negative angles are lifted by 400, which keeps
// the result in the range from 0 to 400.
double StartOf(const KxAxis& axis, std::int64_t element, KxPoint& point)
{
    KxPoint tangent;
    axis.GetElementStart(element, &point, &tangent, nullptr);
    double bearing = std::atan2(tangent.x, tangent.y) * 200.0 / 3.14159265358979323846;
    return bearing < 0.0 ? bearing + 400.0 : bearing;
}

/// Records the fields a listing receives.
class RecordingReports : public KxReports
{
public:
    // The result comes from the member loads, so a test plays a template that cannot be loaded by
    // setting it to 0.
    int LoadTemplate(const QString& name, int) override
    {
        templ = name;
        return loads;
    }
    void SetListValue(const QString& name, const QString& text) override { fields[name].push_back(text); }
    // Numbers are stored with exactly 9 decimals. A recorded entry with another count of decimals,
    // such as "1.50000000" for HEIGHT0, therefore arrived through the text overload, already
    // formatted by the sender.
    void SetListValue(const QString& name, double value) override
    {
        fields[name].push_back(QString::number(value, 'f', 9));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        fields[name].push_back(QString::number(value));
    }
    // Counts the finished lists, so a test can tell one list for the whole run from one list for
    // each alignment.
    int OutputList(int) override { return ++outputs; }
    int loads = 1;
    QString templ;
    std::map<QString, QStringList> fields;
    int outputs = 0;
};
} // namespace kxaxistransformtest

using namespace kxaxistransformtest;

// Runs the same alignment through both settings of the scale switch. With it, lengths, stations
// and radii grow by the plan scale; without it, the image is a rigid copy placed at the mapped
// start. Bearings and elevations must come out the same in both cases.
TEST(KxAxisTransform, StartPointsFollowTheSimilarityAndBearingsTurnByTheRotation)
{
    KxRecordingFeedback feedback;
    KxAxisTransform transform(feedback);
    ASSERT_TRUE(transform.Read(kFields));
    const std::unique_ptr<KxAxis> axis = Sample();
    for (const bool applyScale : {true, false}) {
        SCOPED_TRACE(applyScale);
        const std::unique_ptr<KxAxis> image = transform.Transformed(*axis, applyScale);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->GetHzElementCount(), 3);
        // The factor expected for lengths along the alignment. It is 1 without the switch,
        // although the transformation itself still carries a plan scale of 1.0001.
        const double s = applyScale ? 1.0001 : 1.0;
        for (std::int64_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            KxPoint before, after;
            const double bearing = StartOf(*axis, i, before);
            const double turned = StartOf(*image, i, after);
            const KxPoint& expected = applyScale ? kScaled[i] : kKept[i];
            EXPECT_NEAR(after.x, expected.x, 1e-6);
            EXPECT_NEAR(after.y, expected.y, 1e-6);
            // The remainder by 400 brings the difference into the range from -200 to 200, so a
            // bearing that passes 400 gon and begins again at 0 still compares as equal.
            EXPECT_NEAR(std::remainder(turned - bearing - 50.0, 400.0), 0.0, 1e-9);
            const KxHzElement* old = axis->GetHzElement(i);
            const KxHzElement* now = image->GetHzElement(i);
            // Stations stretch about the first station, 100, which itself stays: the last straight
            // starts at 200 before and at 100 + 100 * 1.0001 = 200.01 with the scale applied.
            EXPECT_NEAR(now->GetStartStation(), 100.0 + (old->GetStartStation() - 100.0) * s, 1e-9);
            // Curvature is the inverse of the radius, so it is divided by the scale: the radius of
            // 300 becomes 300.03.
            EXPECT_NEAR(now->GetStartCurvature(), old->GetStartCurvature() / s, 1e-15);
        }
        // Elevations take the height scale first and the shift after it, whatever the scale switch
        // says: 250 * 1.0002 + 1.5 = 251.55 and 252 * 1.0002 + 1.5 = 253.5504.
        EXPECT_NEAR(image->GetVtElement(std::int64_t{0})->GetStartElevation(), 251.55, 1e-9);
        EXPECT_NEAR(image->GetVtElement(std::int64_t{0})->GetEndElevation(), 253.5504, 1e-9);
    }
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST(KxAxisTransform, AFactorOfZeroIsRefusedWithItsMessage)
{
    struct Case
    {
        double scale, heightScale;
    };
    // The plan scale and the height scale are tried one at a time. The values of 5e-8 with either
    // sign show that the check works with a tolerance around 0 and on the magnitude, not on
    // equality with 0.
    for (const Case c : {Case{0.0, 1.0}, Case{1.0, 0.0}, Case{5e-8, 1.0}, Case{1.0, -5e-8}}) {
        SCOPED_TRACE(c.scale + c.heightScale);
        KxRecordingFeedback feedback;
        KxAxisTransform transform(feedback);
        KxAxisTransform::Fields fields = kFields;
        fields.scale = c.scale;
        fields.heightScale = c.heightScale;
        EXPECT_FALSE(transform.Read(fields));
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.textId, KxAxisTransform::kFactorZeroText);
        EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("AxisDlg"));
        // A refused Read must leave the transformation at its initial identity. Had the fields
        // been taken, this parameter would not be 1, since kFields turns by 50 gon and the cosine
        // of that is about 0.7071.
        EXPECT_DOUBLE_EQ(transform.Transformation().GetParam(KxTransformation::kA11), 1.0) << "nothing taken";
    }
}

// Saves the transformation, loads it into a fresh object and turns that back into field texts.
// Shifts come back with 4 decimals, while the rotation and both scales come back with 13.
TEST(KxAxisTransform, TheParameterFileGivesTheFieldsBackWith13Decimals)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("PARAM.DAT"));
    KxRecordingFeedback feedback;
    KxAxisTransform transform(feedback);
    const KxAxisTransform::Fields fields{250.1234, -120.5678, 1.25, 50.1234567890123, 1.0001234567891, 0.9998765432109};
    ASSERT_TRUE(transform.Read(fields));
    transform.Transformation().SetName(QStringLiteral("Achsen"));
    {
        // The file is closed within this block before the same path is opened again for loading,
        // so the load sees the complete content.
        KxFile file;
        ASSERT_EQ(file.Open(path, 4, 13, 26), 1);
        ASSERT_EQ(transform.Transformation().Save(file, feedback), 1);
        ASSERT_EQ(file.Close(0), 1);
    }
    KxFile file;
    ASSERT_EQ(file.Open(path, 0, 13, 26), 1);
    std::int64_t line = 1;
    KxTransformation loaded;
    ASSERT_EQ(loaded.Load(file, &line), 1);
    EXPECT_EQ(loaded.GetType(), KxAxisTransform::kType);
    const KxAxisTransform::Texts texts = KxAxisTransform::TextsOf(loaded);
    EXPECT_EQ(texts.east, QStringLiteral("250.1234"));
    EXPECT_EQ(texts.north, QStringLiteral("-120.5678"));
    EXPECT_EQ(texts.height, QStringLiteral("1.2500"));
    EXPECT_EQ(texts.heightScale, QStringLiteral("0.9998765432109"));
    // Rotation and scale are checked by their count of decimals here and by value within a
    // tolerance below, not digit for digit, so a difference in the last places is accepted.
    for (const QString& text : {texts.rotation, texts.scale})
        EXPECT_EQ(text.section(QLatin1Char('.'), 1).size(), 13) << text.toStdString();
    EXPECT_NEAR(texts.rotation.toDouble(), fields.rotation, 1e-10);
    EXPECT_NEAR(texts.scale.toDouble(), fields.scale, 1e-12);
}

TEST(KxAxisTransform, TheScaleSwitchFollowsBothScales)
{
    struct Case
    {
        double scale, heightScale;
        bool enabled, cleared;
    };
    // A plan scale of 1 + 5e-9 counts as 1. The third case is the one to keep in mind: with only
    // the height scale off 1 the switch is disabled, yet it is not cleared, so a tick set earlier
    // survives.
    for (const Case c : {Case{1.0, 1.0, false, true}, Case{1.0 + 5e-9, 1.0, false, true},
                         Case{1.0, 1.0002, false, false}, Case{1.0001, 1.0, true, false}}) {
        SCOPED_TRACE(c.scale * 10 + c.heightScale);
        EXPECT_EQ(KxAxisTransform::ScaleSwitchEnabled(c.scale), c.enabled);
        EXPECT_EQ(KxAxisTransform::ScaleSwitchCleared(c.scale, c.heightScale), c.cleared);
    }
}

TEST(KxAxisTransform, TheChosenAlignmentsAreTheTickedOrTheSelectedOrTheOnlyOne)
{
    using V = std::vector<std::int64_t>;
    // The arguments are the ticked alignments, the selected one (-1 for none) and the number of
    // alignments. Ticks win over the selection and keep their order: {2, 0} with 1 selected stays
    // {2, 0}.
    EXPECT_EQ(KxAxisTransform::Chosen(V{2, 0}, 1, 3), (V{2, 0}));
    EXPECT_EQ(KxAxisTransform::Chosen(V{}, 1, 3), (V{1}));
    EXPECT_EQ(KxAxisTransform::Chosen(V{}, -1, 1), (V{0})) << "one alignment without a tick";
    EXPECT_TRUE(KxAxisTransform::Chosen(V{}, -1, 2).empty()) << "two alignments, no tick, no selection: beep";
}

// Covers the whole path of Apply: the return value counts the replaced alignments, the chosen
// indices are worked through in the order given, and alignments that were not chosen stay as they
// are.
TEST(KxAxisTransform, ApplyReplacesTheChosenInOneUndoStepAndListsTheTransformation)
{
    KxTestProject project;
    KxAxesFacade* axes = AxesOf(project);
    ASSERT_NE(axes, nullptr);
    axes->AddAxis(Sample(QStringLiteral("A1")), 0);
    axes->AddAxis(Sample(QStringLiteral("A2")), 0);
    axes->AddAxis(Sample(QStringLiteral("A3")), 0);
    KxRecordingFeedback feedback;
    KxAxisTransform transform(feedback);
    ASSERT_TRUE(transform.Read(kFields));
    RecordingReports reports;
    EXPECT_EQ(transform.Apply(*project, *axes, {2, 0}, true, &reports), 2);
    KxPoint start;
    for (std::int64_t i : {0, 2}) {
        // The start of the third element is compared instead of the first, because only there the
        // scaled lengths of both elements before it show. The rigid image would be about 0.01 m
        // off in x.
        StartOf(*axes->GetAxis(i), 2, start);
        EXPECT_NEAR(start.x, kScaled[2].x, 1e-6);
        EXPECT_NEAR(start.y, kScaled[2].y, 1e-6);
    }
    StartOf(*axes->GetAxis(std::int64_t{1}), 0, start);
    EXPECT_DOUBLE_EQ(start.x, 1000.0) << "not chosen";

    EXPECT_EQ(reports.templ, QStringLiteral("Axis.Transform"));
    EXPECT_EQ(reports.outputs, 1);
    // The names follow the order of the indices {2, 0}, not the order in the project.
    EXPECT_EQ(reports.fields["$AXIS"], (QStringList{"A3", "A1"}));
    EXPECT_EQ(reports.fields["ANGLE"], QStringList{"50.000000000"});
    EXPECT_EQ(reports.fields["FACTOR"], QStringList{"1.000100000"});
    // The scale is listed as its deviation from 1 in millionths: (1.0001 - 1) * 1e6 = 100. HSCALE
    // does the same for the height scale and gives 200.
    EXPECT_EQ(reports.fields["SCALE"], QStringList{"100.000000000"});
    EXPECT_EQ(reports.fields["EAST0"], QStringList{"250.000000000"});
    // The rotation terms are listed without the scale: the cosine and the negative sine of 50 gon,
    // not multiplied by 1.0001.
    EXPECT_EQ(reports.fields["ROT11"], QStringList{QString::number(std::sqrt(0.5), 'f', 9)});
    EXPECT_EQ(reports.fields["ROT21"], QStringList{QString::number(-std::sqrt(0.5), 'f', 9)});
    EXPECT_EQ(reports.fields["HEIGHT0"], QStringList{"1.50000000"});
    EXPECT_EQ(reports.fields["HFACTOR"], QStringList{"1.0002000000"});
    EXPECT_EQ(reports.fields["HSCALE"].size(), 1);
    EXPECT_NEAR(reports.fields["HSCALE"].front().toDouble(), 200.0, 1e-6);

    // A single Undo has to bring back both replaced alignments; with one step for each of them,
    // one would still be at its new place.
    project.Undo();
    for (std::int64_t i : {0, 1, 2}) {
        StartOf(*axes->GetAxis(i), 0, start);
        EXPECT_DOUBLE_EQ(start.x, 1000.0) << "one undo step gives all back: " << i;
    }
    project.Redo();
    StartOf(*axes->GetAxis(std::int64_t{0}), 0, start);
    EXPECT_NEAR(start.x, kScaled[0].x, 1e-6);
}

TEST(KxAxisTransform, AMissingTemplateWritesNoListButTransformsAllTheSame)
{
    KxTestProject project;
    KxAxesFacade* axes = AxesOf(project);
    axes->AddAxis(Sample(), 0);
    KxRecordingFeedback feedback;
    KxAxisTransform transform(feedback);
    ASSERT_TRUE(transform.Read(kFields));
    RecordingReports reports;
    // With a load result of 0, Apply must neither set a field nor output a list, but it still
    // returns the number of alignments transformed.
    reports.loads = 0;
    EXPECT_EQ(transform.Apply(*project, *axes, {0}, false, &reports), 1);
    EXPECT_EQ(reports.outputs, 0);
    EXPECT_TRUE(reports.fields.empty());
}

// ---- The dialog ----------------------------------------------------------------------------------------------

namespace kxaxistransformdialogtest
{
using D = KxAxisTransDialog;

// A straight of 100 m due north at the given x. Different x values let a test tell from the start
// point which alignments were moved.
std::unique_ptr<KxAxis> Straight(const QString& name, double east)
{
    return std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(east, 0.0), KxPoint(east, 100.0)});
}

// Both test namespaces are open in the dialog tests below; this overload is told apart from the
// one with three parameters by its argument count.
KxPoint StartOf(const KxAxis& axis)
{
    KxPoint point;
    axis.GetElementStart(0, &point, nullptr, nullptr);
    return point;
}

// Keeps just the template name, the listed alignment names and the number of lists. The numeric
// fields are dropped, as the test of Apply checks their values already.
class ListingReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        templ = name;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override
    {
        if (name == QStringLiteral("$AXIS")) axes << text;
    }
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return ++outputs; }
    QString templ;
    QStringList axes;
    int outputs = 0;
};

// Holds what a dialog test needs: a project with its alignments, recorders for messages and
// listings, a host that counts the end of the task, and the stored settings. A test adds its
// alignments first and then calls Open, so that the list has them when the dialog appears.
class KxAxisTransDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // The stored settings are set to the defaults below before a dialog is opened, so values
        // left by an earlier run cannot change what a test sees.
        settings.Reset();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    }
    void TearDown() override
    {
        // The dialog goes first, while the host, the recorders and the project it refers to still
        // exist. Queued events are then worked off, and the stored settings are put back last,
        // after the dialog can no longer change them.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
    }
    D* Open(KxAxis* current)
    {
        // The assignment builds the new dialog before it destroys the old one. A test that opens
        // several in turn should reset the member first, or two dialogs exist for a moment.
        dialog = std::make_unique<D>(project.base(), *axes, current, &view);
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog.get();
    }
    /// The fields of a pure shift by (10, 20) with the plan scale and the height scale given.
    static void TypeFields(kxw::test::UiProbe& ui, const QString& scale, const QString& heightScale)
    {
        // All six fields are typed, so the result does not depend on the stored settings.
        ui.type(D::kEast, QStringLiteral("10.0"));
        ui.type(D::kNorth, QStringLiteral("20.0"));
        ui.type(D::kHeight, QStringLiteral("0.0"));
        ui.type(D::kRotation, QStringLiteral("0.0000"));
        ui.type(D::kScale, scale);
        ui.type(D::kHeightScale, heightScale);
    }

    axistasksettings::ChainSettings settings{QStringLiteral("TransConformDialog"),
                                             {{QStringLiteral("ANGLE"), QStringLiteral("0.0000")},
                                              {QStringLiteral("SCALE"), QStringLiteral("1.0000")},
                                              {QStringLiteral("XMOVE"), QStringLiteral("0.0")},
                                              {QStringLiteral("YMOVE"), QStringLiteral("0.0")},
                                              {QStringLiteral("ZMOVE"), QStringLiteral("0.0")},
                                              {QStringLiteral("ZSCALE"), QStringLiteral("1.0000")},
                                              {QStringLiteral("APPLY"), QStringLiteral("0")},
                                              {QStringLiteral("REPORT"), QStringLiteral("0")}}};
    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    ListingReports reports;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    // Declared last and therefore destroyed first, ahead of the members it refers to.
    std::unique_ptr<D> dialog;
};
} // namespace kxaxistransformdialogtest

using namespace kxaxistransformdialogtest;

TEST_F(KxAxisTransDialogTest, TheScaleSwitchIsEnabledOnlyWithAPlanScaleAndClearedWithBothScalesOne)
{
    axes->AddAxis(Straight(QStringLiteral("A1"), 0.0), 0);
    D* d = Open(axes->GetAxis(std::int64_t{0}));
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Achstransformation"));
    ASSERT_NE(d->GetList(), nullptr);
    ASSERT_EQ(d->GetList()->GetItemCount(), 1);
    EXPECT_EQ(d->GetList()->GetCheck(0), 1);

    TypeFields(ui, QStringLiteral("1.0001"), QStringLiteral("1.0"));
    EXPECT_TRUE(ui.enabled(D::kApplyScale));
    ui.click(D::kApplyScale);
    EXPECT_EQ(ui.check(D::kApplyScale), 1);
    // The height scale is changed before the plan scale goes back to 1. In the other order both
    // scales would be 1 for a moment, which clears the tick that the checks below expect to
    // survive.
    ui.type(D::kHeightScale, QStringLiteral("1.0002"));
    ui.type(D::kScale, QStringLiteral("1.0"));
    EXPECT_FALSE(ui.enabled(D::kApplyScale));
    EXPECT_EQ(ui.check(D::kApplyScale), 1) << "the height scale still differs from 1";
    ui.type(D::kHeightScale, QStringLiteral("1.0"));
    EXPECT_EQ(ui.check(D::kApplyScale), 0) << "both scales 1 clear it";
}

TEST_F(KxAxisTransDialogTest, AFactorOfZeroIsRefusedAndTheDialogStaysOpen)
{
    axes->AddAxis(Straight(QStringLiteral("A1"), 0.0), 0);
    D* d = Open(axes->GetAxis(std::int64_t{0}));
    kxw::test::UiProbe ui(d);
    TypeFields(ui, QStringLiteral("0.0"), QStringLiteral("1.0"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxAxisTransform::kFactorZeroText);
    // The host has seen no end of the task, so the dialog is still open, and the alignment has not
    // moved.
    EXPECT_EQ(view.ended, 0);
    EXPECT_DOUBLE_EQ(StartOf(*axes->GetAxis(std::int64_t{0})).x, 0.0);
}

TEST_F(KxAxisTransDialogTest, OkTransformsTheTickedInOneUndoStepWithTheListing)
{
    axes->AddAxis(Straight(QStringLiteral("A1"), 0.0), 0);
    axes->AddAxis(Straight(QStringLiteral("A2"), 50.0), 0);
    axes->AddAxis(Straight(QStringLiteral("A3"), 90.0), 0);
    D* d = Open(axes->GetAxis(std::int64_t{0}));
    kxw::test::UiProbe ui(d);
    TypeFields(ui, QStringLiteral("1.0"), QStringLiteral("1.0"));
    // The row is looked up by its key, the index of the alignment, because the position in the
    // list need not match it. This takes the tick from A2.
    d->GetList()->SetCheck(d->GetList()->SeekIndexOfKey(1), 0);
    // A click toggles the switch, so it is clicked only when it is off.
    if (ui.check(D::kReport) == 0) ui.click(D::kReport);
    ui.click(IDOK);
    EXPECT_TRUE(feedback.Questions().empty());
    EXPECT_EQ(view.ended, 1);
    // With both scales 1 and no rotation just the shift by (10, 20) remains: A1 goes from 0 to 10
    // in x and A3 from 90 to 100, while A2 stays at 50.
    EXPECT_NEAR(StartOf(*axes->GetAxis(std::int64_t{0})).x, 10.0, 1e-9);
    EXPECT_NEAR(StartOf(*axes->GetAxis(std::int64_t{0})).y, 20.0, 1e-9);
    EXPECT_NEAR(StartOf(*axes->GetAxis(std::int64_t{1})).x, 50.0, 1e-9) << "not ticked";
    EXPECT_NEAR(StartOf(*axes->GetAxis(std::int64_t{2})).x, 100.0, 1e-9);
    EXPECT_EQ(reports.templ, QStringLiteral("Axis.Transform"));
    EXPECT_EQ(reports.outputs, 1);
    EXPECT_EQ(reports.axes.size(), 2);

    project.Undo();
    EXPECT_NEAR(StartOf(*axes->GetAxis(std::int64_t{0})).x, 0.0, 1e-9);
    EXPECT_NEAR(StartOf(*axes->GetAxis(std::int64_t{2})).x, 90.0, 1e-9);
}

TEST_F(KxAxisTransDialogTest, TheOnlyAlignmentIsTransformedWithoutATick)
{
    axes->AddAxis(Straight(QStringLiteral("A1"), 0.0), 0);
    // No current alignment is handed over and the tick is removed below, so the choice has to fall
    // back on the project having a single alignment.
    D* d = Open(nullptr);
    kxw::test::UiProbe ui(d);
    TypeFields(ui, QStringLiteral("1.0"), QStringLiteral("1.0"));
    d->GetList()->SetCheck(0, 0);
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    EXPECT_NEAR(StartOf(*axes->GetAxis(std::int64_t{0})).x, 10.0, 1e-9);
}

TEST_F(KxAxisTransDialogTest, TheRotationIsTypedInTheUsersAngleUnit)
{
    // A northward straight turned by 50 gon (45 degrees) heads north-east; read as gon, 45 would turn it less.
    constexpr unsigned kDegreeFormat = 46;
    // 45 degrees and 50 gon are the same angle, so each case must end with the same tangent. The
    // last one also types the decimal point and the decimals.
    struct Case
    {
        int unit; // 1 degrees, 2 gon
        const char* keys;
    } const cases[] = {{1, "45"}, {2, "50"}, {2, "50.0000"}};
    for (const Case& c : cases) {
        KxCoreApp app;
        // The unit has to be set before the dialog opens, so that the angle field starts out in
        // it.
        app.SetSetting(c.unit, KxCoreApp::kAngle);
        app.SetSetting(3, kDegreeFormat);
        // The alignment of the previous round has already been moved and turned, so each round
        // begins again with a fresh one.
        axes->DeleteContents();
        axes->AddAxis(Straight(QStringLiteral("A1"), 0.0), 0);
        D* d = Open(axes->GetAxis(std::int64_t{0}));
        kxw::test::UiProbe ui(d);
        TypeFields(ui, QStringLiteral("1.0"), QStringLiteral("1.0"));
        // The angle edit takes keys: Ctrl+A and the digits start the angle anew.
        ui.focus(D::kRotation);
        ui.pressKey(Qt::Key_A, Qt::ControlModifier);
        for (const char key : std::string(c.keys))
            ui.pressKey(key);
        ui.click(IDOK);
        EXPECT_TRUE(feedback.Questions().empty()) << c.keys;
        KxPoint start;
        KxPoint tangent;
        axes->GetAxis(std::int64_t{0})->GetElementStart(0, &start, &tangent, nullptr);
        // The start lies at the origin, which a rotation leaves in place, so this checks the shift
        // alone. The angle shows in the tangent: (0, 1) turned clockwise by 45 degrees is
        // (sqrt(0.5), sqrt(0.5)).
        EXPECT_NEAR(start.x, 10.0, 1e-9) << c.keys;
        EXPECT_NEAR(tangent.x, std::sqrt(0.5), 1e-9) << c.keys;
        EXPECT_NEAR(tangent.y, std::sqrt(0.5), 1e-9) << c.keys;
        // Ends the dialog while this round's application object with its unit settings still
        // exists, and before the next round opens another dialog.
        dialog.reset();
        QCoreApplication::processEvents();
    }
}
