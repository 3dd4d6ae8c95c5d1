// KxDrawFrame: the menu and the accelerator table of the plan window (resource 10000).

#include "document/ui/KxDrawFrame.h"

#include "document/ui/KxDrawFrameTexts.h"
#include "platform/KxAccelTable.h"
#include "platform/KxMenuTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxFrameMenus.h"

namespace
{
// Builds the plan window's menu bar and its shortcut table and registers both under the frame's
// resource id. The builders return a template for one menu each, DrawFrameMenuTemplate joins them
// from left to right, and the registration block at the end calls it together with
// DrawFrameAccelerators. Menu and table are tied by command ids alone: Ctrl+A belongs to the item
// "Alles" because both carry 33116. Key names after the tab in a caption are display text, so
// changing a shortcut means editing the caption and the table.
kxw::MenuTemplate DrawFrameFileMenu()
{
    // The chain is in display order, so moving a line moves the entry. An ampersand marks the
    // letter that picks an item from the keyboard. In the captions Strg is Ctrl and Groß is Shift:
    // Seitenansicht shows Strg+Groß+P, and the table enters its id 57609 as ctrlShift with 'P'.
    return kxw::MenuTemplate()
        .item(57600, QStringLiteral("&Neuer Plan..."))
        .item(57601, QStringLiteral("&Laden..."))
        .separator()
        .item(57603, QStringLiteral("&Speichern...\tStrg+S"))
        .item(33184, QStringLiteral("Speichern zur &Weitergabe...\tStrg+T"))
        .separator()
        .item(33031, QStringLiteral("&Eigenschaften...\tF4"))
        .item(33109, QStringLiteral("Plan l&öschen\tEntf"))
        .item(33107, QStringLiteral("Ausgew&ählte löschen\tStrg+Entf"))
        .item(33106, QStringLiteral("&Alle entfernen"))
        .separator()
        .item(33114, QStringLiteral("&Hintergrund laden..."))
        .separator()
        .item(57607, QStringLiteral("&Drucken...\tStrg+P"))
        .item(57608, QStringLiteral("Direkt d&rucken"))
        .item(57609, QStringLiteral("Seiten&ansicht\tStrg+Groß+P"))
        .separator()
        .item(57616, QStringLiteral("Zuletzt geöffnete Datei"))
        .separator()
        .item(57665, QStringLiteral("&Beenden"));
}

// The five clipboard commands exist twice with separate ids, once directly in this menu and once
// under In Plankoordinaten. The keys follow the same pairing, as the second set adds Shift to the
// first: Ctrl+C is 33010 and Ctrl+Shift+C is 33037. A further command of this kind needs an id and
// a key in both sets to keep the pairing.
kxw::MenuTemplate DrawFrameEditMenu()
{
    // The ids of the two sets have no fixed offset: Einwerfen is 33054 here and 33055 in the outer
    // menu, while Ausschneiden is 33053 here and 33014 there. Look each one up instead of
    // calculating it.
    const kxw::MenuTemplate planCoordinates = kxw::MenuTemplate()
                                                  .item(33053, QStringLiteral("Auss&chneiden\tStrg+Groß+X"))
                                                  .item(33037, QStringLiteral("&Kopieren\tStrg+Groß+C"))
                                                  .item(33038, QStringLiteral("&Einfügen\tStrg+Groß+V"))
                                                  .item(33054, QStringLiteral("Ein&werfen\tStrg+Groß+W"))
                                                  .item(33206, QStringLiteral("Einwerfe&n mit Basis\tStrg+Alt+Groß+W"));
    const kxw::MenuTemplate transform = kxw::MenuTemplate()
                                            .item(33201, QStringLiteral("Mit &Datum..."))
                                            .item(33202, QStringLiteral("Mit &Parametern..."));
    // Both submenus are complete before this chain starts, because popup() takes the whole submenu
    // as an argument at the place where it is to appear.
    return kxw::MenuTemplate()
        .item(33142, QStringLiteral("&Rückgängig\tStrg+Z"))
        .item(33100, QStringLiteral("Wieder&herstellen\tStrg+Y"))
        .separator()
        .item(33014, QStringLiteral("Auss&chneiden\tStrg+X"))
        .item(33010, QStringLiteral("&Kopieren\tStrg+C"))
        .item(33078, QStringLiteral("&Einfügen\tStrg+V"))
        .item(33055, QStringLiteral("Ein&werfen\tStrg+W"))
        .item(33207, QStringLiteral("Einwerfe&n mit Basis\tStrg+Alt+W"))
        .popup(QStringLiteral("In &Plankoordinaten (cm)"), planCoordinates)
        .separator()
        .item(33016, QStringLiteral("&Löschen\tEntf"))
        .item(33028, QStringLiteral("&Aktives Element..."))
        .item(33094, QStringLiteral("E&igenschaften ändern...\tF4"))
        .separator()
        .item(33124, QStringLiteral("&Verschieben"))
        .item(33125, QStringLiteral("&Koordinaten verschieben..."))
        .item(33176, QStringLiteral("&Einpassen..."))
        .item(33190, QStringLiteral("&Drehen..."))
        .popup(QStringLiteral("&Transformieren"), transform)
        .separator()
        .item(33024, QStringLiteral("&Teilen"))
        .item(33044, QStringLiteral("&Erweitern"))
        .item(33050, QStringLiteral("&Umkehren"))
        .item(33208, QStringLiteral("&Zerlegen"))
        .item(33130, QStringLiteral("&Spline"))
        .item(33205, QStringLiteral("&Ausrunden"))
        .item(33121, QStringLiteral("Zwei &Linien mit Bogen verbinden..."))
        .item(33115, QStringLiteral("S&chneiden..."))
        .item(33051, QStringLiteral("Auf Linie &stutzen..."))
        .item(33015, QStringLiteral("Auf Linie &verlängern..."))
        .separator()
        .item(33035, QStringLiteral("&Gehe zu Punkt...\tStrg+G"))
        .item(33052, QStringLiteral("&Alles sperren"));
}

// Symbols and texts share captions but not commands: Skalieren is 33134 for symbols and 33138 for
// texts, Ausrichten is 33132 and 33136. Searching by caption finds both, so go by the id when
// changing one of them.
kxw::MenuTemplate DrawFrameSymbolTextMenu()
{
    const kxw::MenuTemplate symbols = kxw::MenuTemplate()
                                          .item(33134, QStringLiteral("&Skalieren..."))
                                          .item(33132, QStringLiteral("&Ausrichten..."))
                                          .item(33137, QStringLiteral("N&ummerieren..."))
                                          .item(33131, QStringLiteral("Attribute &zeichnen..."));
    const kxw::MenuTemplate texts = kxw::MenuTemplate()
                                        .item(33138, QStringLiteral("&Skalieren..."))
                                        .item(33136, QStringLiteral("&Ausrichten..."))
                                        .item(33135, QStringLiteral("&Ersetzen...\tStrg+H"))
                                        .separator()
                                        .item(33120, QStringLiteral("S&chriften..."));
    return kxw::MenuTemplate().popup(QStringLiteral("&Symbole"), symbols).popup(QStringLiteral("&Texte"), texts);
}

kxw::MenuTemplate DrawFrameViewMenu()
{
    // 33114 is also the id of "Hintergrund laden..." in the file menu, so the two entries stand
    // for one command. Renumbering just one of them would separate them.
    const kxw::MenuTemplate scene =
        kxw::MenuTemplate().item(33114, QStringLiteral("&Laden...")).item(33108, QStringLiteral("&Entfernen"));
    // These captions come from kxdrawframe::Text instead of literals, so a bar is renamed there
    // and not here. The order is that of display, not of the ids: 10008 stands before 10007, and
    // 10006 has no entry. The ids are command numbers, and 10000 among them is unrelated to the
    // resource number of the menu itself.
    const kxw::MenuTemplate bars = kxw::MenuTemplate()
                                       .item(10000, kxdrawframe::Text(kxdrawframe::kEditBarTitle))
                                       .item(10001, kxdrawframe::Text(kxdrawframe::kZoomBarTitle))
                                       .item(10002, kxdrawframe::Text(kxdrawframe::kSelBarTitle))
                                       .item(10003, kxdrawframe::Text(kxdrawframe::kCalcBarTitle))
                                       .item(10004, kxdrawframe::Text(kxdrawframe::kDrawBarTitle))
                                       .item(10005, kxdrawframe::Text(kxdrawframe::kProfileBarTitle))
                                       .item(10008, kxdrawframe::Text(kxdrawframe::kProfilePointsBarTitle))
                                       .item(10007, kxdrawframe::Text(kxdrawframe::kProfileLinesBarTitle))
                                       .item(10009, kxdrawframe::Text(kxdrawframe::kProfileOtherBarTitle));
    return kxw::MenuTemplate()
        .item(33148, QStringLiteral("&Alles"))
        .item(33150, QStringLiteral("Alles &horizontal"))
        .item(33156, QStringLiteral("Alles &vertikal"))
        .item(33152, QStringLiteral("Hinein-&Zoomen"))
        .item(33113, QStringLiteral("&Maßstab..."))
        .item(33104, QStringLiteral("&Neu zeichnen"))
        .item(33076, QStringLiteral("&Pan direkt"))
        .separator()
        .item(33074, QStringLiteral("&Fixiere Übersicht"))
        .item(33033, QStringLiteral("E&xakt darstellen"))
        .item(33088, QStringLiteral("&Plankoordinaten (cm)"))
        .popup(QStringLiteral("&Hintergrundbild"), scene)
        .popup(QStringLiteral("&Symbolleisten"), bars)
        .separator()
        .item(33122, QStringLiteral("&Optionen..."));
}

// Four of these commands have keys in the table: Ctrl+A for 33116, Ctrl+Shift+A for 33006,
// Ctrl+Shift+O for 33192 and the asterisk for 33118. The asterisk is entered as VK_MULTIPLY, which
// is the key on the numeric keypad.
kxw::MenuTemplate DrawFrameSelectMenu()
{
    return kxw::MenuTemplate()
        .item(33116, QStringLiteral("&Alles\tStrg+A"))
        .item(33006, QStringLiteral("Auf&heben\tStrg+Groß+A"))
        .item(34439, QStringLiteral("Au&fheben in allen Plänen"))
        .item(33118, QStringLiteral("&Umkehren\t*"))
        .item(33144, QStringLiteral("A&bwahl"))
        .separator()
        .item(33098, QStringLiteral("Im &Rechteck"))
        .item(33090, QStringLiteral("&Im Polygon"))
        .item(33012, QStringLiteral("&Polygon kreuzend"))
        .item(33048, QStringLiteral("&Linie kreuzend"))
        .separator()
        .item(33096, QStringLiteral("&Nach Eigenschaften..."))
        .item(33192, QStringLiteral("O&bjektauswahl\tStrg+Groß+O"));
}

// Some captions differ by very little, so the id is what tells the commands apart: "World-Dateien"
// is 33073 and "World-Datei" is 33071. None of the ids in this menu has a shortcut in the table.
kxw::MenuTemplate DrawFrameDrawMenu()
{
    return kxw::MenuTemplate()
        .item(33064, QStringLiteral("&Neue Polylinie..."))
        .item(33068, QStringLiteral("&Neues Symbol..."))
        .item(33070, QStringLiteral("&Neuer Text..."))
        .item(33057, QStringLiteral("&Neue Fläche..."))
        .item(33058, QStringLiteral("&Neues Bild..."))
        .item(33209, QStringLiteral("&Georeferenzierte Bilder..."))
        .item(33069, QStringLiteral("&Neuer WMS..."))
        .item(33059, QStringLiteral("&Kreis / Bogen..."))
        .item(33060, QStringLiteral("&Ellipse..."))
        .item(33066, QStringLiteral("&Rechteck..."))
        .item(33067, QStringLiteral("Rechteck durch &3 Punkte..."))
        .item(33046, QStringLiteral("Para&llelen..."))
        .separator()
        .item(33154, QStringLiteral("&Begleitende Symbole..."))
        .item(33056, QStringLiteral("&Von Flächen..."))
        .item(33036, QStringLiteral("&Füllen..."))
        .item(33126, QStringLiteral("&Neue Böschung..."))
        .item(33127, QStringLiteral("&Linien extrahieren..."))
        .item(33009, QStringLiteral("&Höhen in Linien..."))
        .separator()
        .item(33062, QStringLiteral("&Neuer Zeichnungslayer..."))
        .item(33141, QStringLiteral("Freistellung &regenerieren"))
        .item(33073, QStringLiteral("&Erzeuge World-Dateien..."))
        .item(33071, QStringLiteral("&Erzeuge World-Datei..."));
}

// "Maßstab..." appears in three menus with three ids: 33185 here, 33113 in the view menu and 33091
// for peepholes.
kxw::MenuTemplate DrawFrameDimensionMenu()
{
    return kxw::MenuTemplate()
        .item(33022, QStringLiteral("&RiWi und Strecke"))
        .item(33000, QStringLiteral("&Flächen..."))
        .separator()
        .item(33018, QStringLiteral("&Abstand..."))
        .item(33102, QStringLiteral("&Orthogonal..."))
        .item(33042, QStringLiteral("&Polylinien..."))
        .item(33043, QStringLiteral("&Steigungen/dH..."))
        .item(33189, QStringLiteral("&Koordinaten..."))
        .item(33188, QStringLiteral("&Winkel in Polylinie..."))
        .separator()
        .item(33185, QStringLiteral("&Maßstab..."));
}

kxw::MenuTemplate DrawFrameFrameMenu()
{
    // Commands on peepholes have their own ids even where the caption repeats one from elsewhere:
    // Neu is 33084 here and 33061 for frames, Drehen is 33085 here and 33190 in the edit menu.
    const kxw::MenuTemplate peepholes = kxw::MenuTemplate()
                                            .item(33084, QStringLiteral("&Neu..."))
                                            .item(33081, QStringLiteral("&Bearbeiten..."))
                                            .item(34443, QStringLiteral("&Layer zurücksetzen"))
                                            .item(33080, QStringLiteral("&Entfernen"))
                                            .item(33085, QStringLiteral("&Drehen..."))
                                            .item(33091, QStringLiteral("&Maßstab..."))
                                            .item(33082, QStringLiteral("&Fixiert"))
                                            .separator()
                                            .item(33133, QStringLiteral("&Durchblicke..."));
    return kxw::MenuTemplate()
        .item(33061, QStringLiteral("&Neu..."))
        .item(33092, QStringLiteral("Für &Profile..."))
        .item(33093, QStringLiteral("&Von Blattschnitten..."))
        .item(33089, QStringLiteral("&Blattschnitte..."))
        .item(33193, QStringLiteral("&Feldfunktionen..."))
        .item(33111, QStringLiteral("&Speichern..."))
        .item(33087, QStringLiteral("La&yout (PRM)..."))
        .separator()
        .popup(QStringLiteral("&Durchblick"), peepholes);
}

kxw::MenuTemplate DrawFrameProfileMenu()
{
    // Points and lines have parallel commands with different ids: "Löschen..." is 33196 for points
    // and 33173 for lines, and deleting in a station is 33166 and 33204. Mixing them up would
    // leave the caption right and the command wrong.
    const kxw::MenuTemplate points = kxw::MenuTemplate()
                                         .item(33162, QStringLiteral("&Anfügen..."))
                                         .item(33177, QStringLiteral("Aus&runden..."))
                                         .item(33165, QStringLiteral("&Bearbeiten...\tF4"))
                                         .item(33166, QStringLiteral("In &Station löschen\tEntf"))
                                         .item(33196, QStringLiteral("&Löschen...\tStrg+Entf"));
    const kxw::MenuTemplate lines = kxw::MenuTemplate()
                                        .item(33169, QStringLiteral("In Station neu / &bearbeiten...\tF4"))
                                        .item(33168, QStringLiteral("&Andecken / Verschieben..."))
                                        .item(33172, QStringLiteral("Profillinien &schneiden..."))
                                        .item(33173, QStringLiteral("&Löschen...\tStrg+Entf"))
                                        .item(33204, QStringLiteral("In &Station löschen\tEntf"))
                                        .item(33197, QStringLiteral("&Umbenennen..."))
                                        .item(33191, QStringLiteral("&Zwischenprofile..."));
    const kxw::MenuTemplate standard = kxw::MenuTemplate()
                                           .item(33198, QStringLiteral("Horizonte &koppeln..."))
                                           .item(33174, QStringLiteral("&Einfügen..."))
                                           .item(33175, QStringLiteral("&Speichern..."));
    // Einfügen and Speichern occur in this submenu and in the one above: 33199 and 33200 here,
    // 33174 and 33175 there. The outer menu has a further Speichern, 33112.
    const kxw::MenuTemplate section = kxw::MenuTemplate()
                                          .item(33167, QStringLiteral("&Neu..."))
                                          .item(33171, QStringLiteral("&Begrenzung L/R..."))
                                          .item(33194, QStringLiteral("I&D übertragen"))
                                          .item(33199, QStringLiteral("&Einfügen..."))
                                          .item(33200, QStringLiteral("&Speichern..."));
    return kxw::MenuTemplate()
        .item(33187, QStringLiteral("&Neu..."))
        .item(33161, QStringLiteral("Aus Projekten &laden"))
        .item(33160, QStringLiteral("In Projekte &speichern"))
        .item(33195, QStringLiteral("Von Projekten l&ösen"))
        .item(33112, QStringLiteral("Sp&eichern..."))
        .separator()
        .popup(QStringLiteral("Profil&punkt"), points)
        .popup(QStringLiteral("Profil&linie"), lines)
        .popup(QStringLiteral("&Regelprofil"), standard)
        .popup(QStringLiteral("Regel&querschnitt"), section);
}

// Of these entries only 33128, which switches the point snap on or off, has a key in the table:
// Ctrl+Shift+S.
kxw::MenuTemplate DrawFrameSettingsMenu()
{
    return kxw::MenuTemplate()
        .item(33129, QStringLiteral("Punkt&fang..."))
        .item(33128, QStringLiteral("Punktfang &ein/aus\tStrg+Groß+S"))
        .item(33020, QStringLiteral("Direkt &zuweisen"))
        .separator()
        .item(32818, QStringLiteral("&Symbole..."))
        .item(32819, QStringLiteral("L&inienarten..."))
        .item(32820, QStringLiteral("Flächen&muster..."));
}

// The builders have no forward declarations, so a new one must be defined above this function.
kxw::MenuTemplate DrawFrameMenuTemplate()
{
    // This template alone is given the resource id; the submenus are built without one. The popups
    // appear in the order of these calls, which differs from the order of the builders above.
    // Window and help menus come from KxFrameMenus, so their entries are not edited in this file.
    return kxw::MenuTemplate(KxDrawFrame::kResourceId)
        .popup(QStringLiteral("&Datei"), DrawFrameFileMenu())
        .popup(QStringLiteral("&Bearbeiten"), DrawFrameEditMenu())
        .popup(QStringLiteral("&Ansicht"), DrawFrameViewMenu())
        .popup(QStringLiteral("Aus&wahl"), DrawFrameSelectMenu())
        .popup(QStringLiteral("&Zeichnen"), DrawFrameDrawMenu())
        .popup(QStringLiteral("Sy&mbole/Texte"), DrawFrameSymbolTextMenu())
        .popup(QStringLiteral("Be&maßen"), DrawFrameDimensionMenu())
        .popup(QStringLiteral("&Rahmen"), DrawFrameFrameMenu())
        .popup(QStringLiteral("&Profil"), DrawFrameProfileMenu())
        .popup(QStringLiteral("&Einstellungen"), DrawFrameSettingsMenu())
        .popup(QStringLiteral("&Fenster"), KxFrameMenus::WindowMenu())
        .popup(QStringLiteral("&Hilfe"), KxFrameMenus::HelpMenu());
}

kxw::AccelTable DrawFrameAccelerators()
{
    using kxw::FALT;
    using kxw::FCONTROL;
    using kxw::FSHIFT;
    using kxw::FVIRTKEY;
    // FVIRTKEY is part of every combination because the second argument of Add is a virtual-key
    // code, not a character. Letters must therefore be capitals: 'A' is the code of the A key,
    // whereas the value of 'a' is that of a numeric keypad key.
    constexpr quint8 key = FVIRTKEY;
    constexpr quint8 ctrl = FVIRTKEY | FCONTROL;
    constexpr quint8 ctrlShift = FVIRTKEY | FCONTROL | FSHIFT;
    // Windows reports AltGr as Ctrl+Alt, so AltGr+W also matches this combination on keyboards
    // that have that key.
    constexpr quint8 ctrlAlt = FVIRTKEY | FCONTROL | FALT;
    constexpr quint8 ctrlAltShift = FVIRTKEY | FCONTROL | FALT | FSHIFT;
    constexpr quint8 shift = FVIRTKEY | FSHIFT;
    kxw::AccelTable table;
    table.Add(ctrl, 'A', 33116).Add(ctrlShift, 'A', 33006).Add(ctrl, 'C', 33010).Add(ctrlShift, 'C', 33037);
    // Ctrl+F and Ctrl+G both send 33035, although the caption "Gehe zu Punkt" names just Ctrl+G.
    // Several keys may share one id, but a combination of modifiers and key should be entered
    // once, as it can stand for one command only.
    table.Add(ctrl, 'F', 33035).Add(ctrl, 'G', 33035).Add(ctrl, 'H', 33135).Add(ctrlShift, 'O', 33192);
    table.Add(ctrl, 'P', 57607).Add(ctrlShift, 'P', 57609).Add(ctrlShift, 'S', 33128).Add(ctrl, 'T', 33184);
    table.Add(ctrl, 'V', 33078).Add(ctrlShift, 'V', 33038).Add(ctrl, 'W', 33055).Add(ctrlAlt, 'W', 33207);
    table.Add(ctrlShift, 'W', 33054).Add(ctrlAltShift, 'W', 33206).Add(ctrl, 'X', 33014).Add(ctrlShift, 'X', 33053);
    // Redo has two keys, Ctrl+Y and Ctrl+Shift+Z, both sending 33100; its caption shows the first.
    table.Add(ctrl, 'Y', 33100).Add(ctrl, 'Z', 33142).Add(ctrlShift, 'Z', 33100);
    table.Add(key, kxm::VK_F1, 57669).Add(shift, kxm::VK_F1, 57669).Add(ctrl, kxm::VK_F1, 57670);
    // 33110 and 33030, like 33004 and 33005 for Page Up and Page Down below, occur in none of the
    // menu builders above. These keys are their only mention here, so deleting an entry removes
    // the command from this file altogether.
    table.Add(key, kxm::VK_F2, 33110).Add(key, kxm::VK_F4, 33030).Add(key, kxm::VK_F8, 33016);
    table.Add(key, kxm::VK_F12, 57603).Add(shift, kxm::VK_F12, 57603);
    // The older clipboard keys lead to the same ids as the letter keys: Shift+Delete cuts with
    // 33014 like Ctrl+X, Ctrl+Insert copies with 33010 like Ctrl+C, and Shift+Insert pastes with
    // 33078 like Ctrl+V. If one of these ids changes, both entries must change.
    table.Add(shift, kxm::VK_DELETE, 33014).Add(ctrl, kxm::VK_DELETE, 33016);
    table.Add(ctrl, kxm::VK_INSERT, 33010).Add(shift, kxm::VK_INSERT, 33078);
    table.Add(key, kxm::VK_MULTIPLY, 33118).Add(key, kxm::VK_PRIOR, 33004).Add(key, kxm::VK_NEXT, 33005);
    return table;
}
} // namespace

// The registry object r is supplied by the macro. The builders are called in this block, and their
// finished results are handed over.
KXW_REGISTER_RESOURCES(KxDrawFrameMenu)
{
    // QStringLiteral accepts nothing but a string literal, so KXW_MODULE_NAME has to be defined as
    // one at compile time.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Menu and accelerators use the same module and the same number and differ by resource type
    // alone, so both lines must keep using kResourceId for the pair to stay together.
    r.Add(module, kxw::ResourceType::Menu, int(KxDrawFrame::kResourceId), DrawFrameMenuTemplate());
    r.Add(module, kxw::ResourceType::Accelerator, int(KxDrawFrame::kResourceId), DrawFrameAccelerators());
}
