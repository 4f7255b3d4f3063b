#pragma once
// Bands, groups and band sets. A band set is what walks one pipeline: the
// report itself, a sub-report's body, or a sub-detail printed for each row of
// its master.

#include "report/Elements.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace report {

class Pipeline;
class BandSet;

enum class BandKind { Title, PageHeader, PageFooter, GroupHeader, GroupFooter, Detail, Summary, Child };

class Band : public QObject
{
    Q_OBJECT
  public:
    Band(BandKind kind, QObject* parent);

    BandKind kind() const { return kind_; }
    QString name() const { return objectName(); }

    double height() const { return height_; } // design units
    void setHeight(double h) { height_ = h; }
    // A stretching band grows to hold its stretching memos and shifted elements.
    bool stretch() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    void setBeforePrint(std::function<void()> h) { beforePrint_ = std::move(h); }
    void setAfterPrint(std::function<void()> h) { afterPrint_ = std::move(h); }
    const std::function<void()>& beforePrint() const { return beforePrint_; }
    const std::function<void()>& afterPrint() const { return afterPrint_; }

    template <class T> T* add(const QString& name)
    {
        auto* e = new T(this);
        e->setObjectName(name);
        elements_.push_back(e);
        return e;
    }
    const std::vector<Element*>& elements() const { return elements_; }
    Element* element(const QString& name) const;

    // A child band prints right after this band whenever this band prints.
    // Attaching a child elsewhere detaches it from its previous band.
    Band* childBand() const { return child_; }
    void setChildBand(Band* child);

  private:
    BandKind kind_;
    double height_ = 0;
    bool stretch_ = false;
    bool visible_ = true;
    std::function<void()> beforePrint_, afterPrint_;
    std::vector<Element*> elements_;
    Band* child_ = nullptr;
};

// Breaks when its expression (or field) changes from one row to the next.
class Group : public QObject
{
    Q_OBJECT
  public:
    Group(BandSet* owner, const QString& breakField);

    QString breakField() const { return breakField_; }
    void setBreakField(const QString& f) { breakField_ = f; }
    // Replaces the field when set.
    void setBreakExpression(std::function<QVariant()> e) { breakExpression_ = std::move(e); }
    QVariant breakValue(const Pipeline& pipeline) const;

    // Starts each group on a new page (not the first, already on a fresh page).
    bool newPage() const { return newPage_; }
    void setNewPage(bool v) { newPage_ = v; }
    // Moves the whole group to a new page when it would not fit on this one.
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool v) { keepTogether_ = v; }

    Band* header() const { return header_; }
    Band* footer() const { return footer_; }

  private:
    QString breakField_;
    std::function<QVariant()> breakExpression_;
    bool newPage_ = false;
    bool keepTogether_ = false;
    Band* header_;
    Band* footer_;
};

enum class NoDataBehavior {
    PrintNothing, // no bands at all; a report with an empty main pipeline has no pages
    BlankPage,    // a page with page header and footer only
    PrintBands    // title and summary print without detail rows
};

class BandSet : public QObject
{
    Q_OBJECT
  public:
    explicit BandSet(QObject* parent = nullptr);

    Pipeline* pipeline() const { return pipeline_; }
    void setPipeline(Pipeline* p) { pipeline_ = p; }

    NoDataBehavior noDataBehavior() const { return noData_; }
    void setNoDataBehavior(NoDataBehavior b) { noData_ = b; }

    // Bands are created on first access; a band never asked for does not exist.
    Band* title();
    Band* detail();
    Band* summary();
    Band* titleBand() const { return title_; }
    Band* detailBand() const { return detail_; }
    Band* summaryBand() const { return summary_; }

    // Groups nest in the order they are added: the first is the outermost.
    Group* addGroup(const QString& name, const QString& breakField);
    const std::vector<Group*>& groups() const { return groups_; }

    // A list printed after the detail band for every row of this set: its
    // title() is its header and its summary() its footer. An empty or closed
    // pipeline prints nothing, header and footer included.
    BandSet* addSubDetail(const QString& name, Pipeline* pipeline);
    const std::vector<BandSet*>& subDetails() const { return subDetails_; }

    // A band owned by this set that prints after whichever band it is attached to.
    Band* addChildBand(const QString& name, Band* after = nullptr);

    // Master-detail by link: only rows whose detailField equals the master's
    // masterField print.
    void setMasterLink(Pipeline* master, const QString& masterField, const QString& detailField);
    Pipeline* masterPipeline() const { return master_; }
    QString masterField() const { return masterField_; }
    QString detailField() const { return detailField_; }

    // Every band of the set (not of nested sub-reports), in no particular order.
    std::vector<Band*> allBands() const;

  private:
    Band* makeBand(BandKind kind, const QString& name);

    Pipeline* pipeline_ = nullptr;
    NoDataBehavior noData_ = NoDataBehavior::PrintNothing;
    Band* title_ = nullptr;
    Band* detail_ = nullptr;
    Band* summary_ = nullptr;
    std::vector<Group*> groups_;
    std::vector<BandSet*> subDetails_;
    std::vector<Band*> childBands_;
    Pipeline* master_ = nullptr;
    QString masterField_, detailField_;
};

} // namespace report
