// KxFrameMenus: the window and help popups of the document windows' menus.

#include "project/ui/KxFrameMenus.h"

// Builds the shared window and help popups as ordered lists of command ids and captions. The text
// after a tab only displays a shortcut; it doesn't bind the key.
kxw::MenuTemplate KxFrameMenus::WindowMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(31334, QStringLiteral("&Projektfenster"))
        .item(31335, QStringLiteral("P&lanfenster"))
        .item(31338, QStringLiteral("&Wechseln\tStrg+U"))
        .separator()
        .item(57650, QStringLiteral("Ü&berlappend"))
        .item(57651, QStringLiteral("&Nebeneinander"));
    // clang-format on
}

// The access letters K, H, I, W, M, F and T after the ampersands all differ, so each one reaches a
// single item; a new item needs a letter of its own.
kxw::MenuTemplate KxFrameMenus::HelpMenu()
{
    // clang-format off
    return kxw::MenuTemplate()
        .item(57669, QStringLiteral("&Kontexthilfe\tF1"))
        .item(57670, QStringLiteral("&Hilfethemen\tStrg+F1"))
        .separator()
        .item(57664, QStringLiteral("&Info über ORTELA..."))
        .item(32804, QStringLiteral("&Was ist neu?"))
        .separator()
        .item(32805, QStringLiteral("&Meldung an KX..."))
        .item(32806, QStringLiteral("&Flugschreiber"))
        .separator()
        .item(32807, QStringLiteral("Fernwar&tung..."));
    // clang-format on
}
