#pragma once
// KxRawRW5Dialog: the option sheet of the RW5 conversion ("RW5 Import"): the file page, the attribute page with
// the attribute keys of every selected file, and the line page in its raw mode (line control words and line
// building). OK requires the attribute numbers to lie within the point attributes (7552), gives the object types
// the line link method 3 when lines are built and 0 when not, and writes section "RW5Dialog" (scope 2), which the
// RW5 coordinate file's load dialog shares.
//
// UI thread only.

#include "rawconv/KxRawRW5Options.h"
#include "rawconv/ui/KxRawTachyDialog.h"

#include "instruments/ui/KxRW5LoadDlgPage1.h"
#include "stdfile/ui/KxTachyPage3AttList.h"

class KxRawRW5Dialog : public KxRawTachyDialog
{
public:
    KxRawRW5Dialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// What the conversion takes from the sheet after OK.
    const KxRawRW5Options& GetOptions() const { return m_options; }

    KxTachyPage3AttList m_pageKeys;
    KxRW5LoadDlgPage1 m_pageLineWords;

protected:
    /// The attribute numbers within range; the ticked keys with their numbers taken.
    int CheckPages() override;

private:
    KxRawRW5Options m_options;
    QString m_storedAttributes;
};
