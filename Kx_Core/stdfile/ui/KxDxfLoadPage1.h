#pragma once
// KxDxfLoadPage1: the page "Allgemein / Layer" (dialog 6001) of the DXF coordinate file's load dialog: the file,
// the factor of its coordinates and the layer rows of its scan, each ticked to be read, with its code and start
// number (both editable). ApplyLayers writes the rows back into the file's layer entries.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

#include <memory>

class KxDxfFile;
class KxDxfLayerList;
class KxObjectTypes;

class KxDxfLoadPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6001;
    static constexpr int kFileId = 6004;
    static constexpr int kFactorId = 6006;
    static constexpr int kListId = 6007;

    KxDxfLoadPage1(KxDxfFile& file, KxObjectTypes* types);
    ~KxDxfLoadPage1() override;

    /// The rows into the file's entries: start numbers, selection and codes (a ticked row without code takes
    /// the one the object types give its layer name). False after 6010 (no row ticked) or when 6011 (ticked
    /// rows without code) is not answered "&Weiter".
    bool ApplyLayers();
    double GetFactor() const { return m_factor; }
    KxDxfLayerList* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    QString m_fileName;

private:
    void FillLayerList();
    /// The codes given last time to layers of the same name and kind (list data file "DxfLoadDialog-1.LDX" in the
    /// user folder), written again on OK.
    void RecallCodes();
    static QString CodesFile();

    KxDxfFile& m_file;
    KxObjectTypes* m_types;
    double m_factor = 1.0;
    QString m_factorText = QStringLiteral("1.0");
    std::unique_ptr<KxDxfLayerList> m_list;
};
