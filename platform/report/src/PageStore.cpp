/*
 * Holds a long report's pages with bounded memory: indexes below onDisk_ live in a temporary file
 * at the offsets in extents_, the rest in memory_, so page i in memory is memory_[i - onDisk_].
 * Appending a page is what triggers writing out, and only pages below settled_ may go. Disk pages
 * are decoded on demand through a small cache. Page totals are unknown while pages are being
 * written, so they are filled in by resolveDeferred() for memory and at each decoding for disk.
 */
#include "report/PageModel.h"
#include "report/ReportError.h"
#include "rtl/Language.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

#include <atomic>
#include <stdexcept>

namespace report {

namespace {

// A ninth decoded page pushes out the least recently used one, see readBack().
constexpr size_t kCachedPages = 8;

std::atomic<size_t>& memoryPagesSetting()
{
    static std::atomic<size_t> pages{200};
    return pages;
}

// Field order and widths are the file format: readItem() must mirror every change here. The
// deferred mark is stored too, so that the total can still be filled in after reading.
void writeItem(QDataStream& out, const PageItem& it)
{
    out << quint8(it.kind) << quint8(it.alignment) << quint8(it.deferred) << it.checked << it.vertical
        << qint32(it.font) << qint32(it.image) << it.band << it.element << it.text << it.box << it.bandBox
        << quint32(it.color) << quint32(it.fill) << it.penWidth;
}

void readItem(QDataStream& in, PageItem& it)
{
    quint8 kind = 0, alignment = 0, deferred = 0;
    qint32 font = -1, image = -1;
    quint32 color = 0, fill = 0;
    in >> kind >> alignment >> deferred >> it.checked >> it.vertical >> font >> image >> it.band >>
        it.element >> it.text >> it.box >> it.bandBox >> color >> fill >> it.penWidth;
    it.kind = PageItem::Kind(kind);
    it.alignment = Alignment(alignment);
    it.deferred = PageItem::Deferred(deferred);
    it.font = font;
    it.image = image;
    it.color = color;
    it.fill = fill;
}

// For PageNOfM the text holds the page's own number: "3" with total "12" becomes "Página 3 de 12".
// Clearing the mark keeps a second pass from wrapping the finished text again.
void resolveItems(Page& page, const QString& total)
{
    for (PageItem& it : page.items) {
        if (it.deferred == PageItem::Deferred::PageCount)
            it.text = total;
        else if (it.deferred == PageItem::Deferred::PageNOfM)
            it.text = QStringLiteral("Página %1 de %2").arg(it.text, total);
        it.deferred = PageItem::Deferred::None;
    }
}

} // namespace

// The temporary file of the pages written out; removed with its last store.
struct PageStore::File
{
    QTemporaryFile file{QDir::tempPath() + QStringLiteral("/quintara-pages-XXXXXX")};
    bool usable = false;
};

PageStore::PageStore() = default;
PageStore::PageStore(const PageStore& other) = default;
PageStore::PageStore(PageStore&& other) noexcept = default;
PageStore& PageStore::operator=(const PageStore& other) = default;
PageStore& PageStore::operator=(PageStore&& other) noexcept = default;
PageStore::~PageStore() = default;

size_t PageStore::memoryPages()
{
    return memoryPagesSetting();
}

// The limit is shared by all stores of the process; 0 is raised to 1.
void PageStore::setMemoryPages(size_t pages)
{
    memoryPagesSetting() = std::max<size_t>(1, pages);
}

// No bounds check here, unlike at(). A reference to a disk page holds only while the cache keeps
// that page; share() gives a pointer that outlives eviction.
const Page& PageStore::operator[](size_t index) const
{
    if (index >= onDisk_)
        return memory_[index - onDisk_];
    return *readBack(index);
}

const Page& PageStore::at(size_t index) const
{
    if (index >= size())
        throw std::out_of_range("report page index out of range");
    return (*this)[index];
}

std::shared_ptr<const Page> PageStore::share(size_t index) const
{
    // Pages in memory live as long as the store does.
    return index < onDisk_ ? readBack(index) : nullptr;
}

// Leaves settled_ alone, so earlier pages may still be changed until settle() releases them;
// push_back() releases them all.
void PageStore::emplace_back()
{
    memory_.emplace_back();
    writeOut();
}

void PageStore::push_back(Page page)
{
    settled_ = size();
    memory_.push_back(std::move(page));
    writeOut();
}

void PageStore::resize(size_t count)
{
    if (count < onDisk_)
        throw std::logic_error("report pages already written out cannot be dropped");
    // Pages on disk are not counted in memory_. Lowering settled_ afterwards keeps pages added
    // later from counting as finished.
    memory_.resize(count - onDisk_);
    settled_ = std::min(settled_, count);
}

// Pages before index will not change any more. The mark never moves back here, and nothing is
// written until the next append.
void PageStore::settle(size_t index)
{
    settled_ = std::max(settled_, std::min(index, size()));
}

void PageStore::resolveDeferred()
{
    total_ = QString::number(size());
    for (Page& page : memory_)
        resolveItems(page, total_);
    // Cached pages were decoded without this total; dropping them makes the next read resolve
    // them.
    cache_.clear();
}

void PageStore::writeOut()
{
    // The last page stays: it is the one being filled.
    const size_t until = std::min(settled_, size() - 1);
    // Nothing is written up to the limit, then everything settled goes at once. With a limit of
    // 200, push_back() of page 201 writes 200 pages and keeps one; from then on each push_back()
    // writes one more.
    if (until <= onDisk_ || (onDisk_ == 0 && size() <= memoryPages()))
        return;
    if (!file_) {
        file_ = std::make_shared<File>();
        file_->usable = file_->file.open();
    }
    if (!file_->usable)
        return; // no room for a temporary file: the pages stay in memory
    QFile& f = file_->file;
    // Reading moves the file position, and copies of a store share the file, so each batch starts
    // at the current end.
    if (!f.seek(f.size()))
        return;
    size_t written = 0;
    QByteArray bytes;
    for (; onDisk_ + written < until; ++written) {
        // onDisk_ does not move until the loop is over, so written indexes memory_ directly.
        const Page& page = memory_[written];
        bytes.clear();
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(page.items.size());
        for (const PageItem& it : page.items)
            writeItem(out, it);
        const qint64 at = f.pos();
        if (f.write(bytes) != bytes.size()) {
            // A full disk: what was not written stays in memory.
            f.resize(at);
            // Stops further writing for every store sharing the file; pages already written remain
            // readable through their extents.
            file_->usable = false;
            break;
        }
        extents_.emplace_back(at, bytes.size());
    }
    // Only pages with a recorded extent leave memory, which keeps both index ranges adjoining.
    memory_.erase(memory_.begin(), memory_.begin() + std::ptrdiff_t(written));
    onDisk_ += written;
}

std::shared_ptr<const Page> PageStore::readBack(size_t index) const
{
    for (size_t i = cache_.size(); i-- > 0;)
        if (cache_[i].first == index) {
            auto found = cache_[i];
            cache_.erase(cache_.begin() + std::ptrdiff_t(i));
            // Moving a hit to the back keeps the front as the least recently used entry.
            cache_.push_back(found);
            return found.second;
        }
    QFile& f = file_->file;
    const auto [at, length] = extents_.at(index);
    QByteArray bytes;
    if (f.seek(at))
        bytes = f.read(length);
    if (bytes.size() != length)
        throw ReportError(
            rtl::traduz(QStringLiteral("Não foi possível ler de volta a página %1 do relatório em %2"),
                        QStringLiteral("No se pudo volver a leer la página %1 del informe en %2"),
                        QStringLiteral("Page %1 of the report could not be read back from %2"))
                .arg(index + 1)
                .arg(f.fileName()));
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    auto page = std::make_shared<Page>();
    quint32 count = 0;
    in >> count;
    // Each item takes more than one byte, so a larger count cannot be real; checking first avoids
    // a huge allocation in resize().
    if (count > quint32(length))
        throw ReportError(rtl::traduz(QStringLiteral("A página %1 do relatório está danificada em %2"),
                                      QStringLiteral("La página %1 del informe está dañada en %2"),
                                      QStringLiteral("Page %1 of the report is damaged in %2"))
                              .arg(index + 1)
                              .arg(f.fileName()));
    page->items.resize(count);
    for (PageItem& it : page->items)
        readItem(in, it);
    if (in.status() != QDataStream::Ok)
        throw ReportError(rtl::traduz(QStringLiteral("A página %1 do relatório está danificada em %2"),
                                      QStringLiteral("La página %1 del informe está dañada en %2"),
                                      QStringLiteral("Page %1 of the report is damaged in %2"))
                              .arg(index + 1)
                              .arg(f.fileName()));
    if (!total_.isEmpty())
        resolveItems(*page, total_);
    if (cache_.size() >= kCachedPages)
        cache_.erase(cache_.begin());
    cache_.emplace_back(index, page);
    return page;
}

} // namespace report
