#pragma once

#include "OracleNumber.h"

#include <QString>

#include <optional>

namespace server {

// Oracle's text for a number without a format: shortest exact digits, no
// leading zero before the point (0.5 gives ".5"), no exponent up to 64
// characters (1E+70 and the like beyond).
QString oracleNumberText(double value);
QString oracleNumberText(qint64 value);

// TO_CHAR with a number format model: 9 0 . D , G FM S MI. A value that does not
// fit gives '#' over the whole width, as Oracle does.
// Rounds the decimal the value stands for, halves away from zero (2.675 with
// two decimals is 2.68).
QString formatOracleNumber(const Decimal& value, const QString& format);
QString formatOracleNumber(double value, const QString& format);

// A number written as text, with a point or (Brazilian settings) a comma as decimal separator.
std::optional<double> parseNumberText(const QString& text);

} // namespace server
