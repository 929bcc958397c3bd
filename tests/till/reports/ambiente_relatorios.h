#pragma once
// A scripted day at the payment shop: an operator shift of till 007 from 22:00 yesterday to 02:00 today
// with a supply, a withdrawal, the shift-end withdrawal, sales in cash (with change) and by card, a
// cancelled payment line, an NFC-e cancelled after midnight and one cancelled before the shift; the
// till's reports wired as at the program start and every printout caught by the preview as text; on the
// test's station unless told.
#include "frame/bvGanchos.h"
#include "frame/dbDMConexao.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPagamento.h"

#include <QRegularExpression>
#include "till/reports/bvLigacaoTillReports.h"

#include <QProcess>
#include <QTemporaryDir>

namespace relatoriosteste {

// The text of a prepared report, its lines in page order.
inline QString TextoDe(const bv::report::RelatorioPreparado& r)
{
  // Items on the same line of the page read as one line, left to right.
  QStringList l;
  for (const auto& p : r.Paginas) {
    std::vector<const bv::report::ItemPreparado*> itens;
    for (const auto& i : p.Itens) itens.push_back(&i);
    std::stable_sort(itens.begin(), itens.end(), [](auto* a, auto* b) {
      if (std::abs(a->Area.top() - b->Area.top()) > 0.5) return a->Area.top() < b->Area.top();
      return a->Area.left() < b->Area.left();
    });
    double y = -100;
    for (auto* i : itens) {
      const QString t = i->Linhas.join(u' ');
      if (std::abs(i->Area.top() - y) <= 0.5 && !l.isEmpty()) l.last() += u' ' + t;
      else l << t;
      y = i->Area.top();
    }
  }
  return l.join(u'\n');
}

// pdftotext of PDF bytes.
inline QString TextoPdf(const QByteArray& pdf)
{
  QTemporaryDir tmp;
  QFile f(tmp.filePath("r.pdf"));
  f.open(QIODevice::WriteOnly);
  f.write(pdf);
  f.close();
  QProcess p;
  p.start("pdftotext", {"-layout", f.fileName(), "-"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) throw std::runtime_error("pdftotext is needed (poppler-utils)");
  return QString::fromUtf8(p.readAllStandardOutput());
}

class AmbienteRelatorios : public bvtest::AmbientePagamento {
protected:
  std::unique_ptr<TDMConexao> conexao;
  // Every printout shown by the preview: its report name and text.
  QStringList nomes;
  QStringList textos;

  void SetUp() override
  {
    AmbientePagamento::SetUp();
    bv::LigaTillReports();
    Executa(
        "delete from operadordecaixa; delete from movimentoacumulado; delete from livrocaixa; delete from contasareceber; "
        "delete from cheque; delete from respostatef; delete from conferenciafechamento; delete from emitente; "
        "delete from funcionario where codfuncionario = 5; delete from pagamentoparcial; delete from "
        "ajustepagamentorest; delete from produtoentrega; delete from entrega; delete from pedido; "
        "delete from cliente where codcliente = 70;");
    // The printouts' header: the emitter's name and CNPJ, without a city or a regime.
    bvtest::GravaLojaFiscal(*bvtest::OpenConnection(bvtest::PgSchema()),
                            {.Regime = {},
                             .CodCidade = 0,
                             .Cnpj = QStringLiteral("11222333000181"),
                             .RazaoSocial = QStringLiteral("Mercado Exemplo Ltda"),
                             .NomeFantasia = {},
                             .Endereco = false,
                             .NumeroInicioNF = 0,
                             .ConfiguracaoNFCe = false});
    Executa(
        "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
        "(5, 'ana', 'x', 'Ana Operadora', true, false);"
        "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo, limite) values "
        "(70, 'Maria do Crediário', '52998224725', false, 500);"
        "update formapagamento set tipotratamento = case when codformapagamento = 1 then 'À Vista' else 'À Prazo' end;"
        "update configuracao set pdvvisualizarimpressoes = true;"
        "update caixa set codmovimentoacumulado = 100, modelo_fechamento = 'Modelo 01';"
        "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
        "(100, 1, 5, current_date - 1 + time '22:00');"
        "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, "
        "codmovimentoacumulado, fechamento) values "
        "(1, 5, current_date - 1 + time '22:01', 'Suprimento', 'Abertura de Caixa', 100, 100, false),"
        "(1, 5, current_date - 1 + time '23:10', 'Sangria', 'Pagamento motoboy', 30, 100, false),"
        "(1, 5, current_date + time '01:59', 'Sangria', 'Fechamento', 500, 100, true);"
        "update venda set codmovimentoacumulado = 100, dataemisao = current_date - 1, horasaida = '22:30:00', "
        "valorfrete = 5, descontoacrescimoproduto = -3 where codvenda = 10;"
        "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
        "descontoacrescimoproduto, cnfe, dataemisao, horasaida, codmovimentoacumulado) values "
        "(11, 1, 42, '007', 1, 48, 50, 2, 0, current_date - 1, '23:40:00', 100),"
        "(12, 1, 43, '007', 1, 35, 35, 0, 0, current_date, '00:30:00', 100),"
        "(13, 1, 40, '007', 1, 12, 12, 0, 0, current_date - 1, '21:00:00', null);"
        "insert into nfce (codvenda, status) values (10, 'Transmitida'), (11, 'Transmitida'), (12, 'Cancelada'), "
        "(13, 'Cancelada');"
        "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, statusatualizado) values "
        "(10, 901, 1, 7, 7, true);"
        "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, troco, "
        "cancelado, status, codmovimentoacumulado, ecf) values "
        "(501, 10, 1, 'Dinheiro', 100, 20, false, 'Transmitida', 100, '007'),"
        "(502, 11, 3, 'Cartão Débito', 50, 0, false, 'Transmitida', 100, '007'),"
        "(503, 11, 1, 'Dinheiro', 999, 0, true, 'Transmitida', 100, '007');"
        // Ended after its documents were final, as at the till.
        "update movimentoacumulado set datafinal = current_date + time '02:00' where codmovimentoacumulado = 100;");
    conexao = bvtest::caixa::Estacao();
    bv::ganchos::VisualizaRelatorio = [this](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
      nomes << r.Nome;
      textos << TextoDe(r);
    };
    presenter->vistos.clear();
  }
  void TearDown() override
  {
    conexao.reset();
    AmbientePagamento::TearDown();
  }
  void ReabreConfiguracao()
  {
    conexao->QConfiguracao.Close();
    conexao->QConfiguracao.Open();
    if (estacao) {
      estacao->RelerConfiguracao();
      return;
    }
    RelerConfiguracao();
  }
};

} // namespace relatoriosteste
