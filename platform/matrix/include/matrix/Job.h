#pragma once
// What a print job is made of: the settings in force at Abrir and its pages.

#include "matrix/FontSet.h"
#include "matrix/Page.h"
#include "matrix/Transliteration.h"

#include <QString>

#include <vector>

namespace matrix {

// Page margins in millimetres. They frame the graphic renderings (preview,
// PDF, Qt printing); the ESC/P stream ignores them, as a dot-matrix form is
// aligned on the tractor and a shifted 80-column line would no longer fit.
struct TMargens
{
    double Esquerda = 5;
    double Direita = 5;
    double Superior = 5;
    double Inferior = 5;
};

struct JobSettings
{
    QString title; // the component's Titulo, else its objectName
    int rows = 66;
    int columns = 80;
    LinhasPorPolegada lpp = LinhasPorPolegada::Seis;
    FonteTamanho defaultPitch = FonteTamanho::S10cpp;
    bool preview = false;
    int copies = 1;
    TMargens margins;
    bool showProgress = false;
    CharacterTable characterTable = CharacterTable::Ascii; // the printer's, for the ESC/P stream
};

// A finished job held whole in memory (preview, captured jobs).
struct Job
{
    JobSettings settings;
    std::vector<Page> pages;
};

} // namespace matrix
