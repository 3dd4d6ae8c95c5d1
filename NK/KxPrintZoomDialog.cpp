// KxPrintZoomDialog: the large preview of the print view's current sheet.

#include "KxPrintZoomDialog.h"

#include "KxPrintView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a reference to the view, which therefore has to outlive the dialog.
KxPrintZoomDialog::KxPrintZoomDialog(KxPrintView& view, QWidget* parent) : QDialog(parent), m_View(view)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    auto* previous = new QPushButton(QStringLiteral("&Previous"), this);
    auto* next = new QPushButton(QStringLiteral("&Next"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    m_pPage = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(m_pPage, 1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    // The stretch holds the button row at the top and leaves the space below it for the drawn
    // sheet.
    layout->addStretch(1);
    connect(previous, &QPushButton::clicked, this, [this] {
        // The flip changes the page of the print view itself; the dialog keeps no page number and
        // reads it back for the text and the drawing.
        m_View.OnFlipBackwards();
        UpdatePageText();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        m_View.OnFlipForwards();
        UpdatePageText();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 1000);
    UpdatePageText();
}

void KxPrintZoomDialog::UpdatePageText()
{
    m_pPage->setText(QStringLiteral("Page %1 of %2").arg(m_View.GetCurrentPage()).arg(m_View.GetLastPage()));
    update();
}

QRect KxPrintZoomDialog::PageArea() const
{
    // Follows the laid-out position of the label: with its bottom at 35, the area starts at 43.
    return rect().adjusted(8, m_pPage->geometry().bottom() + 8, -8, -8);
}

void KxPrintZoomDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area = PageArea();
    if (!m_View.IsTwoSided()) {
        m_View.DrawSheetPage(painter, area, m_View.GetCurrentPage(), true);
        return;
    }
    // Two equal halves with 8 pixels between them: a width of 884 gives a half of 442, pages 438
    // wide and the second one starting 446 from the left.
    const int half = area.width() / 2;
    m_View.DrawSheetPage(painter, QRect(area.left(), area.top(), half - 4, area.height()), m_View.GetCurrentPage(),
                         true);
    m_View.DrawSheetPage(painter, QRect(area.left() + half + 4, area.top(), half - 4, area.height()),
                         m_View.GetCurrentPage() + 1, false);
}
