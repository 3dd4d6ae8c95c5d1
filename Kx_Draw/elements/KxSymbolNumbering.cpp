// KxSymbolNumbering: counting and masking the names of selected symbols.

#include "elements/KxSymbolNumbering.h"

#include "drawing/KxDrawDesc.h"
#include "engine/KxSymbolRename.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxNameMask.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <functional>
#include <vector>

namespace kxsymbolnumbering
{
// Renames the selected, unlocked symbols of a sheet, either by counting up from a start name or by
// applying a mask to each old name. NumberFrom and NumberByMask supply only the rule for the next
// name; RenameAll gathers the symbols, opens the undo group and replaces each one by a renamed
// copy. Names that grow too long lose characters at the front, so the counting digits at the end
// survive. LastName predicts the end of a run without touching the sheet.
QString LastChars(const QString& name)
{
    return name.size() > KxSymbolNumbering::kMaxName ? name.right(KxSymbolNumbering::kMaxName) : name;
}

/// The selected symbols that may change, in the sheet's selection order.
std::vector<tagDRAWDESC*> UnlockedSymbols(KxDrawSheet& sheet)
{
    std::vector<tagDRAWDESC*> symbols;
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (e && e->nType == kDrawSymbol && !sheet.IsLockedItem(e)) symbols.push_back(e);
    }
    return symbols;
}

/// Renames each symbol to the name `next` gives for its current name, in one undo group.
std::int64_t RenameAll(KxDrawSheet& sheet, const std::function<QString(const QString&)>& next)
{
    // The symbols are gathered before the first replacement, so the loop does not depend on the
    // selection while elements are being exchanged.
    const std::vector<tagDRAWDESC*> symbols = UnlockedSymbols(sheet);
    KxDrawUndo* undo = sheet.GetUndo(1);
    // A group that cannot be started gives -1, which callers can tell from 0 for nothing renamed.
    if (!undo || !undo->StartGroup(0, 0)) return -1;
    // The lock state is remembered because editing needs it off; it is put back once the group is
    // closed.
    const int locked = sheet.IsLocked();
    sheet.LockEdit(0);
    std::int64_t renamed = 0;
    for (tagDRAWDESC* symbol : symbols) {
        // The rule is called once per symbol in selection order, even if no copy results, so
        // NumberFrom uses up a number for that symbol as well.
        tagDRAWDESC* copy = KxSymbolRename::Renamed(symbol, next(KxSymbolRename::NameOf(symbol)).trimmed());
        if (!copy) continue;
        // The predecessor is looked up at this moment because an earlier pass may have replaced
        // it. The copy takes the old symbol's place in the order.
        sheet.EditReplace(sheet.GetPrevOfElement(symbol), symbol, copy, 1);
        ++renamed;
    }
    undo->CloseGroup();
    sheet.LockEdit(locked);
    return renamed;
}
} // namespace kxsymbolnumbering

QString KxSymbolNumbering::IncrementNumber(const QString& name, int step)
{
    const QString trimmed = name.left(kMaxName).trimmed();
    const qsizetype length = trimmed.size();
    qsizetype first = 0;
    // The number part starts at the first digit from 0 to 9, and everything from there on belongs
    // to it.
    while (first < length && (trimmed[first] < u'0' || trimmed[first] > u'9'))
        ++first;
    const QString prefix = trimmed.left(first);
    const QString digits = trimmed.mid(first);
    // Leading zeros are forced digits, and so are the places after them; a name of zeros alone gets one more.
    qsizetype zeros = 0;
    // Characters with codes below that of 0 are counted as well.
    while (zeros < digits.size() && digits[zeros].unicode() <= u'0')
        ++zeros;
    // "T007" has width 3 and becomes "T008" with step 1, "T000" has width 4 and becomes "T0001",
    // and "T7" has width 1. The width only pads; a longer number is not cut.
    const qsizetype width = zeros == 0 ? 1 : (zeros == digits.size() ? zeros + 1 : digits.size());
    const long long value = std::llround(GetDouble(digits)) + step;
    // The minus sign uses one of the places: "T005" with step -8 gives -3, padded to "03" and then
    // written as "T-03".
    QString number = QString::number(std::llabs(value)).rightJustified(value < 0 ? width - 1 : width, u'0');
    if (value < 0) number.prepend(u'-');
    return kxsymbolnumbering::LastChars(prefix + number);
}

QString KxSymbolNumbering::MaskedName(const QString& mask, const QString& name)
{
    KxMask m(mask);
    if (!m.Valid(false)) return QString();
    m.SetName(name.trimmed());
    return kxsymbolnumbering::LastChars(m.GetResultCString());
}

bool KxSymbolNumbering::IsValidMask(const QString& mask)
{
    return KxMask(mask).Valid(false);
}

QString KxSymbolNumbering::LastName(const QString& start, int step, std::int64_t count)
{
    if (start.trimmed().isEmpty() || count < 2) return start;
    // The first symbol keeps the start name, so there is one step fewer than symbols: "T01" with
    // step 2 and 5 symbols advances by 8 to "T09".
    const long long total = static_cast<long long>(count - 1) * step;
    return IncrementNumber(start, static_cast<int>(total));
}

std::int64_t KxSymbolNumbering::NumberFrom(KxDrawSheet& sheet, const QString& start, int step)
{
    QString next = kxsymbolnumbering::LastChars(start.trimmed());
    // The rule ignores the old name and carries its state in the captured variable: it returns the
    // current name and prepares the following one.
    return kxsymbolnumbering::RenameAll(sheet, [&next, step](const QString&) {
        const QString name = next;
        next = IncrementNumber(next, step);
        return name;
    });
}

std::int64_t KxSymbolNumbering::NumberByMask(KxDrawSheet& sheet, const QString& mask)
{
    // Checking first avoids opening an undo group, and MaskedName would return an empty name for
    // each symbol.
    if (!IsValidMask(mask)) return 0;
    return kxsymbolnumbering::RenameAll(sheet, [&mask](const QString& name) { return MaskedName(mask, name); });
}
