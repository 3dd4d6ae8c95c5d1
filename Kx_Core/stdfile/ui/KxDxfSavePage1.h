#pragma once
// KxDxfSavePage1: the page "Allgemein" (dialog 6021) of "Punkte im DXF-Format speichern": the DXF version,
// points as POINT entities with name texts or as blocks with attributes, the text height of the names (with
// what it means at 1:1000), separate layers for points and names, which layer and symbol definitions go out,
// and zero heights. Choosing blocks adds the page "Blockattribute" to the sheet, choosing points removes it.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxDxfSaveSheet;

class KxDxfSavePage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6021;
    static constexpr int kFileId = 6021;
    static constexpr int kTextHeightId = 6022;
    static constexpr int kTextHeightLabelId = 6023;
    static constexpr int kHeightTextId = 6024;
    static constexpr int kSplitLayersId = 6025;
    static constexpr int kExportModeId = 6026;
    static constexpr int kLayerDefId = 6027;
    static constexpr int kSymbolDefId = 6028;
    static constexpr int kZeroZId = 6042;
    static constexpr int kFormatId = 6043;

    explicit KxDxfSavePage1(KxDxfSaveSheet& sheet);

    int GetLayerDefMode() const { return m_layerDefMode; }
    int GetSymbolDefMode() const { return m_symbolDefMode; }
    /// The name text height (m).
    double GetTextHeight() const { return m_textHeight.trimmed().toDouble(); }
    int GetSplitLayers() const { return m_splitLayers; }
    int GetExportMode() const { return m_exportMode; }
    int GetFormat() const { return m_format; }
    int GetZeroZ() const { return m_zeroZ; }
    /// What the height text (static 6024) says for the height text `text`.
    static QString HeightText(const QString& text);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;

    QString m_fileName;
    int m_format = 0;
    int m_exportMode = 0;
    QString m_textHeight = QStringLiteral("2.0");
    int m_splitLayers = 0;
    int m_layerDefMode = 1;
    int m_symbolDefMode = 1;
    int m_zeroZ = 0;

    KXW_DECLARE_MAP();

private:
    void OnExportMode();
    void OnTextHeight();
    void ApplyExportMode(int mode);

    KxDxfSaveSheet& m_sheet;
    QString m_lastHeight;
};
