#pragma once
// KxSelPointDialog ("Auswahl nach Objektart", dialog 10990): selects or deselects all points of the object types
// ticked in a list of the types the project's points use (code, description, layer name). The ticks can be kept in
// a list data file. While the project's view shows layer visibility, each row carries the visibility of its type
// as a picture (hidden: an open square, shown: a filled one). Settings: section "SelPointDlg" (WIDTH, HEIGHT, FACTOR,
// EXCFILE), saved whenever it ends.

#include "ptselect/ui/KxSelListDialog.h"

#include <QImage>

class KxSelPointDialog : public KxSelListDialog
{
public:
    static constexpr unsigned kTemplateId = 10990;

    explicit KxSelPointDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr);

protected:
    void LoadSettings() override;
    void FillList(KxListCtrl& list) override;
    int Apply(int select) override;

private:
    QString m_exchangeFile;
    QImage m_visibility;
};
