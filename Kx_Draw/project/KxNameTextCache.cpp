#include "project/KxNameTextCache.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace
{
/// FNV-1a over the UTF-16 code units: the same in every process, unlike Qt's seeded string hash.
std::uint64_t NameTextHash(const QString& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace

struct KxNameTextCache::Entry
{
    Entry(const QString& text, const QFont& font, const QPaintDevice* device) : text(text), layout(text, font, device)
    {
    }

    QString text;
    QTextLayout layout;
    /// The base line's distance from the layout's top.
    qreal ascent = 0.0;
    int advance = -1;
};

KxNameTextCache::KxNameTextCache() = default;

KxNameTextCache::~KxNameTextCache() = default;

void KxNameTextCache::Clear()
{
    m_entries.clear();
    std::fill(m_slots.begin(), m_slots.end(), Slot());
}

KxNameTextCache::Entry& KxNameTextCache::EntryOf(QPainter& painter, const QString& text)
{
    const QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    // The font of a group is one copy: telling copies apart is quick, comparing fonts is not.
    const bool sameFont = painter.font().isCopyOf(m_font) || painter.font() == m_font;
    if (!sameFont || dpiX != m_dpiX || dpiY != m_dpiY || std::ssize(m_entries) >= kMaxNames) {
        Clear();
        m_font = painter.font();
        m_dpiX = dpiX;
        m_dpiY = dpiY;
    } else if (!painter.font().isCopyOf(m_font)) {
        m_font = painter.font();
    }
    return FindOrAdd(text, device);
}

KxNameTextCache::Entry& KxNameTextCache::FindOrAdd(const QString& text, const QPaintDevice* device)
{
    if (m_slots.empty()) m_slots.resize(kSlots);
    const std::uint64_t hash = NameTextHash(text);
    // The high bits folded in: the low bits of FNV-1a see only the low bits of the characters.
    std::size_t place = (hash ^ (hash >> 32)) & (kSlots - 1);
    for (; m_slots[place].entry >= 0; place = (place + 1) & (kSlots - 1)) {
        const Slot& slot = m_slots[place];
        if (slot.hash == hash && m_entries[std::size_t(slot.entry)]->text == text)
            return *m_entries[std::size_t(slot.entry)];
    }
    auto entry = std::make_unique<Entry>(text, m_font, device);
    entry->layout.setCacheEnabled(true);
    entry->layout.beginLayout();
    QTextLine line = entry->layout.createLine();
    entry->layout.endLayout();
    entry->ascent = line.isValid() ? line.ascent() : 0.0;
    m_slots[place] = {hash, std::ssize(m_entries)};
    m_entries.push_back(std::move(entry));
    return *m_entries.back();
}

void KxNameTextCache::Draw(QPainter& painter, const QPoint& at, const QString& text)
{
    Entry& entry = EntryOf(painter, text);
    entry.layout.draw(&painter, QPointF(at.x(), at.y() - entry.ascent));
}

int KxNameTextCache::Advance(QPainter& painter, const QString& text)
{
    Entry& entry = EntryOf(painter, text);
    if (entry.advance < 0) entry.advance = painter.fontMetrics().horizontalAdvance(text);
    return entry.advance;
}
