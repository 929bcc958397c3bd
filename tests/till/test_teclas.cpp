// The main window's key dispatcher without the window: which keys reach a routine, which answer that
// the command is not offered, the offline refusals, the blocked till, and leaving the program.
#include "ambiente_caixa.h"
#include "till/uPrincipalRegras.h"

namespace {

using Teclas = bvtest::AmbienteCaixa;
using R = TPrincipalRegras::Resultado;

const QString kIndisponivel = QString::fromUtf8("Função Não Disponível!");

TEST_F(Teclas, EveryKeyOfTheTillIsAnswered)
{
  const struct {
    int tecla;
    bool ctrl;
    int mensagens; // "Função Não Disponível!" shown
  } casos[] = {
      {Qt::Key_F3, false, 1},  {Qt::Key_F5, false, 1},  {Qt::Key_F7, false, 1},
      {Qt::Key_F8, false, 1},  {Qt::Key_F9, false, 1},  {Qt::Key_F10, false, 1},
      {Qt::Key_F12, false, 1}, {Qt::Key_B, true, 1},    {Qt::Key_C, true, 1},    {Qt::Key_D, true, 1},
      {Qt::Key_I, true, 1},    {Qt::Key_L, true, 1},    {Qt::Key_M, true, 1},    {Qt::Key_P, true, 1},
      {Qt::Key_R, true, 1},    {Qt::Key_S, true, 1},    {Qt::Key_T, true, 1},    {Qt::Key_U, true, 1},
      // Off by the shop's settings: nothing at all.
      {Qt::Key_F4, false, 0},  {Qt::Key_N, true, 0},    {Qt::Key_F, true, 0},
      // Letters without Ctrl belong to the search edit.
      {Qt::Key_A, false, 0},   {Qt::Key_B, false, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << (c.ctrl ? "Ctrl+" : "") << std::hex << c.tecla);
    presenter->vistos.clear();
    EXPECT_EQ(TPrincipalRegras::TeclaPressionada(c.tecla, c.ctrl ? Qt::ControlModifier : Qt::NoModifier), R::Nada);
    EXPECT_EQ(presenter->Textos(), QStringList(c.mensagens, kIndisponivel));
  }
  Liga("configuracao2", "pdvf4alterarpreco");
  Liga("configuracao2", "conferenciapdv");
  Liga("configuracao", "utilizafarmaciapopular");
  for (auto [tecla, mod] : {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_F, Qt::ControlModifier}}) {
    presenter->vistos.clear();
    TPrincipalRegras::TeclaPressionada(tecla, mod);
    EXPECT_EQ(presenter->Textos(), QStringList{kIndisponivel}) << tecla;
  }

  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(Valor("select status from caixa"), "Em Venda");
  TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Venda já iniciada!")});
}

TEST_F(Teclas, OfflineRefusalsAndTheBlockedTill)
{
  Executa("update caixa set pdvoffline = true, ip = '10.0.0.9', nomedb = 'loja'");
  dm->QCaixa.Refresh();
  for (auto [tecla, mod] : {std::pair{Qt::Key_F5, Qt::NoModifier}, std::pair{Qt::Key_F9, Qt::NoModifier},
                            std::pair{Qt::Key_L, Qt::ControlModifier}, std::pair{Qt::Key_P, Qt::ControlModifier},
                            std::pair{Qt::Key_F, Qt::ControlModifier}}) {
    presenter->vistos.clear();
    TPrincipalRegras::TeclaPressionada(tecla, mod);
    EXPECT_EQ(presenter->Textos(), QStringList{kIndisponivel}) << "refused once, offline: " << tecla;
  }

  dm->BloqueadoSomenteFechamento = true;
  const QString bloqueado = TPrincipalRegras::MensagemCaixaBloqueado();
  EXPECT_TRUE(bloqueado.endsWith("entrar com a senha do operador Ana Operadora"));
  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{bloqueado});
  EXPECT_EQ(Valor("select count(*) from venda"), "0") << "a blocked till starts nothing";
  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F12, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), (QStringList{kIndisponivel, bloqueado})) << "F12 first, then the block";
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
  TPrincipalRegras::FormShow();
  EXPECT_EQ(tela.texto, " Caixa Livre...., Pressione F2.");
  EXPECT_TRUE(presenter->Textos().isEmpty());
  Liga("configuracao", "supervisor");
  TPrincipalRegras::FormShow();
  EXPECT_EQ(tela.texto, " Abra o operador...., Pressione F12.");
}

} // namespace
