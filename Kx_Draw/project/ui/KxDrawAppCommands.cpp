// KxDrawApp: the application commands of the project menu that are the same for projects and drawings: list and
// error files, general settings, time format, news, mail to the maker, the flight recorder, remote support, the
// settings viewer and the list of the user formats; the object-type table (KxDrawAppObjectTypes.cpp), the report
// templates (KxDrawAppReportTemplates.cpp), the background colour, the view on the clipboard and the print header
// (KxDrawAppViewCommands.cpp).

#include "project/ui/KxDrawApp.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxCmdUI.h"

void KxDrawApp::OnListFile()
{
    StartTask(kListFileCommand);
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
    EndTask(kListFileCommand);
}

void KxDrawApp::OnErrorFile()
{
    StartTask(kErrorFileCommand);
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowErrorReport(0);
    EndTask(kErrorFileCommand);
}

void KxDrawApp::OnSettings()
{
    StartTask(kSettingsCommand);
    ShowSetDialog(0);
    EndTask(kSettingsCommand);
    UpdateAllDocuments();
}

void KxDrawApp::OnTimeFormat()
{
    StartTask(kTimeFormatCommand);
    FormatTime();
    EndTask(kTimeFormatCommand);
}

void KxDrawApp::OnMousePointer()
{
    SetMouseOptions();
}

void KxDrawApp::OnAppNews()
{
    StartTask(kNewsCommand);
    ShowNews();
    EndTask(kNewsCommand);
}

void KxDrawApp::OnAppMail()
{
    StartTask(kMailCommand);
    ExposeMail(QString());
    EndTask(kMailCommand);
}

void KxDrawApp::OnAppTrace()
{
    SetTraceMode();
}

void KxDrawApp::OnUpdateTraceUI(kxw::CmdUI* ui)
{
    ui->SetCheck(GetTraceMode() ? 1 : 0);
}

void KxDrawApp::OnFastViewer()
{
    OnAppFastViewer();
}

void KxDrawApp::OnShowPersist()
{
    ShowPersistence();
}

void KxDrawApp::OnUserFormats()
{
    OnShowUserFmt();
}

KXW_MAP(KxDrawApp, kxw::App)
    .onCommand(kListFileCommand, &KxDrawApp::OnListFile)
    .onCommand(kErrorFileCommand, &KxDrawApp::OnErrorFile)
    .onCommand(kSettingsCommand, &KxDrawApp::OnSettings)
    .onCommand(kTimeFormatCommand, &KxDrawApp::OnTimeFormat)
    .onCommand(kNewsCommand, &KxDrawApp::OnAppNews)
    .onCommand(kMailCommand, &KxDrawApp::OnAppMail)
    .onCommand(kTraceCommand, &KxDrawApp::OnAppTrace)
    .onUpdateUI(kTraceCommand, &KxDrawApp::OnUpdateTraceUI)
    .onCommand(kFastViewerCommand, &KxDrawApp::OnFastViewer)
    .onCommand(kPersistenceCommand, &KxDrawApp::OnShowPersist)
    .onCommand(kLayersCommand, &KxDrawApp::OnLayers)
    .onCommand(kUserFormatsCommand, &KxDrawApp::OnUserFormats)
    .onCommand(kEditTemplateCommand, &KxDrawApp::OnEditTemplate)
    .onCommand(kCrossReferencesCommand, &KxDrawApp::OnCrossReferences)
    .onCommand(kPrintHeaderCommand, &KxDrawApp::OnPrintHeader)
    .onCommand(kBackgroundColorCommand, &KxDrawApp::OnBackgroundColor)
    .onCommand(kViewToClipboardCommand, &KxDrawApp::OnViewToClipboard)
    .onCommand(kObjectTableCommand, &KxDrawApp::OnEditObjectTable)
    .onCommand(kLineShowCommand, &KxDrawApp::OnShowLineTypes)
    .onCommand(kSymbolShowCommand, &KxDrawApp::OnShowSymbols)
    .onCommand(kObjectShowCommand, &KxDrawApp::OnShowObjectTypes)
    .onCommand(kPatternShowCommand, &KxDrawApp::OnShowPatterns)
    .onCommand(kSymbolsCommand, &KxDrawApp::OnSymbols)
    .onCommand(kLineTypesCommand, &KxDrawApp::OnLineTypes)
    .onCommand(kPatternsCommand, &KxDrawApp::OnPatterns);
