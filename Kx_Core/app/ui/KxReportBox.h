#pragma once
// KxReportBox ("Fehlermeldung", dialog 5250): the small box that tells the user that messages were
// written to the error file, with a button to show that file. "&ERR-Datei anzeigen" (5253) ends it with
// 1, "&Schließen" (2) with 2. A text longer than a line wraps, and the box grows by its lines. Its picture is
// bitmap 5241, drawn here as the message boxes' warning.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxReportBox : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5250;
    static constexpr int kShowFileId = 5253;
    static constexpr unsigned kPictureBitmap = 5241;

    /// `withButton` 0 hides the button to the error file.
    KxReportBox(const QString& text, int withButton, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;

    KXW_DECLARE_MAP();

private:
    /// Gives the text the lines it needs and grows the box by them.
    void ShowPicture();
    void FitTextHeight();
    void OnShowFile();

    QString m_text;
    int m_bButton = 1;
};
