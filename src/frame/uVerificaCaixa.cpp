#include "frame/uVerificaCaixa.h"

#include "devices/posprinter/KitPosPrinterClass.h"
#include "frame/bvEncerramento.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/device/KitDevicesIntf.h"
#include "platform/rtl/BrFormat.h"

#include <memory>

namespace bv::app {

QString BuscaCodCaixa(const QString& NumeroCaixa, bv::db::Connection& Conexao)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("select codcaixa from caixa where numerocaixa = :numerocaixa order by codcaixa limit 1"));
  q.ParamByName(u"numerocaixa").SetAsString(NumeroCaixa);
  q.Open();
  return q.IsEmpty() ? QString() : QString::number(q.Fields(0).AsInteger());
}

bool CarregaCaixaEstacao()
{
  TDM1& dm = *DM1;
  const QString nfce = QStringLiteral("nfce");
  const QString numero = TFuncoesUteis::LeIni(nfce, QStringLiteral("caixa")).trimmed();
  QString codigo = TFuncoesUteis::LeIni(nfce, QStringLiteral("codcaixa")).trimmed();
  if (!numero.isEmpty() && codigo.isEmpty()) {
    codigo = BuscaCodCaixa(numero, *dm.GetConn());
    TFuncoesUteis::GravaIni(nfce, QStringLiteral("codcaixa"), codigo);
  }
  dm.QCaixa.Close();
  // The till row read by its own dataset tells whether the till exists.
  if (!codigo.isEmpty()) {
    dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(bv::StrToIntDef(codigo, 0));
    dm.QCaixa.Open();
    if (!dm.QCaixa.IsEmpty()) return true;
    dm.QCaixa.Close();
    codigo.clear();
    TFuncoesUteis::GravaIni(nfce, QStringLiteral("codcaixa"), codigo);
  }
  codigo = TFuncoesUteis::SelecionaCaixa().trimmed();
  if (codigo.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa Não Definido, Impossível Continuiar"), TAPressioneESC);
    SolicitaEncerramento();
    return false;
  }
  dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(bv::StrToIntDef(codigo, 0));
  dm.QCaixa.Open();
  return true;
}

namespace {

// The station's hold on its till row, for as long as its database session lives. The server ends the
// session of a station that died within about a minute (the driver's keepalives), and with it the hold.
bool TomaCaixa(bv::db::Connection& Conexao, int CodCaixa)
{
  bv::db::Query trava(&Conexao);
  trava.SetSQL(QStringLiteral("select pg_try_advisory_lock(hashtext('caixa'), :codcaixa)"));
  trava.ParamByName(u"codcaixa").SetAsInteger(CodCaixa);
  trava.Open();
  return trava.Fields(0).AsBoolean();
}

QString EmUso(const QString& NumeroCaixa)
{
  return QStringLiteral("Caixa %1 em Uso por Outra Estação, Impossível Continuar!").arg(NumeroCaixa);
}

// A new session (the link was lost and came back) takes the till again before any statement runs; when
// another station took it meanwhile the till ends, and no statement of this one runs on it.
void RetomaAoReconectar(bv::db::Connection& Conexao, int CodCaixa, const QString& NumeroCaixa)
{
  auto perdido = std::make_shared<bool>(false);
  Conexao.SetOnReconnect([CodCaixa, NumeroCaixa, perdido](bv::db::Connection& c) {
    if (!*perdido && TomaCaixa(c, CodCaixa)) return;
    if (!*perdido) {
      *perdido = true;
      TFuncoesUteis::RegistraLogSemFalha(
          QStringLiteral("VerificaCaixa"), QStringLiteral("Reconexao"),
          QStringLiteral("Caixa %1 tomado por outra estação durante a queda da conexão").arg(NumeroCaixa));
      SolicitaEncerramento();
      TFuncoesUteis::ExibeMensagem(EmUso(NumeroCaixa), TAPressioneESC);
    }
    throw bv::db::EDatabaseError(EmUso(NumeroCaixa), {}, 0, bv::db::EDatabaseError::Kind::ConnectionLost);
  });
}

} // namespace

bool VerificaCaixa()
{
  try {
    if (!DM1) throw bv::Exception(QStringLiteral("O módulo de dados principal não foi criado"));
    TDM1& dm = *DM1;
    // Without a connection the connection set-up has already told the operator; connecting again here
    // would only repeat its wait and its failure.
    if (!dm.ZConnection1.Connected()) return false;
    if (!CarregaCaixaEstacao()) return false;
    auto campo = [&](const char* nome) -> bv::db::Field& {
      return dm.QCaixa.FieldByName(QString::fromLatin1(nome));
    };
    // A till without its model and series cannot number a note.
    if (dm.QCaixa.IsEmpty() || campo("codmodeloserie").AsInteger() <= 0) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa não Definido, Impossível Continuar!"), TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    const int codcaixa = campo("codcaixa").AsInteger();
    auto& dup = dm.QValidaNumeroCaixa;
    dup.Close();
    dup.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    dup.ParamByName(QStringLiteral("codmodeloserie")).SetAsInteger(campo("codmodeloserie").AsInteger());
    dup.ParamByName(QStringLiteral("numerocaixa")).SetAsString(campo("numerocaixa").AsString());
    dup.Open();
    if (!dup.IsEmpty()) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa Duplicado, Verifique o Cadastro do Caixa!"),
                                   TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    // The station holds its till row: a second station started on the same row is refused.
    dm.ZConnection1.SetOnReconnect({});
    if (!TomaCaixa(dm.ZConnection1, codcaixa)) {
      TFuncoesUteis::ExibeMensagem(EmUso(campo("numerocaixa").AsString()), TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    RetomaAoReconectar(dm.ZConnection1, codcaixa, campo("numerocaixa").AsString());
    if (dm.ImpPOSGav)
      ConfiguraImpressoraGaveta(*dm.ImpPOSGav, campo("modeloimpressoragaveta").AsString(),
                                campo("portaimpressoragaveta").AsString());
    dm.QConfiguracaoNFCe.Close();
    dm.QConfiguracaoNFCe.Open();
    return true;
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("VerificaCaixa"), QStringLiteral("VerificaCaixa"),
                                       bv::ExceptionMessage(e));
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro de Conexão com o Banco de Dados")),
        TAPressioneESC);
    return false;
  }
}

void ConfiguraImpressoraGaveta(IKitPosPrinter& imp, const QString& modelo, const QString& porta)
{
  static const struct {
    const char* nome;
    kit::TKitPosPrinterModelo modelo;
  } marcas[] = {{"Texto", kit::ppTexto},         {"Epson", kit::ppEscPosEpson}, {"Elgin", kit::ppEscPosEpson},
                {"Bematech", kit::ppEscBematech}, {"Daruma", kit::ppEscDaruma},  {"Diebold", kit::ppEscDiebold}};
  imp.Desativar();
  for (const auto& m : marcas)
    if (modelo == QLatin1String(m.nome)) imp.SetModelo(m.modelo);
  imp.SetPorta(porta);
  imp.Desativar();
}

} // namespace bv::app
