#include "frame/uDM1.h"
#include "frame/uDM1Sql.h"
#include "frame/uPreparaDataset.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "persistence/bvDAO.h"
#include "platform/ui/bvPresenter.h"
#include "frame/bvGanchos.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"

TDM1* DM1 = nullptr;

namespace {

const char* const kSqlCaixa =
    "select c.codcaixa, c.codmodeloserie, c.numerocaixa, c.modelo, c.marca, c.codvenda, c.status, "
    "c.modeloimpressoragaveta, c.portaimpressoragaveta, c.tamanhofontelistaprodutos, "
    "c.negritofontelistaprodutos, "
    "c.DiaAberto, c.DataDiaAberto, c.OperadorAberto, c.codfuncionarioaberturadia, c.dataultimaabertura, "
    "c.numeroloja, c.numeroserieimpressora, c.emcontigencia, c.datahoraentradacontigencia, "
    "c.qtdemcontigencia, "
    "c.atualizarcontigencia, c.codmovimentoacumulado, c.ip, c.pdvoffline, c.nomedb, c.restaurante, "
    "c.pdvcomandatouch, c.pdvusuariopadrao, c.largura_item, c.largura_codigo, c.largura_descricao, "
    "c.largura_quantidade, c.largura_un, c.largura_unitario, c.largura_total, c.sequenciadiaria, "
    "c.autoatendimento, c.largura_desconto, c.largura_acrescimo, c.codformapagamento, c.retaguarda, "
    "c.ultimaatualizacao, c.imprimircomprovantetef, c.portapinpad, c.mp_ativo, c.mp_caixa, c.mp_qrcode, "
    "c.controlacaixa\n"
    "from caixa c\n"
    "where c.codcaixa =:codcaixa";

const char* const kSqlVenda =
    "select v.codvenda, v.codmodeloserie, v.codvendedor, v.numeronf, v.codcaixa, v.codcfop, v.dataemisao, "
    "v.datasaida, v.horasaida, v.tipo, v.ecf, v.valortotalproduto, v.valortotalnf, "
    "v.descontoacrescimoproduto, "
    "v.trocovenda as troco, v.codcliente, v.informacaocomplementaradicional, v.totalibpt, v.ccf, v.loja, "
    "v.situacao, v.codpedido, v.entrega, v.CupomVinculadoFP, v.nuautorizacao, v.inAutorizacaoSolicitacao, "
    "v.autorizacaofp, v.retornoconfirmacaofp, v.mensagemRetornofp, v.codfarmaciapopular, v.cnfe, "
    "v.codoperador, "
    "v.cnpjcpf, v.nome, v.valorfrete, v.trocosolidario, v.codmovimentoacumulado, v.sequenciadiaria, "
    "v.VersaoApp, v.CodPedidoVenda\n"
    "from venda v\n"
    "where v.codvenda =:codvenda";

// codigobarratela is the column on screen: an item stored without a bar code (label, look-up, DAV) shows
// its product's first bar code, and the product code only when the product has none.
const char* const kSqlListaProdutoVenda =
    "SELECT CAST((CASE WHEN LENGTH(pv.codigobarra)>0 THEN pv.codigobarra ELSE cast(p.codproduto as varchar) "
    "END) AS VARCHAR(20)) as codigobarra, p.codproduto, pv.codprodutovenda, pv.codvenda, pv.sequencia, "
    "p.descricao, pv.quantidade, p.unidademedida, pv.valorunitario, pv.valortotal, pv.statusatualizado, "
    "CAST(coalesce(nullif(pv.codigobarra, ''), cb.codigobarra, cast(p.codproduto as varchar)) "
    "AS VARCHAR(20)) as codigobarratela FROM produto p\n"
    "INNER JOIN produtovenda pv ON pv.codproduto=p.codproduto\n"
    "LEFT JOIN LATERAL (select c.codigobarra from codigobarra c where c.codproduto = p.codproduto and "
    "length(c.codigobarra) > 0 order by c.codcodigobarra limit 1) cb ON true\n"
    "WHERE pv.codvenda = :codvenda and case when :autoatendimento = true then pv.statusatualizado is null "
    "else "
    "true end";

// The logged user: found by name and password; the password itself is never selected.
const char* const kSqlFuncionario =
    "select f.codfuncionario, f.usuario, f.nome, f.pdvf8ultimapesquisa, f.pdvf8ultimaordenacao, "
    "f.administrador, f.inativo, F.tipousuario from funcionario f where f.usuario =:usuario and f.senha "
    "=:senha";

// The sale screen's look-ups and the statements of the sale routines.
const char* const kSqlQVerificaVendaAberta =
    "select v.codvenda, n.status from venda v left join nfce n on n.codvenda=v.codvenda where "
    "v.codvenda=:codvenda";

const char* const kSqlQLocalizaProduto =
    "SELECT p.codproduto, p.descricao, p.unidademedida, case when :quatrocasas is true then "
    "cast(p.quantidade as numeric(20,4)) else cast(p.quantidade as numeric(20,2)) end as "
    "quantidade, p.comissao, p.preco, p.precorevenda, p.precorevista, cast (:texto1 || ': R$ ' || "
    "coalesce((p.preco::NUMERIC(20,2)),0) || ' ' || :texto2 || ': R$ ' || "
    "coalesce((p.precorevenda::NUMERIC(20,2)),0) || ' ' || :texto3 || ': R$ ' || "
    "coalesce((p.precorevista::NUMERIC(20,2)),0) as varchar(150)) AS PRECOS, p.ipi, p.peso, p.cst, "
    "p.cti, p.cf, p.iat, p.ippt, p.ncm, p.aliquotaicms, p.hash, p.inativo, (CASE WHEN "
    "LENGTH(cb.codigobarra)>0 THEN cb.codigobarra ELSE cast(p.codproduto as varchar) END) as "
    "codigobarra, p.codalternativoa, p.codalternativob, p.codalternativoc FROM produto p LEFT JOIN "
    "(SELECT DISTINCT ON(codproduto) codproduto, codigobarra FROM codigobarra) cb ON "
    "cb.codproduto=p.codproduto WHERE (p.descricao ILIKE :p1 or case when :codalternativoa = 'sim' "
    "then p.codalternativoa ILIKE :p1 end or case when :codalternativob = 'sim' then "
    "p.codalternativob ILIKE :p1 end or case when :codalternativoc = 'sim' then p.codalternativoc "
    "ILIKE :p1 end) and case when (select pdvsomentecomercializavel from configuracao) is true then "
    "p.classe = 'Comercializável' else true end";

const char* const kSqlQListaProduto =
    "SELECT p.codproduto, p.descricao, p.unidademedida, p.quantidade, p.comissao, p.preco, "
    "cb.codigobarra, p.tipo, p.inativo, u.vendafracionada, p.codalternativoa, p.codalternativob, "
    "p.codalternativoc, p.solicitarprecovendapdv, p.registraritenscompostoindividualmente, "
    "p.precorevenda FROM produto p LEFT JOIN codigobarra cb ON cb.codproduto=p.codproduto left join "
    "unidademedida u on u.nomenclatura = p.unidademedida where case when (select "
    "pdvsomentecomercializavel from configuracao) is true then p.classe = 'Comercializável' else "
    "true end";

const char* const kSqlQListaProduto1 =
    "select distinct on (p.codproduto) p.codproduto, cb.codigobarra, p.descricao, p.unidademedida, "
    "case when :quatrocasas is true then cast(p.quantidade as numeric(20,4)) else cast(p.quantidade "
    "as numeric(20,2)) end as quantidade, p.preco, p.inativo, p.codalternativoa, p.codalternativob, "
    "p.codalternativoc, p.precorevenda, p.Precorevista from produto p left join codigobarra cb on "
    "p.codproduto = cb.codproduto where case when (select pdvsomentecomercializavel from "
    "configuracao) is true then p.classe = 'Comercializável' else true end and case when "
    ":codigobarra <> '' then upper(cb.codigobarra) = upper(:codigobarra) else true end and case "
    "when :descricao <> '' then p.descricao ilike :descricao else true end and case when "
    ":codproduto > 0 then p.codproduto = :codproduto else true end and case when :codalternativoa "
    "<> '' then p.codalternativoa ilike :codalternativoa else true end and case when "
    ":codalternativob <> '' then p.codalternativob ilike :codalternativob else true end and case "
    "when :codalternativoc <> '' then p.codalternativoc ilike :codalternativoc else true end";

const char* const kSqlQVerificaQuantidadeMaxima =
    "select COALESCE(p.quantidademaxima,0) as quantidademaxima from produto p where p.codproduto "
    "=:codproduto";

const char* const kSqlQProdutosReceita =
    "SELECT pof.codprodutoorigem, pof.quantidade, pof.precoreceita, p.unidademedida, p.descricao "
    "from produtoorigemfinal pof inner join produto p on p.codproduto = pof.codprodutoorigem where "
    "pof.codprodutofinal =:codproduto";

const char* const kSqlQCancelaProdutoVenda =
    "update produtovenda set statusatualizado=true, motivocancelamento=:motivo, "
    "datahoracancelamento = now() where sequencia=:sequencia and statusatualizado is not true";

const char* const kSqlQAtualizaPrecoProduto = "update produto set preco =:preco where codproduto=:codproduto";

const char* const kSqlSenhaFuncionario =
    "select usuario, senha from funcionario where codfuncionario =:codfuncionario";

const char* const kSqlEmitente =
    "select e.codemitente, e.cnpjcpf, e.inscricaoestadualrg, e.razaosocial, e.nomefantasia, e.telefone, "
    "e.cep, "
    "e.logradouro, e.numero, e.complemento, e.bairro, c.codigomunicipio, c.nomecidade, c.uf, 1058 as "
    "codpais, "
    "'BRASIL' as nomepais, '' as iest, e.inscricaomunicipal, case when (rg.nomeregime like '%Simples%') then "
    "1 "
    "else 3 end as regimetrib, e.codcidade, e.farmacia from emitente e inner join cidade c on "
    "c.codcidade=e.codcidade inner join regimetributario rg on rg.codregime=e.codregime";

const char* const kSqlCores = "select * from configuracaocorcaixa";




const char* const kSqlMesaImportada =
    "select p.codpedido, m.nome, p.datahorafechamento, p.datahoraabertura from pedido p inner join mesa m on "
    "m.codmesa = p.codmesa where codvenda =:codvenda";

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

void PreparaTelaVenda(const TTelaVenda& t)
{
  using namespace bv::db;
  using bv::frame::PreparaDataset;
  Prepara(t.Venda, kSqlVenda, true, true);
  Tipo(t.Venda, "codvenda", ftInteger);
  t.Venda.SetAutoPrepare(true);
  Prepara(t.ItensVenda, kSqlListaProdutoVenda, true, true);
  Tipo(t.ItensVenda, "codvenda", ftInteger);
  Tipo(t.ItensVenda, "autoatendimento", ftBoolean);
  t.ItensVenda.SetIndexFieldNames(QStringLiteral("codprodutovenda"));
  t.ItensVenda.SetAutoPrepare(true);
  Prepara(t.Funcionario, kSqlFuncionario, true, true);
  Tipo(t.Funcionario, "usuario", ftString);
  Tipo(t.Funcionario, "senha", ftString);
  PreparaDataset(t.LocalizaProduto, kSqlQLocalizaProduto, true,
                 {{"quatrocasas", ftBoolean},
                  {"texto1", ftString},
                  {"texto2", ftString},
                  {"texto3", ftString},
                  {"p1", ftString},
                  {"codalternativoa", ftString},
                  {"codalternativob", ftString},
                  {"codalternativoc", ftString}});
  t.LocalizaProduto.SetIndexFieldNames(QStringLiteral("descricao"));
  PreparaDataset(t.ListaProduto, kSqlQListaProduto, true);
  PreparaDataset(t.ListaProduto1, kSqlQListaProduto1, true,
                 {{"quatrocasas", ftBoolean},
                  {"codigobarra", ftString},
                  {"descricao", ftString},
                  {"codproduto", ftInteger},
                  {"codalternativoa", ftString},
                  {"codalternativob", ftString},
                  {"codalternativoc", ftString}});
  PreparaDataset(t.VerificaQuantidadeMaxima, kSqlQVerificaQuantidadeMaxima, true, {{"codproduto", ftInteger}});
  PreparaDataset(t.ProdutosReceita, kSqlQProdutosReceita, false, {{"Codproduto", ftInteger}});
  PreparaDataset(t.AtualizaPrecoProduto, kSqlQAtualizaPrecoProduto, false,
                 {{"preco", ftFloat}, {"codproduto", ftInteger}});
  PreparaDataset(t.CancelaProdutoVenda, kSqlQCancelaProdutoVenda, true,
                 {{"motivo", ftString}, {"sequencia", ftInteger}});
  PreparaDataset(t.VerificaVendaAberta, kSqlQVerificaVendaAberta, true, {{"codvenda", ftInteger}});
}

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
  Prepara(QCaixa, kSqlCaixa, true, true);
  Tipo(QCaixa, "codcaixa", ftInteger);
  bv::dm1sql::PreparaTelaVenda({TabVenda, QListaProdutoVenda, QFuncionario, QLocalizaProduto, QListaProduto,
                                 QListaProduto1, QVerificaQuantidadeMaxima, QProdutosReceita, QAtualizaPrecoProduto,
                                 QCancelaProdutoVenda, QVerificaVendaAberta});
  Prepara(QSenhaFuncionario, kSqlSenhaFuncionario, false, false);
  Tipo(QSenhaFuncionario, "codfuncionario", ftInteger);
  Prepara(TabEmitente, kSqlEmitente, true, true);
  Prepara(TabCores, kSqlCores, true, true);
  Prepara(QListaVendas, bv::dm1sql::ListaVendas, true, false);
  Tipo(QListaVendas, "codmodeloserie", ftInteger);
  Tipo(QListaVendas, "codcaixa", ftInteger);
  Tipo(QListaVendas, "d1", ftDate);
  Tipo(QListaVendas, "d2", ftDate);
  Prepara(QListaVendasProdutos, bv::dm1sql::ListaVendasProdutos, false, false);
  Tipo(QListaVendasProdutos, "codvenda", ftInteger);
  Prepara(QListaVendasPagamentos, bv::dm1sql::ListaVendasPagamentos, false, false);
  Tipo(QListaVendasPagamentos, "CODVENDA", ftInteger);
  Prepara(QMesaImportada, kSqlMesaImportada, false, false);
  Tipo(QMesaImportada, "codvenda", ftInteger);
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

  tmInatividadeAutoAtendimento.setObjectName(QStringLiteral("tmInatividadeAutoAtendimento"));
  tmInatividadeAutoAtendimento.stop();
  connect(&tmInatividadeAutoAtendimento, &QTimer::timeout, this, &TDM1::tmInatividadeAutoAtendimentoTimer);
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

void TDM1::tmInatividadeAutoAtendimentoTimer()
{
  if (bv::ganchos::CancelaAtendimentoPorInatividade) bv::ganchos::CancelaAtendimentoPorInatividade();
}
