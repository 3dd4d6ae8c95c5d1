#pragma once
// KxTaskBarModel: the lists of the task bar "Meine Aufgaben" without their windows. Two lists, one for project
// windows (mode 0, settings section "TaskBar") and one for drawing windows (mode 1, "PlanBar"); each has its
// sorted entries (title and command id), its favourites, its history of ended tasks with a position in it, and
// its chosen entry. The entry "HTML Hilfe" (the help command 57670) is always there. A started task is chosen and
// runs until it ends, when it goes to the end of the history (once); while the model is locked, starts and ends
// are not recorded. The favourites are read from and written to the user's settings as TASK%d="%d|%d|%s"
// (command id, a second number, the title; the title is everything after the second bar, so that a title with a
// bar comes back whole).
//
// KxTaskBar (ui/) shows the shown list in its combo box and forwards the user's choices here. The entry text of a
// command not yet in a list comes from the text provider (the menus and the user tasks).
//
// UI thread only.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class KxPersistence;

class KxTaskBarModel
{
public:
    static constexpr unsigned kHelpCommand = 57670;
    static constexpr unsigned kFirstUserTask = 15001;
    static constexpr unsigned kLastUserTask = 15099;

    struct Entry
    {
        QString title;
        unsigned id = 0;
    };
    struct Favourite
    {
        unsigned id = 0;
        unsigned number = 0; ///< kept from the settings; 0 for a new favourite
        QString text;        ///< the settings line as read, rewritten when saved
    };
    struct List
    {
        std::vector<Entry> entries;
        std::vector<Favourite> favourites;
        std::vector<unsigned> history;
        std::int64_t pos = -1;
        int sel = -1;
        unsigned current = 0;
    };
    /// The entry text of a command in the mode's menu; empty when the command is in no menu.
    using TextProvider = std::function<QString(unsigned id, int mode)>;

    explicit KxTaskBarModel(TextProvider texts = {});

    /// The settings section of the mode's list.
    static QString Section(int mode);
    /// Reads the favourites of both lists from the user's settings and adds "HTML Hilfe", chosen.
    void Load(KxPersistence& persist);
    /// Writes the favourites of both lists in their entries' order with the titles as shown; 0 when a file could
    /// not be written.
    int Save(KxPersistence& persist);
    /// Fills a list from favourite lines as the settings hold them ("%d|%d|%s"); an empty title ends it.
    void LoadList(int mode, const std::vector<QString>& lines);
    /// The favourite lines of a list, in its entries' order.
    std::vector<QString> SaveList(int mode) const;

    void StartTask(unsigned id);
    void CloseTask(unsigned id);
    void SwitchTaskBar(int mode);
    void LockTaskBar(int lock) { m_bLocked = lock; }
    /// Chooses the entry of the command, adding it with its entry text when missing (an empty text chooses the
    /// last entry); id 0 does nothing.
    void SelectTask(unsigned id);
    /// The user chose the entry at the index.
    void Choose(int index);
    void OnTaskBack();
    void OnTaskFore();
    void OnTaskAdd();
    void OnTaskDelete();
    /// The user typed a new title for the chosen entry.
    void Rename(const QString& title);

    int GetMode() const { return m_nMode; }
    int IsLocked() const { return m_bLocked; }
    unsigned GetRunningTask() const { return m_nRunningTask; }
    const List& Shown() const { return m_lists[m_nMode]; }
    const List& At(int mode) const { return m_lists[mode]; }
    unsigned GetCurrentCmd() const { return Shown().current; }
    bool IsFavourite(unsigned id) const;
    /// Whether the buttons are enabled: add, remove, back, forward.
    bool CanAdd() const { return !m_nRunningTask; }
    bool CanRemove() const;
    bool CanBack() const { return !m_nRunningTask && Shown().pos > 0; }
    bool CanFore() const;

    /// The entry text of a menu item: every "&" dropped, cut at the first "..." or tab.
    static QString CleanMenuText(const QString& text);
    static bool IsUserTask(unsigned id) { return id >= kFirstUserTask && id <= kLastUserTask; }

private:
    List& Current() { return m_lists[m_nMode]; }
    /// Adds the entry at its sorted place; its index.
    int Insert(const Entry& entry);
    int FindEntry(unsigned id) const;

    TextProvider m_texts;
    std::array<List, 2> m_lists;
    int m_nMode = 0;
    unsigned m_nRunningTask = 0;
    int m_bLocked = 0;
};
