#pragma once
// KxDa80Settings: the further items of the WSV point file "Datenart 80" - the office code of the header and the
// seven info slots of every record (survey dates and accuracies of position and height, marking, currency,
// remark) - as the user writes them, with their defaults, their settings keys (section "Da80FileDialog") and the
// layout they give. A slot text "#n" (n from 1 to 9) ties the slot to attribute n of the points; any other text is
// a fixed value entered into every record.

#include <QDate>
#include <QString>
#include <array>

class KxFeedback;
class KxPersistence;

class KxDa80Settings
{
public:
    /// Info slots, in the order of their settings and checks.
    static constexpr int kSlots = 7;
    enum Slot { kDate1, kPrec1, kDate2, kPrec2, kMark, kUpdate, kRemark };

    /// One slot of the record layout: attribute number (0 a fixed value), first column (from 0), width (0 for a
    /// fixed value).
    struct Layout
    {
        int attribute = 0;
        int first = 0;
        int width = 0;
    };
    /// What the texts give: the layout and the 80-character template holding the fixed values, or the first slot
    /// whose "#n" names no attribute.
    struct Result
    {
        int refusedSlot = -1;
        std::array<Layout, kSlots> layout{};
        QString recordTemplate;
    };

    QString office;
    std::array<QString, kSlots> infos;

    /// The defaults: both dates `today` as "DDMMYY", position accuracy "2", currency "01", the rest empty; the office
    /// code "631" when saving, the one read from the file when loading.
    static KxDa80Settings Defaults(const QDate& today, bool loading, const QString& fileOffice);
    /// The settings key of a slot (DATE1, PREC1, DATE2, PREC2, MARK, UPDATE, REMARK).
    static QString Key(int slot);
    /// First column (from 0) and width of a slot in the record.
    static Layout Columns(int slot);
    /// The edit limit of a slot's text.
    static int EditLimit(int slot);
    /// 0 for a fixed value, n for "#n" with n from 1 to 9, -1 for a "#n" with n outside.
    static int ParseAttributeRef(const QString& text);

    /// Replaces the texts by the keys of the settings section (the office code only when saving).
    void Load(KxPersistence* persist, bool loading);
    /// Writes the keys; 1 written, 0 not.
    int Save(KxPersistence* persist, KxFeedback& feedback) const;
    Result Apply() const;
};
