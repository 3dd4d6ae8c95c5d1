#pragma once
// KxDrawContextMenu: the items of a drawing window's context menu - the new-element, edit, line and clipboard
// commands, enabled by what lies under the click and what is selected, the hyperlinks of a point symbol's
// attributes (ids from 34416 on, before "Abbrechen") and "Alle skalieren" in place of "Abbrechen" where editing is
// restricted - and the folder a relative link is read from.
//
// Plain computation, no window.

#include <QString>
#include <QStringList>

#include <vector>

class KxDrawContextMenu
{
public:
    /// The first command id of the hyperlink items.
    static constexpr unsigned kFirstLinkId = 34416;
    static constexpr unsigned kCancelId = 10043;
    static constexpr unsigned kScaleAllId = 33034;
    /// Core settings: the largest number of attributes, hyperlinks of symbols offered.
    static constexpr unsigned kMaxAttributesSetting = 55;
    static constexpr unsigned kOfferLinksSetting = 56;

    struct Item
    {
        unsigned id = 0; ///< 0: a separator
        QString text;
        bool enabled = true;
    };

    /// What the menu is built for.
    struct State
    {
        /// The element under the click or the focus element: 0 none, else its type (1 polyline, 2 symbol, 4 area).
        unsigned elementType = 0;
        /// The symbol's data text ("name|code|attribute|..."), empty without one.
        QString data;
        long long selectedCount = 0;
        bool canPasteMap = false;
        bool canPasteCm = false;
        bool offerLinks = false;
        int maxAttributes = 0;
        bool editRestricted = false;
    };

    /// The items in their order, the hyperlinks with a separator after them before the last item.
    static std::vector<Item> Build(const State& state);
    /// The hyperlinks of the attribute fields (2 and following, at most maxAttributes of them): each
    /// ">"-separated entry that is a link.
    static QStringList Links(const QString& data, int maxAttributes);
    /// The link as it is opened: a web or mail link unchanged, a relative path on top of the folder (Windows
    /// separators taken as "/").
    static QString Resolve(const QString& link, const QString& folder);
    /// True for a link that is not opened at all: a local file that is executable or a desktop launcher
    /// (".desktop"). Symbol data comes from imported files, so it may not start programs.
    static bool IsRefused(const QString& resolved);
};
