// KxNameTextCache against QPainter::drawText: names of several kinds (digits, letters with kerning pairs, blanks,
// umlauts) in several fonts give the same pixels and widths, drawn a second time from the cache, after the font
// changed, and after the cache was filled up and emptied.

#include "project/KxNameTextCache.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <vector>

namespace
{
const QStringList kNameCacheTexts = {QStringLiteral("1000"),   QStringLiteral("AV.To"), QStringLiteral("P 17a"),
                                     QStringLiteral("Wärme7"), QStringLiteral("Yy,LT"), QStringLiteral("")};

QFont NameCacheFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

/// The names in rows, one font per row: drawn with the painter, or through the cache.
QImage DrawNameCacheImage(const std::vector<int>& sizes, KxNameTextCache* cache)
{
    QImage image(400, 60 * int(sizes.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0, 90, 160));
    int baseline = 0;
    for (const int size : sizes) {
        painter.setFont(NameCacheFont(size));
        baseline += 50;
        int x = 3;
        for (const QString& text : kNameCacheTexts) {
            if (cache)
                cache->Draw(painter, QPoint(x, baseline), text);
            else
                painter.drawText(QPoint(x, baseline), text);
            x += 66;
        }
    }
    return image;
}
} // namespace

TEST(KxNameTextCacheTest, DrawsAndMeasuresAsThePainterDoes)
{
    const std::vector<int> sizes = {4, 9, 13, 9, 30};
    const QImage plain = DrawNameCacheImage(sizes, nullptr);
    KxNameTextCache cache;
    EXPECT_EQ(DrawNameCacheImage(sizes, &cache), plain) << "laid out";
    EXPECT_EQ(DrawNameCacheImage(sizes, &cache), plain) << "from the cache";

    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const int size : sizes) {
        painter.setFont(NameCacheFont(size));
        for (const QString& text : kNameCacheTexts)
            EXPECT_EQ(cache.Advance(painter, text), painter.fontMetrics().horizontalAdvance(text)) << size;
    }
}

TEST(KxNameTextCacheTest, AFullCacheIsEmptiedAndDrawsOnCorrectly)
{
    KxNameTextCache cache;
    QImage image(10, 10, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(NameCacheFont(9));
        for (int i = 0; i < KxNameTextCache::kMaxNames + 10; ++i)
            cache.Draw(painter, QPoint(0, 8), QString::number(i));
    }
    const std::vector<int> sizes = {9};
    EXPECT_EQ(DrawNameCacheImage(sizes, &cache), DrawNameCacheImage(sizes, nullptr));
}

TEST(KxNameTextCacheTest, EachOfManyNamesDrawsItsOwnTextAgainFromTheCache)
{
    // Thousands of names fill the cache's table far enough for long probes; every one must find its own layout.
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names << (i % 3 ? QString::number(i * 7919) : QStringLiteral("GP%1a").arg(i));
    const auto draw = [&names](KxNameTextCache* cache, int rounds) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(NameCacheFont(7));
        for (int round = 0; round < rounds; ++round)
            for (qsizetype i = 0; i < names.size(); ++i) {
                const QPoint at(int(i % 30) * 10 - 5, int(i / 30) * 3 + 8);
                if (cache)
                    cache->Draw(painter, at, names[i]);
                else
                    painter.drawText(at, names[i]);
            }
        return image;
    };
    KxNameTextCache cache;
    EXPECT_EQ(draw(&cache, 2), draw(nullptr, 2)) << "laid out, then from the cache";
}
