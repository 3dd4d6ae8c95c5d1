#include "NkTexts.h"

#include "platform/KxStringTable.h"

QString nk::Text(unsigned id)
{
    return kxw::StringTable::Load(id);
}
