#pragma once
// KxEditCommands: the command table of the editor engine: the command ids 1800 to 1890, their keys (accelerator
// table 1800, which every editor window applies to its key presses), their context-menu texts (the part after a tab
// character names the shortcut shown) and their handler names. A pure table without a window; the keyboard
// dispatch, the context menus and the edit control use it. Ids 1812 and 1860 are timer ids of the window and 1858
// and 1861 are not assigned: none of them is in the table.

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <span>

class KxEditCommands
{
public:
    static constexpr int kFirstId = 1800;
    static constexpr int kLastId = 1890;

    /// One command of the table. keys: the accelerator keys (none for commands reached by menu only); menuText:
    /// the context-menu text with "&" marking the mnemonic and a tab before the shortcut shown (null when the
    /// command has no menu entry); handler: the name of the window's handler.
    struct Command
    {
        int id = 0;
        std::span<const QKeyCombination> keys;
        const char16_t* menuText = nullptr;
        const char* handler = nullptr;
    };

    /// All commands, ordered by id.
    static std::span<const Command> Table();
    /// The command of an id; null for an id outside the table (timer ids, unassigned ids, other numbers).
    static const Command* Find(int id);
    /// The command id accelerator table 1800 gives a key press; 0 when the key has none. Keypad keys count as
    /// the keys of the main block; Qt's Backtab (Shift+Tab) counts as Shift+Tab.
    static int IdForKey(QKeyCombination key);
    /// The keys of a command as key sequences (empty when it has none).
    static QList<QKeySequence> Keys(int id);
    /// The full menu text with mnemonic and tab ("" when the command has no menu entry).
    static QString MenuText(int id);
    /// The menu text before the tab, the mnemonic "&" kept ("" when none).
    static QString MenuLabel(int id);
    /// The shortcut text after the tab ("" when none is shown).
    static QString MenuShortcut(int id);
    /// The handler name ("" for an id outside the table).
    static QString Handler(int id);
    /// The key press as the table knows it: keypad flag dropped, Backtab as Shift+Tab.
    static QKeyCombination Normalized(QKeyCombination key);
};
