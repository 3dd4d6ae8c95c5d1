#pragma once
// KxAxisLoadCARD1Dialog (dialog 18071, "Achsen laden von CARD/1 (ASCIBAHN)"): the alignments of a CARD/1 file in a
// list with check boxes (columns "Achsnummer", "Achsname", "Achstyp"), none checked at the start, below the
// read-only file field. OK hands number and name ("number|name") of every checked row over in list order.
// Resizable (least 180 x 110 dialog units); its size is kept under "WIDTH" and "HEIGHT" in section
// "AxisLoadCARD1Dialog". The dialog answers the KxAxisCard1Decision of the CARD/1 reader. UI thread.

#include "axis/formats/ui/KxAxisFileListDialog.h"

#include <QString>
#include <QStringList>

class KxAxisCard1Decision;

class KxAxisLoadCARD1Dialog : public KxAxisFileListDialog
{
public:
    static constexpr unsigned kTemplateId = 18071;
    /// The list's column titles.
    static constexpr unsigned kTitles = 18073;

    KxAxisLoadCARD1Dialog(const QString& path, QStringList rows, kxw::Wnd* parent = nullptr);
    ~KxAxisLoadCARD1Dialog() override;

    /// "number|name" of the checked rows (after OK).
    const QStringList& GetChosen() const { return m_chosen; }
    void OnOK() override;

    /// Shows the dialog for the decision; true with its answer when the user confirmed.
    static bool Decide(KxAxisCard1Decision& decision);

protected:
    QString Title() const override;
    bool FillList() override;

private:
    QStringList m_rows;
    QStringList m_chosen;
};
