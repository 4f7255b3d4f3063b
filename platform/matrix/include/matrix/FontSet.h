#pragma once
// Font sets, pitches and line spacing of the character grid.
//
// A font set is a bit mask as callers pass it to ImpF. Of the pitch bits
// (normal, comp12, comp15, comp17, comp20) the narrowest given wins; a set
// without a pitch bit prints in the job's default pitch. expandido doubles the
// width of whatever pitch applies.

namespace matrix {

enum Fonte : int {
    negrito = 1,
    italico = 2,
    sublinhado = 4,
    expandido = 8,
    normal = 16,
    comp12 = 32,
    comp17 = 64,
    comp20 = 128,
    comp15 = 256,
};

constexpr int PitchBits = normal | comp12 | comp17 | comp20 | comp15;
constexpr int KnownFontBits = negrito | italico | sublinhado | expandido | PitchBits;

// Default pitch of a job (characters per inch).
enum class FonteTamanho { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp, S15cpp };

// Line spacing: Seis = 6 lines per inch, Oito = 8.
enum class LinhasPorPolegada { Seis, Oito };

// The font set that Imp uses for a default pitch: S05cpp is expanded pica.
int fontSetOf(FonteTamanho pitch);

// The set a cell keeps: unknown bits dropped, the default pitch filled in when
// the set names none, only the narrowest pitch bit kept.
int effectiveFontSet(int fonte, FonteTamanho defaultPitch);

// The pitch bit of an effective set (normal, comp12, comp15, comp17 or comp20).
int pitchBit(int effectiveSet);

// Positions and widths on a line are counted in 1/120": every character is a
// whole number of these (10 cpi 12, 12 cpi 10, 15 cpi 8, 20 cpi 6, and
// condensed pica 7, the printer's 17.14 cpi; twice that expanded), so extents
// on a line add up exactly.
constexpr int UnitsPerInch = 120;
// The narrowest character (20 cpi).
constexpr int NarrowestCharUnits = 6;

// Width of one character of an effective set, in 1/120" and in inches.
int charWidthUnits(int effectiveSet);
double charWidthInches(int effectiveSet);

// Width of a grid column: one character of the default pitch.
int columnWidthUnits(FonteTamanho defaultPitch);
double columnWidthInches(FonteTamanho defaultPitch);

double rowHeightInches(LinhasPorPolegada lpp);

const char* pitchName(FonteTamanho pitch);

} // namespace matrix
