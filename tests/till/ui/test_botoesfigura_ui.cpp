// The windows whose buttons carry a picture above the caption: each such button shows a picture over its
// caption and still ends its window as before when it is clicked.
#include "devices/ui/UConfiguraBalanca.h"
#include "pharmacy/ui/uJanelasFarmacia.h"
#include "support/bvTestJanelaCaixa.h"
#include "tables/orderroute/ui/uSelecionarPDVPedido.h"
#include "tables/orderroute/ui/uTrocarPagamentoPDVPedido.h"
#include "tef/ui/uObterCampoTEF.h"
#include "tef/ui/uOpcoesTEF.h"
#include "till/reports/ui/uReimprimirOperador.h"
#include "till/ui/uConsultas.h"
#include "till/ui/uOperadorJanelas.h"

#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace test_botoesfigura_ui {

namespace {

using namespace bv::farmacia;
using namespace bv::farmacia::ui;

// Fixture for windows that need a till in place: it builds on JanelaCaixa and adds the till and
// movement rows before each test opens the till.
class BotoesComFigura : public bvtest::JanelaCaixa {
protected:
  void SetUp() override
  {
    // The delete comes first so that till 1 is inserted afresh as number 007 with status Livre,
    // whatever an earlier test left in that row. The conflict clause covers the movement insert
    // alone: a movement 90 that is already there stays as it is. That code must match the 90 given
    // to TConferenciaFechamentoRegras in the test.
    bvtest::sql::Executa("delete from caixa where codcaixa = 1; "
                         "insert into caixa (codcaixa, numerocaixa, status) values (1, '007', 'Livre'); "
                         "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, datainicial) values "
                         "(90, 1, now()) on conflict do nothing");
    AbreCaixa();
  }
};

TEST_F(BotoesComFigura, EachButtonShowsItsPictureAboveItsCaptionAndStillEndsItsWindow)
{
  // These rules objects are declared ahead of the table because its lambdas capture them by
  // reference and hand them to the windows. They must outlive every window, and the two windows
  // open at once within a case share the same object.
  TSuprimentoSangriaRegras sangria;
  TConferenciaFechamentoRegras conferencia(Conexao(), 90);
  TPedidoLoteProdutoVenda lote;
  TPesquisaLoteRegras pesquisaLote;
  TListaMedicamentosRegras lista;
  TReceitaRegras receita;
  TPesquisaPrescritorRegras pesquisaPrescritor;
  TCadastroPrescritorRegras prescritor;
  TVisualizarVendasRegras vendas;
  bv::relatorios::TReimprimirOperadorRegras reimprimir;
  // One window's expectations. cria makes a new window at each call and the caller owns it; botoes
  // names the buttons checked for their looks.
  struct Caso {
    std::function<QDialog*()> cria;
    std::vector<const char*> botoes;
    // The buttons that end the window, with the result each ends it with.
    std::vector<std::pair<const char*, int>> fecham;
  };
  // A button missing from fecham is checked for its picture but not clicked: BitBtn1 of
  // TFSuprimentoSangria is one. The two TEF windows click all three of theirs, since each ends
  // with a different result. A new window needs a row here, and its fecham names must also appear
  // in botoes.
  const std::vector<Caso> casos = {
      {[&] { return new TFSuprimentoSangria(sangria); },
       {"BitBtn1", "BitBtn2"},
       {{"BitBtn2", QDialog::Rejected}}},
      {[&] { return new TFConferenciaFechamento(conferencia); },
       {"btnGravar", "btnCancelar"},
       {{"btnCancelar", QDialog::Rejected}}},
      {[&] { return new TFLoteProdutoVenda(lote); },
       {"btnPesquisaLote", "btnGravar", "btnCancelar"},
       {{"btnCancelar", QDialog::Rejected}}},
      {[&] { return new TFPesquisaLoteReceituario(pesquisaLote); },
       {"btnConfirmar", "btnCancelar"},
       {{"btnCancelar", QDialog::Rejected}}},
      {[&] { return new TFListaMedicamentos(lista); },
       {"btnReceita", "btnAlterar", "btnApagar", "btnSair"},
       {{"btnSair", QDialog::Rejected}}},
      {[&] { return new TFReceita(receita); },
       {"btnPesquisaPrescritor", "btnPesquisaComprador", "btnInserirLote", "btnApagarLote", "btnGravar",
        "btnCancelar"},
       {{"btnCancelar", QDialog::Rejected}}},
      {[&] { return new TFPesquisaPrescritor(pesquisaPrescritor); },
       {"btnConfirmar", "btnCancelar", "btnNovo"},
       {{"btnCancelar", QDialog::Rejected}}},
      {[&] { return new TFCadastroPrescritor(prescritor); },
       {"btnConfirmar", "btnCancelar"},
       {{"btnCancelar", QDialog::Rejected}}},
      {[] { return new TFOpcoesTEF; },
       {"btnConfirmar", "btnCancelar", "btnVoltar"},
       {{"btnConfirmar", QDialog::Accepted},
        {"btnCancelar", QDialog::Rejected},
        {"btnVoltar", TFOpcoesTEF::mrRetry}}},
      {[] { return new TFObterCampoTEF; },
       {"btnConfirmar", "btnCancelar", "btnVoltar"},
       {{"btnConfirmar", QDialog::Accepted},
        {"btnCancelar", QDialog::Rejected},
        {"btnVoltar", TFObterCampoTEF::mrRetry}}},
      {[&] { return new TFSelecionarPDVPedido(vendas); },
       {"btnConfirmar", "btnCancelar"},
       {{"btnCancelar", QDialog::Rejected}}},
      {[] { return new TFTrocarPagamentoPDVPedido; },
       {"BtnConfirmar", "PngBitBtn1"},
       {{"PngBitBtn1", QDialog::Rejected}}},
      {[&] { return new TFReimprimirOperador(reimprimir); },
       {"BitBtn1", "BitBtn2"},
       {{"BitBtn2", QDialog::Rejected}}},
      {[] { return new TFConfiguraBalanca; }, {"BitBtn1", "BitBtn2"}, {{"BitBtn2", QDialog::Rejected}}},
  };
  for (const Caso& c : casos) {
    const std::unique_ptr<QDialog> w(c.cria());
    const std::string janela = w->objectName().toStdString();
    for (const char* nome : c.botoes) {
      const auto* b = w->findChild<QToolButton*>(QString::fromLatin1(nome));
      // The lookup matches both class and object name, so a button of another class gives null.
      // The assert then ends the whole test, leaving later cases unrun, because the next lines use
      // the pointer.
      ASSERT_TRUE(b) << janela << " " << nome << " is a picture button";
      EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << janela << " " << nome;
      EXPECT_FALSE(b->icon().isNull()) << janela << " " << nome;
      EXPECT_FALSE(b->text().isEmpty()) << janela << " " << nome;
    }
    for (const auto& [nome, resultado] : c.fecham) {
      // Each click gets its own window, as the click ends it: TFOpcoesTEF is built four times,
      // once for the looks and once per closing button.
      const std::unique_ptr<QDialog> j(c.cria());
      // The spy must be connected before the click, which emits finished synchronously, so no
      // event loop is needed.
      QSignalSpy fim(j.get(), &QDialog::finished);
      // No null check here: the loop over botoes has already proved that the name exists.
      j->findChild<QToolButton*>(QString::fromLatin1(nome))->click();
      // Exactly one signal is required; the assert also keeps the next line from reading an empty
      // spy when the click did not end the window.
      ASSERT_EQ(fim.count(), 1) << janela << " " << nome << " ends the window";
      EXPECT_EQ(fim.at(0).at(0).toInt(), resultado) << janela << " " << nome;
    }
  }
}

} // namespace

} // namespace test_botoesfigura_ui
