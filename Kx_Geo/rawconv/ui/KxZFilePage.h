#pragma once
// KxZFilePage: the file page that the raw and the levelling option sheets share: the input files (read-only;
// View and Edit open the first of them in the text window), the type's description, the Z-file (with its file
// choice), overwrite or append (enabled only for an existing non-empty Z-file) and the report (on at the start,
// unless the sheet keeps the value it stored).
// The write mode follows the radio buttons when the page is left. The device's page adds its format options.

#include "framework/ui/KxPropertyPage.h"

#include "platform/KxDialogTemplate.h"

#include <QString>
#include <QStringList>

class KxZFilePage : public KxPropertyPage
{
public:
    /// The page's controls and the title of its Z-file choice (a string).
    struct Controls
    {
        int view;
        int edit;
        int choose;
        int input;
        int type;
        int zFile;
        int overwrite;
        int append;
        int report;
        unsigned chooseTitle;
    };

    KxZFilePage(unsigned templateId, const Controls& controls);

    /// The page template up to the radio buttons; the device's page adds its options and the report box.
    static kxw::Dlg Template(unsigned templateId, const Controls& controls);

    /// Set by the device sheet before the sheet runs.
    QStringList files;
    QString typeText;

    QString zFile;
    int writeMode = 4; ///< 4 overwrite or create, 5 append
    int report = 1;
    /// The report box shows the value its sheet loaded for it instead of on.
    bool keepsReport = false;

    /// Whether the file choice already asked about overwriting the Z-file as it stands.
    bool OverwriteAnswered() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;
    void OnZFile();
    void OnChangeZFile();
    void OnView();
    void OnEdit();

private:
    void UpdateWriteMode();

    Controls m_controls;
    QString m_inputText;
    /// The Z-file last taken from the file choice.
    QString m_chosenZFile;
    int m_append = 0;
    bool m_initialised = false;
};
