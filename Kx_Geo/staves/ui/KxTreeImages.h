#pragma once
// KxTreeImages: the pictures of the data-set editors' trees (staves, field book, instruments, prisms). Each kind is one
// bitmap per screen resolution (id, id + 1, id + 2 for 16, 24 and 32 pixels), drawn in code and registered as
// the program's bitmaps; a tree takes the one of the running program's resolution, white left out.
//
// UI thread only.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace kxw
{
class ResourceRegistry;
class TreeCtrl;
} // namespace kxw

class KxTreeImages
{
public:
    /// Draws a strip of pictures of width x height pixels side by side on white.
    using Painter = QImage (*)(int width, int height);

    /// Registers the three sizes of the strip under `id` to `id` + 2.
    static void Register(kxw::ResourceRegistry& r, const QString& module, unsigned id, Painter paint);
    /// Gives the tree the pictures of bitmap `id` for the running program's resolution.
    static void Install(kxw::TreeCtrl& tree, unsigned id);

    /// A record sheet with lines of `lines` colour in the picture `cell`.
    static void DrawSheet(QPainter& painter, const QRect& cell, const QColor& lines);
    /// An instrument with a head of `head` colour on its tripod in the picture `cell`.
    static void DrawTripod(QPainter& painter, const QRect& cell, const QColor& head);
};
