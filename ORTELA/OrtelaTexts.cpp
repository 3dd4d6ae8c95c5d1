// The main program's string table, menu 128, accelerators 128 and the buttons of tool bar 31320.

#include "OrtelaTexts.h"

#include "framework/ui/KxCommandIcons.h"
#include "platform/KxAccelTable.h"
#include "platform/KxMenuTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <utility>
#include <vector>

namespace
{
const std::vector<std::pair<unsigned, const char*>>& OrtelaStrings()
{
    static const std::vector<std::pair<unsigned, const char*>> strings{
        {kxortela::kMainResource, "ORTELA\n\n\nKX Project File (*.KX)\n.KX\nORTELA-Project\nORTELA Project"},
        {kxortela::kProgramTitle, "ORTELA"},
        {kxortela::kRegistryKey, "ZE-Rivaruva"},
        {kxortela::kRegistrationReminder,
         "The ORTELA file types have not yet been registered!\n\nRegistration is automatically carried out during "
         "the Setup process or is possible later via the command \"RegisterKX\" beside the program, which registers "
         "them for the current user.|&OK|&Don't remind me again"},
        {kxortela::kRecovered,
         "ORTELA has recovered %d project(s) and %d plan(s).\n\nWe regret any inconvenience caused by possible loss "
         "of data.\n\nWe strongly recommend saving all the recovered projects and / or plans immediately as the backup "
         "files have already been deleted!"},
        {kxortela::kRecoverProject,
         "ORTELA is trying to recover the project %s from %s.\n\nOriginal project\t%s\nBackup project  \t%s\n\nWhich "
         "version do you wish to recover?|&Original|&Backup|&Cancel"},
        {kxortela::kRecoverNewerOriginal,
         "During the attempt to recover the project %s, a newer version was found in the original directory "
         "%s.\n\nOriginal file\t%s\nBackup file  \t%s\n\nWhich version do you wish to recover?|Original "
         "Project|Backup Project|Cancel"},
        {kxortela::kSessionTexts, "ORTELA Sessions|New Session"},
        {kxortela::kVersion, "5.8"},
        {kxortela::kFullTitle, "ORTELA Surveying"},
        {kxortela::kOpenTitle, "Open Project"},
        {kxortela::kSaveTitle, "Save Project"},
        {kxortela::kOpenFilter, "ORTELA Project (*.KX;*.KXZ)|*.KX;*.KXZ||"},
        {kxortela::kSaveFilter, "ORTELA Project (*.KX)|*.KX|ZIP File Archive (*.KXZ)|*.KXZ||"},
        {kxortela::kToolBarCaption, "Main Symbols"},
        {31322, "Show the List Report (LST-File)\nLST-File"},
        {31323, "Show the Error Report (ERR-File)\nERR-File"},
        {31324, "Access general settings\nSettings"},
        {31325, "Show the most recent new ORTELA developments\nWhat's New"},
        {31326, "Download FastViewer for remote access"},
        {31327, "Send message to KX\nFeedback"},
        {31328, "Modify mouse pointer options\nMouse Pointer"},
        {31329, "Show the persistency entries in the CONFIG.INI and KxUser.INI files\nPersistency"},
        {31330, "Trace user actions to facilitate error detection\nFlight Recorder"},
        {31332, "Edit date and time format\nTime Format"},
        {31333, "Show and modify the user-defined file formats\nFormats"},
        {31334, "Activate the Project Window\nProject Window (<-> Ctrl+U)"},
        {31335, "Activate the Plan Window\nPlan Window (<-> Ctrl+U)"},
        {31336, "Open empty Plan Window\nNew Plan Window"},
        {31337, "Open Plan Window and load plans\nOpen Plan Window"},
        {31338, "Switch between Project and Plan Window\nProject <-> Plan (Ctrl+U)"},
        {10920, "Show or hide the taskbar\nToggle Taskbar"},
        {34038, "Open a ORTELA project collection\nOpen project collection"},
        {34067, "Open an existing point file\nLoad Points"},
        {34068, "Import points and polylines\nLoad Lines"},
        {34148, "Load DTM from file\nLoad DTM"},
        {34177, "Load alignments from file\nLoad Alignments"},
        {34227, "Load profiles from file\nLoad Profiles"},
        {34367, "Load network from file\nLoad Network"},
        {57600, "Create a new project (or plan)\nNew (Ctrl+N)"},
        {57601, "Open a ORTELA project file (or plan file)\nOpen (Ctrl+O)"},
        {57603, "Save the active project (or the selected plans)\nSave (Ctrl+S)"},
        {57604, "Save the active project with a new name\nSave As (F12)"},
        {34023, "Save all open projects\nSave All"},
        {57606, "Change the printer and printing options\nPage Setup"},
        {57664, "Display program information, version number and copyright\nAbout"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {57669, "Display help for clicked on buttons, menus and windows\nHelp"},
        {57670, "List Help topics\nHelp Topics"},
        {59392, "Show or hide the toolbar\nToggle ToolBar"},
        {59393, "Show or hide the status bar\nToggle StatusBar"},
        {57345, "For Help, press F1"},
        {57346, "Select an object about which to get Help"},
    };
    return strings;
}

kxw::MenuTemplate OrtelaMainMenu()
{
    using kxw::MenuTemplate;
    MenuTemplate open;
    open.item(57601, QStringLiteral("&Project...\tCtrl+O")).item(34038, QStringLiteral("&Project collection..."));
    open.separator().item(34067, QStringLiteral("P&oints...\tCtrl+I")).item(34068, QStringLiteral("&Lines..."));
    open.separator().item(34148, QStringLiteral("&DTM...")).item(34177, QStringLiteral("&Alignments..."));
    open.item(34227, QStringLiteral("Pro&files...")).separator().item(34386, QStringLiteral("&3D Objects..."));
    open.separator().item(34367, QStringLiteral("&Network..."));

    MenuTemplate file;
    file.item(57600, QStringLiteral("&New Project\tCtrl+N")).popup(QStringLiteral("&Open"), std::move(open));
    file.separator().item(31336, QStringLiteral("&New Plan Window"));
    file.item(31337, QStringLiteral("&Open Plan Window...")).separator();
    file.item(31322, QStringLiteral("&List-Report")).item(31323, QStringLiteral("&Error-Report")).separator();
    file.item(57606, QStringLiteral("&Print Setup...")).separator();
    file.item(57616, QStringLiteral("Recent File")).separator().item(57665, QStringLiteral("E&xit\tAlt+F4"));

    MenuTemplate settings;
    settings.item(31324, QStringLiteral("&General...")).item(31333, QStringLiteral("&Formats..."));
    settings.item(31329, QStringLiteral("&Persistency...")).separator();
    settings.item(31328, QStringLiteral("&Mouse Pointer...")).item(31332, QStringLiteral("&Time Format..."));

    MenuTemplate view;
    view.item(59392, QStringLiteral("&Toolbar")).item(10920, QStringLiteral("&My Tasks"));
    view.item(59393, QStringLiteral("&Status Bar"));

    MenuTemplate window;
    window.item(31334, QStringLiteral("&Project")).item(31335, QStringLiteral("P&lan Window")).separator();
    window.item(57650, QStringLiteral("&Cascade")).item(57651, QStringLiteral("&Tile"));
    window.item(57649, QStringLiteral("&Arrange Icons"));

    MenuTemplate help;
    help.item(57669, QStringLiteral("&Context Help\tF1")).item(57670, QStringLiteral("&Help Topics\tCtrl+F1"));
    help.separator().item(57664, QStringLiteral("&About ORTELA...")).item(31325, QStringLiteral("&What's new?"));
    help.separator().item(31327, QStringLiteral("&Feedback to KX...")).item(31330, QStringLiteral("Flight &Recorder"));
    help.separator().item(31326, QStringLiteral("Remote &Maintenance..."));

    MenuTemplate menu(kxortela::kMainResource);
    menu.popup(QStringLiteral("&File"), std::move(file)).popup(QStringLiteral("Se&ttings"), std::move(settings));
    menu.popup(QStringLiteral("&View"), std::move(view)).popup(QStringLiteral("&Window"), std::move(window));
    menu.popup(QStringLiteral("&Help"), std::move(help));
    return menu;
}

kxw::AccelTable OrtelaAccelerators()
{
    using kxw::FCONTROL;
    using kxw::FSHIFT;
    using kxw::FVIRTKEY;
    constexpr quint8 ctrl = FVIRTKEY | FCONTROL;
    constexpr quint8 shift = FVIRTKEY | FSHIFT;
    kxw::AccelTable table;
    table.Add(ctrl, 'I', 34067).Add(ctrl, 'N', 57600).Add(ctrl, 'O', 57601).Add(ctrl, 'P', 57607);
    table.Add(ctrl, 'S', 57603).Add(ctrl, 'U', 31338).Add(FVIRTKEY, kxm::VK_F1, 57669).Add(shift, kxm::VK_F1, 57669);
    table.Add(ctrl, kxm::VK_F1, 57670).Add(FVIRTKEY, kxm::VK_F6, 57680).Add(shift, kxm::VK_F6, 57681);
    return table;
}
} // namespace

KXW_REGISTER_RESOURCES(OrtelaTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& [id, text] : OrtelaStrings())
        r.AddString(module, int(id), QString::fromUtf8(text));
    r.Add(module, kxw::ResourceType::Menu, int(kxortela::kMainResource), OrtelaMainMenu());
    r.Add(module, kxw::ResourceType::Accelerator, int(kxortela::kMainResource), OrtelaAccelerators());
    // clang-format off
    KxCommandIcons::Register(r, module, {
        {31334, "kx-project-window"}, {31335, "kx-plan-window"}, {57600, "document-new"}, {57601, "document-open"},
        {57603, "document-save"}, {57604, "document-save-as"}, {34023, "kx-save-all"}, {31322, "kx-list-report"},
        {31323, "kx-error-report"}, {57670, "help-contents"},
    });
    // clang-format on
}

QList<unsigned> kxortela::MainToolBarButtons()
{
    return {31334, 31335, 0, 57600, 57601, 57603, 57604, 34023, 0, 31322, 31323, 0, 57670};
}

QString kxortela::Text(unsigned id)
{
    return kxw::StringTable::Load(id);
}
