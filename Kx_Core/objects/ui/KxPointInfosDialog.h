#pragma once
// KxPointInfosDialog: "Objektart für Punkt %s", the choice of a point's object type by its code (typed) or its
// description (chosen from the box), with the type's symbol and layer; a code that no type has becomes a new object
// type of the table on OK, and OK without any type takes the default type, so that OK always ends with a type. The
// line-information form (template 7050) edits the line-code value too. It answers the object-type table's point
// decisions (KxPointInfosDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxObjectType;
class KxObjectTypePreview;

class KxPointInfosDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7040;
    static constexpr unsigned kLineTemplateId = 7050;
    /// Control ids.
    enum : int
    {
        kCode = 6951,
        kTypes = 6953,
        kSymbol = 6966,
        kLayer = 6954,
        kLineCode = 7051,
    };

    /// current: the point's object type (may be null); with lineForm the line code is edited too.
    KxPointInfosDialog(const QString& pointName, KxObjectType* current, bool lineForm, const QString& lineCode,
                       kxw::Wnd* parent, kxw::Wnd* position);
    ~KxPointInfosDialog() override;

    /// The chosen type (null while the code matches none; never null after OK).
    KxObjectType* GetObjectType() const { return m_pType; }
    const QString& GetLineCode() const { return m_strLineCode; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The code typed: the entry of its type (else "?") is chosen.
    void OnCodeChanged();
    /// A description chosen: its type's code goes into the code field.
    void OnTypeChosen();

    KXW_DECLARE_MAP();

private:
    void FillTypes();
    /// The entry whose type has the code (table key comparison), else the "?" entry; -1 without either.
    int BoxIndexOf(const QString& code) const;
    void RefreshLayer();

    QString m_strPointName;
    kxw::Wnd* m_pPosition;
    KxObjectType* m_pType;
    KxObjectType* m_pPrevious;
    QString m_strCode;
    QString m_strLineCode;
    bool m_bLineForm;
    bool m_bUpdating = false;
    bool m_bInitialised = false;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
};
