// The questions of the counter whose "Sim" ends the program, discards work or leaves a sale unfinished:
// each is asked with "Não" as its default (Enter and Esc answer "Não" on the message window), names an
// open sale when it ends the program, and its "Não" leaves everything as it was.
#include "ambiente_farmacia.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/ui/uAlerta.h"
#include "frame/ui/uPresenterJanelas.h"
#include "payment/road/uDadosPagamentoPDV.h"
#include "payment/road/uPagamentoRegras.h"
#include "pharmacy/uReceituario.h"
#include "support/bvTestConnection.h"
#include "till/UPDV.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace test_perguntas {

using bvtest::sql::Executa;
using bvtest::sql::Texto;
using bv::farmacia::TListaMedicamentosRegras;

namespace {

class Perguntas : public bvtest::AmbienteFarmacia {};

TEST_F(Perguntas, EveryHarmfulYesDefaultsToNo)
{
  const struct {
    const char* caso;
    bool venda;                 // a sale open on the till first
    const char* pergunta;       // the question asked
    std::function<bool()> age;  // the routine; true when it did what "Sim" does
    const char* depois;         // the sale's status afterwards (the till's, for leaving)
  } casos[] = {
      {"leaving a free till", false, "Deseja realmente sair do sistema?", [] { return PDV::SairSistema(false); },
       "Livre"},
      {"leaving in the middle of a sale", true, "Existe uma Venda em Aberto!\rDeseja realmente sair do sistema?",
       [] { return PDV::SairSistema(false); }, "Em Venda"},
      {"cancelling the open sale", true, "Deseja Realmente Cancelar Esta Venda?", [] { return PDV::CancelaVenda(); },
       "Em Venda"},
      {"freeing the till of a sale whose NFC-e was tried", true,
       "Já houve uma tentativa de transmissão desta venda. Deseja liberar o caixa?",
       [] {
         const int v = bv::pdv::Estacao().VendaNaTela({&TVenda::Codvenda}).Codvenda;
         Executa("update venda set cnfe = 9 where codvenda = :v", {{"v", v}});
         Executa("insert into nfce (codvenda, status) values (:v, '')", {{"v", v}});
         DadosPagamentoPDV().Venda = TController_Venda::GetVenda(v);
         return TPagamentoRegras().PodeSair();
       },
       "Em Venda"},
      {"leaving the medicine list without a prescription", true,
       "Há Medicamento Controlado Sem Receita ou Sem Todos os Lotes, Deseja Sair Assim Mesmo?",
       [] {
         TListaMedicamentosRegras lista;
         lista.Linhas.push_back({});
         lista.Linhas.back().Controlado = true;
         lista.Linhas.back().Quantidade = 1;
         return lista.Sair();
       },
       "Em Venda"},
  };
  // Each question on the message window, answered by a key to its focused control: Enter, then the key
  // that dismisses a message (Esc or F1, as the shop has it).
  const auto janelas = std::make_shared<bv::app::ui::TPresenterJanelas>();
  for (const auto& c : casos) {
    for (const bool enter : {true, false}) {
      SCOPED_TRACE(std::string(c.caso) + (enter ? ", Enter" : ", the dismiss key"));
      SetUp();
      if (c.venda) VendaCom({{30, 1}});
      const auto antigo = bv::ui::SetPresenter(janelas);
      QString vista, botao;
      QTimer::singleShot(0, [&] {
        if (!FAlerta || !FAlerta->isVisible()) return;
        vista = FAlerta->texto->text();
        // The control of the message window that takes its keys.
        QWidget* foco = FAlerta->focusWidget() ? FAlerta->focusWidget() : FAlerta;
        if (auto* b = qobject_cast<QPushButton*>(foco)) botao = b->text();
        const Qt::Key tecla = enter ? Qt::Key_Return : FAlerta->Tecla == u"esc" ? Qt::Key_Escape : Qt::Key_F1;
        QTest::keyClick(foco, tecla);
        if (FAlerta && FAlerta->isVisible()) FAlerta->Dispensa(); // never left hanging
      });
      const bool feito = c.age();
      bv::ui::SetPresenter(antigo);
      EXPECT_FALSE(feito) << "the key did what \"Sim\" does";
      EXPECT_EQ(vista, QString::fromUtf8(c.pergunta));
      if (enter) EXPECT_EQ(botao, QString::fromUtf8("Não")) << "\"Não\" has the focus";
      EXPECT_EQ(Texto("select status from caixa where codcaixa = :c", {{"c", bv::pdv::Estacao().Caixa().Codcaixa}}),
                QString::fromUtf8(c.depois));
      TearDown();
    }
  }
}

} // namespace

} // namespace test_perguntas
