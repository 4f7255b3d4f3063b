/*
 * Trims and pads by counting characters. The padding routines ask Replica for width minus length
 * blanks, and Replica answers a zero or negative count with an empty string, which is why overlong
 * text is not cut.
 */
#include "text/FixedPitch.h"

namespace modtext {

namespace {
constexpr QChar kBlank = u' ';
}

QString AparaEsquerda(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == kBlank)
        ++first;
    return text.mid(first);
}

QString AparaDireita(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == kBlank)
        --end;
    return text.left(end);
}

QString Apara(const QString& text)
{
    return AparaEsquerda(AparaDireita(text));
}

QString Replica(QChar character, int count)
{
    if (count <= 0)
        return {};
    return QString(count, character);
}

QString AlinhaDireita(const QString& text, int width)
{
    // The length is taken before trimming: " AB " with width 6 gets 2 blanks plus "AB", 4
    // characters in all.
    return Replica(kBlank, width - int(text.size())) + Apara(text);
}

QString AlinhaEsquerda(const QString& text, int width)
{
    return Apara(text) + Replica(kBlank, width - int(text.size()));
}

QString CompletaEsquerda(const QString& text, int width)
{
    return Replica(kBlank, width - int(text.size())) + text;
}

} // namespace modtext
