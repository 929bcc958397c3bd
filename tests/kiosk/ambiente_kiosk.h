#pragma once
// A kiosk shop on the test server: a free till marked as a kiosk, an operator, products with bar codes and
// their fiscal data, the forms of payment of the three kiosk buttons (credit and debit by TEF, PIX), and
// the test's station on the till row with the operator logged in (bvTestCaixa.h); a recording presenter that
// answers every message box with Enter.
// Its statements and reads go through bvTestConnection.h (bvtest::sql).
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/bvGanchos.h"
#include "platform/db/Query.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace bvtest {

class AmbienteKiosk : public Caixa {
protected:
  enum : int { Credito = 3, Debito = 4, Pix = 20, Dinheiro = 1 };

  void SetUp() override
  {
    bv::ui::SetPresenter(presenter);
    presenter->padrao = true;
    bv::venda::ganchos::CaixaEmContingencia = &TController_Caixa::EmContingencia;
    Executa(
        "delete from vendafoto; delete from pgtomovimentoecf; delete from respostatef; delete from produtovenda; "
        "delete from nfce; delete from xmlvenda; delete from venda; delete from codigobarra; "
        "delete from produtoorigemfinal; delete from produto; delete from unidademedida; delete from caixa; "
        "delete from modeloserie; delete from funcionario; delete from configuracao; delete from configuracao2; "
        "delete from configuracaonfce; delete from configuracaopix; delete from formapagamento; "
        "delete from emitente; delete from regimetributario; delete from ncm; delete from cfop; "
        "delete from aliquotaecf; delete from cidade;");
    GravaLojaFiscal(*OpenConnection(PgSchema()), {.Regime = QStringLiteral("Simples Nacional"),
                                                  .NumeroInicioNF = 41,
                                                  .Tributacao = true,
                                                  .Aliquota = 18});
    Executa(
        "insert into configuracao default values; insert into configuracao2 default values;"
        "update configuracao set estoquenegativo = false, "
        "pis = 1.65, cofins = 7.6;"
        "update configuracao2 set pdvcomandatouchfpcredito = 3, pdvcomandatouchfpdebito = 4, "
        "pdvcomandatouchfppix = 20, pdv_tempoinatividadecancelarvenda_autoatendimento = 3;"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
        "pdvoffline, autoatendimento, emcontigencia) values (1, '007', 1, 'Livre', '', true, false, true, true);"
        "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
        "(5, 'ana', 'x', 'Ana Operadora', true, false);"
        "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, cti, ncm, "
        "codcfop, cst, csosn, aliquotaicms, cstpis, cstcofins, exibirautoatendimento) values "
        "(1, 'Café Torrado', 'UN', 100, 18.90, false, 'Normal', 'TTT', '09012100', 1, '000', '102', 18, '01', '01', true),"
        "(2, 'Açúcar Cristal', 'UN', 100, 5.49, false, 'Normal', 'TTT', '09012100', 1, '000', '102', 18, '01', '01', true),"
        "(3, 'Leite Integral', 'UN', 2, 4.99, false, 'Normal', 'TTT', '09012100', 1, '000', '102', 18, '01', '01', false);"
        "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (1, '7890000000017', 1), "
        "(2, '7890000000024', 1), (3, '7890000000031', 1);"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, exibirqrcodenatela, troca, "
        "nomepagamentonfce, exibirpdv, tef_tipo, brivantpaytipo) values "
        "(1, 'Dinheiro', true, false, false, 0, false, 0, 0, false, false, 'Dinheiro', true, null, null),"
        "(3, 'Cartão Crédito', false, true, false, 0, false, 0, 0, false, false, 'Cartão de Crédito', true, 'Crédito', null),"
        "(4, 'Cartão Débito', false, true, false, 0, false, 0, 0, false, false, 'Cartão de Débito', true, 'Débito', null),"
        "(20, 'PIX', false, false, false, 0, false, 0, 0, false, false, 'PIX', true, null, 'PIX');");
    NovoModulo();
    presenter->vistos.clear();
  }
  // A new station, as a new start of the program: the till row read afresh, the operator logged in.
  void NovoModulo()
  {
    AbreCaixa();
    EntraOperador(QStringLiteral("ana"));
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
  }
  // A setting changed in its row (`sets` the SQL of its columns); the station reads it afresh.
  void Config(const QString& sets)
  {
    Executa(QStringLiteral("update configuracao2 set ") + sets);
    RelerConfiguracao();
  }
  // Waits for the condition while the event loop runs (at most 60 s, then false).
  template <class F>
  static bool Espera(F&& condicao, int ms = 60000)
  {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
      if (t.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
    return true;
  }
};

// The calls the libvlc stand-in wrote to its log since the last reading, by line; the log is emptied.
inline QStringList ChamadasVlc(const QString& log)
{
  QFile f(log);
  const QStringList r =
      f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList{};
  f.close();
  QFile::remove(log);
  return r;
}

} // namespace bvtest
