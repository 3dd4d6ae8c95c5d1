#pragma once
// KxPrintFormatDialog: "Page Header and Output Format" of a data-file type: the title lines followed by the format
// line in one text, the last line being the format. OK stores the format of the type (KxPrintFormat); without any
// line the dialog says so and stays open. Tab moves the focus instead of inserting a tab.

#include "KxPrintFormat.h"

#include <QDialog>

class KxFeedback;
class QPlainTextEdit;

class KxPrintFormatDialog : public QDialog
{
public:
    KxPrintFormatDialog(int type, const QString& typeName, KxFeedback& feedback, QWidget* parent = nullptr);

    QPlainTextEdit* GetEditor() const { return m_pEditor; }
    KxPrintFormat& GetFormat() { return m_Format; }
    void accept() override;

private:
    KxPrintFormat m_Format;
    KxFeedback& m_Feedback;
    QPlainTextEdit* m_pEditor = nullptr;
};
