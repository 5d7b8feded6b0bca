#include "ConversionSize.h"

QSize ConversionSize::forBox(QSize stream, QSize box)
{
    if (stream.isEmpty())
        return {};
    if (box.isEmpty())
        return stream;
    return stream.boundedTo(box);
}
