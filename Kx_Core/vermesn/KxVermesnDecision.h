#pragma once
// KxVermesnDecision: the element assignment of a Verm.esn file (dialog 7200 "Verm.esn-Format"): the element that
// feeds the point name, the object code and each attribute when reading, or receives it when writing, and whether
// the key file applies. Its stored form is section "VermesnDialog" (ITEM0 ... ITEMn, APPLYKEY). Accept makes the
// checks of the dialog's OK: an element for the point name, and before a save names and values that the elements
// of numbers can hold.

#include "utilities/KxDecision.h"

#include <QString>
#include <vector>

class KxFeedback;
class KxPersistence;
class KxPointArray;

class KxVermesnDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7200;
    static constexpr unsigned kPicture = 1085;
    static constexpr unsigned kNameNumberText = 7204;
    static constexpr unsigned kValueNumberText = 7205;
    static constexpr unsigned kNoNameText = 7207;
    static constexpr int kSettingsScope = 2;
    static QString Section() { return QStringLiteral("VermesnDialog"); }
    static const QString& Module();

    KxVermesnDecision(QString path, bool reading, std::vector<QString> prefixes, std::int64_t records);

    /// Punktnummer for the name, PArt for the code, Station for attribute 1, nothing else (MAXATT + 2 entries).
    static std::vector<int> DefaultAssignment();

    /// The defaults, then the stored keys; the preview starts at record 1.
    void Load(KxPersistence* persist);
    /// Writes the keys; 1 written.
    int Save(KxPersistence* persist, KxFeedback& feedback) const;
    /// The checks of OK. `points`: the store about to be written (null when reading). False when the dialog is to
    /// stay open: no element for the name (message 7207), or a name (7204) or a code or attribute (7205) that its
    /// element of numbers cannot hold and the user would rather not save.
    bool Accept(const KxPointArray* points, KxFeedback& feedback) const;

    QString path;
    bool reading;
    /// The key file's name prefixes: the key can apply only when there are some.
    std::vector<QString> prefixes;
    /// Records of the file when reading, points of the store when writing.
    std::int64_t records;
    std::vector<int> assignment;
    int applyKey = 1;
    std::int64_t previewRecord = 1;
    /// The store a save writes, for the preview (null when reading).
    const KxPointArray* points = nullptr;
    /// Set by a dialog that made the checks of OK itself.
    bool accepted = false;

private:
    bool AcceptNames(const KxPointArray& points, KxFeedback& feedback) const;
    bool AcceptValues(const KxPointArray& points, KxFeedback& feedback) const;
};
