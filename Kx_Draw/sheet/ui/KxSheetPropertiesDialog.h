#pragma once
// KxSheetPropertiesDialog ("Eigenschaften", dialog 12480): shows and changes the name and the scales of a
// sheet and, on profile sheets, chooses between standard output and output with a profile layout file. The
// scales cannot change on plan frames (the horizontal one) nor on sheets with viewports or shown in a viewport
// of another sheet. The result flags (KxSheetSetup::PropertyFlag) say what changed: texts are compared as
// they stand.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <vector>

class KxDrawSheet;
class KxProfileSet;

class KxSheetPropertiesDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12480;
    /// Control ids.
    enum : int
    {
        kTypeText = 12451,
        kPicture = 12452,
        kScale = 12453,
        kVerticalScale = 12454,
        kName = 12455,
        kLayoutGroup = 12481,
        kStandardOutput = 12482,
        kLayoutOutput = 12483,
        kLoad = 12484,
        kLayoutFile = 12485,
    };

    /// The sheet (not owned) of the drawing's sheets (the document's list, for the viewports that show it);
    /// the dialog opens at the screen position.
    KxSheetPropertiesDialog(const QPoint& position, const std::vector<KxDrawSheet*>& sheets, KxDrawSheet* sheet,
                            kxw::Wnd* parent = nullptr);

    /// After OK: the six transformation parameters of the new scales and the name; the result flags.
    int GetResult(double params[6], QString& name) const;
    /// After OK: the layout mode (0 standard output, 1 with layout file) and the file; the result flags.
    int GetLayout(int& mode, QString& file) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void ShowLayoutControls();
    void OnStandardOutput();
    void OnLayoutOutput();
    /// The file choice; the chosen path becomes the layout file.
    void OnLoad();
    /// A message (string id) and the focus to the control.
    void Refuse(unsigned textId, int focus);
    /// The scale of the field read into *scale; false after a message when it is no valid scale number.
    bool ReadScale(int id, const QString& text, double* scale);

    KxDrawSheet* m_pSheet;
    std::vector<KxDrawSheet*> m_arrSheets;
    QPoint m_ptPosition;
    KxProfileSet* m_pProfileSet = nullptr;
    QString m_strName;
    QString m_strScale;
    QString m_strScaleV;
    QString m_strOldName;
    QString m_strOldScale;
    QString m_strOldScaleV;
    int m_nLayoutMode = 0;
    int m_nOldLayoutMode = 0;
    QString m_strLayoutFile;
    QString m_strOldLayoutFile;
    int m_nFlags = 0;
    double m_dResult[6] = {};

    KXW_DECLARE_MAP();
};
