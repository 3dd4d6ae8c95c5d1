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
// Pairs of id and text, where the text carries its own structure. A newline parts the long hint of
// a command from its short one, and a bar parts a question from its button labels. Placeholders
// are filled in order: kRecoverProject takes file name, folder, time of the original and time of
// the backup, just as AskRecoveryVersion passes them. Its button order matters as well, because
// RecoverProject reads answer 1 as the original and -2 as the backup.
const std::vector<std::pair<unsigned, const char*>>& OrtelaStrings()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The pairs hold bare pointers, which is sound only because they point to string
    // literals; a text composed at run time would need an owner.
    static const std::vector<std::pair<unsigned, const char*>> strings{
        {kxortela::kMainResource, "ORTELA\n\n\nKX-Projektdatei (*.KX)\n.KX\nORTELA-Project\nORTELA-Projekt"},
        {kxortela::kProgramTitle, "ORTELA"},
        {kxortela::kRegistryKey, "ZE-Rivaruva"},
        {kxortela::kRegistrationReminder,
         "Die ORTELA-Dateitypen sind noch nicht registriert!\n\nDie Registrierung erfolgt automatisch bei der "
         "Installation oder später mit dem Befehl \"RegisterKX\" neben dem Programm, der sie für den aktuellen "
         "Benutzer registriert.|&OK|&Nicht mehr erinnern"},
        {kxortela::kRecovered,
         "ORTELA hat %d Projekt(e) und %d Plan/Pläne wiederhergestellt.\n\nWir bedauern die Unannehmlichkeiten durch "
         "einen möglichen Datenverlust.\n\nSpeichern Sie bitte alle wiederhergestellten Projekte und / oder Pläne "
         "sofort, denn die Sicherungsdateien sind bereits gelöscht!"},
        {kxortela::kRecoverProject,
         "ORTELA versucht, das Projekt %s aus %s wiederherzustellen.\n\nOriginalprojekt\t%s\nSicherungsprojekt\t%s\n\n"
         "Welche Version möchten Sie wiederherstellen?|&Original|&Sicherung|&Abbrechen"},
        {kxortela::kRecoverNewerOriginal,
         "Beim Versuch, das Projekt %s wiederherzustellen, wurde im ursprünglichen Verzeichnis %s eine neuere "
         "Version gefunden.\n\nOriginaldatei\t%s\nSicherungsdatei\t%s\n\nWelche Version möchten Sie "
         "wiederherstellen?|Originalprojekt|Sicherungsprojekt|Abbrechen"},
        {kxortela::kSessionTexts, "ORTELA-Sitzungen|Neue Sitzung"},
        {kxortela::kVersion, "5.8"},
        {kxortela::kFullTitle, "ORTELA Vermessung"},
        {kxortela::kOpenTitle, "Projekt öffnen"},
        {kxortela::kSaveTitle, "Projekt speichern"},
        {kxortela::kOpenFilter, "ORTELA-Projekt (*.KX;*.KXZ)|*.KX;*.KXZ||"},
        {kxortela::kSaveFilter, "ORTELA-Projekt (*.KX)|*.KX|ZIP-Archiv (*.KXZ)|*.KXZ||"},
        {kxortela::kToolBarCaption, "Hauptsymbole"},
        {31322, "Das Protokoll zeigen (LST-Datei)\nLST-Datei"},
        {31323, "Das Fehlerprotokoll zeigen (ERR-Datei)\nERR-Datei"},
        {31324, "Allgemeine Einstellungen bearbeiten\nEinstellungen"},
        {31325, "Die neuesten Entwicklungen von ORTELA zeigen\nWas ist neu?"},
        {31326, "FastViewer für die Fernwartung herunterladen"},
        {31327, "Eine Meldung an KX senden\nMeldung an KX"},
        {31328, "Einstellungen des Mauszeigers ändern\nMauszeiger"},
        {31329, "Die Einträge der Dateien CONFIG.INI und KxUser.INI zeigen\nPersistenz"},
        {31330, "Programmabläufe aufzeichnen, um Fehler leichter zu finden\nFlugschreiber"},
        {31332, "Datums- und Zeitformat bearbeiten\nZeitformat"},
        {31333, "Die benutzerdefinierten Dateiformate zeigen und ändern\nFormate"},
        {31334, "Das Projektfenster aktivieren\nProjektfenster (<-> Strg+U)"},
        {31335, "Das Planfenster aktivieren\nPlanfenster (<-> Strg+U)"},
        {31336, "Ein leeres Planfenster öffnen\nNeues Planfenster"},
        {31337, "Das Planfenster öffnen und Pläne laden\nPlanfenster öffnen"},
        {31338, "Zwischen Projekt- und Planfenster wechseln\nProjekt <-> Plan (Strg+U)"},
        {10920, "Die Leiste Meine Aufgaben ein- oder ausblenden\nMeine Aufgaben ein/aus"},
        {34038, "Eine ORTELA-Projektsammlung öffnen\nProjektsammlung öffnen"},
        {34067, "Eine vorhandene Punktdatei öffnen\nPunkte laden"},
        {34068, "Punkte und Linien importieren\nLinien laden"},
        {34148, "Ein DGM aus einer Datei laden\nDGM laden"},
        {34177, "Achsen aus einer Datei laden\nAchsen laden"},
        {34227, "Profile aus einer Datei laden\nProfile laden"},
        {34367, "Ein Netz aus einer Datei laden\nNetz laden"},
        {57600, "Ein neues Projekt (oder einen neuen Plan) anlegen\nNeu (Strg+N)"},
        {57601, "Eine ORTELA-Projektdatei (oder Plandatei) öffnen\nÖffnen (Strg+O)"},
        {57603, "Das aktive Projekt (oder die ausgewählten Pläne) speichern\nSpeichern (Strg+S)"},
        {57604, "Das aktive Projekt unter einem neuen Namen speichern\nSpeichern unter (F12)"},
        {34023, "Alle geöffneten Projekte speichern\nAlle speichern"},
        {57606, "Drucker und Druckoptionen ändern\nDruckereinrichtung"},
        {57664, "Programminformationen, Versionsnummer und Copyright anzeigen\nInfo"},
        {57665, "Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen\nBeenden"},
        {57669, "Hilfe zu angeklickten Schaltflächen, Menüs und Fenstern anzeigen\nHilfe"},
        {57670, "Die Hilfethemen anzeigen\nHilfethemen"},
        {59392, "Die Symbolleiste ein- oder ausblenden\nSymbolleiste ein/aus"},
        {59393, "Die Statusleiste ein- oder ausblenden\nStatusleiste ein/aus"},
        {57345, "Drücken Sie F1, um Hilfe zu erhalten."},
        {57346, "Wählen Sie ein Objekt, zu dem Sie Hilfe benötigen"},
    };
    return strings;
}

// Builds the menu from the inside out: each popup is filled first and then moved into its parent.
// In the item texts the ampersand marks the mnemonic, and what follows the tab is only displayed.
// The key itself works through OrtelaAccelerators, so a changed shortcut has to be edited in both
// places.
kxw::MenuTemplate OrtelaMainMenu()
{
    using kxw::MenuTemplate;
    // Has to be complete before the file menu takes it over, since anything added to it after the
    // move would not reach the menu.
    MenuTemplate open;
    open.item(57601, QStringLiteral("&Projekt...\tStrg+O")).item(34038, QStringLiteral("&Projektsammlung..."));
    open.separator().item(34067, QStringLiteral("P&unkte...\tStrg+I")).item(34068, QStringLiteral("&Linien..."));
    open.separator().item(34148, QStringLiteral("&DGM...")).item(34177, QStringLiteral("&Achsen..."));
    open.item(34227, QStringLiteral("Pr&ofile...")).separator().item(34386, QStringLiteral("&3D-Objekte..."));
    open.separator().item(34367, QStringLiteral("&Netz..."));

    MenuTemplate file;
    // The same id serves menu, tool bar and keyboard: 57600 is this item, the button listed in
    // MainToolBarButtons and Ctrl+N, so they all issue one command.
    file.item(57600, QStringLiteral("&Neues Projekt\tStrg+N")).popup(QStringLiteral("Ö&ffnen"), std::move(open));
    file.separator().item(31336, QStringLiteral("&Neues Planfenster"));
    file.item(31337, QStringLiteral("Planfenster ö&ffnen...")).separator();
    file.item(31322, QStringLiteral("LST-&Protokoll...")).item(31323, QStringLiteral("Fehler-&Report...")).separator();
    file.item(57606, QStringLiteral("Drucker&einrichtung...")).separator();
    // A single entry stands here for the recent files; such lists are filled when the popup is
    // about to show.
    file.item(57616, QStringLiteral("Zuletzt geöffnete Datei")).separator().item(57665, QStringLiteral("&Beenden\tAlt+F4"));

    MenuTemplate settings;
    settings.item(31324, QStringLiteral("&Allgemein...")).item(31333, QStringLiteral("&Formate..."));
    settings.item(31329, QStringLiteral("&Persistenz...")).separator();
    settings.item(31328, QStringLiteral("&Mauszeiger...")).item(31332, QStringLiteral("&Zeitformat..."));

    MenuTemplate view;
    // These ids are the frame's kToolBarId, kTaskBar and kStatusBarId from the header, so a change
    // there must be repeated here, where they are written as plain numbers.
    view.item(59392, QStringLiteral("&Symbolleiste")).item(10920, QStringLiteral("&Meine Aufgaben"));
    view.item(59393, QStringLiteral("S&tatusleiste"));

    MenuTemplate window;
    window.item(31334, QStringLiteral("&Projektfenster")).item(31335, QStringLiteral("P&lanfenster")).separator();
    window.item(57650, QStringLiteral("Ü&berlappend")).item(57651, QStringLiteral("&Nebeneinander"));
    window.item(57649, QStringLiteral("&Symbole anordnen"));

    MenuTemplate help;
    // The displayed keys agree with the accelerator table, where F1 leads to 57669 and Ctrl+F1 to
    // 57670.
    help.item(57669, QStringLiteral("&Kontexthilfe\tF1")).item(57670, QStringLiteral("&Hilfethemen\tStrg+F1"));
    help.separator().item(57664, QStringLiteral("&Info über ORTELA...")).item(31325, QStringLiteral("&Was ist neu?"));
    help.separator().item(31327, QStringLiteral("&Meldung an KX...")).item(31330, QStringLiteral("&Flugschreiber"));
    help.separator().item(31326, QStringLiteral("Fernwar&tung..."));

    MenuTemplate menu(kxortela::kMainResource);
    // The order of these calls is the order on the menu bar. Each local popup is spent once it has
    // been moved.
    menu.popup(QStringLiteral("&Datei"), std::move(file)).popup(QStringLiteral("&Einstellungen"), std::move(settings));
    menu.popup(QStringLiteral("An&sicht"), std::move(view)).popup(QStringLiteral("&Fenster"), std::move(window));
    menu.popup(QStringLiteral("&Hilfe"), std::move(help));
    return menu;
}

// Maps keys to the command ids that the menu uses. Every combination of modifiers needs its own
// entry, which is why F1 appears three times: plain and with Shift for 57669, with Ctrl for 57670.
kxw::AccelTable OrtelaAccelerators()
{
    using kxw::FCONTROL;
    using kxw::FSHIFT;
    using kxw::FVIRTKEY;
    constexpr quint8 ctrl = FVIRTKEY | FCONTROL;
    constexpr quint8 shift = FVIRTKEY | FSHIFT;
    kxw::AccelTable table;
    table.Add(ctrl, 'I', 34067).Add(ctrl, 'N', 57600).Add(ctrl, 'O', 57601).Add(ctrl, 'P', 57607);
    // Ctrl+U switches between project and plan window without a menu item of its own; the user
    // learns of it from the hints of 31334, 31335 and 31338.
    table.Add(ctrl, 'S', 57603).Add(ctrl, 'U', 31338).Add(FVIRTKEY, kxm::VK_F1, 57669).Add(shift, kxm::VK_F1, 57669);
    table.Add(ctrl, kxm::VK_F1, 57670).Add(FVIRTKEY, kxm::VK_F6, 57680).Add(shift, kxm::VK_F6, 57681);
    return table;
}
} // namespace

// The macro supplies the registry as r. OrtelaRegisterResources calls this step after it has
// registered the module, under the same KXW_MODULE_NAME.
KXW_REGISTER_RESOURCES(OrtelaTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The table holds narrow UTF-8 text, so it must be decoded as such: the two bytes C3 B6 become
    // one "ö", where a Latin-1 conversion would yield two wrong characters.
    for (const auto& [id, text] : OrtelaStrings())
        r.AddString(module, int(id), QString::fromUtf8(text));
    // Menu and accelerators share the number 128 and are told apart by their resource type.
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

// Ten commands in groups of two, five, two and one, parted by the zeros. Each has its icon in the
// registration above and its hints in the string table, so a new button needs an entry in both.
QList<unsigned> kxortela::MainToolBarButtons()
{
    return {31334, 31335, 0, 57600, 57601, 57603, 57604, 34023, 0, 31322, 31323, 0, 57670};
}

// Only the id is passed on, with no module named. The strings must be registered beforehand, which
// main ensures by calling OrtelaRegisterResources before it creates the application object.
QString kxortela::Text(unsigned id)
{
    return kxw::StringTable::Load(id);
}
