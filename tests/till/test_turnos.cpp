// Operator shifts on the station's till: opening, supplies and withdrawals with their cash-book entries,
// the drawer's cash, the blind count-up and the end, with their refusals; the cash book's running balance
// under two tills posting at once.
#include "ambiente_caixa.h"

#include "entities/till/Controller.LivroCaixa.h"
#include "frame/bvGanchos.h"
#include "frame/dbDMConexao.h"
#include "frame/uDMModulos.h"
#include "persistence/bvTransacao.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLog.h"
#include "till/bvGanchosOperador.h"
#include "till/bvLigacaoTill.h"
#include "till/uConferenciaFechamentoRegras.h"
#include "till/uCreditoRelatorio.h"
#include "till/uNFCe.h"
#include "till/uOperador.h"
#include "till/uPrincipalRegras.h"
#include "till/uSelecionaOperadorRegras.h"
#include "till/uSupervisorRegras.h"
#include "till/uSuprimentoSangriaRegras.h"

#include <QFile>

#include <future>
#include <thread>
#include <tuple>

namespace test_turnos {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

namespace G = bv::pdv::ganchos;

class Turnos : public bvtest::AmbienteCaixa {
protected:
  std::vector<std::pair<int, bool>> relatorios;

  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    Executa("delete from conferenciafechamento; delete from operadordecaixa; delete from livrocaixa; "
            "delete from movimentoacumulado; delete from pgtomovimentoecf; delete from contasareceber; "
            "delete from formapagamento; delete from planoconta; delete from entrega; delete from cliente;"
            "insert into planoconta (codplanoconta, descicao, tipo) values (1, 'Suprimento de Caixa', 'E'), "
            "(2, 'Sangria de Caixa', 'S'), (3, 'Ajustes', 'A');"
            "insert into formapagamento (codformapagamento, descricao, tipotratamento, pdvlivrocaixa, "
            "codplanodecontascaixa, nomepagamentonfce, exibirpdv, posicao) values "
            "(1, 'Dinheiro', 'À Vista', true, 1, 'Dinheiro', true, null), "
            "(2, 'Cartão', 'Cartão', true, 1, 'Cartão de Crédito', true, null), "
            "(3, 'A Prazo', 'A Prazo', false, null, 'Crédito Loja', true, null), "
            "(4, 'Vale', 'À Vista', false, null, 'Sem pagamento', true, null);"
            "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, tipousuario) "
            "values (6, 'bia', 'segredo', 'Bia Caixa', false, false, 'PDV'), "
            "(7, 'rui', 'r', 'Rui Inativo', false, true, 'PDV'), (8, 'ret', 'r', 'Retaguarda', false, false, "
            "'Retaguarda');"
            "update configuracao set supervisor = true, pdvgravasupsangrialivrocaixa = true, "
            "pdvcodplanocontasuprimento = 1, pdvcodplanocontasangria = 2, zerarsuprimentoaofecharoperador = false;"
            "update configuracao2 set pdvfechamentoascegas = true, pdv_valorficoaberturacaixa = 0;");
    bvtest::SenhasComoHash(*Conexao());
    RelerConfiguracao();
    G::ImprimeFechamentoOperador = [this](int k, bool imprimir) { relatorios.push_back({k, imprimir}); };
  }

  // The operator window answers with the employee of that code.
  void EscolheOperador(int cod)
  {
    presenter->janelas.push_back([cod](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TSelecionaOperadorRegras&>(p);
      r.Inicia();
      for (size_t i = 0; i < r.Lista.size(); ++i)
        if (r.Lista[i].Codfuncionario == cod) return r.Confirmar(int(i));
      return false;
    });
  }
  // The supply or withdrawal window answers with the typed value; what it was prepared with is kept.
  void Digita(const QString& valor, const QString& motivo = {}, TSuprimentoSangriaRegras* visto = nullptr)
  {
    presenter->janelas.push_back([=](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
      if (visto) *visto = r;
      return r.Confirmar(valor, motivo, r.Conta, r.Cliente);
    });
  }
  // The count-up answers with one text per row; Sim to the question.
  void Conta(const QStringList& textos)
  {
    presenter->janelas.push_back([=](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TConferenciaFechamentoRegras&>(p);
      presenter->respostas[QString::fromUtf8("Confirma os Valores Informados?")] = true;
      return r.Gravar(textos);
    });
  }
  // The kind of the last box shown with that text; none when it was not shown.
  std::optional<bv::TTipoAlerta> TipoDe(const char* texto) const
  {
    for (auto v = presenter->vistos.rbegin(); v != presenter->vistos.rend(); ++v)
      if (v->Texto == QString::fromUtf8(texto)) return v->Tipo;
    return std::nullopt;
  }
  int Turno()
  {
    return Texto("select coalesce(codmovimentoacumulado, 0) from caixa where codcaixa = 1").toInt();
  }
  // A finished sale of the shift with one payment line, posted to the cash book as the sale's end does.
  int Venda(int k, int forma, const char* nome, double pago, double troco)
  {
    const QString v = Texto("insert into venda (codcaixa, numeronf, codmovimentoacumulado) values "
                            "(1, 900 + (select count(*) from venda), :k) returning codvenda",
                            {{"k", k}});
    Executa(
        "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
        "cancelado, status, codmovimentoacumulado) values (:v, :forma, :nome, :pago, :troco, '007', false, "
        "'Transmitida', :k)",
        {{"v", v.toInt()},
         {"forma", forma},
         {"nome", QString::fromUtf8(nome)},
         {"pago", pago},
         {"troco", troco},
         {"k", k}});
    TController_LivroCaixa::GravaVendaPDV(v.toInt(), Conexao());
    return v.toInt();
  }
};

// The supply lists the incoming accounts, the withdrawal the outgoing ones, each after the blank choice and
// by description; accounts of both directions in neither; an empty chart of accounts gives no choice at all.
TEST_F(Turnos, AccountListsByDirectionAfterTheBlankChoice)
{
  Executa("insert into planoconta (codplanoconta, descicao, tipo) values (4, 'Aporte', 'E'), (5, 'Depósito', 'S')");
  const auto lista = [](const std::vector<bv::pdv::TItemEscolha>& l) {
    QStringList r;
    for (const auto& i : l) r << QString::number(i.Codigo) + u' ' + i.Texto;
    return r;
  };
  EXPECT_EQ(lista(bv::pdv::ListaEntrada()), (QStringList{"0 ", "4 Aporte", "1 Suprimento de Caixa"}));
  EXPECT_EQ(lista(bv::pdv::ListaSaida()), (QStringList{"0 ", "5 Depósito", "2 Sangria de Caixa"}));
  // Read through the chart of accounts' module, kept for the run: each request runs its statement again
  // without preparing it, and the list stays open.
  QStringList corridas, preparadas;
  bv::db::Connection::SetMonitor([&](const QString& t, bv::db::TTraceFlag f) {
    if (!t.contains(QStringLiteral("from planoconta"))) return;
    if (f == bv::db::tfQExecute) corridas << t;
    if (f == bv::db::tfQPrepare || f == bv::db::tfQPipelined) preparadas << t;
  });
  bv::pdv::ListaEntrada();
  bv::pdv::ListaSaida();
  bv::db::Connection::SetMonitor(nullptr);
  EXPECT_EQ(corridas.size(), 2) << corridas.join(u'\n').toStdString();
  EXPECT_TRUE(preparadas.isEmpty()) << preparadas.join(u'\n').toStdString();
  bv::pdv::TDMPlano_de_Contas* dm = bv::pdv::CriarDM();
  ASSERT_NE(dm, nullptr);
  EXPECT_TRUE(dm->QListaLoockupPlano_de_Contas_Entrada.Active());
  EXPECT_TRUE(dm->QListaLoockupPlano_de_Contas_Saida.Active());
  // Each list as (codplanoconta, descicao).
  for (bv::db::Query* q : {&dm->QListaLoockupPlano_de_Contas_Entrada, &dm->QListaLoockupPlano_de_Contas_Saida}) {
    QStringList colunas;
    for (int i = 0; i < q->FieldCount(); ++i) colunas << q->Fields(i).FieldName();
    EXPECT_EQ(colunas, (QStringList{"codplanoconta", "descicao"}));
  }
  Executa("delete from planoconta");
  EXPECT_TRUE(bv::pdv::ListaEntrada().empty());
  EXPECT_TRUE(bv::pdv::ListaSaida().empty());
}

// The customer choice: the empty row, then every customer by name, not by code.
TEST_F(Turnos, TheCustomerChoiceListsEveryCustomerByNameAfterTheEmptyRow)
{
  Executa("insert into cliente (codcliente, razaosocialnome) values (30, 'Zeca'), (31, 'Mel'), (32, 'Ana')");
  QStringList nomes;
  for (const auto& c : bv::pdv::ListaClientes()) nomes << QString::number(c.Codigo) + u' ' + c.Texto;
  EXPECT_EQ(nomes, (QStringList{"0 ", "32 Ana", "31 Mel", "30 Zeca"}));
}

// With the operator module, the choice is its customer list, read again at each request: each customer's
// limit and what is left of it after his unpaid receivables (a settled one, or a total not above 0, counts
// nothing), the empty row with 0.
TEST_F(Turnos, TheCustomerChoiceIsTheOperatorModulesListWithWhatIsAvailable)
{
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf, telefone, limite) values "
          "(30, 'Zeca', '111', '(11) 1111', 500), (31, 'Mel', '222', '(22) 2222', 500), (32, 'Ana', null, null, "
          "null), (33, 'Bia', '333', '(33) 3333', 100);"
          "insert into contasareceber (codcliente, valor, valorrecebido, situacao) values (30, 600, 0, '0'), "
          "(31, 200, 0, '0'), (31, 100, 100, '0'), (33, -50, 0, '0')");
  TDMOperador operador;
  ASSERT_EQ(DMOperador, &operador);
  QStringList nomes;
  for (const auto& c : bv::pdv::ListaClientes()) nomes << QString::number(c.Codigo) + u' ' + c.Texto;
  EXPECT_EQ(nomes, (QStringList{"0 ", "32 Ana", "33 Bia", "31 Mel", "30 Zeca"}));
  bv::db::Query& q = operador.QListaCliente;
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.FieldNames(),
            (QStringList{"codcliente", "razaosocialnome", "cnpjcpf", "telefone", "limite", "disponivel"}));
  QStringList linhas;
  for (q.First(); !q.Eof(); q.Next())
    linhas << QStringList{q.FieldByName("codcliente").AsString(), q.FieldByName("cnpjcpf").AsString(),
                          q.FieldByName("telefone").AsString(), q.FieldByName("limite").AsString(),
                          q.FieldByName("disponivel").AsString()}
                  .join(u'|');
  EXPECT_EQ(linhas, (QStringList{"0|||0|0", "32||||0", "33|333|(33) 3333|100|100", "31|222|(22) 2222|500|300",
                                 "30|111|(11) 1111|500|-100"}));
  Executa("insert into cliente (codcliente, razaosocialnome) values (34, 'Caio')");
  EXPECT_EQ(bv::pdv::ListaClientes().size(), 6u) << "read again at each request";
  // A withdrawal without the customer choice leaves the list without data.
  TSuprimentoSangriaRegras visto;
  Digita("1,00", QStringLiteral("troco"), &visto);
  Currency valor(5);
  QString motivo;
  int32_t conta = 2, cliente = 0;
  bv::pdv::SolicitaDadosSangria(valor, motivo, conta, false, cliente);
  EXPECT_TRUE(visto.Clientes.empty());
  EXPECT_FALSE(q.Active());
}

TEST_F(Turnos, AShiftOverADayAgreesToTheCent)
{
  // Opening under operator control: the logged operator chosen, then the opening float in the window.
  EscolheOperador(5);
  TSuprimentoSangriaRegras suprimento;
  Digita("50,00", "Troco inicial", &suprimento);
  bv::pdv::ChamaAberturaOperador();
  const int k = Turno();
  ASSERT_GT(k, 0) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(suprimento.Titulo, "Suprimento");
  EXPECT_EQ(suprimento.Contas.size(), 2u) << "the empty row and the one incoming account";
  EXPECT_EQ(Texto("select supervisor::text || codfuncionario || (datafinal is null)::text from "
                  "movimentoacumulado where codmovimentoacumulado = :k",
                  {{"k", k}}),
            "true5true");
  EXPECT_EQ(Texto("select operadoraberto::text || sequenciadiaria || codfuncionarioaberturadia from caixa"),
            "true05");
  EXPECT_EQ(Texto("select (c.datadiaaberto = m.datainicial)::text from caixa c join movimentoacumulado m on "
                  "m.codmovimentoacumulado = c.codmovimentoacumulado"),
            "true")
      << "one stamp for the shift and the till";
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto()) << "a sale may start";

  Venda(k, 1, "Dinheiro", 1520.00, 20.00); // 1.500,00 in the drawer
  Venda(k, 2, "Cartão", 80.00, 0);
  Venda(k, 3, "A Prazo", 45.00, 0);
  EXPECT_EQ(bv::pdv::SaldoSangria(), Currency(1550));

  TSuprimentoSangriaRegras sangria;
  Digita("30,00", "Depósito", &sangria);
  EXPECT_TRUE(bv::pdv::ChamaSangria());
  EXPECT_EQ(sangria.Valor, Currency(1550)) << "pre-filled with the drawer's cash";
  EXPECT_FALSE(sangria.ContaHabilitada);
  EXPECT_EQ(sangria.Conta, 2);
  EXPECT_EQ(bv::pdv::SaldoSangria(), Currency(1520));

  // The count-up: Dinheiro first, then the others alphabetically; an empty box is not kept.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TConferenciaFechamentoRegras&>(p);
    EXPECT_EQ(r.QTDFormasPagamento, 3) << "'Sem pagamento' has no box";
    EXPECT_EQ(r.Linhas[0].Descricao, "Dinheiro");
    EXPECT_EQ(r.Linhas[1].Descricao, "A Prazo");
    presenter->respostas[QString::fromUtf8("Confirma os Valores Informados?")] = true;
    return r.Gravar({"1.520,00", "", "80,00"});
  });
  // The first sale's number was given up in contingency (its copy issued under another): the end shows it.
  Executa("update venda set codmodeloserie = 1 where numeronf = 900; insert into venda (codcaixa, numeronf, "
          "codmodeloserie, codvendaorigemcontigencia) select 1, 903, 1, codvenda from venda where numeronf = 900");
  Executa("update caixa set sequenciadiaria = 3");
  presenter->vistos.clear();
  EXPECT_TRUE(bv::pdv::ChamaFechamentoOperador());
  EXPECT_TRUE(presenter->Textos().contains("Operador Fechado com Sucesso.")) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(TipoDe("Operador Fechado com Sucesso."), std::optional(bv::TAPressioneESC)) << "a single OK button";
  EXPECT_EQ(presenter->Textos().filter(TNFCe::TextoNumerosAInutilizar({900})).size(), 1);

  EXPECT_EQ(Texto("select operadoraberto::text || coalesce(codmovimentoacumulado::text, ' none') from caixa"),
            "false none")
      << "no shift: the till row's key empty";
  // Who opened the day, when, the daily sequence and the logged user stay as they were.
  EXPECT_EQ(Texto("select codfuncionarioaberturadia || ' ' || sequenciadiaria || ' ' || (datadiaaberto = (select "
                  "datainicial from movimentoacumulado where codmovimentoacumulado = :k))::text from caixa",
                  {{"k", k}}),
            "5 3 true");
  EXPECT_EQ(bv::pdv::CodFuncionarioLogado(), 5);
  EXPECT_EQ(Texto("select (datafinal is not null)::text || ' ' || saldofinal::float8 from movimentoacumulado where "
                  "codmovimentoacumulado = :k",
                  {{"k", k}}),
            "true 0");
  EXPECT_EQ(Texto("select string_agg(tipo || ' ' || valoroperacao::numeric(15,2) || ' ' || motivo || ' ' "
                  "|| codmovimentoacumulado, ', ' order by codoperadordecaixa) from operadordecaixa"),
            QStringLiteral("Suprimento 50.00 Troco inicial %1, Sangria 30.00 Depósito %1").arg(k));
  // The cash book: supply, the cash and card lines of the sales, the withdrawal; the running balance agrees.
  EXPECT_EQ(
      Texto("select string_agg(valor::numeric(15,2) || '=' || saldoacumulado::numeric(15,2), ' ' order by "
            "codlivrocaixa) from livrocaixa"),
      "50.00=50.00 1500.00=1550.00 80.00=1630.00 30.00=1600.00");
  EXPECT_EQ(Texto("select descricao from livrocaixa where codoperadordecaixa is not null order by "
                  "codlivrocaixa desc"),
            QString::fromUtf8("Mov. Caixa: 007 - Sangria - Depósito"));
  EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), k, false), Currency(1520)) << "the drawer's cash after the end";
  EXPECT_EQ(Texto("select string_agg(fp.descricao || ' ' || c.valor::numeric(15,2), ', ' order by "
                  "fp.descricao) from conferenciafechamento c join formapagamento fp on "
                  "fp.codformapagamento = c.codformapgamento where c.codmovimentoacumulado = :k",
                  {{"k", k}}),
            QString::fromUtf8("Cartão 80.00, Dinheiro 1520.00"));
  ASSERT_EQ(relatorios.size(), 1u);
  EXPECT_EQ(relatorios[0], std::make_pair(k, true));
}

TEST_F(Turnos, RefusalsSayWhyAndWriteNothing)
{
  // Nothing without an open shift: the supply does not even ask for its value.
  Digita("10,00");
  bv::pdv::ChamaSuprimento(false);
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Realizar o Suprimento de Caixa."));
  EXPECT_EQ(presenter->janelas.size(), 1u) << "the supply window was asked";
  presenter->janelas.clear();
  EXPECT_EQ(Texto("select count(*) from operadordecaixa"), "0");
  EXPECT_FALSE(bv::pdv::ChamaSangria());
  EXPECT_FALSE(bv::pdv::ChamaFechamentoOperador());
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Fechar Operador."));
  EXPECT_FALSE(bv::pdv::VerificaOperadorAberto()) << "operator control: no sale before an opening";
  EXPECT_EQ(presenter->Textos().last(), "Abra o operador!");
  // The operator selection cancelled, or confirmed on its empty row: no operator, no shift.
  for (const bool confirmaVazio : {false, true}) {
    if (confirmaVazio)
      EscolheOperador(0);
    else
      presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; });
    bv::pdv::ChamaAberturaOperador();
    EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Abrir o Operador.")) << confirmaVazio;
    EXPECT_TRUE(presenter->janelas.empty()) << "the window was asked";
    EXPECT_EQ(Texto("select count(*) from movimentoacumulado"), "0");
    EXPECT_EQ(Turno(), 0);
  }

  // Another operator's shift is open on the till: a second opening is refused.
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (70, 1, 6, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 70");
  bv::pdv::ChamaAberturaOperador();
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Abrir o Operador."));
  EXPECT_EQ(Texto("select count(*) from movimentoacumulado"), "1");

  // The drawer holds 50.
  Executa("insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 50, 70, false)");
  // A supply of 0 writes nothing.
  Digita("0");
  bv::pdv::ChamaSuprimento(false);
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Realizar o Suprimento de Caixa."));
  EXPECT_TRUE(presenter->janelas.empty()) << "the window was asked";
  EXPECT_EQ(Texto("select count(*) from operadordecaixa"), "1");
  // A withdrawal's value that is no number is refused in the window; cancelling then stores nothing.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
    EXPECT_FALSE(r.Confirmar("dez reais", {}, 0, 0));
    r.Cancelar();
    return false;
  });
  EXPECT_FALSE(bv::pdv::ChamaSangria());
  EXPECT_TRUE(presenter->Textos().contains(QString::fromUtf8("Valor Inválido!")));
  EXPECT_EQ(Texto("select count(*) from operadordecaixa"), "1");
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "0");

  // Ending another operator's shift needs an administrator: refused, the shift stays open.
  EXPECT_FALSE(bv::pdv::ChamaFechamentoOperador());
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_EQ(Texto("select (datafinal is null)::text from movimentoacumulado"), "true");

  // Under operator control the limit is not checked while the shop does not ask for withdrawals.
  Liga("configuracao", "valormaximocaixa", "0");
  presenter->autorizacoesVistas.clear();
  EXPECT_TRUE(bv::pdv::VerificaLimiteSangria());
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  // The drawer's limit reached: a sale waits for a release, which is cancelled.
  Liga("configuracao", "retiradadecaixaobrigatorio");
  Liga("configuracao", "valormaximocaixa", "50");
  EXPECT_FALSE(bv::pdv::VerificaLimiteSangria());
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Realize Retirada de Caixa ou Solicite a Liberação!"));
  Liga("configuracao", "valormaximocaixa", "50.01");
  EXPECT_TRUE(bv::pdv::VerificaLimiteSangria());
  // A limit of 0 asks every time, also with no shift key on the till (no cash counted).
  Liga("configuracao", "valormaximocaixa", "0");
  Executa("update caixa set codmovimentoacumulado = null");
  presenter->autorizacoesVistas.clear();
  EXPECT_FALSE(bv::pdv::VerificaLimiteSangria());
  ASSERT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_EQ(presenter->autorizacoesVistas[0].Legenda, QStringLiteral("Administrador")) << "administrators only";
  // Without operator control the limit is never checked.
  Liga("configuracao", "supervisor", "false");
  EXPECT_TRUE(bv::pdv::VerificaLimiteSangria());
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  // Released by an administrator: the sale goes on, and who released it is kept for what follows.
  Liga("configuracao", "supervisor");
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  EXPECT_TRUE(bv::pdv::VerificaLimiteSangria());
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 2u);
  EXPECT_EQ(bv::pdv::Estacao().FuncionarioLiberacao(), 5);
  // Every refusal above is a notice with a single OK button.
  for (const auto& v : presenter->vistos)
    EXPECT_EQ(v.Tipo, bv::TAPressioneESC) << v.Texto.toStdString();
}

// A failure while the shift is opened opens nothing: neither a shift row nor an operator on the till row,
// and the failure reaches the caller.
TEST_F(Turnos, AFailureOpeningTheShiftLeavesTheTillWithoutAnOperator)
{
  Liga("configuracao", "supervisor", "false");
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("movimentoacumulado"), QStringLiteral("P0001"));
    EXPECT_THROW(bv::pdv::AbreOperador(), std::exception);
  }
  EXPECT_EQ(Texto("select count(*) from movimentoacumulado"), "0");
  EXPECT_EQ(Texto("select coalesce(operadoraberto, false)::text || ' ' || coalesce(codmovimentoacumulado, 0) from "
                  "caixa where codcaixa = 1"),
            "false 0");
  EXPECT_TRUE(bv::pdv::AbreOperador()) << "the next opening works";
  EXPECT_EQ(Texto("select supervisor::text from movimentoacumulado"), "false") << "opened without operator control";
}

// No cash in the drawer: the withdrawal says so and shows no window, unless the balance is hidden; then
// the window opens with 0 whatever the drawer holds.
TEST_F(Turnos, AWithdrawalFromAnEmptyDrawerIsToldUnlessTheBalanceIsHidden)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (71, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 71");
  presenter->vistos.clear();
  EXPECT_FALSE(bv::pdv::ChamaSangria());
  EXPECT_EQ(presenter->Textos(), (QStringList{QString::fromUtf8("Não há Saldo Suficiente Para Realizar Sangria"),
                                              QString::fromUtf8("Não Foi Possível Realizar a Sangria.")}));
  EXPECT_EQ(TipoDe("Não há Saldo Suficiente Para Realizar Sangria"), bv::TAPressioneESC);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  // Less than nothing in the drawer (more withdrawn than it held) is told the same.
  Executa("insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Sangria', 20, 71, false)");
  presenter->vistos.clear();
  EXPECT_FALSE(bv::pdv::ChamaSangria());
  EXPECT_EQ(presenter->Textos(), (QStringList{QString::fromUtf8("Não há Saldo Suficiente Para Realizar Sangria"),
                                              QString::fromUtf8("Não Foi Possível Realizar a Sangria.")}));
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());

  Liga("configuracao2", "pdv_naoxibir_saldo_caixa_sangria");
  const std::pair<const char*, int> gavetas[] = {{"Suprimento", 500}, {"Sangria", 20}}; // 500, then -20
  for (const auto& [movimento, valor] : gavetas) {
    Executa("delete from operadordecaixa");
    Executa("insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
            "(1, :t, :v, 71, false)",
            {{"t", QString::fromLatin1(movimento)}, {"v", valor}});
    TSuprimentoSangriaRegras visto;
    visto.Valor = Currency(1);
    Digita("0", {}, &visto);
    EXPECT_FALSE(bv::pdv::ChamaSangria()) << movimento;
    EXPECT_EQ(visto.Titulo, "Sangria") << movimento;
    EXPECT_EQ(visto.Valor, Currency()) << movimento;
  }
  EXPECT_EQ(Texto("select count(*) from operadordecaixa"), "1");

  // The window itself takes a value above the balance as typed.
  Liga("configuracao2", "pdv_naoxibir_saldo_caixa_sangria", "false");
  Digita("45,00");
  Currency valor(30);
  QString motivo;
  int32_t conta = 2, cliente = 0;
  bv::pdv::SolicitaDadosSangria(valor, motivo, conta, false, cliente);
  EXPECT_EQ(valor, Currency(45));
}

// The balance only pre-fills the withdrawal: what the operator took out of the drawer is stored, above it too.
TEST_F(Turnos, AWithdrawalAboveTheDrawersCashIsStoredAsTyped)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (71, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 71;"
          "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 50, 71, false)");
  TSuprimentoSangriaRegras janela;
  Digita("80,00", "Depósito", &janela);
  EXPECT_TRUE(bv::pdv::ChamaSangria());
  EXPECT_EQ(janela.Valor, Currency(50)) << "offered as the drawer's cash";
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Sangria Realizada com Sucesso."));
  EXPECT_EQ(Texto("select valoroperacao::numeric(15,2)::text from operadordecaixa where tipo = 'Sangria'"), "80.00");
  EXPECT_EQ(bv::pdv::SaldoSangria(), Currency(-30));
  // With the balance hidden, the window opens on a drawer below nothing and what is typed is stored.
  Liga("configuracao2", "pdv_naoxibir_saldo_caixa_sangria");
  Digita("10,00");
  EXPECT_TRUE(bv::pdv::ChamaSangria());
  EXPECT_EQ(bv::pdv::SaldoSangria(), Currency(-40));
}

TEST_F(Turnos, AShiftForAnotherOperatorNeedsAnAdministratorAndHisOwnPassword)
{
  Liga("configuracao2", "pdvfechamentoascegas", "false");
  EscolheOperador(6);
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  presenter->campos = {QString("errada")};
  EXPECT_FALSE(bv::pdv::AbreOperador());
  EXPECT_TRUE(presenter->Textos().contains(QString::fromUtf8("Usuário ou senha incorretos!")));
  EXPECT_EQ(bv::pdv::CodFuncionarioLogado(), 5) << "the logged user stays";
  EXPECT_EQ(Texto("select count(*) from movimentoacumulado"), "0");

  EscolheOperador(6);
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  presenter->campos = {QString("segredo")};
  EXPECT_TRUE(bv::pdv::AbreOperador());
  EXPECT_EQ(bv::pdv::CodFuncionarioLogado(), 6) << "the operator is the logged user";
  EXPECT_EQ(Texto("select codfuncionario from movimentoacumulado"), "6");
  EXPECT_EQ(bv::pdv::RecuperaOperadorAberto(), "Bia Caixa");

  // An inactive employee cannot be confirmed; a back-office user is never listed, nor a kind in other letters.
  Executa("insert into funcionario (codfuncionario, usuario, senha, nome, inativo, tipousuario) values "
          "(91, 'lo', 'l', 'Lo Minusculas', false, 'pdv'), (92, 'mo', 'm', 'Mo Maiusculas', false, 'GERAL')");
  TSelecionaOperadorRegras r;
  r.Inicia();
  QStringList nomes;
  for (const auto& o : r.Lista)
    nomes << o.Nome;
  EXPECT_EQ(nomes, QStringList({"", "Ana Operadora", "Bia Caixa", "Rui Inativo"}));
  EXPECT_FALSE(r.Confirmar(3));
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Funcionário Inativo"));
  EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPressioneESC) << "a single OK button";
  EXPECT_TRUE(r.Confirmar(0));
  EXPECT_EQ(r.codoperador, 0);
  // Only the employee's own flag refuses him: an inactive seller row of his does not. The list is the operator
  // module's dataset, with its columns, and the row confirmed is its current row.
  Executa("insert into vendedor (nome, codfuncionario, inativo) values ('Bia', 6, true)");
  {
    TDMOperador operador;
    ASSERT_EQ(DMOperador, &operador);
    r.Inicia();
    ASSERT_EQ(r.Lista.size(), size_t(4));
    bv::db::Query& q = operador.QSelecionaOperador;
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.FieldNames(), (QStringList{"codfuncionario", "nome", "usuario", "tipousuario", "codvendedor",
                                           "inativo", "inativo_funcionario"}));
    EXPECT_EQ(q.RecNo(), 1) << "on the empty row";
    EXPECT_TRUE(r.Confirmar(2));
    EXPECT_EQ(r.codoperador, 6);
    EXPECT_EQ(q.FieldByName("codfuncionario").AsInteger(), 6);
    EXPECT_TRUE(q.FieldByName("inativo").AsBoolean()) << "his seller row's flag";
    EXPECT_EQ(q.FieldByName("codvendedor").AsString(), Texto("select codvendedor from vendedor where codfuncionario = 6"));
    EXPECT_FALSE(r.Confirmar(3));
    EXPECT_EQ(q.FieldByName("nome").AsString(), QStringLiteral("Rui Inativo")) << "the row chosen, though refused";
  }
  // The inactive are left out while the shop asks so; each showing follows the setting as it stands. The
  // list goes by code, not by name: the empty row stays first.
  Executa("insert into funcionario (codfuncionario, usuario, senha, nome, inativo, tipousuario) values "
          "(4, 'ze', 'z', 'Zé Geral', false, 'Geral')");
  for (const char* oculta : {"true", "false"}) {
    Liga("configuracao2", "naoexibir_usuario_inativo", oculta);
    r.Inicia();
    nomes.clear();
    for (const auto& o : r.Lista)
      nomes << o.Nome;
    QStringList esperados{"", QString::fromUtf8("Zé Geral"), "Ana Operadora", "Bia Caixa"};
    if (qstrcmp(oculta, "false") == 0) esperados << "Rui Inativo";
    EXPECT_EQ(nomes, esperados) << oculta;
  }
}

TEST_F(Turnos, WithoutOperatorControlTheGuardOpensAndRenewsTheShift)
{
  Liga("configuracao", "supervisor", "false");
  // No employee logged in: the guard's opening fails, and so does the guard.
  estacao->Funcionario.Codfuncionario = 0;
  EXPECT_FALSE(bv::pdv::VerificaOperadorAberto());
  EXPECT_EQ(Turno(), 0);
  estacao->Funcionario.Codfuncionario = 5;
  // Today, read on both sides of the calls: a midnight between them renews the shift as a day's end does.
  const QDate antes = QDate::currentDate();
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto());
  const int k = Turno();
  ASSERT_GT(k, 0);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no window, no float";
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto());
  if (QDate::currentDate() == antes)
    EXPECT_EQ(Turno(), k);
  else
    EXPECT_GE(Turno(), k);
  // Yesterday's shift ends at the first guarded action and a new one opens; no report for it.
  const int ontem = Turno();
  Executa(QStringLiteral("update movimentoacumulado set datainicial = now() - interval '1 day'"));
  const QString diaAntes = Texto("select current_date::text");
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto());
  const QString diaDepois = Texto("select current_date::text");
  EXPECT_GT(Turno(), ontem);
  EXPECT_EQ(Texto("select (datafinal is not null)::text from movimentoacumulado where "
                  "codmovimentoacumulado = :k",
                  {{"k", ontem}}),
            "true");
  EXPECT_TRUE(relatorios.empty());
  // The ended shift took the time of that action, not yesterday's (the server's day on either side of it).
  const QString fim =
      Texto("select datafinal::date::text from movimentoacumulado where codmovimentoacumulado = :k", {{"k", ontem}});
  EXPECT_TRUE(fim == diaAntes || fim == diaDepois) << fim.toStdString();
  // The calendar day decides, not 24 hours: a shift opened at yesterday's last second is renewed too.
  const int tarde = Turno();
  Executa(QStringLiteral("update movimentoacumulado set datainicial = :d where codmovimentoacumulado = :k"),
          {{"d", TDateTime(bv::FromQDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59))))},
           {"k", tarde}});
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto());
  EXPECT_GT(Turno(), tarde);
  // Turning operator control on ends a shift opened without it, and says why the sale waits.
  const int hoje = Turno();
  Liga("configuracao", "supervisor");
  presenter->vistos.clear();
  EXPECT_FALSE(bv::pdv::VerificaOperadorAberto());
  EXPECT_EQ(presenter->Textos(), QStringList{"Abra o operador!"});
  EXPECT_EQ(Turno(), 0);
  EXPECT_EQ(Texto("select (datafinal is not null)::text from movimentoacumulado where codmovimentoacumulado = :k",
                  {{"k", hoje}}),
            "true");
  EXPECT_TRUE(relatorios.empty());
}

// Under operator control the day does not end a shift: one opened yesterday goes on until it is ended.
TEST_F(Turnos, UnderOperatorControlAShiftStaysOpenAcrossMidnight)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (72, 1, 5, now() - interval '1 day', true); update caixa set operadoraberto = true, "
          "codmovimentoacumulado = 72");
  presenter->vistos.clear();
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto());
  EXPECT_EQ(Turno(), 72);
  EXPECT_EQ(Texto("select count(*) || ' ' || bool_and(datafinal is null)::text from movimentoacumulado"), "1 true");
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_TRUE(relatorios.empty());
}

// A self-service till under operator control: the guard opens the shift itself for the logged user, with
// no operator window and no float, and the shift carries operator control as it stood.
TEST_F(Turnos, ASelfServiceTillOpensItsOwnShiftUnderOperatorControl)
{
  Executa("update caixa set autoatendimento = true");
  NovoModulo();
  presenter->vistos.clear();
  presenter->janelasVistas.clear();
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto());
  const int k = Turno();
  ASSERT_GT(k, 0);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Texto("select codfuncionario || ' ' || supervisor::text from movimentoacumulado where "
                  "codmovimentoacumulado = :k",
                  {{"k", k}}),
            "5 true");
  EXPECT_EQ(Texto("select count(*) from operadordecaixa"), "0");
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto());
  EXPECT_EQ(Turno(), k);
}

// The guards read the till row as it is stored now: a shift another station opened on the till, or the
// shift key set on it meanwhile, decides the next guarded action.
TEST_F(Turnos, TheGuardsReadTheTillRowAsStoredNow)
{
  Liga("configuracao", "retiradadecaixaobrigatorio");
  Liga("configuracao", "valormaximocaixa", "50");
  for (int vez = 0; vez < 2; ++vez) // the second time on the row the station already holds
    EXPECT_FALSE(bv::pdv::VerificaOperadorAberto()) << "no operator yet";
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (73, 1, 5, now(), true), (74, 1, 5, now(), true); insert into operadordecaixa (codcaixa, tipo, "
          "valoroperacao, codmovimentoacumulado, fechamento) values (1, 'Suprimento', 60, 74, false);"
          "update caixa set operadoraberto = true, codmovimentoacumulado = 73");
  EXPECT_TRUE(bv::pdv::VerificaOperadorAberto()) << "the shift opened meanwhile lets the sale start";
  EXPECT_TRUE(bv::pdv::VerificaLimiteSangria()) << "an empty drawer";
  Executa("update caixa set codmovimentoacumulado = 74");
  presenter->vistos.clear();
  EXPECT_FALSE(bv::pdv::VerificaLimiteSangria()) << "the drawer of the shift now on the till is over the limit";
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Realize Retirada de Caixa ou Solicite a Liberação!")});
}

// A till row of older data says an operator is open without a shift key: the operator is the one of the
// till's latest 'Abertura' movement at or after its last opening's day.
TEST_F(Turnos, AnOpenOperatorWithoutAShiftKeyIsTheTillsLatestOpeningMovement)
{
  Executa("update caixa set operadoraberto = true, codmovimentoacumulado = null, dataultimaabertura = '2026-03-10'");
  const auto movimento = [](int caixa, int funcionario, const char* tipo, const char* quando) {
    Executa("insert into operadordecaixa (codcaixa, codfuncionario, tipo, valoroperacao, datahoraaberutra) values "
            "(:c, :f, :t, 0, cast(:d as timestamp))",
            {{"c", caixa}, {"f", funcionario}, {"t", QString::fromLatin1(tipo)}, {"d", QString::fromLatin1(quando)}});
  };
  struct Caso {
    int caixa, funcionario;
    const char* tipo;
    const char* quando;
    const char* nome;
  };
  const Caso casos[] = {
      {1, 5, "Abertura", "2026-03-09 23:59", ""},              // before the day
      {1, 5, "Abertura", "2026-03-10 00:00", "Ana Operadora"}, // on the day
      {1, 6, "Suprimento", "2026-03-10 10:00", "Ana Operadora"},
      {2, 6, "Abertura", "2026-03-10 11:00", "Ana Operadora"}, // another till
      {1, 6, "Abertura", "2026-03-10 09:00", "Bia Caixa"},     // the latest
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quando);
    movimento(c.caixa, c.funcionario, c.tipo, c.quando);
    NovoModulo();
    presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 6, "segredo", {}});
    presenter->autorizacoesVistas.clear();
    EXPECT_EQ(bv::pdv::RecuperaOperadorAberto(), QString::fromUtf8(c.nome));
    EXPECT_EQ(presenter->autorizacoesVistas.size(), qstrcmp(c.nome, "Bia Caixa") == 0 ? 1u : 0u)
        << "only another operator's opening asks for his consent";
    EXPECT_FALSE(estacao->Bloqueado) << "no shift key: nothing to end";
    presenter->autorizacoes.clear();
  }
  // No operator open on the till: nobody is recovered, whatever its movements say.
  Executa("update caixa set operadoraberto = false");
  NovoModulo();
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 6, "segredo", {}});
  presenter->autorizacoesVistas.clear();
  EXPECT_EQ(bv::pdv::RecuperaOperadorAberto(), "");
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  EXPECT_EQ(bv::pdv::CodFuncionarioLogado(), 5);
}

// A restart inside Bia's shift with someone else logging in: he works on her shift only with her password or
// an administrator's consent, with his own rights, and the shift's note names him. Refused, or without her
// row, the till only lets the shift be ended; without operator control the guard gives him a shift of his
// own.
TEST_F(Turnos, AfterARestartAnotherUserWorksOnTheShiftOnlyWithConsent)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (74, 1, 6, now(), true), (75, 1, 99, now(), true);"
          "update caixa set operadoraberto = true, codmovimentoacumulado = 74;"
          "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, tipousuario) "
          "values (9, 'edu', 'e', 'Edu Caixa', false, false, 'PDV'); delete from operacaoadm");
  bvtest::SenhasComoHash(*Conexao());
  const QString aviso = QString::fromUtf8(
      "Atenção: Usuário Informado Não Confere com o Operador Aberto no Momento e Não é um Administrador.");
  struct Caso {
    const char* usuario;
    std::optional<bv::ui::RespostaAutorizacao> resposta;
    const char* nome; // what the recovery answers
    bool avisado;     // the login's message for another operator's till
    bool bloqueado;
  };
  const Caso casos[] = {
      {"ana", std::nullopt, "", false, true},                                     // cancelled
      {"edu", bv::ui::RespostaAutorizacao{false, 6, "errada", {}}, "", true, true}, // a wrong password
      {"edu", bv::ui::RespostaAutorizacao{false, 9, "e", {}}, "", true, true},      // his own: not listed
      {"edu", bv::ui::RespostaAutorizacao{false, 6, "segredo", {}}, "Bia Caixa", true, false},
      {"edu", bv::ui::RespostaAutorizacao{false, 5, "x", {}}, "Bia Caixa", true, false},
      {"ana", bv::ui::RespostaAutorizacao{false, 5, "x", {}}, "Bia Caixa", false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuario);
    AbreCaixa();
    EntraOperador(QString::fromUtf8(c.usuario));
    const int logado = bv::pdv::CodFuncionarioLogado();
    presenter->vistos.clear();
    presenter->autorizacoes.push_back(c.resposta);
    EXPECT_EQ(bv::pdv::RecuperaOperadorAberto(), QString::fromUtf8(c.nome));
    EXPECT_EQ(bv::pdv::CodFuncionarioLogado(), logado) << "the logged user never becomes the shift's operator";
    EXPECT_EQ(presenter->Textos().contains(aviso), c.avisado);
    EXPECT_EQ(estacao->Bloqueado, c.bloqueado);
    ASSERT_EQ(presenter->autorizacoesVistas.size(), 1u);
    QList<int> listados;
    for (const auto& u : presenter->autorizacoesVistas.back().Usuarios)
      listados << u.Codigo;
    EXPECT_EQ(listados, QList<int>({5, 6})) << "the shift's operator and the administrators";
    presenter->autorizacoesVistas.clear();
  }
  EXPECT_EQ(Texto("select string_agg(codusuario || ' ' || tipooperacao || ' ' || codcaixa, ' | ' order by "
                  "codoperacaoadm) from operacaoadm where tipooperacao like 'Uso%'"),
            QString::fromUtf8("6 Uso do Operador Aberto por Outro Funcionário 1 | 5 Uso do Operador Aberto por Outro "
                              "Funcionário 1 | 5 Uso do Operador Aberto por Outro Funcionário 1"));
  const QString nota = Texto("select observacao from movimentoacumulado where codmovimentoacumulado = 74");
  EXPECT_EQ(nota.count("9 - Edu Caixa trabalhou no turno"), 2) << nota.toStdString();
  EXPECT_TRUE(nota.contains("5 - Ana Operadora trabalhou no turno")) << nota.toStdString();

  // What Edu does on the shift is his own and on Bia's shift.
  AbreCaixa();
  EntraOperador(QStringLiteral("edu"));
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 6, "segredo", {}});
  EXPECT_EQ(bv::pdv::RecuperaOperadorAberto(), "Bia Caixa");
  Digita("20,00", "Troco");
  EXPECT_TRUE(bv::pdv::RealizaSuprimento(false));
  const int v = Inicia();
  EXPECT_EQ(Texto("select codfuncionario || ' ' || codmovimentoacumulado from operadordecaixa"), "9 74");
  EXPECT_EQ(
      Texto("select codoperador || ' ' || codmovimentoacumulado from venda where codvenda = :v", {{"v", v}}),
      "9 74");
  Executa("delete from produtovenda; delete from venda; update caixa set status = 'Livre', codvenda = ''");
  // Ending Bia's shift from his login asks an administrator.
  presenter->vistos.clear();
  presenter->autorizacoes.push_back(std::nullopt);
  EXPECT_FALSE(bv::pdv::ChamaFechamentoOperador());
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Fechar Operador."));

  Executa("update caixa set codmovimentoacumulado = 75");
  NovoModulo();
  EXPECT_EQ(bv::pdv::RecuperaOperadorAberto(), "");
  EXPECT_EQ(bv::pdv::CodFuncionarioLogado(), 5);
  EXPECT_TRUE(estacao->Bloqueado);

  // Without operator control today's shift is the till's, whoever logs in: F2 sells on it under the
  // logged user's code and ends nothing; only a new day ends it.
  Liga("configuracao", "supervisor", "false");
  Executa("update caixa set codmovimentoacumulado = 74");
  NovoModulo();
  estacao->Bloqueado = false;
  EXPECT_EQ(bv::pdv::RecuperaOperadorAberto(), "");
  EXPECT_EQ(bv::pdv::CodFuncionarioLogado(), 5);
  presenter->vistos.clear();
  presenter->janelasVistas.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no count-up, no window";
  EXPECT_EQ(Texto("select codoperador || ' ' || codmovimentoacumulado from venda"), "5 74");
  EXPECT_EQ(Texto("select count(*) || ' ' || count(datafinal) from movimentoacumulado"), "2 0");
  EXPECT_TRUE(relatorios.empty());
}

TEST_F(Turnos, TheShiftEndWithdrawsTheDrawerAndACancelledCountUpLeavesTheShiftOpen)
{
  Liga("configuracao", "zerarsuprimentoaofecharoperador");
  Liga("configuracao2", "pdv_valorficoaberturacaixa", "100");
  EscolheOperador(5);
  bv::pdv::ChamaAberturaOperador();
  const int k = Turno();
  EXPECT_EQ(Texto("select motivo || ' ' || valoroperacao::numeric(15,2) from operadordecaixa"),
            "Abertura de Caixa 100.00");
  // A count-up with a text that is no number writes nothing; then it is cancelled: no rows, shift open.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TConferenciaFechamentoRegras&>(p);
    EXPECT_FALSE(r.Gravar({"cem", "", ""}));
    return false;
  });
  presenter->vistos.clear();
  bv::pdv::Estacao().SetBloqueadoSomenteFechamento(true); // the till let only the shift end
  EXPECT_FALSE(bv::pdv::ChamaFechamentoOperador());
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Valor Inválido em Dinheiro!")});
  EXPECT_EQ(Turno(), k);
  EXPECT_TRUE(bv::pdv::Estacao().BloqueadoSomenteFechamento()) << "still locked while the shift stays open";
  EXPECT_EQ(Texto("select count(*) from conferenciafechamento"), "0");
  // Ended: the zeroing withdrawal takes the 100 out, marked as a shift end, and leaves the balance; the
  // report is made but not printed, and the operator module says a shift end is under way (its reports mail
  // themselves).
  Liga("configuracao2", "naoimprimirfechamentooperador");
  const auto conexao = bvtest::caixa::Estacao();
  TDMOperador operador;
  ASSERT_EQ(DMOperador, &operador);
  Conta({"100", "", ""});
  const QString antes = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
  EXPECT_TRUE(bv::pdv::ChamaFechamentoOperador());
  const QString depois = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
  EXPECT_TRUE(operador.Fechamento);
  EXPECT_FALSE(bv::pdv::Estacao().BloqueadoSomenteFechamento()) << "the ended shift frees the till";
  ASSERT_EQ(relatorios.size(), 1u);
  EXPECT_EQ(relatorios[0], std::make_pair(k, false));
  EXPECT_EQ(Texto("select valoroperacao::numeric(15,2) || ' ' || fechamento::text || ' ' || (motivo ~ "
                  "'^Fechamento [0-3][0-9]/[01][0-9]/20[0-9]{2} [0-2][0-9]:[0-5][0-9]:[0-5][0-9] "
                  "Caixa : 007 Operador : Ana Operadora$')::text from operadordecaixa where tipo = 'Sangria'"),
            "100.00 true true");
  // The reason's stamp reads day first: read so, it falls within the shift end.
  EXPECT_EQ(Texto("select (to_timestamp(substr(motivo, 12, 19), 'DD/MM/YYYY HH24:MI:SS')::timestamp between "
                  "date_trunc('second', cast(:a as timestamp)) and cast(:b as timestamp))::text from operadordecaixa "
                  "where tipo = 'Sangria'",
                  {{"a", antes}, {"b", depois}}),
            "true");
  EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), k, false), Currency(100));
  EXPECT_EQ(Texto("select string_agg(saldoacumulado::numeric(15,2)::text, ' ' order by codlivrocaixa) from "
                  "livrocaixa"),
            "100.00 0.00");
}

// A sale left open with payments of the shift is named before the count-up, with what it took net of
// change; finished sales and cancelled lines are not.
TEST_F(Turnos, TheShiftEndNamesTheSalesLeftOpenWithItsPayments)
{
  Liga("configuracao2", "pdv_valorficoaberturacaixa", "100");
  EscolheOperador(5);
  bv::pdv::ChamaAberturaOperador();
  const int k = Turno();
  Venda(k, 1, "Dinheiro", 50, 0); // finished
  const int aberta = Venda(k, 1, "Dinheiro", 30, 5);
  Executa("update pgtomovimentoecf set status = null where codvenda = :v", {{"v", aberta}});
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
          "cancelado, codmovimentoacumulado) values (:v, 2, 'Cartão', 1000, 0, '007', true, :k)",
          {{"v", aberta}, {"k", k}});
  presenter->vistos.clear();
  Conta({"100", "", ""});
  EXPECT_TRUE(bv::pdv::ChamaFechamentoOperador());
  EXPECT_EQ(presenter->Textos().value(0),
            QStringLiteral("A Venda %1 Está em Aberto com R$ 25,00 em Pagamentos Deste Turno: Eles Serão Contados no "
                           "Turno que Finalizar a Venda.")
                .arg(aberta))
      << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(presenter->Textos().filter(QStringLiteral("Está em Aberto")).size(), 1);
}

// Another station ends the shift while this one is ending it (it waits on the shift row), or ended it before
// and left the till row behind: the drawer is emptied once and this station is told.
TEST_F(Turnos, AShiftEndedByAnotherStationIsNotEndedAgain)
{
  Liga("configuracao", "zerarsuprimentoaofecharoperador");
  const QString outra = QStringLiteral(
      "update movimentoacumulado set datafinal = now() where codmovimentoacumulado = 73 and datafinal is null;"
      "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
      "(1, 'Sangria', 50, 73, true)");
  for (const bool aoMesmoTempo : {true, false}) {
    SCOPED_TRACE(aoMesmoTempo ? "at once" : "before, the till row left behind");
    Executa("delete from operadordecaixa; delete from movimentoacumulado;"
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
            "values (73, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 73;"
            "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
            "(1, 'Suprimento', 50, 73, false)");
    presenter->vistos.clear();
    relatorios.clear();
    if (aoMesmoTempo) {
      bv::db::Connection b, espia;
      bvtest::SetCoordinates(b, bvtest::PgSchema());
      bvtest::SetCoordinates(espia, bvtest::PgSchema());
      b.Connect();
      espia.Connect();
      bv::db::Query eu(Conexao());
      eu.SetSQL(QStringLiteral("select pg_backend_pid()"));
      eu.Open();
      const int pid = eu.Fields(0).AsInteger();
      std::promise<void> tomou;
      std::thread t([&] {
        bv::EmTransacao(&b, [&] {
          b.ExecSQL(outra + QStringLiteral("; update caixa set operadoraberto = false, codmovimentoacumulado = null"));
          tomou.set_value();
          // Committed once this station's connection waits on the shift row.
          bvtest::AguardaEsperaPorTrava(espia, pid);
        });
      });
      ASSERT_EQ(tomou.get_future().wait_for(std::chrono::minutes(2)), std::future_status::ready);
      EXPECT_FALSE(bv::pdv::FechaOperador());
      t.join();
    } else {
      Executa(outra);
      EXPECT_FALSE(bv::pdv::FechaOperador());
    }
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Operador Já Fechado em Outra Estação.")});
    EXPECT_EQ(Texto("select count(*) from operadordecaixa where tipo = 'Sangria'"), "1");
    EXPECT_TRUE(relatorios.empty());
    EXPECT_EQ(Texto("select operadoraberto || ' ' || coalesce(codmovimentoacumulado, 0) from caixa"),
              "false 0");
  }
}

// The count-up of a shift another station ended, before the count-up (the till row left behind) or while
// it is on screen, writes nothing: the rows that station counted stay.
TEST_F(Turnos, ACountUpOfAShiftAnotherStationEndedKeepsThatStationsRows)
{
  const QString outra = QStringLiteral(
      "update movimentoacumulado set datafinal = now() where codmovimentoacumulado = 74;"
      "delete from conferenciafechamento; insert into conferenciafechamento (codformapgamento, "
      "codmovimentoacumulado, valor) values (1, 74, 33)");
  for (const bool naTela : {false, true}) {
    SCOPED_TRACE(naTela ? "while the count-up is on screen" : "before the count-up");
    Executa("delete from conferenciafechamento; delete from movimentoacumulado;"
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
            "values (74, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 74");
    RelerCaixa();
    presenter->vistos.clear();
    relatorios.clear();
    if (naTela) {
      presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
        auto& r = dynamic_cast<TConferenciaFechamentoRegras&>(p);
        Executa(outra);
        presenter->respostas[QString::fromUtf8("Confirma os Valores Informados?")] = true;
        return r.Gravar({"10,00", "", ""});
      });
    } else {
      Executa(outra);
    }
    EXPECT_FALSE(bv::pdv::ChamaFechamentoOperador());
    EXPECT_TRUE(presenter->Textos().contains(QString::fromUtf8("Operador Já Fechado em Outra Estação.")))
        << presenter->Textos().join(" | ").toStdString();
    EXPECT_EQ(Texto("select string_agg(codformapgamento || '=' || valor::numeric(15,2), ' ') from "
                    "conferenciafechamento"),
              "1=33.00");
    EXPECT_TRUE(relatorios.empty());
  }
}

// With the manual cash book counted, a receivable settled at the till counts once, by the cash it received,
// whatever the account of its cash-book entry: the drawer holds what its movements put in and took out.
TEST_F(Turnos, WithTheCashBookEachMovementOfTheDrawerCountsOnce)
{
  Liga("configuracao", "pdvusarsaldolivrocaixasangria");
  Executa("insert into cliente (codcliente, razaosocialnome) values (40, 'Teo')");
  struct Caso {
    const char* caso;
    int conta; // of the settlement's entry (1 in, 2 out, 3 both)
    int forma; // of the settlement (1 cash, 2 card)
    int recebido;
  };
  for (const Caso& c : {Caso{"cash, incoming account", 1, 1, 30}, Caso{"cash, outgoing account", 2, 1, 30},
                        Caso{"cash, account of both", 3, 1, 30}, Caso{"card", 1, 2, 0}}) {
    SCOPED_TRACE(c.caso);
    Executa("delete from operadordecaixa; delete from livrocaixa; delete from contasareceber; delete from "
            "pgtomovimentoecf; delete from venda; delete from movimentoacumulado;"
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
            "values (76, 1, 5, now() - interval '1 hour', true);"
            "update caixa set operadoraberto = true, codmovimentoacumulado = 76");
    RelerCaixa();
    Digita("100,00", "Troco");
    ASSERT_TRUE(bv::pdv::RealizaSuprimento(false));
    Digita("40,00", "Banco");
    ASSERT_TRUE(bv::pdv::RealizaSangria(false)) << presenter->Textos().join(" | ").toStdString();
    Venda(76, 1, "Dinheiro", 50, 5);
    Venda(76, 2, "Cartão", 20, 0);
    // Manual entries: 7 in, 3 out. The settlement of 30 as the receivables screen writes it.
    Executa("insert into livrocaixa (valor, codplanoconta, datahoralancamento) values (7, 1, now()), (3, 2, "
            "now())");
    Executa("insert into contasareceber (codcliente, valor, valorrecebido, situacao, "
            "codformapagamentonorecebimento, "
            "codmovimentoacumulado) values (40, 30, 30, '1', :forma, 76)",
            {{"forma", c.forma}});
    Executa("insert into livrocaixa (tipo, valor, codplanoconta, codcontasareceber, datahoralancamento) "
            "select 'E', "
            "30, :conta, max(codcontasarecebeer), now() from contasareceber",
            {{"conta", c.conta}});
    const Currency gaveta(100 - 40 + 45 + 7 - 3 + c.recebido);
    EXPECT_EQ(bv::pdv::SaldoSangria(), gaveta);
    EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), 76, true), gaveta);
  }
}

TEST_F(Turnos, ASupplyByACustomerSettlesHisAccountAndSetsHisLimit)
{
  Liga("configuracao2", "rest_quitar_todas_contas_a_receber_no_suprimento");
  Executa("insert into cliente (codcliente, razaosocialnome, limite) values (30, 'Zeca', 500), (31, 'Lia', 500), "
          "(32, 'Mel', 500), (33, 'Rui', 1500), (34, 'Bia', 100), (35, 'Ana', 300), (36, 'Teo', 500);"
          "insert into contasareceber (codcliente, valor, valorrecebido, situacao) values (30, 600, 0, '0'), "
          "(31, 500, 0, '0'), (32, 500, 0, '0'), (33, 399.5, 0, '0'), (34, -50, 0, '0'), (35, 100, 0, '0'), "
          "(36, 500, 0, '0');"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (71, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 71");
  struct Caso {
    int cliente;
    const char* valor;
    const char* limite;
    const char* mensagem; // empty: none
  };
  // Each message whole: its opening by the case, the available amount, the middle text and the new limit.
  for (const Caso& c :
       {Caso{30, "100", "0.00",
             "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível Negativo No Valor De  -100  O "
             "Novo Limite Do Cliente Será De  0,00"},
        Caso{31, "500", "500.00", ""},
        Caso{32, "200", "200.00",
             "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível No Valor De  0  O Novo Limite "
             "Do Cliente Será De  200,00"},
        // Still some limit left: D as a plain number, the new limit with its thousands
        Caso{33, "250", "1350.50",
             "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Ainda Havia Limite Disponível No Valor De  1100,5  O "
             "Novo Limite Do Cliente Será De  1.350,50"},
        // What he is owed (a credit) counts as nothing owed: all his limit is still there
        Caso{34, "20", "120.00",
             "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Ainda Havia Limite Disponível No Valor De  100  O "
             "Novo Limite Do Cliente Será De  120,00"},
        // Paying his whole limit while some of it is still free is no exact settlement: the limit grows
        Caso{35, "300", "500.00",
             "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Ainda Havia Limite Disponível No Valor De  200  O "
             "Novo Limite Do Cliente Será De  500,00"},
        // Nothing left and paying more than the limit: the limit grows by what is paid in
        Caso{36, "600", "600.00",
             "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível No Valor De  0  O Novo Limite "
             "Do Cliente Será De  600,00"}}) {
    presenter->vistos.clear();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
      return r.Confirmar(c.valor, {}, r.Conta, c.cliente);
    });
    EXPECT_TRUE(bv::pdv::RealizaSuprimento(false)) << c.cliente;
    EXPECT_EQ(Texto("select limite::numeric(15,2)::text from cliente where codcliente = :cliente",
                    {{"cliente", c.cliente}}),
              c.limite);
    EXPECT_EQ(Texto("select situacao || obsquitacao from contasareceber where codcliente = :cliente",
                    {{"cliente", c.cliente}}),
              "1pago atraves do suprimento");
    QStringList avisos;
    for (const QString& t : presenter->Textos())
      if (t.startsWith(QString::fromUtf8("ATENÇÃO"))) avisos << t;
    EXPECT_EQ(avisos, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{})
        << c.cliente << presenter->Textos().join(" | ").toStdString();
  }
  // An instalment settled before with nothing received is not settled again.
  Executa("insert into contasareceber (codcliente, valor, valorrecebido, situacao, obsquitacao, dataquitacao) values "
          "(31, 80, 0, '1', 'perdoada', '2026-01-10')");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
    return r.Confirmar("100", {}, r.Conta, 31);
  });
  EXPECT_TRUE(bv::pdv::RealizaSuprimento(false));
  EXPECT_EQ(Texto("select situacao || ' ' || valorrecebido::numeric(15,2) || ' ' || obsquitacao || ' ' || "
                  "dataquitacao "
                  "from contasareceber where codcliente = 31 and valor = 80"),
            "1 0.00 perdoada 2026-01-10");
  // The supplies name neither the customer nor a releasing employee.
  EXPECT_EQ(Texto("select count(*) || ' ' || count(codcliente) || ' ' || count(codfuncionarioliberacao) from "
                  "operadordecaixa where tipo = 'Suprimento'"),
            "8 0 0");
  // With the setting off, or for a customer no row has, the supply is made and no account or limit changes.
  Executa("insert into contasareceber (codcliente, valor, valorrecebido, situacao) values (32, 10, 0, '0')");
  for (const auto& caso : {std::pair{"false", 32}, std::pair{"true", 99}}) {
    const int cliente = caso.second;
    SCOPED_TRACE(cliente);
    Liga("configuracao2", "rest_quitar_todas_contas_a_receber_no_suprimento", caso.first);
    presenter->vistos.clear();
    presenter->janelas.push_back([cliente](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
      return r.Confirmar("100", {}, r.Conta, cliente);
    });
    EXPECT_TRUE(bv::pdv::RealizaSuprimento(false));
    EXPECT_EQ(Texto("select count(*) from contasareceber where codcliente = 32 and situacao = '0'"), "1");
    EXPECT_EQ(Texto("select limite::numeric(15,2)::text from cliente where codcliente = 32"), "200.00");
    EXPECT_TRUE(presenter->Textos().filter(QString::fromUtf8("ATENÇÃO")).isEmpty());
  }
  EXPECT_EQ(Texto("select count(*) from operadordecaixa where tipo = 'Suprimento'"), "10");
}

// What a customer owes after partial settlements, as the settlement leaves his rows: the first instalment
// partly paid, the second closed with its value moved to the remainder, the remainder open, another open,
// one forgiven before, one of before the open state was kept, one open and partly received. The supply
// counts what is open and owed only, and settles only that.
TEST_F(Turnos, ASupplyByACustomerCountsWhatHeOwesOnce)
{
  Liga("configuracao2", "rest_quitar_todas_contas_a_receber_no_suprimento");
  Executa("insert into cliente (codcliente, razaosocialnome, limite) values (33, 'Rosa', 500);"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, valor, valorrecebido, valorresto, "
          "situacao, grupoquitacaoresto, resto) values "
          "(931, 33, '50/1', 12.60, 10, 2.60, '1', 931, null), (932, 33, '50/2', 12.60, 0, 12.60, '1', 931, null), "
          "(933, 33, 'R 50/1', 15.20, 0, 15.20, '0', null, 931), (934, 33, '50/3', 12.60, 0, 12.60, '0', null, null), "
          "(935, 33, '49/1', 80, 0, 80, '1', null, null), (936, 33, '48/1', 5, 0, 5, null, null, null), "
          "(937, 33, '51/1', 20, 5, 15, '0', null, null);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (72, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 72");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
    return r.Confirmar("100", {}, r.Conta, 33);
  });
  EXPECT_TRUE(bv::pdv::RealizaSuprimento(false));
  // Owed 32,80 of a limit of 500: 467,20 were available, 567,20 are now.
  EXPECT_EQ(Texto("select limite::numeric(15,2)::text from cliente where codcliente = 33"), "567.20");
  bool achou = false;
  for (const QString& t : presenter->Textos())
    if (t.endsWith(QString::fromUtf8("Ainda Havia Limite Disponível No Valor De  467,2  O Novo Limite Do Cliente Será "
                                     "De  567,20")))
      achou = true;
  EXPECT_TRUE(achou) << presenter->Textos().join(" | ").toStdString();
  EXPECT_TRUE(presenter->Textos().contains(QString::fromUtf8(
      "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Ainda Havia Limite Disponível No Valor De  467,2  O Novo "
      "Limite Do Cliente Será De  567,20")))
      << "the whole message";
  EXPECT_EQ(Texto("select string_agg(codcontasarecebeer || ':' || situacao || ':' || valorrecebido::numeric(15,2), ',' "
                  "order by codcontasarecebeer) from contasareceber where codcliente = 33"),
            "931:1:10.00,932:1:0.00,933:1:15.20,934:1:12.60,935:1:0.00,936:1:5.00,937:0:5.00");
}

// Each request prepares its own window: captions, the direction of the accounts (one of both directions in
// neither), whether the account and the customer can be chosen, the value it opens with; a withdrawal on
// closing shows nothing and changes nothing.
TEST_F(Turnos, EachRequestPreparesItsWindow)
{
  Executa("insert into cliente (codcliente, razaosocialnome) values (30, 'Zeca')");
  const struct {
    const char* caso;
    bool sangria, clienteNaSangria;
    const char *titulo, *rotuloValor, *rotuloMotivo;
    int conta;
    bool escolhas;
  } casos[] = {
      {"supply", false, false, "Suprimento", "Valor do Suprimento", "Motivo do Suprimento", 1, true},
      {"withdrawal", true, false, "Sangria", "Valor da Sangria", "Motivo da Sangria", 2, false},
      {"withdrawal to a customer", true, true, "Sangria", "Valor da Sangria", "Motivo da Sangria", 2, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Liga("configuracao2", "criarcontasareceberaoinformarclientesangria", k.clienteNaSangria ? "true" : "false");
    TSuprimentoSangriaRegras visto;
    Digita("12,34", QStringLiteral("motivo"), &visto);
    Currency valor(80);
    QString motivo;
    int32_t conta = k.sangria ? 2 : 1, cliente = k.sangria ? 0 : 30;
    if (k.sangria) bv::pdv::SolicitaDadosSangria(valor, motivo, conta, false, cliente);
    else bv::pdv::SolicitaDadosSuprimento(valor, motivo, conta, cliente);
    EXPECT_EQ((std::tuple{visto.Titulo, visto.RotuloValor, visto.RotuloMotivo}),
              (std::tuple{QString::fromUtf8(k.titulo), QString::fromUtf8(k.rotuloValor), QString::fromUtf8(k.rotuloMotivo)}));
    QList<int32_t> contas;
    for (const auto& c : visto.Contas) contas << c.Codigo;
    EXPECT_EQ(contas, (QList<int32_t>{0, k.conta}));
    EXPECT_EQ(visto.Conta, k.conta);
    EXPECT_EQ(visto.ContaHabilitada, k.escolhas);
    EXPECT_EQ(visto.ClienteHabilitado, k.escolhas);
    EXPECT_EQ(visto.Clientes.size(), k.escolhas ? 2u : 0u) << "no customer list without the choice";
    EXPECT_EQ(visto.Valor, k.sangria ? Currency(80) : Currency()) << "a withdrawal opens with the balance";
    EXPECT_EQ(valor, Currency(12.34));
    EXPECT_EQ(motivo, QStringLiteral("motivo"));
    EXPECT_EQ(conta, k.conta);
    EXPECT_EQ(cliente, k.sangria ? 0 : 30);
  }
  presenter->janelasVistas.clear();
  Currency valor(80);
  QString motivo = QStringLiteral("antes");
  int32_t conta = 2, cliente = 7;
  bv::pdv::SolicitaDadosSangria(valor, motivo, conta, true, cliente);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ((std::tuple{valor, motivo, conta, cliente}), (std::tuple{Currency(80), QStringLiteral("antes"), 2, 7}));
}

TEST_F(Turnos, AnAccountListThatFailsIsLoggedAndTheSupplyGoesOn)
{
  Executa("update configuracao set pdvgravasupsangrialivrocaixa = false;"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (72, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 72");
  RelerConfiguracao();
  QFile::remove(TFuncoesUteis::ArquivoLog());
  size_t contas = 99;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
    contas = r.Contas.size();
    return r.Confirmar("10", QStringLiteral("troco"), r.Conta, r.Cliente);
  });
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("planoconta"), QStringLiteral("table"));
    EXPECT_TRUE(bv::pdv::RealizaSuprimento(false));
  }
  EXPECT_EQ(contas, 0u);
  EXPECT_TRUE(presenter->Textos().contains(QStringLiteral("Erro ao acessar o Banco de Dados")))
      << presenter->Textos().join(" | ").toStdString();
  const QString registros = bvtest::LogDeErros();
  for (const char* parte : {"Modulo      : Plano de Contas", "Tabela      : planoconta", "Função      : Lista"})
    EXPECT_TRUE(registros.contains(QString::fromUtf8(parte))) << parte << "\n" << registros.toStdString();
  EXPECT_EQ(Texto("select tipo || ' ' || valoroperacao::numeric(15,2) || ' ' || motivo from operadordecaixa where "
                  "codmovimentoacumulado = 72"),
            "Suprimento 10.00 troco");
}

// A withdrawal handed to a customer leaves him an open receivable due today, only with both an account and a
// customer; the movement is made either way, its cash-book entry only with an account.
TEST_F(Turnos, AWithdrawalToACustomerLeavesHimAReceivableWithAnAccount)
{
  Liga("configuracao2", "criarcontasareceberaoinformarclientesangria");
  Executa("insert into cliente (codcliente, razaosocialnome, limite) values (30, 'Zeca', 500);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (71, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 71;"
          "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 500, 71, false)");
  const struct {
    const char* caso;
    int conta, cliente;
    bool receber, livro;
  } casos[] = {
      {"account and customer", 2, 30, true, true},
      {"no account", 0, 30, false, false},
      {"no customer", 2, 0, false, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("delete from contasareceber; delete from livrocaixa; delete from operadordecaixa where tipo = 'Sangria'");
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
      EXPECT_TRUE(r.ContaHabilitada && r.ClienteHabilitado);
      // Only the outgoing accounts, after the empty choice.
      EXPECT_EQ(r.Contas.size(), 2u);
      EXPECT_EQ(r.Contas.back().Codigo, 2);
      return r.Confirmar(QStringLiteral("40,00"), QStringLiteral("Vale do cliente"), k.conta, k.cliente);
    });
    // Today, read on both sides of the withdrawal so that a midnight between them cannot fail it.
    const QString antes = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_TRUE(bv::pdv::ChamaSangria()) << presenter->Textos().join(" | ").toStdString();
    const QString depois = QDate::currentDate().toString(Qt::ISODate);
    const QString cod = Texto("select codoperadordecaixa from operadordecaixa where tipo = 'Sangria'");
    ASSERT_FALSE(cod.isEmpty());
    // The movement writes its own columns; its sale, form, customer and offline mark stay as the table leaves them.
    EXPECT_EQ(Texto("select concat_ws('|', coalesce(offline::text, 'nulo'), codvenda is null, codformapagamento is "
                    "null, codcliente is null, datahorafechamento is null, motivo, fechamento, codmovimentoacumulado) "
                    "from operadordecaixa where tipo = 'Sangria'"),
              QStringLiteral("nulo|t|t|t|t|Vale do cliente|f|71"));
    EXPECT_EQ(Texto("select count(*) from livrocaixa"), k.livro ? "1" : "0");
    // The entry writes its own columns; its kind keeps the column's default.
    if (k.livro)
      EXPECT_EQ(Texto("select concat_ws('|', coalesce(tipo, 'nulo'), valorsaldo::float8, origem, lancadomanual, codplanoconta, "
                      "datalancamento in (cast(:a as date), cast(:b as date)), codoperadordecaixa = :d) from livrocaixa",
                    {{"d", cod.toInt()}, {"a", antes}, {"b", depois}}),
                QStringLiteral("nulo|0|PDV|f|2|t|t"));
    EXPECT_EQ(Texto("select coalesce(string_agg(concat_ws('|', codcliente, codplanoconta, documento = :d, dataemissao "
                    "in (cast(:a as date), cast(:b as date)), datavencimento = dataemissao, valor::numeric(15,2), "
                    "observacao, situacao), ';'), '') from contasareceber",
                    {{"d", cod}, {"a", antes}, {"b", depois}}),
              k.receber ? QStringLiteral("30|2|t|t|t|40.00|Vale do cliente|0") : QString());
  }
}

// A database failure on any statement of a supply or withdrawal makes it fail as a whole: the outcome says
// so and nothing of it stays, neither the movement, nor its cash-book entry, nor the customer's settled
// account and limit, nor his receivable.
TEST_F(Turnos, AFailingStatementLeavesNothingOfTheMovement)
{
  Liga("configuracao2", "rest_quitar_todas_contas_a_receber_no_suprimento");
  Liga("configuracao2", "criarcontasareceberaoinformarclientesangria");
  Executa("insert into cliente (codcliente, razaosocialnome, limite) values (30, 'Zeca', 500);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (73, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 73;"
          "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 500, 73, false)");
  const struct {
    const char* caso;
    bool sangria;
    const char* tabela;
  } casos[] = {
      {"supply, its movement", false, "operadordecaixa"},
      {"supply, its cash-book entry", false, "livrocaixa"},
      {"withdrawal, its movement", true, "operadordecaixa"},
      {"withdrawal, its cash-book entry", true, "livrocaixa"},
      {"withdrawal, the customer's receivable", true, "contasareceber"},
  };
  // The movements, the cash-book entries, the customer's instalments and his limit.
  const auto estado = [] {
    return Texto("select (select count(*) from operadordecaixa) || ' ' || (select count(*) from livrocaixa) || ' ' || "
                 "(select string_agg(situacao || valor::numeric(15,2), ',') from contasareceber) || ' ' || (select "
                 "limite::numeric(15,2) from cliente where codcliente = 30)");
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("delete from contasareceber; insert into contasareceber (codcliente, valor, valorrecebido, situacao) "
            "values (30, 200, 0, '0'); update cliente set limite = 500 where codcliente = 30");
    const QString antes = estado();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
      return r.Confirmar(QStringLiteral("40,00"), QStringLiteral("Vale"), k.sangria ? 2 : 1, 30);
    });
    {
      const auto falha = bvtest::FalhaBanco::NaInsercao(QString::fromLatin1(k.tabela), QStringLiteral("P0001"));
      if (k.sangria)
        EXPECT_FALSE(bv::pdv::ChamaSangria());
      else
        bv::pdv::ChamaSuprimento(false);
    }
    EXPECT_EQ(presenter->Textos().last(), k.sangria ? QString::fromUtf8("Não Foi Possível Realizar a Sangria.")
                                                    : QString::fromUtf8("Não Foi Possível Realizar o Suprimento de Caixa."));
    EXPECT_EQ(estado(), antes);
  }
}

// The movements go through the operator module's dataset of cash movements: opened on no row with the
// shift, reopened empty for each movement, so that a movement whose unit of work failed is dropped.
TEST_F(Turnos, EachMovementIsWrittenThroughTheOperatorModulesEmptyDataset)
{
  const auto conexao = bvtest::caixa::Estacao();
  TDMOperador operador;
  ASSERT_EQ(DMOperador, &operador);
  bv::db::Query& tab = operador.TabOperadorDeCaixa;
  EscolheOperador(5);
  ASSERT_TRUE(bv::pdv::AbreOperador());
  ASSERT_TRUE(tab.Active()) << "opened with the shift";
  EXPECT_TRUE(tab.IsEmpty());
  EXPECT_EQ(tab.FieldNames().join(u','),
            Texto("select string_agg(column_name, ',' order by ordinal_position) from information_schema.columns "
                  "where table_name = 'operadordecaixa' and table_schema = current_schema()"));
  const auto movimento = [&](const char* valor, bool sangria) {
    presenter->janelas.push_back([valor, sangria](bv::ui::PedidoJanela& p) {
      return dynamic_cast<TSuprimentoSangriaRegras&>(p).Confirmar(QString::fromLatin1(valor), QStringLiteral("Vale"),
                                                                  sangria ? 2 : 1, 0);
    });
    return sangria ? bv::pdv::RealizaSangria(false) : bv::pdv::RealizaSuprimento(false);
  };
  const auto ultimo = [] { return Texto("select max(codoperadordecaixa) from operadordecaixa").toInt(); };
  ASSERT_TRUE(movimento("50,00", false));
  ASSERT_EQ(tab.RecordCount(), 1);
  EXPECT_EQ(tab.FieldByName("codoperadordecaixa").AsInteger(), ultimo());
  EXPECT_FALSE(tab.UpdatesPending());
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("livrocaixa"), QStringLiteral("P0001"));
    EXPECT_FALSE(movimento("10,00", true));
  }
  ASSERT_TRUE(movimento("20,00", true));
  ASSERT_EQ(tab.RecordCount(), 1) << "the movement of the failed withdrawal dropped";
  EXPECT_EQ(tab.FieldByName("codoperadordecaixa").AsInteger(), ultimo());
  EXPECT_EQ(tab.FieldByName("valoroperacao").AsFloat(), 20.0);
  EXPECT_EQ(Texto("select string_agg(tipo || valoroperacao::numeric(15,2), ' ' order by codoperadordecaixa) from "
                  "operadordecaixa"),
            "Suprimento50.00 Sangria20.00");
}

// The drawer's balance that cannot be read stops the withdrawal before its window, and the failure reaches
// the caller: it is not taken for an empty drawer.
TEST_F(Turnos, ABalanceThatCannotBeReadReachesTheCallerOfTheWithdrawal)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (87, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 87;"
          "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 50, 87, false)");
  presenter->vistos.clear();
  presenter->janelasVistas.clear();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("ajustepagamentorest"), QStringLiteral("table"));
    EXPECT_THROW(bv::pdv::ChamaSangria(), std::exception);
  }
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Texto("select count(*) from operadordecaixa"), "1");
}

// A card's change comes off the drawer though its amount does not count; a blank reason leaves the entry's
// description at its kind; the zeroing withdrawal of a shift ended with an administrator's consent names
// him; an opening float cancelled is told after the opening; an empty drawer ends its shift without one.
TEST_F(Turnos, TheDrawerTheEntryAndTheConsentOfAMovement)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (77, 1, 6, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 77");
  Liga("configuracao", "zerarsuprimentoaofecharoperador");
  Liga("configuracao2", "pdvfechamentoascegas", "false");
  Digita("100,00", QStringLiteral("   "));
  ASSERT_TRUE(bv::pdv::RealizaSuprimento(false));
  EXPECT_EQ(Texto("select descricao from livrocaixa where codoperadordecaixa is not null"),
            QStringLiteral("Mov. Caixa: 007 - Suprimento"));
  Venda(77, 2, "Cartão", 50, 5);
  EXPECT_EQ(bv::pdv::SaldoSangria(), Currency(95));

  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  ASSERT_TRUE(bv::pdv::ChamaFechamentoOperador()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Texto("select valoroperacao::numeric(15,2) || ' ' || coalesce(codfuncionarioliberacao::text, 'nulo') "
                  "from operadordecaixa where fechamento"),
            "95.00 5");

  EscolheOperador(5);
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TSuprimentoSangriaRegras&>(p).Cancelar();
    return false;
  });
  presenter->vistos.clear();
  bv::pdv::ChamaAberturaOperador();
  EXPECT_GT(Turno(), 0);
  EXPECT_EQ(presenter->Textos().mid(presenter->Textos().size() - 2),
            (QStringList{QStringLiteral("Operador Aberto com Sucesso."),
                         QString::fromUtf8("Não Foi Possível Realizar o Suprimento de Caixa.")}));
  EXPECT_EQ(TipoDe("Operador Aberto com Sucesso."), std::optional(bv::TAPressioneESC)) << "a single OK button";
  EXPECT_EQ(Texto("select count(*) from operadordecaixa where tipo = 'Suprimento'"), "1");
  // An empty drawer at the shift end: no withdrawal, and the shift ends all the same.
  EXPECT_TRUE(bv::pdv::ChamaFechamentoOperador()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Turno(), 0);
  EXPECT_EQ(Texto("select count(*) from operadordecaixa where tipo = 'Sangria'"), "1");
}

// Each movement's cash-book entry takes the default account of its own kind: the supply's setting for a supply,
// the withdrawal's for the shift end's zeroing withdrawal (the two settings differ in the fixture).
TEST_F(Turnos, TheEntriesOfASupplyAndOfTheShiftEndsWithdrawalTakeTheirOwnDefaultAccounts)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (77, 1, 6, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 77");
  Liga("configuracao", "zerarsuprimentoaofecharoperador");
  Liga("configuracao2", "pdvfechamentoascegas", "false");
  Digita("100,00");
  ASSERT_TRUE(bv::pdv::RealizaSuprimento(false));
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  ASSERT_TRUE(bv::pdv::ChamaFechamentoOperador()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Texto("select string_agg(o.tipo || ':' || o.fechamento::text || ':' || coalesce(l.codplanoconta::text, "
                  "'-'), ' ' order by o.codoperadordecaixa) from operadordecaixa o left join livrocaixa l on "
                  "l.codoperadordecaixa = o.codoperadordecaixa"),
            "Suprimento:false:1 Sangria:true:2");
}

// Each kind of money of the shift moves the drawer by what it put in or took out: final sales, top-ups and
// donated change in; delivery payments of closed deliveries and payments of orders not cancelled by their cash, less
// their change in any form; cash adjustments in; nothing from the shift end's withdrawal, another shift,
// a cancelled payment, a sale not final, an open delivery, a cancelled order or a card.
TEST_F(Turnos, EveryKindOfMoneyOfTheShiftMovesTheDrawer)
{
  Executa("delete from pagamentoparcial; delete from ajustepagamentorest; delete from entrega; delete from pedido; "
          "delete from pgtomovimentoecf;"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (79, 1, 5, now(), true), (80, 1, 5, now(), true);"
          "insert into cliente (codcliente, razaosocialnome) values (9, 'Cliente da Entrega');"
          "insert into entrega (codentrega, codcliente, status) values (901, 9, 'Fechada'), (902, 9, 'Aberta');"
          "insert into pedido (codpedido, cancelado) values (901, false), (902, true)");
  const auto movimento = [](const char* tipo, double valor, bool fechamento = false, int k = 79) {
    return QStringLiteral("insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, "
                          "fechamento) values (1, '%1', %2, %3, %4)")
        .arg(QString::fromUtf8(tipo))
        .arg(valor)
        .arg(k)
        .arg(fechamento ? "true" : "false");
  };
  const auto parcial = [](const char* dono, int cod, int forma, double pago, double troco, bool cancelado = false) {
    return QStringLiteral("insert into pagamentoparcial (%1, codformapagamento, valorpago, troco, cancelado, "
                          "codmovimentoacumulado) values (%2, %3, %4, %5, %6, 79)")
        .arg(QLatin1String(dono))
        .arg(cod)
        .arg(forma)
        .arg(pago)
        .arg(troco)
        .arg(cancelado ? "true" : "false");
  };
  const auto pagamento = [](const char* status, int forma, double pago, double troco, bool cancelado = false) {
    return QStringLiteral("insert into pgtomovimentoecf (codformapagamento, valorpago, troco, cancelado, status, "
                          "codmovimentoacumulado) values (%1, %2, %3, %4, '%5', 79)")
        .arg(forma)
        .arg(pago)
        .arg(troco)
        .arg(cancelado ? "true" : "false")
        .arg(QString::fromUtf8(status));
  };
  const auto recebimento = [](const char* situacao, int forma, double recebido) {
    return QStringLiteral("insert into contasareceber (codcliente, valor, valorrecebido, situacao, "
                          "codformapagamentonorecebimento, codmovimentoacumulado) values (9, 20, %1, '%2', %3, 79)")
        .arg(recebido)
        .arg(QLatin1String(situacao))
        .arg(forma);
  };
  const struct {
    const char* caso;
    QString sql;
    double muda;
  } casos[] = {
      {"cash of an issued sale", pagamento("Transmitida", 1, 30, 4), 26},
      {"cash of a sale issued offline", pagamento("Contingência", 1, 20, 0), 20},
      {"cash of a sale finished as an order", pagamento("Fechado", 4, 8, 1), 7},
      {"cancelled payment line", pagamento("Transmitida", 1, 90, 0, true), 0},
      {"sale not yet final", pagamento("Cancelada", 1, 90, 0), 0},
      {"supply", movimento("Suprimento", 100), 100},
      {"withdrawal", movimento("Sangria", 30), -30},
      {"mobile top-up", movimento("Recarga", 15), 15},
      {"donated change", movimento("Troco Solidário", 2), 2},
      {"the shift end's withdrawal", movimento("Sangria", 40, true), 0},
      {"an opening marker", movimento("Abertura", 60), 0},
      {"another shift's supply", movimento("Suprimento", 999, false, 80), 0},
      {"cash of a closed delivery", parcial("codentrega", 901, 1, 50, 5), 45},
      {"card of a closed delivery, its change", parcial("codentrega", 901, 2, 20, 1), -1},
      {"cancelled delivery payment", parcial("codentrega", 901, 1, 70, 0, true), 0},
      {"open delivery", parcial("codentrega", 902, 1, 60, 0), 0},
      {"cash form of an order", parcial("codpedido", 901, 4, 25, 0), 25},
      {"card of an order, its change", parcial("codpedido", 901, 2, 10, 2), -2},
      {"cancelled order", parcial("codpedido", 902, 1, 80, 0), 0},
      {"cancelled payment of an order", parcial("codpedido", 901, 1, 35, 0, true), 0},
      {"cash adjustment",
       QStringLiteral("insert into ajustepagamentorest (codformapagamento, valor, codmovimentoacumulado) "
                      "values (1, 12, 79)"),
       12},
      {"card adjustment",
       QStringLiteral("insert into ajustepagamentorest (codformapagamento, valor, codmovimentoacumulado) "
                      "values (2, 9, 79)"),
       0},
      {"receivable settled in cash", recebimento("1", 1, 14), 14},
      {"receivable still open, part received in cash", recebimento("0", 1, 6), 0},
      {"receivable settled by card", recebimento("1", 2, 8), 0},
  };
  Currency gaveta;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Executa(c.sql);
    gaveta = gaveta + Currency(c.muda);
    EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), 79, false), gaveta);
  }
  EXPECT_EQ(gaveta, Currency(233));
}

// With the cash book counted, a manual entry of the shift's period moves the drawer by its account's
// direction, or by its own when the account takes both or there is none; one before the shift or made
// by a sale's payment or a cash movement does not.
TEST_F(Turnos, TheManualCashBookEntriesOfTheShiftCountByTheirDirection)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (81, 1, 5, date_trunc('milliseconds', now()) - interval '1 hour', true)"); // as the till writes it
  const auto entrada = [](const char* conta, const char* ambos, double valor, const char* quando = "now()",
                          const char* origem = "") {
    return QStringLiteral("insert into livrocaixa (codplanoconta, tipoambos, valor, datahoralancamento%5) values "
                          "(%1, %2, %3, %4%6)")
        .arg(QLatin1String(conta), QLatin1String(ambos))
        .arg(valor)
        .arg(QLatin1String(quando), *origem ? QStringLiteral(", ") + QLatin1String(origem) : QString(),
             *origem ? QStringLiteral(", 1") : QString());
  };
  const struct {
    const char* caso;
    QString sql;
    double muda;
  } casos[] = {
      {"incoming account", entrada("1", "'S'", 7), 7},
      {"outgoing account", entrada("2", "'E'", 3), -3},
      {"account of both, entered as incoming", entrada("3", "'E'", 5), 5},
      {"account of both, entered as outgoing", entrada("3", "'S'", 2), -2},
      {"no account, entered as incoming", entrada("null", "'E'", 4), 4},
      {"at the shift's very start",
       entrada("1", "null", 6, "(select datainicial from movimentoacumulado where codmovimentoacumulado = 81)"), 6},
      {"before the shift", entrada("1", "null", 100, "now() - interval '2 hours'"), 0},
      {"a sale's payment", entrada("1", "null", 50, "now()", "codpgtomovimentoecf"), 0},
      {"a cash movement", entrada("1", "null", 60, "now()", "codoperadordecaixa"), 0},
  };
  Currency livro;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Executa(c.sql);
    livro = livro + Currency(c.muda);
    EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), 81, true), livro);
    EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), 81, false), Currency()) << "without the cash book";
  }
  // Ended, the shift's period holds its very last moment, and not the one after it.
  Executa("update movimentoacumulado set datafinal = date_trunc('milliseconds', now()) where codmovimentoacumulado = 81");
  const char* fim = "(select datafinal from movimentoacumulado where codmovimentoacumulado = 81)";
  Executa(entrada("1", "null", 8, fim));
  Executa(entrada("1", "null", 9, (std::string(fim) + " + interval '1 millisecond'").c_str()));
  EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), 81, true), livro + Currency(8));
}

// The supply and the withdrawal tell their outcome last: done with what was typed, not done for 0 or a
// cancelled window. The shift is the shop's first, key 1.
TEST_F(Turnos, TheSupplyAndTheWithdrawalTellTheirOutcome)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (1, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 1");
  const struct {
    const char* caso;
    bool sangria;
    const char* valor; // null: the window is cancelled
    const char* mensagem;
  } casos[] = {
      {"supply", false, "10,00", "Suprimento de Caixa Realizado com Sucesso."},
      {"supply of 0", false, "0", "Não Foi Possível Realizar o Suprimento de Caixa."},
      {"supply cancelled", false, nullptr, "Não Foi Possível Realizar o Suprimento de Caixa."},
      {"withdrawal", true, "4,00", "Sangria Realizada com Sucesso."},
      {"withdrawal cancelled", true, nullptr, "Não Foi Possível Realizar a Sangria."},
  };
  int movimentos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Liberacao(5); // an earlier consent names no supply or withdrawal
    if (c.valor) {
      Digita(QString::fromLatin1(c.valor));
    } else {
      presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
        dynamic_cast<TSuprimentoSangriaRegras&>(p).Cancelar();
        return false;
      });
    }
    const bool feito = QString::fromUtf8(c.mensagem).contains(QStringLiteral("Sucesso"));
    if (c.sangria)
      EXPECT_EQ(bv::pdv::ChamaSangria(), feito);
    else
      bv::pdv::ChamaSuprimento(false);
    EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(bv::pdv::Estacao().FuncionarioLiberacao(), 0) << "the earlier consent is spent, done or not";
    if (feito) ++movimentos;
    EXPECT_EQ(Texto("select count(*) from operadordecaixa").toInt(), movimentos);
  }
  EXPECT_EQ(Texto("select count(codfuncionarioliberacao) from operadordecaixa"), "0");
  EXPECT_EQ(bv::pdv::SaldoSangria(), Currency(6));
}

// A database whose own rule fills valorsaldo when a row is written: the entry of each movement is left with
// valorsaldo 0 all the same.
TEST_F(Turnos, TheCashBookEntryOfAMovementKeepsItsBalanceFieldAtZero)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (84, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 84;"
          "create function preenche_valorsaldo() returns trigger language plpgsql as $$ begin "
          "new.valorsaldo := new.valor; return new; end $$;"
          "create trigger tg_valorsaldo before insert on livrocaixa for each row execute function preenche_valorsaldo()");
  struct Remove {
    ~Remove() { Executa("drop trigger tg_valorsaldo on livrocaixa; drop function preenche_valorsaldo()"); }
  } remove;
  Digita("10,00", QStringLiteral("Troco"));
  ASSERT_TRUE(bv::pdv::RealizaSuprimento(false));
  Digita("4,00", QStringLiteral("Depósito"));
  ASSERT_TRUE(bv::pdv::RealizaSangria(false));
  EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2) || '=' || valorsaldo::numeric(15,2), ' ' order by "
                  "codlivrocaixa) from livrocaixa where codmovimentoacumulado = 84"),
            "10.00=0.00 4.00=0.00");
}

// A movement's entry builds on the newest entry of the cash book, whatever balance an older one holds.
TEST_F(Turnos, AMovementsEntryBuildsOnTheNewestBalanceOfTheCashBook)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (85, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 85;"
          "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 50, 85, false);"
          "insert into livrocaixa (valor, saldoacumulado) values (500, 500), (380, 120)");
  Digita("10,00", QStringLiteral("Troco"));
  ASSERT_TRUE(bv::pdv::RealizaSuprimento(false));
  Digita("4,00", QStringLiteral("Depósito"));
  ASSERT_TRUE(bv::pdv::RealizaSangria(false));
  EXPECT_EQ(Texto("select string_agg(saldoacumulado::numeric(15,2)::text, ' ' order by codlivrocaixa) from livrocaixa"),
            "500.00 120.00 130.00 126.00");
}

// A reason longer than the columns is cut: the movement keeps 100 characters, and so does the cash-book
// entry's description that carries it as typed, its blanks included.
TEST_F(Turnos, ALongReasonIsCutToItsColumns)
{
  Liga("configuracao", "pdvgravasupsangrialivrocaixa");
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (83, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 83");
  const QString motivo = QStringLiteral("  ") + QString(60, u'a') + QString(60, u'b');
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSuprimentoSangriaRegras&>(p);
    return r.Confirmar(QStringLiteral("10"), motivo, r.Conta, 0);
  });
  EXPECT_TRUE(bv::pdv::RealizaSuprimento(false));
  EXPECT_EQ(Texto("select motivo from operadordecaixa where codmovimentoacumulado = 83"), motivo.left(100));
  EXPECT_EQ(Texto("select descricao from livrocaixa where codmovimentoacumulado = 83"),
            (QStringLiteral("Mov. Caixa: 007 - Suprimento - ") + motivo).left(100));
}

// The zeroing withdrawal of a shift end prints its voucher only under operator control and for a shift
// opened under it; the withdrawal is made either way.
TEST_F(Turnos, TheZeroingWithdrawalsVoucherFollowsOperatorControl)
{
  Liga("configuracao", "zerarsuprimentoaofecharoperador");
  Liga("configuracao", "pdvvisualizarimpressoes");
  Liga("configuracao2", "pdvfechamentoascegas", "false");
  const auto conexao = bvtest::caixa::Estacao(); // the printouts' settings, previewed
  QStringList impressos;
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
    impressos << r.Nome;
  };
  const struct {
    bool controle, turno, impresso;
  } casos[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "control " << c.controle << ", shift " << c.turno);
    Executa("delete from operadordecaixa; delete from movimentoacumulado");
    Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
            "values (78, 1, 5, now(), :s)",
            {{"s", c.turno}});
    Executa("update caixa set operadoraberto = true, codmovimentoacumulado = 78;"
            "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
            "(1, 'Suprimento', 30, 78, false)");
    Liga("configuracao", "supervisor", c.controle ? "true" : "false");
    impressos.clear();
    EXPECT_TRUE(bv::pdv::FechaOperador());
    EXPECT_EQ(Texto("select valoroperacao::numeric(15,2)::text from operadordecaixa where fechamento"), "30.00");
    EXPECT_EQ(impressos.contains(QStringLiteral("frxSuprimentoSangria")), c.impresso) << impressos.join(',').toStdString();
  }
}

// A supply and a withdrawal each print the voucher of their own movement, with an account or without one; a
// voucher that cannot be printed is told and the movement stays made.
TEST_F(Turnos, EachMovementPrintsItsVoucherAndAPrinterFailureLeavesItMade)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (86, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 86;"
          "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 500, 86, false)");
  Liga("configuracao", "pdvvisualizarimpressoes");
  const auto conexao = bvtest::caixa::Estacao(); // the printouts' settings, previewed
  bool desligada = false;
  QStringList impressos; // the code line of each voucher printed
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
    if (desligada) throw bv::Exception(QStringLiteral("Impressora desligada"));
    for (const auto& pagina : r.Paginas)
      for (const auto& item : pagina.Itens)
        for (const QString& linha : item.Linhas)
          if (linha.startsWith(QString::fromUtf8("Código : "))) impressos << linha;
  };
  const struct {
    const char* caso;
    bool sangria;
    const char* conta; // the default account; nothing else is chosen
    bool desligada;
    const char* mensagem;
  } casos[] = {
      {"supply with an account", false, "1", false, "Suprimento de Caixa Realizado com Sucesso."},
      {"supply without an account", false, "0", false, "Suprimento de Caixa Realizado com Sucesso."},
      {"withdrawal with an account", true, "2", false, "Sangria Realizada com Sucesso."},
      {"withdrawal without an account", true, "0", false, "Sangria Realizada com Sucesso."},
      {"supply, the printer off", false, "1", true, "Suprimento de Caixa Realizado com Sucesso."},
      {"withdrawal, the printer off", true, "2", true, "Sangria Realizada com Sucesso."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Liga("configuracao", c.sangria ? "pdvcodplanocontasangria" : "pdvcodplanocontasuprimento", c.conta);
    Digita("10,00", QStringLiteral("Troco"));
    impressos.clear();
    presenter->vistos.clear();
    desligada = c.desligada;
    if (c.sangria)
      EXPECT_TRUE(bv::pdv::ChamaSangria());
    else
      bv::pdv::ChamaSuprimento(false);
    const QString cod = Texto("select max(codoperadordecaixa) from operadordecaixa where valoroperacao = 10");
    EXPECT_EQ(impressos, c.desligada ? QStringList{} : QStringList{QString::fromUtf8("Código : ") + cod});
    const QStringList avisos = c.desligada
                                   ? QStringList{QStringLiteral("Impressora desligada"), QString::fromUtf8(c.mensagem)}
                                   : QStringList{QString::fromUtf8(c.mensagem)};
    EXPECT_EQ(presenter->Textos(), avisos);
  }
  EXPECT_EQ(Texto("select count(*) from operadordecaixa where valoroperacao = 10"), "6");
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "4") << "only the movements with an account";
  // The cash book switched off: a movement with an account is made without its entry.
  Liga("configuracao", "pdvgravasupsangrialivrocaixa", "false");
  Liga("configuracao", "pdvcodplanocontasuprimento", "1");
  desligada = false;
  Digita("10,00", QStringLiteral("Troco"));
  bv::pdv::ChamaSuprimento(false);
  EXPECT_EQ(Texto("select count(*) from operadordecaixa where valoroperacao = 10"), "7");
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "4");
}

// The count-up starts from 0 for every form, the rows of an unfinished count-up of the shift gone and other
// shifts' counts kept; it lists the forms by position, "Dinheiro" without one first, the rest by name; "Não" to the
// question keeps the window, and a cancel then removes what was written; after "Sim" only the amounts
// counted stay, none when every box is 0; without the setting nothing is asked or stored. A form without
// its NFC-e name or not shown at the till gets no box.
TEST_F(Turnos, TheCountUpKeepsOnlyWhatWasCountedOrNothing)
{
  Executa("update formapagamento set posicao = 9 where codformapagamento = 3;"
          "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv) values "
          "(5, 'Cheque', null, true), (6, 'Boleto', 'Boleto Bancário', false), (7, 'Brinde', 'Sem pagamento', true);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (73, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 73;"
          // an unfinished count-up of this shift, and the kept count of an earlier one
          "insert into conferenciafechamento (codformapgamento, codmovimentoacumulado, valor) values (1, 73, 55), "
          "(1, 72, 44)");
  // Another till's count-up under way, its boxes still at 0.
  const auto outro = [] {
    Executa("insert into conferenciafechamento (codformapgamento, codmovimentoacumulado) values (1, 74), (2, 74)");
  };
  const auto doOutro = [] { return Texto("select count(*) from conferenciafechamento where codmovimentoacumulado = 74"); };
  const auto linhas = [] { return Texto("select count(*) from conferenciafechamento where codmovimentoacumulado = 73"); };
  // "Não", then the window cancelled.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TConferenciaFechamentoRegras&>(p);
    QStringList formas;
    for (const auto& l : r.Linhas) formas << l.Descricao;
    EXPECT_EQ(formas, (QStringList{"Dinheiro", QString::fromUtf8("Cartão"), "A Prazo"}));
    // The list read: its columns, and each row's rank, form and shift.
    bv::db::Query& lista = r.TabConferencia;
    EXPECT_EQ(lista.FieldNames(), (QStringList{"rank", "codconferenciafechamento", "codformapgamento",
                                               "codmovimentoacumulado", "descricao", "valor"}));
    QStringList linhas;
    for (lista.First(); !lista.Eof(); lista.Next())
      linhas << lista.FieldByName("rank").AsString() + u'|' + lista.FieldByName("codformapgamento").AsString() +
                    u'|' + lista.FieldByName("codmovimentoacumulado").AsString();
    EXPECT_EQ(linhas, (QStringList{"0|1|73", "2|2|73", "9|3|73"}));
    presenter->respostas[QString::fromUtf8("Confirma os Valores Informados?")] = false;
    EXPECT_FALSE(r.Gravar({"10,00", "", ""}));
    EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2)::text, ' ' order by valor) from conferenciafechamento "
                    "where codmovimentoacumulado = 73"),
              "0.00 0.00 10.00");
    return false;
  });
  presenter->vistos.clear();
  EXPECT_FALSE(bv::pdv::ConfereFechamento(73));
  EXPECT_EQ(linhas(), "0");
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Confirma os Valores Informados?")});
  EXPECT_EQ(TipoDe("Confirma os Valores Informados?"), std::optional(bv::TASimNao)) << "yes and no, Sim focused";
  // Every box at 0 and "Sim": no row, and the end may go on.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TConferenciaFechamentoRegras&>(p);
    EXPECT_EQ(r.Linhas.front().Valor, Currency()) << "a new count-up starts at 0";
    presenter->respostas[QString::fromUtf8("Confirma os Valores Informados?")] = true;
    outro();
    return r.Gravar({"", "", ""});
  });
  EXPECT_TRUE(bv::pdv::ConfereFechamento(73));
  EXPECT_EQ(linhas(), "0");
  EXPECT_EQ(doOutro(), "2") << "only this shift's boxes left at 0 go";
  Executa("delete from conferenciafechamento where codmovimentoacumulado = 74");
  // Switched off: no window, no row.
  Liga("configuracao2", "pdvfechamentoascegas", "false");
  presenter->janelasVistas.clear();
  EXPECT_TRUE(bv::pdv::ConfereFechamento(73));
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(linhas(), "0");
  EXPECT_EQ(Texto("select codmovimentoacumulado || '=' || valor::numeric(15,2) from conferenciafechamento"), "72=44.00")
      << "another shift's count stays";
}

// "Dinheiro" comes first and "Sem pagamento" has no box only in those very letters: a form named in other
// letters is numbered by name, and one whose NFC-e name is written otherwise gets its box.
TEST_F(Turnos, TheCountUpMatchesDinheiroAndSemPagamentoInTheirOwnLetters)
{
  Executa("insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv) values "
          "(5, 'DINHEIRO', 'Dinheiro', true), (6, 'Troca', 'SEM PAGAMENTO', true);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (73, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 73");
  QStringList formas;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    for (const auto& l : dynamic_cast<TConferenciaFechamentoRegras&>(p).Linhas) formas << l.Descricao;
    return false;
  });
  EXPECT_FALSE(bv::pdv::ConfereFechamento(73));
  EXPECT_EQ(formas, (QStringList{"Dinheiro", "A Prazo", QString::fromUtf8("Cartão"), "DINHEIRO", "Troca"}));
}

// A form's position wins over "Dinheiro"'s 0 and places it among the forms numbered by name: Pix at 3 between
// Cartão (2) and Troca (5), Dinheiro at 6 last.
TEST_F(Turnos, TheCountUpPlacesFormsWithAPositionAmongThoseNumberedByName)
{
  Executa("update formapagamento set posicao = 6 where codformapagamento = 1;"
          "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv, posicao) values "
          "(5, 'Pix', 'Pix', true, 3), (6, 'Troca', 'Troca', true, null);"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (73, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 73");
  QStringList formas;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    bv::db::Query& lista = dynamic_cast<TConferenciaFechamentoRegras&>(p).TabConferencia;
    for (lista.First(); !lista.Eof(); lista.Next())
      formas << lista.FieldByName("rank").AsString() + u' ' + lista.FieldByName("descricao").AsString();
    return false;
  });
  EXPECT_FALSE(bv::pdv::ConfereFechamento(73));
  EXPECT_EQ(formas, (QStringList{"1 A Prazo", QString::fromUtf8("2 Cartão"), "3 Pix", "5 Troca", "6 Dinheiro"}));
}

// The count-up's table: its key, the form (spelled codformapgamento) and the shift as integers, the amount
// counted in double precision starting at 0.
TEST_F(Turnos, TheCountUpTableHoldsItsAmountInDoublePrecision)
{
  EXPECT_EQ(Texto("select string_agg(column_name || ' ' || data_type || coalesce(' default ' || column_default, ''), "
                  "', ' order by ordinal_position) from information_schema.columns where table_name = "
                  "'conferenciafechamento' and column_name <> 'codconferenciafechamento'"),
            "codformapgamento integer, codmovimentoacumulado integer, valor double precision default 0");
  EXPECT_EQ(Texto("select conname || ' ' || pg_get_constraintdef(oid) from pg_constraint where conrelid = "
                  "'conferenciafechamento'::regclass and contype = 'p'"),
            "pkconferenciafechamento PRIMARY KEY (codconferenciafechamento)");
}

TEST_F(Turnos, TheVoucherOfAMovementCarriesTheShopsLogoOnlyWhenOneIsStored)
{
  Executa("insert into operadordecaixa (codoperadordecaixa, codcaixa, codfuncionario, tipo, valoroperacao, motivo, "
          "fechamento, codfuncionarioliberacao, datahoraaberutra) values (900, 1, 6, 'Sangria', 1234.5, 'troco', "
          "false, 5, '2026-03-02 08:05:09');"
          "insert into emitente (codemitente) select 1 where not exists (select 1 from emitente);"
          "update emitente set razaosocial = 'Mercado Exemplo Ltda', cnpjcpf = '11222333000181'");
  const QStringList emitente =
      Texto("select concat_ws('|', coalesce((select razaosocial from emitente order by codemitente limit 1), ''), "
            "coalesce((select cnpjcpf from emitente order by codemitente limit 1), ''), "
            "(select numerocaixa from caixa where codcaixa = 1))")
          .split(u'|');
  ASSERT_EQ(emitente.size(), 3);
  for (const bool comLogo : {false, true}) {
    SCOPED_TRACE(comLogo ? "with a logo" : "without a logo");
    Executa(comLogo ? "update configuracao set pdvlogorelatorio = decode('89504e470d0a1a0a', 'hex')"
                    : "update configuracao set pdvlogorelatorio = null");
    std::optional<bv::report::Relatorio> r = bv::pdv::ComprovanteSuprimentoSangria(900);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Nome, QStringLiteral("frxSuprimentoSangria"));
    ASSERT_FALSE(r->Bandas.empty());
    const bv::report::Banda& logo = r->Bandas.front();
    EXPECT_EQ(logo.Nome, QStringLiteral("MDLogo")) << "the logo comes first";
    EXPECT_EQ(logo.Visivel, comLogo);
    EXPECT_EQ(logo.Objetos.size(), comLogo ? 1u : 0u);
    const bv::report::Objeto* dados = r->ObjetoPorNome(QStringLiteral("SuprimentoSangria"));
    ASSERT_NE(dados, nullptr);
    // The data band whole, top to bottom.
    EXPECT_EQ(dados->Texto.split(u'\n'),
              (QStringList{"==== Sangria ====", emitente[0], "CNPJ: " + emitente[1],
                           "Caixa: " + emitente[2] + "  Operador: Bia Caixa", "Código : 900",
                           "Data / Hora : 02/03/2026 08:05:09", "---- DADOS Sangria ----", "Valor : R$ 1.234,50",
                           "troco", "", "", "______________________________", "Assinatura do Operador",
                           "Liberado Por: Ana Operadora"}));
    // On the till's roll (77 mm, endless, 2.1 mm on the left), the credit line and "." at its foot.
    EXPECT_EQ(r->Formato.Largura, 77);
    EXPECT_EQ(r->Formato.Altura, 0);
    EXPECT_EQ(r->Formato.MargemEsquerda, 2.1);
    EXPECT_EQ(r->Bandas.back().Nome, QStringLiteral("Rodape"));
    const bv::report::Objeto* credito = r->ObjetoPorNome(QStringLiteral("Credito"));
    ASSERT_NE(credito, nullptr);
    EXPECT_EQ(credito->Texto, bv::relatorios::TextoCredito() + QStringLiteral("\n."));
  }
  EXPECT_FALSE(bv::pdv::ComprovanteSuprimentoSangria(901).has_value());
}

TEST(ValorDigitado, BrazilianAmountsAreReadAsSuch)
{
  struct Caso {
    const char* texto;
    bool ok;
    double valor;
  };
  for (const Caso& c : {Caso{"1.500,00", true, 1500}, Caso{"1.500", true, 1500}, Caso{"1500,5", true, 1500.5},
                        Caso{" 12,34 ", true, 12.34}, Caso{"", true, 0}, Caso{"2.5", true, 2.5},
                        Caso{"1.234.567,89", true, 1234567.89}, Caso{"abc", false, 0}, Caso{"12,3,4", false, 0},
                        Caso{"R$ 10", false, 0}}) {
    Currency v(-1);
    EXPECT_EQ(bv::pdv::LeValorDigitado(QString::fromUtf8(c.texto), v), c.ok) << c.texto;
    if (c.ok) EXPECT_EQ(v, Currency(c.valor)) << c.texto;
  }
}

TEST(Supervisor, TheButtonsFollowOperatorControlTheTillAndTheLock)
{
  using R = TSupervisorRegras;
  struct Caso {
    bool supervisor, aberto, bloqueado;
    R::TBotoes botoes; // Abertura, Suprimento, Saldo, Fechamento, Sangria, Reimprimir
  };
  for (const Caso& c : {Caso{false, false, false, {false, true, true, false, true, true}},
                        Caso{false, true, false, {false, true, true, false, true, true}},
                        Caso{true, true, false, {false, true, true, true, true, true}},
                        Caso{true, false, false, {true, false, true, false, false, true}},
                        Caso{true, false, true, {false, false, true, true, false, false}},
                        Caso{false, false, true, {false, false, true, true, false, false}}})
    EXPECT_TRUE(R::Botoes(c.supervisor, c.aberto, c.bloqueado) == c.botoes)
        << c.supervisor << c.aberto << c.bloqueado;
}

// Each menu reads the till row as the database holds it now: a shift opened since the station last read it.
TEST_F(Turnos, TheMenusButtonsFollowTheTillRowAsStoredNow)
{
  Liga("configuracao", "supervisor");
  ASSERT_TRUE(TSupervisorRegras().HabilitaBotoes() == TSupervisorRegras::Botoes(true, false, false));
  Executa("update caixa set operadoraberto = true");
  EXPECT_TRUE(TSupervisorRegras().HabilitaBotoes() == TSupervisorRegras::Botoes(true, true, false));
  // The station's lock, as the login left it: only the balance and the shift's end.
  bv::pdv::Estacao().SetBloqueadoSomenteFechamento(true);
  EXPECT_TRUE(TSupervisorRegras().HabilitaBotoes() == TSupervisorRegras::Botoes(true, true, true));
  bv::pdv::Estacao().SetBloqueadoSomenteFechamento(false);
}

// With operator control off the menu offers no shift opening nor end; the report buttons run each its own report.
TEST_F(Turnos, TheMenuReadsOperatorControlAndEachReportButtonRunsItsReport)
{
  Liga("configuracao", "supervisor", "false");
  EXPECT_TRUE(TSupervisorRegras().HabilitaBotoes() == (TSupervisorRegras::TBotoes{false, true, true, false, true, true}));
  QStringList vistos;
  G::VerificaSaldoOperador = [&vistos] { vistos << "saldo"; };
  G::AbreReimprimirOperador = [&vistos] { vistos << "reimprimir"; };
  struct Limpa {
    ~Limpa()
    {
      G::VerificaSaldoOperador = nullptr;
      G::AbreReimprimirOperador = nullptr;
    }
  } limpa;
  TSupervisorRegras menu;
  EXPECT_TRUE(menu.Executa(TSupervisorRegras::Reimprimir));
  EXPECT_TRUE(menu.Executa(TSupervisorRegras::Saldo));
  EXPECT_EQ(vistos, (QStringList{"reimprimir", "saldo"}));
}

TEST_F(Turnos, TheMenuAsksFirstTheQuestionThenTheAuthorisation)
{
  Liga("configuracao2", "senhaadm_fecharoperador");
  Liga("configuracao2", "senhaadm_sangria");
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (72, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 72");
  TSupervisorRegras menu;
  presenter->respostas["Deseja Fechar o Operador?"] = false;
  EXPECT_FALSE(menu.Executa(TSupervisorRegras::Fechamento));
  EXPECT_EQ(TipoDe("Deseja Fechar o Operador?"), std::optional(bv::TASimNao)) << "a yes/no question";
  EXPECT_TRUE(presenter->autorizacoesVistas.empty()) << "no authorisation after a Não";
  EXPECT_FALSE(menu.Executa(TSupervisorRegras::Sangria)) << "authorisation cancelled";
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no withdrawal attempted";
  // "Sim", then the authorisation: cancelled, the shift stays open.
  presenter->respostas["Deseja Fechar o Operador?"] = true;
  EXPECT_FALSE(menu.Executa(TSupervisorRegras::Fechamento));
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 2u);
  EXPECT_EQ(Turno(), 72);
  // The balance report is a hook of the reports: loud while empty, the menu goes on.
  bvtest::LogGravado log;
  EXPECT_TRUE(menu.Executa(TSupervisorRegras::Saldo));
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Função Não Disponível!"));
  EXPECT_TRUE(log.erros.join(" ").contains("VerificaSaldoOperador")) << log.erros.join(" ").toStdString();
}

// The menu's shift end asks no authorisation of its own here: its zeroing withdrawal carries the release of
// the last authorisation given before it.
TEST_F(Turnos, TheMenusShiftEndCarriesTheLastReleaseGiven)
{
  Liga("configuracao", "zerarsuprimentoaofecharoperador");
  Liga("configuracao2", "naoimprimirfechamentooperador");
  const auto conexao = bvtest::caixa::Estacao();
  TDMOperador operador;
  ASSERT_EQ(DMOperador, &operador);
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (89, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 89; "
          "insert into operadordecaixa (codcaixa, tipo, valoroperacao, codmovimentoacumulado, fechamento) values "
          "(1, 'Suprimento', 30, 89, false)");
  RelerCaixa();
  Liberacao(6); // an earlier consent
  presenter->respostas["Deseja Fechar o Operador?"] = true;
  Conta({"30", "", ""});
  bv::pdv::Estacao().SetBloqueadoSomenteFechamento(true); // the till let only the shift end
  TSupervisorRegras menu;
  ASSERT_TRUE(menu.HabilitaBotoes() == TSupervisorRegras::Botoes(bv::pdv::UsaSupervisor(), true, true));
  EXPECT_TRUE(menu.Executa(TSupervisorRegras::Fechamento)) << presenter->Textos().join(" | ").toStdString();
  // The shift ended: the lock is gone and the buttons follow the ordinary rules again.
  EXPECT_TRUE(menu.HabilitaBotoes() == TSupervisorRegras::Botoes(bv::pdv::UsaSupervisor(), false, false));
  EXPECT_EQ(Texto("select valoroperacao::numeric(15,2) || ' ' || coalesce(codfuncionarioliberacao::text, 'nulo') "
                  "from operadordecaixa where fechamento"),
            "30.00 6");
}

// The menu's "Suprimento" is an ordinary supply (its window asked, a fixed opening float notwithstanding)
// and its "Sangria" a withdrawal.
TEST_F(Turnos, TheMenusSupplyAndWithdrawalButtonsMakeTheirMovements)
{
  Liga("configuracao2", "pdv_valorficoaberturacaixa", "100");
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, supervisor) "
          "values (85, 1, 5, now(), true); update caixa set operadoraberto = true, codmovimentoacumulado = 85");
  TSupervisorRegras menu;
  Digita("10,00", QStringLiteral("Troco"));
  EXPECT_TRUE(menu.Executa(TSupervisorRegras::Suprimento));
  Digita("4,00", QString::fromUtf8("Depósito"));
  EXPECT_TRUE(menu.Executa(TSupervisorRegras::Sangria));
  EXPECT_TRUE(presenter->janelas.empty()) << "each window was asked";
  EXPECT_EQ(Texto("select string_agg(tipo || ' ' || valoroperacao::numeric(15,2) || ' ' || motivo, ', ' order by "
                  "codoperadordecaixa) from operadordecaixa"),
            QString::fromUtf8("Suprimento 10.00 Troco, Sangria 4.00 Depósito"));
}

// Each consent of the menu leaves its row under the menu's action, the till and who consented.
TEST_F(Turnos, EachMenuConsentIsRecordedUnderItsAction)
{
  using R = TSupervisorRegras;
  const struct {
    R::TAcao acao;
    const char* campo;
    const char* operacao;
  } casos[] = {
      {R::Abertura, "senhaadm_abriroperador", "Abertura do Operador"},
      {R::Suprimento, "senhaadm_suprimento", "Suprimento"},
      {R::Saldo, "senhaadm_verificarsaldo", "Verificar Saldo Operador"},
      {R::Fechamento, "senhaadm_fecharoperador", "Fechamento do Operador"},
      {R::Sangria, "senhaadm_sangria", "Sangria"},
      {R::Reimprimir, "senhaadm_reimprimirfechamento", "Reimprimir Fechamento"},
  };
  presenter->respostas["Deseja Fechar o Operador?"] = true;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.operacao);
    Liga("configuracao2", c.campo);
    Executa("delete from operacaoadm");
    presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
    R().Executa(c.acao);
    ASSERT_FALSE(presenter->autorizacoesVistas.empty());
    EXPECT_EQ(presenter->autorizacoesVistas.back().Legenda, QStringLiteral("Administrador")) << "administrators only";
    EXPECT_EQ(Texto("select string_agg(concat_ws('|', tipooperacao, formulario, codcaixa, codusuario), ' / ') "
                    "from operacaoadm"),
              QString::fromUtf8(c.operacao) + QStringLiteral("|TFSupervisor|1|5"));
    Liga("configuracao2", c.campo, "false");
  }
}

// Two tills post supplies and sales at the same moment; every entry's balance builds on the one before.
TEST_F(Turnos, TwoTillsPostingAtOnceKeepTheRunningBalanceExact)
{
  const int n = 200;
  Executa("insert into venda (codvenda, numeronf) select g, g from generate_series(5001, 5200) g;"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
          "cancelado) select g, 1, 'Dinheiro', 1.01, 0, '002', false from generate_series(5001, 5200) g;");
  auto conecta = [] {
    auto c = std::make_unique<bv::db::Connection>();
    bvtest::SetCoordinates(*c, bvtest::PgSchema());
    c->Connect();
    return c;
  };
  auto a = conecta(), b = conecta();
  std::atomic<int> falhas = 0;
  std::thread ta([&] {
    try {
      for (int i = 0; i < n; ++i) {
        TLivroCaixa e;
        e.Datalancamento = bv::Date();
        e.Valor = 2.50;
        e.Descricao = QStringLiteral("Mov. Caixa: 001 - Suprimento");
        e.Codplanoconta = 1;
        e.Origem = QStringLiteral("PDV");
        TController_LivroCaixa::Lanca(e, Currency(2.5), a.get());
      }
    } catch (...) {
      ++falhas;
    }
  });
  std::thread tb([&] {
    try {
      for (int i = 0; i < n; ++i)
        TController_LivroCaixa::GravaVendaPDV(5001 + i, b.get());
    } catch (...) {
      ++falhas;
    }
  });
  ta.join();
  tb.join();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "400");
  EXPECT_EQ(
      Texto("select saldoacumulado::numeric(15,2)::text from livrocaixa order by codlivrocaixa desc limit 1"),
      "702.00");
  EXPECT_EQ(
      Texto("select count(*) from (select saldoacumulado, sum(valor) over (order by codlivrocaixa) as soma "
            "from livrocaixa) s where saldoacumulado <> soma"),
      "0");
}

} // namespace

} // namespace test_turnos
