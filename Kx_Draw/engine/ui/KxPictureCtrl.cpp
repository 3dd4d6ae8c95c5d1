// KxPictureCtrl: the picture preview window - decoding once, painting the shown part, wheel zoom and scroll bars.

#include "engine/ui/KxPictureCtrl.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialog.h"
#include "objects/KxLayers.h"
#include "platform/KxImageStrip.h"

#include <QAbstractScrollArea>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace kxpicturectrl
{
/// The scroll area whose viewport shows the picture; wheel, paint and bar moves go to the control.
class PictureArea : public QAbstractScrollArea
{
public:
    // The control is held by plain pointer and called on every paint, wheel turn and bar move, so
    // it must live as long as this widget.
    explicit PictureArea(KxPictureCtrl* ctrl) : m_ctrl(ctrl)
    {
        setFrameShape(QFrame::Box);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        m_ctrl->PaintPicture(painter, viewport()->size());
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // The base handler is not called, so the wheel only zooms and does not move the bars.
        if (m_ctrl->OnMouseWheel(event->angleDelta().y())) event->accept();
    }
    // Ignores the distances and passes both bars' absolute values as thumb positions; the control
    // repaints if its view has moved.
    void scrollContentsBy(int, int) override
    {
        m_ctrl->OnHScroll(KxPictureView::kThumbPosition, horizontalScrollBar()->value());
        m_ctrl->OnVScroll(KxPictureView::kThumbPosition, verticalScrollBar()->value());
    }

private:
    KxPictureCtrl* m_ctrl;
};

std::uint32_t Background()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    return layers ? layers->GetBkColor() : 0xFFFFFF;
}
} // namespace kxpicturectrl

KxPictureCtrl::KxPictureCtrl() : kxw::Ctrl(kxw::Kind::Custom) {}

QWidget* KxPictureCtrl::CreateWidget()
{
    return new kxpicturectrl::PictureArea(this);
}

int KxPictureCtrl::ReplaceCtrl(KxDialog* dialog, int id)
{
    // When the replacement fails, the owner, the text and the picture stay as they were.
    if (!dialog || !dialog->ReplaceControl(id, this, kxw::ws::Child | kxw::ws::Visible | kxw::ws::TabStop)) return 0;
    m_pOwner = dialog;
    SetWindowText(QStringLiteral("Name"));
    SetPicture(QString(), 0);
    return 1;
}

int KxPictureCtrl::SetPicture(const QString& path, int redraw)
{
    m_strPicture = path;
    // Comes before UpdateBars, which takes the bar positions from the view; otherwise the new
    // picture would start with the old zoom and position.
    m_view.Reset();
    m_image = QImage();
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // Must be set before read(). The orientation stored in the file is then applied, so
        // m_image.size() is already the size of the turned picture.
        reader.setAutoTransform(true);
        m_image = reader.read();
    }
    UpdateBars();
    if (redraw && GetWidget()) GetWidget()->update();
    // Returns 1 also for a file that cannot be decoded, because read() then gives a null image;
    // HasPicture tells the difference.
    return 1;
}

// The viewport's size, without frame and bars; an invalid size (-1, -1) as long as there is no
// scroll area.
QSize KxPictureCtrl::ClientSize() const
{
    const auto* area = dynamic_cast<const QAbstractScrollArea*>(GetWidget());
    return area ? area->viewport()->size() : QSize();
}

int KxPictureCtrl::OnMouseWheel(int delta)
{
    if (!m_view.Wheel(delta)) return 0;
    UpdateBars();
    if (GetWidget()) GetWidget()->update();
    return 1;
}

// The view decides whether the request moves anything; only then are the bars set again and the
// viewport repainted.
void KxPictureCtrl::OnHScroll(int code, int thumb)
{
    if (!m_view.Scroll(true, code, thumb, ClientSize().width())) return;
    UpdateBars();
    if (auto* area = dynamic_cast<QAbstractScrollArea*>(GetWidget())) area->viewport()->update();
}

void KxPictureCtrl::OnVScroll(int code, int thumb)
{
    if (!m_view.Scroll(false, code, thumb, ClientSize().height())) return;
    UpdateBars();
    if (auto* area = dynamic_cast<QAbstractScrollArea*>(GetWidget())) area->viewport()->update();
}

void KxPictureCtrl::UpdateBars()
{
    auto* area = dynamic_cast<QAbstractScrollArea*>(GetWidget());
    if (!area) return;
    const QSize client = ClientSize();
    if (m_image.isNull()) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Must run before the table below, which reads the largest values and positions that the
    // layout works out.
    m_view.Layout(m_image.size(), client);
    const struct
    {
        QScrollBar* bar;
        int largest;
        int position;
        int extent;
    } bars[] = {{area->horizontalScrollBar(), m_view.GetHMax(), m_view.GetHPos(), client.width()},
                {area->verticalScrollBar(), m_view.GetVMax(), m_view.GetVPos(), client.height()}};
    for (const auto& b : bars) {
        // Without the blocker, setRange and setValue would report a move, and scrollContentsBy
        // would lead back into this function through OnHScroll and OnVScroll.
        const QSignalBlocker blocker(b.bar);
        const int step = std::int16_t(b.extent * 8 / 10);
        b.bar->setRange(0, b.largest);
        b.bar->setPageStep(std::max(1, m_view.Page(b.extent)));
        // A client width of 1000 gives a step of 800 and a single step of 40; for very small
        // windows the division gives 0, hence the minimum of 1.
        b.bar->setSingleStep(std::max(1, step / 20));
        // Set after the range, because the bar clamps its value to the range it has at that
        // moment.
        b.bar->setValue(b.position);
    }
}

void KxPictureCtrl::PaintPicture(QPainter& painter, const QSize& client)
{
    // Resizing is noticed here, when the next paint brings another size. m_szClient starts at (-1,
    // -1), so the first paint always sets up the bars.
    if (client != m_szClient) {
        m_szClient = client;
        UpdateBars();
    }
    painter.fillRect(QRect(QPoint(), client), kxw::ColorFromRef(kxpicturectrl::Background()));
    if (m_image.isNull()) return;
    // SourceRect needs a valid layout, which can still be due when UpdateBars returned early for
    // want of a widget.
    if (m_view.NeedsLayout()) UpdateBars();
    painter.drawImage(QRectF(QPointF(), QSizeF(client)), m_image, m_view.SourceRect(m_image.size(), client));
}
