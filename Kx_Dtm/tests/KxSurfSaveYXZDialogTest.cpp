// The machine-control export dialog of a pavement book, offscreen: its fields at the start, stations asked for when
// none are chosen, the stations beyond the alignment's plan and height named before the file is written with those
// inside.

#include "surface/ui/KxSurfSaveYXZDialog.h"
#include "surface/ui/KxSurfaceSave.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxIds.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kxsurfsaveyxzdialogtest
{
using D = KxSurfSaveYXZDialog;

// The fixture prepares a pavement book whose lanes reach further than its gradient, so that some
// stations have a plan position but no height. The book belongs to the test itself and not to the
// project, and the dialog gets a plain pointer to it. The target is a path in a temporary folder
// where no file exists at first, so the tests can tell from its presence whether an export took
// place. Open builds the dialog with the recording feedback, and the view counts ended tasks.
class KxSurfSaveYXZDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // Plan 0..500, gradient only 20..480.
        auto axis = std::make_unique<KxAxis>(QStringLiteral("Y1"), 0.0, 0.0, 500.0, 0.0, 0.0, 0.0, 0);
        // The gradient rises from 102 at station 20 to 148 at station 480, which is 46 m over 460
        // m, or 10 %.
        axis->AddVtElement(102.0, 148.0, 20.0, 480.0, 0.0, 0.0);
        axes->AddAxis(std::move(axis), 0);
        book = std::make_unique<KxSurface>(axes, QStringLiteral("Y1"));
        for (const double station : {0.0, 500.0}) {
            book->AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
            book->AddPoint(-1, 3.5, station, -2.5, 7, 0.0, 0.0);
        }
        ASSERT_TRUE(folder.isValid());
        target = folder.filePath(QStringLiteral("deck.YXZ"));
    }
    void TearDown() override
    {
        // The dialog holds a pointer to the book, so it is released before the members are
        // destroyed.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    D* Open()
    {
        dialog = std::make_unique<D>(book.get(), target, project.base(), &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<KxSurface> book;
    // Removes the folder and any exported files when the fixture is destroyed.
    QTemporaryDir folder;
    QString target;
    std::unique_ptr<D> dialog;
};

TEST_F(KxSurfSaveYXZDialogTest, StationsBeyondTheGradientAreNamedAndLeftOut)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_TRUE(ui.caption().startsWith(QStringLiteral("Export Deckenbuch im YXZ-Format")));
    EXPECT_EQ(ui.text(D::kFileName), target);
    EXPECT_EQ(ui.text(D::kAxisName), QStringLiteral("Y1"));
    EXPECT_EQ(ui.text(D::kShift), QStringLiteral("0.0"));
    KxDoubleArray stations;
    // Steps of 100.0 are exact in floating point, so the loop does reach 500 and adds six
    // stations.
    for (double s = 0.0; s <= 500.0; s += 100.0)
        stations.Add(s);
    // Both inserts keep the list ascending: 20 goes between 0 and 100, and 480 at index 6 then
    // lands just before 500.
    stations.InsertAt(1, 20.0);
    stations.InsertAt(6, 480.0);
    d->SetStations(stations, QStringLiteral("8 Stationen"));
    ui.type(D::kShift, QStringLiteral("0.25"));
    ui.click(IDOK);
    // No answer was queued, and the export goes on after this single question with the stations
    // that are left.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, D::kBeyondRangeText);
    const QString message = feedback.Messages().front();
    // The message names the range that has both plan and height, here 20 to 480, in the station
    // format of the axes.
    EXPECT_TRUE(message.contains(axes->FormatStation(20.0, 0, 0) + QStringLiteral(" ... ") +
                                 axes->FormatStation(480.0, 0, 0)))
        << message.toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Of the eight stations 0 and 500 drop out, while 20 and 480, exactly at the ends of the
    // gradient, stay in.
    EXPECT_TRUE(written.contains("MAXSTAT=6\r\n")) << "20, 100, 200, 300, 400 and 480";
    // The leading line break ties the match to the start of a line, where the station is
    // right-aligned in 12 characters.
    EXPECT_TRUE(written.contains("\r\n     480.000 ")) << written.toStdString();
    EXPECT_FALSE(written.contains("\r\n       0.000 ")) << "station 0 has no height";
    EXPECT_TRUE(written.contains("versatz 0.250")) << "the height shift typed";
    EXPECT_EQ(view.ended, 1) << "the task ended";
}

TEST_F(KxSurfSaveYXZDialogTest, WithoutStationsItAsksForThem)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), QStringLiteral("Es fehlen Stationen für die Querprofile."));
    EXPECT_NE(d->GetStationsDialog(), nullptr) << "the station list opens";
    EXPECT_FALSE(QFile::exists(target));
    // The task goes on, so the user can choose stations and press OK again.
    EXPECT_EQ(view.ended, 0);
}
TEST_F(KxSurfSaveYXZDialogTest, TheFileKindsOfTheSave)
{
    // The third argument selects the file kind: 1 returns a dialog that is still open, 0 writes
    // LandXML without one, and 2 does nothing.
    const auto yxz = KxSurfaceSave::Save(*book, target, 1, project.base(), &view, feedback);
    ASSERT_NE(yxz, nullptr) << "the machine-control file asks for its stations first";
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(KxSurfaceSave::Save(*book, target, 2, project.base(), &view, feedback), nullptr);
    EXPECT_FALSE(QFile::exists(target)) << "another kind writes nothing";
    const QString xml = folder.filePath(QStringLiteral("deck.xml"));
    EXPECT_EQ(KxSurfaceSave::Save(*book, xml, 0, project.base(), &view, feedback), nullptr);
    EXPECT_TRUE(QFile::exists(xml)) << "LandXML is written at once";
    // The recorder is shared by the three saves above, so a count of one also shows that the first
    // two asked nothing.
    ASSERT_EQ(feedback.Questions().size(), 1) << "lane points at 0 and 500 lie beyond the gradient";
    EXPECT_EQ(feedback.Questions().front().question.textId, KxSurface::kBeyondGradientText);

    // This alignment gets no vertical element and therefore has no gradient; the second case uses
    // a name that no alignment has.
    auto flat = std::make_unique<KxAxis>(QStringLiteral("Flach"), 0.0, 10.0, 100.0, 10.0, 0.0, 0.0, 0);
    axes->AddAxis(std::move(flat), 0);
    const struct
    {
        const char* axis;
        unsigned textId;
        const char* message;
    } cases[] = {{"Flach", KxSurface::kNoGradientText, "Zur Achse 'Flach' gibt es keine Gradiente."},
                 {"Fehlt", KxSurface::kNoAxisText, "Im Projekt liegt keine Achse 'Fehlt' vor."}};
    for (const auto& c : cases) {
        KxSurface other(axes, QString::fromLatin1(c.axis));
        // A fresh recorder for each case lets the question count start at zero.
        KxRecordingFeedback told;
        EXPECT_EQ(KxSurfaceSave::Save(other, target, 1, project.base(), &view, told), nullptr) << c.axis;
        ASSERT_EQ(told.Questions().size(), 1) << c.axis;
        EXPECT_EQ(told.Questions().front().question.textId, c.textId);
        EXPECT_TRUE(told.Messages().front().startsWith(QString::fromUtf8(c.message))) << c.axis;
        EXPECT_FALSE(QFile::exists(target)) << "nothing written";
    }
}
} // namespace kxsurfsaveyxzdialogtest

namespace kxsurfsaveyxzdialogtest
{
TEST_F(KxSurfSaveYXZDialogTest, ThePreviewPlacesTheLanesWhereTheViewPutsItsOrigin)
{
    D* d = Open();
    KxDoubleArray stations;
    // Both stations lie outside the gradient, but the preview is a plan view and draws the lanes
    // there as well.
    for (const double station : {0.0, 500.0})
        stations.Add(station);
    d->SetStations(stations, QStringLiteral("0, 500"));
    kxw::RecordingDC dc;
    // 2 pixels a metre with the view's left edge at x = 100 and its top at y = 50: by hand the edges 3.5 m north
    // and south lie at rows (50 - 3.5) * 2 + 0.5 and (50 + 3.5) * 2 + 0.5, the alignment's end at column
    // (500 - 100) * 2 + 0.5.
    d->Draw(&dc, 2.0, 100.0, 2.0, 50.0, 0u, 1.0);
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_FALSE(lines.isEmpty());
    int north = 0, south = 0, east = 0;
    for (const auto& line : lines) {
        // Each comparison adds 0 or 1. Row 93 is 93.5 without its fraction, and row 107 is 107.5.
        north += line.from.y() == 93 && line.to.y() == 93;
        south += line.from.y() == 107 && line.to.y() == 107;
        east = std::max({east, line.from.x(), line.to.x()});
    }
    EXPECT_GT(north, 0);
    EXPECT_GT(south, 0);
    // Every line is one of the two edges, so nothing else, such as a line across the lanes, was
    // drawn.
    EXPECT_EQ(north + south, lines.size());
    // The rightmost column is (500 - 100) * 2 = 800. The lines begin at station 0, which lies left
    // of the view.
    EXPECT_EQ(east, 800);
}
} // namespace kxsurfsaveyxzdialogtest
