#pragma once
// KxDXFLoadPage3: the page "Symbole / Blockattribute" of the DXF import of drawings: whether blocks are exploded
// into their parts or become symbols (in which data scope, at which unit, with which name prefix), whether block
// attributes also become texts, and which DXF attribute gives each property of a symbol (row 0 the point name,
// 1 the height, 2 the object-type code, 3 + k attribute k + 1). In back-scene mode the assignments are not shown
// and stay as stored.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>

#include <memory>

class KxListCtrl;
class KxSymbols;

class KxDXFLoadPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10190;
    static constexpr unsigned kExplodeCheck = 10185;
    static constexpr unsigned kScopeCombo = 10188;
    static constexpr unsigned kUnitEdit = 10189;
    static constexpr unsigned kPrefixEdit = 10193;
    static constexpr unsigned kTextsCheck = 10194;
    static constexpr unsigned kAssignmentList = 10221;
    static constexpr unsigned kAttributeCombo = 10195;
    static constexpr unsigned kPropertyText = 10197;
    /// The messages of the check.
    static constexpr unsigned kTwiceId = 10191;
    static constexpr unsigned kBadUnitId = 10192;
    /// "* Blockname": the block's name offered as an attribute.
    static constexpr unsigned kBlockNameId = 10219;

    KxDXFLoadPage3();
    ~KxDXFLoadPage3() override;

    /// The symbols whose writable scopes the page offers.
    void SetSymbols(KxSymbols* symbols) { m_pSymbols = symbols; }
    /// The offered DXF attribute names: "* Blockname" and the file's attribute tags.
    void SetAttributeNames(const QStringList& tags);
    void SetMode(int mode) { m_mode = mode; }

    /// The unit above zero and no DXF attribute assigned twice.
    bool CheckInput();
    /// Takes the assignment list (while it exists, new-plan mode only) into the assignments.
    void ReadAssignments();
    const QStringList& GetAssignments() const { return m_assignments; }
    /// The settings the dialog stores.
    QStringList& Assignments() { return m_assignments; }
    int& Explode() { return m_explode; }
    int& ScopeIndex() { return m_scopeIndex; }
    int& AttributeTexts() { return m_attributeTexts; }
    QString& UnitText() { return m_unitText; }
    QString& Prefix() { return m_prefix; }
    /// The data scope of the symbols: 4 temporary, 3 local, 2 regional, 1 global.
    int GetDataScope() const { return 4 - m_scopeIndex; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void ShowControls();
    void ShowRow(int row);
    void OnExplode();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnAttributeChosen();

    KxSymbols* m_pSymbols = nullptr;
    QStringList m_offered;
    QStringList m_assignments;
    QString m_unitText = QStringLiteral("1.0");
    QString m_prefix;
    int m_attributeTexts = 0;
    int m_scopeIndex = 0;
    int m_explode = 0;
    int m_mode = 0;
    int m_row = 0;
    bool m_guard = false;
    std::unique_ptr<KxListCtrl> m_pList;

    KXW_DECLARE_MAP();
};
