#pragma once
// KxFormView: the base of the suite's form views, views whose client area is a dialog template (the
// file manager's calculator, print and task views).
//
// It gives such a view what KxDialog gives a dialog: values kept in the settings files (LoadINI(key,
// &variable), LoadINI(scope, section), SaveINI), help on F1 for its template id, command states of its
// controls while idle, two control accessors, and the cooperative process protocol of the suite's long
// computations on the UI thread: StartProcess, ShowProcess or ContinueProcess at each step (0 means
// stop), EndProcess at the end.
//
// The view lives as long as its window, as a view does: the object deletes itself when its window has
// gone. When the window goes while a process is started, the user is warned (message 5391), the
// process is told to stop at its next step, and the object stays until EndProcess, after which it is
// deleted from the event queue, so that the computation still on the stack never touches a deleted
// object.
//
// UI thread only.

#include "files/KxPersistence.h"
#include "platform/KxDialog.h"
#include "wizard/KxProcessProtocol.h"

#include <QRect>
#include <QString>
#include <QObject>
#include <cstdint>
#include <memory>

class KxWinApp;

class KxFormView : public kxw::Dialog
{
public:
    static constexpr unsigned kQuestionId = 5390;
    static constexpr unsigned kClosedWhileRunningId = 5391;
    static constexpr unsigned kHelpCommand = 57669;
    static constexpr unsigned kHelpTotalCommand = 57670;

    /// A form view on template `templateId` (also its help id); its window is made by Create(parent).
    explicit KxFormView(unsigned templateId);
    /// A form view on a template given directly (views built in code, tests).
    explicit KxFormView(const kxw::DialogTemplate& tpl);
    /// Releases every registered section.
    ~KxFormView() override;

    // ---- persistence -----------------------------------------------------------------------------------
    template <class T>
    int LoadINI(const QString& key, T* value)
    {
        KxPersistence* persist = m_process.Persist();
        return persist ? persist->LoadINI(key, value) : 0;
    }
    /// Remembers the section and reads the registered keys from it.
    int LoadINI(int scope, const QString& section);
    /// Writes every remembered section; with `release` the list is emptied. The last result, 0 without.
    int SaveINI(int release);

    // ---- process protocol ------------------------------------------------------------------------------
    /// Marks a process as started and continuing; a nonzero id (string) replaces the abort question.
    void StartProcess(unsigned questionId);
    /// The same with the question as text; an empty text keeps the old one.
    void StartProcess(const QString& question);
    virtual int ShowProcess(const QString& text);
    virtual int ShowProcess(double percent);
    /// Dispatches at most one waiting message; asks the abort question when Pause or Escape is down.
    /// The continuing flag: 1 go on, 0 stop.
    int ContinueProcess();
    /// While a process is started and continuing: asks the abort question (picture 1095 with
    /// `stronger`, else 1075); "&Ja" clears the continuing flag.
    void ConfirmAbort(int stronger);
    /// Clears both flags; a view whose window went under the process is deleted (queued).
    void EndProcess();
    int IsProcessStarted() const { return m_process.IsStarted(); }
    int IsProcessContinuing() const { return m_process.IsContinuing(); }
    const QString& GetAbortQuestion() const { return m_process.Question(); }
    unsigned GetTemplateID() const { return m_nTemplateId; }

    // ---- controls --------------------------------------------------------------------------------------
    /// The control's rectangle in client coordinates; empty when it does not exist.
    QRect GetRectOf(unsigned id) const;
    /// The control's text read as an integer.
    std::int64_t GetIntOf(unsigned id) const;

    KXW_DECLARE_MAP();

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnHelp();
    kxw::LRESULT OnHelpInfo();
    kxw::LRESULT OnIdleUpdateCmdUI();

    KxWinApp* m_pApp = nullptr;

private:
    KxProcessProtocol m_process;
    unsigned m_nTemplateId = 0;
    int m_nDeletePending = 0; ///< the window went under a process: delete after EndProcess
    std::unique_ptr<QObject> m_pDeleteGuard;
};
