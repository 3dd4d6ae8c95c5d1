#pragma once
// KxPrintZoomDialog: the print view's detail view: the current page (and, two-sided, its reverse page) drawn as
// large as the window allows, with the view's flipping. It draws through the print view, so it shows exactly what
// the previews and the printer get.

#include <QDialog>

class KxPrintView;
class QLabel;

class KxPrintZoomDialog : public QDialog
{
public:
    explicit KxPrintZoomDialog(KxPrintView& view, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdatePageText();
    QRect PageArea() const;

    KxPrintView& m_View;
    QLabel* m_pPage = nullptr;
};
