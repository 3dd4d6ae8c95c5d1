// KxDrawContextMenu: the item table of the context menu and its rules of enabling.

#include "engine/KxDrawContextMenu.h"

#include "drawing/KxDrawDesc.h"
#include "files/KxFileAPI.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{
// Builds the drawing's context menu from a fixed table and handles the links a symbol carries in
// its data. Build walks the table, asks ContextMenuEnabled about each entry, then appends the
// symbol's links and one closing item. A chosen link goes through Resolve, which makes a full path
// or leaves a web address alone, and IsRefused judges that resolved form. The functions keep no
// state; what they need comes in as arguments.
struct ContextMenuEntry
{
    unsigned id;
    const char16_t* text;
};

/// The menu's items in order; id 0 a separator.
constexpr ContextMenuEntry kContextMenuEntries[] = {
    {33068, u"Neues Symbol..."},
    {33070, u"Neuer Text..."},
    {33064, u"Neue Polylinie..."},
    {33057, u"Neue Fläche..."},
    {0, u""},
    {33028, u"Bearbeiten..."},
    {33146, u"Ansehen\tF3"},
    {33016, u"Löschen\tEntf"},
    {0, u""},
    {33024, u"Linie teilen"},
    {33044, u"Linie erweitern"},
    {33050, u"Linie umkehren"},
    {33208, u"Linie/Fläche zerlegen"},
    {0, u""},
    {33014, u"Ausschneiden\tStrg+X"},
    {33010, u"Kopieren\tStrg+C"},
    {33078, u"Einfügen\tStrg+V"},
    {33055, u"Einwerfen\tStrg+W"},
    {33207, u"Einwerfen mit Basis\tStrg+Alt+W"},
    {0, u""},
    {33053, u"Ausschneiden (cm)\tStrg+Groß+X"},
    {33037, u"Kopieren (cm)\tStrg+Groß+C"},
    {33038, u"Einfügen (cm)\tStrg+Groß+V"},
    {33054, u"Einwerfen (cm)\tStrg+Groß+W"},
    {33206, u"Einwerfen mit Basis (cm)\tStrg+Alt+Groß+W"},
    {0, u""},
};

// An elementType of 0 means that there is no element. Ids without a case, separators included,
// count as enabled.
bool ContextMenuEnabled(unsigned id, const KxDrawContextMenu::State& s)
{
    const bool element = s.elementType != 0;
    const bool line = s.elementType == kDrawPolyline;
    switch (id) {
    case 33146: return s.elementType == kDrawSymbol && !s.data.isEmpty();
    case 33024:
    case 33044:
    case 33050: return line;
    case 33208: return line || s.elementType == kDrawArea;
    case 33028:
    case 33016:
    case 33014:
    case 33010:
    case 33053:
    // Either an element or a selection is enough for these commands.
    case 33037: return element || s.selectedCount > 0;
    case 33078:
    case 33055:
    case 33207: return s.canPasteMap;
    case 33038:
    case 33054:
    case 33206: return s.canPasteCm;
    default: return true;
    }
}
} // namespace

QStringList KxDrawContextMenu::Links(const QString& data, int maxAttributes)
{
    const QStringList fields = data.split(u'|');
    QStringList links;
    // The first two fields are never searched, and maxAttributes counts from the third. For
    // "a|b|c>d|e" and a maximum of 1, c and d are tested but e is not.
    for (int i = 2; i < fields.size() && i - 2 < maxAttributes; ++i)
        for (const QString& entry : fields[i].split(u'>'))
            if (KxFileAPI::IsHyperlink(entry.trimmed())) links << entry.trimmed();
    return links;
}

std::vector<KxDrawContextMenu::Item> KxDrawContextMenu::Build(const State& state)
{
    std::vector<Item> items;
    for (const ContextMenuEntry& entry : kContextMenuEntries)
        items.push_back({entry.id, QString::fromUtf16(entry.text), ContextMenuEnabled(entry.id, state)});
    if (state.elementType == kDrawSymbol && state.offerLinks) {
        // Link ids run upwards in the order of Links, so an id minus kFirstLinkId is the link's
        // index. The separator is added only if there was a link.
        unsigned id = kFirstLinkId;
        for (const QString& link : Links(state.data, state.maxAttributes)) items.push_back({id++, link, true});
        if (id > kFirstLinkId) items.push_back({0, QString(), true});
    }
    if (state.editRestricted)
        items.push_back({kScaleAllId, QStringLiteral("Alle skalieren"), true});
    else
        items.push_back({kCancelId, QStringLiteral("Abbrechen\tESC"), true});
    return items;
}

QString KxDrawContextMenu::Resolve(const QString& link, const QString& folder)
{
    if (link.contains(QLatin1String("mailto:")) || link.contains(QLatin1String("http")) ||
        link.contains(QLatin1String("www.")))
        return link;
    QString path = link;
    // Backslashes are turned first so that the path functions see the folders. With folder
    // "/d/plan", "..\img\a.png" becomes "/d/img/a.png".
    path.replace(u'\\', u'/');
    if (!QFileInfo(path).isRelative()) return path;
    return QDir::cleanPath(QDir(folder).filePath(path));
}

bool KxDrawContextMenu::IsRefused(const QString& resolved)
{
    const QUrl url(resolved, QUrl::TolerantMode);
    QString path = resolved;
    // A file URL is reduced to its local path and tested like a plain one; other addresses name no
    // local file and are not refused.
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (resolved.contains(QLatin1String("://")) || resolved.startsWith(QLatin1String("mailto:")))
        return false;
    // Decided by the name alone, whether or not the file exists. The test below needs an existing
    // file, so a folder passes it although it may carry the execute permission.
    if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) return true;
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}
