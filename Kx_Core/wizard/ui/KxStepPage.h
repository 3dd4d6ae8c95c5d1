#pragma once
// KxStepPage: the base of every page of a step wizard (KxStepDialog).
//
// A page keeps its values in the settings files like a dialog (LoadINI(key, &variable), LoadINI(scope,
// section), SaveINI), confirms itself with OnOK (values taken and written, then the wizard's next page)
// and carries the cooperative process protocol of the suite's long computations on the UI thread:
// StartProcess, then ShowProcess or ContinueProcess at each step (each dispatches at most one waiting
// message and asks the abort question when Escape or Pause is down; 0 means stop), EndProcess at the
// end. When the page's window goes while a process still continues, the user is warned (message 5391)
// and the process is told to stop at its next step.
//
// The page's template id is also its help id; its background is the system's menu colour (index 4).
//
// UI thread only.

#include "files/KxPersistence.h"
#include "framework/ui/KxPropertyPage.h"
#include "wizard/KxProcessProtocol.h"

#include <QString>

class KxStepDialog;

class KxStepPage : public KxPropertyPage
{
public:
    /// String id of the default abort question.
    static constexpr unsigned kQuestionId = 5470;
    /// String id of the warning when the window goes under a running process.
    static constexpr unsigned kClosedWhileRunningId = 5391;
    /// Message posted to the first page after it was activated: the pointer onto its default button.
    static constexpr unsigned kSetActiveMessage = 1033;

    /// A page on template `templateId`; a nonzero `iconId` is the page's step icon in the wizard.
    explicit KxStepPage(unsigned templateId, unsigned iconId = 0);
    /// A page on a template given directly (pages built in code, tests).
    explicit KxStepPage(const kxw::DialogTemplate& tpl, unsigned iconId = 0);
    /// Releases the sections the page registered.
    ~KxStepPage() override;

    void SetStepDialog(KxStepDialog* dialog) { m_pStepDialog = dialog; }
    KxStepDialog* GetStepDialog() const { return m_pStepDialog; }
    unsigned GetIconID() const { return m_nIconId; }
    /// The wizard shows the page dx × dy pixels larger than its template (negative: smaller, cut at the
    /// right and the bottom): the bands keep the template's layout at that size and follow only the
    /// changes of size beyond it.
    void SetSheetReduction(int dx, int dy);

    // ---- persistence -----------------------------------------------------------------------------------
    /// Registers a variable (QString, int, unsigned, long, unsigned long, qint64, quint64, float, double)
    /// under a key for the next section loaded.
    template <class T>
    int LoadINI(const QString& key, T* value)
    {
        KxPersistence* persist = m_process.Persist();
        return persist ? persist->LoadINI(key, value) : 0;
    }
    /// Remembers the section and reads the registered keys from it (scope 1 user file, 2 the chain).
    int LoadINI(int scope, const QString& section);
    /// Writes every remembered section; with `release` the list is emptied. The last result, 0 without.
    int SaveINI(int release);
    int HasSections() const { return m_process.HasSections(); }

    // ---- process protocol ------------------------------------------------------------------------------
    /// Marks a process as started and continuing; a nonzero id (string) replaces the abort question.
    void StartProcess(unsigned questionId);
    /// The same with the question given as text ("question|&Ja|&Nein"); an empty text keeps the old one.
    void StartProcess(const QString& question);
    /// Only ContinueProcess here; a derived page may show the text.
    virtual int ShowProcess(const QString& text);
    /// Only ContinueProcess here; a derived page may show the percentage.
    virtual int ShowProcess(double percent);
    /// Dispatches at most one waiting message; asks the abort question when Pause or Escape is down.
    /// The continuing flag: 1 go on, 0 stop.
    int ContinueProcess();
    /// 1 when no process is started or it is already stopping; otherwise asks the abort question
    /// (picture 1095 with `stronger`, else 1075), clears the continuing flag on "&Ja" and returns 0.
    int ConfirmAbort(int stronger);
    /// Clears both flags.
    void EndProcess();
    int IsProcessStarted() const { return m_process.IsStarted(); }
    int IsProcessContinuing() const { return m_process.IsContinuing(); }
    const QString& GetAbortQuestion() const { return m_process.Question(); }

    // ---- platform overrides ----------------------------------------------------------------------------
    /// The base's initialisation; the OK control (id 1) gets the focus when there is one (result false).
    bool OnInitDialog() override;
    /// Confirms the page: with registered sections the values are taken and written (sections kept),
    /// then the wizard goes to its next page. A derived page checks its values first.
    void OnOK() override;
    /// While a process continues: asks the abort question (picture 1075); nothing else.
    void OnCancel() override;
    /// The base's activation; the wizard's first page then gives OK the focus and posts message 1033.
    bool OnSetActive() override;
    /// Enter on a push button of this page other than OK is that button's command.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KXW_DECLARE_MAP();

protected:
    /// Warns once (message 5391) and stops a process that still continues.
    void OnDestroy() override;
    /// Message 1033: the pointer onto the page's default push button.
    kxw::LRESULT OnFirstActivated();

private:
    kxw::Ctrl* DefaultButtonInTabOrder() const;

    KxProcessProtocol m_process;
    KxStepDialog* m_pStepDialog = nullptr;
    unsigned m_nIconId = 0;
};
