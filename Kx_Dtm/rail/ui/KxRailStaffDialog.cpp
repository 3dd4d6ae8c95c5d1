/*
 * Edits the five dimensions of the measuring staff and also hands them to callers that open no
 * window. Everything turns on the array m_values, whose index is at once list row, settings key
 * (DATA1 is index 0), field of tagRAILSTAFF and case in the picture. Load fills the array once per
 * object, FillList shows it, and OnOK reads it back from the list texts before saving. The picture
 * stores no selection: a click repaints it, and it then asks the list for the current row.
 */
#include "rail/ui/KxRailStaffDialog.h"

#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "rail/KxRailTrack.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kxrailstaffdialog
{
const QString kSection = QStringLiteral("RailStaffDialog");
const QString kTitles = QStringLiteral("Beschreibung            |Wert  ");
const QString kPrompts = QStringLiteral("|Wert (mm)");
const QString kRows =
    QStringLiteral("Abstand der äußeren Prismen (mm)|Prismenhöhe über Anlegepunkt (mm)|Prismenhöhe über "
                   "Gegenpunkt (mm)|Prismenhöhe in Mitte (mm)|Längsexzentrizität in Mitte (mm)");
// Load copies these into m_values before it asks the settings, so a key that is not stored yet
// keeps its value from here.
constexpr std::array<double, 5> kDefaults{1436.0, 160.0, 160.0, 160.0, 0.0};

/// The picture over the dialog's hidden control, painted by the dialog's rule.
class Picture : public QWidget
{
public:
    // The row comes from a function called at each paint, so a change of selection needs no more
    // than an update() of the widget.
    Picture(QWidget* parent, std::function<int()> row) : QWidget(parent), m_row(std::move(row)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        KxRailStaffDialog::PaintStaff(painter, rect(), m_row());
    }

private:
    std::function<int()> m_row;
};

/// A prism: mast from y + 34 to y + 49, housing with its circle around y + 28, at x.
void PaintPrism(QPainter& painter, double x, int top)
{
    painter.drawLine(QPointF(x, top + 34), QPointF(x, top + 49));
    painter.drawRect(QRectF(x - 5, top + 21, 10, 13));
    painter.drawEllipse(QPointF(x, top + 28), 3.5, 3.5);
}

/// A vertical dimension from y + 28 to y + 53 at x, with end ticks.
void PaintVertical(QPainter& painter, double x, int top)
{
    painter.drawLine(QPointF(x, top + 28), QPointF(x, top + 53));
    painter.drawLine(QPointF(x - 2, top + 28), QPointF(x + 2, top + 28));
    painter.drawLine(QPointF(x - 2, top + 53), QPointF(x + 2, top + 53));
}
} // namespace kxrailstaffdialog

KXW_REGISTER_RESOURCES(KxRailStaffDialog)
{
    using D = KxRailStaffDialog;
    kxw::Dlg d(D::kTemplateId, u"Gleismesslatte");
    d.font(u"Microsoft Sans Serif", 8).size(240, 180);
    // The label is hidden and only reserves the place: OnInitDialog reads its geometry and lays
    // the painted widget over it.
    d.label(D::kPicture, QString(), kxw::tpl::Hidden).at(7, 7, 226, 46);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 58, 226, 96);
    d.defButton(IDOK, u"OK").at(128, 160, 50, 14).button(IDCANCEL, u"Abbrechen").at(183, 160, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRailStaffDialog, KxDialog).on(kxm::ListClick, &KxRailStaffDialog::OnListClick);

KxRailStaffDialog::KxRailStaffDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent) {}

KxRailStaffDialog::~KxRailStaffDialog()
{
    // The picture goes first because its row function reads m_pList. Deleting it here also takes
    // it out of its Qt parent's children, so the parent does not delete it again.
    m_pPicture.reset();
    m_pList.reset();
}

void KxRailStaffDialog::Load()
{
    // One object reads the settings once. Values saved later by another object stay unseen here,
    // so a caller that wants them makes a new object.
    if (m_loaded) return;
    m_values = kxrailstaffdialog::kDefaults;
    for (std::size_t i = 0; i < m_values.size(); ++i)
        LoadINI(QStringLiteral("DATA%1").arg(i + 1), &m_values[i]);
    // The section is named after the keys have been tied to the array elements; SaveINI in OnOK
    // passes no keys of its own.
    LoadINI(2, kxrailstaffdialog::kSection);
    m_loaded = 1;
}

void KxRailStaffDialog::GetStaff(tagRAILSTAFF& staff)
{
    Load();
    staff.length = m_values[0];
    staff.contactHeight = m_values[1];
    staff.counterHeight = m_values[2];
    staff.middleHeight = m_values[3];
    staff.eccentricity = m_values[4];
}

int KxRailStaffDialog::WriteStaffList(KxReports& reports)
{
    tagRAILSTAFF staff;
    GetStaff(staff);
    return KxRailTrack::WriteStaffList(reports, staff);
}

bool KxRailStaffDialog::OnInitDialog()
{
    Load();
    KxDialog::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    // If the list cannot be created, m_pList stays null: the picture then gets row -1 and OnOK
    // returns early.
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kxrailstaffdialog::kTitles, 1.0);
        m_pList->EnableEdit(kxrailstaffdialog::kPrompts, nullptr, 2, 1, 0);
        m_pList->ShowTooltips(nullptr, 1);
        FillList();
        m_pList->SetCurSel(0);
    }
    kxw::Wnd* area = GetDlgItem(kPicture);
    if (area && area->GetWidget() && GetWidget()) {
        auto picture = std::make_unique<kxrailstaffdialog::Picture>(
            GetWidget(), [this] { return m_pList ? m_pList->GetCurSel() : -1; });
        picture->setGeometry(area->GetWidget()->geometry());
        picture->show();
        m_pPicture = std::move(picture);
    }
    return true;
}

void KxRailStaffDialog::FillList()
{
    // The parts must keep the order of m_values, one for each value. The text carries one decimal
    // and OnOK parses it back, so a stored 160.04 is shown as 160.0 and saved as that on OK.
    const QStringList rows = kxrailstaffdialog::kRows.split(u'|');
    m_pList->DeleteAllItems();
    for (int i = 0; i < int(m_values.size()); ++i)
        m_pList->InsertItem(i, QString::asprintf("%s|%.1lf", qUtf8Printable(rows[i]), m_values[std::size_t(i)]));
}

void KxRailStaffDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    if (m_pPicture) m_pPicture->update();
}

void KxRailStaffDialog::OnOK()
{
    if (!m_pList) return;
    // Until here the edits live in the list texts alone, so Cancel has nothing to undo in
    // m_values.
    for (int i = 0; i < int(m_values.size()); ++i)
        m_values[std::size_t(i)] = GetDouble(m_pList->GetItemText(i, 1), 0, 0, 1);
    SaveINI(1);
    EndDialog(IDOK);
}

void KxRailStaffDialog::PaintStaff(QPainter& painter, const QRect& area, int row)
{
    using namespace kxrailstaffdialog;
    // Horizontal positions scale with the width, vertical ones are fixed offsets down to y + 60.
    // With x = 0 and w = 300 the bar runs from 6 to 294 and the outer prisms stand at 30 and 270.
    const double x = area.left();
    const int y = area.top();
    const double w = area.width();
    painter.save();
    painter.fillRect(area, QPalette().color(QPalette::Button));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // The bar with its step down near the contact end, the rail heads below it.
    QPainterPath bar;
    bar.moveTo(x + 0.02 * w, y + 49);
    bar.lineTo(x + 0.98 * w, y + 49);
    bar.lineTo(x + 0.98 * w, y + 53);
    bar.lineTo(x + 0.9 * w, y + 53);
    bar.lineTo(x + 0.9 * w, y + 60);
    bar.lineTo(x + 0.9 * w - 4, y + 60);
    bar.lineTo(x + 0.9 * w - 4, y + 53);
    bar.lineTo(x + 0.02 * w, y + 53);
    bar.closeSubpath();
    painter.drawPath(bar);
    painter.drawRect(QRectF(x + 0.1 * w - 12, y + 54, 10, 6));
    painter.drawRect(QRectF(x + 0.9 * w, y + 54, 10, 6));
    for (const double at : {0.1, 0.5, 0.9})
        PaintPrism(painter, x + at * w, y);
    // The tripod-like mark above the middle and the labels: counter side "2" left, contact side "1" right.
    painter.drawLine(QPointF(x + 0.5 * w, y + 14), QPointF(x + 0.5 * w - 5, y + 20));
    painter.drawLine(QPointF(x + 0.5 * w, y + 14), QPointF(x + 0.5 * w + 5, y + 20));
    painter.drawText(QPointF(x + 0.1 * w - 3, y + 11), QStringLiteral("2"));
    painter.drawText(QPointF(x + 0.5 * w - 3, y + 11), QStringLiteral("0"));
    painter.drawText(QPointF(x + 0.9 * w - 3, y + 11), QStringLiteral("1"));
    painter.setPen(QPen(Qt::red, 1));
    // The cases follow the row order of the list. Row -1, given when there is no list, marks
    // nothing.
    switch (row) {
    case 0:
        painter.drawLine(QPointF(x + 0.1 * w, y + 57), QPointF(x + 0.9 * w, y + 57));
        painter.drawLine(QPointF(x + 0.1 * w, y + 54), QPointF(x + 0.1 * w, y + 60));
        painter.drawLine(QPointF(x + 0.9 * w, y + 54), QPointF(x + 0.9 * w, y + 60));
        break;
    case 1:
        PaintVertical(painter, x + 0.9 * w + 8, y);
        break;
    case 2:
        PaintVertical(painter, x + 0.1 * w - 8, y);
        break;
    case 3:
        PaintVertical(painter, x + 0.5 * w + 8, y);
        break;
    case 4:
        painter.drawLine(QPointF(x + 0.5 * w - 3, y + 26), QPointF(x + 0.5 * w + 3, y + 31));
        painter.drawLine(QPointF(x + 0.5 * w - 3, y + 31), QPointF(x + 0.5 * w + 3, y + 26));
        break;
    default:
        break;
    }
    painter.restore();
}
