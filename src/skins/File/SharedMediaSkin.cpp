/*
 * Supplies one fixed set of colours and sizes, built on first use and shared by reference.
 */
#include "skins/File/SharedMediaSkin.h"

const SharedMediaSkin& SharedMediaSkin::standard()
{
    // The initialisers must keep the header's order.
    static const SharedMediaSkin skin {
        .pictureBackground = QColor(0, 0, 0),
        .positionAccent = 0x2F6DB5,
        .popupBackground = QColor(0xFF, 0xFF, 0xFF),
        .headerBackground = QColor(0x2F, 0x6D, 0xB5),
        .headerText = QColor(0xFF, 0xFF, 0xFF),
        .headerHeight = 40,
    };
    return skin;
}
