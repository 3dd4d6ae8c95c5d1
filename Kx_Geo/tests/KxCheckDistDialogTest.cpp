// KxCheckDistDialog offscreen, built as the geodetic facade's starter builds it, on the points of
// data/linecons/checkdist/make_fixture.py (its rows in make_fixture.out): picking and chaining entries, the
// stepping and inserting of ">>", the millimetre differences, the messages of bad entries, loading and saving the
// list file, and the report with its tolerance flags.

#include "linecons/ui/KxCheckDistDialog.h"

#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "linecons/KxCheckDistFile.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxcheckdistdialogtest
{
/// A device context that also records the pen style of each line.
class StyleDC : public kxw::RecordingDC
{
public:
    struct Line
    {
        QPoint from, to;
        Qt::PenStyle style;
        QColor colour;
    };
    std::vector<Line> lines;

protected:
    void DrawLine(QPoint from, QPoint to) override
    {
        lines.push_back({from, to, SelectedPen().style(), SelectedPen().color()});
        kxw::RecordingDC::DrawLine(from, to);
    }
};

class KxCheckDistDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        Add("A", 0.0, 0.0, 100.0);
        Add("B", 30.0, 40.0, 112.0);
        Add("C", 10.0015, 0.0);
        Add("D", 0.0, 10.0005);
        project.SetUndoFeedback(&feedback);
        view.Create(new QWidget);
        // As the starter makes it.
        dialog = new KxCheckDistDialog(&view, project.base());
        dialog->SetFeedback(feedback);
    }
    void TearDown() override
    {
        delete dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Add(const char* name, double x, double y, double z = 1e100)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                        z == 1e100 ? 3 : 7, tag_OBJINFO(), &mode, KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Focus(int id)
    {
        dialog->GetDlgItem(id)->SetFocus();
        QCoreApplication::processEvents();
    }
    void Enter(const char* start, const char* end, const char* measured, bool space = false)
    {
        dialog->SetDlgItemText(KxCheckDistDialog::kStart, QString::fromUtf8(start));
        dialog->SetDlgItemText(KxCheckDistDialog::kEnd, QString::fromUtf8(end));
        dialog->SetDlgItemText(KxCheckDistDialog::kMeasured, QString::fromUtf8(measured));
        dialog->CheckDlgButton(KxCheckDistDialog::kSpace, space ? 1 : 0);
        dialog->OnOK();
    }
    QString Field(int id) const { return dialog->GetDlgItemText(id).trimmed(); }
    KxListCtrl& List() const { return *dialog->GetList(); }
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < List().GetItemCount(); ++row) {
            QStringList columns;
            for (int column = 0; column < 6; ++column)
                columns << List().GetItemText(row, column).trimmed();
            rows << columns.join(u'|');
        }
        return rows;
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    KxCheckDistDialog* dialog = nullptr;
};

TEST_F(KxCheckDistDialogTest, PickedPointsProposeTheDistanceAndTheEntryChainsOn)
{
    ASSERT_TRUE(dialog->GetList());
    EXPECT_FALSE(dialog->GetDlgItem(KxCheckDistDialog::kReduce)->IsWindowEnabled()) << "no reference system";
    EXPECT_EQ(dialog->GetDlgItemText(KxCheckDistDialog::kToleranceText),
              QStringLiteral("0.0500 + 0.000300 * D(m) + 0.008000*Sqrt(D)"));
    Focus(KxCheckDistDialog::kStart);
    ASSERT_EQ(dialog->CatchPoint(Point("A")), 1);
    ASSERT_EQ(dialog->CatchPoint(Point("B")), 1);
    EXPECT_EQ(Field(KxCheckDistDialog::kStart), QStringLiteral("A"));
    EXPECT_EQ(Field(KxCheckDistDialog::kEnd), QStringLiteral("B"));
    EXPECT_EQ(Field(KxCheckDistDialog::kMeasured), QStringLiteral("50.000"));
    EXPECT_EQ(dialog->CatchPoint(Point("C")), 0) << "the focus is on the measured distance";
    dialog->SetDlgItemText(KxCheckDistDialog::kMeasured, QStringLiteral("50.010"));
    dialog->OnOK();
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("A|B|50.010||50.000|-10")});
    EXPECT_EQ(Field(KxCheckDistDialog::kStart), QStringLiteral("B"));
    EXPECT_EQ(Field(KxCheckDistDialog::kEnd), QString());
    EXPECT_EQ(Field(KxCheckDistDialog::kMeasured), QString());
    ASSERT_EQ(dialog->CatchPoint(Point("A")), 1) << "the focus went to the end point";
    EXPECT_EQ(Field(KxCheckDistDialog::kEnd), QStringLiteral("A"));
}

TEST_F(KxCheckDistDialogTest, TheSamePointTwiceWarnsAndGivesZero)
{
    kxw::RecordingBeep beep;
    Focus(KxCheckDistDialog::kStart);
    dialog->CatchPoint(Point("C"));
    dialog->CatchPoint(Point("C"));
    EXPECT_EQ(Field(KxCheckDistDialog::kMeasured), QStringLiteral("0.000"));
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
}

TEST_F(KxCheckDistDialogTest, DifferencesAreRoundedHalvesAwayFromZero)
{
    Enter("A", "C", "10.000");
    Enter("C", "D", "14.144");
    Enter("A", "D", "10.002");
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(List().GetItemText(0, 5).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(List().GetItemText(2, 5).trimmed(), QStringLiteral("-2"));
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxCheckDistDialogTest, AnUnchangedSelectedRowStepsOnAndAnEditedOneIsInsertedBeforeIt)
{
    Enter("A", "B", "50.010");
    Enter("B", "C", "35.000");
    List().SetCurSel(0);
    dialog->ShowEntry(0);
    dialog->OnOK();
    EXPECT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(Field(KxCheckDistDialog::kStart), QStringLiteral("B")) << "the next row is shown";
    dialog->SetDlgItemText(KxCheckDistDialog::kMeasured, QStringLiteral("35.100"));
    dialog->OnOK();
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(List().GetItemText(1, 2).trimmed(), QStringLiteral("35.100"));
    EXPECT_EQ(List().GetItemText(2, 2).trimmed(), QStringLiteral("35.000"));
    EXPECT_EQ(List().GetCurSel(), 2);
    EXPECT_EQ(Field(KxCheckDistDialog::kMeasured), QStringLiteral("35.000")) << "the old row is shown next";
}

TEST_F(KxCheckDistDialogTest, BadEntriesGiveTheirMessages)
{
    Enter("A", "X", "5.0");
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(Field(KxCheckDistDialog::kStart), QString()) << "no row selected: the fields are emptied";
    Enter("A", "C", "10.000", true);
    EXPECT_EQ(feedback.Messages(),
              (QStringList{QStringLiteral("Anfangs- oder Endpunkt wurden nicht gefunden."),
                           QStringLiteral("Die 3D-Strecke kann nicht berechnet werden, da Höhen im Anfangs- oder "
                                          "Endpunkt fehlen.")}));
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("A|C|10.000||10.002|2")});
}

TEST_F(KxCheckDistDialogTest, TheFixtureLoadsAndSavesBackWithItsHeaderAppendingASecond)
{
    app.SetSetting(1, 27); // the comment header of native files
    ASSERT_TRUE(dialog->LoadDistances(kxtest::DataPath(QStringLiteral("linecons/checkdist/Strecken.DAT"))));
    // make_fixture.out
    const QStringList expected{QStringLiteral("A|B|50.010||50.000|-10"), QStringLiteral("A|B|51.400|3D|51.420|20"),
                               QStringLiteral("A|C|10.000|3D|10.002|2"), QStringLiteral("A|D|10.002||10.001|-2")};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_EQ(Field(KxCheckDistDialog::kMeasured), QStringLiteral("50.010"));

    const QString path = temp.path() + QStringLiteral("/Strecken.DAT");
    ASSERT_TRUE(dialog->SaveDistances(path, KxCheckDistFile::kNew));
    ASSERT_TRUE(dialog->SaveDistances(path, KxCheckDistFile::kAppend));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    const QStringList body{QStringLiteral("A;B;50.010"), QStringLiteral("A;B;51.400;3D"),
                           QStringLiteral("A;C;10.000;3D"), QStringLiteral("A;D;10.002")};
    ASSERT_GE(lines.size(), 16);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("! Folgende Daten wurden von ")));
    EXPECT_EQ(lines.mid(4, 4), body);
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("! Folgende Daten wurden von "))) << "the second header";
    EXPECT_EQ(lines.mid(12, 4), body);

    // Reloading the saved file gives the same rows.
    ASSERT_TRUE(dialog->LoadDistances(path));
    EXPECT_EQ(Rows(), expected + expected);
}

TEST_F(KxCheckDistDialogTest, AFileOfUnknownPointsLeavesTheListAsItWas)
{
    Enter("A", "B", "50.010");
    const QString path = temp.path() + QStringLiteral("/Fremd.DAT");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("! nur fremde Punkte\r\nX;Y;10.000\r\nA;Z;5.000\r\n");
    file.close();
    EXPECT_FALSE(dialog->LoadDistances(path));
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("A|B|50.010||50.000|-10")});
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("CheckDlg"));
    EXPECT_EQ(feedback.Questions().front().question.textId, 1004u);
}

TEST_F(KxCheckDistDialogTest, TheReportFlagsOnlyDifferencesBeyondTheTolerance)
{
    Enter("A", "B", "50.010");
    Enter("A", "B", "50.200");
    ASSERT_TRUE(dialog->WriteReport());
    const QStringList lines = ListText().split(u'\n');
    // Tolerance 0.05 + 0.0003 * 50 + 0.008 * sqrt(50) = 0.121569 m: -0.010 m inside, -0.200 m beyond.
    const auto line = [&](const char* measured) {
        for (const QString& l : lines)
            if (l.contains(QString::fromLatin1(measured))) return l;
        return QString();
    };
    EXPECT_TRUE(
        lines.join(u'\n').contains(QStringLiteral("Die gerechnete Strecke bezieht sich auf die Koordinatenebene")));
    EXPECT_FALSE(line("50.010").isEmpty());
    EXPECT_FALSE(line("50.010").contains(u'!')) << line("50.010").toStdString();
    EXPECT_TRUE(line("50.200").contains(QStringLiteral("-0.200"))) << line("50.200").toStdString();
    EXPECT_TRUE(line("50.200").contains(QStringLiteral("0.122 !"))) << line("50.200").toStdString();
}
TEST_F(KxCheckDistDialogTest, ThePlanShowsTheRowsTheEntryAndTheRubberBandToTheCursor)
{
    Enter("A", "B", "50.010");
    Enter("A", "C", "10.000");
    List().SetCurSel(0);
    dialog->ShowEntry(0);
    // 1 pixel per metre, the plan's top left corner at (-100, 100): A at (100, 100), B at (130, 60).
    StyleDC rows;
    dialog->Draw(&rows, 1.0, -100.0, 1.0, 100.0, 0x0000FF, 1.0);
    ASSERT_EQ(rows.lines.size(), 3u) << "the entry A-B and the two rows";
    EXPECT_EQ(rows.lines[0].style, Qt::DotLine);
    EXPECT_EQ(rows.lines[0].to, QPoint(130, 60));
    EXPECT_EQ(rows.lines[2].style, Qt::SolidLine);
    EXPECT_EQ(rows.lines[2].colour, QColor(255, 0, 0)) << "a row not selected in the view's colour";

    dialog->SetDlgItemText(KxCheckDistDialog::kEnd, QString());
    EXPECT_EQ(dialog->CatchCoords(-50.0, 0.0, 0.0, 0), 0);
    StyleDC band;
    dialog->Draw(&band, 1.0, -100.0, 1.0, 100.0, 0x0000FF, 1.0);
    ASSERT_FALSE(band.lines.empty());
    EXPECT_EQ(band.lines[0].from, QPoint(100, 100));
    EXPECT_EQ(band.lines[0].to, QPoint(50, 100));
    EXPECT_EQ(band.lines[0].style, Qt::DotLine);
}
} // namespace kxcheckdistdialogtest
