// KxTaskBarModel: entries, favourites, history and the running task of the task bar's two lists.

#include "project/KxTaskBarModel.h"

#include "files/KxPersistence.h"

#include <algorithm>
#include <memory>

namespace
{
/// The user's own settings file.
constexpr int kTaskBarUserScope = 1;
const QString kTaskBarHelpTitle = QStringLiteral("HTML Hilfe");

/// The sorted order of the box: titles without regard to case.
bool TaskEntryBefore(const QString& a, const QString& b)
{
    // Titles that differ only in case count as equal here.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
} // namespace

KxTaskBarModel::KxTaskBarModel(TextProvider texts) : m_texts(std::move(texts)) {}

QString KxTaskBarModel::Section(int mode)
{
    return mode ? QStringLiteral("PlanBar") : QStringLiteral("TaskBar");
}

// The "&" go first so that both positions are found in the text that is cut:
// "&Streifenwechsel...\tF5" becomes "Streifenwechsel".
QString KxTaskBarModel::CleanMenuText(const QString& text)
{
    QString clean = text;
    clean.remove(u'&');
    const qsizetype dots = clean.indexOf(QStringLiteral("..."));
    const qsizetype tab = clean.indexOf(u'\t');
    qsizetype end = clean.size();
    if (dots >= 0) end = std::min(end, dots);
    if (tab >= 0) end = std::min(end, tab);
    return clean.left(end);
}

// Works on the list of the current mode and doesn't look for an entry with the same id. It may
// shift the chosen entry without adjusting sel, so callers set sel from the returned index
// afterwards.
int KxTaskBarModel::Insert(const Entry& entry)
{
    std::vector<Entry>& entries = Current().entries;
    // The upper bound puts an entry behind those with an equal title, so equal titles keep the
    // order in which they came.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                                     [](const Entry& a, const Entry& b) { return TaskEntryBefore(a.title, b.title); });
    // The insertion may move the entries: the index is taken from the iterator it returns.
    const auto inserted = entries.insert(at, entry);
    return int(inserted - entries.begin());
}

int KxTaskBarModel::FindEntry(unsigned id) const
{
    const std::vector<Entry>& entries = Shown().entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) return int(i);
    return -1;
}

bool KxTaskBarModel::IsFavourite(unsigned id) const
{
    const std::vector<Favourite>& favourites = Shown().favourites;
    return std::any_of(favourites.begin(), favourites.end(), [id](const Favourite& f) { return f.id == id; });
}

// Adds to what the list already holds. Insert and Current work on m_nMode, so the mode is switched
// for the duration and put back at the end.
void KxTaskBarModel::LoadList(int mode, const std::vector<QString>& lines)
{
    const int shown = m_nMode;
    m_nMode = mode;
    List& list = Current();
    for (const QString& line : lines) {
        // The title is everything after the second bar: a title may hold bars itself.
        const qsizetype first = line.indexOf(u'|');
        const qsizetype second = first >= 0 ? line.indexOf(u'|', first + 1) : -1;
        const QString title = second >= 0 ? line.mid(second + 1) : QString();
        // A line with fewer than two bars has no title either, and ends the reading just the same.
        // "15003|0|A|B" has its bars at 5 and 7 and gives id 15003, number 0 and title "A|B".
        if (title.isEmpty()) break;
        Favourite favourite;
        favourite.id = line.left(first).toUInt();
        favourite.number = line.mid(first + 1, second - first - 1).toUInt();
        favourite.text = line;
        list.favourites.push_back(favourite);
        Insert(Entry{title, favourite.id});
    }
    // Inserted after the favourites, so that the index stored in sel is final.
    list.sel = Insert(Entry{kTaskBarHelpTitle, kHelpCommand});
    list.current = kHelpCommand;
    m_nMode = shown;
}

std::vector<QString> KxTaskBarModel::SaveList(int mode) const
{
    std::vector<QString> lines;
    const List& list = m_lists[mode];
    for (const Entry& entry : list.entries) {
        // The entries lead and the favourites are looked up by id: a renamed entry is written with
        // its new title, and an entry that is no favourite is left out.
        const auto it = std::find_if(list.favourites.begin(), list.favourites.end(),
                                     [&entry](const Favourite& f) { return f.id == entry.id; });
        if (it != list.favourites.end())
            lines.push_back(QStringLiteral("%1|%2|%3").arg(entry.id).arg(it->number).arg(entry.title));
    }
    return lines;
}

void KxTaskBarModel::Load(KxPersistence& persist)
{
    for (int mode = 0; mode < 2; ++mode) {
        int count = 0;
        persist.LoadKey(kTaskBarUserScope, Section(mode), QStringLiteral("COUNT"), &count);
        // Gets its full size before the addresses of the strings are registered, as growing later
        // would move them. A negative count gives no lines.
        std::vector<QString> lines(std::size_t(std::max(count, 0)));
        for (int i = 0; i < count; ++i)
            persist.Register(QStringLiteral("TASK%1").arg(i + 1), &lines[std::size_t(i)]);
        if (count > 0) persist.LoadINI(kTaskBarUserScope, Section(mode));
        persist.Release(Section(mode));
        // Also runs when no favourites are stored, because it adds the help entry.
        LoadList(mode, lines);
    }
}

int KxTaskBarModel::Save(KxPersistence& persist)
{
    int saved = 1;
    for (int mode = 0; mode < 2; ++mode) {
        std::vector<QString> lines = SaveList(mode);
        int count = int(lines.size());
        persist.Release(Section(mode));
        persist.Register(QStringLiteral("COUNT"), &count);
        for (int i = 0; i < count; ++i)
            persist.Register(QStringLiteral("TASK%1").arg(i + 1), &lines[std::size_t(i)]);
        // Binding loads the stored values; the current ones are put back before the section is written.
        const std::vector<QString> current = lines;
        const int currentCount = count;
        persist.LoadINI(kTaskBarUserScope, Section(mode));
        lines = current;
        count = currentCount;
        // SaveINI stands on the left of the && so that the second section is still written when
        // the first one failed.
        saved = persist.SaveINI(Section(mode), 1) && saved;
    }
    return saved;
}

void KxTaskBarModel::SelectTask(unsigned id)
{
    if (!id) return;
    List& list = Current();
    // An existing entry is reused, which keeps a command from being listed again each time it is
    // started.
    int index = FindEntry(id);
    if (index < 0) {
        const QString text = m_texts ? m_texts(id, m_nMode) : QString();
        if (text.isEmpty()) {
            // Without a text there is nothing to add. An empty list gets sel = -1 and keeps its
            // current command.
            list.sel = list.entries.empty() ? -1 : int(list.entries.size()) - 1;
            if (list.sel >= 0) list.current = list.entries[std::size_t(list.sel)].id;
            return;
        }
        index = Insert(Entry{text, id});
    }
    list.sel = index;
    list.current = id;
}

void KxTaskBarModel::Choose(int index)
{
    List& list = Current();
    if (index < 0 || index >= int(list.entries.size())) return;
    list.sel = index;
    list.current = list.entries[std::size_t(index)].id;
}

void KxTaskBarModel::StartTask(unsigned id)
{
    if (m_bLocked) return;
    SelectTask(id);
    // Holds the started command even if SelectTask had no text for it and chose another entry, so
    // it can differ from the list's current command.
    m_nRunningTask = id;
}

// The position goes to the end of the history in either case. With history {A, B} and position 0,
// ending B only moves the position to 1, while ending C appends it and moves to 2.
void KxTaskBarModel::CloseTask(unsigned id)
{
    if (!id || !m_nRunningTask || m_bLocked) return;
    List& list = Current();
    list.pos = std::int64_t(list.history.size()) - 1;
    if (list.history.empty() || list.history.back() != id) {
        list.history.push_back(id);
        list.pos = std::int64_t(list.history.size()) - 1;
    }
    m_nRunningTask = 0;
}

void KxTaskBarModel::SwitchTaskBar(int mode)
{
    if (mode == m_nMode || mode < 0 || mode > 1) return;
    // Must come before the mode changes, so that the task enters the history of the list it was
    // started in. While locked, CloseTask does nothing and the task stays the running one.
    if (m_nRunningTask) CloseTask(m_nRunningTask);
    m_nMode = mode;
    List& list = Current();
    const std::int64_t last = std::int64_t(list.history.size()) - 1;
    if (list.pos > last) list.pos = last;
    if (list.pos >= 0) SelectTask(list.history[std::size_t(list.pos)]);
}

void KxTaskBarModel::OnTaskBack()
{
    List& list = Current();
    // Covers both the oldest task (0) and an empty history (-1). Going back only moves the
    // position; the history keeps its later tasks for OnTaskFore.
    if (list.pos <= 0) return;
    --list.pos;
    SelectTask(list.history[std::size_t(list.pos)]);
}

void KxTaskBarModel::OnTaskFore()
{
    List& list = Current();
    // The size is made signed before 1 is subtracted: an empty history gives -1, where an unsigned
    // size would wrap to a huge number.
    if (list.pos >= std::int64_t(list.history.size()) - 1) return;
    ++list.pos;
    SelectTask(list.history[std::size_t(list.pos)]);
}

bool KxTaskBarModel::CanRemove() const
{
    const unsigned id = Shown().current;
    return !m_nRunningTask && id != kHelpCommand && !IsUserTask(id);
}

bool KxTaskBarModel::CanFore() const
{
    return !m_nRunningTask && Shown().pos < std::int64_t(Shown().history.size()) - 1;
}

void KxTaskBarModel::OnTaskAdd()
{
    const unsigned id = Shown().current;
    if (id == kHelpCommand || IsFavourite(id)) return;
    // Only the id is needed, since SaveList takes the title from the entry.
    Current().favourites.push_back(Favourite{id, 0, QString()});
}

void KxTaskBarModel::OnTaskDelete()
{
    List& list = Current();
    if (list.sel < 0 || list.sel >= int(list.entries.size())) return;
    // Copied before the entry is erased, as the favourites and the history are cleaned by this id.
    const unsigned id = list.entries[std::size_t(list.sel)].id;
    std::erase_if(list.favourites, [id](const Favourite& f) { return f.id == id; });
    list.entries.erase(list.entries.begin() + list.sel);
    // The index now points at the entry that followed; after removing the last one it moves to the
    // new last, or to -1 in an empty list.
    if (list.sel >= int(list.entries.size())) list.sel = int(list.entries.size()) - 1;
    // Every occurrence leaves the history; the position moves back for each one before it.
    std::vector<unsigned> kept;
    std::int64_t pos = list.pos;
    for (std::size_t i = 0; i < list.history.size(); ++i) {
        if (list.history[i] != id) {
            kept.push_back(list.history[i]);
            continue;
        }
        // With history {A, B, A, C} and position 3, deleting A leaves {B, C} and position 1, still
        // at C. An occurrence at the position itself isn't counted; the limit below then keeps the
        // position inside the shorter history.
        if (std::int64_t(i) < list.pos) --pos;
    }
    list.history = std::move(kept);
    list.pos = std::min<std::int64_t>(pos, std::int64_t(list.history.size()) - 1);
    list.current = list.sel >= 0 ? list.entries[std::size_t(list.sel)].id : 0;
    // Replaces the neighbour chosen above with the previous task of the history, if there is one.
    OnTaskBack();
    // Help is the last resort: the first other entry is preferred, and help stays chosen only when
    // it is alone.
    if (list.current != kHelpCommand) return;
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (list.entries[i].id != kHelpCommand) {
            Choose(int(i));
            return;
        }
}

// Favourites and history refer to the id, so both still fit after the change, and SaveList writes
// the new title.
void KxTaskBarModel::Rename(const QString& title)
{
    List& list = Current();
    if (title.isEmpty() || list.sel < 0 || list.sel >= int(list.entries.size())) return;
    // The entry keeps its place and its command.
    list.entries[std::size_t(list.sel)].title = title;
}
