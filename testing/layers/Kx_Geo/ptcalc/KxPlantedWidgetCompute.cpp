// A computation source of the upper libraries that reaches for a widget: the layer check must name it.
#include <QWidget>
