/*
 * Finds page sizes by searching a PDF's raw contents for page dictionaries, without parsing its
 * structure; a file that can't be opened gives an empty list, just like one without matches.
 */
#include "PdfPages.h"

#include <QFile>
#include <QRegularExpression>

std::vector<QSizeF> pdfPageSizes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so binary streams cannot break the decoding.
    const QString text = QString::fromLatin1(file.readAll());
    // Qt writes each page as an uncompressed dictionary naming its MediaBox.
    static const QRegularExpression page(
        QStringLiteral(R"(/Type /Page\b[^s][\s\S]*?/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"));
    std::vector<QSizeF> sizes;
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}
