#pragma once
// KxRawXMLDialog: the option sheet of the field books in XML, whose values are named: no column positions or
// record conditions, only the file page, the page of the field book's attributes to carry over (ticked, each
// with the number of the point attribute that takes it) and the line page, whose coding is the attribute chosen
// in its list. The format's sheet derives from it, sets its title and names its section of settings scope 2,
// which reads the keys registered here: "ATTRIBUTES" (the attribute page's stored list), "LMETHOD", "LEQUAL",
// "LDIVIDE" (the object types' line settings as defaults) and "LATTRIBUT" (the line attribute). OK refuses a
// Z-file that is one of the inputs (5711) and asks for no station or target; it gives the ticked attributes and
// the line attribute back and the line settings to the object types.

#include "rawconv/ui/KxRawTachyDialog.h"

#include "stdfile/ui/KxTachyPage3AttList.h"

#include <set>

class KxRawXMLDialog : public KxRawTachyDialog
{
public:
    /// The field book's attributes, each "feature|attribute"; after OK the ticked ones, each
    /// "feature|attribute|number".
    using AttributeSet = std::set<QString>;

    /// `lineAttribute` and `attributes` belong to the field book's reader and outlive the sheet.
    KxRawXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                   AttributeSet* attributes, kxw::Wnd* parent);

    bool OnInitDialog() override;
    int SaveParameters() override;
    /// The ticked attributes into the set, the rows into the stored list, the chosen coding into the line
    /// attribute (empty when none is chosen).
    void ReadAttributes();

    KxTachyPage3AttList m_pageAttributeList;

protected:
    /// The attributes are read back; no station or target is asked for.
    int CheckPages() override;

    /// The string of the sheet's title; 0: the type's description.
    unsigned m_titleId = 0;

private:
    /// The attribute names of the set, each once (letter case ignored), into the coding list, the line attribute
    /// selected; the list shown in place of the coding fields.
    void FillCodingList();

    QString* m_lineAttribute;
    AttributeSet* m_attributes;
    QString m_storedAttributes;
};
