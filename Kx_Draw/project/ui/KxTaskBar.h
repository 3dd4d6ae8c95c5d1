#pragma once
// KxTaskBar: the task bar "Meine Aufgaben" of the main frame: the buttons add to and remove from the favourites,
// back, forward and execute, and an editable combo box of tasks between them. The lists (project tasks, mode 0,
// and drawing tasks, mode 1), their favourites, histories and the running task are KxTaskBarModel; this class
// shows the shown list in the box, takes the user's choice and typed titles, reads the favourites when it is
// created and writes them when it is destroyed (user settings "TaskBar" and "PlanBar"). The entry text of a
// command is its item in the project menu 10010 or the drawing menu 10000 with the texts of its popups, joined
// by " / "; user tasks take their menu text from the user extension. While a task runs the bar is disabled.
// Execute posts the chosen command to the frame as if it had come from the menu.
//
// UI thread only.

#include "framework/ui/KxToolBar.h"
#include "project/KxTaskBarModel.h"

#include <QString>
#include <cstdint>
#include <vector>

class QComboBox;

class KxTaskBar : public KxToolBar
{
public:
    static constexpr int kBarId = 10920;
    static constexpr unsigned kAddFavourite = 10921;
    static constexpr unsigned kRemoveFavourite = 10922;
    static constexpr unsigned kTaskBox = 10923;
    static constexpr unsigned kBack = 10924;
    static constexpr unsigned kForward = 10925;
    static constexpr unsigned kExecute = 10926;
    /// Button images, their mask and the disabled images.
    static constexpr unsigned kImages = 10929;
    static constexpr unsigned kImageMask = 10933;
    static constexpr unsigned kDisabledImages = 10937;
    /// The framework's help command, the entry "HTML Hilfe" of both lists.
    static constexpr unsigned kHelpCommand = KxTaskBarModel::kHelpCommand;
    /// The menus whose items give the entry texts: project tasks, drawing tasks.
    static constexpr unsigned kProjectMenu = 10010;
    static constexpr unsigned kDrawMenu = 10000;
    /// The width of the task box (points) and the height its list drops down to (pixels).
    static constexpr int kBoxWidthPoints = 280;
    static constexpr int kDropDownHeight = 600;

    KxTaskBar();
    ~KxTaskBar() override;

    /// Creates the bar as a tool bar of the frame with its buttons and the task box, and reads the favourites.
    bool CreateTaskBar(kxw::Wnd* frame);

    /// Unless locked: the command becomes the chosen and the running task.
    void StartTask(unsigned id);
    /// Unless locked, id 0 or no task running: the task goes to the end of the history (once) and ends.
    void CloseTask(unsigned id);
    /// Shows the list of mode 0 (project tasks) or 1 (drawing tasks); a running task is closed first.
    void SwitchTaskBar(int mode);
    void LockTaskBar(int lock) { m_model.LockTaskBar(lock); }
    /// Posts the chosen command to the frame (nothing while a task runs or without a choice).
    void ExecuteTask();
    /// One step back or forward in the history of the shown list.
    void OnTaskBack();
    void OnTaskFore();
    /// The chosen command becomes a favourite; the chosen favourite is removed.
    void OnTaskAdd();
    void OnTaskDelete();
    /// The states of the buttons (add checked for a favourite or the help entry).
    void OnUpdateAdd(kxw::CmdUI* ui);
    void OnUpdateRemove(kxw::CmdUI* ui);
    void OnUpdateBack(kxw::CmdUI* ui);
    void OnUpdateFore(kxw::CmdUI* ui);
    /// The chosen command's prompt (a user task's help text, else its string up to the first tab or line break)
    /// while the cursor is over the bar or the box is dropped down; empty while a task runs.
    QString GetIdleMessage() const;
    /// The entry text of the command in the mode's menu (or of the user task); empty when it is in none.
    static QString EntryText(unsigned id, int mode);

    int IsLocked() const { return m_model.IsLocked(); }
    int GetMode() const { return m_model.GetMode(); }
    unsigned GetRunningTask() const { return m_model.GetRunningTask(); }
    unsigned GetCurrentCmd() const { return m_model.GetCurrentCmd(); }
    const std::vector<unsigned>& GetHistory() const { return m_model.Shown().history; }
    std::int64_t GetHistoryPos() const { return m_model.Shown().pos; }
    QComboBox* GetBox() const { return m_pBox; }

protected:
    /// Writes the favourites of both lists.
    void OnDestroy() override;

private:
    /// Shows the shown list in the box and the enabled state of the bar.
    void ShowList();
    void OnBoxActivated(int index);
    void OnBoxEdited(const QString& text);

    KxTaskBarModel m_model;
    QComboBox* m_pBox = nullptr;
    bool m_bFilling = false;
};
