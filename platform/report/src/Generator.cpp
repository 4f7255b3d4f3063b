/*
 * Walks report data row by row and lays the printed bands out as page items. run starts runBandSet
 * for the report, which goes through processGroup or detailRow; a band then passes from printBand
 * to prepare, which fires events and builds items in millimetres, to place, which moves or splits
 * them across pages, and to printSubReports, which starts runBandSet again for nested bodies.
 * These steps share the cursor y_, the body top bodyTop_ and the indent xOffset_. A group to be
 * kept together is laid out on trial, then undone with rollback and repeated if it crossed a page.
 */
#include "Generator.h"
#include "TextMeasurer.h"

#include "report/Format.h"
#include "report/Pipeline.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Slack in millimetres for position checks, so rounding in summed heights does not push a band
// that exactly fits onto the next page.
constexpr double kEps = 1e-6;

// Equality for group breaks and master-detail links. Two nulls match each other, so rows with an
// empty key form one group, but a null does not match a real value. Values that QVariant cannot
// order are compared as text.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Equivalent)
        return true;
    if (o == QPartialOrdering::Unordered)
        return a.toString() == b.toString();
    return false;
}

// Text is true only as S, T, Y, 1 or TRUE after trimming and upper-casing: " y " is true, "yes" is
// not. Null is false, and other types are true when they convert to a non-zero number.
bool truthy(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"S" || s == u"T" || s == u"Y" || s == u"1" || s == u"TRUE";
    }
    return v.toDouble() != 0 || (v.typeId() == QMetaType::Bool && v.toBool());
}

// The object name, or the band's kind when it has none, so items of unnamed bands still carry a
// usable label.
QString bandLabel(const Band* b)
{
    if (!b->objectName().isEmpty())
        return b->objectName();
    switch (b->kind()) {
    case BandKind::Title:
        return QStringLiteral("Title");
    case BandKind::PageHeader:
        return QStringLiteral("PageHeader");
    case BandKind::PageFooter:
        return QStringLiteral("PageFooter");
    case BandKind::GroupHeader:
        return QStringLiteral("GroupHeader");
    case BandKind::GroupFooter:
        return QStringLiteral("GroupFooter");
    case BandKind::Detail:
        return QStringLiteral("Detail");
    case BandKind::Summary:
        return QStringLiteral("Summary");
    case BandKind::Child:
        return QStringLiteral("Child");
    }
    return {};
}

} // namespace

Generator::Generator(Report& report, PageModel& model) : r_(report), m_(model), tm_(TextMeasurer::instance())
{
}

bool Generator::run()
{
    // Only the model starts afresh; pageOpen_, told_ and the other members keep their values, so
    // one Generator serves one run.
    m_ = PageModel{};
    m_.paperMm = r_.paperMm();
    m_.marginsMm = r_.marginsMm();
    m_.unit = r_.unit();
    try {
        runBandSet(r_, true);
        if (pageOpen_)
            finishPage(true);
        // The last page is held back here, because it is announced below with the flag true, after
        // the deferred texts are filled in.
        if (!m_.pages.empty())
            tellFinished(m_.pages.size() - 1);
    } catch (const Stopped&) {
        // What was finished stays, as a report of that many pages.
        m_.pages.resize(told_);
        resolveDeferred();
        return false;
    }
    resolveDeferred();
    // The answer to this last call is ignored, as there is no more work to stop.
    if (const Report::PageMade& told = r_.onPageMade())
        told(int(m_.pages.size()), true);
    return true;
}

// Announces pages up to the given count, each once. Without a handler told_ still moves on, so it
// keeps meaning "finished pages".
void Generator::tellFinished(size_t finished)
{
    const Report::PageMade& told = r_.onPageMade();
    if (!told) {
        told_ = finished;
        return;
    }
    while (told_ < finished) {
        // Counted before the call, so when the handler answers false on page 4, run keeps pages 1
        // to 4.
        ++told_;
        if (!told(int(told_), false))
            throw Stopped{};
    }
}

// ---- band sets ---------------------------------------------------------------

BandSet& Generator::ownerSet(const Band* band) const
{
    // The nearest BandSet up the QObject parent chain owns the band, so a band in a nested body
    // reads that body's pipeline and not the report's.
    for (QObject* o = band->parent(); o; o = o->parent())
        if (auto* s = qobject_cast<BandSet*>(o))
            return *s;
    return r_;
}

// Collects the Calc elements of a set once and caches them, so one added to a band during the run
// is not seen. The reference points into calcs_; use it before a call for another set can insert
// and move the entries.
std::vector<Calc*>& Generator::calcsOf(BandSet& set)
{
    auto it = calcs_.find(&set);
    if (it != calcs_.end())
        return *it;
    std::vector<Calc*> list;
    for (Band* b : set.allBands())
        for (Element* e : b->elements())
            if (auto* c = qobject_cast<Calc*>(e))
                list.push_back(c);
    return *calcs_.insert(&set, std::move(list));
}

// An element's own pipeline wins over that of its band set. The result can be null when neither
// has one, which the callers check.
Pipeline* Generator::pipelineFor(const Element* e, BandSet& owner) const
{
    return e->pipeline() ? e->pipeline() : owner.pipeline();
}

// Tells whether the current detail row belongs to the current master row. Without a master each
// row belongs; with the master past its end none does.
bool Generator::rowMatchesLink(const BandSet& set) const
{
    Pipeline* master = set.masterPipeline();
    if (!master)
        return true;
    if (master->eof())
        return false;
    return sameValue(master->value(set.masterField()), set.pipeline()->value(set.detailField()));
}

// Moves one row on, then skips rows of other masters. The scan runs on to the end of the data, so
// matching rows need not be adjacent: for master key 7 and detail keys 7, 8, 7, the first and
// third rows print.
void Generator::advance(BandSet& set)
{
    Pipeline* p = set.pipeline();
    p->next();
    while (!p->eof() && !rowMatchesLink(set))
        p->next();
}

// Compares the outer levels too, so an inner group ends when an outer value changes even if its
// own value stays the same, as with two countries that each have a city of one name.
bool Generator::sameKeys(BandSet& set, size_t level, const std::vector<QVariant>& keys) const
{
    for (size_t l = 0; l <= level; ++l)
        if (!sameValue(set.groups()[l]->breakValue(*set.pipeline()), keys[l]))
            return false;
    return true;
}

bool Generator::runBandSet(BandSet& set, bool isMain)
{
    Pipeline* p = set.pipeline();
    // A nested body runs again for each printing of its parent band, so totals and group counts
    // must start from zero each time.
    for (Calc* c : calcsOf(set))
        c->reset();
    for (Group* g : set.groups())
        groupStarts_.remove(g);

    // Stays false for a missing or closed pipeline as well as for one with no matching row. Each
    // no-data case returns, so the code after the switch can use p without a null check.
    bool hasRows = false;
    if (p && p->isOpen()) {
        p->first();
        while (!p->eof() && !rowMatchesLink(set))
            p->next();
        hasRows = !p->eof();
    }
    if (!hasRows) {
        switch (set.noDataBehavior()) {
        case NoDataBehavior::PrintNothing:
            return false;
        case NoDataBehavior::BlankPage:
            if (isMain)
                ensurePage();
            return true;
        case NoDataBehavior::PrintBands:
            if (isMain)
                ensurePage();
            printBand(set.titleBand());
            printBand(set.summaryBand());
            return true;
        }
    }
    if (isMain)
        ensurePage();
    printBand(set.titleBand());
    int last = p->position();
    if (!set.groups().empty()) {
        while (!p->eof())
            last = processGroup(set, 0, true);
    } else {
        while (!p->eof()) {
            last = p->position();
            detailRow(set);
            advance(set);
        }
    }
    // The loops leave the pipeline past the last row, where fields read as empty; stepping back
    // lets the summary show values of the last printed row.
    p->moveTo(last);
    printBand(set.summaryBand());
    return true;
}

// Prints one group: header, then rows or inner groups, then footer. On return the pipeline stands
// on the first row after the group, and the result is the position of its last row, which outer
// footers and the summary read. keepAllowed is false on the second attempt, so a group longer than
// a page is not retried forever.
int Generator::processGroup(BandSet& set, size_t level, bool keepAllowed)
{
    Pipeline* p = set.pipeline();
    Group* g = set.groups()[level];
    const int start = p->position();
    // A group already at the top of a page gains nothing from moving, so it is not tracked.
    const bool keep = keepAllowed && g->keepTogether() && !atPageTop();
    const Checkpoint cp = keep ? checkpoint() : Checkpoint{};
    // Records the page the group starts on, which newPage uses to hold that page back from
    // settling while a rollback is still possible.
    if (keep)
        keeps_.push_back(cp.pages);
    // Saved before the resets below, so a second attempt starts from the same totals and does not
    // add the group's rows twice to outer sums.
    std::vector<Calc::State> calcStates;
    if (keep)
        for (Calc* c : calcsOf(set))
            calcStates.push_back(c->state());

    // Copied now, because the pipeline moves on before the keys are compared.
    std::vector<QVariant> keys;
    for (size_t l = 0; l <= level; ++l)
        keys.push_back(set.groups()[l]->breakValue(*p));

    // The first group of a run does not break the page. Nor does one that has only group headers
    // above it: if an outer and an inner group both ask for a new page, the outer one opens it and
    // the inner one stays under the outer header.
    if (g->newPage() && groupStarts_.value(g) > 0 && !onlyGroupHeadersOnPage())
        newPage();
    groupStarts_[g] += 1;
    for (Calc* c : calcsOf(set))
        if (c->resetGroup() == g)
            c->reset();
    // Must be read before the header prints, since printing moves y_ down and the test would then
    // fail.
    const bool headersFromTop = onlyGroupHeadersOnPage();
    printBand(g->header());
    if (headersFromTop) {
        headersFromTopPage_ = m_.pages.size();
        headersFromTopY_ = y_;
    }

    int last = start;
    const bool innermost = level + 1 == set.groups().size();
    do {
        if (innermost) {
            last = p->position();
            detailRow(set);
            advance(set);
        } else {
            last = processGroup(set, level + 1, true);
        }
    } while (!p->eof() && sameKeys(set, level, keys));

    // The pipeline already stands on the next group's first row. The footer needs the last row of
    // this group, so step back for it and then return.
    const int after = p->position();
    p->moveTo(last);
    printBand(g->footer());
    p->moveTo(after);

    // Taken off before the newPage below, so this group no longer holds back the page it is
    // leaving.
    if (keep)
        keeps_.pop_back();
    if (keep && m_.pages.size() != cp.pages) {
        // Did not fit: lay the whole group out again from a fresh page.
        rollback(cp);
        // Undo the trial: totals, start count and row position all return to their values before
        // it. For example, a group that starts on page 3 and ends on page 4 is cut back to 3
        // pages, newPage opens page 4, and the rows are read again from start.
        auto& calcs = calcsOf(set);
        for (size_t i = 0; i < calcs.size(); ++i)
            calcs[i]->setState(calcStates[i]);
        groupStarts_[g] -= 1;
        p->moveTo(start);
        newPage();
        return processGroup(set, level, false);
    }
    return last;
}

// Calcs take in the row before the detail band prints, so a running total in that band includes
// its own row. Sub-details come after the band, while the master still stands on the row they link
// to.
void Generator::detailRow(BandSet& set)
{
    for (Calc* c : calcsOf(set)) {
        Pipeline* cp = pipelineFor(c, set);
        // A Calc with no field, no pipeline or no current row is still called, with an empty
        // value.
        c->accumulate(c->field().isEmpty() || !cp || cp->eof() ? QVariant() : cp->value(c->field()));
    }
    printBand(set.detailBand());
    for (BandSet* sub : set.subDetails())
        runBandSet(*sub, false);
}

// ---- bands -------------------------------------------------------------------

bool Generator::printBand(Band* band)
{
    PreparedBand pb;
    // A hidden band ends here, so its child band and its afterPrint event are skipped too.
    if (!prepare(band, pb))
        return false;
    // Must come before the sub-reports, which take their position from lastBandTop_ and
    // lastBandPage_ set here.
    place(pb);
    printSubReports(pb);
    if (band->afterPrint())
        band->afterPrint()();
    if (Band* child = band->childBand())
        printBand(child);
    return true;
}

bool Generator::prepare(Band* band, PreparedBand& out)
{
    if (!band)
        return false;
    // Runs before the visibility test, so the event can show or hide its own band.
    if (band->beforePrint())
        band->beforePrint()();
    if (!band->isVisible())
        return false;
    BandSet& owner = ownerSet(band);
    out.band = band;
    out.height = r_.toMm(band->height());

    // Every element's event first: an event may hide or change another element.
    for (Element* e : band->elements()) {
        if (e->onPrint())
            e->onPrint()();
    }
    // All elements are measured before one is positioned, because a shift depends on the growth of
    // others, whatever their order in the band.
    const std::vector<Measured> measured = measure(*band, owner);

    std::vector<Element*> underSubReports;
    for (const Measured& m : measured) {
        Element* e = m.element;
        if (auto* sub = qobject_cast<SubReport*>(e)) {
            out.subReports.push_back(sub);
            // Called for its side effect: the shift is stored in out.shift, where printSubReports
            // looks it up.
            shiftOf(e, measured, out, 0);
            continue;
        }
        // The height of a sub-report is unknown until its body has run, so elements tied to a
        // visible one wait. If it is hidden, they are treated as ordinary elements.
        if (auto* t = qobject_cast<SubReport*>(e->shiftRelativeTo()); t && t->isVisible()) {
            underSubReports.push_back(e);
            continue;
        }
        const double shift = shiftOf(e, measured, out, 0);
        // items.back() is this element only if prepareElement added an item, so the order of the
        // two tests matters.
        if (prepareElement(e, owner, shift, out) && !m.lines.isEmpty())
            setMemoLines(out.items.back(), m);
        if (band->stretch() && (shift > 0 || m.growth > 0))
            stretchBand(*band, m, shift, out);
    }
    setAsideUnderSubReports(underSubReports, owner, out);
    return true;
}

// Hidden elements are left out, so shiftOf finds no growth for them and elements below stay where
// they were designed.
std::vector<Generator::Measured> Generator::measure(Band& band, BandSet& owner)
{
    std::vector<Measured> measured;
    measured.reserve(band.elements().size());
    for (Element* e : band.elements()) {
        if (!e->isVisible())
            continue;
        if (auto* memo = qobject_cast<Memo*>(e))
            measured.push_back(measureMemo(*memo, owner));
        else
            measured.push_back(Measured{e, {}, 0, 0});
    }
    return measured;
}

Generator::Measured Generator::measureMemo(Memo& memo, BandSet& owner)
{
    Measured m{&memo, {}, 0, 0};
    QString text;
    if (!memo.field().isEmpty()) {
        Pipeline* p = pipelineFor(&memo, owner);
        text = p && !p->eof() ? formatValue(p->value(memo.field()), memo.displayFormat()) : QString();
    } else {
        text = memo.lines().join(u'\n');
    }
    m.lines = tm_.wrap(memo.font(), text, r_.toMm(memo.width()), memo.wrapMode());
    m.lineSpacing = tm_.metrics(memo.font()).lineSpacing;
    if (memo.stretch()) {
        // Five lines of 4 mm in a 12 mm frame need 20 mm, so the memo grows by 8 mm. A short text
        // gives zero, as a memo does not shrink below its design height.
        const double needed = m.lines.size() * m.lineSpacing;
        m.growth = std::max(0.0, needed - r_.toMm(memo.height()));
    } else {
        // A fixed memo shows only the lines its frame holds.
        const int fit = std::max(1, int((r_.toMm(memo.height()) + kEps) / m.lineSpacing));
        // A 10 mm frame with 4 mm lines keeps 2 lines. One line is kept even when the frame is
        // lower than that.
        if (m.lines.size() > fit)
            m.lines = m.lines.mid(0, fit);
    }
    return m;
}

// How far an element moves down: the growth of the element it is placed
// relative to, through chains of such elements of this band that print.
double Generator::shiftOf(Element* e, const std::vector<Measured>& measured, PreparedBand& out, int depth)
{
    // Stops elements that are placed relative to each other in a circle, which would otherwise
    // recurse without end.
    if (depth > 32)
        return 0;
    auto it = out.shift.constFind(e);
    if (it != out.shift.constEnd())
        return *it;
    double shift = 0;
    if (Element* t = e->shiftRelativeTo(); t && t != e) {
        const auto found =
            std::find_if(measured.begin(), measured.end(), [t](const Measured& m) { return m.element == t; });
        // If A grows by 5 mm and B, tied to A, grows by 3 mm, then C, tied to B, moves down 5 + 3
        // = 8 mm. Results are kept in out.shift, so a chain is worked out once per band.
        if (found != measured.end())
            shift = shiftOf(t, measured, out, depth + 1) + found->growth;
    }
    out.shift.insert(e, shift);
    return shift;
}

// box is in millimetres but bandBox is in the report's own unit, so the growth is converted for
// the second.
void Generator::setMemoLines(Prepared& p, const Measured& m)
{
    p.lines = m.lines;
    p.lineSpacing = m.lineSpacing;
    p.item.box.setHeight(p.item.box.height() + m.growth);
    p.item.bandBox.setHeight(p.item.bandBox.height() + fromMm(m.growth, r_.unit()));
}

void Generator::stretchBand(Band& band, const Measured& m, double shift, PreparedBand& out)
{
    const double designBottom = r_.toMm(m.element->top() + m.element->height());
    // The room under the element in the design; measuring it against the
    // already grown height would count earlier growth twice.
    const double pad = std::max(0.0, r_.toMm(band.height()) - designBottom);
    // In a 20 mm band, an element ending at 10 mm leaves a pad of 10; if it grows by 6, the band
    // needs 10 + 0 + 6 + 10 = 26 mm. The largest need among the elements wins.
    out.height = std::max(out.height, designBottom + shift + m.growth + pad);
}

// Elements placed under a sub-report are kept aside until it has printed.
void Generator::setAsideUnderSubReports(const std::vector<Element*>& elements, BandSet& owner,
                                        PreparedBand& out)
{
    for (Element* e : elements) {
        PreparedBand tmp;
        tmp.band = out.band;
        // Prepared with no shift into a temporary band, so the waiting elements do not enter the
        // items of the band itself.
        prepareElement(e, owner, 0, tmp);
        for (Prepared& p : tmp.items) {
            // The cast relies on prepare having checked the type. Tops become distances from the
            // sub-report's designed bottom: an element at 35 mm under one ending at 30 mm gets 5
            // mm.
            auto* sub = static_cast<SubReport*>(e->shiftRelativeTo());
            p.item.box.translate(0, -r_.toMm(sub->top() + sub->height()));
            afterSubItems_[sub].push_back(std::move(p));
        }
    }
}

// Turns an element into a page item, with its text fixed at the current row. Returns false and
// adds nothing for a sub-report or an empty image.
bool Generator::prepareElement(Element* e, BandSet& owner, double shiftMm, PreparedBand& out)
{
    Prepared p;
    PageItem& it = p.item;
    it.band = bandLabel(out.band);
    it.element = e->objectName();
    // Horizontally the box is already in page coordinates, with margin and sub-report indent;
    // vertically it stays relative to the band until emitItem adds the band's top.
    const double x = r_.marginsMm().left() + xOffset_ + r_.toMm(e->left());
    it.box = QRectF(x, r_.toMm(e->top()) + shiftMm, r_.toMm(e->width()), r_.toMm(e->height()));
    it.bandBox = QRectF(e->left(), e->top() + fromMm(shiftMm, r_.unit()), e->width(), e->height());

    auto setFont = [&](const TextElement* t) {
        it.font = m_.fontIndex(t->font());
        it.color = t->font().color.rgba();
        it.alignment = t->alignment();
    };
    auto fieldValue = [&]() -> QVariant {
        Pipeline* pl = pipelineFor(e, owner);
        if (!pl || e->field().isEmpty() || pl->eof())
            return {};
        return pl->value(e->field());
    };

    switch (e->kind()) {
    case Element::Kind::Label: {
        auto* l = static_cast<Label*>(e);
        setFont(l);
        it.text = l->text();
        break;
    }
    case Element::Kind::DBText: {
        auto* t = static_cast<DBText*>(e);
        setFont(t);
        it.text = formatValue(fieldValue(), t->displayFormat());
        break;
    }
    case Element::Kind::Memo:
        setFont(static_cast<Memo*>(e));
        break;
    case Element::Kind::Calc: {
        auto* c = static_cast<Calc*>(e);
        setFont(c);
        // Taken now, because the result changes as soon as the next row is accumulated.
        it.text = formatValue(c->result(), c->displayFormat());
        break;
    }
    case Element::Kind::SystemValue: {
        auto* s = static_cast<SystemValue*>(e);
        setFont(s);
        // The band may yet move to another page, so page numbers wait for emitItem.
        p.isSystem = true;
        p.system = s->value();
        const QString fmt = s->displayFormat();
        switch (s->value()) {
        case SystemValue::Value::PrintDateTime:
            it.text =
                formatValue(r_.printDateTime(), fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : fmt);
            break;
        case SystemValue::Value::PrintDate:
            it.text = formatValue(r_.printDateTime(), fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy") : fmt);
            break;
        case SystemValue::Value::PrintTime:
            it.text = formatValue(r_.printDateTime(), fmt.isEmpty() ? QStringLiteral("hh:nn:ss") : fmt);
            break;
        default:
            break; // page values are filled in when placed
        }
        break;
    }
    case Element::Kind::Line: {
        auto* l = static_cast<Line*>(e);
        it.kind = PageItem::Kind::Line;
        it.vertical = l->isVertical();
        it.penWidth = l->penWidth();
        it.color = l->color().rgba();
        break;
    }
    case Element::Kind::Shape: {
        auto* s = static_cast<Shape*>(e);
        it.kind = PageItem::Kind::Box;
        it.penWidth = s->penWidth();
        // An invalid colour is stored as 0, which has zero alpha and so is fully transparent.
        it.color = s->borderColor().isValid() ? s->borderColor().rgba() : 0;
        it.fill = s->fillColor().isValid() ? s->fillColor().rgba() : 0;
        break;
    }
    case Element::Kind::Image: {
        auto* im = static_cast<Image*>(e);
        if (im->picture().isNull())
            return false; // an empty frame prints nothing
        it.kind = PageItem::Kind::Image;
        it.image = m_.imageIndex(im->picture());
        break;
    }
    case Element::Kind::CheckBox: {
        auto* c = static_cast<CheckBox*>(e);
        it.kind = PageItem::Kind::CheckBox;
        // Without a field the box shows its own checked state; with one, a null or a missing row
        // reads as unchecked.
        it.checked = c->field().isEmpty() ? c->isChecked() : truthy(fieldValue());
        it.penWidth = 0.75;
        break;
    }
    case Element::Kind::SubReport:
        return false;
    }
    out.items.push_back(std::move(p));
    return true;
}

// Adds a copy of a prepared item to the current page, moved from band to page coordinates.
void Generator::emitItem(const Prepared& p, double bandTopMm)
{
    PageItem it = p.item;
    it.box.translate(0, bandTopMm);
    if (!p.lines.isEmpty())
        it.text = p.lines.join(u'\n');
    if (p.isSystem) {
        // The current page is the last in the model, so the page count so far is also its number.
        const QString page = QString::number(m_.pages.size());
        switch (p.system) {
        case SystemValue::Value::PageNumber:
            it.text = page;
            break;
        case SystemValue::Value::PageCount:
            it.deferred = PageItem::Deferred::PageCount;
            break;
        case SystemValue::Value::PageNOfM:
            // The current number is known and stored as text; the total is known only at the end
            // of the run, so the item is marked for resolveDeferred.
            it.deferred = PageItem::Deferred::PageNOfM;
            it.text = page;
            break;
        default:
            break;
        }
    }
    m_.pages.back().items.push_back(std::move(it));
}

// Puts a prepared band at y_ and moves y_ below it, opening pages as needed.
void Generator::place(PreparedBand& band)
{
    // A band taller than a whole page starts right here and is split; any
    // other band that does not fit moves to the next page.
    const bool fitsAPage = band.height <= bodyBottom() - bodyTop_ + kEps;
    if (fitsAPage && y_ + band.height > bodyBottom() + kEps && !atPageTop())
        newPage();
    // Noted after the possible page change, so sub-reports start from where the band really
    // landed.
    lastBandTop_ = y_;
    lastBandPage_ = m_.pages.size();
    if (y_ + band.height <= bodyBottom() + kEps) {
        for (const Prepared& p : band.items)
            emitItem(p, y_);
        y_ += band.height;
        return;
    }
    // Taller than a whole page: split at the page bottom, memos line by line.
    std::vector<Prepared> rest = std::move(band.items);
    double restHeight = band.height;
    while (true) {
        // Room left on this page, which is also the cut line in band coordinates, as item tops
        // count from y_.
        const double avail = bodyBottom() - y_;
        if (restHeight <= avail + kEps) {
            for (const Prepared& p : rest)
                emitItem(p, y_);
            y_ += restHeight;
            return;
        }
        std::vector<Prepared> carry;
        bool emitted = false;
        double carryBottom = 0;
        for (Prepared& p : rest) {
            const double top = p.item.box.top(), bottom = p.item.box.bottom();
            if (bottom <= avail + kEps) {
                emitItem(p, y_);
                emitted = true;
                continue;
            }
            if (top < avail - kEps && !p.lines.isEmpty() && p.lineSpacing > 0) {
                // With 250 mm of room, a memo at 240 mm with 20 lines of 5 mm prints int(10 / 5) =
                // 2 lines here; the other 18 continue at the top of the next page in a box 90 mm
                // high.
                const int fit = std::min<int>(p.lines.size(), int((avail - top + kEps) / p.lineSpacing));
                if (fit > 0) {
                    Prepared head = p;
                    head.lines = p.lines.mid(0, fit);
                    head.item.box.setHeight(fit * p.lineSpacing);
                    emitItem(head, y_);
                    emitted = true;
                    p.lines = p.lines.mid(fit);
                    p.item.box =
                        QRectF(p.item.box.left(), 0, p.item.box.width(), p.lines.size() * p.lineSpacing);
                } else {
                    // Not even one line fits above the cut, so the memo moves whole to the next
                    // page.
                    p.item.box.moveTop(0);
                }
            } else if (top >= avail - kEps) {
                // Wholly below the cut: it keeps its distance from it, so an item at 260 mm with
                // 250 mm of room lands at 10 mm.
                p.item.box.moveTop(top - avail);
            } else {
                // Items without lines cannot be cut, so one that crosses the cut moves whole to
                // the next page.
                p.item.box.moveTop(0);
            }
            carryBottom = std::max(carryBottom, p.item.box.bottom());
            carry.push_back(std::move(p));
        }
        if (!emitted && atPageTop()) {
            // Nothing fits even on an empty page: print it clipped rather than loop.
            for (const Prepared& p : carry)
                emitItem(p, y_);
            y_ = bodyBottom();
            return;
        }
        // Items moved whole can reach lower than the band's remainder. A 285 mm band with 250 mm
        // of room leaves 35 mm, but a picture from 240 to 280 mm moved to the top needs 40, so 40
        // is used.
        restHeight = std::max(restHeight - avail, carryBottom);
        rest = std::move(carry);
        newPage();
    }
}

void Generator::printSubReports(PreparedBand& band)
{
    if (band.subReports.empty())
        return;
    // Copied first, because bands printed inside the sub-reports overwrite these members through
    // place.
    const double bandTop = lastBandTop_;
    const size_t bandPage = lastBandPage_;
    const double bandEnd = y_;
    const size_t bandEndPage = m_.pages.size();
    // Ordered by design top, so that "below an earlier one" holds whatever the order of the
    // elements in the band.
    std::sort(band.subReports.begin(), band.subReports.end(),
              [](SubReport* a, SubReport* b) { return a->top() < b->top(); });
    bool first = true;
    for (SubReport* sub : band.subReports) {
        // A sub-report starts at its own top inside the band, below an earlier one.
        if (m_.pages.size() == bandPage) {
            const double top = bandTop + r_.toMm(sub->top()) + band.shift.value(sub);
            y_ = first ? top : std::max(y_, top);
        }
        first = false;
        const double savedX = xOffset_;
        // Added to the present indent, so nested sub-reports move further right at each level; it
        // is restored after the body.
        xOffset_ += r_.toMm(sub->left());
        runBandSet(*sub->body(), false);
        xOffset_ = savedX;
        // Elements set aside for this sub-report print right below its output, as a small band of
        // their own that can also break to a new page.
        auto it = afterSubItems_.find(sub);
        if (it != afterSubItems_.end()) {
            PreparedBand after;
            after.band = band.band;
            after.items = std::move(*it);
            afterSubItems_.erase(it);
            for (Prepared& p : after.items) {
                p.item.box.moveTop(std::max(0.0, p.item.box.top()));
                after.height = std::max(after.height, p.item.box.bottom());
            }
            place(after);
        }
    }
    // A short sub-report must not pull the next band up into this one. After a page break the old
    // end lies on another page and no longer counts.
    if (m_.pages.size() == bandEndPage)
        y_ = std::max(y_, bandEnd);
}

// Prints page headers and footers at a given height. It does not go through place, so it cannot
// start a page while newPage is at work, and the zero indent keeps a header straight when the page
// breaks inside a sub-report.
void Generator::printFixedBand(Band* band, double topMm)
{
    PreparedBand pb;
    const double savedX = xOffset_;
    xOffset_ = 0;
    if (prepare(band, pb)) {
        for (const Prepared& p : pb.items)
            emitItem(p, topMm);
        y_ = std::max(y_, topMm + pb.height);
        if (band->afterPrint())
            band->afterPrint()();
    }
    xOffset_ = savedX;
}

// ---- pages -------------------------------------------------------------------

double Generator::bodyBottom() const
{
    // The footer's designed height is reserved while the footer is visible. This is worked out on
    // each call, so a change in its visibility takes effect at once.
    double bottom = r_.paperMm().height() - r_.marginsMm().bottom();
    if (Band* f = r_.pageFooterBand(); f && f->isVisible())
        bottom -= r_.toMm(f->height());
    return bottom;
}

bool Generator::atPageTop() const
{
    return pageOpen_ && y_ <= bodyTop_ + kEps;
}

bool Generator::onlyGroupHeadersOnPage() const
{
    return atPageTop() ||
           (pageOpen_ && headersFromTopPage_ == m_.pages.size() && std::abs(y_ - headersFromTopY_) <= kEps);
}

void Generator::ensurePage()
{
    if (!pageOpen_)
        newPage();
}

void Generator::newPage()
{
    // The old page's footer must print before the new page is added, because items and page
    // numbers go to the last page in the model.
    if (pageOpen_)
        finishPage(false);
    // Finished pages may leave memory, except from the page where a group
    // still being kept together started: it may yet move to a fresh page.
    m_.pages.settle(keeps_.empty() ? m_.pages.size() : keeps_.front() - 1);
    // With a kept group that started on page 3, settle gets 2, so pages 1 and 2 are announced and
    // page 3 can still be rolled back.
    tellFinished(m_.pages.settled());
    m_.pages.emplace_back();
    pageOpen_ = true;
    y_ = r_.marginsMm().top();
    if (Band* h = r_.pageHeaderBand(); h && (m_.pages.size() > 1 || r_.printHeaderOnFirstPage()))
        printFixedBand(h, y_);
    // Read after the header has printed, so the body starts below it, or at the margin when there
    // is no header.
    bodyTop_ = y_;
}

void Generator::finishPage(bool last)
{
    Band* f = r_.pageFooterBand();
    if (f && (!last || r_.printFooterOnLastPage())) {
        // printFixedBand pushes y_ down to the end of the footer; the body's position is put back
        // afterwards.
        const double savedY = y_;
        printFixedBand(f, r_.paperMm().height() - r_.marginsMm().bottom() - r_.toMm(f->height()));
        y_ = savedY;
    }
}

Generator::Checkpoint Generator::checkpoint() const
{
    return Checkpoint{m_.pages.size(), m_.pages.empty() ? 0 : m_.pages.back().items.size(), y_, bodyTop_};
}

// Pages go first, so that back() is the page of the checkpoint. Items added to it since then,
// including its footer, are cut off, and the next newPage prints the footer again.
void Generator::rollback(const Checkpoint& cp)
{
    m_.pages.resize(cp.pages);
    m_.pages.back().items.resize(cp.items);
    y_ = cp.y;
    bodyTop_ = cp.bodyTop;
    pageOpen_ = true;
}

void Generator::resolveDeferred()
{
    m_.pages.resolveDeferred();
}

} // namespace report
