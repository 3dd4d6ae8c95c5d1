#pragma once
// KxViewSelection: what a directory view hands to a file operation dialog about its selected items.

#include <QList>
#include <QString>
#include <cstdint>

namespace kxw
{
class Wnd;
}

struct KxViewSelection
{
    kxw::Wnd* list = nullptr;     ///< the view's list window; the dialog centres itself on it (may be null)
    QList<QString> paths;         ///< full paths of the selected items, in list order
    QList<int> indices;           ///< their positions in the list, parallel to paths
    int viewTag = 0;              ///< the tag by which the view knows itself in the companion's answer
    std::uint64_t viewWindow = 0; ///< the view's window handle (kxw::Handle value) for the answer
};
