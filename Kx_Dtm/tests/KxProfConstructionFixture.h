#pragma once
// What the tests of the cross-section construction tasks share: an open project with cross sections of alignment
// "A" at three stations, drawn as plans of one run into a drawing document, the task dialogs made on the first
// sheet with a recording feedback, and the numpy references of construction_checks.py.

#include "KxDrawRegisterResources.h"
#include "KxProfilePlanFixture.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "document/ui/KxPlanDocument.h"
#include "geometry/KxPoint.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxWnd.h"
#include "profile/ui/KxEditProfDialog.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestSheetList.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kxprofconstructiontest
{
/// A point of a fixture line: offset, elevation, code ("HZ01", "EP02"), Elling line.
struct LinePoint
{
    double x;
    double y;
    const char* code;
    int ellingLine = 1;
};

/// A task whose test moves the focus as a user's click into a field does.
template <class Dialog>
class Focusable : public Dialog
{
public:
    using Dialog::Dialog;
    using Dialog::GotoCtrl;
    using Dialog::HasFocus;
};

class ConstructionFixture : public ::testing::Test
{
protected:
    static constexpr double kClose = 1e-9;
    static constexpr unsigned kSummaryBox = 5250;
    static constexpr int kSummaryText = 5251;

    void SetUp() override
    {
        KxDrawRegisterResources();
        // After the registration, which installs the program's sheet list on its first run.
        sheetList.emplace();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        projects.emplace(1);
        // The summary of an edit whose report counted errors ends with its box.
        modal.onAnyBox(1);
    }
    void TearDown() override
    {
        doc.reset();
        projects.reset();
        sheetList.reset();
        app.SetMainWnd(nullptr);
    }

    /// The cross sections of the lines at 100, 120 and 140 (a station's own lines where given), drawn as plans of
    /// one run; the first sheet is current.
    void DrawStations(const std::vector<LinePoint>& lines, const std::vector<std::vector<LinePoint>>& own = {})
    {
        doc.emplace();
        for (std::size_t k = 0; k < 3; ++k) {
            const double station = 100.0 + 20.0 * static_cast<double>(k);
            const std::vector<LinePoint>& points = k < own.size() && !own[k].empty() ? own[k] : lines;
            std::vector<kxprofileplantest::Point> made;
            names.emplace_back();
            for (const LinePoint& p : points) {
                names.back().push_back("P" + std::to_string(names.back().size() + 1));
            }
            for (std::size_t i = 0; i < points.size(); ++i)
                made.push_back({names.back()[i].c_str(), points[i].x, station, points[i].y, points[i].code,
                                points[i].ellingLine});
            projects->AddProfile(0, KxProfile::kCrossSection, station, made);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            KxProfileSetRequest request;
            request.name = QStringLiteral("A");
            request.type = KxProfileSet::kCrossSections;
            request.value = 100.0 + 20.0 * static_cast<double>(k);
            KxProfileSet* set = doc->DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, feedback);
            ASSERT_NE(set, nullptr);
            set->SetID(7);
            sets.push_back(set);
            sheets.push_back(doc->GetProfileSheet(set));
        }
        doc->SetSheetIndex(doc->GetSheetIndex(sheets[0]), 1, nullptr, 1);
    }
    KxProfile* Profile(int station) const { return sets[static_cast<std::size_t>(station)]->GetProfile(0); }
    /// The points of the line (horizon h, or Elling line -position/sub) of the station's plan profile.
    std::vector<KxPoint> Line(int station, int lineNo, int lineSub = -1) const
    {
        std::vector<PTPROF> records;
        if (lineNo >= 0)
            Profile(station)->GetHorizonLine(lineNo, records, 0);
        else
            Profile(station)->GetEllingLine(-lineNo, lineSub, records, 0);
        std::vector<KxPoint> points;
        for (const PTPROF& record : records)
            points.emplace_back(record.offset, record.elevation);
        return points;
    }
    static void CheckAll(KxEditProfDialog& dialog)
    {
        KxListCtrl* list = dialog.GetStationList();
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 1);
    }
    /// A dialog made on the first sheet with the arguments after the sheet, its window created.
    template <class Dialog, class... Args>
    std::unique_ptr<Focusable<Dialog>> Open(Args&&... args)
    {
        auto dialog = std::make_unique<Focusable<Dialog>>(nullptr, sheets[0], std::forward<Args>(args)...);
        dialog->SetFeedback(&feedback);
        EXPECT_TRUE(dialog->Create(Dialog::kDialogId, nullptr));
        return dialog;
    }
    /// The summary box of an edit whose report counted errors: its text goes to `summary`, then it closes.
    void CatchSummary(QString* summary)
    {
        modal.onModal(kSummaryBox, [summary](kxw::test::UiProbe& box) {
            *summary = box.text(kSummaryText);
            box.close();
        });
    }
    /// Everything the run wrote below the temporary folder (the error file among it).
    QString WrittenFiles() const
    {
        QString log;
        QDirIterator files(temp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) log += QString::fromUtf8(file.readAll());
        }
        return log;
    }
    /// The numpy reference of the case: its output lines, empty with a skip reason in `missing`.
    static QStringList Oracle(const QJsonObject& input, QString& missing)
    {
        QString error;
        const QStringList out = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("profile_plans/construction_checks.py")),
            {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, missing, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out;
    }
    /// The numbers of an output line after its leading word.
    static std::vector<double> Numbers(const QString& line)
    {
        std::vector<double> values;
        for (const QString& part : line.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = part.toDouble(&ok);
            if (ok) values.push_back(value);
        }
        return values;
    }

    QTemporaryDir temp;
    KxDrawApp app;
    kxw::Wnd mainWindow;
    std::optional<KxTestSheetList> sheetList;
    kxw::test::ModalDriver modal;
    std::optional<kxprofileplantest::Projects> projects;
    std::optional<KxPlanDocument> doc;
    KxRecordingFeedback feedback;
    std::vector<std::vector<std::string>> names;
    std::vector<KxProfileSet*> sets;
    std::vector<KxDrawSheet*> sheets;
};
} // namespace kxprofconstructiontest
