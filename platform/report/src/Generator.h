#pragma once
// Lays a report out into pages: walks the pipelines, fires the events, grows
// bands, breaks pages, and places every printed element in the page model.

#include "report/Report.h"

#include <QHash>

#include <vector>

namespace report {

class TextMeasurer;

class Generator
{
  public:
    Generator(Report& report, PageModel& model);
    // False when the report's page-made handler stopped it.
    bool run();

  private:
    // An element ready to print, placed relative to its band's top (mm).
    struct Prepared
    {
        PageItem item;
        QStringList lines; // memo lines (item.text joined later)
        double lineSpacing = 0;
        SystemValue::Value system{}; // page number resolved at placement
        bool isSystem = false;
    };
    struct PreparedBand
    {
        Band* band = nullptr;
        std::vector<Prepared> items;
        double height = 0; // mm
        std::vector<SubReport*> subReports;
        QHash<Element*, double> shift; // mm each element moved down
    };
    struct Checkpoint
    {
        size_t pages;
        size_t items;
        double y;
        double bodyTop;
    };

    // Band sets
    bool runBandSet(BandSet& set, bool isMain);
    int processGroup(BandSet& set, size_t level, bool keepAllowed);
    void detailRow(BandSet& set);
    void advance(BandSet& set);
    bool rowMatchesLink(const BandSet& set) const;
    bool sameKeys(BandSet& set, size_t level, const std::vector<QVariant>& keys) const;

    // Bands
    bool printBand(Band* band);
    bool prepare(Band* band, PreparedBand& out);
    // A visible element of a band about to print: a memo's lines and how far it grows (mm).
    struct Measured
    {
        Element* element;
        QStringList lines;
        double lineSpacing;
        double growth;
    };
    std::vector<Measured> measure(Band& band, BandSet& owner);
    Measured measureMemo(Memo& memo, BandSet& owner);
    double shiftOf(Element* e, const std::vector<Measured>& measured, PreparedBand& out, int depth);
    void setMemoLines(Prepared& p, const Measured& m);
    void stretchBand(Band& band, const Measured& m, double shift, PreparedBand& out);
    void setAsideUnderSubReports(const std::vector<Element*>& elements, BandSet& owner, PreparedBand& out);
    bool prepareElement(Element* e, BandSet& owner, double shiftMm, PreparedBand& out);
    void place(PreparedBand& band);
    void emitItem(const Prepared& p, double bandTopMm);
    void printSubReports(PreparedBand& band);
    void printFixedBand(Band* band, double topMm);

    // Pages
    void ensurePage();
    void newPage();
    void finishPage(bool last);
    bool atPageTop() const;
    // At the top of the page, or under nothing but the headers of groups that
    // started there: an inner group that starts a page has nothing to leave.
    bool onlyGroupHeadersOnPage() const;
    double bodyBottom() const;
    // Tells the report's page-made handler of the pages finished since it was
    // last told; throws Stopped when the handler says so.
    void tellFinished(size_t finished);
    struct Stopped
    {
    };
    Checkpoint checkpoint() const;
    void rollback(const Checkpoint& cp);
    void resolveDeferred();

    BandSet& ownerSet(const Band* band) const;
    std::vector<Calc*>& calcsOf(BandSet& set);
    Pipeline* pipelineFor(const Element* e, BandSet& owner) const;

    Report& r_;
    PageModel& m_;
    TextMeasurer& tm_;
    bool pageOpen_ = false;
    double y_ = 0;
    double bodyTop_ = 0;
    double xOffset_ = 0;
    QHash<BandSet*, std::vector<Calc*>> calcs_;
    QHash<Group*, int> groupStarts_;
    // Where the run of group headers printed from the top of a page ends.
    size_t headersFromTopPage_ = 0;
    double headersFromTopY_ = 0;
    // First pages of the groups being kept together, outermost first.
    std::vector<size_t> keeps_;
    QHash<SubReport*, std::vector<Prepared>> afterSubItems_;
    size_t told_ = 0; // finished pages the page-made handler knows of
    double lastBandTop_ = 0;
    size_t lastBandPage_ = 0;
};

} // namespace report
