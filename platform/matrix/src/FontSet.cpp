/*
 * Maps pitches to font bit sets and bit sets to character widths, the arithmetic that page layout
 * and the writers share. Widths are whole units of 1/120 inch, so positions add up without
 * rounding.
 */
#include "matrix/FontSet.h"

#include <initializer_list>

namespace matrix {

int fontSetOf(FonteTamanho pitch)
{
    switch (pitch) {
    case FonteTamanho::S05cpp:
        return normal | expandido;
    case FonteTamanho::S10cpp:
        return normal;
    case FonteTamanho::S12cpp:
        return comp12;
    case FonteTamanho::S15cpp:
        return comp15;
    case FonteTamanho::S17cpp:
        return comp17;
    case FonteTamanho::S20cpp:
        return comp20;
    }
    // Reached only by a value outside the enumeration, which counts as 10 per inch.
    return normal;
}

int pitchBit(int set)
{
    // Narrowest first: a caller asking for two pitches gets the one that fits.
    for (int bit : {comp20, comp17, comp15, comp12, normal})
        if (set & bit)
            return bit;
    return normal;
}

int effectiveFontSet(int fonte, FonteTamanho defaultPitch)
{
    // Unknown bits are dropped first. A set without a pitch takes the default one, and with S05cpp
    // also its expandido bit; a set with several pitches is reduced to one, its other bits kept.
    int set = fonte & KnownFontBits;
    if (!(set & PitchBits))
        return set | fontSetOf(defaultPitch);
    return (set & ~PitchBits) | pitchBit(set);
}

int charWidthUnits(int set)
{
    // Width is 120 divided by the characters per inch: 12 units for 10, 10 for 12, 8 for 15. For
    // comp17 the 7 units give about 17.14 per inch.
    int width = 12;
    switch (pitchBit(set)) {
    case comp12:
        width = 10;
        break;
    case comp15:
        width = 8;
        break;
    case comp17:
        width = 7;
        break;
    case comp20:
        width = 6;
        break;
    default:
        break;
    }
    // Expanded doubles the width of the chosen pitch: normal goes from 12 to 24 units, five per
    // inch.
    return (set & expandido) ? 2 * width : width;
}

double charWidthInches(int set)
{
    return double(charWidthUnits(set)) / UnitsPerInch;
}

int columnWidthUnits(FonteTamanho defaultPitch)
{
    return charWidthUnits(fontSetOf(defaultPitch));
}

double columnWidthInches(FonteTamanho defaultPitch)
{
    return charWidthInches(fontSetOf(defaultPitch));
}

double rowHeightInches(LinhasPorPolegada lpp)
{
    return lpp == LinhasPorPolegada::Oito ? 1.0 / 8.0 : 1.0 / 6.0;
}

const char* pitchName(FonteTamanho pitch)
{
    switch (pitch) {
    case FonteTamanho::S05cpp:
        return "S05cpp";
    case FonteTamanho::S10cpp:
        return "S10cpp";
    case FonteTamanho::S12cpp:
        return "S12cpp";
    case FonteTamanho::S15cpp:
        return "S15cpp";
    case FonteTamanho::S17cpp:
        return "S17cpp";
    case FonteTamanho::S20cpp:
        return "S20cpp";
    }
    return "S10cpp";
}

} // namespace matrix
