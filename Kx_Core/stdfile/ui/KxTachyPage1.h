#pragma once
// KxTachyPage1: the page "Allgemein" (dialog 5620) of the total-station option sheets: the file, the
// format, which of the options "Automatisch hochzählen", "Auch Höhe importieren", "Führende Nullen
// entfernen" and "Nur Ziffern ausgeben" a format offers (visible-option bits 1, 2, 4, 8), the point-code
// conversion and, for the Geodimeter format (type 15), the area number. The buttons 5622 and 5623 show
// the file read-only or open it for editing.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxTachyPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5620;
    static constexpr int kFileId = 5621, kViewId = 5622, kEditId = 5623, kFormatId = 5624, kAreaOnId = 5625,
                         kAreaId = 5626, kCountUpId = 5627, kHeightId = 5628, kDigitsId = 5629, kZerosId = 5630,
                         kPointCodeId = 5631, kPkuId = 5632, kTableId = 5633;
    /// The type number of the Geodimeter format, which shows the area number instead of the format.
    static constexpr int kGeodimeterType = 15;

    KxTachyPage1();
    ~KxTachyPage1() override;

    /// The format's type number and description (set by the sheet before the page is shown).
    void SetFormat(int type, const QString& description);

    QString m_strFileName;
    int m_nVisibleOptions = 0;
    int m_nCountUp = 0;
    int m_nImportHeight = 1;
    int m_nRemoveZeros = 1;
    int m_nOnlyDigits = 0;
    int m_nPointCode = 0;
    int m_nAreaOn = 0;
    int m_nArea = -1;
    QString m_strTableName;
    QString m_strFormat;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    /// Shows the file in a modal text window, read-only or for editing.
    void ShowFile(int viewOnly);
    void OnView();
    void OnEdit();
    void OnAreaOn();

    int m_nType = 0;
};
