/*
 * Builds and owns the tree of bands that a report is laid out from. A band set makes its title,
 * detail and summary on first request, while groups, sub-details and child bands are added by name
 * and kept in the order of the calls. Objects get their creator as Qt parent, so deleting a set
 * frees what hangs below it.
 */
#include "report/Band.h"
#include "report/Pipeline.h"

namespace report {

Band::Band(BandKind kind, QObject* parent) : QObject(parent), kind_(kind) {}

Element* Band::element(const QString& name) const
{
    for (Element* e : elements_)
        if (e->objectName() == name)
            return e;
    return nullptr;
}

void Band::setChildBand(Band* child)
{
    if (child) {
        // A child prints after one band only.
        QObject* root = this;
        // Climb to the topmost parent so that the search below also covers sub-details and groups,
        // not only this band's own set.
        while (root->parent())
            root = root->parent();
        for (Band* other : root->findChildren<Band*>())
            if (other->child_ == child)
                other->child_ = nullptr;
    }
    child_ = child;
}

Group::Group(BandSet* owner, const QString& breakField)
    : QObject(owner), breakField_(breakField), header_(new Band(BandKind::GroupHeader, this)),
      footer_(new Band(BandKind::GroupFooter, this))
{
}

QVariant Group::breakValue(const Pipeline& pipeline) const
{
    // An expression wins over the field; otherwise the value comes from the pipeline's current
    // row, so the caller must position it first.
    if (breakExpression_)
        return breakExpression_();
    return pipeline.value(breakField_);
}

BandSet::BandSet(QObject* parent) : QObject(parent) {}

Band* BandSet::makeBand(BandKind kind, const QString& name)
{
    auto* b = new Band(kind, this);
    b->setObjectName(name);
    return b;
}

Band* BandSet::title()
{
    if (!title_)
        title_ = makeBand(BandKind::Title, QStringLiteral("Title"));
    return title_;
}

Band* BandSet::detail()
{
    if (!detail_)
        detail_ = makeBand(BandKind::Detail, QStringLiteral("Detail"));
    return detail_;
}

Band* BandSet::summary()
{
    if (!summary_)
        summary_ = makeBand(BandKind::Summary, QStringLiteral("Summary"));
    return summary_;
}

Group* BandSet::addGroup(const QString& name, const QString& breakField)
{
    auto* g = new Group(this, breakField);
    g->setObjectName(name);
    g->header()->setObjectName(name + QStringLiteral("Header"));
    g->footer()->setObjectName(name + QStringLiteral("Footer"));
    groups_.push_back(g);
    return g;
}

BandSet* BandSet::addSubDetail(const QString& name, Pipeline* pipeline)
{
    auto* s = new BandSet(this);
    s->setObjectName(name);
    s->setPipeline(pipeline);
    subDetails_.push_back(s);
    return s;
}

Band* BandSet::addChildBand(const QString& name, Band* after)
{
    Band* b = makeBand(BandKind::Child, name);
    childBands_.push_back(b);
    // Without a band to follow, the new band is listed but stays unlinked until setChildBand() is
    // given it.
    if (after)
        after->setChildBand(b);
    return b;
}

void BandSet::setMasterLink(Pipeline* master, const QString& masterField, const QString& detailField)
{
    master_ = master;
    masterField_ = masterField;
    detailField_ = detailField;
}

// The order is by role, not by printing: the summary comes before the group bands. Bands of
// sub-details are left out.
std::vector<Band*> BandSet::allBands() const
{
    std::vector<Band*> out;
    for (Band* b : {title_, detail_, summary_})
        if (b)
            out.push_back(b);
    // Group bands have the group as parent, so the direct-children search below would miss them.
    for (Group* g : groups_) {
        out.push_back(g->header());
        out.push_back(g->footer());
    }
    out.insert(out.end(), childBands_.begin(), childBands_.end());
    // Page bands of a report are direct children too.
    for (Band* b : findChildren<Band*>(Qt::FindDirectChildrenOnly))
        if (std::find(out.begin(), out.end(), b) == out.end())
            out.push_back(b);
    return out;
}

} // namespace report
