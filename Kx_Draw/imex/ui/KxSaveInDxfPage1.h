#pragma once
// KxSaveInDxfPage1: the page "Allgemein" of the drawing's DXF export: the file written, whether all or only the
// used layer and symbol definitions go out, only elements on visible layers, all heights zero, split height labels
// (offered only when a sheet holds a text that needs it), the global line-type factor and the unit of the plan
// frame in the DXF layout.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxSaveInDxfPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10200;
    static constexpr unsigned kFileEdit = 10201;
    static constexpr unsigned kVisibleOnlyCheck = 10202;
    static constexpr unsigned kLayerDefCombo = 10203;
    static constexpr unsigned kSymbolDefCombo = 10204;
    static constexpr unsigned kZeroZCheck = 10205;
    static constexpr unsigned kSplitCheck = 10206;
    static constexpr unsigned kLineTypeFactorEdit = 10207;
    static constexpr unsigned kFrameCmRadio = 10208;
    static constexpr unsigned kFrameMmRadio = 10209;

    KxSaveInDxfPage1();

    int GetVisibleOnly() const { return m_visibleOnly; }
    int GetLayerDefMode() const { return m_layerDefMode; }
    int GetSymbolDefMode() const { return m_symbolDefMode; }
    int GetZeroZ() const { return m_zeroZ; }
    /// The stored choice while the split is offered, else 1.
    int GetSplitElevations() const { return m_splitOffered ? m_splitElevations : 1; }
    double GetLineTypeFactor() const { return m_lineTypeFactor.trimmed().toDouble(); }
    int GetFrameUnit() const { return m_frameUnit; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;

    int m_version = 0;
    int m_layerDefMode = 0;
    int m_symbolDefMode = 0;
    int m_visibleOnly = 0;
    int m_zeroZ = 0;
    int m_splitElevations = 1;
    int m_splitOffered = 0;
    QString m_lineTypeFactor = QStringLiteral("1.0");
    int m_frameUnit = 0;
    QString m_fileName;

private:
    void FillDefinitionCombo(unsigned id, int all);
    int DefinitionModeOf(unsigned id);
};
