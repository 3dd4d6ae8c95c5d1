#include "TaveroFindBox.h"

#include "editor/KxFindData.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TaveroFindBox::TaveroFindBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Only what the user types or picks is offered to the find data, not the entries shown from it.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { TakeAsOptionalEntry(text); });
    connect(this, &QComboBox::activated, this, [this](int index) { TakeAsOptionalEntry(itemText(index)); });
}

void TaveroFindBox::Attach(KxFindData* findData)
{
    if (m_pFindData)
        m_pFindData->RemoveFindInst(this);
    m_pFindData = findData;
    if (!findData)
        return;
    findData->AddFindInst(this);
    QString history;
    KxFindData::Options options{};
    findData->GetFindEntries(&history, &options);
    SetFindText(history, options);
}

void TaveroFindBox::SetFindText(const QString& history, const std::array<int, 6>&)
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(history.split(QChar(127), Qt::SkipEmptyParts));
    setCurrentIndex(count() > 0 ? 0 : -1);
}

void TaveroFindBox::TakeAsOptionalEntry(const QString& text)
{
    if (m_pFindData)
        m_pFindData->SetOptionalEntry(text);
}

void TaveroFindBox::keyPressEvent(QKeyEvent* event)
{
    // The line edit passes Return on to the box after its own signal: this is the one place that acts on it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onReturn) {
        event->accept();
        m_onReturn();
        return;
    }
    QComboBox::keyPressEvent(event);
}
