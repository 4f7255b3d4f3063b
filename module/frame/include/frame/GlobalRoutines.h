#pragma once
// Free routines for facts that live in the database. Each runs its own
// short-lived query on the alias "Data_Base" and keeps no state.

#include "db/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QImage>
#include <QString>

#include <optional>

namespace frame {

QString NomeEmpresa(double codigoEmpresa);
// The current company's logo; nothing when there is none or it cannot be read.
std::optional<QImage> LogotipoEmpresa();
QString UsuarioBanco();
// One column of the configuration row, or null. The column name becomes part
// of the statement, so it must be a name chosen by the code; anything else is refused.
rtl::Variant ParametroConfiguracao(const QString& columnName);
// Tells the database that ParametroConfiguracao(columnName) will be asked
// (a report that reads it at every group announces it with the group's other
// queries); nothing is read here.
void AnunciaParametroConfiguracao(const QString& columnName);
// The statements the two routines above and GravaClausulaIn send, as lines.
QStringList SqlParametroConfiguracao(const QString& columnName);
rtl::Variant EmpresaCorrente();
rtl::DateTime DataHoraServidor();
void LimpaClausulaIn(int chave);
void GravaClausulaIn(int chave, const rtl::Variant& valor);
// The insert for a value of the given type: its column follows the type.
QStringList SqlGravaClausulaIn(const rtl::Variant& valor);
void SubstituiNoSQL(db::Query& query, const QString& marker, const QString& replacement);
QString RamoAtividadeEmpresa(double codigoEmpresa);
bool TemPermissao(const QString& acao, const QString& janela);

} // namespace frame
