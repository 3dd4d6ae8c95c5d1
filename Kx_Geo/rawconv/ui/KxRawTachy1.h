#pragma once
// KxRawTachy1: the file page of the raw option sheets: the input files (5711, read-only; View 5622 and Edit
// 5623 open the first of them in the text window), the raw type's description (5712), the Z-file (5714, with
// the file choice 5713), overwrite or append (5715, 5716; enabled only for an existing non-empty Z-file), four
// format options whose check boxes show only with a caption (5717 to 5720) and the report (5721, on at the
// start). The write mode follows the radio buttons when the page is left.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>
#include <array>

class KxRawTachy1 : public KxPropertyPage
{
public:
    KxRawTachy1();

    /// Set by the device sheet before the sheet runs.
    QStringList files;
    QString typeText;
    std::array<QString, 4> optionCaptions;
    std::array<int, 4> optionStates{};

    QString zFile;
    int writeMode = 4; ///< 4 overwrite or create, 5 append
    int report = 1;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;
    void OnZFile();
    void OnChangeZFile();
    void OnView();
    void OnEdit();

    KXW_DECLARE_MAP();

private:
    void UpdateWriteMode();
    /// The first input file in the text window, modally; read-only with `viewOnly`.
    void ShowFile(int viewOnly);

    QString m_inputText;
    int m_append = 0;
    bool m_initialised = false;
};
