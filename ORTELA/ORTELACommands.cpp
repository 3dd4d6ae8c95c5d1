// ORTELA: the command table of the menu 128.

#include "CMainFrame.h"
#include "KxDocManagerKX.h"
#include "ORTELA.h"
#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "document/KxDrawDoc.h"
#include "framework/ui/KxAboutDlg.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"

void ORTELA::OnNew()
{
    // In the plan window "New" makes a sheet, elsewhere a project.
    KxDrawDoc* drawing = GetDrawDoc(0);
    if (drawing && IsDrawFrame(GetActiveFrame())) {
        drawing->CreateNewSheet();
        return;
    }
    OnFileNew();
}

void ORTELA::OnOpenProject()
{
    QString path;
    if (m_pDocManagerKX && m_pDocManagerKX->DoPromptFileName(path, 1))
        OpenDocumentFile(path);
}

void ORTELA::OnOpenCollection()
{
    OpenDocumentCollection(QString());
}

void ORTELA::OnOpenIntoProject(unsigned id)
{
    // The project window's own load command runs on the reused or new project.
    static const std::pair<unsigned, unsigned> loads[] = {
        {kxortela::kOpenPoints, 34037},     {kxortela::kOpenLines, 34039},    {kxortela::kOpenDtm, 34147},
        {kxortela::kOpenAlignments, 34173}, {kxortela::kOpenProfiles, 34223}, {kxortela::kOpen3D, 34381},
        {kxortela::kOpenNetwork, 34359},
    };
    for (const auto& [command, load] : loads)
        if (command == id && m_pMainFrame) {
            CreateEmptyCoorDoc();
            m_pMainFrame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(load), 0);
            return;
        }
}

void ORTELA::OnOpenPlanWindow()
{
    if (!m_pMainFrame)
        return;
    m_pMainFrame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kNewPlanWindow), 0);
    m_pMainFrame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kFileOpen), 0);
}

void ORTELA::OnListReport()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        reports->ShowListReport();
}

void ORTELA::OnErrorReport()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        reports->ShowErrorReport(0);
}

void ORTELA::OnSettings()
{
    ShowSetDialog(0);
}

void ORTELA::OnNews()
{
    ShowNews();
}

void ORTELA::OnFeedback()
{
    ExposeMail(QString());
}

void ORTELA::OnFlightRecorder()
{
    SetTraceMode();
}

void ORTELA::OnUpdateFlightRecorder(kxw::CmdUI* ui)
{
    ui->SetCheck(GetTraceMode() ? 1 : 0);
}

void ORTELA::OnRemoteMaintenance()
{
    OnAppFastViewer();
}

void ORTELA::OnPersistency()
{
    ShowPersistence();
}

void ORTELA::OnAbout()
{
    KxAboutDlg about;
    about.SetAppName(kxortela::Text(kxortela::kFullTitle));
    about.SetVersion(kxortela::Text(kxortela::kVersion), QString());
    about.DoModal();
}

void ORTELA::OnTimeFormat()
{
    FormatTime();
}

void ORTELA::OnPrintSetup()
{
    OnPrinterSetup();
}

KXW_MAP(ORTELA, kxw::App)
    .onCommand(kxortela::kFileNew, &ORTELA::OnNew)
    .onCommand(kxortela::kFileOpen, &ORTELA::OnOpenProject)
    .onCommand(kxortela::kOpenCollection, &ORTELA::OnOpenCollection)
    .onCommandRange(kxortela::kOpenPoints, kxortela::kOpenLines, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenDtm, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenAlignments, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenProfiles, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpen3D, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenNetwork, &ORTELA::OnOpenIntoProject)
    .onCommand(kxortela::kOpenPlanWindow, &ORTELA::OnOpenPlanWindow)
    .onCommand(kxortela::kListReport, &ORTELA::OnListReport)
    .onCommand(kxortela::kErrorReport, &ORTELA::OnErrorReport)
    .onCommand(kxortela::kSettings, &ORTELA::OnSettings)
    .onCommand(kxortela::kNews, &ORTELA::OnNews)
    .onCommand(kxortela::kFeedback, &ORTELA::OnFeedback)
    .onCommand(kxortela::kFlightRecorder, &ORTELA::OnFlightRecorder)
    .onUpdateUI(kxortela::kFlightRecorder, &ORTELA::OnUpdateFlightRecorder)
    .onCommand(kxortela::kRemoteMaintenance, &ORTELA::OnRemoteMaintenance)
    .onCommand(kxortela::kPersistency, &ORTELA::OnPersistency)
    .onCommand(kxortela::kAbout, &ORTELA::OnAbout)
    .onCommand(kxortela::kTimeFormat, &ORTELA::OnTimeFormat)
    .onCommand(kxortela::kPrintSetup, &ORTELA::OnPrintSetup);
