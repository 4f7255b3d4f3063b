/*
 * Places report elements and computes running totals. Values enter through accumulate(), one per
 * call, and result() picks from the collected state the figure that the chosen function needs.
 */
#include "report/Elements.h"
#include "report/Band.h"

namespace report {

Band* Element::band() const
{
    return qobject_cast<Band*>(parent());
}

void Element::setGeometry(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

static bool lessThan(const QVariant& a, const QVariant& b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

void Calc::accumulate(const QVariant& v)
{
    // Counting takes in null values too; the other functions skip them, so 10, null and 20 average
    // 30 / 2 = 15.
    if (function_ == Function::Count) {
        ++state_.count;
        return;
    }
    if (v.isNull() || !v.isValid())
        return;
    ++state_.count;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        state_.sum += d;
    if (!state_.min.isValid() || lessThan(v, state_.min))
        state_.min = v;
    if (!state_.max.isValid() || lessThan(state_.max, v))
        state_.max = v;
}

QVariant Calc::result() const
{
    switch (function_) {
    case Function::Sum:
        return state_.sum;
    case Function::Count:
        return state_.count;
    case Function::Min:
        return state_.min;
    case Function::Max:
        return state_.max;
    case Function::Average:
        // With nothing accumulated the average is 0.0, which avoids a division by zero.
        return state_.count ? QVariant(state_.sum / state_.count) : QVariant(0.0);
    }
    return {};
}

SubReport::SubReport(QObject* parent) : Element(Kind::SubReport, parent), body_(new BandSet(this)) {}

} // namespace report
