#pragma once
// KxZtoPolarPage7: page 21940 "Linien" of the conversion options: how the targets are joined into lines (methods 0
// to 5 with their info texts), the two line options that exclude each other (only points of equal object type;
// break at a change of object type), and whether the lines go to a vertex file, which one and whether an existing
// one is overwritten or appended to.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxZtoPolarPage7 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21940;
    static constexpr int kVertexFileId = 21941;
    static constexpr int kMethodId = 21942;
    static constexpr int kCreateVertexId = 21943;
    static constexpr int kBreakId = 21944;
    static constexpr int kLineCodesId = 21945;
    static constexpr int kEqualTypesId = 21939;
    static constexpr int kInfoId = 21923;
    static constexpr int kPathId = 21873;
    static constexpr int kOverwrite = 4;
    static constexpr int kAppend = 5;

    KxZtoPolarPage7();

    /// 1 to go on with the conversion; asks first whether an existing vertex file that was not chosen in the file
    /// dialog is overwritten or appended to (0 when the user cancels).
    int ConfirmVertexFile();

    int m_method = 0;          ///< 0 to 5
    int m_equalTypes = 0;      ///< join only points of equal object type
    int m_breakOnChange = 0;   ///< a change of object type ends a line
    int m_createVertex = 0;    ///< key CREATEV
    QString m_vertexPath;      ///< the Z-file's name with extension "V"
    int m_writeMode = kOverwrite;
    int m_fileChosen = 0;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnMethodChanged();
    void OnSameTypeOnly() { Exclude(kEqualTypesId, kBreakId); }
    void OnBreakOnTypeChange() { Exclude(kBreakId, kEqualTypesId); }
    void Exclude(int clickedId, int otherId);
    void UpdateEnabling();
    void OnVertexFile();
    /// The line codes of method 3 in their dialog; the conversion reads them from the settings it saves.
    void OnLinecodes();
};
