// The consumer window offscreen: an alphanumeric CNPJ typed in lower case is kept in capitals and finds
// its customer when it leaves the field; a wrong one is refused; the main window shows it for the sale
// routines' request.
#include "frame/uDMUteis.h"
#include "frame/uSelecionaClienteRegras.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/UPDV.h"
#include "till/uCampoImagem.h"
#include "till/uCancelamentoProduto.h"
#include "till/uPDVJanelas.h"
#include "till/ui/uFSolicitaCPFVenda.h"
#include "till/ui/uPresenterPDV.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace test_solicitacpf {

using bvtest::sql::Executa;

namespace {

// The window on the test's station without a till row; the customer search of F10 reads the sale screen's
// sale.
class JanelaConsumidor : public bvtest::Caixa {
protected:
  void SetUp() override
  {
    Executa("delete from cliente where codcliente in (10, 11); insert into cliente (codcliente, "
            "razaosocialnome, cnpjcpf, inativo) values (10, 'Maria Cliente', '529.982.247-25', "
            "false), (11, 'Loja Alfa', '12.ABC.345/01DE-35', false)");
    AbreCaixa(0);
  }
  static void Mostra(TFSolicitaCPFVenda& w)
  {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow(); // no window manager under Xvfb: the window asks for the focus itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.edtCpfCnpj->setFocus();
    QApplication::processEvents();
  }
};

// A CNPJ with letters is refused with its reason while the schema package in use takes only digits.
TEST_F(JanelaConsumidor, TypedDocumentsFindTheirCustomerOrAreRefusedWithTheirReason)
{
  const char* semLetras = "CNPJ com letras ainda não é aceito na NFC-e: o leiaute em uso (PL_010b_V1.30) só "
                          "aceita CNPJ numérico no destinatário e no QR Code.";
  const struct {
    const char* digitado;
    const char* campo;
    const char* nome;
    int codcliente;
    const char* mensagem;
  } casos[] = {
      {"529.982.247-25", "529.982.247-25", "Maria Cliente", 10, nullptr},
      {"529 982 247 25", "52998224725", "Maria Cliente", 10, nullptr}, // the field takes no blanks
      {"12abc34501de35", "", "", 0, semLetras},
      {"12.abc.345/01de-35", "", "", 0, semLetras},
      {"12abc34501de36", "", "", 0, "CPF / CNPJ Inválido, tente novamente."},
      {"529.982.247-26", "", "", 0, "CPF / CNPJ Inválido, tente novamente."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    presenter->vistos.clear();
    TSolicitaCPFVendaRegras regras;
    TFSolicitaCPFVenda w(regras);
    Mostra(w);
    QTest::keyClicks(w.edtCpfCnpj, QString::fromUtf8(c.digitado));
    QTest::keyClick(w.edtCpfCnpj, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c.mensagem ? static_cast<QWidget*>(w.edtCpfCnpj) : w.edtNome)
        << "Enter goes on as Tab; a refused document keeps the cursor";
    EXPECT_EQ(w.edtCpfCnpj->text(), QString::fromUtf8(c.campo));
    EXPECT_EQ(w.edtNome->text(), QString::fromUtf8(c.nome));
    EXPECT_EQ(regras.CodCliente, c.codcliente);
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
  }
}

// The document leaves its field by a click on the name: checked there and then, a refused one keeping the
// cursor.
TEST_F(JanelaConsumidor, AClickOutOfTheDocumentFieldChecksIt)
{
  TSolicitaCPFVendaRegras regras;
  TFSolicitaCPFVenda w(regras);
  Mostra(w);
  const auto clicaNome = [&w] {
    QTest::mouseClick(w.edtNome, Qt::LeftButton);
    QApplication::processEvents();
  };
  QTest::keyClicks(w.edtCpfCnpj, "529.982.247-26");
  clicaNome();
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("CPF / CNPJ Inválido, tente novamente.")});
  EXPECT_EQ(w.edtCpfCnpj->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), w.edtCpfCnpj);
  QTest::keyClicks(w.edtCpfCnpj, "529.982.247-25");
  clicaNome();
  EXPECT_EQ(QApplication::focusWidget(), w.edtNome);
  EXPECT_EQ(w.edtNome->text(), "Maria Cliente");
  EXPECT_EQ(regras.CodCliente, 10);
}

TEST_F(JanelaConsumidor, ConfirmingBeforeTheDocumentLeftItsFieldChecksItFirst)
{
  TSolicitaCPFVendaRegras regras;
  TFSolicitaCPFVenda w(regras);
  Mostra(w);
  QTest::keyClicks(w.edtCpfCnpj, "529.982.247-26");
  w.btnConfirmar->click(); // as its shortcut does: the focus stays in the document field
  EXPECT_TRUE(w.isVisible()) << "a refused document keeps the window open";
  EXPECT_EQ(w.edtCpfCnpj->text(), QString());
  QTest::keyClicks(w.edtCpfCnpj, "529.982.247-25");
  w.btnConfirmar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(regras.Documento, "529.982.247-25");
  EXPECT_EQ(regras.CodCliente, 10);
  EXPECT_EQ(regras.Nome, "Maria Cliente");
}

// The road by keys alone: a wrong CPF refused keeps the cursor in its field (Tab or Enter), the one typed
// again goes there, and a name typed for a registered document is replaced with a notice.
TEST_F(JanelaConsumidor, ARefusedDocumentKeepsTheCursorAndAReplacedNameIsTold)
{
  const QString invalido = QString::fromUtf8("CPF / CNPJ Inválido, tente novamente.");
  const QString trocado = QString::fromUtf8("Documento de Cliente Cadastrado: o Nome Informado Foi Substituído "
                                            "por \"Maria Cliente\".");
  for (Qt::Key sai : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(sai == Qt::Key_Tab ? "Tab" : "Enter");
    presenter->vistos.clear();
    TSolicitaCPFVendaRegras regras;
    TFSolicitaCPFVenda w(regras);
    Mostra(w);
    auto tecla = [](Qt::Key k) {
      QTest::keyClick(QApplication::focusWidget(), k);
      QApplication::processEvents();
    };
    QTest::keyClicks(QApplication::focusWidget(), "52998224726");
    tecla(sai);
    EXPECT_EQ(presenter->Textos(), QStringList{invalido});
    QTest::keyClicks(QApplication::focusWidget(), "52998224725");
    EXPECT_EQ(w.edtCpfCnpj->text(), "52998224725") << "the document typed again went elsewhere";
    w.edtNome->setText(QStringLiteral("Fulano"));
    tecla(sai);
    EXPECT_EQ(presenter->Textos(), (QStringList{invalido, trocado}));
    EXPECT_EQ(w.edtNome->text(), "Maria Cliente");
    // A name typed over the register's after the document left its field is told as well.
    ASSERT_EQ(QApplication::focusWidget(), w.edtNome);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "Beltrano");
    tecla(Qt::Key_Return); // the name, on to "Confirmar"
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(regras.CodCliente, 10);
    EXPECT_EQ(regras.Nome, "Maria Cliente");
    EXPECT_EQ(presenter->Textos(), (QStringList{invalido, trocado, trocado}));
  }
  // The register's own name, typed or in another case, is no change to tell.
  presenter->vistos.clear();
  TSolicitaCPFVendaRegras regras;
  regras.Documento = QStringLiteral("52998224725");
  regras.Nome = QStringLiteral("MARIA CLIENTE");
  regras.SaiDocumento();
  EXPECT_EQ(presenter->Textos(), QStringList{});
}

// Enter goes from the document to the name and on to "Confirmar", and Enter there confirms.
TEST_F(JanelaConsumidor, EnterConfirmsOnTheConfirmButton)
{
  TSolicitaCPFVendaRegras regras;
  TFSolicitaCPFVenda w(regras);
  Mostra(w);
  // The two fields with their captions, the document's first.
  QStringList legendas;
  for (const QLabel* l : w.findChildren<QLabel*>()) legendas << l->text();
  EXPECT_TRUE(legendas.contains(QStringLiteral("CPF / CNPJ")) && legendas.contains(QStringLiteral("Consumidor")))
      << legendas.join(u'|').toStdString();
  EXPECT_EQ(w.windowTitle(), "Dados do Consumidor");
  EXPECT_EQ(w.btnConfirmar->text(), "&Confirmar");
  EXPECT_EQ(w.btnCancelar->text(), "C&ancelar");
  EXPECT_EQ(QApplication::focusWidget(), w.edtCpfCnpj);
  QTest::keyClicks(w.edtCpfCnpj, "52998224725");
  for (QWidget* seguinte : std::initializer_list<QWidget*>{w.edtNome, w.btnConfirmar}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), seguinte);
  }
  QTest::keyClick(w.btnConfirmar, Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(regras.CodCliente, 10);
  // Enter on "Cancelar" cancels.
  TSolicitaCPFVendaRegras outra;
  TFSolicitaCPFVenda c(outra);
  Mostra(c);
  c.btnCancelar->setFocus();
  QTest::keyClick(c.btnCancelar, Qt::Key_Return);
  EXPECT_FALSE(c.isVisible());
  EXPECT_EQ(c.result(), QDialog::Rejected);
  // Esc from the document field cancels too, with the document typed left unread.
  TSolicitaCPFVendaRegras terceira;
  TFSolicitaCPFVenda e(terceira);
  Mostra(e);
  QTest::keyClicks(e.edtCpfCnpj, "52998224725");
  QTest::keyClick(e.edtCpfCnpj, Qt::Key_Escape);
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(e.result(), QDialog::Rejected);
}

TEST_F(JanelaConsumidor, TheTillsPresenterShowsItAndPassesTheRestOn)
{
  auto pdv = TPresenterPDV::Instala();
  // The operator types the document and confirms in the window the request opened.
  QTimer::singleShot(0, [] {
    auto* w = qobject_cast<TFSolicitaCPFVenda*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->focusWidget(), w->edtCpfCnpj) << "the window opens on the document field";
    w->edtCpfCnpj->setText("52998224725");
    w->btnConfirmar->click();
  });
  TSolicitaCPFVendaRegras regras;
  EXPECT_TRUE(bv::ui::GetPresenter()->MostrarJanela(regras));
  EXPECT_EQ(regras.CodCliente, 10);
  EXPECT_EQ(regras.Nome, "Maria Cliente");

  struct Outra final : bv::ui::PedidoJanela {
    QString Janela() const override { return QStringLiteral("TFOutra"); }
  } outra;
  EXPECT_FALSE(bv::ui::GetPresenter()->MostrarJanela(outra));
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFOutra"}) << "another window: the one before";
  // A sale routine's window the program lacks is answered as such, not passed on.
  struct SemJanela final : TPedidoJanelaPDV {
    QString Janela() const override { return QStringLiteral("TFSemJanela"); }
  } semJanela;
  EXPECT_FALSE(bv::ui::GetPresenter()->MostrarJanela(semJanela));
  EXPECT_TRUE(semJanela.Indisponivel);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFOutra"});

  TPresenterPDV::Remove(pdv);
  EXPECT_EQ(bv::ui::GetPresenter(), presenter);
}

// The picture dialog of the logo fields: the files it offers and the one chosen.
TEST_F(JanelaConsumidor, ThePictureDialogOffersThePictureFiles)
{
  EXPECT_EQ(TPresenterPDV::FiltroDialogo(TPedidoAbrirImagem().Filtro),
            "All (*.png *.jpg *.jpeg *.bmp);;Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;"
            "JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");
  QTemporaryDir dir;
  const QString arquivo = dir.filePath("logo.png");
  QImage(4, 4, QImage::Format_RGB32).save(arquivo, "PNG");
  auto pdv = TPresenterPDV::Instala();
  for (bool escolhe : {true, false}) {
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->nameFilters().size(), 5);
      if (!escolhe) return d->reject();
      d->selectFile(arquivo);
      static_cast<QDialog*>(d)->accept();
    });
    TPedidoAbrirImagem pedido;
    EXPECT_EQ(bv::ui::GetPresenter()->MostrarJanela(pedido), escolhe);
    EXPECT_EQ(pedido.Arquivo, escolhe ? arquivo : QString());
  }
  TPresenterPDV::Remove(pdv);
}

// F10 hands the choice to the customer search: the chosen customer goes on the sale, and the window ends
// cancelled whether or not one was chosen.
TEST_F(JanelaConsumidor, F10PicksTheCustomerInTheSearch)
{
  Executa("delete from produtovenda; delete from nfce; delete from venda; insert into venda "
          "(codvenda, nome, cnpjcpf) values (77, 'Avulso', '111.444.777-35')");
  estacao->TelaVenda().Venda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(77);
  estacao->TelaVenda().Venda.Open();
  bv::db::Connection conexaoUteis; // the customer search's module
  bvtest::SetCoordinates(conexaoUteis, bvtest::PgSchema());
  conexaoUteis.Connect();
  TDMUteis uteis(nullptr, &conexaoUteis);
  for (int escolhido : {0, 10}) {
    SCOPED_TRACE(escolhido);
    presenter->janelas.push_back([escolhido](bv::ui::PedidoJanela& p) {
      dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = escolhido;
      return escolhido > 0;
    });
    QTimer::singleShot(0, [] {
      auto* w = qobject_cast<TFSolicitaCPFVenda*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      w->btnConfirmar->setFocus();
      QTest::keyClick(w->btnConfirmar, Qt::Key_F10);
    });
    TSolicitaCPFVendaRegras regras;
    EXPECT_FALSE(MostraSolicitaCPFVenda(regras)) << "ends cancelled";
    EXPECT_EQ(bvtest::sql::Texto("select coalesce(codcliente, 0) || ' ' || coalesce(nome, '') from venda"),
              escolhido ? QStringLiteral("10 ") : QStringLiteral("0 Avulso"));
  }
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFSelecionaCliente", "TFSelecionaCliente"}))
      << presenter->excecoes.join(" | ").toStdString();
}

} // namespace

} // namespace test_solicitacpf
