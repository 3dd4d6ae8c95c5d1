// KxQueryLayout: the box's geometry in dialog units and the split of its text into message and labels.

#include "framework/KxQueryLayout.h"

#include <algorithm>

namespace
{
constexpr QChar kBar = QLatin1Char('|');
constexpr QChar kBlank = QLatin1Char(' ');

QString TrimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == kBlank)
        ++from;
    while (to > from && text.at(to - 1) == kBlank)
        --to;
    return text.mid(from, to - from);
}

/// The parts after the message: every "|" and the text's last character close one.
QStringList PartsOf(const QString& text)
{
    const qsizetype bar = text.indexOf(kBar);
    if (bar < 0 || bar + 1 == text.size())
        return {};
    QStringList parts = text.mid(bar + 1).split(kBar);
    if (text.endsWith(kBar))
        parts.removeLast();
    return parts;
}
} // namespace

QString KxQueryLayout::MessageOf(const QString& text)
{
    const qsizetype bar = text.indexOf(kBar);
    return bar < 0 ? text : text.left(bar);
}

QStringList KxQueryLayout::LabelsOf(const QString& text)
{
    const QStringList parts = PartsOf(text);
    const qsizetype count = std::clamp<qsizetype>(parts.size(), 1, kMaxButtons);
    QString previous = QStringLiteral(" OK ");
    QStringList labels;
    for (qsizetype i = 0; i < count; ++i) {
        const QString label = i < parts.size() ? TrimBlanks(parts.at(i)) : QString();
        if (!label.isEmpty())
            previous = label;
        labels.append(previous);
    }
    return labels;
}

bool KxQueryLayout::IsQuestion(const QString& format)
{
    const qsizetype m = format.indexOf(kBar);
    if (m <= 0)
        return false;
    return QStringView(format).mid(m).count(kBar) > 1;
}

int KxQueryLayout::LongestWord(const QString& message)
{
    int longest = 0;
    for (QStringView word : QStringView(message).split(kBlank))
        longest = std::max(longest, static_cast<int>(word.size()));
    return longest;
}

int KxQueryLayout::CountLines(const QString& message, int charsPerLine)
{
    int lines = 1;
    int run = 0;
    for (QChar ch : message) {
        if (ch == QLatin1Char('\n')) {
            lines += run / charsPerLine + 1;
            run = 0;
        } else {
            ++run;
        }
    }
    return lines + run / charsPerLine;
}

QList<int> KxQueryLayout::RowsOf(int buttons)
{
    switch (buttons) {
    case 4:
        return {2, 2};
    case 5:
        return {3, 2};
    case 6:
        return {3, 3};
    default:
        return {buttons};
    }
}

KxQueryLayout KxQueryLayout::Compute(const QString& message, const QStringList& labels, bool withPicture)
{
    KxQueryLayout l;
    const int n = std::clamp(static_cast<int>(labels.size()), 1, kMaxButtons);
    const int p = withPicture ? kPictureWidth : 0;
    const int length = static_cast<int>(message.size());
    int longestLabel = 4;
    for (qsizetype i = 0; i < std::min<qsizetype>(labels.size(), n); ++i)
        longestLabel = std::max(longestLabel, static_cast<int>(TrimBlanks(labels.at(i)).size()));
    const int b = std::max(50, 4 * longestLabel + 8);

    int w = std::min(300, std::max(p + 2 * length, p + 7 + 4 * LongestWord(message)));
    w = std::max(w, b + 14 + (b + 5) * (std::min(n, 3) - 1));
    w = std::max(w, 150);
    const int t = w - p - 2;

    l.picture = p;
    l.width = w;
    l.textWidth = t;
    l.buttonWidth = b;
    l.lines = CountLines(message, t / 4);
    l.textHeight = std::max(8 * l.lines + 14, p + 7);
    l.height = l.textHeight + (n <= 3 ? 26 : 45);
    // A box higher than 300 units is cut there; the text gives way so that the buttons keep their 7 units
    // above the bottom edge (with two rows 255: at 265 the second row would end 3 units below it).
    if (l.height > 300) {
        l.height = 300;
        l.textHeight = n <= 3 ? 274 : 255;
    }

    const int m = w / 2;
    const int d = b + 5;
    const QList<int> rows = RowsOf(n);
    for (int row = 1; row <= rows.size(); ++row) {
        const int inRow = rows.at(row - 1);
        const QList<int> centres = inRow == 1   ? QList<int>{m}
                                   : inRow == 2 ? QList<int>{m - d / 2, m + d / 2}
                                                : QList<int>{m - d, m, m + d};
        for (int centre : centres)
            l.buttons.append(QRect(centre - b / 2, l.textHeight - 14 + 19 * row, b, 14));
    }
    return l;
}
