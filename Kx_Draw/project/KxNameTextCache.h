#pragma once
// KxNameTextCache: the point names of a plan laid out once and drawn from the layout in later paints, so that a
// name is shaped once per font instead of in every paint and strip. The text is drawn as QPainter::drawText draws
// it: base line at the given point, in the painter's pen.
//
// The cache follows the painter's font and the device's resolution: another font empties it. It holds at most
// kMaxNames names; one more empties it too.

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

class KxNameTextCache
{
public:
    static constexpr int kMaxNames = 30000;

    KxNameTextCache();
    ~KxNameTextCache();
    KxNameTextCache(const KxNameTextCache&) = delete;
    KxNameTextCache& operator=(const KxNameTextCache&) = delete;

    /// Draws the text in the painter's font with its base line starting at `at`.
    void Draw(QPainter& painter, const QPoint& at, const QString& text);
    /// The text's width in the painter's font (QFontMetrics::horizontalAdvance).
    int Advance(QPainter& painter, const QString& text);
    void Clear();

private:
    struct Entry;
    Entry& EntryOf(QPainter& painter, const QString& text);

    QFont m_font;
    int m_dpiX = 0;
    int m_dpiY = 0;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
};
