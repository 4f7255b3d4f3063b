// libFuzzer entry: any text through the front end must translate or raise
// db::EngineError, never crash. A small fixed catalogue stands in for a database.
//
// An input that begins with byte 0xFF describes a long expression instead of
// being one, so that the fuzzer reaches the lengths that mutation of short texts
// never does: the next bytes choose the number of operands (up to 100,000), the
// operators, the nesting and the place in a statement; the rest is the operand.

#include <server/SqlTranslator.h>

#include <db/Connection.h>

#include <cstddef>
#include <cstdint>

namespace {

class FuzzCatalog : public server::TranslationCatalog
{
  public:
    std::optional<server::RoutineInfo> routine(const QStringList& parts) const override
    {
        const QString name = parts.join(u'.');
        if (name.endsWith(QStringLiteral("GET_EMPRESA")))
            return server::RoutineInfo{QStringLiteral("ORVIK.PKG_ORVIK.GET_EMPRESA"),
                                       server::RoutineInfo::Kind::Function};
        if (name.endsWith(QStringLiteral("SET_EMPRESA")))
            return server::RoutineInfo{QStringLiteral("ORVIK.PKG_ORVIK.SET_EMPRESA"),
                                       server::RoutineInfo::Kind::Procedure};
        if (name.endsWith(QStringLiteral("PPL_CAIXA_EXPEDIDA")))
            return server::RoutineInfo{QStringLiteral("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"),
                                       server::RoutineInfo::Kind::TableFunction};
        return std::nullopt;
    }
    QString table(const QStringList& parts) const override
    {
        return parts.size() <= 2 ? parts.join(u'.') : QString();
    }
    std::vector<std::pair<QString, QString>> columns(const QString&) const override
    {
        return {{QStringLiteral("A"), QStringLiteral("NUMBER")},
                {QStringLiteral("B"), QStringLiteral("DATE")},
                {QStringLiteral("C"), QStringLiteral("VARCHAR2(10)")}};
    }
};

// The long expression an input beginning with 0xFF describes.
QString longExpression(const uint8_t* data, size_t size)
{
    static const char* const operators[] = {"+", "-", "*", "/", "||", "AND", "OR", "=", ","};
    static const char* const places[] = {
        "select %1 from dual",
        "select count(*) from t where %1",
        "select a from t where rownum <= 3 and (%1) order by a",
        "select decode(a, %1, 1) from t x, u y where x.a = y.a(+)",
        "update t set a = %1 where c = '1'",
        "select greatest(%1) from dual",
    };
    auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t(0); };
    // Most runs stay within 2,000 operands so that the fuzzer keeps its pace.
    const int count = 1 + int((byte(1) | byte(2) << 8) % ((byte(3) & 0xC0) == 0xC0 ? 100000u : 2000u));
    const int nesting = byte(3) % 64;           // parentheses or calls around every nesting-th operand
    const unsigned operatorMask = byte(4) | 1u; // which operators take turns
    const char* place = places[byte(5) % (sizeof places / sizeof *places)];
    const QString operand = size > 6 ? QString::fromLatin1(reinterpret_cast<const char*>(data + 6),
                                                           qsizetype(std::min<size_t>(size - 6, 24)))
                                     : QStringLiteral("1");
    QStringList ops;
    for (unsigned i = 0; i < sizeof operators / sizeof *operators; ++i) {
        if (operatorMask & (1u << (i % 8)))
            ops << QString::fromLatin1(operators[i]);
    }
    QString s;
    s.reserve(count * (operand.size() + 6));
    // Every nesting-th operand opens a parenthesis or a call that closes half-way to the next.
    std::vector<bool> calls;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += u' ' + ops[i % ops.size()] + u' ';
        if (nesting && i % nesting == 0) {
            calls.push_back((i / nesting) % 2 == 1);
            s += calls.back() ? QStringLiteral("nvl(") : QStringLiteral("(");
        }
        s += operand;
        if (nesting && !calls.empty() && i % nesting == nesting / 2) {
            s += calls.back() ? QStringLiteral(", 0)") : QStringLiteral(")");
            calls.pop_back();
        }
    }
    for (; !calls.empty(); calls.pop_back())
        s += calls.back() ? QStringLiteral(", 0)") : QStringLiteral(")");
    return QString::fromLatin1(place).arg(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzCatalog catalog;
    const QString text = size > 0 && data[0] == 0xFF
                             ? longExpression(data, size)
                             : QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        server::translateOracle(text, catalog);
    } catch (const db::EngineError&) {
    }
    try {
        server::splitOracleScript(text);
    } catch (const db::EngineError&) {
    }
    return 0;
}
