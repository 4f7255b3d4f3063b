// The SOAP runtime on its own: settings texts, holders, registry errors, and
// the writer and reader over a small hand-described data class.

#include "soap/Envelope.h"
#include "soap/InvokableRegistry.h"
#include "soap/Settings.h"
#include "soap/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

// A tree node with an optional text and an optional child.
class Node : public soap::TRemotable
{
  public:
    QString name;
    // Kept apart from the text so that an empty name that was given can be told from one that was
    // never given.
    bool nameSet = false;
    std::unique_ptr<Node> child;
    // True with a null child means "given, but without a value", which is written as nil. False
    // leaves the element out.
    bool childSet = false;
    const soap::RemotableClass& remotableClass() const override { return cls; }
    // Only declared here, because its definition needs the member table, and the table in turn
    // takes its address.
    static const soap::RemotableClass cls;
};

// The result is a raw owning pointer; whoever calls the factory through the class description must
// take charge of it.
soap::TRemotable* createNode()
{
    return new Node;
}

// The writer follows the order of this table, so Name comes before Child in the XML. The three
// functions of an entry tell whether the member is given, read it and store it. The declared kind
// must match what they exchange: QString for Text, a TRemotable pointer for Object.
const soap::MemberInfo nodeMembers[] = {
    {"Name",
     {soap::Kind::Text, soap::xmlns::xsd, "string", nullptr, nullptr, nullptr, nullptr},
     soap::IS_OPTN | soap::IS_NLBL,
     [](const soap::TRemotable& o) { return static_cast<const Node&>(o).nameSet; },
     [](const soap::TRemotable& o) { return soap::Value(static_cast<const Node&>(o).name); },
     [](soap::TRemotable& o, soap::OwnedValue&& v) {
         // The cast is unchecked. It holds because this table is attached only to Node::cls, so
         // the object has to be a Node or derive from it.
         auto& n = static_cast<Node&>(o);
         n.name = std::get<QString>(v);
         n.nameSet = true;
     }},
    {"Child",
     {soap::Kind::Object, "urn:test", "Node", &Node::cls, nullptr, nullptr, nullptr},
     soap::IS_OPTN | soap::IS_NLBL,
     [](const soap::TRemotable& o) { return static_cast<const Node&>(o).childSet; },
     [](const soap::TRemotable& o) {
         // The cast to the base pointer selects the object alternative of Value. The pointer is
         // only lent; the node keeps its child, and a null child is passed on as null.
         return soap::Value(static_cast<const soap::TRemotable*>(static_cast<const Node&>(o).child.get()));
     },
     [](soap::TRemotable& o, soap::OwnedValue&& v) {
         auto& n = static_cast<Node&>(o);
         // Ownership moves from the base class pointer to the typed one. release() gives it up
         // first, so the child is not deleted twice, and reset() frees an earlier child.
         n.child.reset(static_cast<Node*>(std::get<std::unique_ptr<soap::TRemotable>>(v).release()));
         n.childSet = true;
     }},
};
// The last number is the length of the member table and must be changed together with it.
const soap::RemotableClass Node::cls = {"Node", nullptr, &createNode, nodeMembers, 2};

const soap::ParamType putParams[] = {
    {"node", {soap::Kind::Object, "urn:test", "Node", &Node::cls, nullptr, nullptr, nullptr}}};
// Both counts, here and in ITest below, are kept by hand as well. The tables are linked by
// pointer, so they need static storage.
const soap::OperationType testOps[] = {
    {"Put", putParams, 1, {soap::Kind::Object, "urn:test", "Node", &Node::cls, nullptr, nullptr, nullptr}}};
const soap::InterfaceType ITest = {"ITest", testOps, 1};

class Runtime : public ::testing::Test
{
  protected:
    // Runs once before the first test of the suite, because the registries are shared by the whole
    // process. The interface has to come first: the later calls look it up and throw if it is
    // unknown.
    static void SetUpTestSuite()
    {
        auto& inv = soap::InvRegistry();
        inv.RegisterInterface(ITest, "urn:svc", "utf-8");
        // The placeholder is replaced by the external operation name, which gives
        // "urn:svc/PutNode".
        inv.RegisterDefaultSOAPAction(ITest, "urn:svc/%operationName%");
        inv.RegisterInvokeOptions(ITest, soap::ioDocument);
        inv.RegisterMethodInfo(ITest, "Put", "PutNode", "[ReturnName=\"PutResult\"]",
                               soap::IS_OPTN | soap::IS_NLBL);
        inv.RegisterParamInfo(ITest, "Put", "node", "", "[Namespace=\"urn:test\"]", soap::IS_NLBL);
        // The class gets two names: "Node2" is the one in the registry, "Node" the one used in the
        // XML.
        soap::RemClassRegistry().RegisterXSClass(Node::cls, "urn:test", "Node2", "Node");
    }
};

TEST(Settings, ParsesAndFormatsTheBracketedList)
{
    const soap::Settings s = soap::parseSettings("[Namespace=\"urn:a\", ArrayItemName=\"string\"]");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(soap::settingValue(s, "ArrayItemName"), "string");
    EXPECT_EQ(soap::formatSettings(s), "[Namespace=\"urn:a\", ArrayItemName=\"string\"]");
    EXPECT_TRUE(soap::parseSettings("").isEmpty());
    // In order: no brackets, no value, no quotes, no comma between entries, a trailing comma, an
    // empty name and an unclosed quote.
    for (const char* bad : {"Namespace=\"x\"", "[Namespace]", "[Namespace=x]", "[A=\"1\" B=\"2\"]",
                            "[A=\"1\",]", "[=\"1\"]", "[A=\"1]"})
        EXPECT_THROW(soap::parseSettings(bad), soap::Error) << bad;
}

TEST(Holders, DecimalKeepsExactTextAndRejectsNonNumbers)
{
    // The text is kept without its outer blanks but with its last zero, which a double would lose.
    EXPECT_EQ(soap::TXSDecimal(" 1234.50 ").decimalString(), "1234.50");
    EXPECT_EQ(soap::TXSDecimal::fromDouble(12.5)->decimalString(), "12.5");
    EXPECT_EQ(soap::TXSDecimal::fromDouble(-3)->decimalString(), "-3");
    EXPECT_EQ(soap::TXSDecimal().decimalString(), "0");
    for (const char* bad : {"", "1,5", "1e3", "abc", "1.2.3", "NaN"}) {
        // The same bad text gives null from fromString and an exception from the constructor, so
        // callers choose how to be told.
        EXPECT_EQ(soap::TXSDecimal::fromString(bad), nullptr) << bad;
        EXPECT_THROW(soap::TXSDecimal{bad}, soap::Error) << bad;
    }
}

TEST(Holders, DateTimeReadsAndWritesXmlSchemaText)
{
    auto d = soap::TXSDateTime::fromXSText("2024-03-01T08:30:00Z");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nativeToXS(), "2024-03-01T08:30:00Z");
    // Offset and milliseconds come back as they were read; the time is not converted to UTC.
    EXPECT_EQ(soap::TXSDateTime::fromXSText("2024-03-01T08:30:00.250-03:00")->nativeToXS(),
              "2024-03-01T08:30:00.250-03:00");
    EXPECT_EQ(soap::TXSDateTime::fromXSText("01/03/2024"), nullptr);
    EXPECT_EQ(soap::TXSDateTime().nativeToXS(), "0001-01-01T00:00:00");
}

TEST_F(Runtime, RegistrationErrorsAreReported)
{
    auto& inv = soap::InvRegistry();
    EXPECT_THROW(inv.RegisterParamInfo(ITest, "Put", "nope", "", "", 0), soap::Error);
    EXPECT_THROW(inv.RegisterMethodInfo(ITest, "Nope", "", "", 0), soap::Error);
    // The method exists but the settings text is broken. The call must fail before it replaces
    // anything, as the last check of this test confirms.
    EXPECT_THROW(inv.RegisterMethodInfo(ITest, "Put", "", "[ReturnName=", 0), soap::Error);
    const soap::InterfaceType unregistered = {"IUnregistered", testOps, 1};
    EXPECT_THROW(inv.RegisterDefaultSOAPAction(unregistered, "x"), soap::Error);
    EXPECT_THROW(
        soap::RemClassRegistry().RegisterExternalPropName(Node::cls, "Nope", "[ArrayItemName=\"x\"]"),
        soap::Error);
    // What was registered before stays as it was.
    EXPECT_EQ(inv.findMethod("ITest", "Put")->settingsText, "[ReturnName=\"PutResult\"]");
}

TEST_F(Runtime, ExternalNameRenamesTheOperationOnTheWire)
{
    // monostate stands for "no value". The parameter is registered as nullable, so it is written
    // as a nil element and not left out.
    const soap::Request r = soap::writeRequest("ITest", "Put", {std::monostate{}});
    EXPECT_EQ(r.soapAction, "urn:svc/PutNode");
    EXPECT_TRUE(r.envelope.contains(":PutNode xmlns:")) << r.envelope.constData();
    EXPECT_TRUE(r.envelope.contains("<n2:node xmlns:n2=\"urn:test\" xsi:nil=\"true\"/>"))
        << r.envelope.constData();
}

TEST_F(Runtime, WritesAndReadsANestedTree)
{
    Node root;
    root.name = "root";
    root.nameSet = true;
    root.child = std::make_unique<Node>();
    root.childSet = true;
    root.child->childSet = true; // specified without a value: nil
    // The request borrows the tree, so root may live on the stack.
    const soap::Request r = soap::writeRequest("ITest", "Put", {static_cast<const soap::TRemotable*>(&root)});
    EXPECT_TRUE(
        r.envelope.contains("<n2:Name>root</n2:Name><n2:Child><n2:Child xsi:nil=\"true\"/></n2:Child>"))
        << r.envelope.constData();

    // Name and Child have no prefix and so fall into the default namespace "urn:svc", not the
    // "urn:test" of their class. The reader is expected to match them all the same.
    const QByteArray resp =
        "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><PutNodeResponse "
        "xmlns=\"urn:svc\">"
        "<PutResult><Name>a</Name><Child><Name>b</Name></Child></PutResult></PutNodeResponse></e:Body></"
        "e:Envelope>";
    soap::OwnedValue v = soap::readResponse("ITest", "Put", resp);
    // v keeps ownership of the whole tree; obj and n only point into it.
    auto& obj = std::get<std::unique_ptr<soap::TRemotable>>(v);
    auto* n = dynamic_cast<Node*>(obj.get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name, "a");
    ASSERT_NE(n->child, nullptr);
    EXPECT_EQ(n->child->name, "b");
    // The inner node had no Child element, so its flag must stay false.
    EXPECT_FALSE(n->child->childSet);
}

// A node class that nobody registered.
class Stray : public Node
{
  public:
    const soap::RemotableClass& remotableClass() const override { return strayCls; }
    static const soap::RemotableClass strayCls;
};
soap::TRemotable* createStray()
{
    return new Stray;
}
// Names Node as its parent and adds no members of its own.
const soap::RemotableClass Stray::strayCls = {"Stray", &Node::cls, &createStray, nullptr, 0};

// The writer must look up the object's runtime class. Stray passes as a Node in C++, and its
// parent is registered, but neither makes up for its own missing registration.
TEST_F(Runtime, UnregisteredClassIsAnError)
{
    EXPECT_EQ(soap::RemClassRegistry().findClass(Stray::strayCls), nullptr);
    EXPECT_EQ(soap::RemClassRegistry().findClassByXml("urn:test", "Node")->className, "Node2");
    Stray stray;
    try {
        soap::writeRequest("ITest", "Put", {static_cast<const soap::TRemotable*>(&stray)});
        FAIL() << "written";
    } catch (const soap::Error& e) {
        EXPECT_STREQ(e.what(), "class Stray is not registered as a remotable type");
    }
}

} // namespace
