// KxComboSupport: creation of the history and selection boxes, their delete mark and its painter.

#include "framework/ui/KxComboSupport.h"

#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCursor.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxImageList.h"
#include "platform/KxKeyState.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "utilities/KxFrameworkText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

using namespace kxw;

namespace
{
// Creates a drop-down box and, for owner-drawn ones, ties the drawing of the delete mark to its
// hit test. CreateBox settles the rectangle, has the caller's callback make the window, then sets
// font and field size and installs ItemPainter. The painter reports the item width through markPos
// when it draws the mark, and EntryUnderCursorMark takes that value to find the mark under the
// cursor. The application's image width serves as mark width, row height and hit width, so these
// have to change together.
constexpr int kDefaultDropPoints = 100;

/// A strip of two images of the size: image 0 empty, image 1 a red cross; white is the transparent colour.
QImage DrawDeleteStrip(int width, int height)
{
    QImage strip(2 * width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    // Smoothing would blend red with white at the edges, and such pixels would not match the
    // transparent white.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(200, 0, 0), std::max(2, width / 8)));
    // The margin is a quarter of the image: for 16 x 15 it is 4, so the cross runs from x 20 to 27
    // and y 4 to 10, inside the second image.
    const int m = width / 4;
    painter.drawLine(width + m, m, 2 * width - m - 1, height - m - 1);
    painter.drawLine(2 * width - m - 1, m, width + m, height - m - 1);
    return strip;
}

int ScreenResolution(KxWinApp* app, unsigned which)
{
    return app ? app->GetScreenResolution(which) : 96;
}

long ImageHeight(KxWinApp* app)
{
    long cx = 16, cy = 15;
    if (app)
        app->GetImageSize(&cx, &cy);
    return cy;
}

class ItemPainter : public QStyledItemDelegate
{
public:
    ItemPainter(QObject* parent, QPixmap mark, int imageWidth, std::function<bool(int)> hasMark,
                std::function<void(int)> markDrawnAt)
        : QStyledItemDelegate(parent), m_mark(std::move(mark)), m_imageWidth(imageWidth), m_hasMark(std::move(hasMark)),
          m_markDrawnAt(std::move(markDrawnAt))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        QColor text = option.palette.color(QPalette::Text);
        QColor back = option.palette.color(QPalette::Base);
        if (selected) {
            // Inverts the three colour channels, so black text turns white; the mask drops the
            // alpha bits and fromRgb makes the colour opaque.
            text = QColor::fromRgb(~text.rgb() & 0xFFFFFF);
            back = option.palette.color(QPalette::Highlight);
        }
        painter->fillRect(option.rect, back);
        if (selected && !m_mark.isNull() && m_hasMark(index.row())) {
            // QRect::right() is the last pixel inside, hence the + 1: in an item 200 wide starting
            // at 0, a 16-pixel mark covers x 184 to 199. The text is drawn afterwards, so a long
            // entry runs over the mark.
            painter->drawPixmap(option.rect.right() + 1 - m_imageWidth, option.rect.top() + 1, m_mark);
            m_markDrawnAt(option.rect.width());
        }
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The registered mark images are one pixel lower than wide, so with the one-pixel top
        // offset in paint a 16 x 15 mark exactly fills a row 16 high.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_imageWidth);
    }

private:
    QPixmap m_mark;
    int m_imageWidth;
    std::function<bool(int)> m_hasMark;
    std::function<void(int)> m_markDrawnAt;
};
} // namespace

KXW_REGISTER_RESOURCES(KxComboSupport)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.Add(module, ResourceType::Bitmap, KxComboSupport::kDeleteMarkBitmap, DrawDeleteStrip(16, 15));
    r.Add(module, ResourceType::Bitmap, KxComboSupport::kDeleteMarkBitmap + 1, DrawDeleteStrip(24, 23));
    r.Add(module, ResourceType::Bitmap, KxComboSupport::kDeleteMarkBitmap + 2, DrawDeleteStrip(32, 31));
}

int KxComboSupport::ImageWidth(KxWinApp* app)
{
    long cx = 16, cy = 15;
    if (app)
        app->GetImageSize(&cx, &cy);
    return int(cx);
}

QPixmap KxComboSupport::LoadDeleteMark(KxWinApp* app)
{
    const unsigned id = app ? app->GetImageID(kDeleteMarkBitmap) : kDeleteMarkBitmap;
    const QImage* strip = ResourceRegistry::Instance().FindAs<QImage>(ResourceType::Bitmap, int(id));
    // A null pixmap is a valid result: ItemPainter then leaves the mark out and still draws the
    // text.
    if (!strip)
        return QPixmap();
    const int width = ImageWidth(app);
    ImageList list(QSize(width, strip->height()), 24, 2);
    list.Add(*strip, nullptr, QColor(Qt::white));
    return list.GetImage(1);
}

int KxComboSupport::CreateBox(ComboBox& box, const CreateArgs& args, KxWinApp* app, QFont& font,
                              const std::function<bool(std::uint32_t, const QRect&)>& createWindow)
{
    // A given rectangle takes precedence over the placeholder. With neither, the method returns
    // before anything has been created.
    Wnd* placeholder = args.rect || !args.parent ? nullptr : args.parent->GetDlgItem(int(args.id));
    if (!args.rect && !placeholder)
        return 0;
    QRect rect = args.rect ? *args.rect : args.parent->ScreenToClient(placeholder->GetWindowRect());
    const int resolution = ScreenResolution(app, 2);
    // A positive height replaces the rectangle's height, while zero or less adds the default to
    // it. At 96 dpi, 60 points give 80 pixels.
    if (args.height > 0)
        rect.setHeight(MulDiv(args.height, resolution, 72));
    else
        rect.setHeight(rect.height() + MulDiv(kDefaultDropPoints, resolution, 72));
    if (app)
        app->Trace(args.traceName + QStringLiteral(".Create: rc=%d %d %d %d"), rect.left(), rect.top(), rect.right() + 1,
                   rect.bottom() + 1);
    if (!createWindow(args.style, rect)) {
        if (app)
            app->Trace(args.traceName + QStringLiteral(".Create: Couldn't create the Control!"));
        return 0;
    }

    const int weight = args.bold ? 700 : 400;
    int editHeight = 0;
    if (args.rect) {
        font = QFont(QStringLiteral("Microsoft Sans Serif"));
        font.setPixelSize(MulDiv(8, resolution, 72));
        editHeight = int(ImageHeight(app));
    } else {
        font = args.parent->GetFont();
        // A font set in points has a pixel size of -1 in Qt, so its point size is rounded and
        // converted at the vertical resolution instead.
        const int pixels = font.pixelSize() > 0 ? font.pixelSize() : MulDiv(int(font.pointSizeF() + 0.5), resolution, 72);
        // The field gets 1.3 times the font height, rounded down: 11 pixels give 14.
        editHeight = std::abs(pixels) * 13 / 10;
        // The box takes over the placeholder's stacking and tab position, which has to happen
        // while that widget still exists, so before DestroyWindow.
        box.GetWidget()->stackUnder(placeholder->GetWidget());
        QWidget::setTabOrder(placeholder->GetWidget(), box.GetWidget());
        placeholder->DestroyWindow();
    }
    font.setWeight(QFont::Weight(weight));
    box.SetFont(font, true);

    // The window rectangle holds the open list below the field; the widget is the field itself.
    const QRect field(rect.topLeft(), QSize(rect.width(), editHeight));
    box.MoveWindow(field);
    // The height left below the field is divided by the row height: 153 - 20 = 133 pixels hold 8
    // rows of 16. The lower limits prevent a division by zero and a list without rows.
    if (auto* combo = qobject_cast<QComboBox*>(box.GetWidget()))
        combo->setMaxVisibleItems(std::max(1, (rect.height() - editHeight) / std::max(1, ImageWidth(app))));
    box.SetDlgCtrlID(int(args.id));
    box.SetFocus();
    if ((args.style & ws::CbsOwnerDrawFixed) && args.mark) {
        if (args.mark->isNull())
            *args.mark = LoadDeleteMark(app);
        // The pointer is copied because args need not outlive this call, while the painter's
        // callback does. The integer it points to must live as long as the box can paint.
        int* markPos = args.markPos;
        InstallItemPainter(box, *args.mark, ImageWidth(app), args.hasMark, [markPos](int width) {
            if (markPos)
                *markPos = width;
        });
    }
    return 1;
}

bool KxComboSupport::CursorOnMark(const QRect& boxWindow, int markPos, int imageWidth, QPoint cursor)
{
    // With left 100, markPos 200 and imageWidth 16, x from 284 to 300 counts as on the mark.
    const int left = boxWindow.left();
    if (cursor.x() < left + markPos - imageWidth || cursor.x() > left + markPos)
        return false;
    // Vertically just the field itself is excluded, since the list can open above or below it; the
    // list's own extent is not tested here.
    const bool overBox = cursor.y() > boxWindow.top() && cursor.y() < boxWindow.bottom() + 1;
    return !overBox;
}

bool KxComboSupport::PrimaryButtonDown()
{
    const bool swapped = ScreenInfo::Current().GetSystemMetrics(SM_SWAPBUTTON) != 0;
    // The sign bit of the key state means "down now", hence the test for a negative value.
    return KeyState::Instance().GetAsyncKeyState(swapped ? kxm::VK_RBUTTON : kxm::VK_LBUTTON) < 0;
}

void KxComboSupport::InstallItemPainter(ComboBox& box, const QPixmap& mark, int imageWidth,
                                        std::function<bool(int)> hasMark, std::function<void(int)> markDrawnAt)
{
    auto* combo = qobject_cast<QComboBox*>(box.GetWidget());
    if (!combo)
        return;
    // The combo box is the delegate's parent and deletes it, so whatever the two callbacks refer
    // to must last as long as the combo box.
    combo->setItemDelegate(new ItemPainter(combo, mark, imageWidth, std::move(hasMark), std::move(markDrawnAt)));
}

int KxComboSupport::DropWidth(const ComboBox& box, int imageWidth)
{
    const QFontMetrics metrics(box.GetFont());
    int widest = 0;
    for (int i = 0; i < box.GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box.GetLBText(i) + QLatin1Char(' ')));
    const ScreenInfo& screen = ScreenInfo::Current();
    // For example, a widest text of 120 with an edge of 2, a scroll bar of 17 and an image of 16
    // gives 120 + 4 + 17 + 16 = 157.
    return widest + 2 * screen.GetSystemMetrics(SM_CXEDGE) + screen.GetSystemMetrics(SM_CXVSCROLL) + imageWidth;
}

int KxComboSupport::ListSelection(const ComboBox& box)
{
    auto* combo = qobject_cast<QComboBox*>(box.GetWidget());
    // While the list is open the highlight can differ from the box's selection, and the mark is
    // drawn on the highlighted row.
    if (combo && box.GetDroppedState() && combo->view()->currentIndex().isValid())
        return combo->view()->currentIndex().row();
    return box.GetCurSel();
}

int KxComboSupport::EntryUnderCursorMark(const ComboBox& box, int markPos, KxWinApp* app)
{
    if (!CursorOnMark(box.GetWindowRect(), markPos, ImageWidth(app), Cursor::GetCursorPos()))
        return -1;
    return ListSelection(box);
}

bool KxComboSupport::AskDelete(const QString& entry)
{
    const QString question =
        kxframework::Text(2200, QStringLiteral("Wollen Sie den Eintrag '%s' aus der Liste löschen?|&Ja|&Nein"));
    // Just the first answer, result 1, confirms; every other result keeps the entry.
    return QueryBox(QStringLiteral("EditBox"), 0, 1090, 10, question, entry) == 1;
}
