// ORTELA: the command table of the menu 128.

#include "CMainFrame.h"
#include "ORTELA.h"
#include "OrtelaTexts.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxPlanDocument.h"
#include "framework/ui/KxAboutDlg.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"

void ORTELA::OnNew()
{
    // In the plan window "New" makes a sheet, elsewhere a project.
    auto* drawing = dynamic_cast<KxPlanDocument*>(GetDrawDoc(0));
    // The cast gives null when there is no drawing or it is of another class; the command then
    // falls through to a new project.
    if (drawing && IsDrawFrame(GetActiveFrame())) {
        drawing->CreateNewSheet();
        return;
    }
    OnFileNew();
}

void ORTELA::OnOpenProject()
{
    OnFileOpen();
}

void ORTELA::OnOpenCollection()
{
    OpenDocumentCollection(QString());
}

namespace
{
/// The project window's load command behind an open command of the menu 128; 0 for another command.
unsigned OrtelaLoadCommand(unsigned openId)
{
    // A new load command needs a pair here and, in the command map at the end, both a command and
    // an update entry. An id without a pair yields 0, which the callers treat as "no such
    // command".
    static const std::pair<unsigned, unsigned> loads[] = {
        {kxortela::kOpenPoints, 34037},     {kxortela::kOpenLines, 34039},    {kxortela::kOpenDtm, 34147},
        {kxortela::kOpenAlignments, 34173}, {kxortela::kOpenProfiles, 34223}, {kxortela::kOpen3D, 34381},
        {kxortela::kOpenNetwork, 34359},
    };
    for (const auto& [command, load] : loads)
        if (command == openId)
            return load;
    return 0;
}
} // namespace

void ORTELA::OnOpenIntoProject(unsigned id)
{
    // The project window's own load command runs on the reused or new project.
    const unsigned load = OrtelaLoadCommand(id);
    // Tested before the project is made, so an unknown id does not leave an empty project behind.
    if (load == 0 || !m_pMainFrame)
        return;
    // The project has to come first, because the command sent next is meant for its window. For
    // kOpenDtm, for example, 34147 is sent to the main frame, which passes it on.
    CreateEmptyCoorDoc();
    m_pMainFrame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(load), 0);
}

// Enables the open command only when its load command has a handler. An existing project window is
// asked through its own routing; the handler info passed along makes this a mere query that does
// not run the load. Without a window, the static maps of the project frame and its view are
// searched, so the command can be enabled before a first project exists.
void ORTELA::OnUpdateOpenIntoProject(kxw::CmdUI* ui)
{
    // Greyed while no project window takes the load command (its loader is not there yet).
    const unsigned load = OrtelaLoadCommand(ui->m_nID);
    kxw::CmdHandlerInfo info;
    bool taken = false;
    if (kxw::Wnd* frame = GetCoorFrame())
        taken = frame->OnCmdMsg(load, kxw::CN_COMMAND, nullptr, &info);
    else
        taken = KxCoorFrame::ThisMessageMap().FindCommand(load, kxw::CN_COMMAND) ||
                KxMainView::ThisMessageMap().FindCommand(load, kxw::CN_COMMAND);
    ui->Enable(load != 0 && taken);
}

void ORTELA::OnOpenPlanWindow()
{
    if (!m_pMainFrame)
        return;
    // The order matters: the open command is meant for the plan window, which the first command
    // brings up. With no plan window to take it, kFileOpen would end in this class's own entry,
    // OnOpenProject, and ask for a project instead.
    m_pMainFrame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kNewPlanWindow), 0);
    m_pMainFrame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kFileOpen), 0);
}

void ORTELA::OnAbout()
{
    KxAboutDlg about;
    about.SetAppName(kxortela::Text(kxortela::kFullTitle));
    about.SetVersion(kxortela::Text(kxortela::kVersion), QString());
    about.DoModal();
}

void ORTELA::OnPrintSetup()
{
    OnPrinterSetup();
}

// Commands not listed here are looked up in the map of KxDrawApp, the base named in the macro. The
// range entries cover every id from kOpenPoints to kOpenLines, so an id placed between them also
// reaches OnOpenIntoProject and does nothing without a pair in the load table. Each open command
// that loads into a project has a matching update entry; without it the menu would not grey the
// command when its loader is absent. Handlers such as OnListFile are not declared in ORTELA but
// inherited.
KXW_MAP(ORTELA, KxDrawApp)
    .onCommand(kxortela::kFileNew, &ORTELA::OnNew)
    .onCommand(kxortela::kFileOpen, &ORTELA::OnOpenProject)
    .onCommand(kxortela::kOpenCollection, &ORTELA::OnOpenCollection)
    .onCommandRange(kxortela::kOpenPoints, kxortela::kOpenLines, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenDtm, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenAlignments, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenProfiles, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpen3D, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenNetwork, &ORTELA::OnOpenIntoProject)
    .onUpdateUIRange(kxortela::kOpenPoints, kxortela::kOpenLines, &ORTELA::OnUpdateOpenIntoProject)
    .onUpdateUI(kxortela::kOpenDtm, &ORTELA::OnUpdateOpenIntoProject)
    .onUpdateUI(kxortela::kOpenAlignments, &ORTELA::OnUpdateOpenIntoProject)
    .onUpdateUI(kxortela::kOpenProfiles, &ORTELA::OnUpdateOpenIntoProject)
    .onUpdateUI(kxortela::kOpen3D, &ORTELA::OnUpdateOpenIntoProject)
    .onUpdateUI(kxortela::kOpenNetwork, &ORTELA::OnUpdateOpenIntoProject)
    .onCommand(kxortela::kOpenPlanWindow, &ORTELA::OnOpenPlanWindow)
    .onCommand(kxortela::kListReport, &ORTELA::OnListFile)
    .onCommand(kxortela::kErrorReport, &ORTELA::OnErrorFile)
    .onCommand(kxortela::kSettings, &ORTELA::OnSettings)
    .onCommand(kxortela::kNews, &ORTELA::OnAppNews)
    .onCommand(kxortela::kFeedback, &ORTELA::OnAppMail)
    .onCommand(kxortela::kFlightRecorder, &ORTELA::OnAppTrace)
    .onUpdateUI(kxortela::kFlightRecorder, &ORTELA::OnUpdateTraceUI)
    .onCommand(kxortela::kRemoteMaintenance, &ORTELA::OnFastViewer)
    .onCommand(kxortela::kPersistency, &ORTELA::OnShowPersist)
    .onCommand(kxortela::kFormats, &ORTELA::OnShowUserFmt)
    .onCommand(kxortela::kAbout, &ORTELA::OnAbout)
    .onCommand(kxortela::kTimeFormat, &ORTELA::OnTimeFormat)
    .onCommand(kxortela::kMousePointer, &ORTELA::OnMousePointer)
    .onCommand(kxortela::kPrintSetup, &ORTELA::OnPrintSetup);
