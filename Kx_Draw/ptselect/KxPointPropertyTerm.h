#pragma once
// KxPointPropertyTerm: a logical term over the properties of the points of a point store, compiled once and then
// tried on every point ("[HE] > 250.5 & [CO] = "BAUM*"").
//
// The term language and its outcome are those of KxLogiTermPointSel (utilities/KxLogiTermPointSel.h), which
// checks the term and shows its messages (module "Terms"). A point passes exactly when KxLogiTermPointSel
// passes the texts of FieldTexts for it: name, east and north ("%f", empty without a valid position), height
// ("%f", empty without a height), code, validity class 7/4/3/0 and the attributes 1 to n.
//
// Speed: a chain of plain conditions "[field] relation constant", all joined by "&" or all by "|" (what the
// table of the selection dialog writes), is compiled into typed tests that read only what they need from the
// store: numbers without formatting them (a value within 2e-6 m of the constant is decided on its "%f" text),
// a code once per object type. Every other term is evaluated on the texts of FieldTexts.
//
// UI thread only (the store and the object types are the project's).

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxLogiTermPointSel;
class KxObjectType;
class KxPointArray;

class KxPointPropertyTerm
{
public:
    /// `compareLeft`: the core setting COMPLEFT (leading blanks of texts are skipped); `attributeCount`: the
    /// core setting MAXATT (the fields [A1] to [An]).
    KxPointPropertyTerm(int compareLeft, int attributeCount);
    ~KxPointPropertyTerm();
    KxPointPropertyTerm(const KxPointPropertyTerm&) = delete;
    KxPointPropertyTerm& operator=(const KxPointPropertyTerm&) = delete;

    /// Checks and compiles the term; 1 when accepted, else 0 after the evaluator's message through the feedback.
    int SetTerm(const QString& term, KxFeedback& feedback);
    /// True when the term runs as compiled typed tests (false: on the point's texts).
    bool IsCompiled() const { return !m_leaves.empty(); }
    /// 1 when point `index` of the store passes the term (0 before a successful SetTerm).
    int Passes(const KxPointArray& store, std::int64_t index);

    /// The 6 + n texts of a point as the evaluator takes them.
    static std::vector<QString> FieldTexts(const KxPointArray& store, std::int64_t index, int attributeCount);
    /// The validity class of a validity word: 7 position and height, 4 height only, 3 position only, else 0.
    static int ValidityClass(std::uint32_t validity);

private:
    struct Leaf
    {
        int field = 0;       ///< 0 PN, 1 EA, 2 NO, 3 HE, 4 CO, 5 VA, 5 + k attribute k
        int relation = 0;    ///< KxLogiTermBase::Relation
        double number = 0.0; ///< numeric fields: the constant
        QString text;        ///< text fields: the constant as written
        QString field100;    ///< text fields: the constant trimmed in a field of 100 characters
        int quote = 3;       ///< text fields: 2 single quotes (case counts), 3 double quotes or a bare number
        bool pattern = false;
        /// Code results per object type (field CO): the types met so far and their results.
        std::vector<std::pair<const KxObjectType*, int>> byType;
    };

    bool Compile(const QString& term);
    int PassesLeaf(Leaf& leaf, const KxPointArray& store, std::int64_t index) const;
    int NumericLeaf(const Leaf& leaf, const KxPointArray& store, std::int64_t index) const;
    int TextLeaf(const Leaf& leaf, const QString& property) const;
    int CodeLeaf(Leaf& leaf, const KxPointArray& store, std::int64_t index) const;

    int m_compareLeft = 0;
    int m_attributeCount = 0;
    bool m_valid = false;
    bool m_or = false;
    std::vector<Leaf> m_leaves;
    std::unique_ptr<KxLogiTermPointSel> m_general;
};
