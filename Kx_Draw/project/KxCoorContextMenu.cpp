// KxCoorContextMenu: the items of a project view's context menu.

#include "project/KxCoorContextMenu.h"

#include "coorbase/KxCoorBase.h"
#include "files/KxFileAPI.h"
#include "project/KxCoorInteractionTexts.h"

#include <algorithm>

std::vector<KxCoorContextMenu::Item> KxCoorContextMenu::BaseItems()
{
    return {{kNewPoint, QStringLiteral("Neuer Punkt..."), true},
            {kNewLine, QStringLiteral("Neue Polylinie..."), true},
            {kNewAxis, QStringLiteral("Neue Achse..."), true},
            {0, QString(), true},
            {kEdit, QStringLiteral("Bearbeiten...\tF4"), true},
            {kView, QStringLiteral("Ansehen\tF3"), true},
            {kRename, QStringLiteral("Umbenennen\tF2"), true},
            {kDelete, QStringLiteral("Löschen\tEntf"), true},
            {0, QString(), true},
            {kDuplicate, QStringLiteral("Duplizieren..."), true},
            {0, QString(), true},
            {kCopy, QStringLiteral("Kopieren\tStrg+C"), true},
            {kPaste, QStringLiteral("Einfügen\tStrg+V"), true},
            {0, QString(), true},
            {kCancel, QStringLiteral("Abbrechen\tESC"), true}};
}

static void CoorMenuGrey(std::vector<KxCoorContextMenu::Item>& items, std::initializer_list<unsigned> ids)
{
    for (KxCoorContextMenu::Item& item : items)
        if (std::find(ids.begin(), ids.end(), item.id) != ids.end()) item.enabled = false;
}

static void CoorMenuInsert(std::vector<KxCoorContextMenu::Item>& items, unsigned id, const QString& text)
{
    // Insertions go before "Abbrechen", the last item.
    items.insert(items.end() - 1, KxCoorContextMenu::Item{id, text, true});
}

std::vector<KxCoorContextMenu::Item> KxCoorContextMenu::Build(const State& state)
{
    using kxcoorinteraction::Text;
    std::vector<Item> items = BaseItems();
    const int kind = state.activeKind;
    if (kind < 0) CoorMenuGrey(items, {kView, kEdit, kRename, kDelete});
    if (kind == KxCoorBase::kActiveProfile) {
        CoorMenuGrey(items, {kRename});
        CoorMenuInsert(items, kProfile, Text(kxcoorinteraction::kDrawProfile));
        CoorMenuInsert(items, 0, QString());
    }
    if (kind == KxCoorBase::kActiveDtmLine) CoorMenuGrey(items, {kView, kRename, kDelete});
    if (state.duplicateType < 0) CoorMenuGrey(items, {kDuplicate});
    if (state.copyType < 0) CoorMenuGrey(items, {kCopy});
    if (!state.canPaste) CoorMenuGrey(items, {kPaste});
    if (state.pointCount < 2) CoorMenuGrey(items, {kNewLine});
    if (kind == KxCoorBase::kActiveAxis && state.axisHasGradient) {
        CoorMenuInsert(items, kProfile, Text(kxcoorinteraction::kDrawProfile));
        CoorMenuInsert(items, 0, QString());
    }
    if (kind == KxCoorBase::kActivePoint || kind == KxCoorBase::kActiveLine) {
        unsigned id = kFirstLink;
        for (const QString& link : state.links)
            CoorMenuInsert(items, id++, link);
        if (!state.links.isEmpty()) CoorMenuInsert(items, 0, QString());
    }
    if (kind == KxCoorBase::kActiveLine) {
        CoorMenuInsert(items, kDivideLine, Text(kxcoorinteraction::kDivideLine));
        if (state.lineCount > 1) CoorMenuInsert(items, kJoinLine, Text(kxcoorinteraction::kJoinLine));
        CoorMenuInsert(items, kReverseLine, Text(kxcoorinteraction::kReverseLine));
        CoorMenuInsert(items, 0, QString());
        if (state.lineCanDraw) {
            CoorMenuInsert(items, kProfile, Text(kxcoorinteraction::kDrawProfile));
            CoorMenuInsert(items, 0, QString());
        }
    }
    return items;
}

QStringList KxCoorContextMenu::Hyperlinks(const QString& attributes, int parts)
{
    QStringList links;
    const QStringList split = attributes.split(u'|');
    const int n = std::min<int>(parts, int(split.size()));
    for (int i = 0; i < n; ++i)
        for (const QString& piece : split[i].split(u'>'))
            if (KxFileAPI::IsHyperlink(piece)) links << piece;
    return links;
}
