// KxEditTplDialog: the rules that need no window: walks of the program menu and the template map, the
// texts shown in the section views, and the taking of edited lines into a section.

#include "reports/ui/KxEditTplDialog.h"

#include "platform/KxMenu.h"
#include "app/KxTplSection.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace
{
const QString kLineEnd = QStringLiteral("\r\n");

// Walks depth first and uses `path` as a stack: the text of a submenu goes on before the descent
// and comes off again when that branch does not hold the id. On success `path` therefore holds
// just the texts from the top menu down to the command; on failure it is as it was passed in.
bool FindPath(const kxw::Menu& menu, unsigned id, QStringList& path)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        // An item with a submenu is only descended into; its own id is never compared.
        if (const kxw::Menu* sub = menu.GetSubMenu(position)) {
            path.append(KxEditTplDialog::MenuText(menu, position));
            if (FindPath(*sub, id, path))
                return true;
            path.removeLast();
        } else if (menu.GetMenuItemID(position) == id) {
            path.append(KxEditTplDialog::MenuText(menu, position));
            return true;
        }
    }
    return false;
}

void CollectIds(const kxw::Menu& menu, std::vector<unsigned>& ids)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (const kxw::Menu* sub = menu.GetSubMenu(position)) {
            CollectIds(*sub, ids);
            continue;
        }
        const unsigned id = menu.GetMenuItemID(position);
        // The linear search keeps the ids in the order of their first appearance, which sorting
        // them to drop duplicates would lose.
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
}
} // namespace

QString KxEditTplDialog::MenuText(const kxw::Menu& menu, int position)
{
    return RemoveAmpersAnd(menu.GetMenuString(unsigned(position), kxw::MF_BYPOSITION), 1);
}

QString KxEditTplDialog::MenuPath(const kxw::Menu& menu, unsigned id)
{
    QStringList path;
    // Id 0 is refused before the search, since FindPath would otherwise stop at the first item
    // whose id is 0.
    if (id == 0 || !FindPath(menu, id, path))
        return QString();
    return path.join(QStringLiteral(" / "));
}

std::vector<unsigned> KxEditTplDialog::CommandIds(const kxw::Menu& menu)
{
    std::vector<unsigned> ids;
    CollectIds(menu, ids);
    return ids;
}

QStringList KxEditTplDialog::SectionsOfCommand(const kxw::Menu& templateMap, unsigned id)
{
    QStringList names;
    for (int position = 0; position < templateMap.GetMenuItemCount(); ++position) {
        // Only the top level of the map is read. A name that the map pairs twice with the command
        // appears twice here, while CommandsOfSection drops repeated ids.
        if (id != 0 && templateMap.GetMenuItemID(position) == id)
            names.append(templateMap.GetMenuString(unsigned(position), kxw::MF_BYPOSITION));
    }
    return names;
}

std::vector<unsigned> KxEditTplDialog::CommandsOfSection(const kxw::Menu& templateMap, const QString& name)
{
    std::vector<unsigned> ids;
    for (int position = 0; position < templateMap.GetMenuItemCount(); ++position) {
        const unsigned id = templateMap.GetMenuItemID(position);
        // The raw item text is compared, case-sensitively and without MenuText, so an '&' in the
        // map counts as part of the section name.
        if (id != 0 && templateMap.GetMenuString(unsigned(position), kxw::MF_BYPOSITION) == name
            && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

QString KxEditTplDialog::HeaderLine(const KxTplSection& section)
{
    // A section "Kunden" with the alias "Liste" gives "[Kunden]=Liste", without an alias just
    // "[Kunden]".
    QString header = u'[' + section.GetName() + u']';
    if (!section.GetAlias().isEmpty())
        header += u'=' + section.GetAlias();
    return header;
}

QString KxEditTplDialog::EditText(const KxTplSection& section)
{
    QStringList lines;
    // SetEditedLines reads this line back, but only as the first line and with exactly this start;
    // change both together.
    if (!section.GetAlias().isEmpty())
        lines.append(QStringLiteral("[Alias=") + section.GetAlias() + u']');
    lines.append(section.GetLines());
    return lines.join(kLineEnd);
}

void KxEditTplDialog::SetEditedLines(KxTplSection& section, const QStringList& lines)
{
    static const QString aliasStart = QStringLiteral("[Alias=");
    section.RemoveAllLines();
    // The start has 7 characters, so 9 means at least two more: "[Alias=]" with its 8 is not taken
    // as an alias. When this test fails, the section keeps the alias it had.
    if (!lines.isEmpty() && lines.first().size() >= 9 && lines.first().startsWith(aliasStart)) {
        QString alias = lines.first().mid(lines.first().indexOf(u'=') + 1);
        // "[Alias=Kunden] " leaves "Kunden] " after the '='; the blank goes first, then the
        // bracket, and "Kunden" remains.
        while (alias.endsWith(u' ') || alias.endsWith(u']'))
            alias.chop(1);
        section.SetAlias(alias);
    }
    // Starts at the first line again: an alias line is dropped here by its '[', and a first line
    // of plain text is kept.
    for (const QString& line : lines) {
        if (line.isEmpty() || !line.startsWith(u'['))
            section.AddLine(line);
    }
}
