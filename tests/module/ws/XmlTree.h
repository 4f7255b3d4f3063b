/*
 * Builds the tree in one forward pass of a QXmlStreamReader: a stack of open elements tells where
 * the next element or piece of text belongs, and the root owns everything below it through the
 * children lists. The lookups return borrowed pointers, so the root must outlive them. They match
 * on the local name and ignore the namespace, which each node keeps for callers that need it.
 */
#pragma once
// A small read-only tree over an XML text, for asserting on written envelopes.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

struct XmlNode
{
    QString ns, name, text;
    QXmlStreamAttributes attributes;
    std::vector<std::unique_ptr<XmlNode>> children;

    const XmlNode* child(const QString& localName) const
    {
        // Searches direct children and returns the first match, so later siblings of the same name
        // are reached through children instead.
        for (const auto& c : children)
            if (c->name == localName)
                return c.get();
        return nullptr;
    }
    bool isNil() const
    {
        // Looked up by namespace, so the prefix used in the text does not matter. The value "1" is
        // not taken as nil.
        return attributes.value("http://www.w3.org/2001/XMLSchema-instance", "nil") == QLatin1String("true");
    }
    QStringList childNames() const
    {
        QStringList out;
        for (const auto& c : children)
            out << c->name;
        return out;
    }
};

// Null when the text is not well-formed.
inline std::unique_ptr<XmlNode> parseXml(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode*> stack;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto n = std::make_unique<XmlNode>();
            n->ns = r.namespaceUri().toString();
            n->name = r.name().toString();
            n->attributes = r.attributes();
            // Taken before the move below empties n. The node itself stays put on the heap, so the
            // pointer on the stack remains valid when the parent's children list grows.
            XmlNode* raw = n.get();
            if (stack.empty())
                root = std::move(n);
            else
                stack.back()->children.push_back(std::move(n));
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one text in several pieces, so they are appended. White space
            // between child elements ends up in the parent's text as well.
            if (!stack.empty())
                stack.back()->text += r.text();
            break;
        default:
            break;
        }
    }
    if (r.hasError())
        return nullptr;
    return root;
}

// The operation element inside Envelope/Body.
inline const XmlNode* bodyContent(const XmlNode* envelope)
{
    if (!envelope)
        return nullptr;
    const XmlNode* body = envelope->child("Body");
    return body && !body->children.empty() ? body->children.front().get() : nullptr;
}
