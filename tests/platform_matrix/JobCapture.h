#pragma once
// Runs a print job on a TRDprint and captures it whole instead of printing.

#include "matrix/Routing.h"
#include "matrix/TRDprint.h"

#include <QBuffer>

#include <functional>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace matrix::test {

inline Job captureJob(TRDprint& rd, const std::function<void(TRDprint&)>& fill)
{
    Job captured;
    ScopedSinkFactory capture([&](const JobSettings&) {
        return std::make_unique<JobRecorder>([&](Job&& job) { captured = std::move(job); });
    });
    rd.Abrir();
    fill(rd);
    rd.Fechar();
    return captured;
}

inline Job captureJob(int rows, int columns, const std::function<void(TRDprint&)>& fill,
                      FonteTamanho pitch = FonteTamanho::S10cpp,
                      LinhasPorPolegada lpp = LinhasPorPolegada::Seis)
{
    TRDprint rd;
    rd.setTamanhoQteLinhas(rows);
    rd.setTamanhoQteColunas(columns);
    rd.setFonteTamanhoPadrao(pitch);
    rd.setTamanhoQteLPP(lpp);
    return captureJob(rd, fill);
}

// A job of one blank page, as an output would get it. (TRDprint itself sends
// nothing for a job without text.)
inline Job blankJob(int rows, int columns)
{
    JobSettings settings;
    settings.rows = rows;
    settings.columns = columns;
    Job job{settings, {}};
    job.pages.emplace_back(rows, columns, settings.defaultPitch);
    return job;
}

// What a byte-stream writer makes of a job.
template <typename Writer> QByteArray written(const Job& job)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Writer writer(&buffer);
    replay(job, writer);
    return buffer.data();
}

} // namespace matrix::test
