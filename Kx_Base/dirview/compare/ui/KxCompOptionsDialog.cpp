// KxCompOptionsDialog: the options of the directory comparison.

#include "dirview/compare/ui/KxCompOptionsDialog.h"

#include "dirview/compare/KxDirCompOperations.h"
#include "dirview/compare/KxDirCompOptions.h"
#include "files/KxFileFilter.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

namespace KxCompOptionsParts
{
const char* const kKinds[6] = {"On the left only", "On the right only", "New > Old", "Old < New", "Different files", "Identical files"};

QDateTime FromDay(double day)
{
    KxTime time;
    time.SetTime(day, 0);
    return QDateTime(QDate(time.GetYear(), time.GetMonth(), time.GetDay()), QTime(time.GetHour(), time.GetMinute(), time.GetSecond()));
}

double ToDay(const QDateTime& moment)
{
    KxTime time;
    time.SetTime(moment.date().year(), moment.date().month(), moment.date().day(), moment.time().hour(),
                 moment.time().minute(), moment.time().second());
    return time.GetTime(0);
}
} // namespace KxCompOptionsParts

KxCompOptionsDialog::KxCompOptionsDialog(KxDirCompOptions& options, QWidget* parent) : QDialog(parent), m_options(options)
{
    setWindowTitle(QStringLiteral("Comparison Options"));
    m_options.LoadSettings();
    m_options.SetCorrection(m_options.m_Correction, m_options.m_bCorrect);
    m_options.SetTolerance(m_options.m_Tolerance);
    m_options.SetOldLimit(m_options.m_OldLimit);

    auto* layout = new QVBoxLayout(this);
    auto* correction = new QHBoxLayout;
    m_pCorrect = new QCheckBox(QStringLiteral("&Correct the file time on the right hand side by"), this);
    m_pSign = new QLineEdit(m_options.m_Sign, this);
    m_pSign->setMaximumWidth(24);
    m_pCorrection = new QTimeEdit(this);
    m_pCorrection->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pCorrection->setTime(QTime(0, 0).addSecs(static_cast<int>(std::lround(std::fabs(m_options.m_Correction) * 86400)) % 86400));
    m_pCorrect->setChecked(m_options.m_bCorrect);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pCorrect, m_pSign, m_pCorrection})
        correction->addWidget(widget);
    layout->addLayout(correction);

    auto* form = new QFormLayout;
    m_pTolerance = new QCheckBox(QStringLiteral("&File times are identical, within a tolerance of (sec)"), this);
    m_pTolerance->setChecked(m_options.m_bTolerance);
    m_pTolSec = new QLineEdit(m_options.m_TolSec, this);
    form->addRow(m_pTolerance, m_pTolSec);
    m_pOld = new QCheckBox(QStringLiteral("File is '&Old' only if time is older than"), this);
    m_pOld->setChecked(m_options.m_bOld);
    m_pOldLimit = new QDateTimeEdit(m_options.m_OldLimit > 0.5 ? KxCompOptionsParts::FromDay(m_options.m_OldLimit)
                                                                : QDateTime::currentDateTime(), this);
    form->addRow(m_pOld, m_pOldLimit);
    m_pNewer = new QCheckBox(QStringLiteral("Files on the left > date+time:"), this);
    m_pNewer->setChecked(m_options.m_bNewerOnly);
    m_pNewerLimit = new QDateTimeEdit(KxCompOptionsParts::FromDay(m_options.m_NewerLimit), this);
    form->addRow(m_pNewer, m_pNewerLimit);
    m_pFilter = new QLineEdit(m_options.m_FilterText, this);
    form->addRow(new QLabel(QStringLiteral("File filter (all = *.*)"), this), m_pFilter);
    layout->addLayout(form);

    connect(m_pCorrect, &QCheckBox::toggled, m_pSign, &QWidget::setEnabled);
    connect(m_pCorrect, &QCheckBox::toggled, m_pCorrection, &QWidget::setEnabled);
    connect(m_pTolerance, &QCheckBox::toggled, m_pTolSec, &QWidget::setEnabled);
    connect(m_pOld, &QCheckBox::toggled, m_pOldLimit, &QWidget::setEnabled);
    connect(m_pNewer, &QCheckBox::toggled, m_pNewerLimit, &QWidget::setEnabled);
    m_pSign->setEnabled(m_pCorrect->isChecked());
    m_pCorrection->setEnabled(m_pCorrect->isChecked());
    m_pTolSec->setEnabled(m_pTolerance->isChecked());
    m_pOldLimit->setEnabled(m_pOld->isChecked());
    m_pNewerLimit->setEnabled(m_pNewer->isChecked());

    m_pTable = new QTableWidget(6, 2, this);
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Comparison result"), QStringLiteral("Suggested operation")});
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pTable, &QWidget::customContextMenuRequested, this, &KxCompOptionsDialog::OnTableMenu);
    for (int row = 0; row < 6; ++row) {
        m_pTable->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(KxCompOptionsParts::kKinds[row])));
        ShowRow(row, m_options.m_Codes[static_cast<size_t>(row)]);
    }
    m_pTable->selectRow(0);
    layout->addWidget(m_pTable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &KxCompOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &KxCompOptionsDialog::reject);
    layout->addWidget(buttons);
}

void KxCompOptionsDialog::ShowRow(int row, int code)
{
    auto* item = new QTableWidgetItem(KxDirCompOperations::CodeText(code));
    item->setData(Qt::UserRole, code);
    m_pTable->setItem(row, 1, item);
}

void KxCompOptionsDialog::OnTableMenu(const QPoint& at)
{
    const int row = m_pTable->rowAt(at.y());
    if (row < 0)
        return;
    m_pTable->selectRow(row);
    QMenu menu(this);
    const int current = m_pTable->item(row, 1)->data(Qt::UserRole).toInt();
    for (int code : KxDirCompOperations::FileMenuCodes(row + 1)) {
        QAction* action = menu.addAction(KxDirCompOperations::MenuText(code));
        action->setData(code);
        action->setCheckable(true);
        action->setChecked(code == current);
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
    if (QAction* chosen = menu.exec(m_pTable->viewport()->mapToGlobal(at)); chosen && chosen->data().isValid())
        ShowRow(row, chosen->data().toInt());
}

bool KxCompOptionsDialog::TakeInputs()
{
    m_options.m_bCorrect = m_pCorrect->isChecked();
    m_options.m_Sign = m_pSign->text();
    const double correction = QTime(0, 0).secsTo(m_pCorrection->time()) / 86400.0;
    m_options.m_Correction = m_options.m_bCorrect ? (m_options.m_Sign.contains(QLatin1Char('-')) ? -correction : correction) : 0.0;
    m_options.m_bTolerance = m_pTolerance->isChecked();
    m_options.m_TolSec = m_pTolSec->text();
    m_options.m_Tolerance = m_options.m_bTolerance ? GetDouble(m_options.m_TolSec) / 86400.0 : 0.0;
    m_options.m_bOld = m_pOld->isChecked();
    m_options.m_OldLimit = m_options.m_bOld ? KxCompOptionsParts::ToDay(m_pOldLimit->dateTime()) : 0.0;
    m_options.m_bNewerOnly = m_pNewer->isChecked();
    m_options.m_NewerLimit = KxCompOptionsParts::ToDay(m_pNewerLimit->dateTime());
    m_options.m_FilterText = m_pFilter->text();
    m_options.m_FilterLabels = m_pFilter->text();
    KxFileFilter check;
    if (!check.SetFilter(m_options.m_FilterText))
        return false;
    for (int row = 0; row < 6; ++row)
        m_options.m_Codes[static_cast<size_t>(row)] = m_pTable->item(row, 1)->data(Qt::UserRole).toInt();
    return true;
}

void KxCompOptionsDialog::accept()
{
    if (!TakeInputs())
        return;
    m_options.SaveSettings();
    QDialog::accept();
}
