#include "project/KxNameTextCache.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

struct KxNameTextCache::Entry
{
    Entry(const QString& text, const QFont& font, const QPaintDevice* device) : layout(text, font, device) {}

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
}

KxNameTextCache::Entry& KxNameTextCache::EntryOf(QPainter& painter, const QString& text)
{
    const QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    // The font of a group is one copy: telling copies apart is quick, comparing fonts is not.
    const bool sameFont = painter.font().isCopyOf(m_font) || painter.font() == m_font;
    if (!sameFont || dpiX != m_dpiX || dpiY != m_dpiY || m_entries.size() >= kMaxNames) {
        m_entries.clear();
        m_font = painter.font();
        m_dpiX = dpiX;
        m_dpiY = dpiY;
    } else if (!painter.font().isCopyOf(m_font)) {
        m_font = painter.font();
    }
    std::shared_ptr<Entry>& entry = m_entries[text];
    if (!entry) {
        entry = std::make_shared<Entry>(text, m_font, device);
        entry->layout.setCacheEnabled(true);
        entry->layout.beginLayout();
        QTextLine line = entry->layout.createLine();
        entry->layout.endLayout();
        entry->ascent = line.isValid() ? line.ascent() : 0.0;
    }
    return *entry;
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
