#pragma once
// KxNivZeissDialog: the levelling option sheet of Zeiss REC 500 (levelling type 7) and REC-E (8) files, all six
// pages. The where text of a row is a column range "first-last" (1-based, the end included), the condition a
// term over the record; the file page's option removes leading zeros from the names. The rows are kept in section
// "ZEISS-Niv (Rec500)" (keys "Dz01" to "Dz24") or "ZEISS-Niv (Rec-E)" ("De01" to "De24"), the option, the change
// points and the centre line in "NivZeissDialog".

#include "rawconv/KxNivZeissConverter.h"
#include "rawconv/ui/KxNivFormatDialog.h"

class KxNivZeissDialog : public KxNivFormatDialog
{
public:
    KxNivZeissDialog(const QStringList& files, const QString& description, unsigned nivType, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The column codes and conditions of the entries 0 to 23 and the leading-zeros switch.
    KxNivZeissOptions GetFieldSpecs() const;

protected:
    /// Every condition text must be a term (5836); the first that is not brings its page to the front.
    int CheckPages() override;

private:
    unsigned m_nivType;
};
