#include "app/ui/KxReportBox.h"

#include "framework/KxQueryPictures.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QBitmap>
#include <QLabel>
#include <QPixmap>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxReportBox)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5250, u"Fehlermeldung").font(u"Microsoft Sans Serif", 8)
                    .picture(5252, ws::SsBitmap).label(5251, u"")
                    .button(5253, u"&ERR-Datei anzeigen").defButton(IDCANCEL, u"&Schließen"));
    // The box's picture: the warning of the message boxes.
    r.Add(QStringLiteral(KXW_MODULE_NAME), ResourceType::Bitmap, int(KxReportBox::kPictureBitmap),
          KxQueryPictures::Draw(1090));
}

namespace
{
constexpr int kTextId = 5251;
constexpr int kPictureId = 5252;
} // namespace

KxReportBox::KxReportBox(const QString& text, int withButton, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_text(text), m_bButton(withButton)
{
}

bool KxReportBox::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTextOf(kTextId, m_text);
    ShowPicture();
    FitTextHeight();
    if (Wnd* button = GetDlgItem(kShowFileId); button && !m_bButton)
        button->ShowWindow(kxm::SW_HIDE);
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    return false;
}

void KxReportBox::ShowPicture()
{
    Wnd* control = GetDlgItem(kPictureId);
    auto* label = control ? qobject_cast<QLabel*>(control->GetWidget()) : nullptr;
    const QImage* image = ResourceRegistry::Instance().FindAs<QImage>(ResourceType::Bitmap, int(kPictureBitmap));
    if (!label || !image)
        return;
    QPixmap pixmap = QPixmap::fromImage(*image);
    pixmap.setMask(QBitmap::fromImage(image->createMaskFromColor(QColor(Qt::white).rgb(), Qt::MaskInColor)));
    label->setScaledContents(true);
    label->setPixmap(pixmap);
}

void KxReportBox::FitTextHeight()
{
    // The template has room for one line; a longer text wraps, and the box grows by the lines it needs, the
    // buttons below moving down with its bottom.
    Wnd* text = GetDlgItem(kTextId);
    auto* label = text ? qobject_cast<QLabel*>(text->GetWidget()) : nullptr;
    if (!label)
        return;
    const int grow = label->heightForWidth(label->width()) - label->height();
    if (grow <= 0)
        return;
    const int bottom = label->geometry().bottom();
    for (Ctrl* ctrl : GetControls()) {
        QWidget* widget = ctrl->GetWidget();
        if (widget && widget != label && widget->y() > bottom)
            widget->move(widget->x(), widget->y() + grow);
    }
    label->resize(label->width(), label->height() + grow);
    const QRect client = GetClientRect();
    SetSize(client.width(), client.height() + grow);
}

void KxReportBox::OnShowFile()
{
    EndDialog(1);
}

KXW_MAP(KxReportBox, KxDialog)
    .onControl(kxm::BN_CLICKED, KxReportBox::kShowFileId, &KxReportBox::OnShowFile);
