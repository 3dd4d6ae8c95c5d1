#pragma once
// KxNameTextCache: the point names of a plan laid out once and drawn from the layout in later paints, so that a
// name is shaped once per font instead of in every paint and strip. The text is drawn as QPainter::drawText draws
// it: base line at the given point, in the painter's pen.
//
// The cache follows the painter's font and the device's resolution: another font empties it. It holds at most
// kMaxNames names; one more empties it too. The names are found through a table of our own hashes beside the
// entries' places, so a look-up compares texts only where the hashes agree and costs the same in every process.

#include <QFont>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPaintDevice;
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
    /// A place of the open-addressing table: the text's hash and its entry's index (-1: free).
    struct Slot
    {
        std::uint64_t hash = 0;
        std::int64_t entry = -1;
    };
    /// Places in the table: a power of two above twice kMaxNames, so that probes stay short and end.
    static constexpr std::size_t kSlots = 65536;

    Entry& EntryOf(QPainter& painter, const QString& text);
    Entry& FindOrAdd(const QString& text, const QPaintDevice* device);

    QFont m_font;
    int m_dpiX = 0;
    int m_dpiY = 0;
    std::vector<Slot> m_slots;
    std::vector<std::unique_ptr<Entry>> m_entries;
};
