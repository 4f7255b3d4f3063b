#pragma once
// The paginated result of a report: pages of positioned items. Renderers draw
// it; tests and the JSON dump read it. Boxes are in page millimetres, with the
// same box also in the design unit relative to the top-left of the band that
// printed it.

#include "report/Elements.h"
#include "report/FontSpec.h"
#include "report/Units.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QMarginsF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <iterator>
#include <memory>
#include <vector>

namespace report {

struct PageItem
{
    enum class Kind : quint8 { Text, Line, Box, Image, CheckBox };
    // Text items whose text the engine fills in once the page count is known.
    enum class Deferred : quint8 { None, PageCount, PageNOfM };

    Kind kind = Kind::Text;
    Alignment alignment = Alignment::Left;
    Deferred deferred = Deferred::None;
    bool checked = false;  // check boxes
    bool vertical = false; // lines
    int font = -1;         // index into PageModel::fonts (text)
    int image = -1;        // index into PageModel::images
    QString band;
    QString element;
    QString text;            // lines separated by '\n' for memos
    QRectF box;              // page millimetres
    QRectF bandBox;          // design units, relative to the band
    QRgb color = 0xff000000; // text, line or border colour; alpha 0: none
    QRgb fill = 0;           // box fill; alpha 0: none
    double penWidth = 0;     // points

    bool operator==(const PageItem&) const = default;
};

struct Page
{
    std::vector<PageItem> items;
};

// The pages of a page model. A small report keeps every page in memory; once a
// report passes memoryPages() pages, the pages that will not change again go to
// a temporary file as they are made, indexed by page, and are read back through
// a small cache of recently used pages. A long report thus holds only a few
// pages at a time, and the preview still pages back and forth.
class PageStore
{
  public:
    PageStore();
    PageStore(const PageStore& other);
    PageStore(PageStore&& other) noexcept;
    PageStore& operator=(const PageStore& other);
    PageStore& operator=(PageStore&& other) noexcept;
    ~PageStore();

    size_t size() const { return onDisk_ + memory_.size(); }
    bool empty() const { return size() == 0; }
    // A page read back from the file stays valid until several other pages
    // have been read; share() keeps one for as long as the handle is held.
    const Page& operator[](size_t index) const;
    const Page& at(size_t index) const;
    const Page& front() const { return (*this)[0]; }
    std::shared_ptr<const Page> share(size_t index) const;

    // The last page: always in memory, the one the engine is filling.
    Page& back() { return memory_.back(); }
    const Page& back() const { return memory_.back(); }
    void emplace_back();
    void push_back(Page page);
    // Drops the pages after the first count ones; only pages still in memory
    // can be dropped (see settle).
    void resize(size_t count);

    // Pages before index will not change any more: they may go to the file.
    void settle(size_t index);
    // Fills in the texts that wait for the page count, also in pages that are
    // read back from the file later.
    void resolveDeferred();
    // Pages already written to the file.
    size_t pagesOnDisk() const { return onDisk_; }
    // Pages that will not change any more (see settle).
    size_t settled() const { return settled_; }

    // Pages a report keeps in memory before it writes them out (at least 1).
    static size_t memoryPages();
    static void setMemoryPages(size_t pages);

    class const_iterator
    {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = const Page*;
        using reference = const Page&;
        const_iterator(const PageStore* store, size_t index) : store_(store), index_(index) {}
        const Page& operator*() const { return (*store_)[index_]; }
        const Page* operator->() const { return &(*store_)[index_]; }
        const_iterator& operator++()
        {
            ++index_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++index_;
            return old;
        }
        bool operator==(const const_iterator& o) const { return index_ == o.index_ && store_ == o.store_; }

      private:
        const PageStore* store_;
        size_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

  private:
    struct File;
    void writeOut();
    std::shared_ptr<const Page> readBack(size_t index) const;

    std::shared_ptr<File> file_;                     // shared by copies; only ever appended to
    std::vector<std::pair<qint64, qint64>> extents_; // page i's place and size in the file
    size_t onDisk_ = 0;
    size_t settled_ = 0;
    std::vector<Page> memory_; // pages onDisk_ onwards
    QString total_;            // page count for deferred texts, once known
    mutable std::vector<std::pair<size_t, std::shared_ptr<const Page>>> cache_; // most recent last
};

class PageModel
{
  public:
    QSizeF paperMm{210.0, 297.0};
    // The report's margins: nothing is drawn outside the paper less these.
    QMarginsF marginsMm;
    Unit unit = Unit::Millimetre;
    std::vector<FontSpec> fonts;
    std::vector<QImage> images;
    PageStore pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The part of the paper inside the margins, in page millimetres.
    QRectF printableMm() const;
    int fontIndex(const FontSpec& font);
    int imageIndex(const QImage& image);

    // Items printed by the named element, in print order, with their page index.
    // A found item on a page read back from the file keeps its page alive.
    struct Found
    {
        int page;
        const PageItem* item;
        std::shared_ptr<const Page> holder = {};
    };
    std::vector<Found> find(const QString& element) const;
    // Every text on a page, in print order.
    QStringList texts(int page) const;

    QJsonObject toJson() const;
    QByteArray toJsonBytes() const;
    // Throws ReportError on a document that is not a page model.
    static PageModel fromJson(const QJsonObject& json);
    static PageModel fromJsonBytes(const QByteArray& bytes);
};

} // namespace report
