#pragma once
// KxUniCorDialog: the editor of a user column format, a sheet with the pages "Allgemein" (KxUniCor1),
// "Format" (KxUniCor2) and, when the format has a line part, "Linien" (KxUniCor3). It works on a sample
// file chosen by the user: it reads a sample line, marks where each quantity is taken from, proposes
// output templates and reads the sample line with the definition and writes it back (the write test).
//
// The values live in the sheet's KxUniCorFormat, which the pages show and fill. EditFormat runs the sheet
// modally and answers the descriptor built on OK, an empty text otherwise; the caller stores it.
//
// Flags: 1 points only, 3 points and lines, 2 only the line part is to be set (no write test asked).
//
// UI thread only.

#include "stdfile/KxUniCorFormat.h"
#include "stdfile/ui/KxUniCor1.h"
#include "stdfile/ui/KxUniCor2.h"
#include "stdfile/ui/KxUniCor3.h"
#include "stdfile/ui/KxUniFormatSheet.h"

#include <QPoint>
#include <QString>
#include <cstdint>

class KxData;
class KxUniCorFile;

class KxUniCorDialog : public KxUniFormatSheet
{
public:
    /// The id of the sheet's modal session.
    static constexpr unsigned kSessionId = 7260;
    /// Sample files are counted up to this many lines.
    static constexpr std::int64_t kLineLimit = 1000;

    KxUniCorDialog(KxUniCorFile* file, const QString& samplePath, KxData* collection, int flags,
                   kxw::Wnd* parent = nullptr);
    ~KxUniCorDialog() override;

    /// Runs the editor: LoadFormat with the descriptor when one is given, SetPosition with the point when
    /// one is given; the built descriptor on OK, else empty.
    static QString EditFormat(KxUniCorFile* file, const QString& samplePath, KxData* collection, int flags,
                              const QString* descriptor, const QPoint* position);

    /// Fills the pages from a descriptor; before the sheet is shown the sheet then edits that definition.
    void LoadFormat(const QString& descriptor);
    QString BuildFormat() const;
    /// The sample line read with the current definition and written back; empty when refused.
    QString WriteTest() override;
    /// Proposes tab, "|", ";" or "," as separator of a free format from the sample file's last line.
    void GuessSeparator();
    /// Field 17: methods 1 to 3 the line-code text, 4 and 5 the code column of page "Format".
    QString GetLineCodeColumn() const;

    bool HasLinePage() const { return (m_nFlags & 2) != 0; }
    int GetFlags() const { return m_nFlags; }

    KxUniCorFormat m_format;
    KxUniCor1 m_page1;
    KxUniCor2 m_page2;
    KxUniCor3 m_page3;

    bool OnInitDialog() override;
    void OnOK() override;

private:
    KxUniCorFile* m_pFile = nullptr;
    int m_nFlags = 1;
};
