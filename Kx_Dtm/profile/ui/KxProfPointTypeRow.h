#pragma once
// KxProfPointTypeRow: the own point type of the new profile points in a profile task dialog: a check box (the task
// gives its points the chosen type instead of each point's own), the button "P&unktart..." that lets the user choose
// the type (title "Profilpunkte") and a label that shows the type's description. The dialog keeps the check state in
// its own member (its data exchange); the row keeps the chosen type, enables the button and the label while the check
// is on and shows the preview. The dialog makes the row in OnInitDialog and keeps it while its window lives.

#include "objects/KxObjectType.h"

#include <QString>

#include <memory>

class KxDialog;
class KxFeedback;
class KxObjectTypePreview;

class KxProfPointTypeRow
{
public:
    /// The ids of the row in the profile task templates.
    static constexpr int kCheckId = 17256;
    static constexpr int kButtonId = 17254;
    static constexpr int kPreviewId = 17255;
    /// The button's text and the title of the choice.
    static QString ButtonText();
    static QString ChoiceTitle();

    explicit KxProfPointTypeRow(KxDialog& dialog, int checkId = kCheckId, int buttonId = kButtonId,
                                int previewId = kPreviewId);
    ~KxProfPointTypeRow();
    KxProfPointTypeRow(const KxProfPointTypeRow&) = delete;
    KxProfPointTypeRow& operator=(const KxProfPointTypeRow&) = delete;

    /// Whether the check box is on (its control, not the dialog's member).
    bool IsChecked() const;
    /// Enables the button and the label when own is set, disables them otherwise.
    void Enable(bool own);
    /// Shows the description of the chosen type in the label.
    void ShowPreview();
    /// Lets the user choose the type; when confirmed the row takes it, shows it and answers true. The focus goes to
    /// the dialog's OK button either way.
    bool Choose(KxFeedback& feedback);

    const tag_OBJINFO& Info() const { return m_info; }
    void SetInfo(const tag_OBJINFO& info);

private:
    KxDialog& m_dialog;
    int m_checkId;
    int m_buttonId;
    int m_previewId;
    tag_OBJINFO m_info;
    std::unique_ptr<KxObjectTypePreview> m_preview;
};
