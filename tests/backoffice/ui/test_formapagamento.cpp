// The lookup list of the forms of payment: three combos of one window, their enabled state by the field
// they edit, a form added meanwhile, and a failure that leaves the combo as it was.
#include "backoffice/dbDMForma_Pagamento.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestBanco.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace test_formapagamento {

BVTEST_USE_QAPPLICATION();

namespace banco = bvtest::banco;
using bv::retaguarda::formapagamento::Lista;

QStringList Itens(const TDBLookupComboBoxC& c)
{
  QStringList r;
  for (int i = 0; i < c.count(); ++i)
    r << c.itemData(i).toString() + u'=' + c.itemText(i);
  return r;
}

// The error log names the module, the table and the routine, each a whole line.
void EsperaRegistro(const char* rotina)
{
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString registro = QString::fromUtf8(log.readAll());
  for (const QString& linha :
       {QStringLiteral("Modulo      : Forma de Pagamento"), QStringLiteral("Tabela      : formapagamento"),
        QString::fromUtf8("Função      : ") + QLatin1String(rotina)})
    EXPECT_TRUE(registro.contains(linha + QStringLiteral("\r\n"))) << linha.toStdString() << "\n"
                                                                   << registro.toStdString();
}

TEST(FormaPagamento, ThreeCombosShowEveryFormByDescriptionEnabledByTheFieldTheyEdit)
{
  banco::Exec("delete from formapagamento; insert into formapagamento (codformapagamento, descricao) values "
              "(1, 'Dinheiro'), (2, 'Cartao Credito'), (3, 'Pix'), (4, 'Boleto')");
  auto presenter = bvtest::PresenterTeste::Instala();
  // The connection module's working connection, which the list is read on.
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ASSERT_EQ(DMConexao, &cx);
  // The window's row: a column it may write and one computed by the statement (read-only).
  bv::db::Query linha(&banco::Conexao());
  linha.SetSQL("select fp.codformapagamento, fp.codformapagamento + 0 as calculada from formapagamento fp "
               "where fp.codformapagamento = 1");
  linha.Open();
  QWidget janela;
  auto* gravavel = new TDBLookupComboBoxC(&janela, "dblGravavel");
  auto* somenteLeitura = new TDBLookupComboBoxC(&janela, "dblSomenteLeitura");
  auto* solto = new TDBLookupComboBoxC(&janela, "dblSolto");
  gravavel->setEnabled(false);
  gravavel->SetCampo(&linha, "codformapagamento");
  somenteLeitura->SetCampo(&linha, "calculada");
  solto->setEnabled(false);

  Lista(gravavel);
  ASSERT_NE(DMForma_Pagamento, nullptr);
  TDMForma_Pagamento* dm = DMForma_Pagamento;
  EXPECT_TRUE(dm->QListaLoockupForma_Pagamento.Active());
  EXPECT_EQ(dm->QListaLoockupForma_Pagamento.GetConnection(), &cx.DBPostgres);
  Lista(somenteLeitura);
  Lista(solto);
  EXPECT_EQ(DMForma_Pagamento, dm) << "made once";
  const QStringList esperado{"4=Boleto", "2=Cartao Credito", "1=Dinheiro", "3=Pix"};
  for (const TDBLookupComboBoxC* c : {gravavel, somenteLeitura, solto})
    EXPECT_EQ(Itens(*c), esperado) << c->objectName().toStdString();
  EXPECT_TRUE(gravavel->isEnabled());
  EXPECT_FALSE(somenteLeitura->isEnabled()) << "a read-only field";
  EXPECT_FALSE(solto->isEnabled()) << "no field: its state kept";
  TDBLookupComboBoxC soltoAtivo(&janela, "dblSoltoAtivo");
  Lista(&soltoAtivo);
  EXPECT_TRUE(soltoAtivo.isEnabled()) << "no field: its state kept";
  EXPECT_EQ(Itens(soltoAtivo), esperado);
  EXPECT_EQ(gravavel->currentText(), "Dinheiro") << "the row's form shown";
  EXPECT_TRUE(presenter->vistos.empty());

  // A form added by the back office is listed from the next call on.
  banco::Exec("insert into formapagamento (codformapagamento, descricao) values (5, 'Alimentacao')");
  EXPECT_EQ(Itens(*solto), esperado);
  Lista(solto);
  EXPECT_EQ(Itens(*solto).value(0), "5=Alimentacao");
  EXPECT_EQ(Itens(*solto).size(), 5);

  // Without the connection module: told and logged, the combo as it was.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  DMConexao = nullptr;
  Lista(gravavel);
  DMConexao = &cx;
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, QStringLiteral("Conexão com o Banco de Dados Não Iniciada"));
  EsperaRegistro("Lista");
  EXPECT_EQ(Itens(*gravavel), esperado);
  Lista(gravavel);
  EXPECT_EQ(Itens(*gravavel).size(), 5) << "the list comes back with the connection";

  // A list the database refuses: logged under "Lista"; the operator reads a plain text, not the database's.
  presenter->vistos.clear();
  QFile::remove(TFuncoesUteis::ArquivoLog());
  banco::Exec("alter table formapagamento rename to formapagamento_fora");
  Lista(gravavel);
  banco::Exec("alter table formapagamento_fora rename to formapagamento");
  // The connection module's error event speaks first.
  EXPECT_EQ(presenter->Textos(),
            (QStringList{"Erro de Conexão com o Banco de Dados", "Erro ao listar as formas de pagamento"}));
  EsperaRegistro("Lista");
  EXPECT_EQ(Itens(*gravavel).size(), 5) << "the combo as it was";

  // The data module that cannot be made (no connection yet): told and logged under its own routine, and
  // made at the next call that can.
  delete DMForma_Pagamento;
  DMForma_Pagamento = nullptr;
  presenter->vistos.clear();
  QFile::remove(TFuncoesUteis::ArquivoLog());
  DMConexao = nullptr;
  Lista(solto);
  DMConexao = &cx;
  EXPECT_EQ(DMForma_Pagamento, nullptr);
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, QStringLiteral("Conexão com o Banco de Dados Não Iniciada"));
  EsperaRegistro("CriarDM");
  EXPECT_EQ(Itens(*solto).size(), 5) << "the combo as it was";
  Lista(solto);
  EXPECT_NE(DMForma_Pagamento, nullptr);
  EXPECT_EQ(Itens(*solto).size(), 5);
  bv::ui::SetPresenter(nullptr);
  bv::retaguarda::formapagamento::LiberaDM();
}

} // namespace test_formapagamento
