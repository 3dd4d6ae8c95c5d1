#pragma once
// What the tests of the task dialogs of the geodetic part share: the window that hosts a task and deletes it after
// its end message, the recording report writer, the start of a task, and points added to a real project as a loader
// adds them.

#include "KxGeoRegisterResources.h"
#include "api/ui/KxTaskDialog.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>


namespace kxpointdialogtest
{
/// The window that hosts the task: it deletes the dialog after its end message has returned.
class TaskHost : public kxw::Wnd
{
public:
    KxTaskDialog* task = nullptr;

    kxw::LRESULT OnTaskEnded()
    {
        KxTaskDialog* ended = task;
        task = nullptr;
        QTimer::singleShot(0, Context(), [ended] { delete ended; });
        return 0;
    }
    kxw::LRESULT OnTaskDraw() { return 0; }
    KXW_DECLARE_MAP();
};

/// The report writer of the tests: every template loads; the fields set and the outputs are recorded.
class RecordingReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        templates << name;
        return 1;
    }
    void SetListValue(const QString& name, const QString&) override { fields << name; }
    void SetListValue(const QString& name, double) override { fields << name; }
    void SetListValue(const QString& name, std::int64_t) override { fields << name; }
    int OutputList(int) override
    {
        ++outputs;
        return 1;
    }
    QStringList templates;
    QStringList fields;
    int outputs = 0;
};

/// The core application with the recording report writer.
class ReportsApp : public KxCoreApp
{
public:
    RecordingReports& Reports() { return *static_cast<RecordingReports*>(GetReports(1)); }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<RecordingReports>(); }
};

inline void Type(KxTaskDialog& dialog, unsigned id, const QString& text)
{
    dialog.SetDlgItemText(int(id), text);
}
/// The text of a field as the user reads it; an angle edit shows its separators also when nothing is typed, and in
/// gon always the decimal point after the whole gon ("30." reads "30").
inline QString Text(const KxTaskDialog& dialog, unsigned id)
{
    QString text = dialog.GetDlgItemText(int(id)).trimmed();
    if (!dynamic_cast<const KxHexEdit*>(dialog.GetDlgItem(int(id)))) return text;
    KxHexEdit::CompressText(text);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}
/// Shows and reads angles in degrees in the format given (1 decimal degrees, 2 with minutes, 3 with minutes and
/// seconds) in the dialogs made while it lives; the application keeps its settings for the next test, so the
/// unit and format are given back at the end.
class DegreesScope
{
public:
    static constexpr unsigned kFormat = 46;
    DegreesScope(KxCoreApp& app, int format)
        : m_app(app), m_angle(app.GetSetting(KxCoreApp::kAngle)), m_format(app.GetSetting(kFormat))
    {
        app.SetSetting(1, KxCoreApp::kAngle);
        app.SetSetting(format, kFormat);
    }
    ~DegreesScope()
    {
        m_app.SetSetting(m_angle, KxCoreApp::kAngle);
        m_app.SetSetting(m_format, kFormat);
    }
    DegreesScope(const DegreesScope&) = delete;
    DegreesScope& operator=(const DegreesScope&) = delete;
    /// Switches to another degree format.
    void SetFormat(int format) { m_app.SetSetting(format, kFormat); }

private:
    KxCoreApp& m_app;
    int m_angle;
    int m_format;
};
/// Types the characters into the angle edit `id` one by one, as the keyboard does.
inline void TypeKeys(KxTaskDialog& dialog, unsigned id, const QString& keys)
{
    kxw::Wnd* edit = dialog.GetDlgItem(int(id));
    edit->SendMessage(kxm::WM_SETFOCUS, 0, 0);
    for (QChar key : keys)
        edit->SendMessage(kxm::WM_CHAR, key.unicode(), 0);
}
/// The angle that the angle edit `id` holds, in degrees (unit 1) or gon (2); NaN for another control.
inline double AngleOf(const KxTaskDialog& dialog, unsigned id, unsigned unit)
{
    const auto* edit = dynamic_cast<const KxHexEdit*>(dialog.GetDlgItem(int(id)));
    return edit ? edit->GetAngle(unit) : std::nan("");
}
inline bool Enabled(const KxTaskDialog& dialog, unsigned id)
{
    return dialog.GetDlgItem(int(id))->IsWindowEnabled();
}
inline void Click(KxTaskDialog& dialog, unsigned id)
{
    dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}
/// Shows the dialog and gives the control the focus, as a click into it does.
inline void Focus(KxTaskDialog& dialog, unsigned id)
{
    dialog.ShowWindow(kxm::SW_SHOW);
    dialog.GetDlgItem(int(id))->SetFocus();
    QCoreApplication::processEvents();
}

/// Starts the task dialog of the geodetic part's starter `function` on the project, hosted by `host` (which keeps
/// it as its running task); null when there is none.
/// index: the item index of the call (the active point), -1 none.
KxTaskDialog* StartDialog(KxCoorBase& project, TaskHost& host, const char* function, std::int64_t index = -1);
/// Starts the control-point task of type `arg` ("RunTransControlDialog") on the pairs of equal names of `project`
/// (source) and `target`, hosted by `host`, posting `message` to it for the nominal coordinates; null when there is
/// none.
KxTaskDialog* StartTransTask(KxCoorBase& project, KxCoorBase& target, TaskHost& host, int arg, unsigned message);
/// Deletes the running task of the host and lets the deferred deletions run.
void EndDialog(TaskHost& host);

/// The fixture of a control-point task of type `kArg` on two real projects, the questions to a recording feedback.
template <class Dialog, int kArg>
class TransTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        app.Reports();
        host.Create(new QWidget);
    }
    void TearDown() override { EndDialog(host); }
    void Start()
    {
        dialog = dynamic_cast<Dialog*>(StartTransTask(*project, *target, host, kArg, 0));
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(feedback);
    }
    /// A fresh pair of projects, for a table of cases.
    void Restart()
    {
        EndDialog(host);
        project = std::make_unique<KxCoorBase>();
        target = std::make_unique<KxCoorBase>();
    }
    KxPoint3D PointOf(const char* name) const
    {
        return project->GetPoint3D(project->GetPointIndex(QString::fromLatin1(name), nullptr));
    }
    void Click(unsigned id) { kxpointdialogtest::Click(*dialog, id); }
    bool Enabled(unsigned id) const { return kxpointdialogtest::Enabled(*dialog, id); }

    ReportsApp app;
    TaskHost host;
    std::unique_ptr<KxCoorBase> project = std::make_unique<KxCoorBase>();
    std::unique_ptr<KxCoorBase> target = std::make_unique<KxCoorBase>();
    KxRecordingFeedback feedback;
    Dialog* dialog = nullptr;
};

/// The task's preview on a white image of width x height pixels at one pixel per metre, the plan's top left
/// corner at (0, top).
QImage PaintTask(KxTaskDialog& dialog, int width, int height, double top);

/// Adds a point with the default object type, without undo (x east, y north, z height in m).
void AddPoint(KxCoorBase& project, const char* name, double x, double y, double z, std::uint32_t validity);
} // namespace kxpointdialogtest
