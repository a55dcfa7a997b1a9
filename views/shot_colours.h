#pragma once
// The colour of each shot in the traveltime curves and in the seismogram's
// overlay of the other shots' picks: 16 colours, shot k taking colour k mod 16.

#include <QColor>

namespace shotcolours {

inline QColor colour(int shot)
{
    static const QRgb table[16] = {0x6dcc73, 0x1d7775, 0x7e57c2, 0xfce651, 0x999999, 0xff7050, 0x26c6da, 0xef5350,
                                   0x78909c, 0xab47bc, 0x8d6e63, 0x26a69a, 0xff7043, 0x66bb6a, 0xec407a, 0x1de9b6};
    const int k = shot < 0 ? 0 : shot % 16;
    return QColor(table[k]);
}

} // namespace shotcolours
