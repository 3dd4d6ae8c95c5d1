// KxQueryDlg: template 1070, the layout of the box in pixels, the picture and the default button.

#include "framework/ui/KxQueryDlg.h"

#include "framework/KxQueryLayout.h"
#include "framework/KxQueryPictures.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMessages.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"

#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxQueryDlg)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(1070, u"QB")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 150)
                    .button(1072, u" OK ")
                    .at(4, 130, 30, 14)
                    .button(1073, u"2")
                    .at(37, 130, 30, 14)
                    .button(1074, u"3")
                    .at(70, 130, 30, 14)
                    .button(1075, u"4")
                    .at(103, 130, 30, 14)
                    .button(1076, u"5")
                    .at(136, 130, 30, 14)
                    .button(1077, u"6")
                    .at(169, 130, 30, 14));
    KxQueryPictures::Register(r, QStringLiteral(KXW_MODULE_NAME));
}

namespace
{
template <class... A>
void TraceQuery(const QString& format, const A&... args)
{
    if (KxWinApp* app = KxWinApp::Current())
        app->Trace(format, args...);
}

void TraceRect(const QString& format, const QRect& r)
{
    TraceQuery(format, r.top(), r.y() + r.height(), r.left(), r.x() + r.width());
}

/// The bitmap of a picture number in the size for the screen's horizontal resolution.
QImage PictureImage(unsigned picture)
{
    KxWinApp* app = KxWinApp::Current();
    const unsigned id = app ? app->GetImageID(picture) : picture;
    const QImage* image = kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap, int(id));
    return image ? *image : QImage();
}
} // namespace

KxQueryDlg::KxQueryDlg(const QString& caption, const QString& text, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strCaption(caption), m_strText(text), m_pParent(parent)
{
}

bool KxQueryDlg::OnInitDialog()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    KxDialog::OnInitDialog(); // posts 1033, which places focus and pointer
    SetWindowText(m_strCaption);
    ShowPicture();
    MeasureFactors();

    const QString message = KxQueryLayout::MessageOf(m_strText);
    const QStringList labels = KxQueryLayout::LabelsOf(m_strText);
    const KxQueryLayout layout = KxQueryLayout::Compute(message, labels, m_nPicture != 0);
    SizeWindow(layout.width, layout.height);
    CreateMessage(SetRect(layout.MessageRect()));
    m_message.SetWindowText(message);
    PlaceButtons(layout.buttons);
    for (int i = 0; i < m_nButtons; ++i)
        GetDlgItem(kFirstButtonId + i)->SetWindowText(labels.at(i));
    return false;
}

void KxQueryDlg::ShowPicture()
{
    if (m_nPicture == 0)
        return;
    const QImage image = PictureImage(m_nPicture);
    if (image.isNull())
        return;
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(QColor(Qt::white).rgb(), Qt::MaskInColor)));
    m_picture = new QLabel(GetWidget());
    m_picture->setPixmap(pixmap);
    m_picture->setGeometry(5, 5, pixmap.width(), pixmap.height());
    m_picture->lower();
    m_picture->show();
}

void KxQueryDlg::MeasureFactors()
{
    // The window rectangle in client coordinates: its right and bottom edges include the frame.
    const QRect window = GetWindowRect();
    const QPoint topLeft = ScreenToClient(window.topLeft());
    m_nHFactor = (topLeft.x() + window.width()) * 100 / 200;
    m_nVFactor = (topLeft.y() + window.height()) * 100 / 150;
}

QRect KxQueryDlg::SetRect(const QRect& dlu) const
{
    const int left = dlu.x() * m_nHFactor / 100;
    const int top = dlu.y() * m_nVFactor / 100;
    const QRect pixels(left, top, dlu.width() * m_nHFactor / 100, dlu.height() * m_nVFactor / 100);
    TraceRect(QStringLiteral("QueryDlg.SetRect: Window top=%d bottom=%d left=%d right=%d"), pixels);
    return pixels;
}

void KxQueryDlg::SizeWindow(int width, int height)
{
    const QRect window = GetWindowRect();
    const QPoint topLeft = ScreenToClient(window.topLeft());
    const int right = width * m_nHFactor / 100 + 6;
    const int bottom = height * m_nVFactor / 100;
    const QRect placed(window.topLeft(), QSize(right - topLeft.x(), bottom - topLeft.y()));
    kxw::PlaceWindow(*this, placed);
    TraceRect(QStringLiteral("QueryDlg.OnInitDialog: Window top=%d bottom=%d left=%d right=%d"), placed);
    kxw::CenterWindow(*this, m_pParent);
    m_placed = GetWindowRect();
    TraceRect(QStringLiteral("QueryDlg.OnInitDialog: Centered Window top=%d bottom=%d left=%d right=%d"), m_placed);
}

void KxQueryDlg::CreateMessage(const QRect& rect)
{
    m_message.CreateCtrl(kxw::ws::Child | kxw::ws::Visible | kxw::ws::SsNoPrefix, rect, this, kMessageId);
    m_message.SetFont(GetFont());
}

void KxQueryDlg::PlaceButtons(const QList<QRect>& rects)
{
    m_nButtons = static_cast<int>(rects.size());
    for (int i = 0; i < KxQueryLayout::kMaxButtons; ++i) {
        kxw::Ctrl* button = GetDlgItem(kFirstButtonId + i);
        if (i >= m_nButtons) {
            button->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        button->MoveWindow(SetRect(rects.at(i)));
        button->SetFont(GetFont());
    }
}

kxw::LRESULT KxQueryDlg::OnQuerySetActive()
{
    const int index = m_nDefault >= 0 && m_nDefault < m_nButtons ? m_nDefault : 0;
    auto* button = GetDlgItemAs<kxw::Button>(kFirstButtonId + index);
    if (!button)
        return 0;
    MoveWindow(m_placed);
    SetDefID(kFirstButtonId + index);
    GotoDlgCtrl(button);
    SetCursorPos(kFirstButtonId + index);
    TraceRect(QStringLiteral("QueryDlg.OnSetActive: Window top=%d bottom=%d left=%d right=%d"), GetWindowRect());
    return KxDialog::OnSetActive();
}

void KxQueryDlg::OnButton(unsigned id)
{
    EndDialog(kxw::MessageBoxRecord::ResultOfButton(static_cast<int>(id) - kFirstButtonId));
}

KXW_MAP(KxQueryDlg, KxDialog)
    .on(kxm::SetActive, &KxQueryDlg::OnQuerySetActive)
    .onCommandRange(1072, 1077, &KxQueryDlg::OnButton);
