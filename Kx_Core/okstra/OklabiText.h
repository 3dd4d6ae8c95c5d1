#pragma once
// Oklabi::Text: the text type of the OKSTRA class library. The library's text has a wide and a narrow view; here
// both are one QString (the narrow view is its UTF-8 form, see QString::toUtf8).

#include <QString>

namespace Oklabi
{
using Text = QString;
} // namespace Oklabi
