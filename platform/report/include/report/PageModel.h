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
    bool checked = false;        // check boxes
    bool vertical = false;       // lines
    int font = -1;               // index into PageModel::fonts (text)
    int image = -1;              // index into PageModel::images
    QString band;
    QString element;
    QString text;                // lines separated by '\n' for memos
    QRectF box;                  // page millimetres
    QRectF bandBox;              // design units, relative to the band
    QRgb color = 0xff000000;     // text, line or border colour; alpha 0: none
    QRgb fill = 0;               // box fill; alpha 0: none
    double penWidth = 0;         // points

    bool operator==(const PageItem&) const = default;
};

struct Page
{
    std::vector<PageItem> items;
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
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The part of the paper inside the margins, in page millimetres.
    QRectF printableMm() const;
    int fontIndex(const FontSpec& font);
    int imageIndex(const QImage& image);

    // Items printed by the named element, in print order, with their page index.
    struct Found { int page; const PageItem* item; };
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
