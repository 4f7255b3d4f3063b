// libFuzzer entry: any text through the front end must translate or raise
// db::EngineError, never crash. A small fixed catalogue stands in for a database.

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
            return server::RoutineInfo{QStringLiteral("ORVIK.PKG_ORVIK.GET_EMPRESA"), server::RoutineInfo::Kind::Function};
        if (name.endsWith(QStringLiteral("SET_EMPRESA")))
            return server::RoutineInfo{QStringLiteral("ORVIK.PKG_ORVIK.SET_EMPRESA"), server::RoutineInfo::Kind::Procedure};
        if (name.endsWith(QStringLiteral("PPL_CAIXA_EXPEDIDA")))
            return server::RoutineInfo{QStringLiteral("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"), server::RoutineInfo::Kind::TableFunction};
        return std::nullopt;
    }
    QString table(const QStringList& parts) const override { return parts.size() <= 2 ? parts.join(u'.') : QString(); }
    std::vector<std::pair<QString, QString>> columns(const QString&) const override
    {
        return {{QStringLiteral("A"), QStringLiteral("NUMBER")}, {QStringLiteral("B"), QStringLiteral("DATE")}};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzCatalog catalog;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        server::translateOracle(text, catalog);
    } catch (const db::EngineError&) {
    }
    return 0;
}
