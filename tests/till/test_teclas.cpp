// The main window's key dispatcher without the window: which keys reach a routine, which answer that
// the command is not offered, the offline refusals, the blocked till, and leaving the program.
#include "ambiente_caixa.h"
#include "entities/sale/DTO.Venda.h"
#include "frame/bvEncerramento.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "till/bvEstacao.h"
#include "till/uOperador.h"
#include "till/uPrincipalRegras.h"
#include "till/uSupervisorRegras.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace test_teclas {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

// The first showing's routines of the till's other units recorded in the screen's steps; the NFC-e
// checks are tests of their own (a CFOP they refuse ends the program).
class PassosTeste final : public TPassosAbertura {
public:
  explicit PassosTeste(bvtest::TelaTeste& t) : tela(t) {}
  bool registra = false;
  void VerificaAmbienteNFCe() override { Passo("ambiente"); }
  void VerificaSaidaContingencia() override { Passo("contingencia?"); }
  void VerificaCFOPAliquotas() override { Passo("cfop"); }
  void VerificaCertificadoDigital() override { Passo("certificado"); }
  void CriarDMReceituario() override { Passo("receituario"); }
  void RecuperaOperadorAberto() override { Passo("operador"); }
  void CarregaLogoPrincipal() override { Passo("logo"); }
  void ConfiguraTelaTouch() override { Passo("touch"); }
  void EntrarContingenciaPDV() override { Passo("entra contingencia"); }

private:
  void Passo(const char* nome)
  {
    if (registra) tela.passos << QString::fromLatin1(nome);
  }
  bvtest::TelaTeste& tela;
};

class Teclas : public bvtest::AmbienteCaixa {
protected:
  PassosTeste passos{tela};
};
using R = TPrincipalRegras::Resultado;

const QString kIndisponivel = QString::fromUtf8("Função Não Disponível!");

// Every key of the till is answered: the till's own commands ask for their windows (an administrator
// consenting where one is always asked), the commands of other parts of the program that are not there
// answer "Função Não Disponível!".
TEST_F(Teclas, EveryKeyOfTheTillIsAnswered)
{
  const struct {
    int tecla;
    bool ctrl;
    const char* janela; // the window asked for; null: "Função Não Disponível!" shown
  } casos[] = {
      {Qt::Key_F3, false, nullptr},
      {Qt::Key_F5, false, nullptr},
      {Qt::Key_F7, false, "TFConsultaCodigo"},
      {Qt::Key_F8, false, "TFConsulta"},
      {Qt::Key_F9, false, nullptr},
      {Qt::Key_F10, false, "TFConfiguracao"},
      {Qt::Key_F12, false, "TFSupervisor"},
      {Qt::Key_B, true, nullptr},
      {Qt::Key_C, true, "TFConfiguraCor"},
      {Qt::Key_D, true, "TFDescAcrescProduto"},
      {Qt::Key_I, true, "TFItensImportarCupomAnterior"},
      {Qt::Key_L, true, "TFConsultaCliente"},
      {Qt::Key_M, true, "TFVisualizarVendas"},
      {Qt::Key_P, true, "TFInformarItensPresente"},
      {Qt::Key_R, true, "TFReimprimirGerencial"},
      {Qt::Key_S, true, nullptr},
      {Qt::Key_T, true, "TFCupomDeTroca"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << (c.ctrl ? "Ctrl+" : "") << std::hex << c.tecla);
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
    EXPECT_EQ(TPrincipalRegras::TeclaPressionada(c.tecla, c.ctrl ? Qt::ControlModifier : Qt::NoModifier), R::Nada);
    EXPECT_EQ(presenter->Textos(), c.janela ? QStringList{} : QStringList{kIndisponivel});
    EXPECT_EQ(presenter->janelasVistas, c.janela ? QStringList{QString::fromLatin1(c.janela)} : QStringList{});
  }
  presenter->autorizacoes.clear();
  // Ctrl+U without a last sale says so.
  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(presenter->Textos(),
            QStringList{QString::fromUtf8("Não Existem NFC-e Selecionada Para Efetuar a Impressão")});
  // Off by the shop's settings, or nothing to act on (no sale): nothing at all. Letters without Ctrl belong
  // to the search edit.
  const std::pair<int, Qt::KeyboardModifiers> mudas[] = {{Qt::Key_F4, Qt::NoModifier},
                                                         {Qt::Key_N, Qt::ControlModifier},
                                                         {Qt::Key_F, Qt::ControlModifier},
                                                         {Qt::Key_A, Qt::NoModifier},
                                                         {Qt::Key_B, Qt::NoModifier}};
  for (auto [tecla, mod] : mudas) {
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    TPrincipalRegras::TeclaPressionada(tecla, mod);
    EXPECT_EQ(presenter->Textos(), QStringList{}) << tecla;
    EXPECT_EQ(presenter->janelasVistas, QStringList{}) << tecla;
  }
  Liga("configuracao2", "pdvf4alterarpreco");
  Liga("configuracao2", "conferenciapdv");
  Liga("configuracao", "utilizafarmaciapopular");
  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{kIndisponivel}) << "Ctrl+F";

  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
  TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Venda já iniciada!")});
  presenter->janelasVistas.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F4, Qt::NoModifier);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFAlteraPrecoProdutoVendido"}) << "F4 on a sale";
  Liga("configuracao2", "pdvf4alterarpreco", "false");
  presenter->janelasVistas.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F4, Qt::NoModifier);
  EXPECT_EQ(presenter->janelasVistas, QStringList{}) << "F4 switched off, on a sale";
}

TEST_F(Teclas, OfflineRefusalsAndTheBlockedTill)
{
  Executa("update caixa set pdvoffline = true, ip = '10.0.0.9', nomedb = 'loja'");
  RelerCaixa();
  for (auto [tecla, mod] : {std::pair{Qt::Key_F5, Qt::NoModifier}, std::pair{Qt::Key_F9, Qt::NoModifier},
                            std::pair{Qt::Key_L, Qt::ControlModifier}, std::pair{Qt::Key_P, Qt::ControlModifier},
                            std::pair{Qt::Key_F, Qt::ControlModifier}}) {
    presenter->vistos.clear();
    TPrincipalRegras::TeclaPressionada(tecla, mod);
    EXPECT_EQ(presenter->Textos(), QStringList{kIndisponivel}) << "refused once, offline: " << tecla;
  }

  // Ana is logged in on Bia's shift and was refused: the message names the shift's operator, whose
  // password would let Ana in.
  bvtest::caixa::TurnoDeOutroOperador(false);
  RelerCaixa();
  estacao->Bloqueado = true;
  const QString bloqueado = bv::pdv::MensagemCaixaBloqueado();
  EXPECT_EQ(bloqueado, QString::fromUtf8("Caixa bloqueado para venda pois a senha utilizada para abrir o PDV não "
                                          "confere com o operador aberto, favor fechar o operador para desbloquear "
                                          "o PDV ou entrar com a senha do operador Bia Caixa"));
  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{bloqueado});
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_EQ(presenter->vistos.front().Tipo, bv::TAPressioneESC) << "one button";
  EXPECT_EQ(Texto("select count(*) from venda"), "0") << "a blocked till starts nothing";
  presenter->vistos.clear();
  presenter->janelasVistas.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F12, Qt::NoModifier);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSupervisor"}) << "F12 first";
  EXPECT_EQ(presenter->Textos(), QStringList{bloqueado}) << "then the block";
  // The way out stays open, without the consent the shop asks of those who worked on the till.
  Liga("configuracao", "sairdosistemacomsenha");
  presenter->vistos.clear();
  presenter->respostas[QStringLiteral("Deseja realmente sair do sistema?")] = true;
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_Escape, Qt::NoModifier), R::Sair);
  EXPECT_EQ(presenter->Textos(), QStringList{"Deseja realmente sair do sistema?"});
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
}

// The sale Bia left open stays as it was while the till is blocked; once her shift is ended from F12's
// menu (an administrator consenting) the sale is offered, and taken up when the answer is Sim.
TEST_F(Teclas, TheSaleLeftOnABlockedTillIsOfferedOnceTheShiftIsEnded)
{
  const QString aberta = QString::number(bvtest::caixa::TurnoDeOutroOperador(true));
  NovoModulo();
  estacao->Bloqueado = true;
  const QString pergunta = QString::fromUtf8("Existe uma operação Em Venda, deseja recuperá-la?");
  presenter->vistos.clear();
  TPrincipalRegras::FormShow(passos);
  EXPECT_FALSE(presenter->Textos().contains(pergunta));
  // The first showing tells the refused user why the till is blocked, once, with one button.
  EXPECT_EQ(presenter->Textos().count(bv::pdv::MensagemCaixaBloqueado()), 1)
      << presenter->Textos().join(" | ").toStdString();
  for (const auto& v : presenter->vistos)
    if (v.Texto == bv::pdv::MensagemCaixaBloqueado()) EXPECT_EQ(v.Tipo, bv::TAPressioneESC);
  EXPECT_EQ(Texto("select status || ' ' || codvenda from caixa"), "Em Venda " + aberta);
  EXPECT_EQ(tela.texto, " Abra o operador...., Pressione F12.");
  EXPECT_EQ(tela.totais, (QStringList{"0,00", "R$ 0,00", "R$ 0,00", "R$ 0,00"})) << "the totals start cleared";

  presenter->vistos.clear();
  presenter->respostas[QStringLiteral("Deseja Fechar o Operador?")] = true;
  presenter->respostas[pergunta] = true;
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}}; // ending Bia's shift
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    return dynamic_cast<TSupervisorRegras&>(p).Executa(TSupervisorRegras::Fechamento);
  });
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_F12, Qt::NoModifier), R::Nada);
  EXPECT_FALSE(estacao->Bloqueado);
  EXPECT_TRUE(presenter->Textos().contains(pergunta)) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(bv::pdv::Estacao().CodVendaTela(), aberta.toInt()) << "the sale on screen";
  EXPECT_EQ(Texto("select status || ' ' || codvenda || ' ' || operadoraberto from caixa"),
            "Em Venda " + aberta + " false");
  EXPECT_EQ(tela.texto, " Abra o operador...., Pressione F12.") << "the next shift is to be opened";
}

// F2 starts the sale under the loading window, which also goes when the start is refused.
TEST_F(Teclas, F2StartsTheSaleUnderTheLoadingWindow)
{
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  for (const char* caso : {"started", "refused, a sale open"}) {
    SCOPED_TRACE(caso);
    indicador->chamadas.clear();
    TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
    EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));
    EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
  }
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(Texto("select count(*) from venda"), "1");
}

TEST_F(Teclas, EscLeavesOnlyWhenConfirmed)
{
  const QString pergunta = QStringLiteral("Deseja realmente sair do sistema?");
  presenter->respostas[pergunta] = false;
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_Escape, Qt::NoModifier), R::Nada);
  presenter->respostas[pergunta] = true;
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_Escape, Qt::NoModifier), R::Sair);
  Liga("configuracao", "sairdosistemacomsenha");
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_Escape, Qt::NoModifier), R::Nada) << "no consent";
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_Escape, Qt::NoModifier), R::Sair);
}

TEST_F(Teclas, TheFirstShowingReleasesAFreeTillOrAsksForTheOperator)
{
  TPrincipalRegras::FormShow(passos);
  EXPECT_EQ(tela.texto, " Caixa Livre...., Pressione F2.");
  EXPECT_TRUE(presenter->Textos().isEmpty());
  Liga("configuracao", "supervisor");
  TPrincipalRegras::FormShow(passos);
  EXPECT_EQ(tela.texto, " Abra o operador...., Pressione F12.");
}

// A sale taken up at the first showing keeps the till "Em Venda": the status line is not set to a free
// till, with operator control or without it.
TEST_F(Teclas, TheFirstShowingLeavesTheStatusLineOfASaleTakenUp)
{
  const QString pergunta = QString::fromUtf8("Existe uma operação Em Venda, deseja recuperá-la?");
  for (const bool supervisor : {false, true}) {
    SCOPED_TRACE(supervisor ? "operator control" : "no operator control");
    Executa("update caixa set status = 'Livre', codvenda = null");
    Liga("configuracao", "supervisor", supervisor ? "true" : "false");
    if (supervisor)
      Executa("delete from movimentoacumulado; insert into movimentoacumulado (codmovimentoacumulado, codcaixa, "
              "codfuncionario, datainicial, supervisor) values (74, 1, 5, now(), true); update caixa set "
              "operadoraberto = true, codmovimentoacumulado = 74, codfuncionarioaberturadia = 5");
    NovoModulo();
    const int codvenda = Inicia();
    NovoModulo();
    presenter->vistos.clear();
    presenter->respostas[pergunta] = true;
    tela.texto = QStringLiteral("antes");
    TPrincipalRegras::FormShow(passos);
    ASSERT_TRUE(presenter->Textos().contains(pergunta)) << presenter->Textos().join(" | ").toStdString();
    EXPECT_EQ(bv::pdv::Estacao().CodVendaTela(), codvenda);
    EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
    EXPECT_NE(tela.texto, " Caixa Livre...., Pressione F2.");
  }
}

// The keys whose commands belong to other parts of the program run those routines once they are part of
// the program; Ctrl+F stays silent while the shop's settings switch it off.
TEST_F(Teclas, EachKeyRunsItsCommand)
{
  namespace g = bv::pdv::ganchos;
  QStringList chamados;
  auto grava = [&chamados](const char* nome) { return [&chamados, nome] { chamados << QString::fromLatin1(nome); }; };
  const struct {
    int tecla;
    bool ctrl;
    bv::Gancho<void()>* gancho;
    const char* nome;
  } casos[] = {
      {Qt::Key_B, true, &g::RecargaCelularTEF, "recarga"},
      {Qt::Key_S, true, &g::MostraSuporte, "suporte"},
      {Qt::Key_F5, false, &g::ChamaImportacao, "importacao"},
      {Qt::Key_F9, false, &g::AbreContasAReceber, "receber"},
      // Switched off by the shop's settings.
      {Qt::Key_F, true, &g::ChamaListaFP, nullptr},
  };
  for (const auto& c : casos)
    *c.gancho = grava(c.nome ? c.nome : "desligada");
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << (c.ctrl ? "Ctrl+" : "") << std::hex << c.tecla);
    chamados.clear();
    TPrincipalRegras::TeclaPressionada(c.tecla, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(chamados, c.nome ? QStringList{QString::fromLatin1(c.nome)} : QStringList{});
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  }
  chamados.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
  TPrincipalRegras::TeclaPressionada(Qt::Key_B, Qt::ShiftModifier);
  EXPECT_EQ(chamados, QStringList{"recarga"}) << "Shift changes nothing, Ctrl is what counts";

  Liga("configuracao", "utilizafarmaciapopular");
  chamados.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(chamados, QStringList{"desligada"});
  bv::EsvaziaGanchos();
}

// F12 with operator control: after the supervisor menu the status line tells what the till needs now.
TEST_F(Teclas, F12LeavesTheStatusOfTheOperatorsShift)
{
  Liga("configuracao", "supervisor");
  const struct {
    const char* caixa;
    const char* status; // "" : left as it was
  } casos[] = {
      {"operadoraberto = false, codfuncionarioaberturadia = 5", " Abra o operador...., Pressione F12."},
      {"operadoraberto = true, codfuncionarioaberturadia = 0", " Abra o operador...., Pressione F12."},
      {"operadoraberto = true, codfuncionarioaberturadia = 5", " Caixa Livre...., Pressione F2."},
      {"operadoraberto = true, codfuncionarioaberturadia = 5, status = 'Em Venda'", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    Executa("update caixa set status = 'Livre'");
    Executa(QStringLiteral("update caixa set ") + QString::fromLatin1(c.caixa));
    RelerCaixa();
    tela.texto = QStringLiteral("antes");
    presenter->janelasVistas.clear();
    TPrincipalRegras::TeclaPressionada(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSupervisor"});
    EXPECT_EQ(tela.texto, *c.status ? QString::fromUtf8(c.status) : QStringLiteral("antes"));
  }
  // Without operator control the supervisor menu leaves the status line alone, whatever the till row says.
  Liga("configuracao", "supervisor", "false");
  Executa("update caixa set status = 'Livre', operadoraberto = false, codfuncionarioaberturadia = 0");
  RelerCaixa();
  tela.texto = QStringLiteral("antes");
  TPrincipalRegras::TeclaPressionada(Qt::Key_F12, Qt::NoModifier);
  EXPECT_EQ(tela.texto, QStringLiteral("antes"));
}

// The first showing runs its steps in one order; the pharmacy module, the kiosk screen and the offline
// contingency only where the shop and the till call for them.
TEST_F(Teclas, TheFirstShowingRunsItsStepsInOrder)
{
  namespace g = bv::pdv::ganchos;
  const struct {
    const char* nome;
    const char* sql;
    QStringList passos;
  } casos[] = {
      {"a shop's till", "select 1",
       {"rotulo 0", "cores", "rotulo 2", "ambiente", "contingencia?", "cfop", "certificado",
        "operador", "texto  Caixa Livre...., Pressione F2.", "rotulo 1", "texto  Caixa Livre...., Pressione F2.",
        "logo", "touch", "rotulo 3"}},
      {"a pharmacy's offline till",
       "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) select 9001, 3550308, 'São Paulo', 'SP' "
       "where not exists (select 1 from cidade where codcidade = 9001);"
       "update emitente set farmacia = true, codcidade = 9001;"
       "update caixa set pdvoffline = true, ip = '10.0.0.2', nomedb = 'loja'",
       {"rotulo 0", "cores", "rotulo 2", "ambiente", "contingencia?", "cfop", "certificado",
        "operador", "texto  Caixa Livre...., Pressione F2.", "receituario", "rotulo 1",
        "texto  Caixa Livre...., Pressione F2.", "logo", "touch", "rotulo 3", "entra contingencia"}},
      {"a kiosk", "update caixa set autoatendimento = true",
       {"rotulo 0", "cores", "rotulo 2", "ambiente", "contingencia?", "cfop", "certificado",
        "operador", "texto  Caixa Livre...., Pressione F2.", "rotulo 1", "texto  Caixa Livre...., Pressione F2.",
        "logo", "touch", "entra contingencia", "quiosque", "rotulo 3"}},
  };
  passos.registra = true;
  g::ChamaPrincipalAutoAtendimento = [this] { tela.passos << QStringLiteral("quiosque"); };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update emitente set farmacia = false; update caixa set pdvoffline = false, ip = null, nomedb = null, "
            "autoatendimento = false");
    Executa(QString::fromUtf8(c.sql));
    NovoModulo();
    tela.passos.clear();
    tela.registraTextos = true;
    TPrincipalRegras::FormShow(passos);
    tela.registraTextos = false;
    EXPECT_EQ(tela.passos, c.passos) << tela.passos.join(" | ").toStdString();
  }
  // Left from the kiosk (the program is to end): nothing of the till's screen follows it.
  Executa("update caixa set autoatendimento = true");
  NovoModulo();
  g::ChamaPrincipalAutoAtendimento = [this] {
    tela.passos << QStringLiteral("quiosque");
    bv::app::SolicitaEncerramento();
  };
  tela.passos.clear();
  TPrincipalRegras::FormShow(passos);
  bv::app::RedefineEncerramento();
  EXPECT_EQ(tela.passos.mid(tela.passos.size() - 2), (QStringList{"entra contingencia", "quiosque"}))
      << tela.passos.join(" | ").toStdString();
  bv::EsvaziaGanchos();
}

// The captions of the first showing and the touch group grid's size from the shop's settings.
TEST_F(Teclas, TheFirstShowingWritesTheCaptions)
{
  Executa("update configuracao set restaurante = true, utilizafarmaciapopular = true; update configuracao2 set "
          "conferenciapdv = true, pdvtouchlinhasgrupo = 3, pdvtouchcolunasgrupo = 6");
  TPrincipalRegras::FormShow(passos);
  EXPECT_EQ(tela.rotulos[TRotuloTela::NumeroCaixa], "007");
  EXPECT_EQ(tela.rotulos[TRotuloTela::LegendaF5], "F5  -  Importar Comanda");
  EXPECT_EQ(tela.rotulos[TRotuloTela::LegendaCtrlP], QString::fromUtf8("Ctrl  + F - Farmácia Popular"));
  EXPECT_FALSE(tela.rotulos[TRotuloTela::Data].isEmpty());
  EXPECT_TRUE(tela.visiveis[TRotuloTela::LegendaCtrlN]);
  EXPECT_EQ(std::pair(tela.linhasGrupo, tela.colunasGrupo), std::pair(3, 6));

  // A grid size left empty in the settings keeps the grid as it is, never a grid of no tiles.
  Liga("configuracao2", "pdvtouchlinhasgrupo", "null");
  Liga("configuracao2", "conferenciapdv", "false");
  TPrincipalRegras::FormShow(passos);
  EXPECT_EQ(std::pair(tela.linhasGrupo, tela.colunasGrupo), std::pair(3, 6));
  EXPECT_FALSE(tela.visiveis[TRotuloTela::LegendaCtrlN]);
}

// F3 under the performance log: one section around the item check, the payment and the refresh of the
// sale, ended also when the payment fails; with no shift open the payment is not opened.
class TeclaF3 : public bvtest::AmbienteCaixa {
protected:
  QString pasta;
  void SetUp() override
  {
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/teclaf3_%1/").arg(++n);
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    TFuncoesUteis::GravaIni("parametros", "logdesempenho", "1");
    TFuncoesUteis::RedefineLogDesempenho();
    AmbienteCaixa::SetUp();
  }
  void TearDown() override
  {
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
    TFuncoesUteis::RedefineLogDesempenho();
  }
  // The section's title and its marks of the sale routines (statement lines left out).
  QStringList Secao() const
  {
    QFile f(pasta + "LOG/desempenho.txt");
    if (!f.open(QIODevice::ReadOnly)) return {"<no log>"};
    QStringList r;
    const QRegularExpression titulo(QStringLiteral(R"(^\S+ \S+  (F3 .*)  ---- TOTAL \d+ ms ----$)"));
    const QRegularExpression passo(QStringLiteral(R"(^  [ \d]{7}\d ms  ((ConferenciaItensVenda|AtualizaVendaAberta).*)$)"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n")) {
      if (auto m = titulo.match(l); m.hasMatch()) r << m.captured(1);
      if (auto m = passo.match(l); m.hasMatch()) r << m.captured(1);
    }
    return r;
  }
};

TEST_F(TeclaF3, ThePaymentRunsInsideOneLoggedSection)
{
  const struct {
    const char* nome;
    bool conferencia; // the items are to be checked first (the check window is refused)
    bool falha;       // the payment raises
    bool pago;
    QStringList marcas;
    bool semTurno = false; // under operator control with no shift of it open: no payment is taken
  } casos[] = {
      {"payment opened", false, false, true, {"ConferenciaItensVenda", "AtualizaVendaAberta (retorno do F3)"}},
      {"item check refused", true, false, false, {"AtualizaVendaAberta (retorno do F3)"}},
      {"payment failed", false, true, true, {"ConferenciaItensVenda"}},
      {"no shift", false, false, false, {"ConferenciaItensVenda", "AtualizaVendaAberta (retorno do F3)"}, true},
  };
  const int codvenda = Inicia();
  int total = 10;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ++total;
    Liga("configuracao2", "conferenciaprodutosaofecharvenda", c.conferencia ? "true" : "false");
    QFile::remove(pasta + "LOG/desempenho.txt");
    int pago = 0;
    bv::pdv::ganchos::ChamaPagamento = [&](int v) {
      pago = v;
      if (c.falha) throw bv::Exception("sem conexão");
    };
    tela.texto = QStringLiteral("antes");
    tela.selecionado = false;
    if (c.semTurno) Liga("configuracao", "supervisor");
    // The sale changed behind the screen: F3 shows it again as stored, unless the payment raised.
    Executa(QStringLiteral("update venda set valortotalnf = %1 where codvenda = %2").arg(total).arg(codvenda));
    presenter->vistos.clear();
    if (c.falha) EXPECT_THROW(TPrincipalRegras::TeclaPressionada(Qt::Key_F3, Qt::NoModifier), bv::Exception);
    else TPrincipalRegras::TeclaPressionada(Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(pago, c.pago ? codvenda : 0);
    QStringList esperado{QStringLiteral("F3 - abre pagamento (venda %1)").arg(codvenda)};
    esperado << c.marcas;
    EXPECT_EQ(Secao(), esperado);
    EXPECT_EQ(bv::pdv::Estacao().VendaNaTela({&TVenda::Valortotalnf}).Valortotalnf == total, !c.falha)
        << "the open sale read again";
    if (!c.falha) EXPECT_TRUE(tela.selecionado) << "the search text selected for the next code";
    EXPECT_EQ(presenter->Textos().contains("Abra o operador!"), c.semTurno);
  }
}

} // namespace

} // namespace test_teclas
