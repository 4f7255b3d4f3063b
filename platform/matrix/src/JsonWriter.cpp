/*
 * Streams a job as one JSON object: the settings first, then an array of placed texts, then the
 * page count. The pieces are concatenated by hand, so the result is complete only after begin, the
 * pages and end have run in that order.
 */
#include "matrix/JsonWriter.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

namespace matrix {

JsonWriter::JsonWriter(QIODevice* out) : out_(out) {}

void JsonWriter::write(const QByteArray& bytes)
{
    if (out_->write(bytes) != bytes.size())
        throw PrintError(QStringLiteral("JSON output: cannot write: %1").arg(out_->errorString()));
}

void JsonWriter::begin(const JobSettings& settings)
{
    pages_ = 0;
    firstText_ = true;
    QJsonObject s{
        {"title", settings.title},
        {"rows", settings.rows},
        {"columns", settings.columns},
        {"linesPerInch", settings.lpp == LinhasPorPolegada::Oito ? 8 : 6},
        {"defaultPitch", QString::fromLatin1(pitchName(settings.defaultPitch))},
        {"copies", settings.copies},
    };
    write("{\"settings\":" + QJsonDocument(s).toJson(QJsonDocument::Compact) + ",\n\"texts\":[");
}

void JsonWriter::page(const Page& page)
{
    QByteArray chunk;
    for (const Placement& p : page.placements()) {
        QJsonObject text{
            {"page", p.page}, {"row", p.row}, {"column", p.column}, {"font", p.fonte}, {"text", p.text},
        };
        // The separator goes before each text but the first of the job, and the flag carries over
        // from page to page, so no comma trails.
        chunk += (firstText_ ? "\n" : ",\n") + QJsonDocument(text).toJson(QJsonDocument::Compact);
        firstText_ = false;
    }
    // A page without placements writes nothing here but still counts.
    write(chunk);
    ++pages_;
}

void JsonWriter::end()
{
    write("\n],\n\"pageCount\":" + QByteArray::number(pages_) + "}\n");
}

} // namespace matrix
