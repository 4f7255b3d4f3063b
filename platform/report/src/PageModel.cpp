/*
 * Stores finished pages and converts them to and from JSON. Items refer to fonts and images by
 * index into tables shared by the whole model, which fontIndex and imageIndex fill without
 * duplicates. toJson writes those tables once beside the pages; fromJson reads them first and then
 * checks the items against them, throwing ReportError on bad input. find and texts look printed
 * items up by element name or page.
 */
#include "report/PageModel.h"
#include "report/ReportError.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

namespace report {

int PageModel::fontIndex(const FontSpec& font)
{
    // Searches from the newest entry back, so a font used a moment ago is found quickly. The test
    // steps i down after comparing it with zero, so the unsigned counter ends correctly after
    // index 0, also for an empty table.
    for (size_t i = fonts.size(); i-- > 0;)
        if (fonts[i] == font)
            return int(i);
    fonts.push_back(font);
    return int(fonts.size() - 1);
}

int PageModel::imageIndex(const QImage& image)
{
    // Copies of one QImage share a cache key, which saves comparing pixels; separate images with
    // equal content are still merged by the second test.
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i].cacheKey() == image.cacheKey() || images[i] == image)
            return int(i);
    images.push_back(image);
    return int(images.size() - 1);
}

QRectF PageModel::printableMm() const
{
    // A 210 x 297 mm paper with 10 mm margins gives a 190 x 277 mm area starting at (10, 10).
    return QRectF(QPointF(0, 0), paperMm).marginsRemoved(marginsMm);
}

std::vector<PageModel::Found> PageModel::find(const QString& element) const
{
    std::vector<Found> out;
    for (size_t p = 0; p < pages.size(); ++p) {
        // The shared holder goes into each result and keeps the page alive as long as the item
        // pointer is in use. When it is null, the item is read from the model's own page, and the
        // pointer depends on that page staying unchanged.
        std::shared_ptr<const Page> holder = pages.share(p);
        for (const PageItem& it : (holder ? *holder : pages[p]).items)
            if (it.element == element)
                out.push_back({int(p), &it, holder});
    }
    return out;
}

QStringList PageModel::texts(int page) const
{
    QStringList out;
    // Pages count from zero here; a number out of range gives an empty list, not an error.
    if (page < 0 || page >= pageCount())
        return out;
    for (const PageItem& it : pages[page].items)
        if (it.kind == PageItem::Kind::Text)
            out.append(it.text);
    return out;
}

namespace {

// The order must follow PageItem::Kind, and kAligns below must follow Alignment: toJson uses the
// enum value as the index and fromJson casts the index back, so a reordered enum would change what
// saved models mean.
const char* const kKinds[] = {"text", "line", "box", "image", "checkbox"};
const char* const kAligns[] = {"left", "center", "right"};

QJsonArray rectJson(const QRectF& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QRectF rectFrom(const QJsonValue& v)
{
    // A missing or non-array value turns into an empty array, so it is rejected by the size check
    // too.
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        throw ReportError(QStringLiteral("Page model: a box needs four numbers"));
    return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

QString colorName(QRgb c)
{
    // The name includes alpha, so a transparent fill survives saving and loading.
    return QColor::fromRgba(c).name(QColor::HexArgb);
}

// A missing colour takes the fallback, but a string that is not a colour is an error.
QRgb colorFrom(const QJsonValue& v, QRgb fallback)
{
    if (!v.isString())
        return fallback;
    const QColor c = QColor::fromString(v.toString());
    if (!c.isValid())
        throw ReportError(QStringLiteral("Page model: bad colour \"%1\"").arg(v.toString()));
    return c.rgba();
}

// Returns the position of a name in its table. Unknown names throw, so the callers can cast the
// result to the enum without a range check.
template <size_t N> int indexOf(const char* const (&names)[N], const QString& s)
{
    for (size_t i = 0; i < N; ++i)
        if (s == QLatin1String(names[i]))
            return int(i);
    throw ReportError(QStringLiteral("Page model: unknown value \"%1\"").arg(s));
}

} // namespace

// Writes the model as it stands. The deferred mark of an item is not saved, so page totals must be
// resolved first, as Generator::run does before it returns.
QJsonObject PageModel::toJson() const
{
    QJsonArray fontsJson;
    for (const FontSpec& f : fonts)
        fontsJson.append(QJsonObject{{"family", f.family},
                                     {"size", f.pointSize},
                                     {"bold", f.bold},
                                     {"italic", f.italic},
                                     {"underline", f.underline},
                                     {"color", colorName(f.color.rgba())}});
    QJsonArray imagesJson;
    for (const QImage& img : images) {
        // Each image is embedded as base64 PNG text, so the JSON needs no other files. Position in
        // the array is the index that items refer to.
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        imagesJson.append(QString::fromLatin1(png.toBase64()));
    }
    QJsonArray pagesJson;
    for (const Page& page : pages) {
        QJsonArray items;
        for (const PageItem& it : page.items) {
            QJsonObject o{{"kind", kKinds[int(it.kind)]},
                          {"band", it.band},
                          {"element", it.element},
                          {"box", rectJson(it.box)},
                          {"bandBox", rectJson(it.bandBox)}};
            // Only the fields that matter to the kind are written; fromJson gives the others
            // defaults.
            switch (it.kind) {
            case PageItem::Kind::Text:
                o["text"] = it.text;
                o["font"] = it.font;
                o["align"] = kAligns[int(it.alignment)];
                o["color"] = colorName(it.color);
                break;
            case PageItem::Kind::Line:
                o["vertical"] = it.vertical;
                o["pen"] = it.penWidth;
                o["color"] = colorName(it.color);
                break;
            case PageItem::Kind::Box:
                o["pen"] = it.penWidth;
                o["color"] = colorName(it.color);
                o["fill"] = colorName(it.fill);
                break;
            case PageItem::Kind::Image:
                o["image"] = it.image;
                break;
            case PageItem::Kind::CheckBox:
                o["checked"] = it.checked;
                o["pen"] = it.penWidth;
                break;
            }
            items.append(o);
        }
        pagesJson.append(QJsonObject{{"items", items}});
    }
    return QJsonObject{
        {"paper", QJsonArray{paperMm.width(), paperMm.height()}},
        {"margins", QJsonArray{marginsMm.left(), marginsMm.top(), marginsMm.right(), marginsMm.bottom()}},
        {"unit", unit == Unit::Millimetre ? "mm" : "px"},
        {"fonts", fontsJson},
        {"images", imagesJson},
        {"pages", pagesJson}};
}

QByteArray PageModel::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

// Builds a model from JSON. Fonts and images must be read before the pages, since item indices are
// checked against the table sizes.
PageModel PageModel::fromJson(const QJsonObject& json)
{
    if (!json.value("pages").isArray() || !json.value("paper").isArray())
        throw ReportError(QStringLiteral("Not a page model: \"paper\" and \"pages\" are required"));
    PageModel m;
    const QJsonArray paper = json.value("paper").toArray();
    m.paperMm = QSizeF(paper.at(0).toDouble(), paper.at(1).toDouble());
    if (json.contains("margins")) {
        const QJsonArray margins = json.value("margins").toArray();
        if (margins.size() != 4)
            throw ReportError(QStringLiteral("Page model: the margins need four numbers"));
        m.marginsMm = QMarginsF(margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(),
                                margins[3].toDouble());
    }
    // Any value other than "px", or none, reads as millimetres.
    m.unit = json.value("unit").toString() == u"px" ? Unit::ScreenPixel : Unit::Millimetre;
    for (const QJsonValue& v : json.value("fonts").toArray()) {
        const QJsonObject o = v.toObject();
        FontSpec f;
        f.family = o.value("family").toString();
        f.pointSize = o.value("size").toDouble();
        f.bold = o.value("bold").toBool();
        f.italic = o.value("italic").toBool();
        f.underline = o.value("underline").toBool();
        // A font without a colour becomes opaque black.
        f.color = QColor::fromRgba(colorFrom(o.value("color"), 0xff000000));
        m.fonts.push_back(f);
    }
    for (const QJsonValue& v : json.value("images").toArray()) {
        QImage img;
        if (!img.loadFromData(QByteArray::fromBase64(v.toString().toLatin1()), "PNG"))
            throw ReportError(QStringLiteral("Page model: an image is not a PNG"));
        m.images.push_back(img);
    }
    for (const QJsonValue& pv : json.value("pages").toArray()) {
        Page page;
        for (const QJsonValue& iv : pv.toObject().value("items").toArray()) {
            const QJsonObject o = iv.toObject();
            PageItem it;
            it.kind = PageItem::Kind(indexOf(kKinds, o.value("kind").toString()));
            it.band = o.value("band").toString();
            it.element = o.value("element").toString();
            it.box = rectFrom(o.value("box"));
            it.bandBox = rectFrom(o.value("bandBox"));
            it.text = o.value("text").toString();
            // A missing index becomes -1, which the check below rejects for text items, while
            // kinds that use no font pass.
            it.font = o.value("font").toInt(-1);
            if (o.contains("align"))
                it.alignment = Alignment(indexOf(kAligns, o.value("align").toString()));
            // The item's own default serves as the fallback, so kinds saved without a colour load
            // unchanged.
            it.color = colorFrom(o.value("color"), it.color);
            it.fill = colorFrom(o.value("fill"), 0);
            it.penWidth = o.value("pen").toDouble();
            it.vertical = o.value("vertical").toBool();
            it.checked = o.value("checked").toBool();
            it.image = o.value("image").toInt(-1);
            if (it.kind == PageItem::Kind::Text && (it.font < 0 || it.font >= int(m.fonts.size())))
                throw ReportError(QStringLiteral("Page model: text item with an unknown font"));
            // With 3 images, indices 0 to 2 pass. Checking here means that later code can index
            // the tables directly.
            if (it.kind == PageItem::Kind::Image && (it.image < 0 || it.image >= int(m.images.size())))
                throw ReportError(QStringLiteral("Page model: image item with an unknown image"));
            page.items.push_back(std::move(it));
        }
        m.pages.push_back(std::move(page));
    }
    return m;
}

PageModel PageModel::fromJsonBytes(const QByteArray& bytes)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    // Valid JSON whose top level is an array is refused as well, since a model is an object.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw ReportError(QStringLiteral("Not a page model: %1").arg(err.errorString()));
    return fromJson(doc.object());
}

} // namespace report
