// The touch options panel offscreen: its buttons in two columns, a button runs its routine and the panel
// goes; "Voltar" only shuts it.
#include "support/bvTestCaixa.h"
#include "till/bvGanchosPDV.h"
#include "till/ui/uOpcoesTouch.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace test_opcoestouch_ui {

namespace {

// A station without a till row: the panel's routines ask it whether the till is blocked.
class OpcoesTouch : public bvtest::Caixa {
protected:
  void SetUp() override { AbreCaixa(0); }
};

TEST_F(OpcoesTouch, AButtonRunsItsRoutineAndShutsThePanel)
{
  namespace G = bv::pdv::ganchos;
  int importacoes = 0;
  G::ChamaImportacao = [&] { ++importacoes; };
  const struct {
    const char* botao;
    bool aceito;
    int importacoes;
  } casos[] = {{"Importar", true, 1}, {"Voltar", false, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    TPedidoOpcoesTouch pedido;
    int botoes = 0;
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<TFOpcoesTouch*>(QApplication::activeModalWidget());
      ASSERT_TRUE(w);
      botoes = int(w->Botoes.size());
      w->Botoes.at(QString::fromUtf8(c.botao))->click();
    });
    EXPECT_EQ(MostraOpcoesTouch(pedido), c.aceito);
    EXPECT_EQ(botoes, 23);
    EXPECT_EQ(importacoes, c.importacoes);
    EXPECT_FALSE(pedido.Sair);
  }
  G::ChamaImportacao.Esvazia();
}

} // namespace

} // namespace test_opcoestouch_ui
