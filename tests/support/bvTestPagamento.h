#pragma once
// A shop on the test server for the payment routines: settings rows, a till "Em Venda" on sale 10 with
// its items, forms of payment of every kind; the test's station on that till (bvTestCaixa.h); a recording
// presenter.
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "frame/uDM1.h"
#include "frame/uDMUteis.h"
#include "frame/uTEfApiIntf.h"
#include "payment/records/Controller.Cheque.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "payment/road/uVendaPagamento.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/bvLigacaoTill.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace bvtest {

// The card-payment object of a login, played: every charge recorded ("<valor>|<observação>") and
// answered with `resposta`; a top-up answered by `aoRecarregar` when set.
class TefTeste final : public ibvTefApi {
public:
  TCobrancaCartao resposta;
  QStringList cobrancas;
  std::function<std::unique_ptr<TRespostaTEF>()> aoRecarregar;
  bool Inicializa() override { return true; }
  void FuncoesAdministrativas() override {}
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento&, double Valor,
                                                const QString& ObsComprovante) override
  {
    cobrancas << QString::number(Valor) + u'|' + ObsComprovante;
    auto r = std::make_unique<TRespostaTEF>();
    r->Codrespostatef = resposta.CodRespostaTef;
    r->Sucesso = resposta.Sucesso;
    r->Textoespecialoperador = resposta.TextoOperador;
    return r;
  }
  std::unique_ptr<TRespostaTEF> Cancelamento(int) override { return std::make_unique<TRespostaTEF>(); }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override
  {
    return aoRecarregar ? aoRecarregar() : std::make_unique<TRespostaTEF>();
  }
};

// The till's finishing and identification, played: each finishing recorded and answered by `aoFechar`
// (true when empty), each identification run through `aoIdentificar` when set.
class VendaPagamentoTeste final : public IVendaPagamento {
public:
  std::vector<int> fechadas;
  std::function<bool(int codvenda, bool SemImpressao)> aoFechar;
  std::function<void(int codvenda)> aoIdentificar;
  bool FechaVenda(int codvenda, bool SemImpressao, int& Emitida) override
  {
    Emitida = codvenda;
    fechadas.push_back(codvenda);
    return aoFechar ? aoFechar(codvenda, SemImpressao) : true;
  }
  void IdentificaClienteVenda(int codvenda) override
  {
    if (aoIdentificar) aoIdentificar(codvenda);
  }
};

// On the shared till fixture (bvTestCaixa.h): the routines find their station there, the test's own.
class AmbientePagamento : public Caixa {
protected:
  // The utility module of the customer search, on a connection of its own, as the program has it.
  bv::db::Connection conexaoUteis;
  std::unique_ptr<TDMUteis> uteis;

  // Forms of payment by code.
  enum : int {
    Dinheiro = 1,
    SemTroco = 2,
    Cartao = 3,
    Minimo = 4,
    ComCliente = 5,
    Acrescimo = 6,
    Desconto = 7,
    Pos = 8,
    Pix = 9,
    Troca = 10,
    AcrescimoEDesconto = 11,
  };

  void SetUp() override
  {
    bv::EsvaziaGanchos();
    bv::LigaTill(); // the frame's readers on the test's station
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
    bv::ui::SetPresenter(presenter);
    Executa(
        "delete from cupomdetroca; delete from pgtomovimentoecf; delete from produtovenda; delete from nfce; "
        "delete from venda; delete from formapagamento; delete from caixa; delete from modeloserie; "
        "delete from configuracao; delete from configuracao2; delete from promocaopagamento; "
        "delete from promocaoproduto; delete from promocao; delete from promocaoscanntech;"
        "insert into configuracao default values; insert into configuracao2 default values;"
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 41);"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
        "pdvoffline, autoatendimento, codmovimentoacumulado) values "
        "(1, '007', 1, 'Em Venda', '10', true, false, false, null);"
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, promocao) "
        "values (901, 'Arroz', 'UN', 100, 40, false, 'Normal', false), "
        "(902, 'Feijão', 'UN', 100, 20, false, 'Normal', true) on conflict (codproduto) do update set "
        "promocao = excluded.promocao;"
        "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
        "descontoacrescimoproduto, cnfe) values (10, 1, 41, '007', 1, 80, 80, 0, 0);"
        "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal) values "
        "(10, 901, 1, 40, 40), (10, 902, 2, 20, 40);"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, chavepix, "
        "exibirqrcodenatela, troca, nomepagamentonfce, exibirpdv) values "
        "(1, 'Dinheiro', true, false, false, 0, false, 0, 0, null, false, false, 'Dinheiro', true),"
        "(2, 'Vale', false, false, false, 0, false, 0, 0, null, false, false, 'Outros', true),"
        "(3, 'Cartão Débito', true, true, false, 0, false, 0, 0, null, false, false, 'Cartão de Débito', true),"
        "(4, 'Cheque', true, false, false, 10, false, 0, 0, null, false, false, 'Cheque', true),"
        "(5, 'Crediário', false, false, false, 0, true, 0, 0, null, false, false, 'Crédito Loja', true),"
        "(6, 'Crédito 10%', false, false, false, 0, false, 10, 0, null, false, false, 'Cartão de Crédito', true),"
        "(7, 'Antecipado 5%', false, false, false, 0, false, 0, 5, null, false, false, 'Outros', true),"
        "(8, 'Cartão POS', false, false, true, 0, false, 0, 0, null, false, false, 'Cartão de Crédito', true),"
        "(9, 'PIX', false, false, false, 0, false, 0, 0, 'loja@exemplo.com.br', true, false, 'PIX', true),"
        "(10, 'Troca', false, false, false, 0, false, 0, 0, null, false, true, 'Outros', true),"
        "(11, 'Misto', false, false, false, 0, false, 10, 5, null, false, false, 'Outros', true);");
    NovoModulo();
    if (!uteis) {
      SetCoordinates(conexaoUteis, PgSchema());
      conexaoUteis.Connect();
      uteis = std::make_unique<TDMUteis>(nullptr, &conexaoUteis);
    }
    presenter->vistos.clear();
  }
  // The cash book, receivables and cheques a removed payment line reaches, as the program start wires them.
  static void LigaFinanceiroVenda()
  {
    namespace v = bv::venda::ganchos;
    v::ExcluirLivroCaixaPorPagamento = &TController_LivroCaixa::ExcluirPorPagamento;
    v::DesvincularLivroCaixa = &TController_LivroCaixa::DesvincularPagamento;
    v::ExcluirContasaReceberPorPagamento = &TController_ContasaReceber::ExcluirPorPagamento;
    v::DesvincularContasaReceber = &TController_ContasaReceber::DesvincularPagamento;
    v::ExcluirChequesPorPagamento = &TController_Cheque::ExcluirPorPagamento;
    v::DesvincularCheques = &TController_Cheque::DesvincularPagamento;
  }
  // The shop's emitter with its city (and a regime when there is none), which the TEF client names as the
  // establishment: CNPJ 11.222.333/0001-81, "Loja Teste Ltda".
  static void GravaEmitenteTef()
  {
    Executa(QStringLiteral(
        "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) select 1, 3550308, 'São Paulo', 'SP' "
        "where not exists (select 1 from cidade where codcidade = 1);"
        "insert into regimetributario (codregime, nomeregime) select 1, 'Simples Nacional' where not exists "
        "(select 1 from regimetributario);"
        "insert into emitente (codemitente, codregime) select 1, (select min(codregime) from regimetributario) "
        "where not exists (select 1 from emitente);"
        "update emitente set codcidade = 1 where codcidade is null or codcidade not in (select codcidade from cidade);"
        "update emitente set cnpjcpf = '11.222.333/0001-81', razaosocial = 'Loja Teste Ltda';"));
  }
  // The station afresh, as at a new start of the program: the test's own on till 1.
  void NovoModulo() { AbreCaixa(); }
  // Settings change on the row ("coluna = valor, ..."; values may be bound) and in the station's copy.
  void Config(const QString& sets, const sql::Valores& vs = {})
  {
    sql::Executa(QStringLiteral("update configuracao set ") + sets, vs);
    estacao->RelerConfiguracao();
  }
  // The first column of the first row ("<none>" without a row) on the schema database, values bound (the
  // statements: Caixa::Executa).
  static QString Valor(const QString& sql, const Parametros& ps = {})
  {
    return caixa::Primeiro(sql, QStringLiteral("<none>"), ps);
  }
  static QString Valor(const char* sql, const Parametros& ps = {})
  {
    return Valor(QString::fromUtf8(sql), ps);
  }
  static int Linhas() { return sql::Texto("select count(*) from pgtomovimentoecf").toInt(); }
  static double Ajuste()
  {
    return sql::Texto("select descontoacrescimoproduto from venda where codvenda = 10").toDouble();
  }
};

// The payment shop on the test's station, as every AmbientePagamento is unless it asks for the data module.
class EstacaoPagamento : public AmbientePagamento {};

} // namespace bvtest
