// Checks of the test harness itself: widgets render offscreen, fonts resolve, numbers keep their ".".

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

TEST(TestHarness, WidgetRendersOffscreen)
{
    EXPECT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));
    QWidget widget;
    widget.setFixedSize(40, 30);
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 0));
    widget.setPalette(palette);
    widget.show();

    const QImage image = widget.grab().toImage();
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixelColor(20, 15), QColor(255, 0, 0));
}

TEST(TestHarness, DialogFontsResolveToLiberation)
{
    const QFont sans(QStringLiteral("Microsoft Sans Serif"), 8);
    const QFont mono(QStringLiteral("Courier New"), 10);
    EXPECT_EQ(QFontInfo(sans).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(mono).family(), QStringLiteral("Liberation Mono"));
}

TEST(TestHarness, NumbersPrintWithPointUnderGermanLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char buffer[32];
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    std::snprintf(buffer, sizeof buffer, "%.3f", 1234.5);
    EXPECT_STREQ(buffer, "1234.500");
    EXPECT_EQ(QString::number(1234.5, 'f', 3), QStringLiteral("1234.500"));
    EXPECT_EQ(QString::asprintf("%.2f", 0.25), QStringLiteral("0.25"));
    QLocale::setDefault(previous);
}
