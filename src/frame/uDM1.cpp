#include "frame/uDM1.h"
#include "frame/uDM1Sql.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "persistence/bvDAO.h"
#include "platform/ui/bvPresenter.h"
#include "frame/bvGanchos.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPreparaDataset.h"

TDM1* DM1 = nullptr;

namespace {

uint64_t g_versaoCaixa = 0;

const char* const kSqlSenhaFuncionario =
    "select codfuncionario, usuario from funcionario where codfuncionario =:codfuncionario";

void Prepara(bv::db::Query& q, const char* sql, bool cached, bool defaults)
{
  q.SetSQL(QString::fromUtf8(sql));
  q.SetCachedUpdates(cached);
  q.SetDefaultValues(defaults);
}

void Tipo(bv::db::Query& q, const char* nome, bv::db::TFieldType tipo)
{
  q.ParamByName(QString::fromLatin1(nome)).SetDataType(tipo);
}

void Reabre(bv::db::Query& q, int codvenda)
{
  q.Close();
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.Open();
}

} // namespace

namespace bv::dm1sql {

const char* const ListaVendasProdutos =
    "SELECT p.codproduto, pv.codprodutovenda, pv.codvenda, pv.sequencia, p.descricao, pv.quantidade, "
    "p.unidademedida, pv.valorunitario, pv.valortotal, pv.statusatualizado, pv.statusvisor FROM produto p "
    "INNER JOIN produtovenda pv ON pv.codproduto=p.codproduto WHERE pv.codvenda = :codvenda";

const char* const ListaVendasPagamentos =
    "SELECT PG.FORMAPAGAMENTO, PG.VALORPAGO, PG.TROCO, PG.codpgtomovimentoecf, pg.CodRespostaTef, "
    "pg.CodRespostaTefCancelamento FROM PGTOMOVIMENTOECF PG WHERE CODVENDA =:CODVENDA and cancelado = false";

const char* const ListaVendas =
    "select false as marcador, v.codvenda, v.codcaixa, v.numeronf, ca.numerocaixa, v.valortotalproduto, "
    "v.descontoacrescimoproduto, v.descontoitens, v.acrescimoitens, v.valortotalnf, cast(case when "
    "c.razaosocialnome <> '' then "
    "c.razaosocialnome "
    "else 'Não Informado' end as varchar(65)) as Cliente, c.cnpjcpf, v.dataemisao, v.datasaida, v.horasaida, "
    "cast(case when ms.modelo in ('65','0') then n.status when ms.modelo = '59' then s.status end as "
    "varchar(20)) as status, cast(case when ms.modelo in ('65','0') then cast(n.chnfe as varchar(50)) when "
    "ms.modelo = '59' then s.chaveacesso end as varchar(50)) as chnfe, cast(case when ms.modelo in "
    "('65','0') "
    "then n.nprot when ms.modelo = '59' then cast(s.codigoderetorno as varchar(20)) end as varchar(20)) as "
    "nprot, cast(case when ms.modelo in ('65','0') then n.xmotivo when ms.modelo = '59' then cast('' as "
    "varchar(255)) end as varchar(255)) as xmotivo, ms.modelo, ms.serie, v.codcliente, vs.codvenda as "
    "codvendasubistituta from venda v inner join modeloserie ms on ms.codmodeloserie = v.codmodeloserie left "
    "join nfce n on n.codvenda = v.codvenda left join xmlsat s on s.codvenda = v.codvenda inner join caixa "
    "ca on "
    "ca.codcaixa = v.codcaixa left join cliente c on c.codcliente = v.codcliente left join venda vs on "
    "vs.codvendaorigemcontigencia = v.codvenda where v.codmodeloserie=:codmodeloserie and v.codcaixa "
    "=:codcaixa and v.dataemisao >=:d1 and v.dataemisao <=:d2";

} // namespace bv::dm1sql

TDM1::TDM1(QObject* parent)
    : QObject(parent), QCaixa(&ZConnection1), TabVenda(&ZConnection1), QListaProdutoVenda(&ZConnection1),
      QFuncionario(&ZConnection1), QSenhaFuncionario(&ZConnection1), TabEmitente(&ZConnection1),
      TabCores(&ZConnection1), QListaVendas(&ZConnection1), QListaVendasProdutos(&ZConnection1),
      QListaVendasPagamentos(&ZConnection1), QMesaImportada(&ZConnection1)
{
  setObjectName(QStringLiteral("DM1"));
  if (!DM1) DM1 = this;
  // Records without a connection of their own work on the main module's.
  if (DM1 == this) bv::SetConexaoPadrao(&ZConnection1);

  ZConnection1.SetProviderName(QStringLiteral("PostgreSQL"));
  ZConnection1.SetPort(5432);
  ZConnection1.SetUsername(QStringLiteral("postgres"));

  using namespace bv::db;
  Prepara(QSenhaFuncionario, kSqlSenhaFuncionario, false, false);
  Tipo(QSenhaFuncionario, "codfuncionario", ftInteger);
  Prepara(QListaVendas, bv::dm1sql::ListaVendas, true, false);
  QListaVendas.SetFiltered(true);
  Tipo(QListaVendas, "codmodeloserie", ftInteger);
  Tipo(QListaVendas, "codcaixa", ftInteger);
  Tipo(QListaVendas, "d1", ftDate);
  Tipo(QListaVendas, "d2", ftDate);
  bv::frame::CamposSomenteLeitura(QListaVendas, {"codvendasubistituta"}); // the contingency copy's own key
  Prepara(QListaVendasProdutos, bv::dm1sql::ListaVendasProdutos, false, false);
  Tipo(QListaVendasProdutos, "codvenda", ftInteger);
  Prepara(QListaVendasPagamentos, bv::dm1sql::ListaVendasPagamentos, false, false);
  Tipo(QListaVendasPagamentos, "CODVENDA", ftInteger);
  PreparaCatalogo();

  // DataModuleCreate.
  BancoUnificado = false;
  VersaoApp.clear();
  monitorAtivo_ = TFuncoesUteis::LogDesempenhoAtivo();
  if (monitorAtivo_) {
    bv::db::Connection::SetMonitor(
        [this](const QString& text, bv::db::TTraceFlag flag) { UniSQLMonitor1SQL(text, flag); });
  }
  QCaixa.SetAutoPrepare(true);
  // The data-access objects' timing lines go to the performance log as detail lines.
  bv::LogDAO = &TFuncoesUteis::RegistraDetalheDesempenho;
  // Every change of the till row moves its version on, to a figure no earlier module had.
  versaoCaixa_ = ++g_versaoCaixa;
  QCaixa.AddListener([this](bv::db::TDataEvent) { versaoCaixa_ = ++g_versaoCaixa; });

  QListaVendas.AddListener([this](bv::db::TDataEvent e) {
    if (e != bv::db::TDataEvent::StateChange) DSListaVendasDataChange();
  });

  if (bv::ganchos::NewBalanca) {
    balancacaixa = bv::ganchos::NewBalanca();
    if (balancacaixa) {
      balancacaixa->SetPorta(QStringLiteral("COM1"));
      balancacaixa->SetOnLePeso(
          [this](double peso, const QByteArray& resposta) { balancacaixaLePeso(peso, resposta); });
    }
  }
  if (bv::ganchos::NewPosPrinter) {
    ImpPOSGav = bv::ganchos::NewPosPrinter();
    if (ImpPOSGav) {
      TKitConfigBarras barras;
      barras.MostrarCodigo = false;
      ImpPOSGav->SetConfigBarras(barras);
      ImpPOSGav->SetConfigQRCode(TKitConfigQRCode{2, 4, 0});
      ImpPOSGav->SetLinhasEntreCupons(0);
      ImpPOSGav->SetCortaPapel(false);
    }
  }
  if (bv::ganchos::NewFala) {
    falar = bv::ganchos::NewFala();
    if (falar) {
      falar->SetExtensaoArquivo(QStringLiteral(".wav"));
      falar->SetSeparadores(QStringLiteral(" ,;|"));
      falar->SetComandoPlayer(QStringLiteral("play"));
    }
  }

}

TDM1::~TDM1()
{
  if (monitorAtivo_) bv::db::Connection::SetMonitor(nullptr);
  if (bv::ConexaoPadrao() == &ZConnection1) bv::SetConexaoPadrao(nullptr);
  if (DM1 == this) DM1 = nullptr;
}

void TDM1::UniSQLMonitor1SQL(const QString& Text, bv::db::TTraceFlag Flag)
{
  using namespace bv::db;
  switch (Flag) {
  case tfQPrepare:
  case tfQExecute:
  case tfError:
  case tfConnect:
  case tfTransact: TFuncoesUteis::RegistraSQLDesempenho(Text); break;
  default: break;
  }
}

void TDM1::AppEventsException(QObject* Sender, const std::exception& E)
{
  // The guard's record and text: the cause (with a database failure's SQL state) to the error log, the
  // program's text to the operator, the loading window closed.
  QString rotina = QStringLiteral("AppEventsException");
  if (Sender && !Sender->objectName().isEmpty()) rotina += u'.' + Sender->objectName();
  QString falhaLog;
  try {
    TFuncoesUteis::RegistraErro(rotina, bv::TGuarda::Causa(E, QString()));
  } catch (const std::exception& e) {
    falhaLog = bv::ExceptionMessage(e); // the log's first failure, shown after the error
  }
  bv::TGuarda::FechaCarregando(rotina);
  for (const QString& texto : {bv::TGuarda::Texto(E, bv::TGuarda::ErroBanco()), falhaLog}) {
    if (texto.isEmpty()) continue;
    try {
      bv::ui::GetPresenter()->MostrarExcecao(texto);
    } catch (...) {
      qWarning("%s", qUtf8Printable(texto));
    }
  }
}

void TDM1::balancacaixaLePeso(double Peso, const QByteArray&)
{
  PesoLido = 0;
  UltimoPesolido = 0;
  PesoLido = Peso;
  UltimoPesolido = balancacaixa ? balancacaixa->UltimoPesoLido() : 0;
}

void TDM1::DSListaVendasDataChange()
{
  if (!ExibeMesaImportada) return;
  if (!QListaVendas.Active()) return;
  const int codvenda =
      QListaVendas.IsEmpty() ? 0 : QListaVendas.FieldByName(QStringLiteral("codvenda")).AsInteger();
  Reabre(QListaVendasProdutos, codvenda);
  Reabre(QListaVendasPagamentos, codvenda);
  Reabre(QMesaImportada, codvenda);
  const int codpedido =
      QMesaImportada.IsEmpty() ? 0 : QMesaImportada.FieldByName(QStringLiteral("codpedido")).AsInteger();
  ExibeMesaImportada(codpedido > 0);
}
