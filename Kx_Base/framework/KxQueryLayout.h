#pragma once
// KxQueryLayout: where QueryBox's window puts its message and buttons, in dialog units of template 1070
// (200 x 150 DLU). Pure computation, no window: KxQueryDlg converts the result to pixels.
//
//   KxQueryLayout l = KxQueryLayout::Compute(QStringLiteral("Speichern?"), {"&Ja", "&Nein"}, false);
//   // l.width 150, l.buttonWidth 50, l.buttons: two rectangles side by side in row 1
//
// The rules:
//   P (picture width) 34 with a picture, else 0; L the message length; B = 4 x longest label + 8, at least
//   50 (labels counted without surrounding blanks, at least 4); W = max(P + 2L, P + 7 + 4 x longest word),
//   at most 300, then at least the widest button row B + 14 + (B + 5)(min(N, 3) - 1), then at least 150;
//   text width T = W - P - 2 with C = T / 4 characters a line; lines = 1 + per line feed (run / C + 1)
//   + the last run / C; text height = max(8 x lines + 14, P + 7); H = text height + 26 (N <= 3) or + 45;
//   H above 300 becomes 300 with the text height 274 (N <= 3) or 255 (two rows). Buttons: B x 14, centred at W / 2
//   in rows of 1, 2 or 3 (four: 2 + 2, five: 3 + 2, six: 3 + 3), at the distance B + 5; the top of row r
//   (1 or 2) is text height - 14 + 19 r.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class KxQueryLayout
{
public:
    /// The most buttons a box has (template 1070 holds 1072..1077).
    static constexpr int kMaxButtons = 6;
    /// Width of a picture in dialog units.
    static constexpr int kPictureWidth = 34;

    int picture = 0;      ///< P, 0 or 34
    int width = 0;        ///< W, the client width
    int height = 0;       ///< H, the client height
    int textWidth = 0;    ///< T, the width of the message control
    int textHeight = 0;   ///< the message control ends 7 units above this
    int lines = 0;        ///< estimated lines of the message
    int buttonWidth = 0;  ///< B
    QList<QRect> buttons; ///< one rectangle per label, in order (x, y, B, 14)

    /// The message control's rectangle (P, 7, T, text height - 7).
    QRect MessageRect() const { return QRect(picture, 7, textWidth, textHeight - 7); }

    /// Lays out a message with these labels (1 to 6; more are ignored, none counts as one).
    static KxQueryLayout Compute(const QString& message, const QStringList& labels, bool withPicture);

    /// The message of a formatted box text: everything before the first "|".
    static QString MessageOf(const QString& text);
    /// The button labels of a formatted box text: the parts after the message, each without surrounding
    /// blanks; an empty part takes the label before it, the first " OK "; at most six, at least one.
    static QStringList LabelsOf(const QString& text);
    /// True when the box asks a question: the format text has more than one "|" after its message (a text
    /// that begins with "|" has none, its message being empty).
    static bool IsQuestion(const QString& format);

private:
    static int LongestWord(const QString& message);
    static int CountLines(const QString& message, int charsPerLine);
    static QList<int> RowsOf(int buttons);
};
