// KxDrawApp: the editors of the report templates under "Liste" - the templates themselves and the cross references
// between their sections - over the project menu, whose commands name the templates they write.

#include "project/ui/KxDrawApp.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxMenu.h"
#include "reports/ui/KxCrossTplDialog.h"
#include "reports/ui/KxEditTplDialog.h"

template <class Edit>
void KxDrawApp::RunTemplateEditor(unsigned command, Edit edit)
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    kxw::Menu programMenu;
    if (!programMenu.LoadMenu(kCoorTemplateId)) programMenu.CreateMenu();
    // Without the table of which command writes which templates the editors show the menu's commands alone.
    kxw::Menu templateMap;
    if (!templateMap.LoadMenu(kTemplateMapId)) templateMap.CreateMenu();
    StartTask(command);
    edit(*reports, programMenu, templateMap, GetMainWnd());
    EndTask(command);
}

void KxDrawApp::OnEditTemplate()
{
    RunTemplateEditor(kEditTemplateCommand, &KxEditTplDialog::EditTemplate);
}

void KxDrawApp::OnCrossReferences()
{
    RunTemplateEditor(kCrossReferencesCommand, &KxCrossTplDialog::CrossReferences);
}
