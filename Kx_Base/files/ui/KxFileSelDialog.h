#pragma once
// KxFileSelDialog (dialog 1230): a name mask for filtering a directory view (mode 1, "Filter für
// Dateianzeige"), selecting files (mode 2, "Mehrfache Auswahl von Dateien") or unselecting them (any
// other mode, "Dateien abwählen"). Each mode keeps its own history of masks (settings "ALLFILTER",
// "ALLSELEC", "ALLUNSEL" of section "FileSelDlg", each "*.*" at first): the entered mask first, then
// the earlier ones. OK is enabled exactly when the mask is not empty; Cancel keeps the history.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxEditBox;

class KxFileSelDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1230;
    static constexpr int kMaskBox = 1185;

    KxFileSelDialog(int mode, kxw::Wnd* parent = nullptr);
    /// Mode 1; the text is not used.
    KxFileSelDialog(const QString& text, kxw::Wnd* parent);
    ~KxFileSelDialog() override;

    /// The entered mask (after OK).
    const QString& GetText() const { return m_strText; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnFilterChanged();

    KXW_DECLARE_MAP();

private:
    QString& History();

    int m_nMode;
    QString m_strText;
    QString m_strFilter = QStringLiteral("*.*");
    QString m_strSelect = QStringLiteral("*.*");
    QString m_strUnselect = QStringLiteral("*.*");
    std::unique_ptr<KxEditBox> m_pBox;
};
