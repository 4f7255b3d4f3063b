#pragma once
// Writing a job to files: streaming (a sink that writes page by page) or in
// one call for a finished job.
//
//   matrix::saveJob(job, matrix::Format::Text, dir + "/matrix-01.txt");
//   matrix::saveJob(job, matrix::Format::Escp, dir + "/matrix-01.escp");
//   matrix::saveJob(job, matrix::Format::Json, dir + "/matrix-01.json");
//
// Text, ESC/P and JSON files appear whole or not at all (written aside and
// renamed at the end). Failures raise PrintError.

#include "matrix/PageSink.h"
#include "matrix/Routing.h"

#include <QString>

#include <memory>

namespace matrix {

enum class Format { Text, Escp, Json, Pdf };

// The format a file name's suffix names (.txt, .escp, .json, .pdf).
// Raises PrintError for any other suffix.
Format formatForFile(const QString& path);

std::unique_ptr<PageSink> fileSink(Format format, const QString& path);

void saveJob(const Job& job, Format format, const QString& path);

// Sends every job to files in directory, page by page: prefix-NN.txt,
// prefix-NN.escp and prefix-NN.json, NN counting jobs from 01 through
// jobCount, which the caller owns and may read afterwards.
SinkFactory numberedJobFiles(const QString& directory, const QString& prefix, int& jobCount);

} // namespace matrix
