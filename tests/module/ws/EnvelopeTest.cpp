// Request envelopes of the bindings: what goes on the wire for the cases that
// matter, and how a response wrapper comes back.

#include "XmlTree.h"

#include "ws/Bindings.h"
#include "ws/Contracts.h"
#include "ws/Types.h"

#include "soap/Envelope.h"

#include <gtest/gtest.h>

namespace {

using namespace ws;

// The later constants are built from kDc, so it has to stay above them: globals of one source file
// are initialised in the order they are written.
const QString kTempuri = "http://tempuri.org/";
const QString kDc = "http://schemas.datacontract.org/2004/07/";
const QString kWsCarga = kDc + "Dominio.ObjetosDeValor.WebService.Carga";
const QString kSgt = kDc + "SGT.WebService";

// Writes requests and parses them again, so the checks look at elements, namespaces and text and
// not at prefixes or spacing.
class Envelope : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { registerAllBindings(); }

    // Returns the parsed tree, which owns its nodes. The tests work with plain pointers into it,
    // so they have to keep the returned document while they use them.
    static std::unique_ptr<XmlNode> write(const char* contract, const char* op,
                                          const QList<soap::Value>& args, QString* action = nullptr)
    {
        const soap::Request r = soap::writeRequest(contract, op, args);
        // The action is handed out only to the tests that ask for it.
        if (action)
            *action = r.soapAction;
        auto doc = parseXml(r.envelope);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The envelope
        // text goes into the message, as there is no tree to look at when parsing fails.
        EXPECT_NE(doc, nullptr) << "not well-formed: " << r.envelope.constData();
        return doc;
    }
};

// Without parameters the body still holds the operation element, in the contract's namespace and
// with nothing inside.
TEST_F(Envelope, OperationWithoutParametersCarriesOnlyItsElement)
{
    QString action;
    auto doc = write("ICargas", "BuscarCargasPorTransportador", {}, &action);
    const XmlNode* op = bodyContent(doc.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->ns, kTempuri);
    EXPECT_EQ(op->name, "BuscarCargasPorTransportador");
    EXPECT_TRUE(op->children.empty());
    EXPECT_EQ(action, "http://tempuri.org/ICargas/BuscarCargasPorTransportador");
}

// Arguments are given by position and come out in that order under the contract's names. The
// enumeration is passed as the number 1 and written as PDF.
TEST_F(Envelope, TokenIsPlainTextOfTheTargetNamespace)
{
    WebService_Carga::Protocolos protocolo;
    protocolo.setprotocoloIntegracaoCarga(7);
    // The cast picks the object alternative of soap::Value; the object stays with the test and has
    // to live until the request is written.
    auto doc = write("ICTe", "BuscarCTesTk",
                     {static_cast<const soap::TRemotable*>(&protocolo), qint32(1) /* PDF */,
                      QString("abc-123"), qint32(0), qint32(50)});
    const XmlNode* op = bodyContent(doc.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->childNames(),
              QStringList({"protocolo", "tipoDocumentoRetorno", "token", "inicio", "limite"}));
    const XmlNode* token = op->child("token");
    EXPECT_EQ(token->ns, kTempuri);
    EXPECT_EQ(token->text, "abc-123");
    EXPECT_EQ(op->child("tipoDocumentoRetorno")->text, "PDF"); // by name, never the ordinal
    EXPECT_EQ(op->child("tipoDocumentoRetorno")->ns, kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    const XmlNode* p = op->child("protocolo");
    EXPECT_EQ(p->ns, kWsCarga);
    // One member was set and one is written; the members left unset do not appear at all.
    ASSERT_EQ(p->childNames(), QStringList({"protocoloIntegracaoCarga"}));
    EXPECT_EQ(p->children[0]->ns, kWsCarga);
    EXPECT_EQ(p->children[0]->text, "7");
}

// Within one request the object takes the namespace of its data type, while the two numbers beside
// it stay in the contract's namespace.
TEST_F(Envelope, DataObjectParameterIsQualifiedByItsTypeNamespace)
{
    WebService_Carga::CargaIntegracao carga;
    auto doc = write("ICargas", "AtualizarPedido",
                     {static_cast<const soap::TRemotable*>(&carga), qint32(10), qint32(20)});
    const XmlNode* op = bodyContent(doc.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->child("dadosIntegracao")->ns, kWsCarga);
    EXPECT_EQ(op->child("protocoloCarga")->ns, kTempuri);
    EXPECT_EQ(op->child("protocoloPedido")->ns, kTempuri);
}

// Whether a member is sent depends on its setter having been called, not on its value. An empty
// text, 0 and false are therefore written once set, and calling a setter with a default value is
// not the same as leaving it out.
TEST_F(Envelope, FreshObjectSendsNoOptionalMemberAndSetMembersAreSentWhateverTheirValue)
{
    WebService_Carga::CargaIntegracao fresh;
    auto doc = write("ICargas", "AdicionarCarga", {static_cast<const soap::TRemotable*>(&fresh)});
    ASSERT_NE(bodyContent(doc.get()), nullptr);
    EXPECT_TRUE(bodyContent(doc.get())->child("cargaIntegracao")->children.empty());

    WebService_Carga::CargaIntegracao set;
    set.setAdicional1("");
    set.setCFOP(0);
    set.setAntecipacaoICMS(false);
    set.setTipoPagamento(Dominio_Enumeradores::TipoPagamento::A_Pagar);
    EXPECT_TRUE(set.Adicional1_Specified());
    EXPECT_FALSE(set.Adicional2_Specified());
    // Assigning the new document frees the first tree, so nodes taken from it may no longer be
    // used.
    doc = write("ICargas", "AdicionarCarga", {static_cast<const soap::TRemotable*>(&set)});
    const XmlNode* c = bodyContent(doc.get())->child("cargaIntegracao");
    // The elements follow the order of the type and not of the calls: CFOP was set before
    // AntecipacaoICMS but is written after it.
    EXPECT_EQ(c->childNames(), QStringList({"Adicional1", "AntecipacaoICMS", "CFOP", "TipoPagamento"}));
    EXPECT_EQ(c->child("Adicional1")->text, "");
    EXPECT_EQ(c->child("AntecipacaoICMS")->text, "false");
    EXPECT_EQ(c->child("CFOP")->text, "0");
    EXPECT_EQ(c->child("TipoPagamento")->text, "A_Pagar");
}

// Unlike the load object above, this type writes members that were never set. Only Reference has a
// value here, yet all eight elements appear: the number as 0 and the empty Status as nil.
TEST_F(Envelope, BookingFamilySendsEveryMemberInItsOwnOrder)
{
    WebService_Carga::Booking booking;
    booking.setReference("REF-1");
    auto doc = write("ICargas", "RecebimentoBooking", {static_cast<const soap::TRemotable*>(&booking)});
    const XmlNode* b = bodyContent(doc.get())->child("booking");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->childNames(),
              QStringList({"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                           "TypeOfTransport", "Status", "Portage", "Container"}));
    EXPECT_EQ(b->child("Reference")->text, "REF-1");
    EXPECT_EQ(b->child("ModeOfTransport")->text, "0");
    EXPECT_TRUE(b->child("Status")->isNil());

    // A nested required date-time without a value goes out as the .NET default.
    auto status = std::make_unique<WebService_Carga::BookingStatusMaritme2>();
    // Each object is moved into the one that holds it, from the inside out, so booking owns the
    // whole chain and the local pointers are empty afterwards.
    auto wrapper = std::make_unique<WebService_Carga::BookingStatus2>();
    wrapper->setStatusMaritme(std::move(status));
    booking.setStatus(std::move(wrapper));
    doc = write("ICargas", "RecebimentoBooking", {static_cast<const soap::TRemotable*>(&booking)});
    const XmlNode* m = bodyContent(doc.get())->child("booking")->child("Status")->child("StatusMaritme");
    ASSERT_NE(m, nullptr);
    // All five members are written although none was set, so the rule also holds for nested
    // objects.
    EXPECT_EQ(m->childNames(), QStringList({"StatusCode", "StatusDateTime", "UTCTimeDifference",
                                            "StatusLocation", "StatusRemarks"}));
    EXPECT_EQ(m->child("StatusDateTime")->text, "0001-01-01T00:00:00");
}

// Two types are both called Protocolos2, in different namespaces. Comparing the addresses of their
// class records tells them apart where the bare name could not.
TEST_F(Envelope, BuscarDocumentacaoTakesTheOtherProtocolos)
{
    const soap::OperationType* op = soap::InvRegistry().findOperationType("ICargas", "BuscarDocumentacao");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->params[0].type.cls, &Embarcador_Documentos::Protocolos2::staticClass);
    const soap::OperationType* other = soap::InvRegistry().findOperationType("ICargas", "ConfirmarFrete");
    EXPECT_EQ(other->params[0].type.cls, &WebService_Carga::Protocolos2::staticClass);

    Embarcador_Documentos::Protocolos p;
    // The number is larger than a 32-bit integer can hold (2147483647), so a narrower type on the
    // way would change the digits.
    p.setProtocolo(Q_INT64_C(12345678901));
    auto doc = write("ICargas", "BuscarDocumentacao", {static_cast<const soap::TRemotable*>(&p)});
    const XmlNode* e = bodyContent(doc.get())->child("protocolo");
    EXPECT_EQ(e->ns, kDc + "Dominio.ObjetosDeValor.Embarcador.Documentos");
    EXPECT_EQ(e->child("Protocolo")->text, "12345678901");
}

// Three kinds of argument that are neither plain values nor objects: an empty value becomes a nil
// element, a list becomes one child per entry, and bytes become Base64 text.
TEST_F(Envelope, ArraysNilAndStreams)
{
    auto doc = write("ICargas", "BuscarCargasPorTransportadorV2", {std::monostate{}});
    EXPECT_TRUE(bodyContent(doc.get())->child("naoRetornarCargasComplementares")->isNil());

    doc = write("ICTe", "VerificarSituacaoCTe", {QStringList({"k1", "k2"})});
    const XmlNode* keys = bodyContent(doc.get())->child("chavesCTe");
    EXPECT_EQ(keys->ns, "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    // Both children carry the item name from the parameter's settings, and the list order is kept.
    EXPECT_EQ(keys->childNames(), QStringList({"string", "string"}));
    EXPECT_EQ(keys->children[1]->text, "k2");

    doc = write("ICTe", "EnviarArquivoXMLCTe", {QByteArray("<cte/>")});
    const XmlNode* file = bodyContent(doc.get())->child("arquivo");
    EXPECT_EQ(file->ns, "http://schemas.microsoft.com/Message");
    // Decoded before comparing, so the check is on the bytes that were passed in.
    EXPECT_EQ(QByteArray::fromBase64(file->text.toLatin1()), "<cte/>");
}

// In this style the operation element is in the contract's namespace but its parameters have none,
// unlike the freight contracts, where the token has the target namespace.
TEST_F(Envelope, InsuranceCallsCarryTheCallersCredentialsInRpcStyle)
{
    QString action;
    auto doc = write("ATMWebSvrPortType", "listaErros", {QString("user"), QString("secret"), QString("1234")},
                     &action);
    EXPECT_EQ(action, "urn:ATMWebSvr#listaErros");
    const XmlNode* op = bodyContent(doc.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->ns, "urn:ATMWebSvr");
    EXPECT_EQ(op->childNames(), QStringList({"usuario", "senha", "codatm"}));
    EXPECT_EQ(op->child("usuario")->ns, "");
    EXPECT_EQ(op->child("senha")->text, "secret");
}

// Arguments are checked against the contract while the request is written, and a mismatch raises
// soap::Error, so the caller gets no partly written envelope. XML 1.0 does not allow such a
// control character in any form, so the text is refused instead of escaped.
TEST_F(Envelope, BadArgumentsAreReportedNotWritten)
{
    EXPECT_THROW(soap::writeRequest("ICTe", "BuscarCTes", {}), soap::Error);                 // arity
    EXPECT_THROW(soap::writeRequest("ICargas", "FecharCarga", {QString("x")}), soap::Error); // kind
    EXPECT_THROW(soap::writeRequest("ICargas", "FecharCarga", {std::monostate{}}),
                 soap::Error); // not nillable
    EXPECT_THROW(soap::writeRequest("IMDFe", "BuscarMDFePorProtocolo", {qint32(1), qint32(99)}),
                 soap::Error); // enum range
    EXPECT_THROW(soap::writeRequest("ICTe", "BuscarNotaFiscal", {QString("a\x01b")}),
                 soap::Error); // not XML text
}

// The wrapper names carry generated suffixes and have to match exactly, so they are pinned here. A
// single document and a page of documents hold two different types called CTe2.
TEST_F(Envelope, WrapperNamesFollowTheCarriedType)
{
    const auto* page = soap::InvRegistry().findOperationType("ICTe", "BuscarCTes");
    EXPECT_STREQ(page->result.name, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU");
    const auto* single = soap::InvRegistry().findOperationType("ICTe", "BuscarCTePorChave");
    EXPECT_STREQ(single->result.name, "RetornoOfCTe_S2VakUsz");
    const soap::MemberInfo* objeto = soap::findMember(*single->result.cls, "Objeto");
    ASSERT_NE(objeto, nullptr);
    // Compared by address: a single result carries the Embarcador_CTe type, while the items of a
    // page below are of the WebService_CTe type.
    EXPECT_EQ(objeto->type.cls, &Embarcador_CTe::CTe2::staticClass);
    const soap::MemberInfo* itens =
        soap::findMember(SGT_WebService::PaginacaoOfCTepIzbOyUQ2::staticClass, "Itens");
    ASSERT_NE(itens, nullptr);
    EXPECT_EQ(itens->type.cls, &WebService_CTe::CTe2::staticClass);
    EXPECT_STREQ(itens->type.itemName, "CTe");
}

// ---- responses ----

QByteArray response(const QString& body)
{
    // Declares the prefixes s and i, so the bodies given by the tests can use s:Fault and i:nil
    // without declaring them.
    return ("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>" +
            body + "</s:Body></s:Envelope>")
        .toUtf8();
}

// One response covers the cases that matter for reading: a nil member, a list with a nil entry, an
// enumeration by name, a decimal, a nested list of texts and an element that the type does not
// know.
TEST_F(Envelope, ReadsTheResultWrapper)
{
    // The wrapper's own members are in the default namespace of the result, and those of the load
    // in another one under the prefix c. Members are matched within their own type's namespace.
    const QByteArray xml = response(
        "<BuscarCargaResponse xmlns=\"http://tempuri.org/\">"
        "<BuscarCargaResult xmlns=\"" +
        kSgt + "\" xmlns:c=\"" + kWsCarga +
        "\">"
        "<CodigoMensagem>200</CodigoMensagem><DataRetorno i:nil=\"true\"/><Mensagem>ok</Mensagem>"
        "<Objeto><c:CargaIntegracao><c:NumeroCarga>C-1</c:NumeroCarga><c:TipoPagamento>A_Pagar</"
        "c:TipoPagamento>"
        "<c:ValorFreteCobradoCliente>1234.50</c:ValorFreteCobradoCliente><c:Lacres><x:string "
        "xmlns:x=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">L1</x:string></c:Lacres>"
        "<c:Unknown>skipped</c:Unknown></c:CargaIntegracao>"
        "<c:CargaIntegracao "
        "i:nil=\"true\"/></Objeto><Status>true</Status></BuscarCargaResult></BuscarCargaResponse>");
    soap::OwnedValue v = soap::readResponse("ICargas", "BuscarCarga", xml);
    // obj points into v, which owns the object, so v has to outlive the uses of ret and c below.
    auto* obj = std::get_if<std::unique_ptr<soap::TRemotable>>(&v);
    ASSERT_TRUE(obj && *obj);
    auto* ret = dynamic_cast<SGT_WebService::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2*>(obj->get());
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ(ret->CodigoMensagem(), 200);
    // A nil element is read as not specified, the same state as a member never set.
    EXPECT_FALSE(ret->DataRetorno_Specified());
    EXPECT_EQ(ret->Mensagem(), "ok");
    EXPECT_TRUE(ret->Status());
    // The nil entry keeps its place in the list as a null pointer, so the size is 2 and code that
    // walks the list has to test each entry.
    ASSERT_EQ(ret->Objeto().size(), 2u);
    const auto& c = ret->Objeto()[0];
    EXPECT_EQ(c->NumeroCarga(), "C-1");
    EXPECT_EQ(c->TipoPagamento(), Dominio_Enumeradores::TipoPagamento::A_Pagar);
    ASSERT_NE(c->ValorFreteCobradoCliente(), nullptr);
    // The decimal keeps its text, closing zero included; passing it through a floating-point
    // number would lose it.
    EXPECT_EQ(c->ValorFreteCobradoCliente()->decimalString(), "1234.50");
    EXPECT_EQ(c->Lacres(), QStringList({"L1"}));
    EXPECT_EQ(ret->Objeto()[1], nullptr);
}

// Covers the ways a reply can fail. A fault arrives as soap::Fault with the server's code and
// text; input that is not XML, a wrong wrapper, a result in the wrong namespace and a value that
// does not fit its type all raise soap::Error.
TEST_F(Envelope, ReadsFaultsAndRejectsWhatIsNotTheResponse)
{
    const QByteArray fault = response(
        "<s:Fault><faultcode>s:Client</faultcode><faultstring>Acesso negado</faultstring></s:Fault>");
    // Written as try and catch because the fields of the fault are checked too, which EXPECT_THROW
    // does not allow.
    try {
        soap::readResponse("ICargas", "FecharCarga", fault);
        FAIL() << "no fault raised";
    } catch (const soap::Fault& f) {
        EXPECT_EQ(f.faultString, "Acesso negado");
        EXPECT_EQ(f.faultCode, "s:Client");
    }
    EXPECT_THROW(soap::readResponse("ICargas", "FecharCarga", "<not xml"), soap::Error);
    EXPECT_THROW(soap::readResponse("ICargas", "FecharCarga",
                                    response("<OtherResponse xmlns=\"http://tempuri.org/\"/>")),
                 soap::Error);
    // The result element is looked up in SGT.WebService, not in the target namespace.
    EXPECT_THROW(soap::readResponse(
                     "ICargas", "FecharCarga",
                     response("<FecharCargaResponse "
                              "xmlns=\"http://tempuri.org/\"><FecharCargaResult/></FecharCargaResponse>")),
                 soap::Error);
    // The names and namespaces are right here; the reply is refused because "abc" is not a number.
    // The member is not left at zero without notice.
    EXPECT_THROW(
        soap::readResponse(
            "ICargas", "FecharCarga",
            response("<FecharCargaResponse xmlns=\"http://tempuri.org/\"><FecharCargaResult xmlns=\"" + kSgt +
                     "\"><CodigoMensagem>abc</CodigoMensagem></FecharCargaResult></FecharCargaResponse>")),
        soap::Error);
}

// Here the result is a plain element called return, without a namespace, inside a wrapper that has
// one. It comes back as text and not as an object.
TEST_F(Envelope, ReadsTextResultsOfTheInsuranceContract)
{
    const QByteArray xml = response(
        "<ns:listaErrosResponse xmlns:ns=\"urn:ATMWebSvr\"><return>E1;E2</return></ns:listaErrosResponse>");
    soap::OwnedValue v = soap::readResponse("ATMWebSvrPortType", "listaErros", xml);
    // Asserted before the text is taken out, since std::get throws when the variant holds another
    // kind.
    ASSERT_TRUE(std::holds_alternative<QString>(v));
    EXPECT_EQ(std::get<QString>(v), "E1;E2");
}

} // namespace
